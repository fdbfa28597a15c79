// Helpers of the view and event tests: running the display's events,
// X events made by hand, and real input through the XTEST extension.
//
// Other test programs share the X server.  A test that injects input holds
// a server grab on the connection it injects from while it raises and
// focuses its window, moves the pointer, types and reads what arrived:
// no other client can then put a window over it, take the focus or move
// the pointer.  Input injected from the grabbing connection still flows.
#ifndef TESTS_ZAMKIT_RENDER_VIEWTEST_H
#define TESTS_ZAMKIT_RENDER_VIEWTEST_H

#include "../base/resourcetest.h"
#include "screen.h"
#include "waiting.h"

#include <zamkit/render/abstractview.h>
#include <zamkit/render/event.h>
#include <zamkit/render/mainloop.h>
#include <zamkit/render/timer.h>
#include <zamkit/render/view.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <memory>
#include <poll.h>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace zamtest {

// Dispatches every event the server has sent so far.
inline void DispatchPending(ZamDisplay* display)
{
    Display* x = display->getXDisplay();
    XSync(x, False);
    while (XPending(x) > 0) {
        XEvent event;
        XNextEvent(x, &event);
        ZamDisplayDispatchEvent(display, &event);
    }
}

// Dispatches the display's events until the condition holds or the time
// is up, by default the suite's deadline (waiting.h); answers the
// condition.
template <typename Condition>
bool DispatchUntil(ZamDisplay* display, Condition done,
                   std::chrono::steady_clock::duration within = waiting::Deadline())
{
    Display* x = display->getXDisplay();
    auto limit = std::chrono::steady_clock::now() + within;
    for (;;) {
        DispatchPending(display);
        if (done())
            return true;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            limit - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return done();
        pollfd connection{ConnectionNumber(x), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(std::min<long long>(left.count(), 20)));
    }
}

// Holds a server grab while it lives.
class ExclusiveServer
{
public:
    explicit ExclusiveServer(Display* x) : x_(x)
    {
        XGrabServer(x_);
        XSync(x_, False);
    }
    ~ExclusiveServer()
    {
        XUngrabServer(x_);
        XSync(x_, False);
    }
    ExclusiveServer(const ExclusiveServer&) = delete;
    ExclusiveServer& operator=(const ExclusiveServer&) = delete;

private:
    Display* x_;
};

// The server grabbed once no other client holds the pointer or the
// keyboard and nothing is held down, so that input goes where the test
// sends it (the keys where the pointer is, until the test focuses a
// window); null when they stay taken until the suite's deadline.
inline std::unique_ptr<ExclusiveServer> ExclusiveInput(Display* x, Window window)
{
    std::unique_ptr<ExclusiveServer> lock;
    waiting::Until([&] {
        lock = std::make_unique<ExclusiveServer>(x);
        bool free = screen::ClaimInput(x, window);
        XSync(x, False);
        if (!free)
            lock.reset();
        return free;
    }, std::chrono::milliseconds(100));
    return lock;
}

inline bool HasXTest(Display* x)
{
    int event, error, major, minor;
    return XTestQueryExtension(x, &event, &error, &major, &minor);
}

// Real input, from the connection that holds the server grab.
class FakeInput
{
public:
    explicit FakeInput(Display* x) : x_(x) {}

    // The pointer to a point of a window.
    void moveTo(Window window, int px, int py)
    {
        int rx, ry;
        Window child;
        XTranslateCoordinates(x_, window, DefaultRootWindow(x_), px, py, &rx, &ry, &child);
        XTestFakeMotionEvent(x_, -1, rx, ry, 0);
    }
    // A press the server makes delay milliseconds after the request, then
    // the release.
    void click(unsigned int button, unsigned long delay = 0)
    {
        XTestFakeButtonEvent(x_, button, True, delay);
        XTestFakeButtonEvent(x_, button, False, 0);
    }
    // Presses the keys in order and releases them in reverse; false when
    // the keyboard lacks one.
    bool keys(std::initializer_list<KeySym> keysyms)
    {
        std::vector<KeyCode> codes;
        for (KeySym keysym : keysyms) {
            KeyCode code = XKeysymToKeycode(x_, keysym);
            if (!code)
                return false;
            codes.push_back(code);
        }
        for (KeyCode code : codes)
            XTestFakeKeyEvent(x_, code, True, 0);
        for (auto code = codes.rbegin(); code != codes.rend(); ++code)
            XTestFakeKeyEvent(x_, *code, False, 0);
        XFlush(x_);
        return true;
    }

private:
    Display* x_;
};

