// Object interactors and the default accelerators of a container, driven
// by real input (XTEST) on the test server: clicks, drags and keys reach
// the container through the event loop as a user's would.
#include "../render/viewtest.h"

#include <zamkit/base/color.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/symbol.h>
#include <zamkit/graphics/container.h>
#include <zamkit/graphics/rectangle.h>
#include <zamkit/graphics/viewinteractors.h>
#include <zamkit/render/transformer.h>


// Drives interactors through the X server. The fixture shows a container with one filled rectangle
// whose callback counts in hits; a test attaches an interactor by name, takes the input, sends
// fake events and runs the event loop until the count, the colours or the geometry change. Sending
// an event does not handle it: settle or DispatchUntil must run before a result is read. The lock
// from takeInput has to stay alive while input is sent, so that no other client disturbs it.
ZAM_USE_MODULE(z221rectobj);
ZAM_USE_MODULE(z221contint);

namespace interactors_test {

namespace {

using zamtest::DispatchPending;
using zamtest::DispatchUntil;

// Shared by all tests, so SetUp sets it back to 0.
int hits = 0;
void hit(ZamGraphic*, void*)
{
    hits++;
}

class Interactors : public testing::Test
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
        panel_ = new ZamContainer(display_.get(), "intertest", "Interactors",
                                  ZamRect(40, 40, 300, 200), 1, 1);
        panel_->registerCallback("hit", hit);
        box_ = new ZamFilledRectangle(display_.get(), ZamRect(50, 50, 100, 60), nullptr);
        // The callback is tied by name: the box carries the symbol and the container knows the
        // function registered under it.
        box_->addCallback(ZamGraphic::_callbackSymbol, ZamGetSymbol("hit", 1));
        panel_->addObject(box_, 0);
        hits = 0;
        // Keyboard focus can be given only to a viewable window, so the tests wait until the
        // container is mapped.
        ASSERT_TRUE(DispatchUntil(display_.get(), [this] { return panel_->isMapped() != 0; }));
    }
    void TearDown() override
    {
        // Also runs after a skipped SetUp or a test that deleted the container, where the pointer
        // is null. The container must go before its display.
        delete panel_;
        display_.reset();
    }

    void use(const char* interactor)
    {
        panel_->setObjectInteractor(box_, ZamGetViewInteractor(interactor));
    }

    std::unique_ptr<zamtest::ExclusiveServer> takeInput()
    {
        Window top = panel_->getDrawable();
        auto lock = zamtest::ExclusiveInput(x_, top);
        if (!lock) {
            // ASSERT macros cannot be used in a function that returns a value, so the failure is
            // recorded here and the caller stops on the null.
            ADD_FAILURE() << "another client kept the pointer or keyboard grabbed";
            return nullptr;
        }
        XRaiseWindow(x_, top);
        XSetInputFocus(x_, top, RevertToParent, CurrentTime);
        // A place outside the unzoomed box, so that the move a test makes next is seen as entering
        // it.
        input_.moveTo(top, 280, 180);
        DispatchPending(display_.get());
        return lock;
    }

    void moveTo(int px, int py) { input_.moveTo(panel_->getDrawable(), px, py); }
    // A press delay keeps a press from counting as a double click.
    void button(unsigned int which, bool down, unsigned long delay = 0)
    {
        XTestFakeButtonEvent(x_, which, down, delay);
    }
    void key(KeySym keysym, bool down)
    {
        // XTEST takes keycodes, so the keysym is looked up in the server's current keyboard
        // mapping.
        XTestFakeKeyEvent(x_, XKeysymToKeycode(x_, keysym), down, 0);
    }
    // Dispatches what the input made so far.
    void settle() { DispatchPending(display_.get()); }

    bool inverted() const
    {
        // Inverting swaps the palette's colours, which shows as the default background in the
        // foreground.
        return box_->getPalette()->getForeground() == display_->getDefaultBackground();
    }

    std::unique_ptr<ZamDisplay> display_;
    Display* x_ = nullptr;
    zamtest::FakeInput input_{nullptr};
    ZamContainer* panel_ = nullptr;
    ZamFilledRectangle* box_ = nullptr;
};

