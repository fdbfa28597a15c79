// Helpers of the dialog tests: a display whose home is the source tree (so
// the dialogs find their icons and the message database), real input sent
// to a dialog's window through XTEST, and a modal run that sends its input
// once the dialog is up.
#ifndef TESTS_ZAMKIT_PANELS_DIALOGTEST_H
#define TESTS_ZAMKIT_PANELS_DIALOGTEST_H

#include "../base/datafiles.h"
#include "paneltest.h"

#include <zamkit/panels/dialog.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace dialogtest {

// A timer that runs once.
class OneShot : public ZamTimer
{
public:
    OneShot(ZamDisplay* display, int seconds, int milliseconds, Callback callback, void* arg)
        : ZamTimer(display, seconds, milliseconds, callback, arg)
    {
        setOneShot(1);
    }
    // One that runs at the suite's deadline: the guard of a wait that
    // would otherwise never end.
    static std::unique_ptr<OneShot> AtDeadline(ZamDisplay* display, Callback callback, void* arg)
    {
        auto seconds = std::chrono::ceil<std::chrono::seconds>(waiting::Deadline()).count();
        return std::make_unique<OneShot>(display, int(seconds), 0, callback, arg);
    }
};

class DialogInput : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        home_.emplace("ZAMHOME", homeDirectory().c_str());
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
        x_ = display_->getXDisplay();
        if (!zamtest::HasXTest(x_))
            GTEST_SKIP() << "no XTEST extension";
        input_ = zamtest::FakeInput(x_);
        doubleClick_ = ZamGetDoubleClickPeriod();
    }
    void TearDown() override
    {
        ZamSetDoubleClickPeriod(doubleClick_);
        lock_.reset();
        if (display_)
            display_->setCurrentLook(ZamLookMotif);
        display_.reset();
        home_.reset();
    }
    // The home the display opens with.
    virtual std::string homeDirectory() const { return ZAM_SOURCE_DIR; }

    // Shows the dialog without waiting on it, and takes the input for it.
    bool open(ZamDialog* dialog)
    {
        dialog->show();
        return zamtest::DispatchUntil(display_.get(), [dialog] { return dialog->isMapped() != 0; }) &&
               take(dialog);
    }
    // Holds the server for the test, raises the window and gives it the
    // keyboard.  A server the test holds already stays held: let go, it
    // would let another test raise its window over the test's others.
    bool take(ZamView* view, bool dispatch = true)
    {
        Window top = view->getDrawable();
        if (!lock_)
            lock_ = zamtest::ExclusiveInput(x_, top);
        if (!lock_)
            return false;
        XRaiseWindow(x_, top);
        XSetInputFocus(x_, top, RevertToParent, CurrentTime);
        window_ = top;
        if (dispatch)
            settle();
        return true;
    }

    void moveTo(int px, int py) { input_.moveTo(window_, px, py); }
    void click(int px, int py)
    {
        moveTo(px, py);
        input_.click(1);
        settle();
    }
    void key(KeySym keysym, bool down)
    {
        XTestFakeKeyEvent(x_, XKeysymToKeycode(x_, keysym), down, 0);
    }
    void tap(KeySym keysym)
    {
        key(keysym, true);
        key(keysym, false);
        settle();
    }
    void settle() { zamtest::DispatchPending(display_.get()); }

    // Runs the modal call (which shows the dialog and waits on it); once
    // the dialog is mapped the input is sent.  A dialog still up at the
    // suite's deadline is cancelled and the run fails.
    bool runModal(ZamDialog* dialog, const std::function<void()>& input,
                  const std::function<void()>& modal)
    {
        Pending pending{this, dialog, &input};
        OneShot timer(display_.get(), 0, 20, Pending::fire, &pending);
        timer.run();
        std::unique_ptr<OneShot> guard = OneShot::AtDeadline(display_.get(), Pending::expire,
                                                             &pending);
        guard->run();
        modal();
        timer.suspend();
        guard->suspend();
        return pending.sent && !pending.expired;
    }

    std::unique_ptr<ZamDisplay> display_;
    Display* x_ = nullptr;
    zamtest::FakeInput input_{nullptr};
    Window window_ = 0;
    std::unique_ptr<zamtest::ExclusiveServer> lock_;
    unsigned short doubleClick_ = 0;
    std::optional<datafiles::ScopedVariable> home_;

private:
    struct Pending
    {
        DialogInput* test;
        ZamDialog* dialog;
        const std::function<void()>* input;
        bool sent = false;
        bool expired = false;

        static void fire(ZamTimer* timer, void* arg)
        {
            auto* pending = static_cast<Pending*>(arg);
            if (!pending->dialog->isMapped()) {
                timer->run();
                return;
            }
            if (!pending->test->take(pending->dialog, false))
                return;
            pending->sent = true;
            (*pending->input)();
            XFlush(pending->test->x_);
        }
        static void expire(ZamTimer*, void* arg)
        {
            auto* pending = static_cast<Pending*>(arg);
            pending->expired = true;
            pending->dialog->cancel();
        }
    };
};

} // namespace dialogtest

#endif
