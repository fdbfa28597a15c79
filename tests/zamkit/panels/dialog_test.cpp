// The dialog base: Return on the default button under real key input in
// the three looks, the default following the focused button, placement
// inside the screen, filling from text or file, and the modal wait while
// a recording is replayed.
#include "dialogtest.h"

#include <zamkit/render/eventplayer.h>

#include <fstream>

namespace dialog_test {

namespace {

int activations = 0;

void hideLater(ZamTimer*, void* arg)
{
    static_cast<ZamDialog*>(arg)->cancel();
}

void activated(ZamGraphic*, void*)
{
    activations++;
}

// "go" (default-able, calls "go") and "other" (calls "apply").
std::string TwoButtons()
{
    return paneltest::Description(
        {"ZamButton 10 10 70 23 F1 2 16 Y \"go\" } 32 \"go\" 4 \"go\"",
         "ZamButton 100 10 70 23 F1 2 16 Y \"other\" } 32 \"other\" 4 \"apply\""},
        "Size 200 60\n");
}

class DialogTest : public dialogtest::DialogInput
{
protected:
    ZamDialog* make()
    {
        dialog_.reset(new ZamDialog(display_.get(), "dialogtest", "Dialog",
                                    ZamRect(50, 50, 200, 60), 0, nullptr));
        dialog_->fill(TwoButtons().c_str());
        dialog_->registerCallback("go", activated);
        return dialog_.get();
    }
    ZamButton* button(const char* name) const
    {
        return dynamic_cast<ZamButton*>(dialog_->getObject(name));
    }
    void TearDown() override
    {
        lock_.reset();
        dialog_.reset();
        DialogInput::TearDown();
    }

