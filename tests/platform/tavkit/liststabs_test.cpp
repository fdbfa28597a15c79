// Folder tabs added after the folder was made, and string lists that show
// pictures before their items and scroll with the wheel.
#include "stagetest.h"

#include <tav/dialogs.h>

namespace liststabs_test {

using stagetest::Panel;
using tavtest::RGB;

TEST(ListsAndTabs, AddedTabsKeepTheirPagesHiddenUntilChosen)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    const char* tabs[] = {"main"};
    // The last argument is the layer of the first tab's page, and the others follow: "main" has
    // 10, "b0" 11 and "b1" 12.
    auto* folder = new TavFolder(w.director, Tav2dRect(5, 5, 200, 150), 1, tabs, 10);
    w.stage->append(folder, 0);
    folder->addLabel("b0");
    folder->addLabel("b1");
    ASSERT_EQ(folder->count(), 3u);
    EXPECT_STREQ(folder->getTab(2), "b1");
    EXPECT_TRUE(w.stage->isLayerVisible(10));
    EXPECT_FALSE(w.stage->isLayerVisible(11));
    EXPECT_FALSE(w.stage->isLayerVisible(12));
    folder->setCurrent(2);
    EXPECT_TRUE(w.stage->isLayerVisible(12));
    EXPECT_FALSE(w.stage->isLayerVisible(10));
    // Tabs share the folder's width.
    EXPECT_EQ(folder->tabBox(2).width, 200 / 3);
}

TEST(ListsAndTabs, PicturesShowBeforeTheirItemsAndTheWheelScrolls)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    ASSERT_TRUE(w.exclusive());
    std::vector<std::string> texts;
    for (int i = 0; i < 30; i++)
        texts.push_back("line " + std::to_string(i));
    std::vector<const char*> items;
    for (const std::string& t : texts)
        items.push_back(t.c_str());
    auto* list = new TavStringList(w.director, Tav2dRect(10, 10, 200, 100), 0, nullptr);
    w.stage->append(list, 0);
    stagetest::TempDir dir;
    std::string red = dir.file("red.xpm");
    // The XPM header gives 8 columns, 8 rows, 1 colour and 1 character per pixel; the loop then
    // adds eight rows of eight r's.
    std::string picture = "/* XPM */\nstatic char *red[] = {\n\"8 8 1 1\",\n\"r c #E01010\"";
    for (int row = 0; row < 8; row++)
        picture += ",\n\"rrrrrrrr\"";
    stagetest::writeAll(red, picture + "};\n");
    TavBitmap* ball = TavBitmap::read(w.director, red.c_str());
    ASSERT_NE(ball, nullptr);
    // The entries start as null, so only items 0 and 2 get a picture.
    std::vector<TavBitmap*> pictures(30);
    pictures[0] = pictures[2] = ball;
    list->setItems(30, items.data(), pictures.data());
    EXPECT_EQ(list->getBitmap(0), ball);
    EXPECT_EQ(list->getBitmap(1), nullptr);
    EXPECT_EQ(list->getBitmap(35), nullptr);
    w.pump();
    // Looks at the first 20 pixels of the row, enough for a picture 8 wide at its start. The
    // colour #E01010 is 224, 16, 16, well inside the limits.
    auto redIn = [&](unsigned item) {
        Tav2dRect row = list->itemBox(item);
        for (int x = row.x; x < row.x + 20; x++)
            for (int y = row.y; y < row.y + row.height; y++) {
                RGB c = w.pixel(x, y);
                if (c.r > 150 && c.g < 90 && c.b < 90)
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(redIn(0));
    EXPECT_FALSE(redIn(1));
    EXPECT_TRUE(redIn(2));

    // Two notches of the wheel: six lines down; up again past the top.
    for (int i = 0; i < 2; i++) {
        // Button 5 is a wheel notch down in X, and each notch moves three rows.
        w.pointerTo(100, 50);
        XTestFakeButtonEvent(w.x(), 5, True, CurrentTime);
        XTestFakeButtonEvent(w.x(), 5, False, CurrentTime);
        w.pump();
    }
    EXPECT_EQ(list->getTop(), 6);
    // The wheel's button events scroll but must not select the row under the pointer.
    EXPECT_EQ(list->getFirstSelectedItem(), -1);
    list->setTop(1000);
    // The last page holds the whole rows that fit in 100 - 6 = 94 pixels. Rows 13 high would give
    // 7 of them and a top of 23. The top row is measured because item 0 is out of view and has no
    // height.
    EXPECT_EQ(list->getTop(), 30 - (100 - 6) / (list->itemBox(list->getTop()).height));
    list->setTop(-4);
    EXPECT_EQ(list->getTop(), 0);

    // A prompt's choices are its list "strlist", pictures and all.
    const char* choices[] = {"heading", "plain", nullptr};
    // The null entry ends choices; marks has no such end and needs one entry for each choice.
    TavBitmap* marks[] = {ball, nullptr};
    TavPromptString prompt(w.director, "Pick", choices, marks);
    ASSERT_NE(prompt.list(), nullptr);
    EXPECT_EQ(prompt.stage()->object("strlist"), prompt.list());
    EXPECT_EQ(prompt.list()->getBitmap(0), ball);
    // Without choices the prompt makes no list, so list() can be null.
    TavPromptString bare(w.director, "Type", nullptr, nullptr);
    EXPECT_EQ(bare.list(), nullptr);
}

}  // namespace liststabs_test
