// The string list as a data object: its row geometry with a font of
// ascent 10 and descent 3, labels, the selection and its limit, scrolling
// arithmetic and panel lines.
#include "../gadgets/gadgettest.h"

#include <zamkit/base/font.h>
#include <zamkit/base/palette.h>
#include <zamkit/panels/stringlist.h>
#include <zamkit/panels/stringlistlfhandler.h>

#include <cstring>
#include <string>

// Tests the string list alone, without bars or user input, by calling its methods and reading back
// the state. The expected sizes are plain numbers, so the fixture insists on one font and skips
// the tests when the display offers another. It builds a palette with that font and keeps it
// locked while a test runs. Most tests then make a list through list() and follow its count,
// selection and scroll position through a series of changes. The panel line test instead reads
// lists from text and compares what they write.
ZAM_USE_MODULE(z221slist);
ZAM_USE_MODULE(z221mlfslist);
ZAM_USE_MODULE(z221wlfslist);
ZAM_USE_MODULE(z221w95lfslist);
ZAM_USE_MODULE(z221mlfgadget);

namespace stringlist_test {

namespace {

class StringList : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
        display_->setCurrentLook(ZamLookMotif);
        ZamFont* font = display_->getFont("-adobe-courier-medium-r-normal--12-*-75-75-*-iso8859-1");
        // The row height of 16 and the list heights below hold only for this font, so other
        // metrics skip the test instead of failing it.
        if (!font || font->getAscent() != 10 || font->getDescent() != 3)
            GTEST_SKIP() << "no font of ascent 10 and descent 3";
        const ZamPalette* base = display_->getDefaultPalette();
        palette_ = display_->getPalette(nullptr, nullptr, nullptr, nullptr, font,
                                        base->getLineStyle(), base->getLineWidth(),
                                        base->getFillStyle(), base->getArcMode(),
                                        base->getFillRule());
        // The lock holds the palette for the whole test, and TearDown() releases it while the
        // display is still open.
        palette_->lock();
    }
    void TearDown() override
    {
        // TearDown() also runs after a skip or failure in SetUp(), when there may be no palette
        // yet.
        if (palette_)
            palette_->unLock();
    }

    std::unique_ptr<ZamStringList> list(unsigned short count)
    {
        static const char* const labels[] = {"zero", "one", "two", "three", "four",
                                             "five", "six", "seven", "eight", "nine"};
        // Only a point is given, so the list takes its size from its contents. The labels table
        // limits count to ten.
        return std::make_unique<ZamStringList>(display_.get(), ZamPoint(0, 0), labels, count, 2,
                                               palette_);
    }

    std::unique_ptr<ZamDisplay> display_;
    ZamPalette* palette_ = nullptr;
};

TEST_F(StringList, RowsAreWholeAndTheHeightFollowsThem)
{
    auto three = list(3);
    EXPECT_EQ(three->pitch(), 16u);
    // Three rows of 16 plus 7 for the frame and margins: 48 + 7 = 55.
    EXPECT_EQ(three->getRect().height, 55u);
    EXPECT_EQ(three->rowsThatFit(three->getRect()), 3u);
    three->setSpacing(4);
    EXPECT_EQ(three->getRect().height, 47u) << "inner 51 rounds down to 40";

    static const char* const labels[] = {"a"};
    ZamStringList boxed(display_.get(), ZamRect(0, 0, 100, 100), labels, 1, 2, palette_);
    // 100 is not a whole number of rows, so the height becomes 6 * 16 + 7 = 103. Six rows fit,
    // which makes 5 the last visible position.
    EXPECT_EQ(boxed.getRect().height, 103u);
    EXPECT_EQ(boxed.getLastVisibleItem(nullptr), 5);
    // A point just above the first row still maps to it.
    EXPECT_EQ(boxed.pointToPosition(ZamPoint(5, 4), nullptr), 0);
    // The results agree with a division that rounds toward zero, with rows starting at y = 5: -1 /
    // 16 is 0, while -17 / 16 is -1.
    EXPECT_EQ(boxed.pointToPosition(ZamPoint(5, 5 - 17), nullptr), -1);
}

