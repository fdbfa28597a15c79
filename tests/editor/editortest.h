// Helpers of the scene editor's tests, each on a private X server of 1024
// by 768 so that no other test's window or pointer meets the editor's:
//
// - Brondel: the program started as users start it, its standard error and
//   its TAV_TRACE file kept, driven with XTEST and read back from window
//   properties and pixels;
// - InProcess: an editor built in the test's process on a director of its
//   own, whose loop the test pumps, for the commands and panels a test
//   reaches more directly than through the mouse;
// - waitUntil: the suite's wait (tests/waiting.h), with a step to run
//   between two looks, such as a pump of the editor's loop;
// - ink, labelInk, itemInk: what a window or a menu shows of its texts, to
//   tell a label shown whole from one cut or covered.
#ifndef TESTS_EDITOR_EDITORTEST_H
#define TESTS_EDITOR_EDITORTEST_H

#include "platform/tavkit/dialogtest.h"

#include "tests/private_server.h"
#include "tests/screen.h"
#include "tests/spawned_program.h"
#include "tests/waiting.h"
#include "tests/window_manager.h"

#include "editor/buffers/buffer.h"
#include "editor/shell/editor.h"

#include <tav/actor2d.h>
#include <tav/director.h>
#include <tav/menu.h>
#include <tav/menubar.h>
#include <tav/stage.h>
#include <tav/theater.h>
#include <tav/topscene.h>

#include <zamkit/render/event.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace editortest {

using tavtest::RGB;
using stagetest::TempDir;
using stagetest::readAll;
using stagetest::writeAll;

// Looks at the state, runs the step while it does not hold, until the
// suite's deadline; answers whether it held.
inline bool waitUntil(const std::function<bool()>& state, const std::function<void()>& step = {})
{
    return waiting::Until([&] {
        if (state())
            return true;
        if (step)
            step();
        return false;
    });
}

inline std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> all;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        all.push_back(line);
    return all;
}

inline int countLines(const std::string& text, const std::string& line)
{
    int n = 0;
    for (const std::string& l : lines(text))
        n += l == line;
    return n;
}

// The top-level windows of a server, their titles and places.
class Screen
{
public:
    explicit Screen(Display* x) : x_(x) {}

