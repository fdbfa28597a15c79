// Feeds arbitrary bytes to the Alias reader: a bad file must fail the frame
// with the reader's error code, never overrun the frame or the row buffers.
#include <orvex/formats/alias_image.h>

#include "image_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    int width, height, depth;
    orvex::read_alias_image(image_fuzz::as_file(data, size), image_fuzz::frame(), &width, &height, &depth);
    return 0;
}
