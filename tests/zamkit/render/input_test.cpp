// Real input through XTEST: a top-level view holding a drawing view that
// logs every event it is handed.  The log shows how clicks are counted by
// server time, what keys decode to, where Meta-key mnemonics and focus
// changes go, how drags are compressed, and what a close request sent by
// another client does.
#include "viewtest.h"

#include <zamkit/render/drawingview.h>

#include <cstdio>
#include <string>

namespace input_test {

namespace {

using zamtest::DispatchUntil;
using zamtest::EventLog;

std::string describe(const ZamEvent& e)
{
    char text[160];
    std::snprintf(text, sizeof text,
                  "type %d code %u value %u modifiers 0x%04x count %d at (%d, %d) root (%d, %d) "
                  "time %u",
                  e.type, e.data.code, e.data.value, e.modifiers, e.count, e.x, e.y, e.gx, e.gy,
                  e.time);
    return text;
}

void print(const char* what, const EventLog& log)
{
    std::printf("%s:\n", what);
    for (const ZamEvent& e : log.events)
        std::printf("  %s\n", describe(e).c_str());
    std::fflush(stdout);
}

class LoggingView : public ZamDrawingView
{
public:
    LoggingView(ZamAbstractView* parent, const ZamRect& r) : ZamDrawingView(parent, r, 1) {}
    void handleInput(ZamEvent& event) override { EventLog::record(this, event, &log); }

    EventLog log;
};

// Answers the mnemonic 'm' as a panel with a menu bar would.
class MnemonicView : public ZamView
{
public:
    MnemonicView(ZamAbstractView* parent, const ZamRect& r) : ZamView(parent, r, 1)
    {
        setInputCallback(EventLog::record, &log);
    }
    ZamGraphic* internalHandleMnemonic(char c) const override
    {
        return c == 'm' ? reinterpret_cast<ZamGraphic*>(const_cast<MnemonicView*>(this)) : nullptr;
    }

    EventLog log;
};

class RealInput : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
        x_ = display_->getXDisplay();
        if (!zamtest::HasXTest(x_))
            GTEST_SKIP() << "no XTEST extension";
        input_ = zamtest::FakeInput(x_);
        top_ = new ZamView(display_.get(), "inputtest", "Input test", ZamRect(40, 40, 320, 240), 1);
        child_ = new LoggingView(top_, ZamRect(20, 20, 200, 120));
        ASSERT_TRUE(DispatchUntil(display_.get(), [this] {
            return top_->isMapped() && zamtest::WindowIsViewable(x_, child_->getDrawable());
        }));
    }
    void TearDown() override
    {
        delete top_;
        display_.reset();
    }

    // The server grabbed for this test alone, once no other client holds
    // the pointer or the keyboard; the top window raised and focused and
    // the pointer over the middle of the drawing view.
    std::unique_ptr<zamtest::ExclusiveServer> takeInput()
    {
        Window top = top_->getDrawable();
        auto lock = zamtest::ExclusiveInput(x_, top);
        if (!lock) {
            ADD_FAILURE() << "another client kept the pointer or keyboard grabbed";
            return nullptr;
        }
        XRaiseWindow(x_, top);
        XSetInputFocus(x_, top, RevertToParent, CurrentTime);
        input_.moveTo(child_->getDrawable(), 100, 60);
        zamtest::DispatchPending(display_.get());
        return lock;
    }

    // The presses logged, in order.
    std::vector<ZamEvent> presses() const
    {
        std::vector<ZamEvent> found;
        for (const ZamEvent& e : child_->log.events)
            if (e.type == ZamEvButtonDown || e.type == ZamEvDoubleClick ||
                e.type == ZamEvMultiClick)
                found.push_back(e);
        return found;
    }

    std::unique_ptr<ZamDisplay> display_;
    Display* x_ = nullptr;
    ZamView* top_ = nullptr;
    LoggingView* child_ = nullptr;
    zamtest::FakeInput input_{nullptr};
};