TEST_F(StringList, TheSelectionLimitAndTheExclusiveMode)
{
    auto items = list(5);
    items->setSelectionLimit(2);
    items->setSelected(0, 1, 0);
    items->setSelected(1, 1, 0);
    // The third selection is refused. The two made earlier stay, and none of them is dropped to
    // make room.
    items->setSelected(2, 1, 0);
    EXPECT_FALSE(items->isSelected(2)) << "the limit was reached";
    EXPECT_TRUE(items->selectionLimitReached());

    // A new limit clears the selection only when it is stricter.
    auto three = list(3);
    for (unsigned short i = 0; i < 3; i++)
        three->setSelected(i, 1, 0);
    three->setSelectionLimit(-1);
    EXPECT_EQ(three->getFirstSelectedItem(), 0) << "-1 never clears";
    // A stricter limit clears the selection altogether and does not trim it down to the new limit.
    three->setSelectionLimit(1);
    EXPECT_EQ(three->getFirstSelectedItem(), -1) << "1 after no limit clears all three";
    three->setSelected(2, 1, 0);
    three->setSelectionLimit(5);
    EXPECT_TRUE(three->isSelected(2)) << "5 after 1 clears nothing";

    auto exclusive = list(5);
    exclusive->setExclusive(1);
    // The exclusive mode overrides the limit: even with 0 an item can be selected, each new one
    // replaces the last, and the limit never counts as reached.
    exclusive->setSelectionLimit(0);
    exclusive->setSelected(1, 1, 0);
    exclusive->setSelected(3, 1, 0);
    EXPECT_FALSE(exclusive->isSelected(1));
    EXPECT_TRUE(exclusive->isSelected(3));
    EXPECT_FALSE(exclusive->selectionLimitReached());

    unsigned short n = 0;
    auto some = list(4);
    some->setSelected(1, 1, 0);
    some->setSelected(3, 1, 0);
    const char* const* selections = some->getSelections(n);
    // The count comes back through n and is asserted first, because the next lines index the
    // array. The labels come in list order, and getSelection() gives the first of them.
    ASSERT_EQ(n, 2);
    EXPECT_STREQ(selections[0], "one");
    EXPECT_STREQ(selections[1], "three");
    EXPECT_STREQ(some->getSelection(), "one");
}

TEST_F(StringList, LabelsAreInsertedRemovedAndFound)
{
    auto four = list(4);
    // A position past the end appends the label.
    four->insertLabel(99, "end");
    EXPECT_EQ(four->getCount(), 5);
    EXPECT_STREQ(four->getLabel(4), "end");
    // The list is now zero, one, one, two, three, end. The search starts at the given position and
    // includes it, so 2 finds the second "one", while 6 is past the last item and finds nothing.
    four->insertLabel(1, "one");
    EXPECT_EQ(four->getPosition("one", 0), 1);
    EXPECT_EQ(four->getPosition("one", 2), 2);
    EXPECT_EQ(four->getPosition("one", 6), -1);
    EXPECT_EQ(four->getPosition("nothing", 0), -1);
    four->setSelected(0, 1, 0);
    four->setSelected(2, 1, 0);
    // Removes "zero" and the second "one" in one call, leaving one, two, three, end with nothing
    // selected.
    four->removeSelections();
    EXPECT_EQ(four->getCount(), 4);
    EXPECT_STREQ(four->getLabel(0), "one");
    EXPECT_EQ(four->getFirstSelectedItem(), -1);
    // There is no item 9, so this does nothing, and only the next call brings the count down to 3.
    four->removeLabel(9);
    four->removeLabel(0);
    EXPECT_EQ(four->getCount(), 3);
    EXPECT_STREQ(four->getLabel(0), "two");
}

