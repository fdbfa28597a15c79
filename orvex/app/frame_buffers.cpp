/*
 * Owns the pair of frame buffers from allocation through pinning to release, and tests image sizes
 * against their capacity. Allocation must succeed before pinning. The pinned flag is set only once
 * both buffers are pinned, and cleanup relies on it.
 */
#include <orvex/app/frame_buffers.h>

#include <platform/irix/memory.h>

#include <cerrno>
#include <cstdlib>

namespace orvex {

unsigned char* inbuf = nullptr;
unsigned char* outbuf = nullptr;

namespace {

bool pinned = false;

}  // namespace

int allocate_buffers()
{
    // A second call keeps the pair, and what is pinned of it, rather than
    // losing it.
    if (inbuf != nullptr && outbuf != nullptr)
        return 0;
    inbuf = static_cast<unsigned char*>(irix::memalign(frame_buffer_alignment, frame_buffer_size));
    outbuf = static_cast<unsigned char*>(irix::memalign(frame_buffer_alignment, frame_buffer_size));
    if (inbuf != nullptr && outbuf != nullptr)
        return 0;
    int error = errno;
    cleanup_buffers();
    errno = error;
    return -1;
}

int pin_buffers()
{
    if (irix::mpin(inbuf, frame_buffer_pinned) != 0)
        return -1;
    if (irix::mpin(outbuf, frame_buffer_pinned) != 0) {
        int error = errno;
        // The flag is still false here, so cleanup_buffers would not undo this first pin.
        irix::munpin(inbuf, frame_buffer_pinned);
        errno = error;
        return -1;
    }
    pinned = true;
    return 0;
}

void cleanup_buffers()
{
    if (pinned) {
        irix::munpin(inbuf, frame_buffer_pinned);
        irix::munpin(outbuf, frame_buffer_pinned);
        pinned = false;
    }
    std::free(inbuf);
    std::free(outbuf);
    // Null pointers make a repeated cleanup harmless and let allocate_buffers start afresh.
    inbuf = outbuf = nullptr;
}

bool frame_fits(long width, long height, long depth)
{
    // Refusing zero here also protects the divisions below. At depth 4 and height 576 the widest
    // frame is 14336000 / 4 / 576 = 6222 pixels.
    if (width <= 0 || height <= 0 || depth < 1 || depth > 4)
        return false;
    // Divide rather than multiply so that no product can overflow.
    return static_cast<unsigned long>(width) <= frame_buffer_size / static_cast<unsigned long>(depth) / static_cast<unsigned long>(height);
}

}  // namespace orvex
