// State of the IRIS GL layer shared by its window and menu code.
#ifndef PLATFORM_IRIX_IRISGL_PRIVATE_H
#define PLATFORM_IRIX_IRISGL_PRIVATE_H

#include <X11/Xlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace irisgl {

struct glwindow {
  long id = 0;
  Window xwin = 0;
  Pixmap back = 0;  // the normal planes; the window shows it with the overlay over it
  int width = 0, height = 0;
  std::string title;
  std::vector<std::uint8_t> over;  // overlay colour index per pixel, top row first
  bool dirty = false;              // the window is behind its back pixmap
  int dx1 = 0, dy1 = 0, dx2 = 0, dy2 = 0;  // dirty area, X coordinates, inclusive
};

struct connection {
  Display* display = nullptr;
  int screen = 0;
  Visual* visual = nullptr;
  int depth = 0;
  GC gc = nullptr;
  XFontStruct* font = nullptr;
  int shifts[3] = {}, bits[3] = {};  // of red, green and blue in a pixel value
  Atom delete_window = 0;            // WM_DELETE_WINDOW
};

// The open connection, or null with a message when there is no display.
connection* connect();

// A pixel value of the screen for 8-bit red, green and blue.
unsigned long pixel_value(const connection& c, int red, int green, int blue);

// Writes every dirty window's back pixmap and overlay to the screen.
void present_all();

// Turns one X event into queue entries, keeping windows up to date.
void handle_event(XEvent& event);

// Appends a formatted line to the file named by IRISGL_LOG, if any.
void log_line(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace irisgl

#endif