// The server stamps each press; the second and third come 150 ms after the
// one before, the fourth 250 ms after.  A loaded machine may stamp a press
// late; then the series is run again.
TEST_F(RealInput, ClicksAreCountedByServerTime)
{
    for (int attempt = 0; attempt < 5; attempt++) {
        child_->log.events.clear();
        {
            auto lock = takeInput();
            ASSERT_NE(lock, nullptr);
            input_.click(1, 300);
            input_.click(1, 150);
            input_.click(1, 150);
            input_.click(1, 250);
            ASSERT_TRUE(DispatchUntil(display_.get(), [this] { return presses().size() >= 4; }));
        }
        print("four clicks", child_->log);
        std::vector<ZamEvent> p = presses();
        ASSERT_EQ(p.size(), 4u);
        if (p[1].time - p[0].time >= 200 || p[2].time - p[1].time >= 200 ||
            p[3].time - p[2].time < 200)
            continue;
        EXPECT_EQ(p[0].type, ZamEvButtonDown);
        EXPECT_EQ(p[1].type, ZamEvDoubleClick);
        EXPECT_EQ(p[1].count, 2);
        EXPECT_EQ(p[2].type, ZamEvMultiClick);
        EXPECT_EQ(p[2].count, 3);
        EXPECT_EQ(p[3].type, ZamEvButtonDown);
        for (const ZamEvent& e : p) {
            EXPECT_EQ(e.data.code, 1);
            EXPECT_EQ(e.x, 100);
            EXPECT_EQ(e.y, 60);
            EXPECT_EQ(e.window, child_->getDrawable());
        }
        std::vector<ZamEvent> releases = child_->log.ofType(ZamEvButtonUp);
        ASSERT_EQ(releases.size(), 4u);
        EXPECT_EQ(releases[0].modifiers & ZamModButton1, 0) << "the released button is left out";
        EXPECT_EQ(display_->getFocusView(), child_) << "a press takes the focus";
        return;
    }
    FAIL() << "the server never stamped two presses 150 ms apart below 200 ms";
}

struct KeyCase
{
    std::initializer_list<KeySym> keys;
    unsigned short code;
    unsigned short kept;
    unsigned short dropped;
};

const KeyCase keyCases[] = {
    {{XK_a}, 'a', 0, 0},
    {{XK_Shift_L, XK_a}, 'A', 0, ZamModShift},
    {{XK_Control_L, XK_a}, 1, 0, ZamModControl},
    {{XK_Control_L, XK_Return}, 65293, ZamModControl, 0},
    {{XK_Shift_L, XK_Return}, 65293, ZamModShift, 0},
    {{XK_Alt_L, XK_x}, 'x', ZamModMeta, 0},
    {{XK_space}, 32, 0, 0},
    {{XK_F1}, 513, 0, 0},
    {{XK_F3}, 515, 0, 0},
    {{XK_F12}, 524, 0, 0},
    {{XK_Prior}, 556, 0, 0},
    {{XK_Next}, 557, 0, 0},
    {{XK_Home}, 554, 0, 0},
    {{XK_End}, 555, 0, 0},
    {{XK_Up}, 550, 0, 0},
    {{XK_Left}, 551, 0, 0},
    {{XK_Down}, 552, 0, 0},
    {{XK_Right}, 553, 0, 0},
    {{XK_Insert}, 558, 0, 0},
    {{XK_Delete}, 127, 0, 0},
    {{XK_BackSpace}, 65288, 0, 0},
    {{XK_Tab}, 65289, 0, 0},
    {{XK_Return}, 65293, 0, 0},
    {{XK_Escape}, 65307, 0, 0},
    {{XK_Shift_L}, 562, 0, 0},
    {{XK_Control_R}, 567, 0, 0},
    {{XK_Menu}, 560, 0, 0},
    {{XK_KP_Up}, XK_KP_Up & 0xFFFF, 0, 0},
};

