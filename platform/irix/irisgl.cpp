// Windows, drawing and the event queue of the IRIS GL layer.
//
// Each window keeps its normal planes in a server-side back pixmap and its
// two overlay planes as a byte per pixel here.  Drawing calls change those
// and note the area; the areas are shown (pixmap first, overlay pixels over
// it) whenever the program is about to wait for input, so a picture written
// row by row reaches the screen in one piece.  GL's bottom-left origin is
// turned into X's top-left at the edge of every call.
//
// qread drains the X connection into the queue, adding a timer event every
// `noise` sixtieths of a second while TIMER0 is queued, and sleeps on the
// connection's socket in between.
#include <platform/irix/irisgl.h>
#include <platform/irix/irisgl_private.h>

#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <set>

namespace irisgl {
namespace {

using clock = std::chrono::steady_clock;

// The one display connection all windows share. A null display means not connected; windows exist
// only after connect succeeded, so code that holds a window uses conn without testing it.
connection conn;
// Remembers a failed attempt, so later calls give up at once and the message appears once.
bool connect_failed = false;
// Map nodes do not move, so a glwindow pointer stays good while other windows open or close, until
// its own entry is erased.
std::map<long, glwindow> windows;
// 0 means no current window: ids start at 1, so find(0) answers null and drawing calls return
// without effect.
long current = 0;
long next_id = 1;
// A size request that lasts until winopen or winconstraints uses it up; 0 means none.
long pref_width = 0, pref_height = 0;

long mode = NORMALDRAW;
// Already converted for the visual, so a later mapcolor does not alter it until color is called
// again.
unsigned long normal_pixel = 0;
std::uint32_t colour_map[8] = {0x000000, 0x0000FF, 0x00FF00, 0x00FFFF,
                               0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};  // 0x00BBGGRR
// Looked up when a window is presented, not when it is drawn on. Entry 0 is not shown, since index
// 0 is transparent.
std::uint32_t overlay_map[4] = {0, 0, 0, 0};
int overlay_index = 0;
// Only element 0 gets the solid pattern; the others start as 0, which draws nothing until
// deflinestyle sets them.
unsigned short line_styles[256] = {0xFFFF};
int line_style = 0;
// Stays in force for every lrectwrite and rectcopy until the next rectzoom.
int zoom_x = 1, zoom_y = 1;
long text_x = 0, text_y = 0;

std::deque<std::pair<int, short>> queue;
// Devices the program asked for through qdevice; enqueue drops events of the others.
std::set<int> queued_devices;
int timer_ticks = 0;
clock::time_point next_tick;

glwindow* find(long id) {
  auto it = windows.find(id);
  return it == windows.end() ? nullptr : &it->second;
}

glwindow* cur() { return find(current); }

// Clips the rectangle, whose corners are inclusive X coordinates, to the window and merges it into
// one bounding box. Columns 0..9 and 90..99 become 0..99, so the untouched part between is shown
// again too.
void mark(glwindow& w, int x1, int y1, int x2, int y2) {
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, w.width - 1);
  y2 = std::min(y2, w.height - 1);
  if (x1 > x2 || y1 > y2) return;
  if (!w.dirty) {
    w.dx1 = x1, w.dy1 = y1, w.dx2 = x2, w.dy2 = y2;
  } else {
    w.dx1 = std::min(w.dx1, x1), w.dy1 = std::min(w.dy1, y1);
    w.dx2 = std::max(w.dx2, x2), w.dy2 = std::max(w.dy2, y2);
  }
  w.dirty = true;
}

void present(glwindow& w) {
  if (!w.dirty) return;
  // The copy must come first: it wipes the old overlay pixels off the screen before the current
  // ones are drawn.
  w.dirty = false;
  Display* d = conn.display;
  XCopyArea(d, w.back, w.xwin, conn.gc, w.dx1, w.dy1, unsigned(w.dx2 - w.dx1 + 1),
            unsigned(w.dy2 - w.dy1 + 1), w.dx1, w.dy1);
  // Points are gathered by overlay index, so each colour needs only one change of foreground.
  std::vector<XPoint> points[4];
  for (int y = w.dy1; y <= w.dy2; ++y)
    for (int x = w.dx1; x <= w.dx2; ++x) {
      int index = w.over[std::size_t(y) * w.width + x];
      if (index != 0) points[index & 3].push_back(XPoint{short(x), short(y)});
    }
  for (int i = 1; i < 4; ++i) {
    if (points[i].empty()) continue;
    std::uint32_t c = overlay_map[i];
    // The red byte is the lowest of a colour word, blue the third.
    XSetForeground(d, conn.gc, pixel_value(conn, c & 0xFF, c >> 8 & 0xFF, c >> 16 & 0xFF));
    XDrawPoints(d, w.xwin, conn.gc, points[i].data(), int(points[i].size()), CoordModeOrigin);
  }
}

// Gives the window planes of a new size, keeping the old contents from the top-left corner;
// winopen also uses it for the first planes, when back is still 0.
void new_back(glwindow& w, int width, int height) {
  Pixmap back = XCreatePixmap(conn.display, w.xwin, unsigned(width), unsigned(height),
                              unsigned(conn.depth));
  XSetForeground(conn.display, conn.gc, pixel_value(conn, 0, 0, 0));
  // A new pixmap has undefined contents, so it is blackened before the old picture goes in.
  XFillRectangle(conn.display, back, conn.gc, 0, 0, unsigned(width), unsigned(height));
  std::vector<std::uint8_t> over(std::size_t(width) * height, 0);
  if (w.back != 0) {
    // w still holds the old size here, which both copies need; the size fields change only
    // afterwards. The server cuts off what does not fit a smaller pixmap.
    XCopyArea(conn.display, w.back, back, conn.gc, 0, 0, unsigned(w.width), unsigned(w.height),
              0, 0);
    XFreePixmap(conn.display, w.back);
    for (int y = 0; y < std::min(height, w.height); ++y)
      std::copy_n(w.over.begin() + std::ptrdiff_t(y) * w.width, std::min(width, w.width),
                  over.begin() + std::ptrdiff_t(y) * width);
  }
  w.back = back;
  w.over.swap(over);
  w.width = width;
  w.height = height;
  mark(w, 0, 0, width - 1, height - 1);
}

void size_hints(Window xwin, int width, int height) {
  XSizeHints hints{};
  // Equal minimum and maximum ask the window manager to keep the user from resizing the window.
  hints.flags = PSize | PMinSize | PMaxSize;
  hints.width = hints.min_width = hints.max_width = width;
  hints.height = hints.min_height = hints.max_height = height;
  XSetWMNormalHints(conn.display, xwin, &hints);
}

int left_edge(const glwindow& w) {
  Window child;
  int x = 0, y = 0;
  // Asked from the server, because the window manager may have moved the window or put it in a
  // frame.
  XTranslateCoordinates(conn.display, w.xwin, RootWindow(conn.display, conn.screen), 0, 0, &x, &y,
                        &child);
  return x;
}

// New windows go right of the open ones, so that none hides another.
void free_place(int width, int* x, int* y) {
  *x = 0;
  *y = 0;
  for (const auto& entry : windows)
    *x = std::max(*x, left_edge(entry.second) + entry.second.width + 10);
  // With windows 400 wide at the left edge of a 1280x1024 display, the next ones go to x 410 and
  // 820; the fourth would end at 1630, so it goes to 0,512. Later ones that do not fit get that
  // same place.
  if (*x + width > DisplayWidth(conn.display, conn.screen)) {
    *x = 0;
    *y = DisplayHeight(conn.display, conn.screen) / 2;
  }
}

int key_device(XKeyEvent& event) {
  // Index 0 is the unshifted symbol, so a key is the same device with or without Shift.
  KeySym sym = XLookupKeysym(&event, 0);
  if (sym >= XK_F1 && sym <= XK_F12) return F1KEY + int(sym - XK_F1);
  // Keysyms of lower-case letters and digits equal their ASCII codes. The 0 below stands for a key
  // without a device.
  if ((sym >= XK_a && sym <= XK_z) || (sym >= XK_0 && sym <= XK_9)) return KEYBASE + int(sym);
  return 0;
}

void enqueue(int device, short value) {
  if (queued_devices.count(device)) queue.emplace_back(device, value);
}

// Null for a window already closed, which lets handle_event drop its late events.
glwindow* by_xwin(Window xwin) {
  for (auto& entry : windows)
    if (entry.second.xwin == xwin) return &entry.second;
  return nullptr;
}

// Converts a rectangle of GL coordinates of window w to top-left X ones.
int x_top(const glwindow& w, long gl_y_top) { return w.height - 1 - int(gl_y_top); }

// Writes a block, bottom row first as GL orders it, into the back pixmap with its lower-left
// corner at x, y and each pixel repeated zoom_x by zoom_y times. The server clips what falls
// outside.
void put_zoomed(glwindow& w, long x, long y, int columns, int rows, const std::uint32_t* pixels) {
  const int width = columns * zoom_x, height = rows * zoom_y;
  if (width <= 0 || height <= 0) return;
  XImage* image = XCreateImage(conn.display, conn.visual, unsigned(conn.depth), ZPixmap, 0,
                               nullptr, unsigned(width), unsigned(height), 32, 0);
  // The image was created without data to learn its row length. The buffer comes from malloc
  // because XDestroyImage frees it along with the image.
  image->data = static_cast<char*>(std::malloc(std::size_t(image->bytes_per_line) * height));
  // 32-bit pixels in the host's order (the usual case) are stored directly;
  // others go through XPutPixel.
  const std::uint32_t probe = 1;
  const bool host_lsb = *reinterpret_cast<const unsigned char*>(&probe) == 1;
  const bool direct = image->bits_per_pixel == 32 && (image->byte_order == LSBFirst) == host_lsb;
  for (int r = 0; r < height; ++r) {
    const std::uint32_t* row = pixels + std::size_t(rows - 1 - r / zoom_y) * columns;
    auto* out = reinterpret_cast<std::uint32_t*>(image->data + std::size_t(r) * image->bytes_per_line);
    for (int c = 0; c < width; ++c) {
      std::uint32_t p = row[c / zoom_x];
      unsigned long value = pixel_value(conn, p & 0xFF, p >> 8 & 0xFF, p >> 16 & 0xFF);
      if (direct)
        out[c] = static_cast<std::uint32_t>(value);
      else
        XPutPixel(image, c, r, value);
    }
  }
  int top = x_top(w, y + height - 1);
  XPutImage(conn.display, w.back, conn.gc, image, 0, 0, int(x), top, unsigned(width),
            unsigned(height));
  XDestroyImage(image);
  mark(w, int(x), top, int(x) + width - 1, top + height - 1);
}

// Reverses pixel_value. A 5-bit channel of 31 comes back as 248, its lost low bits zero;
// converting 248 again gives 31, so copying between windows keeps the pixel unchanged.
std::uint32_t word_of(const connection& c, unsigned long value) {
  std::uint32_t word = 0;
  for (int i = 0; i < 3; ++i) {
    unsigned long v = (value >> c.shifts[i]) & ((1ul << c.bits[i]) - 1);
    word |= std::uint32_t((v << (8 - c.bits[i])) & 0xFF) << (8 * i);
  }
  return word;
}

XErrorHandler previous_handler = nullptr;

// Errors on this connection (a window the window manager destroyed under us,
// say) are reported and survived; other connections keep their handler.
int report_error(Display* display, XErrorEvent* error) {
  if (display != conn.display) return previous_handler != nullptr ? previous_handler(display, error) : 0;
  char text[256];
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "irisgl: %s (request %d)\n", text, error->request_code);
  return 0;
}

}  // namespace

