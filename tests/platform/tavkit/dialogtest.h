// Helpers of the tests that answer the modal dialogs: steps run from a
// timer in the dialog's wait, as any timer of a program runs, with real
// input sent once the dialog is on the screen, exposures that have it
// drawn before its pixels are read, where its text begins, and a guard
// that cancels a wait that would otherwise never end.
#ifndef TESTS_PLATFORM_TAVKIT_DIALOGTEST_H
#define TESTS_PLATFORM_TAVKIT_DIALOGTEST_H

#include "stagetest.h"

#include <tav/dialogs.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace dialogtest {

// Runs its step every 20 ms until the step answers true.
class Answerer : public TavTimer
{
public:
    explicit Answerer(std::function<bool()> step) : step_(std::move(step)) { run(0, 20); }
    void activate() override
    {
        if (!step_())
            run(0, 20);
    }

private:
    std::function<bool()> step_;
};

inline bool viewable(Display* x, Window window)
{
    XWindowAttributes a;
    XGetWindowAttributes(x, window, &a);
    return a.map_state == IsViewable;
}

// Rests the pointer on the dialog's top right corner, where nothing lies:
// keys typed go to the window under the pointer, which may be another
// program's, when no window holds the keyboard.
inline void pointerOver(Display* x, TavDialog& dialog)
{
    screen::PointerTo(x, dialog.stage()->xWindow(), dialog.stage()->bbox().width - 4, 4);
}

// Clicks the middle of the named actor of the dialog once it is shown.
inline std::function<bool()> clickOn(stagetest::Panel& w, TavDialog& dialog, const char* name)
{
    return [&w, &dialog, name] {
        if (!viewable(w.x(), dialog.stage()->xWindow()))
            return false;
        auto* actor = dynamic_cast<Tav2dActor*>(dialog.stage()->object(name));
        Tav2dRect r = actor->bbox2d();
        w.click(r.x + r.width / 2, r.y + r.height / 2, dialog.stage()->xWindow(), false);
        return true;
    };
}

// Paints a colour that no dialog shows over a rectangle of the window, then
// tells the window, as the server does when something that lay over it
// goes, that the rectangle needs drawing again.
class Exposer
{
public:
    Exposer(Display* x, ::Window window) : x_(x), window_(window)
    {
        XColor exact;
        XAllocNamedColor(x_, DefaultColormap(x_, DefaultScreen(x_)), "magenta", &paint_, &exact);
    }
    void expose(const Tav2dRect& r)
    {
        GC gc = XCreateGC(x_, window_, 0, nullptr);
        XSetForeground(x_, gc, paint_.pixel);
        XFillRectangle(x_, window_, gc, r.x, r.y, unsigned(r.width), unsigned(r.height));
        XFreeGC(x_, gc);
        screen::SendExpose(x_, window_, r.x, r.y, r.width, r.height);
    }
    // Whether the rectangle was drawn again since: none of the paint is left.
    bool redrawn(const Tav2dRect& r) const
    {
        std::vector<tavtest::RGB> pixels = tavtest::Pixels(x_, window_, r.x, r.y, r.width, r.height);
        const tavtest::RGB paint{paint_.red >> 8, paint_.green >> 8, paint_.blue >> 8};
        return !pixels.empty() && std::find(pixels.begin(), pixels.end(), paint) == pixels.end();
    }

private:
    Display* x_;
    ::Window window_;
    XColor paint_{};
};

// The pixels of the rectangle's outline in the window: its top and bottom
// rows, then its left and right columns.
inline std::vector<tavtest::RGB> outline(stagetest::Panel& w, ::Window window, const Tav2dRect& r)
{
    std::vector<tavtest::RGB> all = w.pixels(r.x, r.y, r.width, 1, window);
    for (const auto& part : {w.pixels(r.x, r.y + r.height - 1, r.width, 1, window),
                             w.pixels(r.x, r.y, 1, r.height, window),
                             w.pixels(r.x + r.width - 1, r.y, 1, r.height, window)})
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// How many pixels differ between two reads of the same rectangle.
inline std::size_t Differing(const std::vector<tavtest::RGB>& a, const std::vector<tavtest::RGB>& b)
{
    std::size_t count = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
    for (std::size_t i = 0; i < a.size() && i < b.size(); i++)
        count += !(a[i] == b[i]);
    return count;
}

// Runs the steps in turn, each until it answers true; true once all did.
inline std::function<bool()> inTurn(std::vector<std::function<bool()>> steps)
{
    auto next = std::make_shared<std::size_t>(0);
    return [steps = std::move(steps), next] {
        if (*next < steps.size() && steps[*next]())
            ++*next;
        return *next == steps.size();
    };
}

// Once the dialog shows, has it drawn whole (painted over and exposed),
// then runs the step until the step answers true.
inline std::function<bool()> whenDrawn(Display* x, TavDialog& dialog, std::function<bool()> step)
{
    struct State
    {
        std::unique_ptr<Exposer> exposer;
        bool drawn = false;
    };
    auto state = std::make_shared<State>();
    return [x, &dialog, step, state] {
        if (state->drawn)
            return step();
        ::Window window = dialog.stage()->xWindow();
        if (!viewable(x, window))
            return false;
        const Tav2dRect box = dialog.stage()->bbox();
        const Tav2dRect whole(0, 0, box.width, box.height);
        if (!state->exposer) {
            state->exposer = std::make_unique<Exposer>(x, window);
            state->exposer->expose(whole);
            return false;
        }
        state->drawn = state->exposer->redrawn(whole);
        return state->drawn && step();
    };
}

// Where the dialog's text begins: the leftmost column of the window that
// holds a dark pixel above the buttons, which lie 38 pixels above its
// bottom; -1 while none shows.
inline int textLeft(Display* x, ::Window window)
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(x, window, &a) || a.height <= 40)
        return -1;
    const std::vector<tavtest::RGB> above = tavtest::Pixels(x, window, 0, 0, a.width, a.height - 40);
    int left = -1;
    for (std::size_t i = 0; i < above.size(); i++) {
        const int column = int(i % std::size_t(a.width));
        if (above[i].sum() < 200 && (left < 0 || column < left))
            left = column;
    }
    return left;
}

// Cancels the dialog at the suite's deadline and fails the check, naming
// what its wait was for; fired says whether it had to.
class DeadlineGuard : public TavTimer
{
public:
    explicit DeadlineGuard(TavDialog& dialog, std::string awaited = "its answer")
        : dialog_(dialog), awaited_(std::move(awaited))
    {
        run(int(std::chrono::ceil<std::chrono::seconds>(waiting::Deadline()).count()), 0);
    }
    void activate() override
    {
        fired_ = true;
        ADD_FAILURE() << "the dialog still waited at the deadline for " << awaited_;
        dialog_.answer(0);
    }
    bool fired() const { return fired_; }

private:
    TavDialog& dialog_;
    std::string awaited_;
    bool fired_ = false;
};

} // namespace dialogtest

#endif
