// Feeds arbitrary bytes to the Wavefront RLA reader: windows, offsets and
// records must be checked before a byte is stored.
#include <orvex/formats/rla_image.h>

#include "image_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    int width, height, depth;
    orvex::read_rla_image(image_fuzz::as_file(data, size), image_fuzz::frame(), &width, &height, &depth);
    return 0;
}