// Connection ---------------------------------------------------------------------

connection* connect() {
  // Callable any number of times: the first call opens the display and the later ones return the
  // same connection.
  if (conn.display != nullptr) return &conn;
  if (connect_failed) return nullptr;
  conn.display = XOpenDisplay(nullptr);
  if (conn.display == nullptr) {
    std::fprintf(stderr, "irisgl: cannot open display %s\n", XDisplayName(nullptr));
    connect_failed = true;
    return nullptr;
  }
  conn.screen = DefaultScreen(conn.display);
  conn.visual = DefaultVisual(conn.display, conn.screen);
  conn.depth = DefaultDepth(conn.display, conn.screen);
  // pixel_value builds pixels from the channel masks by shifting, which works only where pixels
  // hold the colour itself rather than a colormap index.
  if (conn.visual->c_class != TrueColor || conn.depth < 15) {
    std::fprintf(stderr, "irisgl: the display needs a TrueColor visual\n");
    XCloseDisplay(conn.display);
    conn.display = nullptr;
    connect_failed = true;
    return nullptr;
  }
  const unsigned long masks[3] = {conn.visual->red_mask, conn.visual->green_mask,
                                  conn.visual->blue_mask};
  // A mask of 0xF800 gives shift 11 and 5 bits. The zero test is needed because counting the
  // trailing zeros of 0 is undefined.
  for (int i = 0; i < 3; ++i) {
    unsigned long m = masks[i];
    conn.shifts[i] = m != 0 ? __builtin_ctzl(m) : 0;
    conn.bits[i] = std::min(8, __builtin_popcountl(m));
  }
  // Xlib has one error handler for the whole process, so the former one is kept for report_error
  // to pass other displays' errors to.
  previous_handler = XSetErrorHandler(report_error);
  conn.delete_window = XInternAtom(conn.display, "WM_DELETE_WINDOW", False);
  conn.gc = XCreateGC(conn.display, RootWindow(conn.display, conn.screen), 0, nullptr);
  // The font may be missing; charstr then works with estimated measures.
  conn.font = XLoadQueryFont(conn.display, "fixed");
  if (conn.font != nullptr) XSetFont(conn.display, conn.gc, conn.font->fid);
  return &conn;
}

