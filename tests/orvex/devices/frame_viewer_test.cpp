// The frame viewer, run in a child process against a private X server and
// driven with XTEST: its pixels are read back with XGetImage, and what it
// opens, shows in menus and writes as text comes from the GL layer's log.
#include <gtest/gtest.h>
#include <private_server.h>
#include <spawned_program.h>
#include <temporary_folder.h>
#include <orvex/devices/frame_viewer.h>
#include <orvex/app/color_space.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace frame_viewer_test {

namespace {

using namespace std::chrono_literals;

// The viewer works in its own process, so an effect appears some time after the event that causes
// it. Tests pass the condition here instead of checking it once.
bool wait_for(const std::function<bool()>& done) { return waiting::Until(done, 10ms); }

// A file that cannot be opened reads as empty text, so the log can be polled before the viewer has
// created it.
std::string read_file(const std::string& name) {
  std::ifstream in(name);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// A last line without a newline is returned too, so a line the viewer is still writing can appear
// cut short.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// One run of display() in a child process, with its log and standard output.
class ViewerRun {
 public:
  // display() runs in the child, and its answer becomes exit status 0 for success or 1 for
  // anything else. The members log_ and out_ are already set here because they are declared before
  // viewer_.
  ViewerRun(const std::string& server, const orvex::frame_view& view) {
    viewer_ = SpawnedProgram(Spawn("the frame viewer",
                                   [&view] { return orvex::display(view) == 0 ? 0 : 1; })
                                 .set("DISPLAY", server)
                                 .set("IRISGL_LOG", log_)
                                 .output(out_));
    // The test keeps its own connection to the same server, for sending input and reading pixels.
    x_ = XOpenDisplay(server.c_str());
  }
  ~ViewerRun() {
    viewer_.stop();
    if (x_ != nullptr) XCloseDisplay(x_);
  }

  Display* x() const { return x_; }
  std::string log() const { return read_file(log_); }
  std::string out() const { return read_file(out_); }
  // The search covers the log from its start, so a line from an earlier step matches at once. Wait
  // for a text that only the new step can produce.
  bool logged(const std::string& text) const { return log().find(text) != std::string::npos; }
  bool wait_logged(const std::string& text) const {
    return wait_for([&] { return logged(text); });
  }

  // The X window of the latest window opened with this title.
  Window window(const std::string& title) const {
    // Later matches overwrite earlier ones, so a reopened window gives its newest id, and 0 means
    // no such title was opened. For example, open 2 0x40000a "zoom" yields id 2, xid 0x40000a and
    // the name zoom. The width 127 leaves room in name for the terminating zero.
    Window found = 0;
    for (const std::string& line : lines_of(log())) {
      char name[128] = {};
      long id;
      unsigned long xid;
      if (std::sscanf(line.c_str(), "open %ld 0x%lx \"%127[^\"]\"", &id, &xid, name) == 3 &&
          title == name)
        found = xid;
    }
    return found;
  }

  void move_to(Window w, int x, int y) {
    Window child;
    int rx, ry;
    // XTEST moves the pointer in root coordinates, so the window position is translated first; y
    // counts down from the window's top.
    XTranslateCoordinates(x_, w, DefaultRootWindow(x_), x, y, &rx, &ry, &child);
    XTestFakeMotionEvent(x_, DefaultScreen(x_), rx, ry, 0);
    // Waits until the server has processed the motion. The viewer may still have to read it, so
    // tests also wait for its log or pixels.
    XSync(x_, False);
  }
  // The event names no window, so callers first move the pointer into the window that should
  // receive the key.
  void key(KeySym sym) {
    KeyCode code = XKeysymToKeycode(x_, sym);
    XTestFakeKeyEvent(x_, code, True, 0);
    XTestFakeKeyEvent(x_, code, False, 0);
    XSync(x_, False);
  }
  // Press and release are separate calls, so a test can move the pointer in between to drag or to
  // hold a menu open.
  void button(unsigned number, bool down) {
    XTestFakeButtonEvent(x_, number, down, 0);
    XSync(x_, False);
  }

  // What a window manager sends when the user closes a window.
  void close_by_window_manager(Window w) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = w;
    event.xclient.message_type = XInternAtom(x_, "WM_PROTOCOLS", False);
    // Format 32 means the data is read as longs: first the protocol atom, then a time stamp.
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(x_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window, which is the viewer.
    XSendEvent(x_, w, False, NoEventMask, &event);
    XSync(x_, False);
  }

  unsigned long pixel(Window w, int x, int y) {
    XImage* image = XGetImage(x_, w, x, y, 1, 1, AllPlanes, ZPixmap);
    // All bits set cannot equal a 24-bit colour, so a failed read never passes for a wanted pixel
    // and wait_pixel goes on polling.
    if (image == nullptr) return ~0ul;
    unsigned long p = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return p;
  }
  bool wait_pixel(Window w, int x, int y, unsigned long want) {
    return wait_for([&] { return pixel(w, x, y) == want; });
  }

  // Opens the right-button menu at the pointer and chooses the item whose
  // label contains `label`.
  bool choose_from_menu(const std::string& label) {
    // Counted before the press, so that a menu opened earlier in the run is not taken for the new
    // one.
    const std::size_t menus_before = count("menu ");
    button(3, true);
    if (!wait_for([&] { return count("menu ") > menus_before; })) return false;
    // The menu's place and items are the last "menu" line and those after it.
    auto lines = lines_of(log());
    // Searches backwards for the newest menu line. Afterwards at is the index just past it, which
    // is the menu's first item, or 0 if there was none.
    std::size_t at = lines.size();
    while (at > 0 && lines[at - 1].rfind("menu ", 0) != 0) --at;
    int mx, my, title_height, item_height;
    if (at == 0 || std::sscanf(lines[at - 1].c_str(), "menu %d %d %d %d", &mx, &my, &title_height,
                               &item_height) != 4)
      return false;
    // Counts the item lines directly below the menu line and keeps the first match, so a label
    // that is part of several items picks the topmost.
    int index = -1;
    for (std::size_t i = at, n = 0; i < lines.size() && lines[i].rfind("item ", 0) == 0; ++i, ++n)
      if (index < 0 && lines[i].find(label) != std::string::npos) index = int(n);
    if (index < 0) return false;
    // Aims at the middle of the item's row. With a title 20 high, items 16 high and index 2, that
    // is my + 20 + 32 + 8 = my + 60.
    XTestFakeMotionEvent(x_, DefaultScreen(x_), mx + 20,
                         my + title_height + index * item_height + item_height / 2, 0);
    XSync(x_, False);
    // The release makes the choice, so the viewer must have taken in the motion before the button
    // goes up.
    waiting::UntilIdle(viewer_.pid());
    const std::size_t chosen_before = count("chose ");
    button(3, false);
    return wait_for([&] { return count("chose ") > chosen_before; });
  }

  // The log without its texts, for failure messages.
  std::string tail() {
    std::string kept;
    for (const std::string& line : lines_of(log()))
      if (line.rfind("text ", 0) != 0) kept += line + "\n";
    // An exit status in the message separates a viewer that ended early from one that is running
    // but did not respond.
    if (!viewer_.running())
      kept += "viewer ended: status " + std::to_string(viewer_.exitStatus()) + "\n";
    return kept;
  }

  // Counts lines that start with the prefix: rfind at position 0 can match only there, and each
  // comparison adds 0 or 1.
  std::size_t count(const std::string& prefix) const {
    std::size_t n = 0;
    for (const std::string& line : lines_of(log())) n += line.rfind(prefix, 0) == 0;
    return n;
  }

  // Waits for the viewer to return; its exit status, or -1.
  int finish() {
    // Values outside 0 to 999 become -1, so they can never equal the 0 that the tests expect.
    const int status = viewer_.exitStatus();
    return status >= 0 && status < 1000 ? status : -1;
  }

 private:
  // The order of these members matters. log_ and out_ are built from dir_, and since destruction
  // runs backwards, viewer_ is gone before the folder that holds its files.
  TemporaryFolder dir_{"frame-viewer-"};
  std::string log_ = dir_.file("gl.log"), out_ = dir_.file("out.txt");
  SpawnedProgram viewer_;
  Display* x_ = nullptr;
};

// One colour as 8-bit luma and chroma, with black at luma 16, white at 235 and neutral chroma at
// 128.
struct Bar {
  int y, cb, cr;
};
// 100% colour bars: white, yellow, cyan, green, magenta, red, blue, black.
const Bar bars[8] = {{235, 128, 128}, {210, 16, 146}, {170, 166, 16}, {145, 54, 34},
                     {106, 202, 222}, {81, 90, 240},  {41, 240, 110}, {16, 128, 128}};

// Builds a 4:2:2 frame in the byte order Cb Y Cr Y. Four bytes hold two pixels that share their
// chroma, so x steps by two and the width must be even.
std::vector<unsigned char> colour_bars(int width, int height) {
  std::vector<unsigned char> frame(std::size_t(width) * height * 2);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; x += 2) {
      // Splits the line into eight equal bars. At width 720 each is 90 pixels wide: x = 88 gives
      // 704 / 720 = 0, and x = 90 gives 1.
      const Bar& b = bars[x * 8 / width];
      unsigned char* p = &frame[(std::size_t(y) * width + x) * 2];
      p[0] = std::uint8_t(b.cb), p[1] = std::uint8_t(b.y), p[2] = std::uint8_t(b.cr),
      p[3] = std::uint8_t(b.y);
    }
  return frame;
}

// Uses the viewer's own conversion, so tests that compare with it check where colours land;
// YuvToRgb checks the conversion itself. Red goes in the top byte, as in what pixel() returns.
unsigned long rgb_of(const Bar& b) {
  std::uint8_t rgb[3];
  orvex::yuv_to_rgb(b.y, b.cb, b.cr, rgb);
  return (unsigned long)rgb[0] << 16 | rgb[1] << 8 | rgb[2];
}

class FrameViewer : public testing::Test {
 protected:
  // Skipping in SetUp keeps the test body from running, so the tests can rely on a server name.
  void SetUp() override {
    if (server_.name().empty()) GTEST_SKIP() << "no Xvfb to run the viewer on";
  }
  PrivateServer server_{"1280x1024x24"};
};

TEST(YuvToRgb, StudioRangeWhiteAndBlackAndClamping) {
  std::uint8_t rgb[3];
  orvex::yuv_to_rgb(0xEB, 0x80, 0x80, rgb);
  EXPECT_EQ(rgb[0] << 16 | rgb[1] << 8 | rgb[2], 0xFFFFFF);
  orvex::yuv_to_rgb(0x10, 0x80, 0x80, rgb);
  EXPECT_EQ(rgb[0] << 16 | rgb[1] << 8 | rgb[2], 0);
  orvex::yuv_to_rgb(0x05, 0x80, 0x80, rgb);  // below black
  EXPECT_EQ(rgb[0] << 16 | rgb[1] << 8 | rgb[2], 0);
  orvex::yuv_to_rgb(81, 90, 240, rgb);  // red
  // Red is given in rounded components, so the result is allowed to miss pure 255, 0, 0 slightly.
  EXPECT_GE(rgb[0], 250);
  EXPECT_LE(rgb[1], 2);
  EXPECT_LE(rgb[2], 2);
}

TEST(MakePicture, ResamplesToTheAspectAndRefusesBadData) {
  auto frame = colour_bars(720, 4);
  orvex::frame_view view;
  view.data = frame.data();
  view.width = 720;
  view.height = 4;
  view.aspect = 1;
  ASSERT_EQ(orvex::display_width(view), 640);
  std::vector<std::uint32_t> picture(640 * 4);
  ASSERT_EQ(orvex::make_picture(view, 640, picture.data()), 0);
  // Picture words hold red in the lowest byte, the reverse of rgb_of: 0xFF0000 becomes 0x0000FF,
  // while green stays in place.
  auto word = [](unsigned long rgb) {
    return std::uint32_t(rgb >> 16 & 0xFF) | std::uint32_t(rgb & 0xFF00) |
           std::uint32_t(rgb & 0xFF) << 16;
  };
  // At width 640 a bar is 80 pixels wide. Sampling its middle, 40 in, stays clear of the edges,
  // where resampling may mix neighbours.
  for (int b = 0; b < 8; ++b) EXPECT_EQ(picture[b * 80 + 40], word(rgb_of(bars[b]))) << b;
  view.aspect = 2;
  EXPECT_EQ(orvex::display_width(view), 768);

  view.bytes_per_pixel = 3;  // 4:2:2 is two bytes a pixel
  EXPECT_EQ(orvex::make_picture(view, 640, picture.data()), -1);
  // Made valid again, so that the zero width is what is wrong with the view in the next check.
  view.bytes_per_pixel = 2;
  view.width = 0;
  EXPECT_EQ(orvex::display(view), -1);
}

TEST_F(FrameViewer, ShowsColourBarsInAWindowOfTheFramesSize) {
  auto frame = colour_bars(720, 486);
  orvex::frame_view view;
  view.data = frame.data();
  view.title = "bars";
  view.width = 720;
  view.height = 486;
  ViewerRun run(server_.name(), view);
  ASSERT_TRUE(run.wait_logged("\"bars\" 720x486"));
  Window w = run.window("bars");
  ASSERT_TRUE(run.wait_pixel(w, 45, 200, 0xFFFFFF)) << "white: 80 EB 80 EB";
  EXPECT_EQ(run.pixel(w, 675, 200), 0x000000u) << "black: 80 10 80 10";
  for (int b = 0; b < 8; ++b) {
    // b * 90 + 45 is the middle of each bar. Row 485 is the last of 486, so a picture that is
    // short or shifted is noticed.
    EXPECT_EQ(run.pixel(w, b * 90 + 45, 10), rgb_of(bars[b])) << "bar " << b;
    EXPECT_EQ(run.pixel(w, b * 90 + 45, 485), rgb_of(bars[b])) << "bar " << b;
  }
  run.move_to(w, 300, 300);
  run.key(XK_q);
  EXPECT_EQ(run.finish(), 0);
  EXPECT_TRUE(run.logged("close 1 \"bars\" 720x486"));
}

TEST_F(FrameViewer, FieldIsShownWithEveryLineTwiceAndReportsItsSizes) {
  // Even field lines are white and odd ones black, so each doubled line can be told from the next.
  std::vector<unsigned char> field(720 * 243 * 2);
  for (int y = 0; y < 243; ++y)
    for (int x = 0; x < 720; x += 2) {
      unsigned char luma = y % 2 == 0 ? 235 : 16;
      unsigned char* p = &field[(std::size_t(y) * 720 + x) * 2];
      p[0] = 128, p[1] = luma, p[2] = 128, p[3] = luma;
    }
  orvex::frame_view view;
  view.data = field.data();
  view.title = "field";
  view.field = 1;
  view.width = 720;
  view.height = 243;
  view.verbose = 1;
  ViewerRun run(server_.name(), view);
  ASSERT_TRUE(run.wait_logged("\"field\" 720x486"));
  Window w = run.window("field");
  ASSERT_TRUE(run.wait_pixel(w, 100, 0, 0xFFFFFF));
  EXPECT_EQ(run.pixel(w, 100, 1), 0xFFFFFFu);
  EXPECT_EQ(run.pixel(w, 100, 2), 0x000000u);
  EXPECT_EQ(run.pixel(w, 100, 3), 0x000000u);
  EXPECT_EQ(run.pixel(w, 100, 485), 0xFFFFFFu);
  run.move_to(w, 300, 300);
  run.key(XK_q);
  ASSERT_EQ(run.finish(), 0);
  std::string out = run.out();
  EXPECT_NE(out.find("data: 720x243, window:720x486, zoom:1x2\n"), std::string::npos) << out;
  EXPECT_NE(out.find("tmppiccy = 0x"), std::string::npos) << "addresses printed in full: " << out;
}

TEST_F(FrameViewer, KeysChooseFieldsAndOpenTheZoomAndInformationWindows) {
  // Top lines 0, 2, 4 ... (field 1) white, the others (field 2) black.
  std::vector<unsigned char> frame(720 * 486 * 2);
  for (int y = 0; y < 486; ++y)
    for (int x = 0; x < 720; x += 2) {
      unsigned char luma = y % 2 == 0 ? 235 : 16;
      unsigned char* p = &frame[(std::size_t(y) * 720 + x) * 2];
      p[0] = 128, p[1] = luma, p[2] = 128, p[3] = luma;
    }
  orvex::frame_view view;
  view.data = frame.data();
  view.title = "frame";
  view.width = 720;
  view.height = 486;
  ViewerRun run(server_.name(), view);
  ASSERT_TRUE(run.wait_logged("\"frame\" 720x486"));
  Window w = run.window("frame");
  ASSERT_TRUE(run.wait_pixel(w, 50, 0, 0xFFFFFF));
  EXPECT_EQ(run.pixel(w, 50, 1), 0x000000u);
  run.move_to(w, 400, 300);

  run.key(XK_1);
  EXPECT_TRUE(run.wait_pixel(w, 50, 1, 0xFFFFFF)) << "field 1: every second line, doubled";
  EXPECT_EQ(run.pixel(w, 50, 484), 0xFFFFFFu);
  run.key(XK_z);
  EXPECT_TRUE(run.wait_pixel(w, 50, 0, 0x000000)) << "field 2";
  EXPECT_EQ(run.pixel(w, 50, 301), 0x000000u);
  run.key(XK_x);
  EXPECT_TRUE(run.wait_pixel(w, 50, 0, 0xFFFFFF)) << "the frame again";
  EXPECT_EQ(run.pixel(w, 50, 1), 0x000000u);

  run.key(XK_2);
  // At eight times magnification, 136 pixels show 17 picture pixels each way.
  EXPECT_TRUE(run.wait_logged("\"zoom\" 136x136"));
  run.key(XK_w);
  EXPECT_TRUE(run.wait_logged("\"window\" 375x75"));
  EXPECT_TRUE(run.wait_logged("Current position:  (400,300)"));
  // The zoom window magnifies the stripes round the cursor eight times.
  Window zoom = run.window("zoom");
  // Rows 4 and 12 are eight apart, so they fall on neighbouring picture lines, one white and one
  // black.
  EXPECT_TRUE(wait_for([&] { return run.pixel(zoom, 68, 4) != run.pixel(zoom, 68, 12); }));
  run.key(XK_2);
  EXPECT_TRUE(run.wait_logged("close 2 \"zoom\""));
  run.key(XK_q);
  EXPECT_EQ(run.finish(), 0);
}

TEST_F(FrameViewer, MenusOpenResizeAndCloseWindowsAndQuit) {
  auto frame = colour_bars(720, 486);
  orvex::frame_view view;
  view.data = frame.data();
  view.title = "menus";
  view.width = 720;
  view.height = 486;
  ViewerRun run(server_.name(), view);
  ASSERT_TRUE(run.wait_logged("\"menus\" 720x486"));
  Window w = run.window("menus");
  run.move_to(w, 300, 200);
  ASSERT_TRUE(run.choose_from_menu("zoom")) << run.tail();
  EXPECT_TRUE(run.logged("menu ") && run.logged("\"display\""));
  // The arrow marks the current choice; the other entries are indented, as field 1 is below.
  EXPECT_TRUE(run.logged("item 3 \"->frame\""));
  EXPECT_TRUE(run.logged("item 1 \"     field 1\""));
  ASSERT_TRUE(run.wait_logged("\"zoom\" 136x136"));

  Window zoom = run.window("zoom");
  run.move_to(zoom, 60, 60);
  ASSERT_TRUE(run.choose_from_menu("x12")) << run.tail();
  // Still 17 picture pixels, now twelve times as large: 17 x 12 = 204.
  EXPECT_TRUE(run.wait_logged("size 2 \"zoom\" 204x204"));
  EXPECT_TRUE(run.logged("item 3 \"    x12\""));
  run.move_to(zoom, 60, 60);
  // Goes back to eight times, which the next size depends on: large gives 33 x 8 = 264.
  ASSERT_TRUE(run.choose_from_menu("x8")) << run.tail();
  run.move_to(zoom, 60, 60);
  ASSERT_TRUE(run.choose_from_menu("large")) << run.tail();
  EXPECT_TRUE(run.wait_logged("size 2 \"zoom\" 264x264"));
  run.move_to(zoom, 60, 60);
  ASSERT_TRUE(run.choose_from_menu("remove")) << run.tail();
  EXPECT_TRUE(run.wait_logged("close 2 \"zoom\""));

  run.move_to(w, 300, 200);
  ASSERT_TRUE(run.choose_from_menu("window")) << run.tail();
  ASSERT_TRUE(run.wait_logged("\"window\" 375x75"));
  Window info = run.window("window");
  run.move_to(info, 100, 40);
  ASSERT_TRUE(run.choose_from_menu("remove")) << run.tail();
  EXPECT_TRUE(run.wait_logged("close 3 \"window\""));

  run.move_to(w, 300, 200);
  ASSERT_TRUE(run.choose_from_menu("quit")) << run.tail();
  EXPECT_EQ(run.finish(), 0);
}

TEST_F(FrameViewer, DraggedRectangleIsMeasuredAndDrawnInTheOverlay) {
  auto frame = colour_bars(720, 486);
  orvex::frame_view view;
  view.data = frame.data();
  view.title = "measure";
  view.width = 720;
  view.height = 486;
  ViewerRun run(server_.name(), view);
  ASSERT_TRUE(run.wait_logged("\"measure\" 720x486"));
  Window w = run.window("measure");
  run.move_to(w, 200, 200);
  run.key(XK_w);
  ASSERT_TRUE(run.wait_logged("\"window\" 375x75"));
  EXPECT_TRUE(run.wait_logged("Window:  L:      H:      X:      Y: "));

  run.move_to(w, 10, 20);
  ASSERT_TRUE(run.wait_logged("Current position:  ( 10, 20)"));
  run.button(1, true);
  // Each step is confirmed in the log before the next event is sent, so the press is known to be
  // taken at (10,20).
  ASSERT_TRUE(run.wait_logged("Window  position:  ( 10, 20)"));
  run.move_to(w, 30, 5);
  ASSERT_TRUE(run.wait_logged("Current position:  ( 30,  5)"));
  run.button(1, false);
  // The drag runs up and to the right, yet X and Y are the smaller coordinates. Both ends count:
  // 30 - 10 + 1 = 21 wide and 20 - 5 + 1 = 16 high.
  EXPECT_TRUE(run.wait_logged("Window:  L:  21  H:  16  X:  10  Y:   5"));
  EXPECT_TRUE(run.wait_logged("Window  position:  ( 10, 20)  ( 30,  5)"));
  EXPECT_TRUE(run.wait_pixel(w, 20, 5, 0xFF0000)) << "the finished rectangle is red";
  // Column 10 is the left edge of the rectangle. The next check, at column 20, lies inside it and
  // within the white bar, which covers columns 0 to 89.
  EXPECT_EQ(run.pixel(w, 10, 12), 0xFF0000u);
  EXPECT_EQ(run.pixel(w, 20, 12), 0xFFFFFFu) << "inside, the picture shows";

  // A new rectangle erases the old one: the overlay's colour 0 shows the
  // picture again.
  run.move_to(w, 200, 300);
  ASSERT_TRUE(run.wait_logged("Current position:  (200,300)"));
  run.button(1, true);
  // The press alone removes the old rectangle, before the new one has any size.
  EXPECT_TRUE(run.wait_pixel(w, 20, 5, 0xFFFFFF));
  EXPECT_EQ(run.pixel(w, 10, 12), 0xFFFFFFu);
  run.button(1, false);

  run.key(XK_q);
  EXPECT_EQ(run.finish(), 0);
}

TEST_F(FrameViewer, ClosingWindowsThroughTheWindowManager) {
  auto frame = colour_bars(720, 486);
  orvex::frame_view view;
  view.data = frame.data();
  view.title = "closing";
  view.width = 720;
  view.height = 486;
  ViewerRun run(server_.name(), view);
  ASSERT_TRUE(run.wait_logged("\"closing\" 720x486"));
  Window w = run.window("closing");
  run.move_to(w, 100, 100);
  run.key(XK_2);
  ASSERT_TRUE(run.wait_logged("\"zoom\" 136x136"));
  // Closing the zoom window leaves the viewer running; the run ends only when the picture's window
  // is closed below.
  run.close_by_window_manager(run.window("zoom"));
  EXPECT_TRUE(run.wait_logged("close 2 \"zoom\""));
  run.close_by_window_manager(w);
  EXPECT_EQ(run.finish(), 0) << "closing the picture ends the viewer";
}

TEST_F(FrameViewer, ZoomFlagDoublesThePictureAndCoordinatesDoubleTheNumbersInstead) {
  auto frame = colour_bars(720, 486);
  orvex::frame_view view;
  view.data = frame.data();
  view.title = "large";
  view.width = 720;
  view.height = 486;
  view.zoom = 1;
  view.aspect = 1;  // 640 pixels wide
  {
    // The inner scope ends the first run before view is changed for the second.
    ViewerRun run(server_.name(), view);
    ASSERT_TRUE(run.wait_logged("\"large\" 1280x972"));
    Window w = run.window("large");
    // The zoomed line is 1280 wide, so bars are 160 wide and their middles lie at 80 for the first
    // and 1200 for the last.
    ASSERT_TRUE(run.wait_pixel(w, 80, 900, rgb_of(bars[0])));
    EXPECT_EQ(run.pixel(w, 1200, 3), rgb_of(bars[7]));
    run.move_to(w, 400, 400);
    run.key(XK_w);
    // Window x 400 is display x 200, image x 200 x 720 / 640; y 400 from
    // the top is line 200.
    EXPECT_TRUE(run.wait_logged("Current position:  (225,200)"));
    run.move_to(w, 400, 400);
    run.key(XK_q);
    EXPECT_EQ(run.finish(), 0);
  }
  view.coordinates = 1;
  view.aspect = 0;
  view.title = "coordinates";
  ViewerRun run(server_.name(), view);
  // view.zoom is still 1 here, yet the window keeps the frame's own size.
  ASSERT_TRUE(run.wait_logged("\"coordinates\" 720x486")) << "no zoom with coordinates";
  Window w = run.window("coordinates");
  run.move_to(w, 100, 50);
  run.key(XK_w);
  EXPECT_TRUE(run.wait_logged("Current position:  (200,100)"));
  run.move_to(w, 100, 50);
  run.key(XK_q);
  EXPECT_EQ(run.finish(), 0);
}

TEST(FrameViewerDisplay, RefusesAServerWithoutTrueColour) {
  PrivateServer eight_bit("1024x768x8");
  if (eight_bit.name().empty()) GTEST_SKIP() << "no Xvfb to run the viewer on";
  auto frame = colour_bars(720, 486);
  orvex::frame_view view;
  view.data = frame.data();
  view.width = 720;
  view.height = 486;
  // The status is turned round: the child exits with 0 when display() answers -1, so a viewer that
  // opened would fail the test.
  const int status = RunProgram(Spawn("the frame viewer", [&view] { return orvex::display(view) == -1 ? 0 : 1; })
                                    .set("DISPLAY", eight_bit.name())
                                    .errors("/dev/null"));
  EXPECT_EQ(status, 0) << "display answers -1";
}

}  // namespace

}  // namespace frame_viewer_test