TEST_F(Interactors, ButtonFiresOnAReleaseInsideOnly)
{
    use("Button");
    auto lock = takeInput();
    ASSERT_NE(lock, nullptr);
    moveTo(100, 80);
    input_.click(1);
    ASSERT_TRUE(DispatchUntil(display_.get(), [] { return hits == 1; }));
    EXPECT_FALSE(inverted());

    button(1, true);
    // Outside the box, which ends before x 150 and y 110. The move is dispatched before the
    // release, so that the box has lost its inversion by then.
    moveTo(250, 150);
    settle();
    button(1, false);
    settle();
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(inverted());

    moveTo(100, 80);
    // Only the first button works the interactor.
    input_.click(2);
    settle();
    EXPECT_EQ(hits, 1);

    // Space arms it; releasing Tab does not fire, releasing another key does.
    input_.click(1);
    ASSERT_TRUE(DispatchUntil(display_.get(), [] { return hits == 2; }));
    key(XK_space, true);
    key(XK_Tab, true);
    key(XK_Tab, false);
    settle();
    EXPECT_EQ(hits, 2);
    EXPECT_TRUE(inverted());
    key(XK_a, true);
    key(XK_a, false);
    key(XK_space, false);
    ASSERT_TRUE(DispatchUntil(display_.get(), [] { return hits == 3; }));
    settle();
    // The release of the other key has already fired, so letting go of space must not count a
    // second time.
    EXPECT_EQ(hits, 3);
    EXPECT_FALSE(inverted());
}

TEST_F(Interactors, RepeatButtonFiresOnThePressAndEveryPeriod)
{
    use("RButton");
    auto lock = takeInput();
    ASSERT_NE(lock, nullptr);
    moveTo(100, 80);
    button(1, true);
    // The press, then three periods of 200 ms.
    const auto fired = zamtest::RunUntilChanged(display_.get(), [] { return hits; }, 4);
    ASSERT_EQ(fired.size(), 4u);
    EXPECT_EQ(hits, 4);
    // The hits must be 200 ms apart, the first being the press itself without a wait.
    zamtest::ExpectPeriod(fired, 200);
    const int held = hits;
    button(1, false);
    settle();
    // Two full periods without a hit show that the release stopped the timer.
    zamtest::RunFor(display_.get(), 400);
    EXPECT_EQ(hits, held);
    EXPECT_FALSE(inverted());
}

// The repeat timer stops when its graphic leaves the container, and when
// the container goes, before the release.
TEST_F(Interactors, RepeatTimerEndsWithItsGraphicOrContainer)
{
    use("RButton");
    auto lock = takeInput();
    ASSERT_NE(lock, nullptr);
    moveTo(100, 80);
    button(1, true);
    ASSERT_TRUE(DispatchUntil(display_.get(), [] { return hits == 1; }));
    // The button is still down. Removing gives the box back to the test, which deletes it, so a
    // timer still running would act on a deleted graphic; 300 ms is longer than one period.
    panel_->removeObject(box_, 0);
    delete box_;
    box_ = nullptr;
    zamtest::RunFor(display_.get(), 300);
    EXPECT_EQ(hits, 1);
    // Let go of it all the same, or the server would keep the button pressed for what follows.
    button(1, false);
    settle();

    box_ = new ZamFilledRectangle(display_.get(), ZamRect(50, 50, 100, 60), nullptr);
    box_->addCallback(ZamGraphic::_callbackSymbol, ZamGetSymbol("hit", 1));
    panel_->addObject(box_, 0);
    use("RButton");
    // The pointer has not moved and is already over the new box.
    button(1, true, 300);
    ASSERT_TRUE(DispatchUntil(display_.get(), [] { return hits == 2; }));
    delete panel_;
    // Keeps TearDown from deleting the container again.
    panel_ = nullptr;
    zamtest::RunFor(display_.get(), 300);
    EXPECT_EQ(hits, 2);
    button(1, false);
    settle();
}

TEST_F(Interactors, ToggleStaysInvertedAfterAClick)
{
    use("Toggle");
    auto lock = takeInput();
    ASSERT_NE(lock, nullptr);
    moveTo(100, 80);
    input_.click(1);
    ASSERT_TRUE(DispatchUntil(display_.get(), [] { return hits == 1; }));
    EXPECT_TRUE(inverted());
    // Later than a double click.
    input_.click(1, 300);
    ASSERT_TRUE(DispatchUntil(display_.get(), [] { return hits == 2; }));
    EXPECT_FALSE(inverted());
}