TEST_F(RealInput, KeysDecodeToTheToolkitsCodes)
{
    std::vector<const KeyCase*> typed;
    std::size_t downs = 0;
    {
        auto lock = takeInput();
        ASSERT_NE(lock, nullptr);
        input_.click(1);
        ASSERT_TRUE(DispatchUntil(display_.get(), [this] { return !presses().empty(); }));
        child_->log.events.clear();
        for (const KeyCase& c : keyCases) {
            if (!input_.keys(c.keys))
                continue;
            typed.push_back(&c);
            downs += c.keys.size();
        }
        ASSERT_TRUE(DispatchUntil(display_.get(), [&] {
            return child_->log.ofType(ZamEvKeyDown).size() >= downs;
        }));
    }
    print("keys", child_->log);
    std::vector<ZamEvent> down = child_->log.ofType(ZamEvKeyDown);
    ASSERT_EQ(down.size(), downs);
    ASSERT_GE(typed.size(), 20u) << "the keyboard lacks most keys";
    std::size_t at = 0;
    for (const KeyCase* c : typed) {
        at += c->keys.size();
        const ZamEvent& e = down[at - 1];
        SCOPED_TRACE(describe(e));
        EXPECT_EQ(e.data.code, c->code);
        EXPECT_EQ(e.modifiers & c->kept, c->kept);
        EXPECT_EQ(e.modifiers & c->dropped, 0);
    }
    EXPECT_EQ(child_->log.ofType(ZamEvKeyUp).size(), downs);
}

// Keys go to the focus view wherever the pointer is; a key with Meta goes
// to the view of the shell that answers it as a mnemonic.
TEST_F(RealInput, MetaKeysFindTheirMnemonicInTheShell)
{
    auto* menu = new MnemonicView(top_, ZamRect(230, 20, 60, 40));
    ASSERT_TRUE(DispatchUntil(display_.get(),
                              [&] { return zamtest::WindowIsViewable(x_, menu->getDrawable()); }));
    {
        auto lock = takeInput();
        ASSERT_NE(lock, nullptr);
        input_.click(1);
        ASSERT_TRUE(DispatchUntil(display_.get(), [this] { return !presses().empty(); }));
        child_->log.events.clear();
        ASSERT_TRUE(input_.keys({XK_Alt_L, XK_m}));
        ASSERT_TRUE(input_.keys({XK_Alt_L, XK_n}));
        ASSERT_TRUE(input_.keys({XK_m}));
        ASSERT_TRUE(DispatchUntil(display_.get(), [&] {
            return child_->log.ofType(ZamEvKeyUp).size() >= 4 &&
                   menu->log.ofType(ZamEvKeyUp).size() >= 1;
        }));
    }
    print("typed into the drawing view", child_->log);
    print("answered as mnemonic", menu->log);
    std::vector<ZamEvent> answered = menu->log.ofType(ZamEvKeyDown);
    ASSERT_EQ(answered.size(), 1u);
    EXPECT_EQ(answered[0].data.code, 'm');
    EXPECT_NE(answered[0].modifiers & ZamModMeta, 0);
    std::vector<int> codes;
    for (const ZamEvent& e : child_->log.ofType(ZamEvKeyDown))
        codes.push_back(e.data.code);
    EXPECT_EQ(codes, (std::vector<int>{564, 564, 'n', 'm'}));
}

// The keyboard focus leaves for another shell and comes back: the view
// that had it last in the first shell has it again.
TEST_F(RealInput, FocusReturnsToTheLastFocusedViewOfItsShell)
{
    ZamView other(display_.get(), "othershell", nullptr, ZamRect(400, 40, 100, 100), 1);
    ASSERT_TRUE(DispatchUntil(display_.get(), [&] { return other.isMapped() != 0; }));
    auto lock = takeInput();
    ASSERT_NE(lock, nullptr);
    input_.click(1);
    ASSERT_TRUE(DispatchUntil(display_.get(), [this] { return !presses().empty(); }));
    EXPECT_EQ(display_->getFocusView(), child_);

    XSetInputFocus(x_, other.getDrawable(), RevertToParent, CurrentTime);
    ASSERT_TRUE(DispatchUntil(display_.get(), [&] { return display_->getFocusView() == &other; }));
    EXPECT_FALSE(child_->log.ofType(ZamEvFocusOut).empty());
    EXPECT_EQ(other.hasShellFocus(), 1);
    EXPECT_EQ(child_->hasShellFocus(), 1) << "each shell keeps its own holder";

    child_->log.events.clear();
    XSetInputFocus(x_, top_->getDrawable(), RevertToParent, CurrentTime);
    ASSERT_TRUE(DispatchUntil(display_.get(), [&] { return display_->getFocusView() == child_; }));
    EXPECT_EQ(child_->log.ofType(ZamEvFocusIn).size(), 1u);
    EXPECT_EQ(top_->hasShellFocus(), 0);
}