// Keeps the top bits of each channel: red 255 with 5 bits at shift 11 becomes 31 << 11, or 0xF800.
// The values must lie in 0..255.
unsigned long pixel_value(const connection& c, int red, int green, int blue) {
  const int v[3] = {red, green, blue};
  unsigned long value = 0;
  for (int i = 0; i < 3; ++i) value |= (unsigned long)(v[i] >> (8 - c.bits[i])) << c.shifts[i];
  return value;
}

void present_all() {
  if (conn.display == nullptr) return;
  for (auto& entry : windows) present(entry.second);
  // Xlib buffers requests; without the flush the picture could stay in the program while qread
  // sleeps.
  XFlush(conn.display);
}

void log_line(const char* format, ...) {
  // Without IRISGL_LOG nothing is written. The file is opened and closed for every line, so what
  // was logged stays there if the program dies.
  const char* name = std::getenv("IRISGL_LOG");
  if (name == nullptr || *name == '\0') return;
  FILE* file = std::fopen(name, "a");
  if (file == nullptr) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(file, format, args);
  va_end(args);
  std::fputc('\n', file);
  std::fclose(file);
}

// Windows ------------------------------------------------------------------------

void prefsize(long width, long height) {
  pref_width = width;
  pref_height = height;
}

long winopen(const char* title) {
  if (connect() == nullptr) return -1;
  // Each side falls back to its default by itself.
  int width = pref_width > 0 ? int(pref_width) : 400;
  int height = pref_height > 0 ? int(pref_height) : 300;
  int x, y;
  free_place(width, &x, &y);
  XSetWindowAttributes attributes{};
  attributes.background_pixel = pixel_value(conn, 0, 0, 0);
  attributes.event_mask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                          ButtonReleaseMask | EnterWindowMask | LeaveWindowMask |
                          StructureNotifyMask;
  // Built as a local and entered in the map only at the end, so find does not see a half-made
  // window.
  glwindow w;
  w.id = next_id++;
  w.title = title != nullptr ? title : "";
  w.xwin = XCreateWindow(conn.display, RootWindow(conn.display, conn.screen), x, y,
                         unsigned(width), unsigned(height), 0, conn.depth, InputOutput,
                         conn.visual, CWBackPixel | CWEventMask, &attributes);
  XStoreName(conn.display, w.xwin, w.title.c_str());
  XSetWMProtocols(conn.display, w.xwin, &conn.delete_window, 1);
  // Without a preferred size the user may resize the window; handle_event then follows with new
  // planes.
  if (pref_width > 0) size_hints(w.xwin, width, height);
  new_back(w, width, height);
  XMapWindow(conn.display, w.xwin);
  XEvent event;
  // Waits until the window is on the screen. Only structure events of this window are taken, so
  // its first Expose stays queued for qread.
  do {
    XWindowEvent(conn.display, w.xwin, StructureNotifyMask, &event);
  } while (event.type != MapNotify);
  pref_width = pref_height = 0;
  current = w.id;
  log_line("open %ld 0x%lx \"%s\" %dx%d", w.id, w.xwin, w.title.c_str(), width, height);
  // Comes after the log line, because the move takes the title out of w.
  windows.emplace(w.id, std::move(w));
  return current;
}

