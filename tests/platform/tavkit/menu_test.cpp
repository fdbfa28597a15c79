// Popup menus: a click on an item calls the callback registered under the
// item's key with the menu, whose chosen index is the item's.
#include "stagetest.h"

#include <tav/menu.h>

#include <zamkit/render/event.h>

using stagetest::Panel;
using stagetest::Trace;

namespace {

struct ChosenIndex : TavCallback
{
    void activate(TavActor* actor) override
    {
        auto* menu = dynamic_cast<TavPopupMenu*>(actor);
        chosen.push_back(menu ? menu->getChosen() : -2);
    }
    std::vector<long> chosen;
};

struct ItemCounter : TavMenuItemCallback
{
    void activate(TavPopupMenu* menu, TavMenuItem* item) override
    {
        count++;
        lastMenu = menu;
        lastItem = item;
    }
    int count = 0;
    TavPopupMenu* lastMenu = nullptr;
    TavMenuItem* lastItem = nullptr;
};

} // namespace

TEST(Menu, ItemsCallTheirRegisteredNameWithTheirIndex)
{
    ZAM_REQUIRE_DISPLAY();
    Trace trace;
    Panel w;
    ASSERT_TRUE(w.exclusive());
    const char* labels[] = {"New", "\x17Save", "Grid"};
    auto* menu = new TavPopupMenu(w.director, 3, labels, 2, nullptr);
    menu->setName("file");
    menu->getItem(1)->setCallbackName("save");
    menu->getItem(2)->setFlag(TavMenuCheck, 1);
    ItemCounter grid;
    menu->getItem(2)->setCallback(&grid);
    menu->addItem(new TavMenuItem(), 2);
    ASSERT_EQ(menu->count(), 4u);
    EXPECT_TRUE(menu->getItem(2)->isSeparator());
    EXPECT_EQ(menu->getItem(7), nullptr);
    EXPECT_EQ(menu->getChosen(), -1);
    w.stage->append(menu, 0);
    ChosenIndex saved;
    w.stage->registerCallback("save", &saved);

    auto choose = [&](unsigned index) {
        menu->show(Tav2dPoint(300, 300), 0);
        for (int i = 0; i < 100 && !menu->isShown(); i++)
            w.pump();
        w.pump();
        Tav2dRect r = menu->itemBox(index);
        w.click(r.x + r.width / 2, r.y + r.height / 2, menu->xWindow());
        for (int i = 0; i < 5; i++)
            w.pump();
    };
    choose(1);
    ASSERT_EQ(saved.chosen.size(), 1u);
    EXPECT_EQ(saved.chosen[0], 1);
    EXPECT_EQ(menu->getChosen(), 1);
    EXPECT_FALSE(menu->isShown());

    // Apart by more than a double click.
    usleep(ZamGetDoubleClickPeriod() * 1000 + 50000);
    choose(3);
    EXPECT_EQ(grid.count, 1);
    EXPECT_EQ(grid.lastMenu, menu);
    EXPECT_EQ(grid.lastItem, menu->getItem(3));
    EXPECT_TRUE(menu->getItem(3)->isChecked());
    EXPECT_EQ(menu->getChosen(), 3);
    EXPECT_EQ(saved.chosen.size(), 1u);
    EXPECT_EQ(trace.count("menu \"file\" item 1 \"save\""), 1);

    std::unique_ptr<TavActor> copy(menu->copy());
    auto* twin = dynamic_cast<TavPopupMenu*>(copy.get());
    ASSERT_TRUE(twin);
    EXPECT_EQ(twin->count(), 4u);
    EXPECT_STREQ(twin->getItem(1)->getCallbackName(), "save");
    EXPECT_EQ(twin->getItem(3)->getCallback(), &grid);
    // Programs make their menus: panels leave them out.
    stagetest::TempDir dir;
    ASSERT_TRUE(w.stage->save(dir.file("menu.tav").c_str()));
    EXPECT_NE(stagetest::readAll(dir.file("menu.tav")).find("actors 0\n"), std::string::npos);

    menu->removeItem(0);
    EXPECT_EQ(menu->count(), 3u);
    EXPECT_STREQ(menu->getItem(0)->getText(), "\x17Save");
}