TEST_F(StringList, AFullListRefusesMoreItems)
{
    auto full = list(0);
    // The entries all point to the same literal, which fills the list to its limit cheaply.
    std::vector<const char*> labels(ZamStringList::maxCount, "x");
    full->setLabels(labels.data(), static_cast<unsigned short>(ZamStringList::maxCount), 1);
    ASSERT_EQ(full->getCount(), 65535);
    // The refusal is reported through the error handler, so a plain one is installed before stderr
    // is captured and searched for the message.
    ZamSetErrorHandler(new ZamError);
    testing::internal::CaptureStderr();
    full->addLabel("more");
    full->insertLabel(0, "more");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(full->getCount(), 65535) << "the 16-bit count would wrap";
    EXPECT_STREQ(full->getLabel(0), "x");
    EXPECT_NE(said.find("at most"), std::string::npos);
}

TEST_F(StringList, TheFirstItemFollowsRemovals)
{
    // With six rows, the first item can be at most count - 6, and not below 0. Starting from 4,
    // eight items pull it back to 2, five fit entirely and give 0, and ten leave it at 4.
    struct Case
    {
        unsigned short count;
        unsigned short first;
    } cases[] = {{5, 0}, {8, 2}, {10, 4}};
    static const char* const labels[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    for (const Case& c : cases) {
        // Six rows.
        ZamStringList six(display_.get(), ZamRect(0, 0, 100, 6 * 16 + 4 + 3), labels, 10, 2,
                          palette_);
        ASSERT_EQ(six.rowsThatFit(six.getRect()), 6u);
        six.setFirstItem(4, 0);
        while (six.getCount() > c.count)
            six.removeLabel(static_cast<unsigned short>(six.getCount() - 1));
        // Called once the removals are done, so that the first item is checked against the final
        // count.
        six.adjustFirstVisible(nullptr);
        EXPECT_EQ(six.getFirstItem(), c.first) << "count " << c.count;
    }
    // Offsets stop at the widest label.
    auto three = list(3);
    three->resize(10, three->getRect().height);
    // The most that can be scrolled is the widest label plus the frame and margins, 2 * 2 + 6,
    // less the list's width of 10. The far larger offset set next is cut to this.
    const unsigned int most = three->getMaxWidth() + 2 * 2 + 6 - 10;
    three->setOffset(100000);
    EXPECT_EQ(three->getOffset(), most);
    // An empty list has nothing to scroll, so both the offset and the first item fall back to 0.
    three->setLabels(nullptr, 0, 1);
    EXPECT_EQ(three->getOffset(), 0u);
    EXPECT_EQ(three->getFirstItem(), 0);
}

TEST_F(StringList, PanelLinesRewriteIdentically)
{
    // The text read is kept apart from the text expected back, since the two may differ.
    struct Case
    {
        std::string line;
        std::string written;
    } cases[] = {
        {"ZamStringList 10 20 120 55 F1 2 0 1 0 0 3\n\"a\"\n\"b\"\n\"c\"",
         "ZamStringList 10 20 120 55 F1 2 0 1 0 0 3\n\"a\"\n\"b\"\n\"c\""},
        // Without bit 0 there is no spacing field; writing adds it.
        {"ZamStringList 10 20 120 55 2 0 0 0 2\n\"a\"\n\"b\"",
         "ZamStringList 10 20 120 55 F1 2 0 0 0 0 2\n\"a\"\n\"b\""},
        // With no items the first item read is kept.
        {"ZamStringList 10 20 120 55 F1 2 3 0 0 0 0", "ZamStringList 10 20 120 55 F1 2 3 0 0 0 0"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<ZamGraphic> read = gadgettest::ReadLine(display_.get(), c.line);
        ASSERT_NE(read, nullptr) << c.line;
        EXPECT_EQ(gadgettest::WriteLine(read.get()), c.written);
    }
    // The last number announces three labels but only one follows, so the read gives no object
    // instead of a shorter list.
    EXPECT_EQ(gadgettest::ReadLine(display_.get(), "ZamStringList 1 2 90 55 F1 2 0 0 0 0 3\n\"a\""),
              nullptr)
        << "fewer labels than announced";
}

} // namespace

}  // namespace stringlist_test