void winclose(long id) {
  glwindow* w = find(id);
  if (w == nullptr) return;
  XFreePixmap(conn.display, w->back);
  XDestroyWindow(conn.display, w->xwin);
  XSync(conn.display, False);
  // Logged before the erase, which destroys the record w points to.
  log_line("close %ld \"%s\" %dx%d", w->id, w->title.c_str(), w->width, w->height);
  windows.erase(id);
  // No other window becomes current; drawing has no effect until winset or winopen. Queue entries
  // may still carry the closed id, which winset ignores.
  if (current == id) current = 0;
}

void winset(long id) {
  if (find(id) != nullptr) current = id;
}

void winconstraints() {
  glwindow* w = cur();
  if (w == nullptr || pref_width <= 0 || pref_height <= 0) return;
  int width = int(pref_width), height = int(pref_height);
  // Used up even if the size turns out to be unchanged.
  pref_width = pref_height = 0;
  if (width == w->width && height == w->height) return;
  // The new hints go first: the old ones may fix the window at its former size, and the window
  // manager could hold it to that.
  size_hints(w->xwin, width, height);
  XResizeWindow(conn.display, w->xwin, unsigned(width), unsigned(height));
  // Done at once, so drawing right after this call has the new size. A ConfigureNotify reporting
  // that same size then changes nothing and queues no REDRAW.
  new_back(*w, width, height);
  XSync(conn.display, False);
  log_line("size %ld \"%s\" %dx%d", w->id, w->title.c_str(), width, height);
}