// As a window manager does, the test gives the top window the keyboard
// (takeInput).  Before any click no view has taken the keys, so they go
// where the pointer rests, as without a window manager, also after the
// keyboard has been in another shell and come back; a click gives them to
// the view it lands on, wherever the pointer goes then.
TEST_F(RealInput, KeysFollowThePointerUntilAViewTakesThem)
{
    EventLog topLog;
    top_->setInputCallback(EventLog::record, &topLog);
    ZamView other(display_.get(), "othershell", nullptr, ZamRect(400, 40, 100, 100), 1);
    ASSERT_TRUE(DispatchUntil(display_.get(), [&] { return other.isMapped() != 0; }));
    auto lock = takeInput();
    ASSERT_NE(lock, nullptr);
    auto typed = [&](const EventLog& log, std::size_t count) {
        return DispatchUntil(display_.get(),
                             [&] { return log.ofType(ZamEvKeyUp).size() >= count; });
    };
    ASSERT_TRUE(DispatchUntil(display_.get(), [&] { return display_->getFocusView() == top_; }));
    ASSERT_TRUE(input_.keys({XK_a}));
    ASSERT_TRUE(typed(child_->log, 1));
    input_.moveTo(top_->getDrawable(), 300, 200);
    ASSERT_TRUE(input_.keys({XK_b}));
    ASSERT_TRUE(typed(topLog, 1));

    XSetInputFocus(x_, other.getDrawable(), RevertToParent, CurrentTime);
    ASSERT_TRUE(DispatchUntil(display_.get(), [&] { return display_->getFocusView() == &other; }));
    XSetInputFocus(x_, top_->getDrawable(), RevertToParent, CurrentTime);
    ASSERT_TRUE(DispatchUntil(display_.get(), [&] { return display_->getFocusView() == top_; }));
    input_.moveTo(child_->getDrawable(), 100, 60);
    ASSERT_TRUE(input_.keys({XK_c}));
    ASSERT_TRUE(typed(child_->log, 2));

    input_.click(1);
    ASSERT_TRUE(DispatchUntil(display_.get(), [this] { return !presses().empty(); }));
    input_.moveTo(top_->getDrawable(), 300, 200);
    ASSERT_TRUE(input_.keys({XK_d}));
    ASSERT_TRUE(typed(child_->log, 3));
    std::vector<int> codes;
    for (const ZamEvent& e : child_->log.ofType(ZamEvKeyDown))
        codes.push_back(e.data.code);
    EXPECT_EQ(codes, (std::vector<int>{'a', 'c', 'd'}));
    std::vector<ZamEvent> atTop = topLog.ofType(ZamEvKeyDown);
    ASSERT_EQ(atTop.size(), 1u);
    EXPECT_EQ(atTop[0].data.code, 'b');
}

