// The scrolled string list: where its bars go in the looks, bars shown as
// needed, moving a bar from side to side, its panel codes, and the bars'
// values kept in step with the list.
#include "../gadgets/gadgettest.h"

#include <zamkit/panels/scrollbar.h>
#include <zamkit/panels/scrolledstringlist.h>
#include <zamkit/panels/scrolledstringlistlfhandler.h>

#include <string>
#include <vector>

// Exercises a string list that carries its own vertical and horizontal bars, on a real display.
// The fixture opens the display and sets the Motif look, then each test builds a list through
// fiveRows(). getRect() gives the list part without the bars, so a bar that comes, goes or changes
// sides shows up as a change in that rectangle. Panel lines are written, read back and written
// again to show that the bar codes lose nothing. The last test drives the link between bar values
// and scroll position in both directions.
ZAM_USE_MODULE(z221sclist);
ZAM_USE_MODULE(z221mlfsclist);
ZAM_USE_MODULE(z221wlfsclist);
ZAM_USE_MODULE(z221w95lfsclist);
ZAM_USE_MODULE(z221mlfslist);
ZAM_USE_MODULE(z221wlfslist);
ZAM_USE_MODULE(z221w95lfslist);
ZAM_USE_MODULE(z221mlfscrollb);
ZAM_USE_MODULE(z221mlfgadget);

namespace scrolledstringlist_test {

namespace {

// Shared by the whole file and not reset by the fixture, so a test has to zero it just before the
// change it counts.
int barCalls = 0;

void countBarCall(ZamGraphic*, void*)
{
    barCalls++;
}

class ScrolledStringList : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        // A fatal failure in SetUp() keeps the test body from running, so the tests can use
        // display_ without checking it.
        ASSERT_NE(display_, nullptr);
        display_->setCurrentLook(ZamLookMotif);
    }

    // A list part of five rows.
    std::unique_ptr<ZamScrolledStringList> fiveRows(unsigned short count)
    {
        static const char* const labels[] = {"0",  "1",  "2",  "3",  "4",  "5",  "6",
                                             "7",  "8",  "9",  "10", "11", "12", "13",
                                             "14", "15", "16", "17", "18", "19"};
        // The pitch is asked of a throwaway list because it varies with the font. Five pitches
        // plus 2 * 2 + 3 give a height of exactly five rows, which the item counts in the tests
        // rely on. The labels table limits count to 20.
        auto probe = std::make_unique<ZamScrolledStringList>(display_.get(), ZamRect(0, 0, 10, 10));
        const unsigned int height = 5 * probe->pitch() + 2 * 2 + 3;
        return std::make_unique<ZamScrolledStringList>(
            display_.get(), ZamRect(20, 20, 150, height), labels, count, 2);
    }
    unsigned int cross(ZamPosition orientation) const
    {
        return ZamScrollBar::getDefaultSize(display_.get(), orientation);
    }

    // The lists are locals of the test bodies, so they are destroyed before the display they were
    // made on.
    std::unique_ptr<ZamDisplay> display_;
};

TEST_F(ScrolledStringList, BothBarsLieRightAndBelow)
{
    auto list = fiveRows(3);
    ASSERT_NE(list->getScrollBar(ZamVertical), nullptr);
    ASSERT_NE(list->getScrollBar(ZamHorizontal), nullptr);
    const ZamRect& r = list->getRect();
    ZamRect whole;
    list->boundingBox(whole, nullptr);
    // Both bars lie outside the list part: the bounding box keeps its origin and grows by one bar
    // thickness each way.
    EXPECT_EQ(whole, ZamRect(r.x, r.y, r.width + cross(ZamVertical),
                             r.height + cross(ZamHorizontal)));
    ZamRect bar;
    list->getScrollBar(ZamVertical)->boundingBox(bar, nullptr);
    EXPECT_EQ(bar, ZamRect(r.x + static_cast<int>(r.width), r.y, cross(ZamVertical), r.height));
}

TEST_F(ScrolledStringList, ABarShownAsNeededComesAndGoes)
{
    auto list = fiveRows(3);
    const unsigned int width = list->getRect().width;
    // The first argument is for the vertical bar, the second for the horizontal one. Three items
    // fit in five rows, so the vertical bar goes at once and the list part takes over its width.
    list->scrollBarShowAsNeeded(1, 0);
    EXPECT_EQ(list->getScrollBar(ZamVertical), nullptr);
    EXPECT_EQ(list->getRect().width, width + cross(ZamVertical));
    list->addLabel("a");
    list->addLabel("b");
    EXPECT_EQ(list->getScrollBar(ZamVertical), nullptr) << "five items fit";
    // The sixth item is the first that does not fit, so the bar returns and takes its width back
    // from the list part.
    list->addLabel("c");
    ASSERT_NE(list->getScrollBar(ZamVertical), nullptr);
    EXPECT_EQ(list->getRect().width, width);
    // Hiding or showing a bar shown as needed does nothing to it.
    list->hideScrollBar(ZamVertical);
    EXPECT_NE(list->getScrollBar(ZamVertical), nullptr);
}

