// Apple QuickDraw pictures (PICT).
//
// The writer stores a frame of depth 3 or 4 as a version-2 picture holding
// one direct-colour pixel map of 32 bits a pixel, each row packed with
// PackBits one component after the other.  The reader walks the opcodes of
// version-1 and version-2 pictures, skipping drawing opcodes by their known
// lengths, and decodes the pixel maps: direct colour of 16 or 32 bits a
// pixel, indexed colour of 1 to 8 bits a pixel, and 1-bit bitmaps.
#ifndef ORVEX_FORMATS_PICT_IMAGE_H
#define ORVEX_FORMATS_PICT_IMAGE_H

namespace orvex {

// Answers 0; 1 when the file cannot be created; -1 after logging why when
// a write fails or the frame cannot be stored (depth other than 3 or 4, or
// wider than 8191 pixels).  option is not used.
int write_pict_image(const char* name, const unsigned char* buffer, int width, int height, int depth, int option);

// Answers 0 with the picture's size (its frame's) and depth 3 (4 for a
// direct map with alpha), or 1 after logging why.  A pixel map within the
// frame is stored where its bounds place it, the rest of the picture black;
// one larger than the frame grows the picture and is stored from its
// top-left corner.
int read_pict_image(const char* name, unsigned char* buffer, int* width, int* height, int* depth);

// Packs the ceil(nbits / 8) bytes of in with PackBits and answers the packed
// length: literal packets of at most 127 bytes, repeat packets of at most
// 128.  packbits starts a repeat at 3 equal bytes, packbits4chan at 4.  out
// must hold n + n / 127 + 2 bytes for n input bytes.
int packbits(const unsigned char* in, unsigned char* out, int nbits);
int packbits4chan(const unsigned char* in, unsigned char* out, int nbits);

}  // namespace orvex

#endif