void getorigin(long* x, long* y) {
  *x = *y = 0;
  glwindow* w = cur();
  if (w == nullptr) return;
  Window child;
  int rx = 0, ry = 0;
  // Translates the bottom-left pixel, GL's origin of the window, to the root window; its y is then
  // counted from the bottom of the display.
  XTranslateCoordinates(conn.display, w->xwin, RootWindow(conn.display, conn.screen), 0,
                        w->height - 1, &rx, &ry, &child);
  *x = rx;
  *y = DisplayHeight(conn.display, conn.screen) - 1 - ry;
}

void getsize(long* width, long* height) {
  glwindow* w = cur();
  *width = w != nullptr ? w->width : 0;
  *height = w != nullptr ? w->height : 0;
}

// The two planes match overlay indices 0..3. Any other inquiry gets 0.
long getgdesc(long inquiry) { return inquiry == GD_BITS_OVER_SNG_CMODE ? 2 : 0; }
// Nothing to do in these three: new_back gives every window its overlay, and connect insists on
// TrueColor.
void overlay(long) {}
void RGBmode() {}
void gconfig() {}

// Drawing ------------------------------------------------------------------------

void drawmode(long m) { mode = m == OVERDRAW ? OVERDRAW : NORMALDRAW; }

// Sets the colour of the normal planes even in OVERDRAW mode. Only the low 8 bits of each channel
// count.
void c3s(const short rgb[3]) {
  if (connect() != nullptr) normal_pixel = pixel_value(conn, rgb[0] & 0xFF, rgb[1] & 0xFF, rgb[2] & 0xFF);
}

