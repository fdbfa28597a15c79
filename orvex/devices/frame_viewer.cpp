// The frame viewer.  The picture is converted once into 32-bit words kept
// bottom row first (the GL layer's origin is at the bottom), so a change
// between field 1, field 2 and the frame only rewrites those words with
// another vertical zoom.  The zoom window is a zoomed copy of the picture
// window's own pixels, and the rubber band lives in the overlay so that
// drawing and erasing it never touches the picture.
//
// One viewer runs at a time; the class below holds its state for the
// duration of one display call.
#include <orvex/devices/frame_viewer.h>
#include <orvex/app/color_space.h>

#include <platform/irix/irisgl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace orvex {
namespace {

namespace gl = irisgl;

// Shows a picture in a GL window and lets the user pick a field, magnify the surroundings of the
// cursor and measure a rectangle. display checks the view and hands it to a viewer, whose run
// opens the window, builds the menus, converts the picture and then serves the event queue until
// the user quits. The cursor, the band corners and the field choice are shared by the event
// handlers and the drawing methods. GL has one current window, so each drawing method selects its
// own first, and the band must be erased before its corners change.
enum choice { field1 = 1, field2 = 2, whole_frame = 3 };

// The width at which a full line of 720 pixels is shown: 720 for RGB or aspect 0, 640 for aspect
// 1, and 768 for any other aspect.
int aspect_width(const frame_view& view) {
  if (view.rgb || view.aspect == 0) return 720;
  return view.aspect == 1 ? 640 : 768;
}

// Guards the arithmetic that follows: the 8192 limit bounds the buffer sizes, and 4:2:2 data needs
// an even width because two neighbouring pixels share one pair of chroma bytes.
bool usable(const frame_view& view) {
  if (view.data == nullptr || view.width <= 0 || view.height <= 0 || view.width > 8192 ||
      view.height > 8192) {
    std::fprintf(stderr, "display: no picture of %dx%d to show\n", view.width, view.height);
    return false;
  }
  if (view.rgb ? view.bytes_per_pixel < 3 || view.bytes_per_pixel > 4
               : view.bytes_per_pixel != 2 || view.width % 2 != 0) {
    std::fprintf(stderr, "display: %s data of width %d cannot have %d bytes per pixel\n",
                 view.rgb ? "RGB" : "4:2:2", view.width, view.bytes_per_pixel);
    return false;
  }
  return true;
}

// One 4:2:2 row of width pixels resampled to out_width (even) pixels, luma
// and chroma each interpolated linearly in 16.16 fixed point.
void resample_422(const unsigned char* in, int width, unsigned char* out, int out_width) {
  auto lerp = [](int a, int b, long f) { return int((a * (65536 - f) + b * f) >> 16); };
  // The step is the input distance per output pixel. From 720 to 640 it is 73728, or 1.125, so
  // output pixel 1 takes 7/8 of input pixel 1 and 1/8 of pixel 2.
  const long luma_step = (long(width) << 16) / out_width;
  for (int x = 0; x < out_width; ++x) {
    long p = x * luma_step;
    // The neighbour is held at the last pixel. From 720 to 768, output pixel 767 falls at
    // 719.0625, and its right neighbour 720 would lie beyond the row.
    int i = int(p >> 16), j = std::min(i + 1, width - 1);
    out[2 * x + 1] = static_cast<unsigned char>(lerp(in[2 * i + 1], in[2 * j + 1], p & 0xFFFF));
  }
  // Chroma is stepped in pairs of pixels, four bytes apart, so that each of the two chroma
  // components is mixed only with its own kind; luma sits in the odd bytes.
  const int pairs = width / 2, out_pairs = out_width / 2;
  const long chroma_step = (long(pairs) << 16) / out_pairs;
  for (int x = 0; x < out_pairs; ++x) {
    long p = x * chroma_step;
    int i = int(p >> 16), j = std::min(i + 1, pairs - 1);
    out[4 * x] = static_cast<unsigned char>(lerp(in[4 * i], in[4 * j], p & 0xFFFF));
    out[4 * x + 2] = static_cast<unsigned char>(lerp(in[4 * i + 2], in[4 * j + 2], p & 0xFFFF));
  }
}

// Rows into the work buffer bottom first, resampled where the aspect asks,
// then each converted into the picture.
void convert(const frame_view& view, int width, unsigned char* work, std::uint32_t* picture) {
  const int bpp = view.bytes_per_pixel;
  const bool resample = !view.rgb && width != view.width;
  // Wide enough for the input row as well as the output row, since either may be the longer one.
  const std::size_t work_row = std::size_t(std::max(width, view.width)) * bpp;
  for (int y = 0; y < view.height; ++y) {
    // Reading starts at the last input row, which turns a picture stored top first into one stored
    // bottom first.
    const unsigned char* in = view.data + std::size_t(view.height - 1 - y) * view.width * bpp;
    unsigned char* out = work + std::size_t(y) * work_row;
    if (resample)
      resample_422(in, view.width, out, width);
    else
      std::copy(in, in + std::size_t(view.width) * bpp, out);
  }
  for (int y = 0; y < view.height; ++y) {
    const unsigned char* row = work + std::size_t(y) * work_row;
    std::uint32_t* words = picture + std::size_t(y) * width;
    if (view.rgb) {
      // The first byte goes into the lowest bits: 255, 128, 0 becomes 0x000080FF. A fourth byte is
      // skipped. Where width exceeds the view's, as after rounding an odd width up, the extra
      // pixels come from the zeroed rest of the work row and are black.
      for (int x = 0; x < width; ++x, row += bpp)
        words[x] = std::uint32_t(row[0]) | std::uint32_t(row[1]) << 8 | std::uint32_t(row[2]) << 16;
      continue;
    }
    // Four bytes give two pixels with common chroma and two words are written each time, so width
    // must be even or the last step would run past the row.
    for (int x = 0; x < width; x += 2, row += 4) {
      std::uint8_t rgb[3];
      for (int k = 0; k < 2; ++k) {
        yuv_to_rgb(row[1 + 2 * k], row[0], row[2], rgb);
        words[x + k] = std::uint32_t(rgb[0]) | std::uint32_t(rgb[1]) << 8 | std::uint32_t(rgb[2]) << 16;
      }
    }
  }
}

// Keeps a reference to the view and reads it during the whole event loop, so the view and its
// title must outlive the viewer. run is meant to be called once: the windows and menus it creates
// are gone when it returns.
class viewer {
 public:
  explicit viewer(const frame_view& view) : v_(view) {}
  int run();

