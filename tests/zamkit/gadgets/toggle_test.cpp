// Toggles: their panel lines, and clicks, drags and keys made with real
// input (XTEST) on the test server in the Motif and the Windows looks.
#include "gadgettest.h"
#include "../render/viewtest.h"

#include <zamkit/base/bitmap.h>
#include <zamkit/base/color.h>
#include <zamkit/base/font.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/symbol.h>
#include <zamkit/gadgets/toggle.h>
#include <zamkit/gadgets/togglelfhandler.h>
#include <zamkit/graphics/gadgetlfhandler.h>
#include <zamkit/render/mainloop.h>
#include <zamkit/render/transformer.h>

// Toggles are tested without input first: lines are read and written back, sizes are compared with
// the font's measures, and accelerator events are offered directly. The ToggleInput fixture then
// shows a panel with one toggle at a known place and a callback that counts. Its tests choose the
// look themselves, because Motif changes the state at the press and the Windows looks at the
// release. Input sent through the server reaches the toggle only when events are dispatched, so a
// settle() or DispatchUntil() has to stand between an action and its check.
ZAM_USE_MODULE(z221toggle);
ZAM_USE_MODULE(z221ctoggle);
ZAM_USE_MODULE(z221mlfgadget);
ZAM_USE_MODULE(z221wlfgadget);
ZAM_USE_MODULE(z221w95lfgadget);
ZAM_USE_MODULE(z221mlftoggle);
ZAM_USE_MODULE(z221wlftoggle);
ZAM_USE_MODULE(z221w95lftoggle);