void color(int index) {
  if (mode == OVERDRAW) {
    // Indices wrap instead of failing: 5 becomes overlay index 1, and 9 becomes colour 1 below.
    overlay_index = index & 3;
  } else if (connect() != nullptr) {
    std::uint32_t c = colour_map[index & 7];
    normal_pixel = pixel_value(conn, c & 0xFF, c >> 8 & 0xFF, c >> 16 & 0xFF);
  }
}

void mapcolor(int index, short red, short green, short blue) {
  // Packs as 0x00BBGGRR: red 255, green 128, blue 0 gives 0x0080FF.
  std::uint32_t word = std::uint32_t(red & 0xFF) | std::uint32_t(green & 0xFF) << 8 |
                       std::uint32_t(blue & 0xFF) << 16;
  if (mode == OVERDRAW)
    overlay_map[index & 3] = word;
  else
    colour_map[index & 7] = word;
}

void clear() {
  glwindow* w = cur();
  if (w == nullptr) return;
  if (mode == OVERDRAW) {
    // With index 0 this makes the whole overlay transparent; the normal planes stay as they are.
    std::fill(w->over.begin(), w->over.end(), std::uint8_t(overlay_index));
  } else {
    XSetForeground(conn.display, conn.gc, normal_pixel);
    XFillRectangle(conn.display, w->back, conn.gc, 0, 0, unsigned(w->width), unsigned(w->height));
  }
  mark(*w, 0, 0, w->width - 1, w->height - 1);
}

void deflinestyle(int number, unsigned short pattern) {
  // Number 0 is refused, so it remains the solid line that setlinestyle falls back to.
  if (number > 0 && number < 256) line_styles[number] = pattern;
}

void setlinestyle(int number) { line_style = number > 0 && number < 256 ? number : 0; }

void sbox(long x1, long y1, long x2, long y2) {
  glwindow* w = cur();
  if (w == nullptr) return;
  // The outline's pixels in order round the box, so the pattern runs along it.
  int left = int(std::min(x1, x2)), right = int(std::max(x1, x2));
  int top = x_top(*w, std::max(y1, y2)), bottom = x_top(*w, std::min(y1, y2));
  std::vector<XPoint> outline;
  // Each corner is entered once, so the pattern does not slip there: a 3x3 box gives 3 + 2 + 2 + 1
  // = 8 points. The extra conditions on the last two sides keep a box one pixel high or wide from
  // being traced twice.
  for (int x = left; x <= right; ++x) outline.push_back({short(x), short(top)});
  for (int y = top + 1; y <= bottom; ++y) outline.push_back({short(right), short(y)});
  for (int x = right - 1; x >= left && bottom > top; --x) outline.push_back({short(x), short(bottom)});
  for (int y = bottom - 1; y > top && right > left; --y) outline.push_back({short(left), short(y)});
  const unsigned short pattern = line_style == 0 ? 0xFFFF : line_styles[line_style];
  std::vector<XPoint> drawn;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    // The highest bit comes first and the pattern repeats every 16 pixels: 0xFF00 draws 8 and
    // skips 8.
    if (!(pattern >> (15 - i % 16) & 1)) continue;
    const XPoint& p = outline[i];
    // Tested by position after the pattern, so pixels outside the window still use up pattern bits
    // and the visible dashes do not shift. It also keeps the overlay index in range.
    if (p.x < 0 || p.y < 0 || p.x >= w->width || p.y >= w->height) continue;
    drawn.push_back(p);
    if (mode == OVERDRAW) w->over[std::size_t(p.y) * w->width + p.x] = std::uint8_t(overlay_index);
  }
  if (mode == NORMALDRAW && !drawn.empty()) {
    XSetForeground(conn.display, conn.gc, normal_pixel);
    XDrawPoints(conn.display, w->back, conn.gc, drawn.data(), int(drawn.size()), CoordModeOrigin);
  }
  mark(*w, left, top, right, bottom);
}

void rectzoom(double zx, double zy) {
  // Fractions are cut off, so 2.7 becomes 2, and anything below 1 becomes 1.
  zoom_x = std::max(1, int(zx));
  zoom_y = std::max(1, int(zy));
}

