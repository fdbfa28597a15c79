/*
 * Turns an image's claimed size into a yes or a logged no: header_size_fits passes plausible sizes
 * on to image_fits, which leaves the limit to frame_fits.
 */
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

bool header_size_fits(const char* name, long width, long height, int depth)
{
    // 0 x 480 stops here, so its log blames the header, not the buffer.
    if (width >= 1 && height >= 1)
        return image_fits(name, width, height, depth);
    wprint("Image %s has a bad header: it gives a size of %ld x %ld pixels\n", name, width, height);
    return false;
}

}  // namespace orvex
