// Message dialogs under real input in the three looks: the warner's answer
// on Return and Escape, Return after Cancel took the focus, the lone OK
// centred after every resize, growth by exactly the panel's margins, the
// icon of each look and kind, the warning for a missing icon, and the
// background given back after the Windows look.
#include "dialogtest.h"

#include <zamkit/base/bitmap.h>
#include <zamkit/base/color.h>
#include <zamkit/graphics/icon.h>
#include <zamkit/panels/messagedialog.h>
#include <zamkit/panels/stringlist.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace messagedialog_test {

namespace {

// Runs the message dialog and its question, information, error and warning kinds on a real
// display, changing the display's look before a dialog is made or shown, and checks answers,
// geometry, icons and colours. Modal answers come through runModal, given one lambda that sends
// keys and one that calls get; other tests open a dialog, type into it and wait until it is
// unmapped. MissingIconTest supplies a home directory of its own, and BadFormatTest also changes
// one message in it.
const char* const oneLine[] = {"The data set is missing"};

class MessageDialogTest : public dialogtest::DialogInput
{
protected:
    // Uses the object without a check, so name must exist in the dialog's panel.
    ZamRect box(ZamDialog* dialog, const char* name) const
    {
        ZamRect rect;
        dialog->getObject(name)->boundingBox(rect, nullptr);
        return rect;
    }
};

TEST_F(MessageDialogTest, WarnerAnswersOneOnReturnAndZeroOnEscapeWithTheIconOfItsLook)
{
    for (ZamLookStyle look : paneltest::looks) {
        SCOPED_TRACE(look);
        display_->setCurrentLook(look);
        struct Case
        {
            KeySym key;
            int result;
        } cases[] = {{XK_Return, 1}, {XK_Escape, 0}};
        for (const Case& c : cases) {
            ZamIWarner warner(display_.get(), oneLine, 1, 1, nullptr, 0, nullptr);
            warner.moveToMouse(ZamPosCenter, 0, 0, 1);
            // -1 is neither answer, so a get that gave none cannot pass for the 0 of Escape.
            int result = -1;
            ASSERT_TRUE(runModal(
                &warner, [&] { key(c.key, true), key(c.key, false); },
                [&] { result = warner.get(0, nullptr); }));
            EXPECT_EQ(result, c.result);
            auto* icon = dynamic_cast<ZamIcon*>(warner.getObject("bitmap"));
            const std::string name = std::string(display_->getLookFeelHandler()->getLookName()) +
                                     "/warning";
            // Has to stop the test: the next line compares a char pointer with a std::string,
            // which is undefined for null.
            ASSERT_NE(icon->getBitmap()->getName(), nullptr);
            EXPECT_EQ(icon->getBitmap()->getName(), name);
            EXPECT_EQ(icon->getBitmap()->getWidth(), 32u);
            // Gives the server back before the next warner takes the input for itself.
            lock_.reset();
        }
    }
}

TEST_F(MessageDialogTest, EachKindShowsItsOwnIconInEachLook)
{
    for (ZamLookStyle look : paneltest::looks) {
        display_->setCurrentLook(look);
        const std::string lookName = display_->getLookFeelHandler()->getLookName();
        std::unique_ptr<ZamIMessageDialog> dialogs[] = {
            std::make_unique<ZamIQuestionDialog>(display_.get(), oneLine, 1, 1, nullptr, 1,
                                                 nullptr),
            std::make_unique<ZamIInformationDialog>(display_.get(), oneLine, 1, 1, nullptr, 1,
                                                    nullptr),
            std::make_unique<ZamIErrorDialog>(display_.get(), oneLine, 1, 1, nullptr, 1, nullptr),
            std::make_unique<ZamIWarner>(display_.get(), oneLine, 1, 1, nullptr, 1, nullptr)};
        const char* kinds[] = {"question", "info", "error", "warning"};
        for (int i = 0; i < 4; i++) {
            dialogs[i]->show();
            auto* icon = dynamic_cast<ZamIcon*>(dialogs[i]->getObject("bitmap"));
            EXPECT_EQ(std::string(icon->getBitmap()->getName()), lookName + "/" + kinds[i]);
            // Centred on the one-line message.
            ZamRect title = box(dialogs[i].get(), "title");
            ZamRect bitmap = box(dialogs[i].get(), "bitmap");
            settle();
            // Measured once settle has dispatched the pending events; this box is the one
            // compared.
            bitmap = box(dialogs[i].get(), "bitmap");
            // The halves are cast to long because the icon may be taller than a line of text, and
            // an unsigned difference would wrap. A title at 20 of height 18 and an icon of height
            // 32 would give 20 + 9 - 16 = 13.
            EXPECT_EQ(bitmap.y, title.y + static_cast<long>(title.height / 2) -
                                    static_cast<long>(bitmap.height / 2));
            dialogs[i]->hide();
        }
    }
}

TEST_F(MessageDialogTest, TypeZeroShowsOnlyOkCentredAfterEveryResize)
{
    // Type 1 is the control: Cancel shows, and OK stays at 15 whatever the width.
    for (int type : {0, 1}) {
        ZamIMessageDialog dialog(display_.get(), "Hello", nullptr, type, nullptr);
        ASSERT_TRUE(open(&dialog));
        EXPECT_EQ(dialog.isVisible(dialog.getObject("cancel")), type != 0);
        // The odd widths pin down the rounding: 251 / 2 is 125, and half of the button's width is
        // rounded on its own before it is taken off.
        for (unsigned int width : {195u, 300u, 251u}) {
            // Naming ZamView calls its resize directly, past any override in the dialog classes.
            // The width is then awaited while events are dispatched.
            dialog.ZamView::resize(width, 120);
            ASSERT_TRUE(zamtest::DispatchUntil(display_.get(),
                                               [&] { return dialog.getWidth() == width; }));
            settle();
            const ZamRect ok = box(&dialog, "apply");
            if (type == 0)
                EXPECT_EQ(ok.x, static_cast<long>(width / 2) - static_cast<long>(ok.width / 2));
            else
                EXPECT_EQ(ok.x, 15);
        }
        lock_.reset();
    }
}

TEST_F(MessageDialogTest, AMessageGrowsTheDialogByExactlyTheMargins)
{
    ZamIMessageDialog plain(display_.get(), "ok", nullptr, 1, nullptr);
    EXPECT_EQ(plain.getWidth(), 195u);
    EXPECT_EQ(plain.getHeight(), 93u);
    // The panel's margins: its size less the message box, as read, and
    // the icon.
    ZamIMessageDialog bare(display_.get(), nullptr, 0, 1, nullptr, 1, nullptr);
    // What the width holds beside message and icon. If that were 60, a message 300 wide would need
    // 360, while one 100 wide would need 160 and leave the dialog at 195.
    const unsigned int horizontal = 195 - box(&bare, "title").width - box(&bare, "bitmap").width;
    const unsigned int vertical = 93 - box(&bare, "title").height;

    const std::string longLine(80, 'W');
    const char* const lines[] = {"first", "second", "third", "fourth", "fifth", "sixth"};
    struct Case
    {
        // Null selects the single line of 80 letters, which tests the width; the six short lines
        // test the height.
        const char* const* lines;
        unsigned short count;
    } cases[] = {{nullptr, 0}, {lines, 6}};
    for (const Case& c : cases) {
        std::unique_ptr<ZamIMessageDialog> dialog;
        if (c.lines)
            dialog = std::make_unique<ZamIMessageDialog>(display_.get(), c.lines, c.count, 1,
                                                         nullptr, 1, nullptr);
        else
            dialog = std::make_unique<ZamIMessageDialog>(display_.get(), longLine.c_str(),
                                                         nullptr, 1, nullptr);
        const ZamRect title = box(dialog.get(), "title");
        EXPECT_EQ(dialog->getWidth(), std::max(195u, title.width + horizontal));
        EXPECT_EQ(dialog->getHeight(), std::max(93u, title.height + vertical));
        // Makes sure the message is large enough to leave the minimum, since std::max alone would
        // also accept a size that never moved.
        EXPECT_GT(c.lines ? dialog->getHeight() : dialog->getWidth(), c.lines ? 93u : 195u);
    }
}

TEST_F(MessageDialogTest, ReturnCancelsOnceCancelHasTheFocus)
{
    for (ZamLookStyle look : paneltest::looks) {
        SCOPED_TRACE(look);
        display_->setCurrentLook(look);
        ZamIMessageDialog dialog(display_.get(), "Really?", nullptr, 1, nullptr);
        ZamGraphic* cancel = dialog.getObject("cancel");
        ASSERT_TRUE(open(&dialog));
        // Stops after three Tabs, so a focus that does not reach Cancel fails the assertion below
        // and cannot hang the test.
        for (int i = 0; i < 3 && dialog.getFocus() != cancel; i++)
            tap(XK_Tab);
        ASSERT_EQ(dialog.getFocus(), cancel);
        // The default button has followed the focus, which is why Return now gives the 0 of
        // Cancel.
        EXPECT_EQ(static_cast<ZamGraphic*>(dialog.getDefaultButton()), cancel);
        tap(XK_Return);
        EXPECT_TRUE(zamtest::DispatchUntil(display_.get(), [&] { return !dialog.isMapped(); }));
        EXPECT_EQ(dialog.getResult(), 0);
        lock_.reset();
    }
}

TEST_F(MessageDialogTest, TheWindowsLookGivesTheWindowColourAndTheBackgroundComesBack)
{
    ZamIMessageDialog dialog(display_.get(), "Colours", nullptr, 1, nullptr);
    // Kept as a pointer, because the return to Motif must restore the same colour object; white is
    // only compared by index.
    ZamColor* before = dialog.getBackground();
    display_->setCurrentLook(ZamLookWindows);
    dialog.show();
    ZamColor* white = display_->getColor("white", 0);
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(dialog.getBackground()->getIndex(), white->getIndex());
    EXPECT_FALSE(dialog.isVisible(dialog.getObject("line")));
    dialog.hide();
    display_->setCurrentLook(ZamLookMotif);
    dialog.show();
    EXPECT_EQ(dialog.getBackground(), before);
    EXPECT_TRUE(dialog.isVisible(dialog.getObject("line")));
    dialog.hide();
}

TEST_F(MessageDialogTest, APanelWithoutTitleOrIconIsShownInEveryLook)
{
    // This panel holds neither "title" nor "bitmap", so the calls below have to manage without
    // them. The string is declared before the warner and therefore outlives it.
    const std::string panel = paneltest::Description(
        {"ZamButton 10 10 70 23 F1 2 16 Y \"ok\" } 32 \"apply\" 4 \"apply\""}, "Size 100 50\n");
    ZamIWarner warner(display_.get(), oneLine, 1, 1, panel.c_str(), 0, nullptr);
    for (ZamLookStyle look : paneltest::looks) {
        display_->setCurrentLook(look);
        warner.show();
        warner.setString("still no title");
        warner.fitToString();
        warner.hide();
    }
    EXPECT_EQ(warner.getWidth(), 100u);
}

// A home holding the message database given and no icons.
class MissingIconTest : public dialogtest::DialogInput
{
protected:
    // Puts the database into the tree before the base SetUp runs, as homeDirectory points there.
    // An empty format_ copies it unchanged; otherwise the English text of one message is
    // exchanged.
    void SetUp() override
    {
        std::ifstream source(std::string(ZAM_SOURCE_DIR) + "/data/zam/zamkit.dbm");
        std::stringstream text;
        text << source.rdbuf();
        std::string database = text.str();
        if (!format_.empty()) {
            const std::string key = "\"&ZamSTDNoBitmapError\" 2\n\"english\" \"";
            const std::size_t at = database.find(key);
            ASSERT_NE(at, std::string::npos);
            const std::size_t end = database.find('\n', at + key.size());
            // Replaces what follows the opening quote up to the newline, the closing quote
            // included, hence the quote added after format_. Without a newline end would be npos,
            // and replace would run to the end of the text.
            database.replace(at + key.size(), end - at - key.size(), format_ + "\"");
        }
        tree_.write("data/zam/zamkit.dbm", database);
        DialogInput::SetUp();
    }
    std::string homeDirectory() const override { return tree_.path(); }