void lrectwrite(long x1, long y1, long x2, long y2, const std::uint32_t* pixels) {
  glwindow* w = cur();
  if (w == nullptr || x2 < x1 || y2 < y1) return;
  // Both corners are inclusive, so pixels must hold (x2 - x1 + 1) * (y2 - y1 + 1) words. Under
  // zoom the block grows right and up from x1, y1. The draw mode plays no part.
  put_zoomed(*w, x1, y1, int(x2 - x1 + 1), int(y2 - y1 + 1), pixels);
}

void rectcopy(long source, long x1, long y1, long x2, long y2, long x, long y) {
  glwindow* w = cur();
  glwindow* from = find(source);
  if (w == nullptr || from == nullptr || x2 < x1 || y2 < y1) return;
  const int columns = int(x2 - x1 + 1), rows = int(y2 - y1 + 1);
  // Parts of the rectangle outside the source stay 0 and come out black.
  std::vector<std::uint32_t> pixels(std::size_t(columns) * rows, 0);
  // The part inside the source, in X coordinates.
  int sx1 = std::max(int(x1), 0), sx2 = std::min(int(x2), from->width - 1);
  int sy1 = std::max(int(y1), 0), sy2 = std::min(int(y2), from->height - 1);
  if (sx1 <= sx2 && sy1 <= sy2) {
    // Reads the back pixmap, so a covered or not yet presented source works, but its overlay is
    // not copied. The area is clipped first because X refuses one that reaches outside the pixmap.
    XImage* image = XGetImage(conn.display, from->back, sx1, x_top(*from, sy2),
                              unsigned(sx2 - sx1 + 1), unsigned(sy2 - sy1 + 1), AllPlanes, ZPixmap);
    if (image != nullptr) {
      for (int gy = sy1; gy <= sy2; ++gy)
        for (int gx = sx1; gx <= sx2; ++gx)
          pixels[std::size_t(gy - y1) * columns + (gx - x1)] =
              word_of(conn, XGetPixel(image, gx - sx1, sy2 - gy));
      XDestroyImage(image);
    }
  }
  // The current zoom applies here too. Everything was read beforehand, so source and target may
  // overlap in one window.
  put_zoomed(*w, x, y, columns, rows, pixels.data());
}

void cmov2i(long x, long y) {
  text_x = x;
  text_y = y;
}

void charstr(const char* text) {
  glwindow* w = cur();
  if (w == nullptr || text == nullptr) return;
  int length = int(std::char_traits<char>::length(text));
  XSetForeground(conn.display, conn.gc, normal_pixel);
  // text_y is the baseline, so the marked area reaches ascent above it and descent below.
  int top = x_top(*w, text_y);
  XDrawString(conn.display, w->back, conn.gc, int(text_x), top, text, length);
  int width = conn.font != nullptr ? XTextWidth(conn.font, text, length) : 6 * length;
  int ascent = conn.font != nullptr ? conn.font->ascent : 12;
  int descent = conn.font != nullptr ? conn.font->descent : 3;
  mark(*w, int(text_x), top - ascent, int(text_x) + width, top + descent);
  log_line("text %ld %ld,%ld \"%s\"", w->id, text_x, text_y, text);
  // The next charstr continues where this one ended.
  text_x += width;
}

// Events -------------------------------------------------------------------------

