// Whole-canvas colour operations: gamma, contrast stretch, saturation,
// colour scaling, inversion, posterising, noise, duotone, red copied into
// green and blue, and a 3 x 3 convolution.
//
// A pixel operation runs over n pixel words with up to three parameters,
// which it rounds to single precision and of which it uses only those it
// names.  canvasop applies one to a whole canvas, with undo and redisplay.
// Alpha is never changed.
//
// Under bwonly the operations treat pictures as grey ones held in the red
// channel: table operations map red only, saturateop makes grey, cscaleop
// scales by one luminance-weighted factor and addnoiseop disturbs red only.
#pragma once

#include <orvex/imgproc/canvas.h>

#include <cstdint>

namespace orvex {

using pixelop = void (*)(std::uint32_t* pixels, int n, double p1, double p2, double p3);

// Saves the canvas for undo, runs the operation over all its pixels, marks it
// dirty and flushes it.
void canvasop(canvas* cv, pixelop op, double p1 = 0, double p2 = 0, double p3 = 0);

// Non-zero makes the operations work on grey pictures in the red channel.
void bwonly(int flag);

// Lookup tables of 256 entries indexed by a channel value.
void tabop(std::uint32_t* pixels, int n, const std::uint8_t* table);
void tab3op(std::uint32_t* pixels, int n, const std::uint8_t* red, const std::uint8_t* green,
            const std::uint8_t* blue);

// Pixel operations -------------------------------------------------------------

// v -> floor(pow(v / 255, exponent) x 255 + 0.49).
void gammaop(std::uint32_t* pixels, int n, double exponent, double = 0, double = 0);
// Stretches the levels low..high (fractions of 255) to the whole range.
void imgexpop(std::uint32_t* pixels, int n, double low, double high, double = 0);
// 0 makes grey, 1 keeps (within one unit), above 1 pushes away from grey.
void saturateop(std::uint32_t* pixels, int n, double saturation, double = 0, double = 0);
void cscaleop(std::uint32_t* pixels, int n, double red, double green, double blue);
void invertop(std::uint32_t* pixels, int n, double = 0, double = 0, double = 0);
void copyred(std::uint32_t* pixels, int n, double = 0, double = 0, double = 0);
// Posterises to (levels + 0.5), kept within 2..256, equally spaced levels.
void quantop(std::uint32_t* pixels, int n, double levels, double = 0, double = 0);
// Disturbs each channel by up to amount (0 to 1) of its distance to black or
// white, from 100 tables of noise that are rebuilt only when amount changes.
void addnoiseop(std::uint32_t* pixels, int n, double amount, double = 0, double = 0);
// Tints the picture with the tone (channels 0 to 1), keeping each level's
// luminance.
void duotoneop(std::uint32_t* pixels, int n, double red, double green, double blue);

// Helpers of the operations -------------------------------------------------------

// A tone curve through the hyperbola of tone.h whose middle reaches target
// (kept within 0.05..0.95).
void dtmkcurve(double target, std::uint8_t* table);

// The value in single precision, limited to 0..1.
float clamp01(double value);

// Convolution -----------------------------------------------------------------

// Convolves the source into the destination with a 3 x 3 kernel, rows from
// the row above (kernel[0..2]) to the row below (kernel[6..8]), normalised
// by its sum (or 1).  Border pixels repeat the picture's edge; a kernel of
// nine equal entries gives the mean of the nine pixels inside.  Only red,
// green and blue are written; canvases of different size are refused.
void convolve3(canvas* source, canvas* destination, const int* kernel);

// One convolved pixel with weights in 1024ths, neighbours clamped to the
// picture and channels limited to 0..255.
void convpixel(std::uint32_t* destination, const std::uint32_t* source, int xsize, int ysize, int x,
               int y, const std::int16_t* weights);

// A collage of 50 randomly tinted thumbnails of the source at random places
// of the destination, which must be larger than the thumbnail.
void randcopy(canvas* source, canvas* destination);

}  // namespace orvex
