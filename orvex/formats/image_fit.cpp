#include <orvex/formats/image_fit.h>

#include <orvex/app/frame_buffers.h>
#include <orvex/app/message_log.h>

namespace orvex {

bool image_fits(const char* name, long width, long height, int depth)
{
    if (frame_fits(width, height, depth))
        return true;
    wprint("Image %s of %ld x %ld pixels of %d bytes does not fit in a frame buffer\n", name, width, height, depth);
    return false;
}

}  // namespace orvex