TEST_F(Interactors, MoveFollowsTheDragInObjectCoordinates)
{
    use("Move");
    struct Case
    {
        float zoom;
        // The pointer moves by (30, 10) in the window. At zoom 1 the box goes from 50, 50 to 80,
        // 60; at zoom 2 the same drag is only (15, 5) for the object, giving 65, 55. The size
        // stays.
        ZamRect expected;
    } cases[] = {{1, {80, 60, 100, 60}}, {2, {65, 55, 100, 60}}};
    for (const Case& c : cases) {
        box_->setRect(ZamRect(50, 50, 100, 60));
        const ZamTransformer zoom(c.zoom, 0, 0, c.zoom, 0, 0);
        panel_->setTransformer(&zoom);
        auto lock = takeInput();
        ASSERT_NE(lock, nullptr);
        moveTo(static_cast<int>(60 * c.zoom), static_cast<int>(60 * c.zoom));
        settle();
        button(1, true, 300);
        settle();
        // Half the way first, so that the drag consists of more than one motion.
        moveTo(static_cast<int>(60 * c.zoom) + 15, static_cast<int>(60 * c.zoom) + 5);
        settle();
        moveTo(static_cast<int>(60 * c.zoom) + 30, static_cast<int>(60 * c.zoom) + 10);
        settle();
        button(1, false);
        DispatchUntil(display_.get(), [&] { return box_->getRect() != ZamRect(50, 50, 100, 60); });
        EXPECT_EQ(box_->getRect(), c.expected) << c.zoom;
    }
}

TEST_F(Interactors, ReshapeKeepsTheCentre)
{
    use("Reshape");
    auto lock = takeInput();
    ASSERT_NE(lock, nullptr);
    moveTo(60, 60);
    settle();
    button(2, true);
    settle();
    moveTo(40, 70);
    settle();
    button(2, false);
    ASSERT_TRUE(DispatchUntil(display_.get(),
                              [&] { return box_->getRect() != ZamRect(50, 50, 100, 60); }));
    // The centre (100, 80) stays and a corner goes to the pointer at (40, 70). Half the size is
    // then 60 by 10, which gives 120 by 20.
    EXPECT_EQ(box_->getRect(), ZamRect(40, 70, 120, 20));
}

TEST_F(Interactors, DefaultAccelerators)
{
    // With no object left, keys can only act through the container's accelerators.
    panel_->removeObject(box_, 0);
    delete box_;
    box_ = nullptr;
    auto lock = takeInput();
    ASSERT_NE(lock, nullptr);
    ZamRect v;
    panel_->sizeVisible(v);
    const float cx = static_cast<float>(v.x + static_cast<int>(v.width / 2));
    const float cy = static_cast<float>(v.y + static_cast<int>(v.height / 2));
    float x11, x12, x21, x22, x0, y0;

    input_.keys({XK_z});
    settle();
    EXPECT_EQ(panel_->getTransformer(), nullptr);
    // A keyboard mapping may have no Caps Lock. It is pressed a second time to switch it off
    // again, and a capital made by it must not count as Shift.
    if (XKeysymToKeycode(x_, XK_Caps_Lock)) {
        input_.keys({XK_Caps_Lock});
        input_.keys({XK_z});
        input_.keys({XK_Caps_Lock});
        settle();
        EXPECT_EQ(panel_->getTransformer(), nullptr);
    }

    input_.keys({XK_Shift_L, XK_z});
    ASSERT_TRUE(DispatchUntil(display_.get(), [&] { return panel_->getTransformer() != nullptr; }));
    panel_->getTransformer()->getValues(x11, x12, x21, x22, x0, y0);
    EXPECT_FLOAT_EQ(x11, 2);
    EXPECT_FLOAT_EQ(x22, 2);
    // Zooming by 2 about the centre: x becomes 2x - cx, which leaves cx where it was.
    EXPECT_FLOAT_EQ(x0, -cx);
    EXPECT_FLOAT_EQ(y0, -cy);

    key(XK_i, true);
    settle();
    // The accelerator acts on the release of the key, so the press alone must leave the zoom in
    // place.
    EXPECT_NE(panel_->getTransformer(), nullptr);
    key(XK_i, false);
    ASSERT_TRUE(DispatchUntil(display_.get(), [&] { return panel_->getTransformer() == nullptr; }));

    input_.keys({XK_Right});
    ASSERT_TRUE(DispatchUntil(display_.get(), [&] { return panel_->getTransformer() != nullptr; }));
    panel_->getTransformer()->getValues(x11, x12, x21, x22, x0, y0);
    // Scrolls by an eighth of the visible width in whole pixels, the division being an integer
    // one: 300 would give 37.
    EXPECT_FLOAT_EQ(x0, -static_cast<float>(v.width / 8));
    EXPECT_FLOAT_EQ(y0, 0);
}

} // namespace

}  // namespace interactors_test