// An X event made by hand for a window of the display.
inline XEvent MakeEvent(ZamDisplay* display, int type, Window window)
{
    XEvent event{};
    event.xany.type = type;
    event.xany.display = display->getXDisplay();
    event.xany.window = window;
    return event;
}

inline XEvent MakeButton(ZamDisplay* display, Window window, int type, unsigned int button,
                         unsigned int state, Time time, int px = 5, int py = 6)
{
    XEvent event = MakeEvent(display, type, window);
    event.xbutton.button = button;
    event.xbutton.state = state;
    event.xbutton.time = time;
    event.xbutton.x = px;
    event.xbutton.y = py;
    event.xbutton.x_root = px + 100;
    event.xbutton.y_root = py + 100;
    event.xbutton.root = DefaultRootWindow(display->getXDisplay());
    event.xbutton.same_screen = True;
    return event;
}

inline XEvent MakeKey(ZamDisplay* display, Window window, int type, KeyCode keycode,
                      unsigned int state)
{
    XEvent event = MakeEvent(display, type, window);
    event.xkey.keycode = keycode;
    event.xkey.state = state;
    event.xkey.root = DefaultRootWindow(display->getXDisplay());
    event.xkey.same_screen = True;
    return event;
}

// The window manager's close request, as a window manager sends it.
inline XEvent MakeDeleteRequest(Display* x, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = x;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    return event;
}

// Records the events that reach a view through its input callback.
struct EventLog
{
    std::vector<ZamEvent> events;

    static void record(ZamView*, ZamEvent& event, void* log)
    {
        ZamEvent copy = event;
        copy.xEvent = nullptr;
        static_cast<EventLog*>(log)->events.push_back(copy);
    }
    std::vector<ZamEvent> ofType(int type) const
    {
        std::vector<ZamEvent> found;
        for (const ZamEvent& event : events)
            if (event.type == type)
                found.push_back(event);
        return found;
    }
    std::vector<int> types() const
    {
        std::vector<int> found;
        for (const ZamEvent& event : events)
            found.push_back(event.type);
        return found;
    }
};

// The window's map state as the server has it.
inline bool WindowIsViewable(Display* x, Window window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(x, window, &attributes) && attributes.map_state == IsViewable;
}

// Destroys the window from a connection of its own, as another program
// does ("xdotool windowclose"), once the server has done what was asked
// before; the destroy is done when this returns.  The caller holds no
// server grab, which would keep the other connection waiting.
inline void DestroyAsAnotherClient(Display* x, Window window)
{
    XSync(x, False);
    Display* other = XOpenDisplay(DisplayString(x));
    ASSERT_NE(other, nullptr);
    XDestroyWindow(other, window);
    XSync(other, False);
    XCloseDisplay(other);
}

// Whether another client can take the pointer and the keyboard before the
// suite's deadline: no client, the test's own included, keeps them
// grabbed.  Another test program may hold them a while.
inline bool InputFreeForAnotherClient(Display* x)
{
    Display* other = XOpenDisplay(DisplayString(x));
    if (!other)
        return false;
    const Window root = DefaultRootWindow(other);
    const bool free = waiting::Until([&] {
        const bool taken =
            XGrabPointer(other, root, False, 0, GrabModeAsync, GrabModeAsync, None, None,
                         CurrentTime) == GrabSuccess &&
            XGrabKeyboard(other, root, False, GrabModeAsync, GrabModeAsync, CurrentTime) ==
                GrabSuccess;
        XUngrabPointer(other, CurrentTime);
        XUngrabKeyboard(other, CurrentTime);
        XSync(other, False);
        return taken;
    });
    XCloseDisplay(other);
    return free;
}

