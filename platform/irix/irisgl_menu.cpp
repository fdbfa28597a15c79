// Pop-up menus of the IRIS GL layer.  A menu is a list of items parsed from
// defpup's strings; dopup shows it in an override-redirect window at the
// pointer, grabs the pointer, highlights the item under it and answers on
// the first button release.  Events for the program's own windows that
// arrive meanwhile go to the queue as usual.
#include <platform/irix/irisgl.h>
#include <platform/irix/irisgl_private.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace irisgl {
namespace {

// One line of a menu. A value of 0 stands for "not given" while parsing; add_items replaces it
// with the item's position before storing it.
struct item {
  std::string label;
  long value = 0;
  bool line_below = false;
};

struct menu {
  std::string title;
  std::vector<item> items;
};

// Menus by number. Numbers start at 1 and only count up, so one that has been freed is not handed
// out again and simply finds nothing here.
std::map<long, menu> menus;
long next_menu = 1;

constexpr int pad = 4;

// Splits text at each bar and appends the parts to m, so defpup and addtopup share one parser and
// later items continue the numbering of earlier ones. A null text adds nothing.
void add_items(menu& m, const char* text) {
  if (text == nullptr) return;
  std::string all(text);
  std::size_t start = 0;
  // The comparison includes the end of the text, so an empty part after a final bar still counts
  // as an item; a start of size + 1 ends the loop.
  while (start <= all.size()) {
    std::size_t bar = all.find('|', start);
    std::string part = all.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    start = bar == std::string::npos ? all.size() + 1 : bar + 1;
    item it;
    bool title = false;
    std::string label;
    for (std::size_t i = 0; i < part.size(); ++i) {
      if (part[i] == '%' && i + 1 < part.size()) {
        char kind = part[i + 1];
        if (kind == 't') {
          title = true;
          ++i;
          continue;
        }
        if (kind == 'l') {
          it.line_below = true;
          ++i;
          continue;
        }
        if (kind == 'x') {
          char* end = nullptr;
          it.value = std::strtol(part.c_str() + i + 2, &end, 10);
          // Leaves i on the last digit, for the loop's own step to move past it. In "Quit%x7" the
          // percent sign is at 4 and the number ends at 7, so i becomes 6 and then 7. With no
          // digits the value stays 0.
          i = std::size_t(end - part.c_str()) - 1;
          continue;
        }
      }
      label += part[i];
    }
    while (!label.empty() && label.back() == ' ') label.pop_back();
    if (title) {
      m.title = label;
    } else {
      // Titles are not stored as items and so take no number: "Size%t|One|Two%x9|Three" gives the
      // values 1, 9 and 3.
      if (it.value == 0) it.value = long(m.items.size()) + 1;
      it.label = label;
      m.items.push_back(it);
    }
  }
}

struct layout {
  int title_height, item_height, width, height;
};

// Works out the sizes that draw and item_at must agree on. Without a font it assumes 6 pixels a
// character and rows of 12 + 3 + 8 = 23 pixels.
layout measure(const connection& c, const menu& m) {
  int ascent = c.font != nullptr ? c.font->ascent : 12;
  int descent = c.font != nullptr ? c.font->descent : 3;
  layout l{};
  l.item_height = ascent + descent + 2 * pad;
  l.title_height = m.title.empty() ? 0 : l.item_height;
  int widest = 0;
  auto width_of = [&](const std::string& s) {
    return c.font != nullptr ? XTextWidth(c.font, s.c_str(), int(s.size())) : 6 * int(s.size());
  };
  widest = width_of(m.title);
  for (const item& it : m.items) widest = std::max(widest, width_of(it.label));
  // Text starts 2 * pad from the left, so this leaves the same margin at the right of the widest
  // label.
  l.width = widest + 4 * pad;
  l.height = l.title_height + l.item_height * int(m.items.size());
  return l;
}

// Repaints the whole menu from scratch, so no trace of an earlier highlight remains. highlighted
// is an index into the items, or -1 for none.
void draw(const connection& c, Window win, const menu& m, const layout& l, int highlighted) {
  Display* d = c.display;
  const unsigned long black = pixel_value(c, 0, 0, 0), white = pixel_value(c, 255, 255, 255),
                      grey = pixel_value(c, 200, 200, 200);
  int ascent = c.font != nullptr ? c.font->ascent : 12;
  XSetForeground(d, c.gc, grey);
  XFillRectangle(d, win, c.gc, 0, 0, unsigned(l.width), unsigned(l.height));
  if (l.title_height > 0) {
    XSetForeground(d, c.gc, black);
    XFillRectangle(d, win, c.gc, 0, 0, unsigned(l.width), unsigned(l.title_height));
    XSetForeground(d, c.gc, white);
    XDrawString(d, win, c.gc, 2 * pad, pad + ascent, m.title.c_str(), int(m.title.size()));
  }
  for (std::size_t i = 0; i < m.items.size(); ++i) {
    int top = l.title_height + int(i) * l.item_height;
    if (int(i) == highlighted) {
      XSetForeground(d, c.gc, black);
      XFillRectangle(d, win, c.gc, 0, top, unsigned(l.width), unsigned(l.item_height));
    }
    XSetForeground(d, c.gc, int(i) == highlighted ? white : black);
    const std::string& label = m.items[i].label;
    XDrawString(d, win, c.gc, 2 * pad, top + pad + ascent, label.c_str(), int(label.size()));
    // Drawn last, on the row's bottom pixel line, so the row's highlight cannot cover it.
    if (m.items[i].line_below) {
      XSetForeground(d, c.gc, black);
      XDrawLine(d, win, c.gc, 0, top + l.item_height - 1, l.width, top + l.item_height - 1);
    }
  }
}

// Index of the item at a point in menu coordinates, or -1 on the title or outside. The test
// against the title comes before the division, which would round a small negative offset to row 0.
// With title and rows of 23 pixels, y = 50 gives 27 / 23 = 1.
int item_at(const menu& m, const layout& l, int x, int y) {
  if (x < 0 || x >= l.width || y < l.title_height) return -1;
  int i = (y - l.title_height) / l.item_height;
  return i < int(m.items.size()) ? i : -1;
}

}  // namespace

