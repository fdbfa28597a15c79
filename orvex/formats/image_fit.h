// The check every image file reader makes before it stores a pixel: the size
// its file claims, or its caller gives, must be a frame that fits in a frame
// buffer.
#ifndef ORVEX_FORMATS_IMAGE_FIT_H
#define ORVEX_FORMATS_IMAGE_FIT_H

namespace orvex {

// True when width x height pixels of depth bytes fit; otherwise logs that the
// image of that name does not and answers false.
bool image_fits(const char* name, long width, long height, int depth);

// The same for a size read from the file itself: a width or height below 1
// is no size at all, and logged as a bad header.
bool header_size_fits(const char* name, long width, long height, int depth);

}  // namespace orvex

#endif