// The loop's own clock, for the tests of a timer's period: while it
// lives, a timer ticks every `period` milliseconds, which also keeps the
// loop waking that often.  The loop calls a periodic timer again a full
// period after its call, and a late one only once, so T milliseconds of
// the loop hold at most T / period + 1 ticks however busy the machine is.
class LoopClock
{
public:
    explicit LoopClock(ZamDisplay* display, int period = 10)
        : timer_(display, 0, period, tick, this)
    {
        timer_.run();
    }
    int ticks() const { return ticks_; }

private:
    static void tick(ZamTimer*, void* clock) { static_cast<LoopClock*>(clock)->ticks_++; }

    int ticks_ = 0;
    ZamTimer timer_;
};

// Runs the loop, timers included, until done() holds or the suite's
// deadline passes; answers done().
template <typename Done>
bool RunUntil(ZamDisplay* display, Done done)
{
    LoopClock awake(display);
    return waiting::Until([&] { return done() || (_ZamProcessInput(), done()); },
                          std::chrono::milliseconds(0));
}

// Runs the loop, timers included, for the time: before a check that
// something did not happen, which a busy machine cannot bring about.
inline void RunFor(ZamDisplay* display, int milliseconds)
{
    LoopClock awake(display);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end)
        _ZamProcessInput();
}

// One change of a value that the loop changes, as a test of a timer's
// period sees it: it came in the round of the loop that ran from `before`
// to `after` on the wall clock, when the loop's clock showed `ticks`.
struct LoopChange
{
    std::chrono::steady_clock::time_point before, after;
    int ticks;
};

// Runs the loop one round at a time until value() has changed `count`
// times or the suite's deadline passes, and answers the changes seen,
// timed on a LoopClock of 10 ms.
template <typename Value>
std::vector<LoopChange> RunUntilChanged(ZamDisplay* display, Value value, std::size_t count)
{
    LoopClock clock(display, 10);
    std::vector<LoopChange> changes;
    auto last = value();
    waiting::Until([&] {
        const auto before = std::chrono::steady_clock::now();
        _ZamProcessInput();
        const auto now = value();
        if (now != last) {
            changes.push_back({before, std::chrono::steady_clock::now(), clock.ticks()});
            last = now;
        }
        return changes.size() >= count;
    }, std::chrono::milliseconds(0));
    return changes;
}

// Expects the changes that RunUntilChanged saw to have come a timer's
// period apart.  A busy machine makes a timer late, never early, so the
// wall clock tells a change that came too soon.  A stall of the machine
// holds the loop's own clock back as much as the timer, so its ticks
// tell one that came too late: between two changes, no more ticks than
// the period holds, and one for each of the two rounds that bound it.
inline void ExpectPeriod(const std::vector<LoopChange>& changes, int milliseconds)
{
    for (std::size_t i = 1; i < changes.size(); i++) {
        const auto apart = changes[i].after - changes[i - 1].before;
        EXPECT_GE(apart, std::chrono::milliseconds(milliseconds))
            << "change " << i << " came too soon, within "
            << std::chrono::duration_cast<std::chrono::microseconds>(apart).count() << " us";
        EXPECT_LE(changes[i].ticks - changes[i - 1].ticks, milliseconds / 10 + 2)
            << "change " << i << " came too late";
    }
}

// Ends a modal loop that still runs at the suite's deadline by hiding its
// view, and fails the check, naming what the loop waited for: a fault that
// keeps the loop waiting then fails in time instead of holding the test
// program for ever.  The loop serves timers, this one among them.
class ModalDeadline : public ZamTimer
{
public:
    ModalDeadline(ZamDisplay* display, ZamView* view, std::string awaited)
        : ZamTimer(display,
                   int(std::chrono::ceil<std::chrono::seconds>(waiting::Deadline()).count()), 0,
                   nullptr, nullptr),
          view_(view), awaited_(std::move(awaited))
    {
        setOneShot(1);
        run();
    }
    void doIt() override
    {
        ADD_FAILURE() << "the modal loop still waited at the deadline for " << awaited_;
        view_->hide();
    }

private:
    ZamView* view_;
    std::string awaited_;
};

} // namespace zamtest

#endif