void handle_event(XEvent& event) {
  glwindow* w = by_xwin(event.xany.window);
  if (w == nullptr) return;
  switch (event.type) {
    case Expose:
      // The lost area is restored from the back pixmap at the next present, even if the program
      // ignores REDRAW.
      mark(*w, event.xexpose.x, event.xexpose.y, event.xexpose.x + event.xexpose.width - 1,
           event.xexpose.y + event.xexpose.height - 1);
      // count tells how many Expose events still follow, so a batch yields one REDRAW.
      if (event.xexpose.count == 0) enqueue(REDRAW, short(w->id));
      break;
    case ConfigureNotify:
      // Moving a window sends this event too; only a change of size needs new planes.
      if (event.xconfigure.width != w->width || event.xconfigure.height != w->height) {
        new_back(*w, event.xconfigure.width, event.xconfigure.height);
        enqueue(REDRAW, short(w->id));
      }
      break;
    case KeyPress:
    case KeyRelease:
      // The value is 1 for a press and 0 for a release.
      if (int device = key_device(event.xkey)) enqueue(device, event.type == KeyPress);
      break;
    case ButtonPress:
    case ButtonRelease:
      // X button numbers 1 to 3 serve directly as device numbers; higher ones, such as the
      // wheel's, are dropped.
      if (event.xbutton.button >= 1 && event.xbutton.button <= 3)
        enqueue(int(event.xbutton.button), event.type == ButtonPress);
      break;
    case EnterNotify:
      // The value names the window the pointer entered; leaving sends 0. Crossings caused by a
      // pointer grab are not reported as changes.
      if (event.xcrossing.mode != NotifyGrab) enqueue(INPUTCHANGE, short(w->id));
      break;
    case LeaveNotify:
      if (event.xcrossing.mode == NotifyNormal) enqueue(INPUTCHANGE, 0);
      break;
    case ClientMessage:
      // The window stays open; it is up to the program to act on WINQUIT.
      if (event.xclient.format == 32 && Atom(event.xclient.data.l[0]) == conn.delete_window)
        enqueue(WINQUIT, short(w->id));
      break;
    default:
      break;
  }
}

void qdevice(int device) { queued_devices.insert(device); }

void noise(int device, int ticks) {
  if (device == TIMER0) {
    timer_ticks = std::max(1, ticks);
    // The first tick is due at once. Events still need TIMER0 to be queued with qdevice.
    next_tick = clock::now();
  }
}

// Goes straight into the queue, whether or not the device was asked for.
void qenter(int device, short value) { queue.emplace_back(device, value); }

long qread(short* value) {
  for (;;) {
    if (conn.display != nullptr) {
      while (XPending(conn.display) > 0) {
        XEvent event;
        XNextEvent(conn.display, &event);
        handle_event(event);
      }
      // Runs on every pass, so drawing is shown even when an event is waiting and qread returns
      // without sleeping.
      present_all();
    }
    const bool timer = timer_ticks > 0 && queued_devices.count(TIMER0);
    if (timer && clock::now() >= next_tick) {
      // Counted from now rather than from the missed time, so a slow program gets one tick and not
      // a burst. 30 ticks make 500000 microseconds.
      next_tick = clock::now() + std::chrono::microseconds(timer_ticks * 1000000 / 60);
      queue.emplace_back(TIMER0, 0);
    }
    if (!queue.empty()) {
      auto [device, v] = queue.front();
      queue.pop_front();
      *value = v;
      return device;
    }
    if (conn.display == nullptr && !timer) return 0;  // nothing could ever arrive
    // -1 sleeps until the connection has input; with a timer the sleep ends when the next tick is
    // due.
    int wait = -1;
    if (timer) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(next_tick - clock::now());
      wait = int(std::max<long>(0, left.count()));
    }
    if (conn.display != nullptr) {
      pollfd fd{ConnectionNumber(conn.display), POLLIN, 0};
      // The result is not needed: after input, a time-out or a signal, the loop starts over and
      // checks everything again.
      poll(&fd, 1, wait);
    } else {
      poll(nullptr, 0, wait);
    }
  }
}

long getvaluator(int device) {
  if (connect() == nullptr) return 0;
  Window root, child;
  int rx = 0, ry = 0, wx, wy;
  unsigned mask;
  // Asks the server at the time of the call, so the position may be newer than the events in the
  // queue. It is relative to the whole display, with y counted from the bottom.
  XQueryPointer(conn.display, RootWindow(conn.display, conn.screen), &root, &child, &rx, &ry, &wx,
                &wy, &mask);
  if (device == MOUSEX) return rx;
  if (device == MOUSEY) return DisplayHeight(conn.display, conn.screen) - 1 - ry;
  return 0;
}

}  // namespace irisgl
