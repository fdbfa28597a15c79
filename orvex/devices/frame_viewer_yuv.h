// The conversion of studio-range Y Cb Cr (8-bit, Y 16..235, chroma centred
// on 128) to R G B that both the tape reader and the frame viewer use, so
// that a frame looks the same in a file and on the screen.
#ifndef ORVEX_DEVICES_FRAME_VIEWER_YUV_H
#define ORVEX_DEVICES_FRAME_VIEWER_YUV_H

#include <cstdint>

namespace orvex {

// rgb[0..2] from one luma and the pixel pair's chroma.  The products are in
// 16.16 fixed point; a channel at or above 1.0 (0x1000000) saturates to 255
// and one below 1/256 (0x10000) is 0.
inline void yuv_to_rgb(int y, int cb, int cr, std::uint8_t rgb[3]) {
  int luma = y - 16;
  if (luma < 0) luma = 0;
  const int u = cb - 128, v = cr - 128;
  const long scaled = 76310L * luma;
  const long channels[3] = {scaled + 104635L * v, scaled - 25690L * u - 53294L * v,
                            scaled + 132278L * u};
  for (int i = 0; i < 3; ++i) {
    long c = channels[i];
    if (c >= 0x1000000L) c = 0xFFFFFF;
    if (c < 0x10000L) c = 0;
    rgb[i] = static_cast<std::uint8_t>(c >> 16);
  }
}

}  // namespace orvex

#endif
