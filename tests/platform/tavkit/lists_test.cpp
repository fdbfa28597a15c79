// String lists: items with bitmaps laid out on either side, exclusive and
// shared selections, scroll bars and the wheel, the combo box's list of
// items, and what panel files keep of them.
#include "stagetest.h"

#include <tav/combobox.h>
#include <tav/menu.h>

namespace lists_test {

using stagetest::Counter;
using stagetest::Panel;
using stagetest::TempDir;
using tavtest::RGB;

namespace {

// Called after a change to a list and before its pixels are read, so that firstInk() sees the new
// layout.
void drawn(Panel& w)
{
    w.stage->drawAll(nullptr, 1);
    w.pump();
}

// The first column of the row that is not the row's background.
int firstInk(Panel& w, const Tav2dRect& row)
{
    // The top left pixel stands for the background. The scan goes column by column, and the result
    // counts from row.x, not from the window's edge. In a row 150 wide, the pixel at x = 3, y = 2
    // is entry 2 * 150 + 3 = 303. A row of one colour, or an empty one, gives -1.
    std::vector<RGB> all = w.pixels(row.x, row.y, row.width, row.height);
    for (int x = 0; x < row.width; x++)
        for (int y = 0; y < row.height; y++)
            if (!(all[std::size_t(y * row.width + x)] == all[0]))
                return x;
    return -1;
}

} // namespace

TEST(StringList, ItemsChangeOneByOneAndHoldTheirBitmaps)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    auto* list = new TavStringList(w.director, Tav2dRect(10, 10, 150, 100), 0, nullptr);
    w.stage->append(list, 0);
    TavBitmap* icon = TavBitmap::read(w.director, "test1.xpm");
    ASSERT_TRUE(icon);
    // The test's own lock keeps the icon alive once the list and its copy are gone, which the
    // width check near the end depends on.
    icon->lock();
    list->addItem("one", nullptr);
    list->addItem("two", icon);
    list->addItem("three", nullptr);
    EXPECT_EQ(list->count(), 3u);
    EXPECT_EQ(list->getBitmap(1), icon);
    list->setItem(0, "first", icon);
    // There is no item 9, and this must not append one: after the removal below, index 2 is
    // already past the end.
    list->setItem(9, "past", nullptr);
    EXPECT_STREQ(list->getLabel(0), "first");
    EXPECT_EQ(list->getBitmap(0), icon);
    // Later items move up, so "three" goes from index 2 to 1.
    list->removeItem(1);
    EXPECT_STREQ(list->getLabel(1), "three");
    EXPECT_EQ(list->getLabel(2), nullptr);
    EXPECT_EQ(list->getBitmap(2), nullptr);
    const char* labels[] = {"a", "b"};
    TavBitmap* bitmaps[] = {nullptr, icon};
    list->setItems(2, labels, bitmaps);
    EXPECT_EQ(list->getBitmap(1), icon);
    // The list's copy holds the bitmaps too: the icon outlives both.
    std::unique_ptr<TavActor> copy(list->copy());
    // The original goes first, so the copy has to answer from its own items.
    w.stage->remove(list, 1);
    EXPECT_EQ(static_cast<TavStringList*>(copy.get())->getBitmap(1), icon);
    copy.reset();
    EXPECT_GT(icon->width(), 0);
    icon->unLock();
}

TEST(StringList, LabelsStandOnTheSideTheListGivesWithItsSpace)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    auto* list = new TavStringList(w.director, Tav2dRect(10, 10, 200, 100), 0, nullptr);
    w.stage->append(list, 0);
    list->addItem("", TavBitmap::read(w.director, "test1.xpm"));
    // With no bitmap in this row, the first ink found in it is the text.
    list->addItem("text", nullptr);
    drawn(w);
    // The bitmaps' column comes first: the text of a row without bitmap
    // starts after it, by the space.
    int bitmapAt = firstInk(w, list->itemBox(0));
    int textAt = firstInk(w, list->itemBox(1));
    list->labelBitmapSpace(14);
    drawn(w);
    // The text moves by 10 when the space becomes 14, so the space was 4 before.
    EXPECT_EQ(firstInk(w, list->itemBox(1)), textAt + 10);
    // Labels on the left: the text leads.
    list->labelBitmapPosition(TavLeft);
    drawn(w);
    // The bitmap moves right by just the 14 of space; the width of "text" in the other row does
    // not push it along.
    EXPECT_EQ(firstInk(w, list->itemBox(0)), bitmapAt + 14);
    EXPECT_LT(firstInk(w, list->itemBox(1)), textAt);
    // Only the sides are taken: TavTop is ignored and the earlier TavLeft stays.
    list->labelBitmapPosition(TavTop);
    EXPECT_EQ(list->getLabelBitmapPosition(), TavLeft);
}

TEST(StringList, ExclusiveListsPickOneAndOthersGatherTheirPicks)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    const char* items[] = {"one", "two", "three"};
    auto* list = new TavStringList(w.director, Tav2dRect(10, 10, 150, 100), 3, items);
    w.stage->append(list, 0);
    Counter picked;
    list->setSecondaryCallback(&picked);
    ASSERT_TRUE(w.exclusive());
    drawn(w);
    auto clickItem = [&](unsigned i) {
        Tav2dRect r = list->itemBox(i);
        // Waits out the double click period, given in milliseconds, plus 50 ms, so that two clicks
        // in a row count as separate ones. A period of 250 gives 300000 microseconds.
        w.click(r.x + 10, r.y + r.height / 2);
        usleep(ZamGetDoubleClickPeriod() * 1000 + 50000);
    };
    clickItem(0);
    clickItem(2);
    // Nothing has set the mode yet, so this also shows that a new list is exclusive.
    EXPECT_FALSE(list->isItemSelected(0));
    EXPECT_EQ(list->getFirstSelectedItem(), 2);
    // Changing the mode keeps item 2 selected, and the next click adds item 0 to it.
    list->setExclusive(0);
    clickItem(0);
    EXPECT_TRUE(list->isItemSelected(0) && list->isItemSelected(2));
    clickItem(2);
    EXPECT_FALSE(list->isItemSelected(2));
    // Each of the four clicks calls back, the one that took item 2 out of the selection included.
    EXPECT_EQ(picked.count, 4);
    // Exclusive again, the first pick stays alone.
    list->setItems(3, items);
    list->setExclusive(0);
    clickItem(1);
    clickItem(2);
    list->setExclusive(1);
    // Item 0 was still selected before setItems(); had that selection lasted, this would give 0.
    EXPECT_EQ(list->getFirstSelectedItem(), 1);
    EXPECT_FALSE(list->isItemSelected(2));
}