long defpup(const char* items) {
  long id = next_menu++;
  add_items(menus[id], items);
  return id;
}

void addtopup(long id, const char* items) {
  auto it = menus.find(id);
  if (it != menus.end()) add_items(it->second, items);
}

void freepup(long id) { menus.erase(id); }

long dopup(long id) {
  auto found = menus.find(id);
  connection* c = connect();
  if (found == menus.end() || c == nullptr) return -1;
  // This refers to the stored menu itself, so the menu must not be freed while it is on the
  // screen.
  const menu& m = found->second;
  Display* d = c->display;
  present_all();
  const layout l = measure(*c, m);

  Window root = RootWindow(d, c->screen), child;
  int px = 0, py = 0, wx, wy;
  unsigned mask;
  XQueryPointer(d, root, &root, &child, &px, &py, &wx, &wy, &mask);
  // Just below and right of the pointer, kept on the screen.
  int x = std::min(px + 1, DisplayWidth(d, c->screen) - l.width);
  int y = std::min(py + 1, DisplayHeight(d, c->screen) - l.height);
  // Applied after the upper limit, so a menu larger than the screen still shows its top left
  // corner.
  x = std::max(x, 0);
  y = std::max(y, 0);

  XSetWindowAttributes attributes{};
  // Keeps the window manager from placing or decorating the menu.
  attributes.override_redirect = True;
  attributes.event_mask = ExposureMask | PointerMotionMask | ButtonReleaseMask;
  Window win = XCreateWindow(d, root, x, y, unsigned(l.width), unsigned(l.height), 1, c->depth,
                             InputOutput, c->visual, CWOverrideRedirect | CWEventMask, &attributes);
  XMapRaised(d, win);
  // The server must have mapped the window before the grab, which fails on a window that is not
  // viewable.
  XSync(d, False);
  // The grab fails while another is in its last moments; the release then
  // reaches the window that was pressed, which the loop below also accepts.
  for (int attempt = 0; attempt < 20; ++attempt) {
    if (XGrabPointer(d, win, False, ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                     GrabModeAsync, None, None, CurrentTime) == GrabSuccess)
      break;
    // Twenty tries 5 ms apart wait about a tenth of a second at most; after that the menu runs
    // without the grab.
    usleep(5000);
  }
  // One write, so that a reader never sees the menu without all its items.
  std::string entry = "menu " + std::to_string(x) + " " + std::to_string(y) + " " +
                      std::to_string(l.title_height) + " " + std::to_string(l.item_height) +
                      " \"" + m.title + "\"";
  for (const item& it : m.items)
    entry += "\nitem " + std::to_string(it.value) + " \"" + it.label + "\"";
  // Passed as an argument, not as the format, because labels may contain percent signs.
  log_line("%s", entry.c_str());

  int highlighted = -1;
  long chosen = -1;
  for (bool done = false; !done;) {
    XEvent event;
    XNextEvent(d, &event);
    // Tested before other windows' events are handed on, since this release has to end the loop.
    // Its own x and y belong to another window, hence the root coordinates.
    if (event.type == ButtonRelease && event.xany.window != win) {
      // Released over one of the program's windows without the grab.
      int at = item_at(m, l, event.xbutton.x_root - x, event.xbutton.y_root - y);
      if (at >= 0) chosen = m.items[std::size_t(at)].value;
      break;
    }
    if (event.xany.window != win) {
      handle_event(event);
      continue;
    }
    switch (event.type) {
      case Expose:
        // count tells how many more Expose events follow; one full repaint at the last is enough.
        if (event.xexpose.count == 0) draw(*c, win, m, l, highlighted);
        break;
      case MotionNotify: {
        int now = item_at(m, l, event.xmotion.x, event.xmotion.y);
        // Repaints only when the pointer crosses into another row, not at every motion.
        if (now != highlighted) {
          highlighted = now;
          draw(*c, win, m, l, highlighted);
        }
        break;
      }
      case ButtonRelease: {
        int at = item_at(m, l, event.xbutton.x, event.xbutton.y);
        // A release on the title or outside the menu leaves chosen at -1.
        if (at >= 0) chosen = m.items[std::size_t(at)].value;
        done = true;
        break;
      }
      default:
        break;
    }
  }
  XUngrabPointer(d, CurrentTime);
  XDestroyWindow(d, win);
  XSync(d, False);  // gone from the screen before anyone hears of the choice
  log_line("chose %ld", chosen);
  return chosen;
}

}  // namespace irisgl
