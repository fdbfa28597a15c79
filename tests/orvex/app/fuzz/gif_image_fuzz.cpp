// Feeds arbitrary bytes to the GIF reader: a bad file must fail the frame or
// be stored as far as it decodes, never overrun the frame or the raster.
#include <orvex/formats/gif_reader.h>

#include "image_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    int width, height, depth;
    orvex::read_gif_image(image_fuzz::as_file(data, size), image_fuzz::frame(), &width, &height, &depth);
    return 0;
}