namespace toggle_test {

namespace {

using gadgettest::ReadLine;
using gadgettest::WriteLine;
using zamtest::DispatchPending;
using zamtest::DispatchUntil;

TEST(ToggleLines, ReadAndWriteBack)
{
    ZAM_REQUIRE_DISPLAY();
    auto display = zamtest::OpenDisplay();
    ASSERT_NE(display, nullptr);
    struct Case
    {
        // Where `written` is null the line has to come back exactly as it was read.
        const char* line;
        const char* written;
        // After the F field and one more number come the alignment, the label position and the
        // radio flag; the last number before the letter is the state. In "F1 2 1 2 1 0 0" they are
        // 1, 2, 1 and 0. An on state is written by adding 1073741824 to the flags, so F1 becomes
        // F1073741825.
        int state, alignment, position, radio;
        // The letter tells what follows: Y a label, B a bitmap name, N a bitmap name and then a
        // label. The name "noname" after B leaves the toggle without a bitmap.
        bool label, bitmap;
    } cases[] = {
        {"ZamToggle 1 1 50 16 F1073741825 2 1 2 1 0 0 Y \"a\"", nullptr, 1, 1, 2, 1, true, false},
        // The state field turns the toggle on; it is written in the flags.
        {"ZamToggle 1 1 50 16 F1 2 1 2 1 0 1 Y \"a\"",
         "ZamToggle 1 1 50 16 F1073741825 2 1 2 1 0 0 Y \"a\"", 1, 1, 2, 1, true, false},
        // Without flags the alignment is the label position's.
        {"ZamToggle 1 1 50 16 2 16 0 0 0 Y \"a\"", "ZamToggle 1 1 50 16 F1 2 16 16 0 0 0 Y \"a\"", 0,
         16, 16, 0, true, false},
        {"ZamToggle 1 1 50 16 F1 2 2 2 1 0 0 B noname", nullptr, 0, 2, 2, 1, false, false},
        {"ZamToggle 1 1 50 16 F1 2 1 2 1 0 0 N default \"b\"", nullptr, 0, 1, 2, 1, true, true},
        {"ZamToggle 1 1 50 16 F1 2 1 2 1 0 0 B default", nullptr, 0, 1, 2, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto graphic = ReadLine(display.get(), c.line);
        auto* toggle = dynamic_cast<ZamToggle*>(graphic.get());
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(toggle->getState(), c.state);
        EXPECT_EQ(toggle->getAlignment(), c.alignment);
        EXPECT_EQ(toggle->getLabelPosition(), c.position);
        EXPECT_EQ(toggle->isRadio(), c.radio);
        EXPECT_EQ(toggle->getLabel() != nullptr, c.label);
        EXPECT_EQ(toggle->getBitmap() != nullptr, c.bitmap);
        EXPECT_EQ(WriteLine(toggle), c.written ? c.written : c.line);
        EXPECT_STREQ(toggle->getDefaultInteractor(), "Toggle");
    }
}

// The three numbers after the label are the check colour. The written line ends in a blank that
// the input does not have, so its start and its end are compared and not the whole.
TEST(ToggleLines, AColouredToggleKeepsItsCheckColour)
{
    ZAM_REQUIRE_DISPLAY();
    auto display = zamtest::OpenDisplay();
    ASSERT_NE(display, nullptr);
    auto graphic = ReadLine(display.get(), "ZamColoredToggle 33 534 82 17 F1073741825 2 1 1 0 0 0 "
                                           "Y \"Use Light\" 65280 0 0");
    auto* toggle = dynamic_cast<ZamColoredToggle*>(graphic.get());
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->getState());
    // The two fields after "2" are both 1, the value of ZamPosLeft, and the 0 after them makes the
    // toggle no radio button.
    EXPECT_EQ(toggle->getAlignment(), ZamPosLeft);
    EXPECT_EQ(toggle->getLabelPosition(), ZamPosLeft);
    EXPECT_FALSE(toggle->isRadio());
    // The check colour has a palette of its own, so setting it leaves the colours of the rest of
    // the toggle alone.
    EXPECT_NE(toggle->getCheckPalette(), toggle->getPalette());
    const std::string line = WriteLine(toggle);
    EXPECT_EQ(line.substr(line.size() - 11), " 65280 0 0 ") << line;
    EXPECT_EQ(line.substr(0, 21), "ZamColoredToggle 33 5");

    // A copy shares the check palette; no colour returns to the own palette.
    std::unique_ptr<ZamGraphic> copy(toggle->copy());
    EXPECT_EQ(static_cast<ZamColoredToggle*>(copy.get())->getCheckPalette(),
              toggle->getCheckPalette());
    toggle->setCheckColor(nullptr);
    EXPECT_EQ(toggle->getCheckPalette(), toggle->getPalette());
}

TEST(ToggleLines, BadBitmapsAndTruncatedLines)
{
    ZAM_REQUIRE_DISPLAY();
    auto display = zamtest::OpenDisplay();
    ASSERT_NE(display, nullptr);
    {
        // Each part has its own block and its own collector, so messages from one read cannot be
        // counted for the next.
        zamtest::Messages messages;
        auto graphic = ReadLine(display.get(), "ZamToggle 1 1 50 16 F1 2 1 2 1 0 0 N x \"Go\"");
        auto* toggle = dynamic_cast<ZamToggle*>(graphic.get());
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(messages.warnings,
                  std::vector<std::string>{"ZamToggle::read. Couldn't find bitmap 'x'"});
        // An unknown bitmap name is only a warning: the display's default bitmap stands in, and
        // the label after the name is still read.
        EXPECT_EQ(toggle->getBitmap(), display->getDefaultBitmap());
        EXPECT_STREQ(toggle->getLabel(), "Go");
    }
    {
        zamtest::Messages messages;
        // 300 characters are over the limit of 255. This read fails with one fatal message, which
        // quotes just the start of the name.
        const std::string name(300, 'b');
        EXPECT_EQ(ReadLine(display.get(), "ZamToggle 1 1 50 16 F1 2 1 2 1 0 0 B " + name), nullptr);
        ASSERT_EQ(messages.fatals.size(), 1u);
        EXPECT_EQ(messages.fatals[0], "ZamInput::ZamToggle: Bitmap name longer than 255 "
                                      "characters: bbbbbbbbbbbbbbbbbbbb...");
    }
    // The first line ends among its numbers, the second has a letter where the label position
    // belongs, and the third gives one colour number out of three.
    for (const char* line : {"ZamToggle 1 1 50 16 F1 2 1 2", "ZamToggle 1 1 50 16 F1 2 1 x 1 0 0 Y \"a\"",
                             "ZamColoredToggle 1 1 50 16 F1 2 1 2 1 0 0 Y \"a\" 65280"}) {
        SCOPED_TRACE(line);
        zamtest::Messages messages;
        EXPECT_EQ(ReadLine(display.get(), line), nullptr);
    }
}

TEST(ToggleGeometry, HeightsBoxesAndAccelerators)
{
    ZAM_REQUIRE_DISPLAY();
    auto display = zamtest::OpenDisplay();
    ASSERT_NE(display, nullptr);
    display->setCurrentLook(ZamLookMotif);
    ZamToggle toggle(display.get(), ZamPoint(10, 20), "^Light");
    ZamFont* font = toggle.getPalette()->getFont();
    // The height of a line of text is taken from the font the toggle really uses, so the test does
    // not depend on the fonts installed on the server.
    const unsigned int line = static_cast<unsigned int>(font->getAscent() + font->getDescent() + 3);
    // The toggle is as high as the larger of its check mark, 16 by default, and its line of text.
    EXPECT_EQ(toggle.getRect().height, std::max(16u, line));
    EXPECT_EQ(toggle.getRect().width, 16u + 10u + static_cast<unsigned int>(font->stringWidth("^Light", 0)));
    toggle.setCheckSize(40);
    EXPECT_EQ(toggle.getRect().height, 40u);
    // An empty label is stored as no label. The height stays at 40 because the check size still
    // asks for it.
    toggle.setLabel("");
    EXPECT_EQ(toggle.getLabel(), nullptr);
    EXPECT_EQ(toggle.getRect().height, 40u);
    toggle.setCheckSize(0);
    toggle.setFont(font);
    EXPECT_EQ(toggle.getRect().height, 16u) << "neither label nor bitmap: the check size";

    // Under a zoom the box keeps its own height, centred.
    ZamToggle zoomed(display.get(), "x", ZamRect(10, 10, 40, 20));
    // Read back from the toggle, as its height need not be the 20 that was passed in.
    const ZamRect own = zoomed.getRect();
    ZamTransformer twice;
    twice.scale(0, 0, 2, 2);
    ZamRect box;
    zoomed.boundingBox(box, &twice);
    // Position and width are doubled: 10 becomes 20 and 40 becomes 80. The height is not, so the
    // box moves down by half the difference. With a height of 16 the doubled span is 32, and the
    // box starts at 20 + 16 - 8 = 28.
    EXPECT_EQ(box, ZamRect(20, 20 + static_cast<int>(own.height * 2 / 2 - own.height / 2), 80, own.height));

    ZamToggle mnemonic(display.get(), "^Light", ZamRect(0, 0, 40, 20));
    struct Key
    {
        // The mnemonic ignores case and answers to presses only. The last key is a code above
        // ZamKeyF0 that differs from 'l' by that offset, so comparing only its low part would
        // wrongly accept it.
        int type;
        unsigned int code;
        int accepted;
    } keys[] = {{ZamEvKeyDown, 'l', 1}, {ZamEvKeyDown, 'L', 1}, {ZamEvKeyUp, 'l', 0},
                {ZamEvKeyDown, 'x', 0}, {ZamEvKeyDown, ZamKeyF0 + 'l', 0}};
    for (const Key& k : keys) {
        ZamEvent event;
        event.type = k.type;
        event.data.code = k.code;
        EXPECT_EQ(mnemonic.handleAccelerator(event), k.accepted) << k.code;
    }
}

// Counts the runs of both callbacks below. SetUp clears it, and a test that goes through several
// looks clears it again for each.
int calls = 0;

void changed(ZamGraphic*, void*)
{
    calls++;
}

// Deletes the toggle from inside its own callback, while the code that handles the click is still
// running. The container has to be looked up and told before the delete, since it is found through
// the graphic.
void closeDialog(ZamGraphic* graphic, void*)
{
    calls++;
    ZamContainer::getContainer(graphic)->removeObject(graphic, 0);
    delete graphic;
}

class ToggleInput : public testing::Test
{
protected:
    // The toggle's place is what the tests' coordinates rest on: (60, 60) is inside it and (250,
    // 150) is outside but still in the panel.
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
        panel_->registerCallback("changed", changed);
        panel_->registerCallback("close", closeDialog);
        toggle_ = new ZamToggle(display_.get(), "^Light", ZamRect(50, 50, 100, 20));
        toggle_->addCallback(ZamGraphic::_callbackSymbol, ZamGetSymbol("changed", 1));
        panel_->addObject(toggle_, 0);
        calls = 0;
        // XSetInputFocus is an error on a window that is not viewable, so the panel has to be
        // mapped before the focus is set below.
        ASSERT_TRUE(DispatchUntil(display_.get(), [this] { return panel_->isMapped() != 0; }));
        Window top = panel_->getDrawable();
        lock_ = zamtest::ExclusiveInput(x_, top);
        ASSERT_NE(lock_, nullptr);
        XRaiseWindow(x_, top);
        XSetInputFocus(x_, top, RevertToParent, CurrentTime);
        // Parks the pointer away from the toggle, so that the first move onto it is a real entry.
        input_.moveTo(top, 280, 180);
        DispatchPending(display_.get());
    }
    void TearDown() override
    {
        lock_.reset();
        delete panel_;
        display_.reset();
    }

