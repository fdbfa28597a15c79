// Buttons: their panel lines, and clicks, drags, keys and repetition
// made with real input (XTEST) on the test server, through a container
// and the event loop as a user's would.
#include "gadgettest.h"
#include "../render/viewtest.h"

#include <zamkit/base/bitmap.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/symbol.h>
#include <zamkit/gadgets/button.h>
#include <zamkit/gadgets/buttonlfhandler.h>
#include <zamkit/graphics/gadgetlfhandler.h>

#include <chrono>
#include <thread>

// Tests ZamButton from two sides. The line tests parse a panel line into a button and write it
// back, while the input tests send faked pointer and key events through the X server to a mapped
// panel, which passes them to its button and so to a callback. The callbacks report through
// variables shared by the whole file, which the fixture resets before it sends input. An input
// test sends its events, lets them be dispatched, and only then looks at the button or the
// counter.
ZAM_USE_MODULE(z221button);
ZAM_USE_MODULE(z221mlfgadget);
ZAM_USE_MODULE(z221wlfgadget);
ZAM_USE_MODULE(z221w95lfgadget);
ZAM_USE_MODULE(z221mlfbutton);
ZAM_USE_MODULE(z221wlfbutton);
ZAM_USE_MODULE(z221w95lfbutton);

namespace button_test {

namespace {

using gadgettest::ReadLine;
using gadgettest::WriteLine;
using zamtest::DispatchPending;
using zamtest::DispatchUntil;

TEST(ButtonLines, ReadAndWriteBack)
{
    ZAM_REQUIRE_DISPLAY();
    auto display = zamtest::OpenDisplay();
    ASSERT_NE(display, nullptr);
    struct Case
    {
        const char* line;
        // Null when the line must come back exactly as it was read.
        const char* written;
        int repeat;
        // The third row, with F3 and a trailing 350, repeats with that period. The others do not
        // repeat and report 200.
        unsigned int period;
    } cases[] = {
        {"ZamButton 560 561 108 21 F1 2 16 Y \"About\"", nullptr, 0, 200},
        {"ZamButton 2 128 297 23 F1 2 1 Y \"&^ok\"", nullptr, 0, 200},
        {"ZamButton 10 10 20 20 F3 2 16 Y \"x\" 350", nullptr, 1, 350},
        // An old line without the position field is centred.
        {"ZamButton 560 561 108 21 2 Y \"About\"", "ZamButton 560 561 108 21 F1 2 16 Y \"About\"",
         0, 200},
        {"ZamButton 10 10 20 20 F1 2 16 N default \"x\"", nullptr, 0, 200},
        {"ZamButton 10 10 20 20 F1 2 16 B default", "ZamButton 10 10 20 20 F1 2 16 N default \"\"",
         0, 200},
    };
    // In the last row the B before the bitmap name is written back as N with an empty label, so
    // the written form always carries a label.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto graphic = ReadLine(display.get(), c.line);
        auto* button = dynamic_cast<ZamButton*>(graphic.get());
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->isRepeat(), c.repeat);
        EXPECT_EQ(button->getRepeatPeriod(), c.period);
        EXPECT_EQ(WriteLine(button), c.written ? c.written : c.line);
        EXPECT_STREQ(button->getDefaultInteractor(), "Button");
    }
}

TEST(ButtonLines, AMissingBitmapWarnsOnceAndKeepsTheText)
{
    ZAM_REQUIRE_DISPLAY();
    auto display = zamtest::OpenDisplay();
    ASSERT_NE(display, nullptr);
    zamtest::Messages messages;
    auto graphic = ReadLine(display.get(), "ZamButton 1 1 20 20 F1 2 16 N x \"Go\"");
    auto* button = dynamic_cast<ZamButton*>(graphic.get());
    ASSERT_NE(button, nullptr);
    // Comparing the whole list checks the wording and also that there was just one warning.
    EXPECT_EQ(messages.warnings,
              std::vector<std::string>{"ZamButton::ZamButton. Couldn't find bitmap 'x'. Using default"});
    EXPECT_EQ(button->getBitmap(), display->getDefaultBitmap());
    EXPECT_STREQ(button->getLabel().getName(), "Go");
}