// Drags come as button-dragged events carrying the button; those queued
// behind a drag are skipped, so the last one handled is the newest.
TEST_F(RealInput, DragsAreCompressedToTheNewest)
{
    auto lock = takeInput();
    ASSERT_NE(lock, nullptr);
    XTestFakeButtonEvent(x_, 1, True, 0);
    for (int step = 1; step <= 5; step++)
        input_.moveTo(child_->getDrawable(), 100 + step * 10, 60);
    XTestFakeButtonEvent(x_, 1, False, 0);
    ASSERT_TRUE(DispatchUntil(display_.get(),
                              [this] { return !child_->log.ofType(ZamEvButtonUp).empty(); }));
    print("drag", child_->log);
    std::vector<ZamEvent> drags = child_->log.ofType(ZamEvButtonDragged);
    ASSERT_FALSE(drags.empty());
    EXPECT_LE(drags.size(), 5u);
    for (const ZamEvent& e : drags) {
        EXPECT_EQ(e.data.code, 1);
        EXPECT_NE(e.modifiers & ZamModButton1, 0);
    }
    EXPECT_EQ(drags.back().x, 150);
}

// No window manager runs here: the test sends the close request itself,
// from a second connection, as a window manager would.
TEST_F(RealInput, DeleteRequestFromAnotherClientCallsTheDestroyCallbacks)
{
    int destroyed = 0;
    top_->setDestroyCallback([](ZamView*, void* count) { ++*static_cast<int*>(count); },
                             &destroyed);
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    XEvent request = zamtest::MakeDeleteRequest(other, top_->getDrawable());
    XSendEvent(other, top_->getDrawable(), False, NoEventMask, &request);
    XSync(other, False);
    XCloseDisplay(other);
    EXPECT_TRUE(DispatchUntil(display_.get(), [&] { return destroyed == 1; }));
    EXPECT_TRUE(child_->log.ofType(ZamEvClientMessage).empty()) << "the close request is no input";
}

// A window that another client destroys, as "xdotool windowclose" does,
// calls the destroy callbacks as a close request does; the view and its
// child forget their windows, so that hiding, moving, retitling, showing
// and deleting them ask nothing of the server and bring no error.
TEST_F(RealInput, ADestroyByAnotherClientCallsTheDestroyCallbacksAndIsForgotten)
{
    int destroyed = 0;
    top_->setDestroyCallback([](ZamView*, void* count) { ++*static_cast<int*>(count); },
                             &destroyed);
    const Window window = top_->getDrawable();
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    XDestroyWindow(other, window);
    XSync(other, False);
    XCloseDisplay(other);
    EXPECT_TRUE(DispatchUntil(display_.get(), [&] { return destroyed == 1; }));
    EXPECT_EQ(display_->getView(window), nullptr);
    EXPECT_EQ(top_->getSystemView(), 0u);
    EXPECT_EQ(child_->getDrawable(), 0u);
    EXPECT_FALSE(top_->isMapped());
    testing::internal::CaptureStdout();
    top_->hide();
    top_->move(ZamPoint(10, 10));
    top_->setTitle("Gone");
    child_->show();
    delete top_;
    top_ = nullptr;
    XSync(x_, False);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.find("X error"), std::string::npos) << printed;
}

// An exposure still queued when another client destroys the window is
// dropped with the destroy: what it would draw has nowhere to go.
TEST_F(RealInput, AnExposureQueuedBeforeADestroyByAnotherClientDrawsNothing)
{
    int destroyed = 0, exposed = 0;
    top_->setDestroyCallback([](ZamView*, void* count) { ++*static_cast<int*>(count); },
                             &destroyed);
    // Draws as a view redrawing its exposed part does.
    top_->setExposeCallback(
        [](ZamView* view, ZamEvent&, void* count) {
            ++*static_cast<int*>(count);
            XClearArea(view->getDisplay()->getXDisplay(), view->getDrawable(), 0, 0, 0, 0, False);
        },
        &exposed);
    const Window window = top_->getDrawable();
    XClearArea(x_, window, 0, 0, 0, 0, True);
    XSync(x_, False);
    ASSERT_GT(XEventsQueued(x_, QueuedAlready), 0);
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    XDestroyWindow(other, window);
    XSync(other, False);
    XCloseDisplay(other);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(DispatchUntil(display_.get(), [&] { return destroyed == 1; }));
    XSync(x_, False);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(exposed, 0);
    EXPECT_EQ(printed.find("X error"), std::string::npos) << printed;
}

} // namespace

}  // namespace input_test
