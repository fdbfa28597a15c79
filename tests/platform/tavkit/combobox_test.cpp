// Combo boxes: a click drops the items down below the box, and a click on
// an item shows its text, selects it and fires the callback once.
#include "stagetest.h"

#include <tav/combobox.h>
#include <tav/menu.h>

namespace combobox_test {

using stagetest::Counter;
using stagetest::Panel;
using stagetest::Trace;

TEST(ComboBox, ChoosingADroppedItemShowsItAndFiresOnce)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    const char* items[] = {"low", "medium", "high"};
    auto* combo = new TavComboBox(w.director, Tav2dRect(20, 20, 120, 24), 3, items);
    combo->setName("speed");
    combo->setCallbackName("cbspeed");
    Counter fired;
    w.stage->registerCallback("cbspeed", &fired);
    w.stage->append(combo, 0);
    EXPECT_EQ(combo->getFirstSelectedItem(), -1);
    EXPECT_EQ(combo->dropDown() != nullptr, true);
    // Hidden first, so that finding the list shown later proves the click opened it.
    combo->list()->hide();
    Trace trace;
    ASSERT_TRUE(w.exclusive());
    w.stage->drawAll(nullptr, 1);
    w.pump();

    Tav2dRect b = combo->buttonBox();
    w.click(b.x + b.width / 2, b.y + b.height / 2);
    TavPopupMenu* list = combo->list();
    ASSERT_TRUE(list);
    // The result of the wait is not looked at here; the assertion after it reports a list that
    // never came up.
    waiting::Until([&] {
        w.pump();
        return list->isShown();
    });
    ASSERT_TRUE(list->isShown());
    ASSERT_EQ(list->count(), 3u);
    // The period is in milliseconds and usleep takes microseconds. The extra 50 ms keep the next
    // click from pairing with the last one as a double click.
    usleep(ZamGetDoubleClickPeriod() * 1000 + 50000);
    Tav2dRect r = list->itemBox(1);
    // The item's box is relative to the list's own window, so the click has to name that window.
    w.click(r.x + r.width / 2, r.y + r.height / 2, list->xWindow());
    // Pumping on after the choice gives a second callback the chance to show up in the count.
    for (int i = 0; i < 5; i++)
        w.pump();
    EXPECT_FALSE(list->isShown());
    EXPECT_EQ(fired.count, 1);
    EXPECT_EQ(fired.last, combo);
    EXPECT_EQ(combo->getFirstSelectedItem(), 1);
    EXPECT_STREQ(combo->getText(), "medium");
    EXPECT_EQ(trace.count("combo \"speed\" item 1"), 1);

    // Items change under the selection.
    combo->removeItem(0);
    // "medium" moves from index 1 to 0 and stays selected. Removing it as well clears the
    // selection but leaves its text in the box.
    EXPECT_EQ(combo->getFirstSelectedItem(), 0);
    combo->removeItem(0);
    EXPECT_EQ(combo->getFirstSelectedItem(), -1);
    EXPECT_STREQ(combo->getText(), "medium");
    // Only "high" is left, so index 5 is out of range and must not fire; nor may the removals
    // above have done so.
    combo->setSelectedItem(5, 1);
    EXPECT_EQ(fired.count, 1);
}

}  // namespace combobox_test