TEST(ButtonLines, ALongBitmapNameFailsTheRead)
{
    ZAM_REQUIRE_DISPLAY();
    auto display = zamtest::OpenDisplay();
    ASSERT_NE(display, nullptr);
    zamtest::Messages messages;
    // 300 characters exceed the limit of 255. Unlike a bitmap that cannot be found, this makes the
    // whole read return null.
    const std::string name(300, 'b');
    EXPECT_EQ(ReadLine(display.get(), "ZamButton 1 1 20 20 F1 2 16 N " + name + " \"Go\""), nullptr);
    ASSERT_EQ(messages.fatals.size(), 1u);
    EXPECT_EQ(messages.fatals[0],
              "ZamInput::ZamButton: Bitmap name longer than 255 characters: bbbbbbbbbbbbbbbbbbbb...");
    // No warning about a missing bitmap may come as well: the read fails on the name's length
    // alone.
    EXPECT_TRUE(messages.warnings.empty());
}

int calls = 0;
// Once a call has found the button pressed this stays false, so one check at the end covers all
// the calls.
bool raisedWhenCalled = true;
// Points at a button that the panel holds, and is cleared by the callback that deletes it.
ZamButton* deleteMe = nullptr;

// The cast is unchecked, so this callback may be attached only to buttons.
void about(ZamGraphic* graphic, void*)
{
    calls++;
    raisedWhenCalled = raisedWhenCalled && !static_cast<ZamButton*>(graphic)->isInverted();
}

// The graphic is taken out of its container before it is deleted; the other way round the
// container would be left holding a dead pointer. Nothing may touch the graphic after this
// returns.
void closeDialog(ZamGraphic* graphic, void*)
{
    calls++;
    ZamContainer::getContainer(graphic)->removeObject(graphic, 0);
    delete graphic;
    deleteMe = nullptr;
}

// Opens a mapped panel with one button, at x 50 to 150 and y 50 to 80, and holds the input to
// itself for the length of the test.
class ButtonInput : public testing::Test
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
        panel_ = new gadgettest::Panel(display_.get(), ZamRect(40, 40, 300, 200), 1);
        // The button carries only the symbol "about". The panel ties that name to the function, so
        // a callback has to be registered under the name the button uses.
        panel_->registerCallback("about", about);
        panel_->registerCallback("close", closeDialog);
        button_ = new ZamButton(display_.get(), "^About", ZamRect(50, 50, 100, 30));
        button_->addCallback(ZamGraphic::_callbackSymbol, ZamGetSymbol("about", 1));
        panel_->addObject(button_, 0);
        calls = 0;
        raisedWhenCalled = true;
        // The window must be viewable before takeInput runs, because X refuses to give the focus
        // to one that is not.
        ASSERT_TRUE(DispatchUntil(display_.get(), [this] { return panel_->isMapped() != 0; }));
        lock_ = takeInput();
        ASSERT_NE(lock_, nullptr);
    }
    void TearDown() override
    {
        // The lock goes first, then the panel, and the display last, as the panel was built on it.
        // Googletest runs this even after a skipped set-up, when the pointers are still null. The
        // button is not deleted here, since it was handed to the panel.
        lock_.reset();
        delete panel_;
        display_.reset();
    }

    // Takes the lock before touching focus or pointer, and returns null without changing either if
    // it cannot. The pointer is then parked at (280, 180), inside the panel but off the button, so
    // every test starts from the same place.
    std::unique_ptr<zamtest::ExclusiveServer> takeInput()
    {
        Window top = panel_->getDrawable();
        auto lock = zamtest::ExclusiveInput(x_, top);
        if (!lock)
            return nullptr;
        XRaiseWindow(x_, top);
        XSetInputFocus(x_, top, RevertToParent, CurrentTime);
        input_.moveTo(top, 280, 180);
        DispatchPending(display_.get());
        return lock;
    }

    void moveTo(int px, int py) { input_.moveTo(panel_->getDrawable(), px, py); }
    void button(unsigned int which, bool down) { XTestFakeButtonEvent(x_, which, down, 0); }
    void key(KeySym keysym, bool down)
    {
        XTestFakeKeyEvent(x_, XKeysymToKeycode(x_, keysym), down, 0);
    }
    // Handles only what is pending. Where a test has to wait for something to happen it uses
    // DispatchUntil instead.
    void settle() { DispatchPending(display_.get()); }
    void runFor(int milliseconds) { zamtest::RunFor(display_.get(), milliseconds); }

    std::unique_ptr<ZamDisplay> display_;
    Display* x_ = nullptr;
    zamtest::FakeInput input_{nullptr};
    gadgettest::Panel* panel_ = nullptr;
    ZamButton* button_ = nullptr;
    std::unique_ptr<zamtest::ExclusiveServer> lock_;
};

