// Make-ups in panel files: the table a stage saves, the actors naming
// their make-up by number, and the records a reader refuses.
#include "stagetest.h"

#include <tav/linestyle.h>
#include <tav/menu.h>
#include <tav/menubar.h>
#include <tav/pattern.h>
#include <tav/rasterfont.h>

namespace stagemakeup_test {

using stagetest::Panel;
using stagetest::TempDir;
using tavtest::RGB;

namespace {

// One polyline whose record names make-up `index` of a table of one, the
// table's record ending with `tail` (line width and the three names).
std::string panelWith(const std::string& tail, int index)
{
    // The tail starts at the line width: "2 \"dash\" \"\" \"\"" gives the record "makeup 1 1 0 0 0
    // 2 "dash" "" """. The index goes in as the last number of the TavActor record, and with a
    // table of one only 0 names an entry.
    return "TAV 1\nstage 0 0 0 0\nmakeups 1\nmakeup 1 1 0 0 0 " + tail +
           "\nactors 1\nactor \"Tav2dPolyline\"\n"
           "TavActor \"line\" \"\" \"\" 0 1 1 1 0 0 1 0 " +
           std::to_string(index) +
           "\nTav2dActor 0 0 11 1 21 \"\" \"\"\nTav2dPolyline 2 0 0 10 0\nend\n";
}

} // namespace

// Saves a stage, empties it, reads the file back and saves again. Equal bytes show that nothing
// was lost or reordered; the read actors and the drawn pixels are then checked on their own.
TEST(StageMakeUp, PanelKeepsMakeUpsAndSavesBackToTheSameBytes)
{
    ZAM_REQUIRE_DISPLAY();
    TempDir dir;
    std::string first = dir.file("made.tav"), second = dir.file("again.tav");
    Panel w;
    TavDirector* d = w.director;
    TavMakeUp* red = d->makeUp(nullptr, d->color(1.0f, 0.0f, 0.0f));
    red->lineWidth = 3;
    TavMakeUp* dotted = d->makeUp(red, d->lineStyle("dot"));
    dotted->pattern = d->pattern("cross");
    dotted->background = d->color(0.0f, 0.0f, 1.0f);
    dotted->rasterFont = d->rasterFont("%courier-12-");
    // Were a name to resolve to null here, the comparisons with the same lookups after the read
    // could pass as null against null.
    ASSERT_TRUE(dotted->lineStyle && dotted->pattern && dotted->rasterFont);
    Tav2dPoint across[] = {{20, 50}, {200, 50}}, down[] = {{100, 80}, {100, 180}};
    Tav2dPoint slant[] = {{150, 80}, {200, 150}};
    // Both lines hold the same pointer, so the table has to write this make-up once and both
    // records name it by one number.
    w.stage->append(new Tav2dPolyline(d, 2, across, 1, 0, red), 0);
    w.stage->append(new Tav2dPolyline(d, 2, down, 1, 0, red), 0);
    w.stage->append(new Tav2dPolyline(d, 2, slant, 1, 0, dotted), 0);
    w.stage->append(new Tav2dPolyline(d, 2, slant, 1, 0, nullptr), 0);
    w.stage->append(new TavReliefLabel(d, Tav2dRect(10, 150, 60, 20), "Look", 0), 0);
    // Make-ups of actors held in a menu item, deep in a menu bar.
    TavMakeUp* green = d->makeUp(nullptr, d->color(0.0f, 1.0f, 0.0f));
    auto* held = new TavReliefLabel(d, Tav2dRect(0, 0, 50, 18), "Held", 0);
    held->setMakeUp(green);
    const char* labels[] = {"One"};
    auto* menu = new TavPopupMenu(d, 1, labels, 2, nullptr);
    // The item lands after the label "One", so the read menu is expected to hold two items with
    // this one at index 1.
    menu->addItem(new TavMenuItem(held), -1);
    const char* titles[] = {"File"};
    w.stage->append(new TavMenuBar(d, Tav2dRect(0, 0, 100, 20), 1, titles, &menu), 0);
    ASSERT_TRUE(w.stage->save(first.c_str()));
    // The table counts three entries: red once for its two lines, dotted, and the green one
    // reached only through the menu's held label.
    std::string text = stagetest::readAll(first);
    // Two make-ups, the first shared; actors without one name none.
    EXPECT_NE(text.find("makeups 3\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\"dot\" \"cross\" \"%courier-12-\""), std::string::npos) << text;

    // Without this the actors already on the stage would stay beside the read ones, and neither
    // the second file nor the count of six would match.
    w.stage->empty(1);
    ASSERT_TRUE(w.stage->read(first.c_str(), -1));
    ASSERT_TRUE(w.stage->save(second.c_str()));
    EXPECT_EQ(stagetest::readAll(second), text);

    unsigned count = 0;
    TavActor** all = w.stage->objects(count);
    // Four lines, the label and the menu bar, in the order they were appended; the held label
    // belongs to its menu and is not counted. The fixed indices below rely on this.
    ASSERT_EQ(count, 6u);
    const TavMakeUp* shared = all[0]->makeUp();
    ASSERT_TRUE(shared);
    // Compares pointers, not values: actors naming the same number must share one make-up after
    // the read too.
    EXPECT_EQ(all[1]->makeUp(), shared);
    EXPECT_EQ(shared->foreground->rgb().red, 1.0f);
    EXPECT_EQ(shared->background, nullptr);
    EXPECT_EQ(shared->lineWidth, 3);
    EXPECT_EQ(shared->lineStyle, nullptr);
    const TavMakeUp* other = all[2]->makeUp();
    ASSERT_TRUE(other && other != shared);
    EXPECT_EQ(other->lineStyle, d->lineStyle("dot"));
    EXPECT_EQ(other->pattern, d->pattern("cross"));
    EXPECT_EQ(other->rasterFont, d->rasterFont("%courier-12-"));
    EXPECT_EQ(other->background->rgb().blue, 1.0f);
    EXPECT_EQ(all[3]->makeUp(), nullptr);
    EXPECT_EQ(all[4]->makeUp(), nullptr);
    TavPopupMenu* readMenu = static_cast<TavMenuBar*>(all[5])->getMenu(0);
    ASSERT_TRUE(readMenu && readMenu->count() == 2 && readMenu->getItem(1)->getActor());
    const TavMakeUp* inner = readMenu->getItem(1)->getActor()->makeUp();
    ASSERT_TRUE(inner && inner->foreground);
    EXPECT_EQ(inner->foreground->rgb().green, 1.0f);
    delete[] all;

    // The read make-ups draw: three pixels wide in red.
    w.stage->drawAll(nullptr, 1);
    w.pump();
    // A line three wide along y = 50 covers rows 49 to 51; x = 60 lies between its ends, clear of
    // the upright line at x = 100.
    for (int y : {49, 50, 51})
        EXPECT_EQ(w.pixel(60, y), (RGB{255, 0, 0})) << y;
    EXPECT_EQ(w.pixel(100, 130), (RGB{255, 0, 0}));
}

TEST(StageMakeUp, BadMakeUpRecordsAddNothingAndSayWhy)
{
    ZAM_REQUIRE_DISPLAY();
    TempDir dir;
    struct Case
    {
        const char* name;
        std::string contents;
        // Looked for as a part of the error output. In the last case the table promises two
        // records but holds one, so the reader meets "actors" where it wants "makeup".
        const char* message;
    } cases[] = {
        {"line style", panelWith("1 \"wavy\" \"\" \"\"", 0), "line style \"wavy\" is not known"},
        {"pattern", panelWith("1 \"\" \"plaid\" \"\"", 0), "pattern \"plaid\" is not known"},
        {"font", panelWith("1 \"\" \"\" \"%nosuchfont-12-\"", 0),
         "font \"%nosuchfont-12-\" not found"},
        {"line width", panelWith("-2 \"\" \"\" \"\"", 0), "line width -2 is out of range"},
        {"index past the table", panelWith("1 \"\" \"\" \"\"", 1), "make-up 1 is not in the table"},
        {"index below none", panelWith("1 \"\" \"\" \"\"", -2), "make-up -2 is not in the table"},
        {"table shorter than its count",
         "TAV 1\nstage 0 0 0 0\nmakeups 2\nmakeup 0 0 1 \"\" \"\" \"\"\nactors 0\n",
         "\"makeup\""},
    };
    Panel w;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir.file("bad.tav");
        stagetest::writeAll(path, c.contents);
        // Made anew in each round, so a message left by an earlier case cannot satisfy this one.
        tavtest::CapturedStderr err;
        EXPECT_FALSE(w.stage->read(path.c_str(), -1));
        // The stage is shared by all the cases, so a refused file must leave no actor behind for
        // the next.
        EXPECT_EQ(w.stage->cardinal(), 0u);
        EXPECT_NE(err.text().find("## Bad file"), std::string::npos) << err.text();
        EXPECT_NE(err.text().find(c.message), std::string::npos) << err.text();
    }
    // The same panel with a known style reads.
    std::string path = dir.file("good.tav");
    // Shows that the surrounding panel text is itself readable, so the refusals above come from
    // the altered field.
    stagetest::writeAll(path, panelWith("2 \"dash\" \"\" \"\"", 0));
    EXPECT_TRUE(w.stage->read(path.c_str(), -1));
    ASSERT_EQ(w.stage->cardinal(), 1u);
    EXPECT_EQ(w.stage->object("line")->makeUp()->lineStyle, w.director->lineStyle("dash"));
}

}  // namespace stagemakeup_test