    // The viewable top-level windows (under a window manager the clients'
    // windows in its frames).  The program's menus and dialogs may go
    // while they are listed.
    std::vector<::Window> mapped() const
    {
        screen::ForeignWindows guard(x_);
        std::vector<::Window> all;
        ::Window root, parent, *children = nullptr;
        unsigned count = 0;
        XSync(x_, False);
        if (!XQueryTree(x_, DefaultRootWindow(x_), &root, &parent, &children, &count))
            return all;
        for (unsigned i = 0; i < count; i++) {
            XWindowAttributes a;
            if (XGetWindowAttributes(x_, children[i], &a) && a.map_state == IsViewable)
                all.push_back(screen::ClientOf(x_, children[i]));
        }
        if (children)
            XFree(children);
        return all;
    }
    std::string title(::Window w) const
    {
        screen::ForeignWindows guard(x_);
        char* name = nullptr;
        std::string text;
        if (XFetchName(x_, w, &name) && name) {
            text = name;
            XFree(name);
        }
        return text;
    }
    // The viewable window of the title, or 0.
    ::Window find(const std::string& title) const
    {
        for (::Window w : mapped())
            if (this->title(w) == title)
                return w;
        return 0;
    }
    // A top-level window's place (its border's outer corner) and size.
    XRectangle box(::Window w) const
    {
        screen::ForeignWindows guard(x_);
        XWindowAttributes a{};
        XGetWindowAttributes(x_, w, &a);
        return {short(a.x), short(a.y), (unsigned short)a.width, (unsigned short)a.height};
    }
    RGB pixel(::Window w, int px, int py) const
    {
        XSync(x_, False);
        XImage* image = XGetImage(x_, w, px, py, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return {-1, -1, -1};
        unsigned long p = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
    }

    std::vector<RGB> pixels(::Window w, int px, int py, int width, int height) const
    {
        return tavtest::Pixels(x_, w, px, py, width, height);
    }

    // Input through XTEST, at a pixel of the window.
    void pointerTo(::Window w, int px, int py) const
    {
        int rx = 0, ry = 0;
        ::Window child;
        XTranslateCoordinates(x_, w, DefaultRootWindow(x_), px, py, &rx, &ry, &child);
        XTestFakeMotionEvent(x_, -1, rx, ry, CurrentTime);
        XFlush(x_);
    }
    void click(::Window w, int px, int py, unsigned button = 1) const
    {
        pointerTo(w, px, py);
        XTestFakeButtonEvent(x_, button, True, CurrentTime);
        XTestFakeButtonEvent(x_, button, False, CurrentTime);
        XFlush(x_);
    }
    // Printable characters and '\r' for Return, to the window under the
    // pointer.
    void type(const std::string& text) const
    {
        KeyCode shift = XKeysymToKeycode(x_, XK_Shift_L);
        for (char c : text) {
            KeySym sym = c == '\r' ? XK_Return : XStringToKeysym(keyName(c).c_str());
            KeyCode code = XKeysymToKeycode(x_, sym);
            bool shifted = code && firstKeysym(code) != sym;
            screen::Key(x_, code, shifted ? shift : 0);
        }
    }
    // One key, with Control held when asked, to the window under the
    // pointer.
    void key(KeySym key, bool control = false) const
    {
        screen::Key(x_, XKeysymToKeycode(x_, key),
                    control ? XKeysymToKeycode(x_, XK_Control_L) : 0);
    }
    // Empties the text field that has the keyboard: the end, then a kill
    // of what lies before it (Ctrl+E, Ctrl+U).
    void clearField() const
    {
        key(XK_e, true);
        key(XK_u, true);
    }
    // Asks the window to close, as a window manager does.
    void close(::Window w) const
    {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(x_, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = long(XInternAtom(x_, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(x_, w, False, NoEventMask, &e);
        XFlush(x_);
    }

private:
    static std::string keyName(char c)
    {
        switch (c) {
        case ' ': return "space";
        case '.': return "period";
        case '/': return "slash";
        case '-': return "minus";
        case '_': return "underscore";
        case ';': return "semicolon";
        case '\\': return "backslash";
        case '"': return "quotedbl";
        default: return std::string(1, c);
        }
    }
    KeySym firstKeysym(KeyCode code) const
    {
        int per = 0;
        KeySym* syms = XGetKeyboardMapping(x_, code, 1, &per);
        KeySym first = per > 0 ? syms[0] : NoSymbol;
        XFree(syms);
        return first;
    }

    Display* x_;
};

// The black pixels that the window shows inside the box: rows of '#' and
// '.', cut to the smallest rectangle that holds them; empty when it shows
// none or cannot be read.  A text drawn whole shows the same ink in every
// box wide enough for it, wherever the box lies.
inline std::string ink(const Screen& screen, ::Window w, const Tav2dRect& box)
{
    const int width = box.width, height = box.height;
    std::vector<RGB> shown = screen.pixels(w, box.x, box.y, width, height);
    if (shown.size() != std::size_t(width) * std::size_t(height))
        return "";
    auto black = [&](int x, int y) { return shown[std::size_t(y * width + x)].sum() == 0; };
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            if (black(x, y)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    std::string rows;
    for (int y = top; y <= bottom; y++, rows += '\n')
        for (int x = left; x <= right; x++)
            rows += black(x, y) ? '#' : '.';
    return rows;
}

// The ink inside the box of each label, button and toggle of the stage
// that has a name and a text, by name.  The other kinds of labels hold
// more in their box than their text: a text field scrolls its text, a
// cluster frames gadgets.
inline std::map<std::string, std::string> labelInk(const Screen& screen, const TavStage* stage)
{
    std::map<std::string, std::string> inks;
    unsigned count = 0;
    TavActor** actors = stage->objects(count);
    for (unsigned i = 0; i < count; i++) {
        auto* label = dynamic_cast<TavReliefLabel*>(actors[i]);
        if (label && !dynamic_cast<TavTextField*>(label) && !dynamic_cast<TavCluster*>(label) &&
            *label->getText() && *label->getName())
            inks[label->getName()] = ink(screen, stage->xWindow(), label->bbox2d());
    }
    delete[] actors;
    return inks;
}

// The ink inside the box of each item of the posted menu but its
// separators, by text.
inline std::map<std::string, std::string> itemInk(const Screen& screen, const TavPopupMenu* menu)
{
    std::map<std::string, std::string> inks;
    for (unsigned i = 0; i < menu->count(); i++)
        if (!menu->getItem(i)->isSeparator())
            inks[menu->getItem(i)->getText()] = ink(screen, menu->xWindow(), menu->itemBox(i));
    return inks;
}

// The data the editor reads, and a folder of the test's own first in the
// search path, for programs and files a test puts there.
struct Paths
{
    Paths() : extra(dir.path()) {}
    std::string path() const { return extra + ":" + ZAM_SOURCE_DIR "/data/tav"; }
    TempDir dir;
    std::string extra;
};

// brondel on a server of its own; adjust, when given, changes how it is
// started (its environment, its process group).
class Brondel
{
public:
    explicit Brondel(std::vector<std::string> args = {"-nologo"},
                     const std::function<void(Spawn&)>& adjust = {})
        : errors_(files_.file("stderr")), trace_(files_.file("trace"))
    {
        // Every look at the screen needs the server.
        if (!server_.x())
            throw std::runtime_error("no private X server could be started");
        args.insert(args.begin(), ZAM_BINARY_DIR "/bin/brondel");
        Spawn how(args);
        how.set("DISPLAY", server_.name())
            .set("TAV_TRACE", trace_)
            .set("TAVHOME", ZAM_SOURCE_DIR)
            .set("TAVPATH", paths.path())
            .errors(errors_);
        if (adjust)
            adjust(how);
        program_ = SpawnedProgram(how);
    }

    bool started() const { return program_.started(); }
    // Sends SIGINT to its process group, as a terminal's Control-C does to
    // its foreground job, when it was started in a group of its own.
    bool interrupt() { return program_.signalGroup(SIGINT); }
    Display* x() const { return server_.x(); }
    Screen screen() const { return Screen(server_.x()); }
    std::string errors() const { return readAll(errors_); }
    std::string trace() const { return readAll(trace_); }
    int traced(const std::string& line) const { return countLines(trace(), line); }
    bool waitForTrace(const std::string& line, int times = 1) const
    {
        return waitUntil([&] { return traced(line) >= times; });
    }

    // The window of the title once it is shown, 0 at the deadline or at
    // once when the editor could not start.
    ::Window window(const std::string& title) const
    {
        ::Window found = 0;
        if (started())
            waitUntil([&] { return (found = screen().find(title)) != 0; });
        return found;
    }

    // The exit status (see SpawnedProgram::exitStatus).
    int status() { return program_.exitStatus(); }

    Paths paths;

private:
    PrivateServer server_;
    TempDir files_;
    std::string errors_, trace_;
    SpawnedProgram program_;
};

// Counts the X errors that the process meets while it lives, which the
// handler in place (the GUI toolkit's prints them) still gets.
class XErrorCount
{
public:
    XErrorCount() : previous_(XSetErrorHandler(counting)) { count() = 0; outer() = previous_; }
    ~XErrorCount() { XSetErrorHandler(previous_); }
    XErrorCount(const XErrorCount&) = delete;
    XErrorCount& operator=(const XErrorCount&) = delete;
    int errors() const { return count(); }

private:
    static int counting(Display* x, XErrorEvent* e)
    {
        count()++;
        return outer() ? outer()(x, e) : 0;
    }
    static int& count()
    {
        static int n = 0;
        return n;
    }
    static XErrorHandler& outer()
    {
        static XErrorHandler handler = nullptr;
        return handler;
    }
    XErrorHandler previous_;
};

// Runs its step in the toolkit's timers, every 20 ms, until the step
// answers true: the way to work a modal dialog, whose wait runs timers.
using dialogtest::Answerer;

// An editor in the test's process, on a server of its own.
class InProcess
{
public:
    // prepare gets the folder searched before the data, to put files of
    // the test there before the editor starts.
    explicit InProcess(std::vector<std::string> args = {"-nologo"},
                       const std::function<void(const std::string&)>& prepare = {},
                       Desktop desktop = bareServer)
    {
        // An editor started on no server would end the test's process.
        if (!server_.x())
            throw std::runtime_error("no private X server could be started");
        if (desktop == underWindowManager)
            manager_ = std::make_unique<WindowManager>(server_.x(), server_.name());
        setenv("TAVHOME", ZAM_SOURCE_DIR, 1);
        setenv("TAVPATH", paths.path().c_str(), 1);
        if (prepare)
            prepare(paths.extra);
        args_ = {"brondel"};
        args_.insert(args_.end(), args.begin(), args.end());
        args_.push_back("-display");
        args_.push_back(server_.name());
        std::vector<char*> argv;
        for (std::string& a : args_)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        editor = new EdtEditor(int(args_.size()), argv.data());
        director = editor->director();
        // Started with the welcome animation, the main window waits for it.
        waitUntil(
            [&] {
                Screen now = screen();
                return now.find("Brondel") != 0 || now.find("Welcome aboard !") != 0;
            },
            [&] { pump(); });
    }
    ~InProcess()
    {
        delete editor;
        delete director;
    }

    Display* x() const { return director->xDisplay(); }
    Screen screen() const { return Screen(x()); }
    // The window manager the editor was started under, null on a bare
    // server.
    const WindowManager* windowManager() const { return manager_.get(); }

    // Handles what the server sent and runs due timers, as the loop does.
    void pump()
    {
        XSync(x(), False);
        while (XPending(x())) {
            XEvent e;
            XNextEvent(x(), &e);
            TavDispatchEvent(&e);
        }
        TavDispatchToTimers();
        TavDispatchToDirector();
        usleep(2000);
    }
    bool waitFor(const std::function<bool()>& state)
    {
        return waitUntil(state, [&] { pump(); });
    }
    // Presses the key, with Control when asked, the pointer resting at the
    // pixel of the window, and lets the editor handle it.
    void press(::Window w, KeySym key, bool control, int px = 20, int py = 20)
    {
        screen().pointerTo(w, px, py);
        screen().key(key, control);
        for (int i = 0; i < 3; i++)
            pump();
    }
    // A new 3D buffer of the file, once its scene has been drawn; null
    // when it is not drawn by the deadline.
    EdtBuffer* drawn3dBuffer(const char* file = "scene")
    {
        editor->create3dBuffer(file, 0);
        EdtBuffer* b = editor->current;
        return waitFor([&] { return b->scene && b->scene->drawCount() > 0; }) ? b : nullptr;
    }

    // Draws a rectangle in the 3D buffer as a user does, with the
    // MakeRectanglePolyline producer: a drag of button 1 across its scene
    // between the two pixels.  The rectangle, which the drag leaves
    // selected, or null when none was made by the deadline.
    TavActor* dragRectangle(EdtBuffer* b, int fromX, int fromY, int toX, int toY)
    {
        editor->setProducer("MakeRectanglePolyline");
        ::Window w = dynamic_cast<TavTopScene*>(b->scene)->window();
        screen().pointerTo(w, fromX, fromY);
        pump();
        XTestFakeButtonEvent(x(), 1, True, CurrentTime);
        pump();
        screen().pointerTo(w, (fromX + toX) / 2, (fromY + toY) / 2);
        pump();
        screen().pointerTo(w, toX, toY);
        pump();
        XTestFakeButtonEvent(x(), 1, False, CurrentTime);
        pump();
        TavActor* made = nullptr;
        waitFor([&] { return (made = b->theater->selection(0)) != nullptr; });
        return made;
    }

    // The ink (see labelInk) of the panel file's labels, buttons and
    // toggles each given a row of its own across the screen, in windows of
    // the test's own: what a panel shows of them where its layout leaves
    // every one room enough.  Empty when the file cannot be read or a
    // label shows no ink by the deadline.
    std::map<std::string, std::string> wholeLabelInk(const char* panel)
    {
        std::map<std::string, std::string> inks;
        // As many rows as the screen holds in each window, and a new
        // window for the rows after, so that no pixel of the rows before
        // stays.
        for (std::size_t first = 0;;) {
            TavStage roomy(director, Tav2dRect(0, 0, 1024, 768), "Roomy", 0, 0);
            if (!roomy.read(panel, -1))
                return {};
            std::vector<TavReliefLabel*> labels;
            std::vector<TavActor*> others;
            unsigned count = 0;
            TavActor** actors = roomy.objects(count);
            for (unsigned i = 0; i < count; i++)
                if (auto* label = dynamic_cast<TavReliefLabel*>(actors[i]))
                    labels.push_back(label);
                else
                    others.push_back(actors[i]);
            delete[] actors;
            std::size_t next = first;
            for (int y = 10; next < labels.size(); next++) {
                const int height = labels[next]->bbox2d().height;
                if (next > first && y + height > 758)
                    break;
                labels[next]->moveResize2d(Tav2dRect(10, y, 1004, height));
                y += height + 6;
            }
            for (std::size_t i = 0; i < labels.size(); i++)
                if (i < first || i >= next)
                    others.push_back(labels[i]);
            for (TavActor* actor : others)
                roomy.remove(actor, 1);
            roomy.show();
            std::map<std::string, std::string> shown;
            if (!waitFor([&] {
                    shown = labelInk(screen(), &roomy);
                    return std::none_of(shown.begin(), shown.end(),
                                        [](const auto& label) { return label.second.empty(); });
                }))
                return {};
            inks.insert(shown.begin(), shown.end());
            if (next == labels.size())
                return inks;
            first = next;
        }
    }

    // Opens the menu of the main window's title with a click, and waits
    // out the double-click time so that the next click is a click of its
    // own; the menu, or null when the window has no menu bar.
    TavPopupMenu* open(unsigned title)
    {
        auto* bar = dynamic_cast<TavMenuBar*>(editor->stage->object("menubar"));
        EXPECT_NE(bar, nullptr);
        if (!bar)
            return nullptr;
        TavPopupMenu* menu = bar->getMenu(title);
        Tav2dRect t = bar->titleBox(title);
        screen().click(editor->stage->xWindow(), t.x + t.width / 2, t.y + t.height / 2);
        EXPECT_TRUE(waitFor([&] { return menu->isShown() != 0; }));
        usleep(ZamGetDoubleClickPeriod() * 1000 + 50000);
        return menu;
    }

    // Follows the path in the main window's menu as a user does: a click
    // on the title, then on each item of the path in the menu it posted, a
    // cascade's item clicked again when it does not open its menu at once.
    // Clicks on a menu are apart by more than a double click.  The cascade
    // that the last item opened, or null when it chose an item.
    TavPopupMenu* follow(unsigned title, std::initializer_list<unsigned> path)
    {
        TavPopupMenu* menu = open(title);
        for (unsigned index : path) {
            if (!menu)
                return nullptr;
            TavPopupMenu* cascade = menu->getItem(index)->getSubMenu();
            for (int clicks = 0; clicks < (cascade ? 2 : 1); clicks++) {
                if (clicks && cascade->isShown())
                    break;
                EXPECT_TRUE(waitFor([&] { return menu->isShown() != 0; }));
                Tav2dRect r = menu->itemBox(index);
                screen().click(menu->xWindow(), r.x + r.width / 2, r.y + r.height / 2);
                pump();
                if (cascade) {
                    usleep(ZamGetDoubleClickPeriod() * 1000 + 50000);
                    pump();
                }
            }
            menu = cascade;
        }
        return menu;
    }

    // Chooses the item at the end of the path, and waits for the menu to
    // close.
    void choose(unsigned title, unsigned item) { choose(title, {item}); }
    void choose(unsigned title, std::initializer_list<unsigned> path)
    {
        auto* bar = dynamic_cast<TavMenuBar*>(editor->stage->object("menubar"));
        ASSERT_NE(bar, nullptr);
        follow(title, path);
        ASSERT_TRUE(waitFor([&] { return bar->getMenu(title)->isShown() == 0; }));
    }

    // Drags with button 1 from a pixel of one window to a pixel of
    // another (or the same), in small steps, as a hand does, and runs the
    // step given before the release, the button still held.
    void drag(::Window from, Tav2dPoint start, ::Window to, Tav2dPoint end,
              const std::function<void()>& whileHeld = {})
    {
        int ax = 0, ay = 0, bx = 0, by = 0;
        ::Window child;
        XTranslateCoordinates(x(), from, DefaultRootWindow(x()), start.x, start.y, &ax, &ay,
                              &child);
        XTranslateCoordinates(x(), to, DefaultRootWindow(x()), end.x, end.y, &bx, &by, &child);
        XTestFakeMotionEvent(x(), -1, ax, ay, CurrentTime);
        pump();
        XTestFakeButtonEvent(x(), 1, True, CurrentTime);
        pump();
        for (int i = 1; i <= 10; i++) {
            XTestFakeMotionEvent(x(), -1, ax + (bx - ax) * i / 10, ay + (by - ay) * i / 10,
                                 CurrentTime);
            pump();
        }
        if (whileHeld)
            whileHeld();
        XTestFakeButtonEvent(x(), 1, False, CurrentTime);
        pump();
    }

    // Opens the tool window, which comes up at the pointer, over the
    // buffers, and moves it to the screen's top right corner, clear of
    // them: there within the frame a window manager puts around it.
    void openAside(TavStage* tool, void (EdtEditor::*door)())
    {
        (editor->*door)();
        ASSERT_TRUE(waitFor([&] { return tool->isShown(); }));
        Tav2dRect box = tool->bbox();
        tool->move(1024 - box.width, 0);
        ASSERT_TRUE(waitFor([&] {
            int rx = 0, ry = 0;
            ::Window child;
            XTranslateCoordinates(x(), tool->xWindow(), DefaultRootWindow(x()), 0, 0, &rx, &ry,
                                  &child);
            return std::abs(rx + box.width - 1024) <= 10 && ry <= 40;
        }));
    }

    // Clicks the middle of the named actor of the stage.
    void click(TavStage* stage, const char* name)
    {
        auto* actor = dynamic_cast<Tav2dActor*>(stage->object(name));
        ASSERT_NE(actor, nullptr) << name;
        Tav2dRect r = actor->bbox2d();
        screen().click(stage->xWindow(), r.x + r.width / 2, r.y + r.height / 2);
        pump();
    }

    // Works the next dialog of the title, from its wait: clicks its text
    // field, which lies that far above the dialog's bottom, then types the
    // answer and Return; a null answer closes the dialog (a cancel).
    std::unique_ptr<Answerer> answer(const std::string& title, const char* text,
                                     int fieldAboveBottom = promptField)
    {
        std::string typed = text ? std::string(text) + "\r" : "";
        return whenShown(title, [this, typed, fieldAboveBottom, cancel = !text](::Window w) {
            if (cancel)
                screen().close(w);
            else {
                XRectangle box = screen().box(w);
                screen().click(w, box.width / 2, box.height - fieldAboveBottom);
                screen().clearField();
                screen().type(typed);
            }
        });
    }
    // Where the text field of a prompt and of the file selector lie.
    static const int promptField = 61;
    static const int fileField = 79;

    // Presses "apply" (yes) or closes the question of the title.
    std::unique_ptr<Answerer> reply(const std::string& title, bool yes)
    {
        return whenShown(title, [this, yes](::Window w) {
            XRectangle box = screen().box(w);
            if (yes)
                screen().click(w, 57, box.height - 24);
            else
                screen().close(w);
        });
    }

    Paths paths;
    EdtEditor* editor;
    TavDirector* director;

private:
    // Works the dialog of the title from its wait once it shows.  One that
    // has not shown by the suite's deadline fails the check, naming it, and
    // Escape is typed, which cancels whatever dialog waits in its place: a
    // fault that shows another dialog would hold the test in its wait for
    // ever.
    std::unique_ptr<Answerer> whenShown(const std::string& title,
                                        std::function<void(::Window)> work)
    {
        const waiting::Clock::time_point end = waiting::Clock::now() + waiting::Deadline();
        return std::make_unique<Answerer>([this, title, work, end] {
            if (::Window w = screen().find(title)) {
                work(w);
                return true;
            }
            if (waiting::Clock::now() < end)
                return false;
            ADD_FAILURE() << "no dialog titled \"" << title << "\" showed by the deadline";
            screen().key(XK_Escape);
            return true;
        });
    }

    PrivateServer server_;
    std::unique_ptr<WindowManager> manager_;
    std::vector<std::string> args_;
};

} // namespace editortest

#endif