TEST_F(ButtonInput, AClickReleasedInsideCallsOnceAfterTheButtonIsRaised)
{
    // (100, 60) is inside the button, and (250, 150) further down is in the panel but outside it.
    moveTo(100, 60);
    input_.click(1);
    ASSERT_TRUE(DispatchUntil(display_.get(), [] { return calls == 1; }));
    EXPECT_TRUE(raisedWhenCalled);
    EXPECT_FALSE(button_->isInverted());

    // Released outside: nothing.
    button(1, true);
    settle();
    // The pressed look is checked before the pointer leaves, which shows that the press was taken
    // and that the release outside is what cancelled the call.
    EXPECT_TRUE(button_->isInverted());
    moveTo(250, 150);
    settle();
    button(1, false);
    settle();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(button_->isInverted());

    // Buttons 2 and 3 do nothing.
    moveTo(100, 60);
    input_.click(2);
    input_.click(3);
    settle();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(button_->isInverted());
}

TEST_F(ButtonInput, DraggingOutAndInTogglesThePressedLookEdgesInside)
{
    moveTo(100, 60);
    button(1, true);
    settle();
    EXPECT_TRUE(button_->isInverted());
    struct Step
    {
        int x, y;
        // The edges belong to the button: x 150 and y 80 are still inside, 151 and 81 are out, and
        // so is 49 on the left.
        bool pressed;
    } steps[] = {{151, 60, false}, {150, 60, true}, {100, 81, false}, {100, 80, true},
                 {49, 79, false},  {50, 50, true}};
    for (const Step& step : steps) {
        moveTo(step.x, step.y);
        settle();
        EXPECT_EQ(button_->isInverted() != 0, step.pressed) << step.x << ", " << step.y;
    }
    // The last step ended inside, so this release calls, although the pointer had left three
    // times.
    button(1, false);
    ASSERT_TRUE(DispatchUntil(display_.get(), [] { return calls == 1; }));
}

TEST_F(ButtonInput, ARepeatButtonCallsEveryPeriodWhileHeld)
{
    button_->setRepeat(1);
    moveTo(100, 60);
    // Taken before the press, so that the time measured can only be longer than the button was
    // really held.
    const auto start = std::chrono::steady_clock::now();
    button(1, true);
    const auto called = zamtest::RunUntilChanged(display_.get(), [] { return calls; }, 4);
    ASSERT_EQ(called.size(), 4u);
    zamtest::ExpectPeriod(called, 200);
    // Dragging neither changes its look nor stops it.
    moveTo(250, 150);
    settle();
    EXPECT_TRUE(button_->isInverted());
    EXPECT_EQ(zamtest::RunUntilChanged(display_.get(), [] { return calls; }, 1).size(), 1u);
    button(1, false);
    settle();
    const auto held = std::chrono::steady_clock::now() - start;
    // Four calls while held inside and one after dragging out. The release adds none.
    EXPECT_EQ(calls, 5);
    // The first call comes only after a full period, so five calls need at least 1000 ms. A call
    // made at the press itself would break this bound.
    EXPECT_LE(calls, static_cast<int>(held / std::chrono::milliseconds(200)));
    const int atRelease = calls;
    // 300 ms is longer than one period of 200, so a timer still running would call again.
    runFor(300);
    EXPECT_EQ(calls, atRelease);
    EXPECT_EQ(ZamButton::getRepeatTimer(), nullptr);
    EXPECT_FALSE(button_->isInverted());

    // A short click calls once, at the release.
    calls = 0;
    moveTo(100, 60);
    button(1, true);
    settle();
    // The click ends before the first period is over, so the timer has not called yet and the
    // release does it instead.
    EXPECT_EQ(calls, 0);
    button(1, false);
    settle();
    EXPECT_EQ(calls, 1);
    runFor(300);
    EXPECT_EQ(calls, 1);
}

