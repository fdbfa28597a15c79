// GIF image files (format code 6, "GIF", extension ".gif"), written only.
// The frame is gamma-corrected with the exponent 1 / 1.7 (the GIF reader
// applies 1.7), reduced to at most 256 colours by median cut with an
// error-diffusion dither, and stored as a GIF87a file.
#ifndef ORVEX_FORMATS_GIF_IMAGE_H
#define ORVEX_FORMATS_GIF_IMAGE_H

namespace orvex {

// Writes an RGB frame (depth 3, rows top first) as a GIF file.  Answers 0, or
// -1 after logging why.
int write_gif_image(const char* name, const unsigned char* buffer, int width, int height, int depth);

}  // namespace orvex

#endif
