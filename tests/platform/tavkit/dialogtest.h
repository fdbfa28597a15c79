// Helpers of the tests that answer the modal dialogs: steps run from a
// timer in the dialog's wait, as any timer of a program runs, with real
// input sent once the dialog is on the screen, and a guard that cancels a
// wait that would otherwise never end.
#ifndef TESTS_PLATFORM_TAVKIT_DIALOGTEST_H
#define TESTS_PLATFORM_TAVKIT_DIALOGTEST_H

#include "stagetest.h"

#include <tav/dialogs.h>

#include <chrono>
#include <functional>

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

// Cancels the dialog at the suite's deadline; fired says whether it had to.
class DeadlineGuard : public TavTimer
{
public:
    explicit DeadlineGuard(TavDialog& dialog) : dialog_(dialog)
    {
        run(int(std::chrono::ceil<std::chrono::seconds>(waiting::Deadline()).count()), 0);
    }
    void activate() override
    {
        fired_ = true;
        dialog_.answer(0);
    }
    bool fired() const { return fired_; }

private:
    TavDialog& dialog_;
    bool fired_ = false;
};

} // namespace dialogtest

#endif
