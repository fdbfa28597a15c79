// Helpers of the stage tests: a director with its own connection, a stage
// window on it held off the screen, the toolkit's loop pumped by hand, real
// input through XTEST, pixels read back, and the TAV_TRACE file.
#ifndef TESTS_PLATFORM_TAVKIT_STAGETEST_H
#define TESTS_PLATFORM_TAVKIT_STAGETEST_H

#include "tavtest.h"

#include <tav/actor2d.h>
#include <tav/bitmap.h>
#include <tav/canvas.h>
#include <tav/stage.h>

#include <zamkit/gadgets/tooltip.h>
#include <zamkit/graphics/container.h>
#include <zamkit/render/appcontext.h>

#include <cctype>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <sys/stat.h>

namespace stagetest {

using tavtest::readAll;
using tavtest::TempDir;

inline void writeAll(const std::string& path, const std::string& text)
{
    std::ofstream(path) << text;
}

// The TAV_TRACE file of the test, emptied when made.
class Trace
{
public:
    Trace() : file_(dir_.file("trace")) { setenv("TAV_TRACE", file_.c_str(), 1); }
    ~Trace() { unsetenv("TAV_TRACE"); }
    std::string text() const { return readAll(file_); }
    int count(const std::string& line) const
    {
        std::istringstream in(text());
        std::string l;
        int n = 0;
        while (std::getline(in, l))
            n += l == line;
        return n;
    }
    void clear() const { writeAll(file_, ""); }

private:
    TempDir dir_;
    std::string file_;
};

// Counts its activations and keeps the last actor.
struct Counter : TavCallback
{
    void activate(TavActor* actor) override
    {
        count++;
        last = actor;
    }
    int count = 0;
    TavActor* last = nullptr;
};

class Panel
{
public:
    explicit Panel(int width = 240, int height = 200)
    {
        tavtest::useDataFolder();
        director = new TavDirector("stagetest", nullptr, 0, nullptr);
        stage = new TavStage(director, Tav2dRect(0, 0, width, height), "Stage test", 0, 0);
        int event, error;
        if (XCompositeQueryExtension(x(), &event, &error))
            XCompositeRedirectWindow(x(), stage->xWindow(), CompositeRedirectManual);
        stage->show();
        waitForMap();
    }
    ~Panel()
    {
        if (exclusive_) {
            XUngrabServer(x());
            XSync(x(), False);
        }
        delete stage;
        delete director;
    }

    Display* x() const { return director->xDisplay(); }

    void pump() { tavtest::PumpTavkit(x()); }

    void waitForMap() { screen::WaitForViewable(x(), stage->xWindow(), [this] { pump(); }); }

    // Whether a tool tip shows while the pointer rests.  The stage and the
    // toolkits' timers are served until one does: against the suite's
    // deadline where the test expects one, else for three of the tip's
    // rests, by when one that should not show would have.
    bool restShowsTip(bool expected)
    {
        auto shown = [this] {
            pump();
            ZamGetApplicationContext()->serveDueTimers();
            return ZamToolTip::GetShownView() != nullptr;
        };
        if (expected)
            return waiting::Until(shown, std::chrono::milliseconds(10));
        const auto end =
            waiting::Clock::now() + std::chrono::milliseconds(3 * ZamToolTip::_timerPeriod);
        while (!shown() && waiting::Clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return shown();
    }

    // As the scene tests do: the window on top, and no other client moving
    // the pointer while the test injects input.  The other windows the test
    // works in go on top too: another test's window on the shared server
    // may have come over them.
    bool exclusive(std::initializer_list<::Window> others = {})
    {
        exclusive_ = screen::GrabWhenFree(x(), stage->xWindow());
        for (::Window other : others)
            XRaiseWindow(x(), other);
        pump();
        return exclusive_;
    }

    void pointerTo(int px, int py, ::Window in = 0)
    {
        int rx = 0, ry = 0;
        ::Window child;
        XTranslateCoordinates(x(), in ? in : stage->xWindow(), DefaultRootWindow(x()), px, py,
                              &rx, &ry, &child);
        XTestFakeMotionEvent(x(), -1, rx, ry, CurrentTime);
        pump();
    }
    void click(int px, int py, ::Window in = 0, bool pumps = true)
    {
        int rx = 0, ry = 0;
        ::Window child;
        XTranslateCoordinates(x(), in ? in : stage->xWindow(), DefaultRootWindow(x()), px, py,
                              &rx, &ry, &child);
        XTestFakeMotionEvent(x(), -1, rx, ry, CurrentTime);
        XTestFakeButtonEvent(x(), 1, True, CurrentTime);
        if (pumps)
            pump();
        XTestFakeButtonEvent(x(), 1, False, CurrentTime);
        if (pumps)
            pump();
        XFlush(x());
    }
    void drag(int fx, int fy, int tx, int ty)
    {
        pointerTo(fx, fy);
        XTestFakeButtonEvent(x(), 1, True, CurrentTime);
        pump();
        for (int i = 1; i <= 6; i++)
            pointerTo(fx + (tx - fx) * i / 6, fy + (ty - fy) * i / 6);
        XTestFakeButtonEvent(x(), 1, False, CurrentTime);
        pump();
    }
    // Without pumping, the events wait for the loop that runs (a dialog's).
    void type(const char* text, bool pumps = true)
    {
        KeyCode shift = XKeysymToKeycode(x(), XK_Shift_L);
        for (const char* c = text; *c; c++) {
            bool upper = std::isupper(static_cast<unsigned char>(*c));
            KeySym sym = *c == '\r'     ? XK_Return
                         : *c == '\x1b' ? XK_Escape
                                        : KeySym(std::tolower(*c));
            KeyCode code = XKeysymToKeycode(x(), sym);
            if (upper)
                XTestFakeKeyEvent(x(), shift, True, CurrentTime);
            XTestFakeKeyEvent(x(), code, True, CurrentTime);
            XTestFakeKeyEvent(x(), code, False, CurrentTime);
            if (upper)
                XTestFakeKeyEvent(x(), shift, False, CurrentTime);
            if (pumps)
                pump();
        }
    }

    tavtest::RGB pixel(int px, int py, ::Window in = 0)
    {
        XSync(x(), False);
        XImage* image =
            XGetImage(x(), in ? in : stage->xWindow(), px, py, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return {-1, -1, -1};
        unsigned long p = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
    }

    // The pixels of a rectangle, row after row.
    std::vector<tavtest::RGB> pixels(int px, int py, int w, int h, ::Window in = 0)
    {
        return tavtest::Pixels(x(), in ? in : stage->xWindow(), px, py, w, h);
    }

    TavDirector* director;
    TavStage* stage;

private:
    bool exclusive_ = false;
};

// A second window of the panel's program, below it, holding one text field;
// shown once made.
struct OtherWindow
{
    explicit OtherWindow(Panel& w)
        : stage(w.director, Tav2dRect(0, 260, 240, 60), "Other", 0, 0),
          field(new TavTextField(w.director, Tav2dRect(10, 10, 200, 24), ""))
    {
        stage.append(field, 0);
        stage.show();
        screen::WaitForViewable(w.x(), stage.xWindow(), [&w] { w.pump(); });
    }
    TavStage stage;
    TavTextField* field;
};

} // namespace stagetest

#endif
