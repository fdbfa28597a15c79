// A small IRIS GL over Xlib: the windows, pixel rectangles, overlay, text,
// pop-up menus and event queue that orvex's frame viewer uses, and nothing
// more.
//
// As in IRIS GL, coordinates have their origin at the bottom left of the
// window (or of the screen for the mouse valuators), drawing goes to the
// current window, and input arrives through a queue of (device, value) pairs
// for the devices asked for with qdevice.  Windows draw in 24-bit colour
// (RGBmode and c3s) or through an eight-entry colour map (color and
// mapcolor); an overlay of 2 planes lies over them, where colour 0 is
// transparent, so drawing in colour 0 erases.
//
// For tests, when the environment variable IRISGL_LOG names a file, the
// layer appends to it what it shows (windows and menus once the X server
// has them):
//   open <window> 0x<X id> "<title>" <width>x<height>
//   size <window> "<title>" <width>x<height>      (resized)
//   close <window> "<title>" <width>x<height>
//   menu <x> <y> <title height> <item height> "<title>"   (screen position)
//   item <value> "<label>"                       (one per item, in order)
//   chose <value>                                (-1: none)
//   text <window> <x>,<y> "<text>"
#ifndef PLATFORM_IRIX_IRISGL_H
#define PLATFORM_IRIX_IRISGL_H

#include <cstdint>

namespace irisgl {

// Devices -------------------------------------------------------------------------

enum : int {
  LEFTMOUSE = 1,
  MIDDLEMOUSE = 2,
  RIGHTMOUSE = 3,
  MOUSEX = 266,  // valuators
  MOUSEY = 267,
  KEYBASE = 300,  // keys: KEYBASE + lower-case character
  ONEKEY = KEYBASE + '1',
  TWOKEY = KEYBASE + '2',
  QKEY = KEYBASE + 'q',
  WKEY = KEYBASE + 'w',
  XKEY = KEYBASE + 'x',
  ZKEY = KEYBASE + 'z',
  F1KEY = 700,
  F2KEY = 701,
  F3KEY = 702,
  TIMER0 = 515,       // every `noise` sixtieths of a second
  REDRAW = 528,       // value: the window to redraw
  INPUTCHANGE = 534,  // value: the window the pointer entered, 0 when it left
  WINQUIT = 537,      // value: the window the window manager was asked to close
};

// getgdesc inquiry: the number of overlay planes.
constexpr long GD_BITS_OVER_SNG_CMODE = 17;

enum : long { NORMALDRAW = 0, OVERDRAW = 1 };

// Windows ---------------------------------------------------------------------------

// Size of the next window opened (and of the current one at winconstraints).
void prefsize(long width, long height);
// Opens, shows and makes current a window; its number, or -1 with a message
// on the error stream when there is no display.
long winopen(const char* title);
void winclose(long window);
void winset(long window);
// Resizes the current window to the size given with prefsize.
void winconstraints();
// Bottom-left corner of the current window in screen coordinates.
void getorigin(long* x, long* y);
void getsize(long* width, long* height);

// Configuration: accepted for the current window; RGBmode and the colour map
// are both always available.
long getgdesc(long inquiry);
void overlay(long planes);
void RGBmode();
void gconfig();

// Drawing -------------------------------------------------------------------------

void drawmode(long mode);
void c3s(const short rgb[3]);             // the colour of normal drawing
void color(int index);                    // an entry of the current map
void mapcolor(int index, short red, short green, short blue);
void clear();
void deflinestyle(int number, unsigned short pattern);  // 0 is solid
void setlinestyle(int number);
void sbox(long x1, long y1, long x2, long y2);  // outline, with the line style
// Pixel rectangles: each pixel drawn as zx x zy pixels.
void rectzoom(double zx, double zy);
// Pixels 0x00BBGGRR, the bottom row first.
void lrectwrite(long x1, long y1, long x2, long y2, const std::uint32_t* pixels);
// Copies a rectangle of the source window, zoomed, to (x, y) of the current
// one; parts outside the source read black.
void rectcopy(long source_window, long x1, long y1, long x2, long y2, long x, long y);
void cmov2i(long x, long y);  // text position: left end of the baseline
void charstr(const char* text);

// Pop-up menus ----------------------------------------------------------------------

// Items separated by "|"; in an item "%t" makes it the title, "%x<n>" gives
// its value (else its position, counting from 1) and "%l" draws a line
// under it.
long defpup(const char* items);
void addtopup(long menu, const char* items);
void freepup(long menu);
// Shows the menu at the pointer until a button is released: the value of
// the item under the pointer, or -1.
long dopup(long menu);

// Events -------------------------------------------------------------------------

void qdevice(int device);
void noise(int device, int ticks);
// Waits for and removes the next event: its device, and its value in *value.
long qread(short* value);
void qenter(int device, short value);
long getvaluator(int device);

}  // namespace irisgl

#endif
