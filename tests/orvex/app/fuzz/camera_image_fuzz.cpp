// Feeds arbitrary bytes to the two camera readers, which must refuse any file
// shorter than a camera frame and convert a longer one within the buffers.
#include <orvex/formats/camera_image.h>

#include "image_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static unsigned char* scratch = new unsigned char[orvex::frame_buffer_size];
    const char* name = image_fuzz::as_file(data, size);
    const int side = orvex::camera_size;
    orvex::read_kodak_image(name, image_fuzz::frame(), side, side, 1, scratch);
    orvex::read_pulnix_image(name, image_fuzz::frame(), side, side, 1, scratch);
    return 0;
}