TEST(StringList, ScrollBarsAndTheWheelMoveTheRows)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    std::vector<std::string> names;
    for (int i = 0; i < 40; i++)
        names.push_back("item " + std::to_string(i));
    // Filled only once names is complete: growing names could move its strings and leave earlier
    // c_str() pointers dangling.
    std::vector<const char*> items;
    for (const std::string& n : names)
        items.push_back(n.c_str());
    auto* list = new TavStringList(w.director, Tav2dRect(10, 10, 150, 120), 40, items.data());
    w.stage->append(list, 0);
    ASSERT_TRUE(w.exclusive());
    list->showScrollBar(TavVertical);
    EXPECT_TRUE(list->hasScrollBar(TavVertical));
    EXPECT_FALSE(list->hasScrollBar(TavHorizontal));
    drawn(w);
    // Kept from before any scrolling, because item 0 has no height once it is out of view and the
    // pointer still has to be put over the rows.
    Tav2dRect first = list->itemBox(0);
    long shown = 0;
    // Rows out of view have a box of height 0, so the first such row ends the count and shown is
    // the size of a page.
    while (list->itemBox(unsigned(shown)).height)
        shown++;
    // A press on the bar below its thumb goes down a page.
    w.click(10 + 150 - 5, 10 + 110);
    EXPECT_EQ(list->getTop(), shown);
    EXPECT_EQ(list->itemBox(0).height, 0);
    w.pointerTo(first.x + 20, first.y + 5);
    // X reports a wheel notch up as a press and release of button 4. One notch moves three rows,
    // so with 8 rows shown the top goes from 8 to 5.
    XTestFakeButtonEvent(w.x(), 4, True, CurrentTime);
    XTestFakeButtonEvent(w.x(), 4, False, CurrentTime);
    w.pump();
    EXPECT_EQ(list->getTop(), shown - 3);
    // The top stops where the last page is full: with 8 rows shown, 40 - 8 = 32.
    list->setTop(1000);
    EXPECT_EQ(list->getTop(), 40 - shown);
    // Fitted, every item shows.
    list->hideScrollBar(TavVertical);
    list->fitToContents();
    EXPECT_TRUE(list->itemBox(39).height > 0);
    EXPECT_GT(list->bbox2d().height, 120);
}

TEST(StringList, AComboBoxDropsItsListsItemsWithTheirBitmaps)
{
    ZAM_REQUIRE_DISPLAY();
    TempDir dir;
    Panel w;
    const char* styles[] = {"Solid", "Points"};
    auto* combo = new TavComboBox(w.director, Tav2dRect(10, 10, 120, 24), 2, styles);
    // The name is how the box is found again in the panel read from the file.
    combo->setName("combo");
    w.stage->append(combo, 0);
    TavStringList* items = combo->getList();
    ASSERT_TRUE(items);
    // Added to the list, not to the box, yet the box counts it: both work on the same items.
    items->addItem("Lines", TavBitmap::read(w.director, "test1.xpm"));
    EXPECT_EQ(combo->count(), 3u);
    TavPopupMenu* dropped = combo->dropDown();
    ASSERT_TRUE(dropped);
    dropped->hide();
    ASSERT_EQ(dropped->count(), 3u);
    EXPECT_STREQ(dropped->getItem(0)->getText(), "Solid");
    // An item with a bitmap is shown by a relief label as the entry's actor, while a plain one has
    // its text in the entry itself.
    auto* shown = dynamic_cast<TavReliefLabel*>(dropped->getItem(2)->getActor());
    ASSERT_TRUE(shown);
    EXPECT_STREQ(shown->getText(), "Lines");
    EXPECT_EQ(shown->getBitmap(), items->getBitmap(2));
    combo->setSelectedItem(2, 0);
    EXPECT_STREQ(combo->getText(), "Lines");
    EXPECT_EQ(items->getFirstSelectedItem(), 2);

    // Set just before saving, so that the panel read back can show them only if the file kept
    // them.
    items->labelBitmapPosition(TavLeft);
    items->showScrollBar(TavHorizontal);
    std::string file = dir.file("combo.tav");
    ASSERT_TRUE(w.stage->save(file.c_str()));
    Panel again;
    ASSERT_TRUE(again.stage->read(file.c_str(), -1));
    auto* read = dynamic_cast<TavComboBox*>(again.stage->object("combo"));
    ASSERT_TRUE(read);
    TavStringList* list = read->getList();
    EXPECT_EQ(list->count(), 3u);
    ASSERT_TRUE(list->getBitmap(2));
    EXPECT_STREQ(list->getBitmap(2)->getName(), "test1.xpm");
    EXPECT_EQ(list->getLabelBitmapPosition(), TavLeft);
    EXPECT_TRUE(list->hasScrollBar(TavHorizontal));
    EXPECT_EQ(read->getFirstSelectedItem(), 2);
}

}  // namespace lists_test