    std::unique_ptr<ZamDialog> dialog_;
};

TEST_F(DialogTest, ReturnWorksTheDefaultButtonOnlyWhenPressedAndReleasedOnTheDialog)
{
    for (ZamLookStyle look : paneltest::looks) {
        SCOPED_TRACE(look);
        display_->setCurrentLook(look);
        ZamDialog* dialog = make();
        dialog->setDefaultButton(button("go"), 0);
        ASSERT_TRUE(open(dialog));
        activations = 0;

        tap(XK_Return);
        EXPECT_EQ(activations, 1);
        EXPECT_FALSE(button("go")->isInverted());

        // Control-Return is not the dialog's (nor the button's: it has
        // no focus).
        dialog->setFocus(nullptr, 1);
        key(XK_Control_L, true);
        tap(XK_Return);
        key(XK_Control_L, false);
        settle();
        EXPECT_EQ(activations, 1);

        // Pressed in another window, released on the dialog.  The pointer
        // rests on the other window: keys that reach a window holding no
        // focus go to the view under the pointer.
        ZamGadgetContainer other(display_.get(), "othertest", "Other", ZamRect(300, 50, 80, 40),
                                 0, 0);
        other.show();
        ASSERT_TRUE(zamtest::DispatchUntil(display_.get(), [&] { return other.isMapped() != 0; }));
        XWarpPointer(x_, None, other.getDrawable(), 0, 0, 0, 0, 40, 20);
        XSetInputFocus(x_, other.getDrawable(), RevertToParent, CurrentTime);
        key(XK_Return, true);
        settle();
        XSetInputFocus(x_, dialog->getDrawable(), RevertToParent, CurrentTime);
        key(XK_Return, false);
        settle();
        EXPECT_EQ(activations, 1);

        // The "other" button, once focused, is the default: Return applies.
        dialog->setFocus(button("other"), 1);
        EXPECT_EQ(dialog->getDefaultButton(), button("other"));
        EXPECT_TRUE(button("other")->isDefault());
        EXPECT_FALSE(button("go")->isDefault());
        tap(XK_Return);
        EXPECT_EQ(activations, 1);
        EXPECT_FALSE(dialog->isCancelled());
        EXPECT_TRUE(zamtest::DispatchUntil(display_.get(), [&] { return !dialog->isMapped(); }));
        lock_.reset();
    }
}

TEST_F(DialogTest, WithoutDefaultButtonReturnReachesThePanelAndFocusMakesNoDefault)
{
    ZamDialog* dialog = make();
    ASSERT_TRUE(open(dialog));
    activations = 0;
    dialog->setFocus(button("other"), 1);
    EXPECT_EQ(dialog->getDefaultButton(), nullptr);
    dialog->setFocus(button("go"), 1);
    tap(XK_Return);
    // The focused button takes Return as its own key.
    EXPECT_EQ(dialog->getDefaultButton(), nullptr);
}

TEST_F(DialogTest, RemovingTheDefaultButtonLeavesNone)
{
    ZamDialog* dialog = make();
    ZamButton* go = button("go");
    dialog->setDefaultButton(go, 0);
    ASSERT_EQ(dialog->removeObject(go, 0), 1);
    EXPECT_EQ(dialog->getDefaultButton(), nullptr);
    delete go;
}

TEST_F(DialogTest, ShowKeepsTheRightAndBottomEdgesOnTheScreen)
{
    const int width = display_->getScreenWidth();
    const int height = display_->getScreenHeight();
    struct Case
    {
        ZamRect rect;
        long x, y;
    } cases[] = {
        {ZamRect(width - 100, height - 50, 300, 200), width - 300, height - 200},
        {ZamRect(10, 20, 300, 200), 10, 20},
        {ZamRect(5, 5, width + 40, 100), -40, 5},
    };
    for (const Case& c : cases) {
        ZamDialog dialog(display_.get(), "dialogtest", "Dialog", c.rect, 0, nullptr);
        dialog.show();
        ZamRect box;
        dialog.boundingBox(box);
        EXPECT_EQ(box.x, c.x);
        EXPECT_EQ(box.y, c.y);
        EXPECT_TRUE(dialog.isCancelled());
        dialog.hide();
    }
}

TEST_F(DialogTest, FillReadsATextStartingWithSlashesAndTakesOtherTextsAsFileNames)
{
    datafiles::TempTree tree;
    const std::string file = tree.write("panel.zam", TwoButtons());
    struct Case
    {
        std::string text;
        unsigned long objects;
    } cases[] = {{TwoButtons(), 2}, {file, 2}, {"x", 0}, {"", 0}};
    for (const Case& c : cases) {
        ZamDialog dialog(display_.get(), "dialogtest", "Dialog", ZamRect(0, 0, 100, 100), 0,
                         nullptr);
        dialog.fill(c.text.c_str());
        unsigned long count = 0;
        dialog.getObjects(count);
        EXPECT_EQ(count, c.objects) << c.text;
        if (c.objects) {
            EXPECT_EQ(dialog.getWidth(), 200u);
            EXPECT_EQ(dialog.getHeight(), 60u);
        }
    }
    ZamDialog fromFile(display_.get(), "dialogtest", "Dialog", file.c_str(), nullptr);
    EXPECT_EQ(fromFile.getWidth(), 200u);
    EXPECT_NE(fromFile.getObject("go"), nullptr);
}

TEST_F(DialogTest, WaitDuringAReplayReturnsOnceTheReplayedEventsHideTheDialog)
{
    ZamDialog* dialog = make();
    dialog->setDefaultButton(button("other"), 0);
    ZamEventPlayer player;
    player.start();
    ASSERT_TRUE(open(dialog));
    // The window's focus went to "go", which became the default.
    dialog->setFocus(button("other"), 1);
    ASSERT_EQ(dialog->getDefaultButton(), button("other"));
    ZamCurrentEventPlayer(&player);
    tap(XK_Return);
    ZamCurrentEventPlayer(nullptr);
    ASSERT_TRUE(zamtest::DispatchUntil(display_.get(), [&] { return !dialog->isMapped(); }));
    lock_.reset();

    player.init(display_.get(), 0);
    ASSERT_EQ(ZamGetWorkingEventPlayer(), &player);
    // Cancels the dialog if the replay never hides it.
    auto guard = dialogtest::OneShot::AtDeadline(display_.get(), hideLater, dialog);
    guard->run();
    dialog->wait(0, nullptr);
    EXPECT_FALSE(dialog->isMapped());
    EXPECT_FALSE(dialog->isCancelled());
    player.stop();
}

TEST_F(DialogTest, WaitAfterTheReplayRanOutServesOrdinaryEvents)
{
    ZamDialog* dialog = make();
    ZamEventPlayer player;
    player.start();
    player.init(display_.get(), 0);
    // The cancel comes from a timer of the wait once the dialog shows.
    bool returned = runModal(dialog, [dialog] { dialog->cancel(); },
                             [&] { dialog->wait(0, nullptr); });
    EXPECT_TRUE(returned);
    EXPECT_TRUE(dialog->isCancelled());
    player.stop();
}

} // namespace

}  // namespace dialog_test