TEST_F(ScrolledStringList, MovingABarToTheLeftAndBackKeepsTheList)
{
    auto list = fiveRows(3);
    const ZamRect before = list->getRect();
    list->moveScrollBar(ZamVertical, ZamPosLeft);
    EXPECT_EQ(list->whereIsScrollBar(ZamVertical), ZamPosLeft);
    EXPECT_EQ(list->getRect().x, before.x + static_cast<int>(cross(ZamVertical)));
    // A second move to the same side must not shift the list by another bar thickness.
    list->moveScrollBar(ZamVertical, ZamPosLeft);
    EXPECT_EQ(list->getRect().x, before.x + static_cast<int>(cross(ZamVertical)));
    list->moveScrollBar(ZamVertical, ZamPosRight);
    EXPECT_EQ(list->getRect(), before);
}

TEST_F(ScrolledStringList, PanelCodesRewriteIdentically)
{
    auto list = fiveRows(3);
    list->moveScrollBar(ZamVertical, ZamPosLeft);
    list->scrollBarShowAsNeeded(1, 0);
    list->hideScrollBar(ZamHorizontal);
    const std::string line = gadgettest::WriteLine(list.get());
    // The last two letters are the bar codes, vertical first: the bar moved left and shown as
    // needed is written as a, the hidden one as N.
    EXPECT_EQ(line.substr(line.size() - 4), " a N");
    std::unique_ptr<ZamGraphic> read = gadgettest::ReadLine(display_.get(), line);
    ASSERT_NE(read, nullptr);
    auto* back = static_cast<ZamScrolledStringList*>(read.get());
    EXPECT_EQ(back->getBarFlags(), list->getBarFlags());
    EXPECT_EQ(back->getScrollBar(ZamHorizontal), nullptr);
    EXPECT_EQ(gadgettest::WriteLine(back), line);

    // In these cases a lower case letter marks the bar's other side: a vertical y adds 4 to the
    // flags, and a horizontal y or n adds 8, even when that bar is hidden. So "y n" gives 4 + 8 =
    // 0xC. Letters such as q and Z still read, but give no bars and no flags.
    struct Case
    {
        const char* codes;
        bool vertical;
        bool horizontal;
        unsigned short flags;
    } cases[] = {{"Y Y", true, true, 0}, {"y n", true, false, 0xC}, {"N y", false, true, 0x8},
                 {"q Z", false, false, 0}};
    for (const Case& c : cases) {
        std::unique_ptr<ZamGraphic> one = gadgettest::ReadLine(
            display_.get(),
            std::string("ZamScrolledStringList 10 20 120 55 F1 2 0 0 0 0 1\n\"a\" ") + c.codes);
        ASSERT_NE(one, nullptr) << c.codes;
        auto* list = static_cast<ZamScrolledStringList*>(one.get());
        EXPECT_EQ(list->getScrollBar(ZamVertical) != nullptr, c.vertical) << c.codes;
        EXPECT_EQ(list->getScrollBar(ZamHorizontal) != nullptr, c.horizontal) << c.codes;
        EXPECT_EQ(list->getBarFlags(), c.flags) << c.codes;
    }
    EXPECT_EQ(gadgettest::ReadLine(display_.get(),
                                   "ZamScrolledStringList 10 20 120 55 F1 2 0 0 0 0 0"),
              nullptr)
        << "the codes are missing";
}

TEST_F(ScrolledStringList, Windows95BarsOverlapTheFrame)
{
    display_->setCurrentLook(ZamLookWindows95);
    auto list = fiveRows(3);
    const ZamRect& r = list->getRect();
    ZamRect bar;
    list->scrollBarBBox(ZamVertical, bar);
    EXPECT_EQ(bar.x, r.x + static_cast<int>(r.width) - 2);
    EXPECT_EQ(bar.y, r.y + 2);
    EXPECT_EQ(bar.height, r.height - 4);
    display_->setCurrentLook(ZamLookWindows);
    // The same list is measured again under the other look, without being rebuilt: here the bar
    // starts at the frame's outer edge and has its full height.
    list->scrollBarBBox(ZamVertical, bar);
    EXPECT_EQ(bar.x, r.x + static_cast<int>(r.width));
    EXPECT_EQ(bar.height, r.height);
}

TEST_F(ScrolledStringList, TheVerticalBarAndTheFirstItemFollowEachOther)
{
    auto list = fiveRows(20);
    ZamScrollBar* bar = list->getScrollBar(ZamVertical);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getMaximum(), 20);
    EXPECT_EQ(bar->getSliderSize(), 5);
    bar->setValue(7, 0);
    // The callback is called by hand with the list as its data, so no event is needed to carry the
    // bar's value over.
    VScrollBarCB(bar, list.get());
    EXPECT_EQ(list->getFirstItem(), 7);

    bar->addCallback(ZamGraphic::_callbackSymbol, countBarCall);
    barCalls = 0;
    list->setFirstItem(3, 1);
    EXPECT_EQ(bar->getValue(), 3);
    // Exactly one call shows that moving the bar from the list does not set off a second round of
    // updates.
    EXPECT_EQ(barCalls, 1);
    // The horizontal bar to the current offset does nothing.
    ZamScrollBar* across = list->getScrollBar(ZamHorizontal);
    across->setValue(static_cast<long>(list->getOffset()), 0);
    HScrollBarSB(across, list.get());
    EXPECT_EQ(list->getOffset(), 0u);
}

} // namespace

}  // namespace scrolledstringlist_test