    datafiles::TempTree tree_;
    std::string format_;
};

TEST_F(MissingIconTest, AMissingIconWarnsNamingTheKindAndShowsTheDefaultBitmap)
{
    zamtest::Messages messages;
    ZamIErrorDialog dialog(display_.get(), oneLine, 1, 1, nullptr, 0, nullptr);
    // Drops what making the dialog reported, so that the count below is for show alone.
    messages.warnings.clear();
    dialog.show();
    ASSERT_EQ(messages.warnings.size(), 1u);
    EXPECT_EQ(messages.warnings[0], "No bitmap for the error dialog");
    auto* icon = dynamic_cast<ZamIcon*>(dialog.getObject("bitmap"));
    EXPECT_EQ(icon->getBitmap(), display_->getDefaultBitmap());
    dialog.hide();
}

class BadFormatTest : public MissingIconTest
{
protected:
    void SetUp() override
    {
        // Set before the base SetUp, which reads it. The text wants a number ahead of the string,
        // so formatting it with the kind alone would take an argument of the wrong type and then
        // one that was never passed.
        format_ = "No %d bitmap for %s";
        MissingIconTest::SetUp();
    }
};

TEST_F(BadFormatTest, ATranslationThatIsNotOneStringConversionIsNotUsedAsAFormat)
{
    zamtest::Messages messages;
    SetMessageDialogBitmap(display_.get(), "info");
    ASSERT_EQ(messages.warnings.size(), 1u);
    // The key of the message is reported as it stands, without the kind.
    EXPECT_EQ(messages.warnings[0], "&ZamSTDNoBitmapError");
}

} // namespace

}  // namespace messagedialog_test