 private:
  void open_picture();
  void draw_picture();
  void draw_band(int colour, int style);
  void build_menus();
  void toggle_zoom();
  void toggle_info();
  void resize_zoom();
  void draw_zoom();
  void draw_info();
  void choose(int c);
  void poll_cursor(bool tick);
  bool picture_menu(long entry);
  void zoom_menu(long entry);
  void close_all();

  const frame_view& v_;
  // aw_ is the aspect width, dw_ the words in a picture row, ww_ and wh_ the window's size, and
  // rzx_ and rzy_ the window pixels per picture pixel across and up.
  int aw_ = 720, dw_ = 0, ww_ = 0, wh_ = 0, rzx_ = 1, rzy_ = 1;
  // For the zoom and info windows 0 means closed, and a failed winopen is put back to 0 so that
  // this holds. focus_ is the window that last received the input focus.
  long main_ = 0, zoomwin_ = 0, infowin_ = 0, focus_ = 0;
  long picmenu_ = 0, zoommenu_ = 0, infomenu_ = 0;
  int choice_ = whole_frame;
  // The zoom factor, and the number of window pixels shown on each side of the centre one.
  double zbZF_ = 8.0;
  int zbS_ = 8;
  unsigned short pattern_ = 0xFF00;
  int ticks_ = 0;
  std::vector<std::uint32_t> picture_, field_rows_;
  // The cursor in window and image coordinates.
  int mx_ = -1, my_ = -1, ix_ = 0, iy_ = 0;
  bool cursor_known_ = false;
  // The rubber band: window corners for drawing, image corners for the numbers.
  bool has_start_ = false, has_end_ = false, dragging_ = false;
  int wsx_ = 0, wsy_ = 0, wex_ = 0, wey_ = 0;
  int isx_ = 0, isy_ = 0, iex_ = 0, iey_ = 0;
};

// Works out the geometry before opening, since prefsize applies to the next winopen. A single
// field is doubled vertically to keep its shape: 720 x 243 with zoom gives a window of 1440 x 972,
// rzx_ 2 and rzy_ 4.
void viewer::open_picture() {
  const int z = v_.zoom && !v_.coordinates ? 2 : 1;
  aw_ = aspect_width(v_);
  dw_ = display_width(v_);
  ww_ = dw_ * z;
  wh_ = v_.height * z * (v_.field ? 2 : 1);
  rzx_ = z;
  rzy_ = z * (v_.field ? 2 : 1);
  if (v_.verbose)
    std::printf("data: %dx%d, window:%dx%d, zoom:%dx%d\n", v_.width, v_.height, ww_, wh_, rzx_,
                rzy_);
  gl::prefsize(ww_, wh_);
  main_ = gl::winopen(v_.title);
  if (main_ < 0) return;
  // Two overlay planes give the values 0 to 3: 0 is transparent and the rest are the three colours
  // mapped below. The request takes effect with gconfig.
  if (gl::getgdesc(gl::GD_BITS_OVER_SNG_CMODE) > 0) gl::overlay(2);
  gl::RGBmode();
  gl::gconfig();
  const short black[3] = {0, 0, 0};
  gl::c3s(black);
  gl::clear();
  gl::drawmode(gl::OVERDRAW);
  gl::mapcolor(1, 0, 0, 0);
  gl::mapcolor(2, 255, 255, 255);
  gl::mapcolor(3, 255, 0, 0);
  gl::deflinestyle(1, pattern_);
  // Without the return to the normal planes the picture would be drawn into the overlay.
  gl::drawmode(gl::NORMALDRAW);
}

void viewer::draw_picture() {
  gl::winset(main_);
  if (choice_ == whole_frame || v_.field) {
    gl::rectzoom(rzx_, rzy_);
    gl::lrectwrite(0, 0, dw_ - 1, v_.height - 1, picture_.data());
    return;
  }
  // Field 1 is every second stored row from the second (the top line of
  // the frame), field 2 every second from the first; each shown doubled.
  const int first = choice_ == field1 ? 1 : 0;
  // Counts the rows from first on in steps of two: a height of 486 gives 243 for either field, a
  // height of 5 gives 2 and 3. A height of 1 leaves field 1 empty, hence the test below.
  const int rows = (v_.height - first + 1) / 2;
  if (rows <= 0) return;
  field_rows_.resize(std::size_t(rows) * dw_);
  for (int k = 0; k < rows; ++k)
    std::copy_n(picture_.begin() + std::ptrdiff_t(first + 2 * k) * dw_, dw_,
                field_rows_.begin() + std::ptrdiff_t(k) * dw_);
  gl::rectzoom(rzx_, 2 * rzy_);
  gl::lrectwrite(0, 0, dw_ - 1, rows - 1, field_rows_.data());
}

// Colour 0 erases, as the overlay is transparent there and the picture shows through. That works
// only while the corners are still those of the last drawing.
void viewer::draw_band(int colour, int style) {
  if (!has_start_) return;
  gl::winset(main_);
  gl::drawmode(gl::OVERDRAW);
  gl::color(colour);
  gl::setlinestyle(style);
  gl::sbox(wsx_, wsy_, wex_, wey_);
  gl::setlinestyle(0);
  gl::drawmode(gl::NORMALDRAW);
}

// The arrows are part of the menu text, so the menus are made anew whenever a choice changes. The
// %x numbers are what dopup answers and must match the cases in picture_menu and zoom_menu.
void viewer::build_menus() {
  for (long m : {picmenu_, zoommenu_, infomenu_})
    if (m != 0) gl::freepup(m);
  auto mark = [](bool on) { return on ? "->" : "     "; };
  std::string pic = "display %t";
  if (!v_.field) {
    pic += std::string("|") + mark(choice_ == whole_frame) + "frame %x3";
    pic += std::string("|") + mark(choice_ == field1) + "field 1 %x1";
    pic += std::string("|") + mark(choice_ == field2) + "field 2 %x2";
  }
  pic += "|     zoom %x4|     window %x6|     quit %x5";
  picmenu_ = gl::defpup(pic.c_str());

  auto zmark = [](bool on) { return on ? "->" : "    "; };
  std::string zoom = "zoom %t";
  zoom += std::string("|") + zmark(zbZF_ == 6.0) + "x6     %x1";
  zoom += std::string("|") + zmark(zbZF_ == 8.0) + "x8     %x2";
  zoom += std::string("|") + zmark(zbZF_ == 12.0) + "x12    %x3%l";
  zoom += std::string("|") + zmark(zbS_ == 8) + "small  %x4";
  zoom += std::string("|") + zmark(zbS_ == 12) + "medium %x5";
  zoom += std::string("|") + zmark(zbS_ == 16) + "large  %x6%l";
  zoom += "|    remove %x7";
  zoommenu_ = gl::defpup(zoom.c_str());
  infomenu_ = gl::defpup("window %t|remove %x1");
}

void viewer::toggle_zoom() {
  if (zoomwin_ != 0) {
    gl::winclose(zoomwin_);
    zoomwin_ = 0;
    return;
  }
  // An odd number of pixels keeps the cursor's pixel in the centre: 2 * 8 + 1 pixels at factor 8
  // make a side of 136.
  int side = int((2 * zbS_ + 1) * zbZF_);
  gl::prefsize(side, side);
  zoomwin_ = gl::winopen("zoom");
  if (zoomwin_ < 0) {
    zoomwin_ = 0;
    return;
  }
  gl::RGBmode();
  gl::gconfig();
  draw_zoom();
}

// The menus are rebuilt even with the window closed, so that the marks are right when it is opened
// later.
void viewer::resize_zoom() {
  build_menus();
  if (zoomwin_ == 0) return;
  int side = int((2 * zbS_ + 1) * zbZF_);
  gl::winset(zoomwin_);
  gl::prefsize(side, side);
  gl::winconstraints();
  draw_zoom();
}

void viewer::draw_zoom() {
  if (zoomwin_ == 0) return;
  gl::winset(zoomwin_);
  const short black[3] = {0, 0, 0}, white[3] = {255, 255, 255};
  gl::c3s(black);
  gl::clear();
  const int zf = int(zbZF_), s = zbS_;
  const int cx = cursor_known_ ? mx_ : ww_ / 2, cy = cursor_known_ ? my_ : wh_ / 2;
  gl::rectzoom(zf, zf);
  gl::rectcopy(main_, cx - s, cy - s, cx + s, cy + s, 0, 0);
  gl::c3s(black);
  // The boxes lie just outside the centre pixel. With s and zf both 8 that pixel covers 64 to 71,
  // the black box runs from 63 to 72 and the white one from 62 to 73, so one of them stands out on
  // any picture.
  gl::sbox(s * zf - 1, s * zf - 1, (s + 1) * zf, (s + 1) * zf);
  gl::c3s(white);
  gl::sbox(s * zf - 2, s * zf - 2, (s + 1) * zf + 1, (s + 1) * zf + 1);
}

void viewer::toggle_info() {
  if (infowin_ != 0) {
    gl::winclose(infowin_);
    infowin_ = 0;
    return;
  }
  gl::prefsize(375, 75);
  infowin_ = gl::winopen("window");
  if (infowin_ < 0) {
    infowin_ = 0;
    return;
  }
  draw_info();
}

void viewer::draw_info() {
  if (infowin_ == 0) return;
  gl::winset(infowin_);
  // This window is not switched to RGB mode, so colours here are colour map indices.
  gl::color(0);
  gl::clear();
  gl::color(7);
  const int k = v_.coordinates ? 2 : 1;  // positions shown doubled
  char text[128];
  std::string line = "Window  position:  ";
  if (has_start_) {
    std::snprintf(text, sizeof text, "(%3d,%3d)", k * isx_, k * isy_);
    line += text;
  }
  if (has_end_) {
    std::snprintf(text, sizeof text, "  (%3d,%3d)", k * iex_, k * iey_);
    line += text;
  }
  gl::cmov2i(10, 55);
  gl::charstr(line.c_str());
  std::snprintf(text, sizeof text, "Current position:  (%3d,%3d)", k * ix_, k * iy_);
  gl::cmov2i(10, 30);
  gl::charstr(text);
  if (has_start_) {
    // Until the end corner is set, the cursor stands in for it, which keeps the size current
    // during a drag. Both corners count as inside: from 10 to 19 L is 10, or 20 when doubled.
    const int ex = has_end_ ? iex_ : ix_, ey = has_end_ ? iey_ : iy_;
    std::snprintf(text, sizeof text, "Window:  L: %3d  H: %3d  X: %3d  Y: %3d",
                  k * std::abs(ex - isx_) + k, k * std::abs(ey - isy_) + k, k * std::min(isx_, ex),
                  k * std::min(isy_, ey));
  } else {
    std::snprintf(text, sizeof text, "Window:  L:      H:      X:      Y: ");
  }
  gl::cmov2i(10, 5);
  gl::charstr(text);
}

// The picture is redrawn before the zoom window, which copies its pixels from there.
void viewer::choose(int c) {
  if (v_.field || c == choice_) return;
  choice_ = c;
  build_menus();
  draw_picture();
  draw_zoom();
}

void viewer::poll_cursor(bool tick) {
  gl::winset(main_);
  long ox, oy;
  gl::getorigin(&ox, &oy);
  // The mouse is given in screen coordinates; the clamp keeps a cursor outside the window on its
  // nearest edge, so a drag cannot leave the picture.
  int x = std::clamp(int(gl::getvaluator(gl::MOUSEX) - ox), 0, ww_ - 1);
  int y = std::clamp(int(gl::getvaluator(gl::MOUSEY) - oy), 0, wh_ - 1);
  const bool moved = !cursor_known_ || x != mx_ || y != my_;
  if (moved) {
    mx_ = x;
    my_ = y;
    cursor_known_ = true;
    // Scales back to a line of 720 pixels whatever the aspect: at aw_ 640 and no zoom, x 639 gives
    // 718.
    ix_ = x * 720 / aw_ / rzx_ + v_.xorigin;
    // Window rows count from the bottom and image lines from the top: with height 486 and rzy_ 1,
    // y 485 is line yorigin and y 0 is yorigin + 485.
    iy_ = v_.yorigin + v_.height - y / rzy_ - 1;
    draw_info();
    draw_zoom();
  }
  // While the cursor rests, the dashes still move on every second tick. The old band is erased at
  // its old corners first; then the pattern is rotated by one bit, 0xFF00 to 0xFE01, and drawn at
  // the new ones.
  if (dragging_ && (moved || (tick && ++ticks_ % 2 == 0))) {
    draw_band(0, 0);
    pattern_ = static_cast<unsigned short>(pattern_ << 1 | pattern_ >> 15);
    gl::deflinestyle(1, pattern_);
    wex_ = mx_;
    wey_ = my_;
    draw_band(2, 1);
  }
}

// Answers false only for quit, on which run closes everything. A menu left without a choice falls
// to the default.
bool viewer::picture_menu(long entry) {
  switch (entry) {
    case 1: case 2: case 3: choose(int(entry)); break;
    case 4: toggle_zoom(); break;
    case 5: return false;
    case 6: toggle_info(); break;
    default: break;
  }
  return true;
}

void viewer::zoom_menu(long entry) {
  switch (entry) {
    case 1: zbZF_ = 6.0; resize_zoom(); break;
    case 2: zbZF_ = 8.0; resize_zoom(); break;
    case 3: zbZF_ = 12.0; resize_zoom(); break;
    case 4: zbS_ = 8; resize_zoom(); break;
    case 5: zbS_ = 12; resize_zoom(); break;
    case 6: zbS_ = 16; resize_zoom(); break;
    case 7: if (zoomwin_ != 0) toggle_zoom(); break;
    default: break;
  }
}

// Leaves the ids as they are, so nothing may be drawn afterwards; run returns directly after each
// call.
void viewer::close_all() {
  if (zoomwin_ != 0) gl::winclose(zoomwin_);
  if (infowin_ != 0) gl::winclose(infowin_);
  gl::winclose(main_);
  for (long m : {picmenu_, zoommenu_, infomenu_}) gl::freepup(m);
}

int viewer::run() {
  open_picture();
  if (main_ < 0) return -1;
  build_menus();
  const std::size_t pixels = std::size_t(std::max(dw_, v_.width)) * v_.height;
  std::vector<unsigned char> work(pixels * v_.bytes_per_pixel);
  picture_.resize(pixels);
  if (v_.verbose) {
    std::printf("allocated buffers of %zu (%d) and %zu (4) bytes\n", work.size(),
                v_.bytes_per_pixel, pixels * 4);
    std::printf("tmppiccy = %p - %p, piccy = %p - %p\n", static_cast<void*>(work.data()),
                static_cast<void*>(work.data() + work.size()), static_cast<void*>(picture_.data()),
                static_cast<void*>(picture_.data() + pixels));
  }
  convert(v_, dw_, work.data(), picture_.data());
  // Swapping with an empty vector really releases the work buffer before the long event loop,
  // where clear would keep its capacity.
  std::vector<unsigned char>().swap(work);
  draw_picture();

  gl::qdevice(gl::INPUTCHANGE);
  gl::qdevice(gl::WINQUIT);
  gl::qdevice(gl::TIMER0);
  gl::noise(gl::TIMER0, 1);
  gl::qdevice(gl::REDRAW);
  gl::qdevice(gl::LEFTMOUSE);
  gl::qdevice(gl::RIGHTMOUSE);
  for (int key : {gl::QKEY, gl::TWOKEY, gl::WKEY}) gl::qdevice(key);
  if (!v_.field)
    for (int key : {gl::F1KEY, gl::F2KEY, gl::F3KEY, gl::ONEKEY, gl::ZKEY, gl::XKEY})
      gl::qdevice(key);
  // Lets the mouse work before the first INPUTCHANGE arrives.
  focus_ = main_;

  for (;;) {
    short value = 0;
    const long device = gl::qread(&value);
    switch (device) {
      case gl::INPUTCHANGE: focus_ = value; break;
      case gl::WINQUIT:
        if (value == zoomwin_) {
          toggle_zoom();
        } else if (value == infowin_) {
          toggle_info();
        } else if (value == main_) {
          close_all();
          return 0;
        }
        break;
      case gl::TIMER0: poll_cursor(true); break;
      case gl::REDRAW:
        if (value == main_) {
          draw_picture();
          // The overlay needs repainting too. A band still being dragged is left to the timer.
          if (has_end_) draw_band(3, 0);
        } else if (value == zoomwin_) {
          draw_zoom();
        } else if (value == infowin_) {
          draw_info();
        }
        break;
      // Keys report both press and release; a non-zero value is the press, so each stroke acts
      // once.
      case gl::ONEKEY: case gl::F1KEY: if (value) choose(field1); break;
      case gl::ZKEY: case gl::F2KEY: if (value) choose(field2); break;
      case gl::XKEY: case gl::F3KEY: if (value) choose(whole_frame); break;
      case gl::TWOKEY: if (value) toggle_zoom(); break;
      case gl::WKEY: if (value) toggle_info(); break;
      case gl::QKEY:
        if (value) {
          close_all();
          return 0;
        }
        break;
      case gl::RIGHTMOUSE:
        if (!value) break;
        // The test for 0 matters: with no focus, 0 would equal the id of a closed zoom window and
        // bring up its menu.
        if (focus_ != 0 && focus_ == zoomwin_) {
          zoom_menu(gl::dopup(zoommenu_));
        } else if (focus_ != 0 && focus_ == infowin_) {
          if (gl::dopup(infomenu_) == 1) toggle_info();
        } else if (!picture_menu(gl::dopup(picmenu_))) {
          close_all();
          return 0;
        }
        break;
      case gl::LEFTMOUSE:
        if (focus_ != main_) break;
        // Brings the cursor up to date first, so the corner is where the button changed and not
        // where the last tick saw it.
        poll_cursor(false);
        if (value) {
          // Erases the previous band before its corners are overwritten; on the first press there
          // is none and draw_band does nothing.
          draw_band(0, 0);
          has_start_ = dragging_ = true;
          has_end_ = false;
          wsx_ = wex_ = mx_;
          wsy_ = wey_ = my_;
          isx_ = ix_;
          isy_ = iy_;
          draw_band(2, 1);
        } else if (dragging_) {
          dragging_ = false;
          draw_band(0, 0);
          has_end_ = true;
          wex_ = mx_;
          wey_ = my_;
          iex_ = ix_;
          iey_ = iy_;
          draw_band(3, 0);
        }
        draw_info();
        break;
      default:
        break;
    }
  }
}

}  // namespace

int display_width(const frame_view& view) {
  // Rounds up, then up again to an even number: width 100 at aspect 1 gives 88.9, so 89, so 90.
  int w = (aspect_width(view) * view.width + 719) / 720;
  return w + (w & 1);
}

// The caller supplies picture with room for width times height words, which are filled bottom row
// first.
int make_picture(const frame_view& view, int width, std::uint32_t* picture) {
  if (!usable(view) || width <= 0 || width % 2 != 0) return -1;
  std::vector<unsigned char> work(std::size_t(std::max(width, view.width)) * view.height *
                                  view.bytes_per_pixel);
  convert(view, width, work.data(), picture);
  return 0;
}

// Blocks until the user quits and then answers 0; -1 means an unusable view or a window that did
// not open.
int display(const frame_view& view) {
  if (!usable(view)) return -1;
  viewer v(view);
  return v.run();
}

}  // namespace orvex