// A repeating button whose callback deletes it stops its timer.
TEST_F(ButtonInput, ARepeatButtonDeletedByItsCallbackStopsRepeating)
{
    // Placed from x 160 on, clear of the first button, which ends at 150. The pointer goes to
    // (200, 60), inside this one.
    deleteMe = new ZamButton(display_.get(), "Close", ZamRect(160, 50, 100, 30));
    deleteMe->setRepeat(1);
    deleteMe->addCallback(ZamGraphic::_callbackSymbol, ZamGetSymbol("close", 1));
    panel_->addObject(deleteMe, 0);
    moveTo(200, 60);
    button(1, true);
    settle();
    // Time for two periods. A timer that survived the first call would make its second on a
    // deleted button.
    runFor(500);
    EXPECT_EQ(calls, 1);
    // The release arrives when the button that took the press no longer exists, and must reach
    // nothing.
    button(1, false);
    settle();
    EXPECT_EQ(calls, 1);
}

TEST_F(ButtonInput, KeysAndTheMnemonic)
{
    moveTo(100, 60);
    // Space and Return: pressed on the press, called on the release.
    for (KeySym pressed : {XK_space, XK_Return}) {
        key(pressed, true);
        settle();
        EXPECT_TRUE(button_->isInverted());
        EXPECT_EQ(calls, 0);
        key(pressed, false);
        ASSERT_TRUE(DispatchUntil(display_.get(), [] { return calls == 1; }));
        EXPECT_FALSE(button_->isInverted());
        // Reset so that the second key is counted from zero as well.
        calls = 0;
    }
    // Tab passes.
    ZamEvent tab;
    tab.type = ZamEvKeyDown;
    tab.data.code = ZamKeyTab;
    // The result 0 means the event was not taken. It is given to the button directly, because the
    // real key below could only show that nothing was called.
    EXPECT_EQ(button_->handleEvent(tab), 0);
    key(XK_Tab, true);
    key(XK_Tab, false);
    settle();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(button_->isInverted());
    // The mnemonic calls at once, on the press.
    key(XK_a, true);
    settle();
    // The label "^About" makes A the mnemonic. Unlike Space and Return it does not wait for the
    // release, which adds no second call.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(button_->isInverted());
    key(XK_a, false);
    settle();
    EXPECT_EQ(calls, 1);
    // Away from the button, the mnemonic reaches it as an accelerator.
    moveTo(250, 150);
    key(XK_a, true);
    key(XK_a, false);
    ASSERT_TRUE(DispatchUntil(display_.get(), [] { return calls == 2; }));
}

// A space held down repeats its press, and the button stays pressed until
// the one release calls it.
TEST_F(ButtonInput, AHeldSpaceCallsOnceOnItsRelease)
{
    int presses = 0;
    // Counts the key presses that reach the panel, through the pointer passed as the last
    // argument. This lets the test wait for the repetition itself and not for a fixed time.
    panel_->setInputCallback(
        [](ZamView*, ZamEvent& event, void* count) {
            *static_cast<int*>(count) += event.type == ZamEvKeyDown;
        },
        &presses);
    moveTo(100, 60);
    key(XK_space, true);
    // More than three presses from one held key means the server has repeated it at least three
    // times.
    ASSERT_TRUE(DispatchUntil(display_.get(), [&] { return presses > 3; }));
    EXPECT_TRUE(button_->isInverted());
    // X normally reports a repeating key as pairs of release and press. A button that took each
    // such release for the real one would already have called here.
    EXPECT_EQ(calls, 0);
    key(XK_space, false);
    ASSERT_TRUE(DispatchUntil(display_.get(), [] { return calls > 0; }));
    // Pending events are handled before counting, so that a second call would be seen.
    settle();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(button_->isInverted());
}

TEST_F(ButtonInput, AnInsensitiveButtonTakesNothing)
{
    button_->setSensitive(0);
    ZamEvent press;
    press.type = ZamEvButtonDown;
    press.data.code = 1;
    // Even a press handed straight to the button is refused; the click that follows takes the
    // usual way through the panel.
    EXPECT_EQ(button_->handleEvent(press), 0);
    moveTo(100, 60);
    input_.click(1);
    // Nothing is expected to happen, so there is no condition to wait for, and the test allows a
    // fixed time in which a wrong call could arrive.
    runFor(200);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(button_->isInverted());
}

} // namespace

}  // namespace button_test
