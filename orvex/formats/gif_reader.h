// Reads GIF files (GIF87a and GIF89a) into a frame buffer of depth 3.
//
// The reader decodes the LZW raster itself, puts interlaced rows back in
// display order and expands colour indices through the file's colour table
// after a gamma correction of exponent 1.7 (the GIF writer applies the
// inverse before it quantises).  A file of several images leaves the last one
// in the buffer, stored from its top-left corner with its own size.
#ifndef ORVEX_FORMATS_GIF_READER_H
#define ORVEX_FORMATS_GIF_READER_H

namespace orvex {

// Answers 0 with the last image's size and depth 3, or -1 after logging why.
// A raster of the wrong size is reported and stored as far as it decodes; a
// raster with a code beyond the decoder's table, or a file that ends before
// its raster is complete, fails.
int read_gif_image(const char* name, unsigned char* buffer, int* width, int* height, int* depth);

}  // namespace orvex

#endif
