// Alias image files: a 10-byte header, then each row from the top as
// run-length packets of 24-bit pixels.  Frames are RGB; a depth-4 frame is
// written without its alpha.  Both answer 0, or -1 after logging why.
#ifndef ORVEX_FORMATS_ALIAS_IMAGE_H
#define ORVEX_FORMATS_ALIAS_IMAGE_H

namespace orvex {

// Reports the file's size and depth 3 once its header is read.  A run may
// pass the end of a row and go on in the next; a packet with a count of 0,
// or one that runs past the end of the picture, fails the read.
int read_alias_image(const char* name, unsigned char* buffer, int* width, int* height, int* depth);

// Writes a depth-3 or depth-4 frame; no packet crosses the end of a row.
int write_alias_image(const char* name, const unsigned char* buffer, int width, int height, int depth);

}  // namespace orvex

#endif
