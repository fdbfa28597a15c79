// An interactive viewer for one video frame or field, 4:2:2 Y Cb Cr or RGB,
// on the IRIS GL layer.  It shows the picture (field 1, field 2 or the whole
// frame), magnifies the area round the cursor in a zoom window and measures
// a rectangle dragged with the left button in an information window.  Keys:
// 1 or F1 field 1, Z or F2 field 2, X or F3 the frame, 2 the zoom window,
// W the information window, Q quit; the right button opens each window's
// menu.
#ifndef ORVEX_DEVICES_FRAME_VIEWER_H
#define ORVEX_DEVICES_FRAME_VIEWER_H

#include <cstdint>

namespace orvex {

struct frame_view {
  const unsigned char* data = nullptr;  // rows from the top, width x bytes_per_pixel bytes each
  const char* title = "";
  int aspect = 0;           // YUV display width: 0 720 pixels, 1 640, other 768
  int field = 0;            // the data is one field: every line is shown twice
  int zoom = 0;             // everything twice as large (not with coordinates)
  int rgb = 0;              // R G B bytes instead of Cb Y Cr Y pairs
  int width = 0, height = 0;
  int xorigin = 0, yorigin = 0;  // added to the positions shown
  int bytes_per_pixel = 2;  // 2 for 4:2:2, at least 3 for RGB
  int verbose = 0;          // sizes and buffers on the standard output
  int coordinates = 0;      // positions shown doubled
};

// Opens the picture window and runs until Q or the menu's "quit".  0, or -1
// with a message on the error stream for unusable data or no display.
int display(const frame_view& view);

// The picture as drawn: display_width x height words 0x00BBGGRR, the bottom
// row first, the YUV rows resampled to the display width of the aspect.
// display_width is that of display_size.  0, or -1 for unusable data.
int make_picture(const frame_view& view, int display_width, std::uint32_t* picture);

// Width of the picture on the screen: the aspect's width x width / 720,
// rounded up to even.
int display_width(const frame_view& view);

}  // namespace orvex

#endif
