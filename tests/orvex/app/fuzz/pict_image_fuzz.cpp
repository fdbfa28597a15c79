// Feeds arbitrary bytes to the PICT reader: opcodes, pixel-map fields, row
// counts and packed rows must be checked against the fixed rows and the
// frame before a byte is stored.
#include <orvex/formats/pict_image.h>

#include "image_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    int width, height, depth;
    orvex::read_pict_image(image_fuzz::as_file(data, size), image_fuzz::frame(), &width, &height, &depth);
    return 0;
}