    void moveTo(int px, int py) { input_.moveTo(panel_->getDrawable(), px, py); }
    // Press and release are separate calls, so that a test can look at the toggle while the button
    // is held.
    void button(bool down) { XTestFakeButtonEvent(x_, 1, down, 0); }
    void key(KeySym keysym, bool down)
    {
        // XTEST takes keycodes, so the keysym is first looked up in the server's keyboard map.
        XTestFakeKeyEvent(x_, XKeysymToKeycode(x_, keysym), down, 0);
    }
    void settle() { DispatchPending(display_.get()); }

    std::unique_ptr<ZamDisplay> display_;
    Display* x_ = nullptr;
    // The display is not open when the fixture is built. SetUp replaces this null one before any
    // input is sent.
    zamtest::FakeInput input_{nullptr};
    gadgettest::Panel* panel_ = nullptr;
    ZamToggle* toggle_ = nullptr;
    std::unique_ptr<zamtest::ExclusiveServer> lock_;
};

// While the button is held, the toggle shows the new state with the pointer inside and the old one
// with it outside. The callback belongs to a release inside, so a press that ends outside leaves
// the counter at 0.
TEST_F(ToggleInput, MotifTurnsAtThePressAndFollowsThePointer)
{
    display_->setCurrentLook(ZamLookMotif);
    moveTo(60, 60);
    button(true);
    settle();
    EXPECT_TRUE(toggle_->getState());
    moveTo(250, 150);
    settle();
    EXPECT_FALSE(toggle_->getState());
    moveTo(60, 60);
    settle();
    EXPECT_TRUE(toggle_->getState());
    moveTo(250, 150);
    settle();
    button(false);
    settle();
    EXPECT_FALSE(toggle_->getState()) << "released outside: the state before the press";
    EXPECT_EQ(calls, 0);

    moveTo(60, 60);
    input_.click(1);
    // Waits for the callback itself, as a single round of dispatching might come before the
    // release has arrived.
    ASSERT_TRUE(DispatchUntil(display_.get(), [] { return calls == 1; }));
    EXPECT_TRUE(toggle_->getState());
}

TEST_F(ToggleInput, WindowsTurnsAtAReleaseInside)
{
    for (ZamLookStyle look : {ZamLookWindows, ZamLookWindows95}) {
        SCOPED_TRACE(look);
        display_->setCurrentLook(look);
        calls = 0;
        // Read anew for each look, since the toggle keeps its state: the first round turns it from
        // off to on, the second from on to off.
        const int before = toggle_->getState();
        moveTo(60, 60);
        button(true);
        settle();
        // In these looks the press only highlights; the state waits for the release.
        EXPECT_EQ(toggle_->getState(), before);
        EXPECT_TRUE(toggle_->isHighlighted());
        button(false);
        ASSERT_TRUE(DispatchUntil(display_.get(), [] { return calls == 1; }));
        EXPECT_NE(toggle_->getState(), before);
        EXPECT_FALSE(toggle_->isHighlighted());

        // Released outside: nothing.
        button(true);
        settle();
        moveTo(250, 150);
        settle();
        EXPECT_FALSE(toggle_->isHighlighted());
        button(false);
        settle();
        EXPECT_EQ(calls, 1);
        // The state is still the one from the release inside, so the abandoned press has changed
        // nothing.
        EXPECT_NE(toggle_->getState(), before);
    }
}

TEST_F(ToggleInput, AHeldSpaceHighlightsOnceAndItsReleaseTurnsOnce)
{
    display_->setCurrentLook(ZamLookWindows);
    // The first half hands events directly to the toggle; the focus is what lets the keys sent
    // through the server reach it in the second half.
    panel_->setFocus(toggle_, 0);
    ZamEvent press;
    press.type = ZamEvKeyDown;
    press.data.code = ' ';
    EXPECT_EQ(toggle_->handleEvent(press), 1);
    EXPECT_TRUE(toggle_->isHighlighted());
    // A held key sends repeated presses. Refusing them while the highlight is on keeps one hold to
    // one change.
    EXPECT_EQ(toggle_->handleEvent(press), 0) << "a repeated press while highlighted";
    ZamEvent tab = press;
    tab.data.code = ZamKeyTab;
    // Returning 0 leaves Tab to others, even while the space bar is held.
    EXPECT_EQ(toggle_->handleEvent(tab), 0);
    ZamEvent release = press;
    release.type = ZamEvKeyUp;
    EXPECT_EQ(toggle_->handleEvent(release), 1);
    EXPECT_TRUE(toggle_->getState());
    EXPECT_EQ(calls, 1);

    // The same through the server, the pointer over the toggle; a second
    // press while held changes nothing.
    moveTo(60, 60);
    key(XK_space, true);
    settle();
    key(XK_space, true);
    settle();
    EXPECT_TRUE(toggle_->isHighlighted());
    EXPECT_TRUE(toggle_->getState());
    key(XK_space, false);
    ASSERT_TRUE(DispatchUntil(display_.get(), [] { return calls == 2; }));
    // The direct release turned the toggle on, so this second one turns it off again.
    EXPECT_FALSE(toggle_->getState());
}

TEST_F(ToggleInput, ACallbackMayDeleteItsToggle)
{
    display_->setCurrentLook(ZamLookMotif);
    // The counting callback is taken off, so that closeDialog is the one call counted here.
    toggle_->removeCallback(ZamGraphic::_callbackSymbol, ZamGetSymbol("changed", 1));
    toggle_->addCallback(ZamGraphic::_callbackSymbol, ZamGetSymbol("close", 1));
    moveTo(60, 60);
    input_.click(1);
    ASSERT_TRUE(DispatchUntil(display_.get(), [] { return calls == 1; }));
    unsigned long count = 0;
    // The count is filled in by reference. With the panel empty, TearDown can delete it without
    // meeting the deleted toggle again.
    panel_->getObjects(count);
    EXPECT_EQ(count, 0u);
}

} // namespace

}  // namespace toggle_test
