// The two pictures of orvex's window, as 1-bit images with rows padded to
// whole bytes, least significant bit first (the form w_pixmap takes).  They
// are drawn once, on first use, and live as long as the program.
#ifndef ORVEX_APP_WINDOW_PICTURES_H
#define ORVEX_APP_WINDOW_PICTURES_H

namespace orvex {

constexpr int logo_width = 176;
constexpr int logo_height = 34;
constexpr int arrow_width = 64;
constexpr int arrow_height = 141;

// A strip of film: a border with sprocket holes above and below five frames.
const unsigned char* logo_bits();

// An arrow pointing right, from the source side to the destination side.
const unsigned char* arrow_bits();

}  // namespace orvex

#endif
