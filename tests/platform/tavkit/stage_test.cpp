// Stages: panel files with their window, the 2D actors' input and drawing,
// layers, hooks, roles and the window manager's close.
#include "stagetest.h"

#include <tav/combobox.h>
#include <tav/decor.h>
#include <tav/frame.h>
#include <tav/linkimage.h>
#include <tav/menu.h>
#include <tav/menubar.h>
#include <tav/rasterfont.h>

#include <zamkit/gadgets/tooltip.h>
#include <zamkit/graphics/gadget.h>
#include <zamkit/render/appcontext.h>
#include <zamkit/render/timer.h>

#include <X11/Xatom.h>

namespace stage_test {

using stagetest::Counter;
using stagetest::TempDir;
using stagetest::Trace;
using stagetest::OtherWindow;
using stagetest::Panel;
using tavtest::RGB;

namespace {

// A menu bar whose menus hold every kind of item, a sub-menu among them,
// and a popup menu of its own.
void fillMenus(TavStage* stage, TavDirector* director)
{
    // The character \x17 marks the letter after it as the mnemonic.
    const char* rides[] = {"Ride \x17one", "Ride two", "Ride three"};
    auto* ride = new TavPopupMenu(director, 3, rides, 2, nullptr);
    ride->setName("ride");
    const char* keys[] = {"cbroller1", "cbroller2", "cbroller3"};
    for (unsigned i = 0; i < 3; i++) {
        ride->getItem(i)->setCallbackName(keys[i]);
        // All three items can carry a check mark, but item 0 alone has it set, so a reader that
        // mixes up the two flags is noticed on item 0 or item 1.
        ride->getItem(i)->setFlag(TavMenuCheck, 1);
    }
    ride->getItem(0)->setFlag(TavMenuChecked, 1);
    // An item made without arguments is a separator. The position -1 adds at the end, so the menu
    // runs: rides at 0 to 2, separator at 3, cascade at 4, "Off" at 5, bitmap at 6 and actor at 7.
    ride->addItem(new TavMenuItem(), -1);
    const char* speeds[] = {"Low", "High"};
    auto* speed = new TavPopupMenu(director, 2, speeds, 1, nullptr);
    speed->getItem(1)->setCallbackName("cbhigh");
    auto* cascade = new TavMenuItem("Speed");
    cascade->setSubMenu(speed, 1);
    ride->addItem(cascade, -1);
    auto* off = new TavMenuItem("Off", "cboff");
    off->setFlag(TavMenuInsensitive | TavMenuReadOnly, 1);
    ride->addItem(off, -1);
    ride->addItem(new TavMenuItem(TavBitmap::read(director, "appicon.xbm")), -1);
    // This label has no name, and the test of bad files relies on it: it finds the record by a
    // "TavReliefLabel" followed by an empty name. With a name here that text would not be found.
    auto* shown = new TavReliefLabel(director, Tav2dRect(0, 0, 50, 18), "Shown", 0);
    ride->addItem(new TavMenuItem(shown), -1);
    const char* quits[] = {"Quit"};
    auto* file = new TavPopupMenu(director, 1, quits, 2, nullptr);
    file->getItem(0)->setCallbackName("cbquit");
    // Octal is needed for "File": in "\x17File" the F would be read as one more hex digit. "Help"
    // has a title but no menu, which is the null in the next array.
    const char* titles[] = {"\027File", "Ride", "Help"};
    TavPopupMenu* menus[] = {file, ride, nullptr};
    auto* bar = new TavMenuBar(director, Tav2dRect(0, 0, 240, 26), 3, titles, menus);
    bar->setName("menubar");
    stage->append(bar, 0);
    const char* pops[] = {"Cut", "Paste"};
    auto* popup = new TavPopupMenu(director, 2, pops, 2, nullptr);
    popup->setName("popup");
    popup->setCallbackName("edit");
    popup->enableTearOff(1);
    // The popup goes on the stage as an actor of its own, on layer 1, so it counts among the
    // stage's objects while the bar's menus do not.
    stage->append(popup, 1);
}

// One actor of each class, named after it, on layers 0 and 1.
void fillStage(TavStage* stage, TavDirector* director)
{
    // Tests lean on the numbers below. The stage ends up with 18 objects, fillMenus adding two of
    // them, the input tests click at fixed points inside the button, toggle, field and list, and
    // the test of bad files searches the saved text for some of these values. A change here has to
    // be carried over to them.
    auto* rect = new TavReliefRectangle(director, Tav2dRect(5, 5, 60, 30), -2);
    rect->setName("rect");
    auto* label = new TavReliefLabel(director, Tav2dRect(70, 5, 80, 24), "\x17Save \"it\"", 1);
    label->setName("label");
    label->setBalloon("a label");
    auto* button = new TavButton(director, Tav2dRect(5, 40, 70, 26), "Press");
    button->setName("button");
    button->setCallbackName("pressed");
    button->setFont(director->rasterFont("%courier-12-"));
    auto* toggle = new TavToggle(director, Tav2dRect(80, 40, 90, 24), "Toggle", 1);
    toggle->setName("toggle");
    auto* field = new TavTextField(director, Tav2dRect(5, 70, 120, 24), "3.5");
    field->setName("field");
    const char* items[] = {"one", "two", "three"};
    auto* list = new TavStringList(director, Tav2dRect(5, 100, 100, 60), 3, items);
    list->setName("list");
    // The list and the combo box both end in "three", and in the saved text it is their selected
    // index, 1 here and 2 in the combo box, that tells the two records apart for the test of bad
    // files.
    list->setSelectedItem(1, 0);
    list->setFlag(TavMoveable, 1);
    auto* scene = new TavSceneActor(director, Tav2dRect(120, 100, 60, 50));
    scene->setName("scene");
    stage->append(rect, 0);
    stage->append(label, 0);
    stage->append(button, 0);
    // The toggle and the field share layer 1, so hiding that layer takes both away and leaves the
    // button on layer 0.
    stage->append(toggle, 1);
    stage->append(field, 1);
    stage->append(list, 0);
    stage->append(scene, 0);
    const Tav2dPoint corners[] = {{190, 10}, {230, 40}, {200, 60}};
    auto* line = new Tav2dPolyline(director, 3, corners);
    line->setName("line");
    auto* slider = new TavSlider(director, Tav2dRect(5, 165, 100, 16), 0, 50, 20);
    slider->setName("slider");
    auto* bar = new TavScrollBar(director, Tav2dRect(220, 70, 16, 100), 0, 100, 25, 10);
    bar->setName("bar");
    // A negative angle is given on purpose: the wheel keeps angles from 0 up, so -30 is read back
    // as 330.
    auto* wheel = new TavThumbWheel(director, Tav2dRect(120, 165, 80, 18), -30);
    wheel->setName("wheel");
    auto* cluster = new TavCluster(director, Tav2dRect(110, 95, 80, 90), "Items");
    cluster->setName("cluster");
    stage->append(cluster, 0);
    stage->append(line, 2);
    stage->append(slider, 0);
    stage->append(bar, 0);
    stage->append(wheel, 0);
    fillMenus(stage, director);
    const char* rides[] = {"one", "two", "three"};
    auto* combo = new TavComboBox(director, Tav2dRect(130, 30, 100, 22), 3, rides);
    combo->setName("combo");
    combo->setSelectedItem(2, 0);
    combo->setVisibleItems(2);
    stage->append(combo, 0);
    auto* decor = new TavDecor(director, Tav2dRect(10, 120, 90, 70));
    decor->setName("decor");
    decor->showDecoration(7);
    decor->showTitleBar("Work \"area\"", 22);
    decor->setDecorationColor(director->color("goldenrod", 0));
    decor->showScrollBars(1, 1, 0, 1, 12);
    stage->append(decor, 2);
    // The link names its two ends as text and holds no pointers to them, so it can be written and
    // read like the other actors.
    auto* link = new TavLinkImage(director, "rect", "button", 1);
    link->setName("link");
    stage->append(link, 0);
    auto* frame = new TavFrame(director, Tav2dRect(150, 150, 60, 40), 2);
    frame->setName("frame");
    stage->append(frame, 0);
}

} // namespace

TEST(Stage, PanelFileKeepsTheWindowAndSavesBackToTheSameBytes)
{
    ZAM_REQUIRE_DISPLAY();
    TempDir dir;
    std::string first = dir.file("panel.tav"), second = dir.file("again.tav");
    {
        // The filled panel and its director are gone before a second director reads the file, so
        // nothing can be carried over except through the file.
        Panel w;
        fillStage(w.stage, w.director);
        w.stage->moveResize(Tav2dRect(30, 40, 250, 210));
        ASSERT_TRUE(w.stage->save(first.c_str()));
    }
    // Tracing starts after the first panel has gone. The count at the end therefore covers the two
    // reads and not the filling of the panel.
    Trace trace;
    TavDirector director("stagetest", nullptr, 0, nullptr);
    {
        TavStage stage(&director, Tav2dRect(100, 100, 100, 100), "Read", 0, 0);
        Tav2dRect rect;
        // The stage's place in the file comes back in rect; the caller moves the stage itself.
        // Layer -1 keeps the layers written in the file, where a number puts the actors on that
        // layer, as the second read below does.
        ASSERT_TRUE(stage.read(first.c_str(), rect, -1));
        EXPECT_EQ(rect.x, 30);
        EXPECT_EQ(rect.y, 40);
        EXPECT_EQ(rect.width, 250);
        EXPECT_EQ(rect.height, 210);
        stage.moveResize(rect);
        stage.show();
        ASSERT_TRUE(stage.save(second.c_str()));
        // The second file is written before anything else touches the stage, so equal bytes mean
        // that reading lost, added and reordered nothing that is saved.
        EXPECT_EQ(stagetest::readAll(first), stagetest::readAll(second));

        EXPECT_EQ(stage.cardinal(), 18u);
        auto* label = dynamic_cast<TavReliefLabel*>(stage.object("label"));
        ASSERT_TRUE(label);
        EXPECT_STREQ(label->getText(), "\x17Save \"it\"");
        EXPECT_STREQ(label->getBalloon(), "a label");
        EXPECT_STREQ(stage.object("button")->getCallbackName(), "pressed");
        // The director keeps one font object for a name, so comparing pointers is enough.
        EXPECT_EQ(dynamic_cast<Tav2dActor*>(stage.object("button"))->getFont(),
                  director.rasterFont("%courier-12-"));
        EXPECT_EQ(stage.object("toggle")->layer(), 1);
        EXPECT_TRUE(dynamic_cast<TavToggle*>(stage.object("toggle"))->isInverted());
        auto* list = dynamic_cast<TavStringList*>(stage.object("list"));
        EXPECT_EQ(list->getFirstSelectedItem(), 1);
        EXPECT_TRUE(list->hasFlag(TavMoveable));
        EXPECT_DOUBLE_EQ(dynamic_cast<TavTextField*>(stage.object("field"))->getFloatValue(),
                         3.5);
        auto* scene = dynamic_cast<TavSceneActor*>(stage.object("scene"));
        ASSERT_TRUE(scene && scene->scene());
        // The scene's window follows its actor.
        scene->moveResize2d(Tav2dRect(120, 100, 80, 60));
        // There is no Panel here to pump events, so the loop does it: XSync brings in what the
        // server has sent, the pending events are handed on, and only then is the scene's width
        // looked at. The resize reaches the scene through these events, not within the call.
        waiting::Until([&] {
            XSync(director.xDisplay(), False);
            while (XPending(director.xDisplay())) {
                XEvent e;
                XNextEvent(director.xDisplay(), &e);
                TavDispatchEvent(&e);
            }
            return scene->scene()->width() == 80;
        });
        EXPECT_EQ(scene->scene()->width(), 80);
        EXPECT_EQ(scene->scene()->height(), 60);
        scene->moveResize2d(Tav2dRect(120, 100, 60, 50));
        EXPECT_EQ(stage.object("nothing"), nullptr);
        EXPECT_EQ(dynamic_cast<Tav2dPolyline*>(stage.object("line"))->point(1).x, 230);
        EXPECT_EQ(stage.object("line")->layer(), 2);
        EXPECT_STREQ(dynamic_cast<TavCluster*>(stage.object("cluster"))->getText(), "Items");
        EXPECT_EQ(dynamic_cast<TavSlider*>(stage.object("slider"))->getValue(), 20);
        int minimum, maximum, value, visible;
        dynamic_cast<TavScrollBar*>(stage.object("bar"))->getValues(minimum, maximum, value, visible);
        EXPECT_EQ(visible, 25);
        EXPECT_EQ(dynamic_cast<TavThumbWheel*>(stage.object("wheel"))->angle(), 330);
        auto* bar = dynamic_cast<TavMenuBar*>(stage.object("menubar"));
        ASSERT_TRUE(bar);
        ASSERT_EQ(bar->count(), 3u);
        EXPECT_STREQ(bar->getLabel(0), "\027File");
        EXPECT_EQ(bar->getMenu(2), nullptr);
        TavPopupMenu* ride = bar->getMenu(1);
        ASSERT_TRUE(ride);
        ASSERT_EQ(ride->count(), 8u);
        EXPECT_STREQ(ride->getItem(2)->getCallbackName(), "cbroller3");
        EXPECT_TRUE(ride->getItem(0)->isChecked());
        EXPECT_FALSE(ride->getItem(1)->isChecked());
        EXPECT_TRUE(ride->getItem(3)->isSeparator());
        ASSERT_TRUE(ride->getItem(4)->getSubMenu());
        EXPECT_STREQ(ride->getItem(4)->getSubMenu()->getItem(1)->getCallbackName(), "cbhigh");
        // The whole word of flags is compared, so a stray extra bit fails as well as a missing
        // one.
        EXPECT_EQ(ride->getItem(5)->getFlags(), unsigned(TavMenuInsensitive | TavMenuReadOnly));
        ASSERT_TRUE(ride->getItem(6)->getBitmap());
        EXPECT_EQ(ride->getItem(6)->getBitmap()->width(), 32);
        auto* shown = dynamic_cast<TavReliefLabel*>(ride->getItem(7)->getActor());
        ASSERT_TRUE(shown);
        EXPECT_STREQ(shown->getText(), "Shown");
        auto* combo = dynamic_cast<TavComboBox*>(stage.object("combo"));
        ASSERT_TRUE(combo);
        EXPECT_EQ(combo->count(), 3u);
        EXPECT_EQ(combo->getFirstSelectedItem(), 2);
        EXPECT_STREQ(combo->getText(), "three");
        EXPECT_EQ(combo->getVisibleItems(), 2);
        auto* decor = dynamic_cast<TavDecor*>(stage.object("decor"));
        ASSERT_TRUE(decor);
        EXPECT_STREQ(decor->getTitle(), "Work \"area\"");
        EXPECT_EQ(decor->getBorder(), 7);
        EXPECT_EQ(decor->getTitleHeight(), 22);
        EXPECT_STREQ(decor->getDecorationColorName(), "goldenrod");
        EXPECT_TRUE(decor->hasScrollBar(0) && decor->hasScrollBar(1));
        EXPECT_EQ(decor->scrollBarPosition(0), 0);
        // Border 7, title 22 and a 12-pixel bar at the top and the right.
        Tav2dRect inside = decor->interior();
        EXPECT_EQ(inside.x, 17);
        EXPECT_EQ(inside.y, 120 + 7 + 22 + 12);
        // The right bar shortens the width and leaves x alone, while the top bar both lowers y and
        // shortens the height. That gives a room of 64 by 22 at (17, 161).
        EXPECT_EQ(inside.width, 90 - 14 - 12);
        EXPECT_EQ(inside.height, 70 - 14 - 22 - 12);
        auto* frame = dynamic_cast<TavFrame*>(stage.object("frame"));
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->thickness(), 2);
        auto* link = dynamic_cast<TavLinkImage*>(stage.object("link"));
        ASSERT_TRUE(link);
        EXPECT_STREQ(link->getTo(), "button");
        EXPECT_TRUE(link->isOriented());
        auto* popup = dynamic_cast<TavPopupMenu*>(stage.object("popup"));
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->layer(), 1);
        EXPECT_STREQ(popup->getCallbackName(), "edit");
        EXPECT_TRUE(popup->isTearOffEnabled());
        EXPECT_FALSE(ride->isTearOffEnabled());

        // Appending the file again on one layer.
        ASSERT_TRUE(stage.read(first.c_str(), 3));
        unsigned count = 0;
        TavActor** all = stage.objects(count);
        // The second read adds to the 18 actors already there instead of replacing them.
        ASSERT_EQ(count, 36u);
        // Entries 18 and 35 are the two ends of the second half; both moved to layer 3 whatever
        // layer the file gives them.
        EXPECT_EQ(all[18]->layer(), 3);
        EXPECT_EQ(all[35]->layer(), 3);
        // The array belongs to the caller, but the actors in it still belong to the stage.
        delete[] all;
    }
    EXPECT_EQ(trace.count("actor appended \"scene\""), 2);
}

TEST(Stage, BadPanelFilesAddNothingAndSayWhy)
{
    ZAM_REQUIRE_DISPLAY();
    TempDir dir;
    std::string good = dir.file("good.tav");
    {
        // This stage keeps the panel's own place and size, because the negative size case looks
        // for "stage 0 0 240 200" in the saved text.
        Panel w;
        fillStage(w.stage, w.director);
        ASSERT_TRUE(w.stage->save(good.c_str()));
    }
    std::string text = stagetest::readAll(good);
    // Changes the first match only. If the text is not found, find gives npos and replace throws,
    // so a case whose pattern no longer fits the file format stops the test instead of reading a
    // good file.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = text;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    // Except for the truncated file, a case is the good file with one spot changed. The message is
    // a part of what must appear on stderr, so it should be particular to the fault it stands for.
    struct Case
    {
        const char* name;
        std::string contents;
        const char* message;
    } cases[] = {
        {"unknown class", replaced("\"TavToggle\"", "\"TavNoSuchThing\""),
         "unknown class \"TavNoSuchThing\""},
        {"3D class", replaced("\"TavToggle\"", "\"Tav3dActor\""), "unknown class \"Tav3dActor\""},
        {"bad index", replaced("\"three\" \"\" 1 1", "\"three\" \"\" 1 7"), "selected item 7"},
        {"value out of range", replaced("TavSlider 0 50 20", "TavSlider 0 50 80"),
         "value 80 is not within 0 to 50"},
        {"truncated", text.substr(0, text.size() * 2 / 3), "line"},
        {"negative size", replaced("stage 0 0 240 200", "stage 0 0 -4 200"), "window of -4"},
        {"version", replaced("TAV 2", "TAV 9"), "version 9"},
        {"menu item kind", replaced("item 3 0", "item 9 0"), "menu item kind 9"},
        {"combo index", replaced("\"three\" \"\" 1 2", "\"three\" \"\" 1 3"), "selected item 3"},
        {"decor flag", replaced("TavDecor 1", "TavDecor 5"), "decoration flag 5"},
        {"menu item flags", replaced("item 3 0", "item 3 64"), "menu item flags 64"},
        {"tear-off flag", replaced("TavPopupMenu 2 1 2", "TavPopupMenu 2 3 2"), "tear-off flag 3"},
        {"menu in a menu item",
         replaced("\"TavReliefLabel\"\nTavActor \"\"", "\"TavPopupMenu\"\nTavActor \"\""),
         "unknown class \"TavPopupMenu\" in a menu item"},
    };
    // One panel serves all the cases, so actors left over from one bad file would still be counted
    // in the next.
    Panel w;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir.file("bad.tav");
        stagetest::writeAll(path, c.contents);
        tavtest::CapturedStderr err;
        // The values are arbitrary but not zero; after a failed read x must still be 1.
        Tav2dRect rect(1, 2, 3, 4);
        EXPECT_FALSE(w.stage->read(path.c_str(), rect, -1));
        EXPECT_EQ(w.stage->cardinal(), 0u);
        EXPECT_EQ(rect.x, 1);
        EXPECT_NE(err.text().find("## Bad file"), std::string::npos) << err.text();
        EXPECT_NE(err.text().find(c.message), std::string::npos) << err.text();
    }
    tavtest::CapturedStderr err;
    EXPECT_FALSE(w.stage->read("no-such-panel.tav", -1));
    EXPECT_NE(err.text().find("## Can't find file no-such-panel.tav\n"
                              "## Check your TAVHOME (or TAVPATH) variable."),
              std::string::npos);
}

TEST(Stage, PanelsAreFoundThroughTheSearchPath)
{
    ZAM_REQUIRE_DISPLAY();
    TempDir dir;
    Panel w;
    w.stage->append(new TavReliefRectangle(w.director, Tav2dRect(1, 1, 5, 5), 1), 0);
    ASSERT_TRUE(w.stage->save(dir.file("found.tav").c_str()));
    // The value is copied before it is changed, since setenv may invalidate the pointer that
    // getenv gave.
    std::string saved = std::getenv("TAVPATH") ? std::getenv("TAVPATH") : "";
    // The first folder does not exist, so the search has to go on to the second one.
    setenv("TAVPATH", ("/nonexistent:" + dir.path()).c_str(), 1);
    // EXPECT lets the test go on after a failure, so the variable is put back on the next line in
    // either case.
    EXPECT_TRUE(w.stage->read("found.tav", -1));
    setenv("TAVPATH", saved.c_str(), 1);
    // One rectangle was appended by hand and one came from the file.
    EXPECT_EQ(w.stage->cardinal(), 2u);
}

TEST(Stage, InputFiresEachCallbackOnce)
{
    ZAM_REQUIRE_DISPLAY();
    Trace trace;
    Panel w;
    ASSERT_TRUE(w.exclusive());
    fillStage(w.stage, w.director);
    w.pump();
    Counter pressed, toggled, entered, picked, chosen;
    // The button is reached by the callback name it carries, "pressed", while the other actors get
    // their callback object directly. Both ways are covered.
    w.stage->registerCallback("pressed", &pressed);
    w.stage->object("toggle")->setCallback(&toggled);
    w.stage->object("field")->setCallback(&entered);
    w.stage->object("list")->setSecondaryCallback(&picked);
    w.stage->object("list")->setCallback(&chosen);

    // The middle of the button: 5 + 70 / 2 and 40 + 26 / 2.
    w.click(40, 53);
    EXPECT_EQ(pressed.count, 1);
    EXPECT_EQ(pressed.last, w.stage->object("button"));

    auto* toggle = dynamic_cast<TavToggle*>(w.stage->object("toggle"));
    // The toggle starts inverted, so the first click clears it and the second one sets it again.
    w.click(95, 52);
    EXPECT_EQ(toggled.count, 1);
    EXPECT_FALSE(toggle->isInverted());
    w.click(95, 52);
    EXPECT_EQ(toggled.count, 2);
    EXPECT_TRUE(toggle->isInverted());

    auto* field = dynamic_cast<TavTextField*>(w.stage->object("field"));
    // The field held "3.5"; it is emptied so that the two digits typed are its whole text.
    field->setText("");
    w.click(30, 82);
    w.type("42");
    // Typing alone does not work the callback. It is Return that does, once for the whole entry.
    EXPECT_EQ(entered.count, 0);
    w.type("\r");
    EXPECT_EQ(entered.count, 1);
    EXPECT_EQ(field->getIntValue(), 42);

    auto* list = dynamic_cast<TavStringList*>(w.stage->object("list"));
    // Selecting -1 leaves nothing selected, so the 0 found after the click can only come from the
    // click.
    list->setSelectedItem(-1, 0);
    EXPECT_EQ(list->getFirstSelectedItem(), -1);
    // The list begins at y 100, so y 105 lies in its first row. A single click works the secondary
    // callback and leaves the primary one alone.
    w.click(30, 105);
    EXPECT_EQ(picked.count, 1);
    EXPECT_EQ(chosen.count, 0);
    EXPECT_EQ(list->getFirstSelectedItem(), 0);
    EXPECT_STREQ(list->getLabel(0), "one");

    // The trace has to agree with the counters: one line for each time a callback ran.
    EXPECT_EQ(trace.count("callback \"button\""), 1);
    EXPECT_EQ(trace.count("callback \"toggle\""), 2);
    EXPECT_EQ(trace.count("callback \"field\""), 1);
    EXPECT_EQ(trace.count("text \"field\" \"42\""), 1);
    EXPECT_EQ(trace.count("callback secondary \"list\""), 1);
}

// A button and a toggle show no sign of holding the keys: clicked, they
// leave them where they were, in a field of their window or of another
// one, and a space or Return typed next with the pointer still on them
// goes there and never works them again.
TEST(Stage, AClickedButtonOrToggleLeavesTheKeysWhereTheyWere)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    auto* button = new TavButton(w.director, Tav2dRect(5, 40, 70, 26), "Press");
    auto* toggle = new TavToggle(w.director, Tav2dRect(80, 40, 90, 24), "Toggle", 0);
    auto* beside = new TavTextField(w.director, Tav2dRect(5, 70, 120, 24), "");
    for (TavActor* actor : std::initializer_list<TavActor*>{button, toggle, beside})
        w.stage->append(actor, 0);
    OtherWindow other(w);
    TavTextField* there = other.field;
    ASSERT_TRUE(w.exclusive({other.stage.xWindow()}));
    Counter worked, entered;
    button->setCallback(&worked);
    toggle->setCallback(&worked);
    beside->setCallback(&entered);
    there->setCallback(&entered);

    // Four rounds: each of the two clicked actors with each of the two fields. Texts and counters
    // are reset at the start of a round, but the toggle keeps its state, which is why it is noted
    // first.
    for (Tav2dActor* clicked : std::initializer_list<Tav2dActor*>{button, toggle})
        for (TavTextField* field : {beside, there}) {
            SCOPED_TRACE(std::string(clicked == button ? "button" : "toggle") +
                         (field == beside ? ", a field beside it" : ", a field of another window"));
            beside->setText("");
            there->setText("");
            worked.count = entered.count = 0;
            const int on = toggle->isInverted();
            ::Window window = field == beside ? w.stage->xWindow() : other.stage.xWindow();
            Tav2dRect box = field->bbox2d();
            // Clicking the field gives it the keys. The window has to be named, since the field
            // may be in the other one.
            w.click(box.x + box.width / 2, box.y + box.height / 2, window);
            // The period is in milliseconds and usleep takes microseconds. Waiting 50 milliseconds
            // longer keeps the next click from being joined to this one as a double click.
            usleep(ZamGetDoubleClickPeriod() * 1000 + 50000);
            box = clicked->bbox2d();
            w.click(box.x + box.width / 2, box.y + box.height / 2);
            ASSERT_EQ(worked.count, 1);
            usleep(ZamGetDoubleClickPeriod() * 1000 + 50000);

            // The space should land in the field's text and the Return should work the field's
            // callback. Had the clicked actor taken the keys, either of them could have worked it
            // a second time.
            w.type("a \r");
            EXPECT_EQ(worked.count, 1);
            // Only the click may have turned the toggle, so its state is flipped in the rounds
            // that clicked it and unchanged in those that clicked the button.
            EXPECT_EQ(toggle->isInverted(), clicked == toggle ? !on : on);
            EXPECT_STREQ(field->getText(), "a ");
            EXPECT_EQ(entered.count, 1);
        }
}

TEST(Stage, InsensitiveAndHiddenActorsTakeNoInput)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    ASSERT_TRUE(w.exclusive());
    fillStage(w.stage, w.director);
    Counter pressed, toggled;
    auto* button = dynamic_cast<Tav2dActor*>(w.stage->object("button"));
    button->setCallback(&pressed);
    // The two actors are shut off in different ways: the button by its own flag, the toggle by its
    // hidden layer.
    button->setFlag(TavSensitive, 0);
    w.stage->object("toggle")->setCallback(&toggled);
    w.stage->hideLayer(1);
    w.stage->drawAll(nullptr, 1);
    w.pump();
    w.click(40, 53);
    w.click(95, 52);
    EXPECT_EQ(pressed.count, 0);
    EXPECT_EQ(toggled.count, 0);
    EXPECT_EQ(w.stage->contains(Tav2dPoint(95, 52), nullptr), nullptr);
    // An insensitive actor is still found at its place; it just does not react. An actor on a
    // hidden layer is not found at all.
    EXPECT_EQ(w.stage->contains(Tav2dPoint(40, 53), nullptr), button);
    // The click that did nothing before works once the layer is back, so it was the layer and not
    // a missed position that stopped it.
    w.stage->showLayer(1);
    w.click(95, 52);
    EXPECT_EQ(toggled.count, 1);
}

TEST(Stage, MnemonicMarkIsNotDrawnAndUnderlinesItsLetter)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    // Both labels have the same size and x, and differ in the mark alone. If the mark took up
    // room, the text after it would shift and the pictures would differ all over.
    auto* marked = new TavReliefLabel(w.director, Tav2dRect(10, 10, 80, 24), "\x17Save", 0);
    auto* plain = new TavReliefLabel(w.director, Tav2dRect(10, 50, 80, 24), "Save", 0);
    w.stage->append(marked, 0);
    w.stage->append(plain, 0);
    w.stage->drawAll(nullptr, 1);
    w.pump();
    std::vector<RGB> a = w.pixels(10, 10, 80, 24), b = w.pixels(10, 50, 80, 24);
    ASSERT_EQ(a.size(), b.size());
    // The same text at the same place; only the underline of the S differs.
    int differ = 0, firstColumn = 80, lastColumn = -1;
    // Pixels come row by row, 80 to a row, so i % 80 is the column. The bounds start at 80 and -1
    // so that the first difference sets both.
    for (std::size_t i = 0; i < a.size(); i++)
        if (!(a[i] == b[i])) {
            differ++;
            firstColumn = std::min(firstColumn, int(i % 80));
            lastColumn = std::max(lastColumn, int(i % 80));
        }
    EXPECT_GT(differ, 2);
    // The differences have to stay within a dozen columns, about one letter, which an underline
    // below the whole word would exceed.
    EXPECT_LT(lastColumn - firstColumn, 12);
}

// A button's or a toggle's new picture or label shows as soon as it is
// set, with nothing else drawing the stage again: the toggle then looks
// as one made with that label does.
TEST(Stage, ANewPictureOrLabelShowsAtOnce)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    auto* button = new TavButton(w.director, Tav2dRect(10, 10, 40, 40), "");
    button->setBitmap(TavBitmap::read(w.director, "psel.xpm"));
    auto* toggle = new TavToggle(w.director, Tav2dRect(10, 60, 120, 24), "One", 0);
    // The model has the final label from the start and the same size, so it shows how the changed
    // toggle should look.
    auto* model = new TavToggle(w.director, Tav2dRect(10, 100, 120, 24), "Two words", 0);
    auto* pictured = new TavToggle(w.director, Tav2dRect(10, 140, 120, 40), "", 0);
    for (TavActor* a : std::initializer_list<TavActor*>{button, toggle, model, pictured})
        w.stage->append(a, 0);
    w.stage->drawAll(nullptr, 1);
    w.pump();
    // Compares the actor's area in the window with the picture file in the source tree, pumping
    // events before each look so that exposures are handled.
    auto shows = [&](const Tav2dRect& r, const char* picture) {
        return waiting::Until([&] {
            w.pump();
            return tavtest::ShowsPicture(w.x(), w.stage->xWindow(), r.x, r.y, r.width, r.height,
                                         ZAM_SOURCE_DIR "/data/tav/" + std::string(picture));
        });
    };
    // The first picture must really be on the window before it is replaced; otherwise the check on
    // the second one would say little about the change.
    ASSERT_TRUE(shows(button->bbox2d(), "psel.xpm"));

    button->setBitmap(TavBitmap::read(w.director, "psel2.xpm"));
    EXPECT_TRUE(shows(button->bbox2d(), "psel2.xpm"));
    pictured->setBitmap(TavBitmap::read(w.director, "test2.xpm"));
    EXPECT_TRUE(shows(pictured->bbox2d(), "test2.xpm"));
    // From the setters on, the test pumps events but never calls drawAll again, so the new look
    // has to come from the setters themselves.
    toggle->setText("Two words");
    EXPECT_TRUE(waiting::Until([&] {
        w.pump();
        return w.pixels(10, 60, 120, 24) == w.pixels(10, 100, 120, 24);
    }));
}

namespace {

// Fills the whole window red under the actors.
struct RedFloor : TavStageHook
{
    explicit RedFloor(TavDirector* director)
        : makeUp(director->makeUp(nullptr, director->color(1, 0, 0)))
    {
        // The hook takes a reference of its own on the make-up and gives it up in the destructor,
        // so the make-up lasts as long as the hook may draw with it.
        makeUp->ref();
    }
    ~RedFloor() override { makeUp->unref(); }
    void beforeDraw(TavCanvas* canvas, const Tav2dMatrix*, const Tav2dRegion*) override
    {
        draws++;
        canvas->rectangle(makeUp, Tav2dRect(0, 0, 240, 200), 0);
        // The tests look for red on these two lines, at y 150 and y 20, so moving a line means
        // moving their points. The matrix passed in is not used: the lines stay at the same window
        // place when the stage is zoomed, which the zoom test counts on.
        canvas->line(makeUp, Tav2dPoint(0, 150), Tav2dPoint(239, 150));
        canvas->line(makeUp, Tav2dPoint(0, 20), Tav2dPoint(239, 20));
    }
    void contents() override { contentsCalls++; }
    // The hooks are local variables of the tests, so the stage must not delete them; each test
    // removes its hook before it goes.
    int deletedByStage() const override { return 0; }
    TavMakeUp* makeUp;
    int draws = 0;
    int contentsCalls = 0;
};

} // namespace

TEST(Stage, HookPaintsUnderTheActorsAndHearsOfChanges)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    RedFloor hook(w.director);
    auto* rect = new TavReliefRectangle(w.director, Tav2dRect(10, 10, 40, 20), 2);
    w.stage->append(rect, 0);
    w.stage->install(&hook);
    w.pump();
    EXPECT_GT(hook.draws, 0);
    EXPECT_EQ(w.pixel(100, 150), (RGB{255, 0, 0}));
    EXPECT_EQ(w.pixel(100, 20), (RGB{255, 0, 0}));
    // The rectangle lies over the hook's line.
    EXPECT_FALSE(w.pixel(30, 20) == (RGB{255, 0, 0}));
    // With drawing held, the hook is still told of each move at once, hence 2, while the window is
    // brought up to date at the flush.
    w.stage->beginDrawing();
    rect->move2d(60, 60);
    rect->move2d(70, 70);
    EXPECT_EQ(hook.contentsCalls, 2);
    w.stage->flushDrawing(1);
    w.pump();
    // The rectangle used to cover this point. Red here means that its old place was painted again
    // from the hook upwards.
    EXPECT_EQ(w.pixel(30, 20), (RGB{255, 0, 0}));
    w.stage->remove(&hook);
}

namespace {

struct ZoomWatcher : RedFloor
{
    using RedFloor::RedFloor;
    // Notes whether the stage has a matrix at the moment the hook is told, so the list gives both
    // the number of calls and the state seen in each.
    void transformer(TavStage* stage) override { told.push_back(stage->getTransformer() != nullptr); }
    std::vector<bool> told;
};

} // namespace

TEST(Stage, ViewMatrixZoomsDrawingAndHitsAndTellsTheHooks)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    ZoomWatcher hook(w.director);
    auto* rect = new TavReliefRectangle(w.director, Tav2dRect(10, 10, 40, 20), 2);
    w.stage->append(rect, 0);
    w.stage->install(&hook);
    w.pump();
    EXPECT_EQ(w.stage->getTransformer(), nullptr);
    // Without the zoom the rectangle ends at x 50, so x 80 shows the hook's line and hits nothing.
    EXPECT_EQ(w.pixel(80, 20), (RGB{255, 0, 0}));
    EXPECT_EQ(w.stage->contains(Tav2dPoint(80, 20), nullptr), nullptr);

    const Tav2dMatrix zoom(2, 0, 0, 2, 5, -3);
    w.stage->setTransformer(&zoom);
    w.pump();
    const Tav2dMatrix* now = w.stage->getTransformer();
    ASSERT_TRUE(now);
    EXPECT_EQ(std::vector<float>({now->a, now->b, now->c, now->d, now->tx, now->ty}),
              std::vector<float>({2, 0, 0, 2, 5, -3}));
    // The rectangle now covers 25..105 by 17..57 of the window, over the
    // hook's line at 20.
    EXPECT_FALSE(w.pixel(80, 20) == (RGB{255, 0, 0}));
    EXPECT_EQ(w.pixel(110, 20), (RGB{255, 0, 0}));
    // contains takes window points. Undoing the zoom puts (80, 20) at about (37, 11), inside the
    // rectangle's 10 to 50 by 10 to 30.
    EXPECT_EQ(w.stage->contains(Tav2dPoint(80, 20), nullptr), rect);
    // A round trip through the matrix and its inverse lands where it began.
    Tav2dPoint back = now->inverse().apply(now->apply(Tav2dPoint(7, 9)));
    EXPECT_EQ(back, Tav2dPoint(7, 9));

    w.stage->setTransformer(nullptr);
    w.pump();
    EXPECT_EQ(w.stage->getTransformer(), nullptr);
    EXPECT_EQ(w.pixel(80, 20), (RGB{255, 0, 0}));
    // The identity counts as no matrix.
    const Tav2dMatrix identity;
    w.stage->setTransformer(&identity);
    EXPECT_EQ(w.stage->getTransformer(), nullptr);
    // Three calls were made and three were told: the zoom as true, null and the identity as false.
    // The hook hears of the last one although the stage had no matrix before it either.
    EXPECT_EQ(hook.told, (std::vector<bool>{true, false, false}));
    w.stage->remove(&hook);
}

// The director's off-screen bitmap, filled by the stage with what its
// window shows from a point on, zoomed or not: blitted back elsewhere on
// the window it shows the same pixels as the window at that point.
TEST(Stage, BufferedDrawingHoldsWhatTheWindowShowsThere)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    // A size of 0 gives no bitmap.
    EXPECT_EQ(w.director->screenBuffer(0, 10), nullptr);
    TavBitmap* small = w.director->screenBuffer(30, 20);
    ASSERT_TRUE(small);
    // There is one bitmap, which grows as needed. A request for 20 by 20 fits in 30 by 20 and gets
    // the same one; 40 by 10 widens it and keeps the height, so it becomes 40 by 20.
    EXPECT_EQ(w.director->screenBuffer(20, 20), small);
    TavBitmap* wide = w.director->screenBuffer(40, 10);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->width(), 40);
    EXPECT_EQ(wide->height(), 20);
    EXPECT_EQ(wide->depth(), 24);

    w.stage->setBackground(w.director->color(0, 0, 1));
    auto* rect = new TavReliefRectangle(w.director, Tav2dRect(20, 20, 30, 16), 2);
    w.stage->append(rect, 0);
    auto* label = new TavReliefLabel(w.director, Tav2dRect(30, 40, 40, 20), "Hi", 1);
    w.stage->append(label, 0);
    const Tav2dMatrix zoom(1.5f, 0, 0, 1.5f, 4, 2);
    // The cast gives the null the same pointer type as &zoom, without which the list would have no
    // single element type.
    for (const Tav2dMatrix* view : {static_cast<const Tav2dMatrix*>(nullptr), &zoom}) {
        w.stage->setTransformer(view);
        w.pump();
        TavBitmap* buffer = w.director->screenBuffer(60, 50);
        ASSERT_TRUE(buffer);
        // The point says which place of the window goes to the bitmap's corner: (0, 0) in the
        // bitmap is (15, 15) in the window.
        w.stage->bufferedDraw(buffer, Tav2dPoint(15, 15));
        TavCanvas window(w.director, w.stage->window());
        window.prepare(nullptr);
        // The copy covers x 150 to 210 and y 120 to 170. That is inside the window and clear of
        // the compared area, which ends at (75, 65), so the blit does not overwrite what it is
        // compared with.
        window.bitblit(nullptr, buffer, Tav2dRect(0, 0, 60, 50), Tav2dPoint(150, 120));
        window.end();
        int differ = 0, seen = 0;
        // Every third pixel each way, 17 rows of 20, is 340 points. Those that are not background
        // blue are counted as seen.
        for (int y = 0; y < 50; y += 3)
            for (int x = 0; x < 60; x += 3) {
                RGB shown = w.pixel(15 + x, 15 + y);
                differ += !(shown == w.pixel(150 + x, 120 + y));
                seen += !(shown == (RGB{0, 0, 255}));
            }
        EXPECT_EQ(differ, 0) << (view ? "zoomed" : "plain");
        // The actors are in the compared area, not only the background.
        EXPECT_GT(seen, 20) << (view ? "zoomed" : "plain");
    }
}

TEST(Stage, ScenePortKeepsItsWorldFileInThePanel)
{
    ZAM_REQUIRE_DISPLAY();
    TempDir dir;
    std::string file = dir.file("ports.tav");
    {
        Panel w;
        auto* named = new TavSceneActor(w.director, Tav2dRect(10, 10, 50, 40));
        named->setName("named");
        // The space and the quotes have to survive the file's own quoting.
        named->setFileName("my \"world\".tav");
        // The copy belongs to the test, since it is never put on a stage.
        std::unique_ptr<TavActor> copy(named->copy());
        EXPECT_STREQ(dynamic_cast<TavSceneActor*>(copy.get())->getFileName(), "my \"world\".tav");
        auto* plain = new TavSceneActor(w.director, Tav2dRect(70, 10, 50, 40));
        plain->setName("plain");
        w.stage->append(named, 0);
        w.stage->append(plain, 0);
        // Stands after the scene ports in the file, so it can only be found if reading a port,
        // with or without a file name, stops exactly at the end of its record.
        auto* after = new TavButton(w.director, Tav2dRect(5, 60, 70, 26), "After");
        after->setName("after");
        w.stage->append(after, 0);
        ASSERT_TRUE(w.stage->save(file.c_str()));
    }
    Panel w;
    ASSERT_TRUE(w.stage->read(file.c_str(), -1));
    auto* named = dynamic_cast<TavSceneActor*>(w.stage->object("named"));
    auto* plain = dynamic_cast<TavSceneActor*>(w.stage->object("plain"));
    ASSERT_TRUE(named && plain);
    EXPECT_STREQ(named->getFileName(), "my \"world\".tav");
    // The port without a file name must not take over the one read just before it.
    EXPECT_STREQ(plain->getFileName(), "");
    EXPECT_TRUE(w.stage->object("after"));
    // Null clears the name, and getFileName then answers an empty string, not null.
    named->setFileName(nullptr);
    EXPECT_STREQ(named->getFileName(), "");
}

TEST(Stage, MoveRoleDragsItsActorWithoutProducer)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    ASSERT_TRUE(w.exclusive());
    TavMoveRole role;
    auto* rect = new TavReliefRectangle(w.director, Tav2dRect(20, 20, 40, 30), 2);
    rect->setRole(&role);
    w.stage->append(rect, 0);
    w.pump();
    w.drag(30, 30, 90, 70);
    // The drag goes 60 across and 40 down, so the corner moves from (20, 20) to (80, 60). Where
    // inside the rectangle it was taken hold of makes no difference.
    EXPECT_EQ(rect->bbox2d().x, 80);
    EXPECT_EQ(rect->bbox2d().y, 60);
    EXPECT_EQ(w.stage->contains(Tav2dPoint(100, 80), nullptr), rect);
}

TEST(Stage, BatchesNestAndRedrawOnce)
{
    ZAM_REQUIRE_DISPLAY();
    Trace trace;
    Panel w;
    auto* label = new TavReliefLabel(w.director, Tav2dRect(10, 10, 80, 24), "a", 0);
    w.stage->append(label, 0);
    // Drops what appending the label traced, so the counts below belong to the batches.
    trace.clear();
    w.stage->beginDrawing();
    w.stage->beginDrawing();
    label->setText("b");
    label->setText("c");
    // This closes the inner batch only; as long as the outer one is open nothing is drawn. The
    // outer flush then draws once for both changes of text.
    w.stage->flushDrawing(1);
    EXPECT_EQ(trace.count("stage drawn \"Stage test\""), 0);
    w.stage->flushDrawing(1);
    EXPECT_EQ(trace.count("stage drawn \"Stage test\""), 1);
    w.stage->beginDrawing();
    label->setText("d");
    // Closes the batch without drawing, so the count stays at 1 although the text was changed.
    w.stage->abortDrawing();
    EXPECT_EQ(trace.count("stage drawn \"Stage test\""), 1);
    EXPECT_FALSE(w.stage->isDrawingOpen());
}

TEST(Stage, EmptyAndRemoveHandBackOrDelete)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    auto* kept = new TavButton(w.director, Tav2dRect(1, 1, 30, 20), "k");
    w.stage->append(kept, 0);
    w.stage->append(new TavButton(w.director, Tav2dRect(1, 30, 30, 20), "d"), 0);
    // With 0 the actor is handed back, off the stage but alive, and the test has to look after it.
    // empty works the same way: 1 deletes the actors, 0 leaves them to the caller, which is why
    // kept is deleted at the end.
    w.stage->remove(kept, 0);
    EXPECT_EQ(kept->stage(), nullptr);
    EXPECT_EQ(w.stage->cardinal(), 1u);
    w.stage->empty(1);
    EXPECT_EQ(w.stage->cardinal(), 0u);
    // Starts at 7 to show that the call writes the 0 even though it answers null.
    unsigned count = 7;
    EXPECT_EQ(w.stage->objects(count), nullptr);
    EXPECT_EQ(count, 0u);
    w.stage->append(kept, 0);
    w.stage->empty(0);
    EXPECT_EQ(kept->stage(), nullptr);
    delete kept;
}

TEST(Stage, OffScreenBitmapBlitsThroughItsMask)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    TavMakeUp* blue = w.director->makeUp(nullptr, w.director->color(0, 0, 1));
    TavMakeUp* white = w.director->makeUp(nullptr, w.director->color(1, 1, 1));
    blue->ref();
    white->ref();
    // A blue picture whose mask keeps only its left half.
    auto* picture = new TavBitmap(w.director, 8, 4, 24);
    // The test holds both bitmaps with a lock while it draws with them and lets go at the end, in
    // place of deleting them.
    picture->lock();
    TavCanvas paint(picture);
    // Four lines from x 0 to 7 colour all of the 8 by 4 picture, so what is missing on the window
    // later was left out by the mask.
    for (int y = 0; y < 4; y++)
        paint.line(blue, Tav2dPoint(0, y), Tav2dPoint(7, y));
    const unsigned char left[] = {0x0f, 0x0f, 0x0f, 0x0f};
    auto* mask = new TavBitmap(w.director, 8, 4, left);
    mask->lock();
    ASSERT_TRUE(picture->setMask(mask));

    TavCanvas window(w.director, w.stage->window());
    window.prepare(nullptr);
    // A white ground is drawn first, so pixels the mask holds back can be told from those the
    // picture covers.
    for (int y = 100; y < 110; y++)
        window.line(white, Tav2dPoint(100, y), Tav2dPoint(120, y));
    window.bitblit(nullptr, picture, Tav2dRect(0, 0, 8, 4), Tav2dPoint(104, 103));
    window.end();
    for (int x = 100; x < 116; x++)
        for (int y = 101; y < 109; y++) {
            // The picture lands on x 104 to 111 and y 103 to 106. Its left half, up to x 107, must
            // be blue; the right half and the border around it must still be white.
            bool inside = x >= 104 && x < 108 && y >= 103 && y < 107;
            EXPECT_EQ(w.pixel(x, y), inside ? (RGB{0, 0, 255}) : (RGB{255, 255, 255}))
                << x << "," << y;
        }
    picture->unLock();
    mask->unLock();
    blue->unref();
    white->unref();
}

TEST(Stage, BitmapFilesAreReadThroughThePathOrAnswerNull)
{
    ZAM_REQUIRE_DISPLAY();
    TempDir dir;
    stagetest::writeAll(dir.file("tiny.xbm"), "#define tiny_width 4\n#define tiny_height 2\n"
                                              "static char tiny_bits[] = {\n0x05, 0x0a};\n");
    Panel w;
    // A file that cannot be found gives null, so callers have to check before using the bitmap.
    EXPECT_EQ(w.director->bitmap("no-such-bitmap.xpm", w.stage), nullptr);
    TavBitmap* found = w.director->bitmap(dir.file("tiny.xbm").c_str(), w.stage);
    ASSERT_TRUE(found);
    // The lock keeps the bitmap while no actor uses it yet. Once the button has it, the test gives
    // its own lock back.
    found->lock();
    EXPECT_EQ(found->width(), 4);
    EXPECT_EQ(found->height(), 2);
    EXPECT_EQ(found->depth(), 1);
    auto* button = new TavButton(w.director, Tav2dRect(5, 5, 30, 20), "b");
    w.stage->append(button, 0);
    button->setBitmap(found);
    EXPECT_EQ(button->getBitmap(), found);
    found->unLock();
    // The 1 deletes the button along with taking it off.
    w.stage->remove(button, 1);
}

namespace {

void closeWindow(Display* x, ::Window window)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(x, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // This is the message a window manager sends when the user closes a window. With an empty
    // event mask the server delivers it to the client that created the window, whatever events
    // that client has selected.
    XSendEvent(x, window, False, NoEventMask, &e);
    XSync(x, False);
}

// The data pointer given to onQuit is the address of the test's own variable, so the handler can
// report which view was closed.
void quitHandler(TavView* view, void* data)
{
    *static_cast<TavView**>(data) = view;
}

} // namespace

TEST(Stage, BalloonShowsWhenThePointerRestsOnItsActor)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    ASSERT_TRUE(w.exclusive());
    auto* plain = new TavReliefLabel(w.director, Tav2dRect(10, 10, 80, 24), "Plain", 0);
    auto* helped = new TavReliefLabel(w.director, Tav2dRect(10, 60, 80, 24), "Help", 0);
    helped->setBalloon("Opens the help");
    w.stage->append(plain, 0);
    w.stage->append(helped, 0);
    w.pointerTo(50, 20);
    // The second move stays on the label, so the pointer first enters it and then moves within it
    // before it rests. The same two steps are used for the label with a balloon.
    w.pointerTo(52, 21);
    // The argument is what the caller expects, no tip here and a tip below.
    EXPECT_FALSE(w.restShowsTip(false));
    w.pointerTo(50, 70);
    w.pointerTo(52, 71);
    EXPECT_TRUE(w.restShowsTip(true));
    EXPECT_STREQ(ZamToolTip::GetToolTip(helped->gadget())->getLabel(), "Opens the help");
    // Leaving the actor takes it down; an actor without balloon shows none.
    w.pointerTo(150, 150);
    EXPECT_EQ(ZamToolTip::GetShownView(), nullptr);
    // An empty balloon counts as none, even on an actor that has shown one before.
    helped->setBalloon("");
    w.pointerTo(50, 70);
    w.pointerTo(52, 71);
    EXPECT_FALSE(w.restShowsTip(false));
}

TEST(StageDeathTest, PlayServesTheGuiToolkitsTimers)
{
    ZAM_REQUIRE_DISPLAY();
    // In this style the child runs the test program anew up to this point, so it opens its own X
    // connection instead of sharing the parent's through a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Cascades, cursors and balloons run on the GUI toolkit's timers.
    EXPECT_EXIT(
        {
            Panel w;
            ZamTimer timer(w.director->display(), 0, 30, [](ZamTimer*, void*) { TavExit(7); },
                           nullptr);
            timer.run();
            // A loop that never serves it ends by the alarm, not the code.
            alarm(unsigned(
                std::chrono::ceil<std::chrono::seconds>(waiting::Deadline()).count()));
            TavPlay();
        },
        ::testing::ExitedWithCode(7), "");
}

TEST(StageDeathTest, ClosingAWindowWithoutHandlerExits)
{
    ZAM_REQUIRE_DISPLAY();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Panel w;
            closeWindow(w.x(), w.stage->xWindow());
            // The close ends the process from within a pump.
            waiting::Until([&] {
                // The condition is never true: when closing works, the process ends inside a pump
                // with code 0. Otherwise the wait runs out and the child ends with 3, which the
                // test refuses.
                w.pump();
                return false;
            });
            std::fprintf(stderr, "still running\n");
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(Stage, ClosingAWindowCallsItsQuitHandler)
{
    ZAM_REQUIRE_DISPLAY();
    Trace trace;
    Panel w;
    TavView* closed = nullptr;
    // With a handler set, closing the window calls it in place of ending the process, so the test
    // can go on and look at the result.
    w.stage->onQuit(&quitHandler, &closed);
    closeWindow(w.x(), w.stage->xWindow());
    waiting::Until([&] {
        w.pump();
        return closed != nullptr;
    });
    EXPECT_EQ(closed, w.stage);
    EXPECT_EQ(trace.count("window closed \"Stage test\""), 1);
}

TEST(Stage, TheatersRefuseTheActorsOfStages)
{
    TempDir dir;
    std::string path = dir.file("theater.tav");
    stagetest::writeAll(path, "TAV 1\nmakeups 0\nactors 1\nactor \"TavButton\"\n"
                              "TavActor \"b\" \"\" \"\" 0 1 1 1 0 0 1 0 -1\n"
                              "Tav2dActor 5 40 70 26 21 \"\" \"\"\nTavReliefLabel \"b\" 1 \"\"\n"
                              "TavButton\nend\n");
    unsetenv("TAV_TRACE");
    std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    // The director is made while DISPLAY is unset, so this test needs no X server. The variable is
    // put back right afterwards for the tests that do.
    unsetenv("DISPLAY");
    TavDirector director(nullptr, "stagetest");
    setenv("DISPLAY", display.c_str(), 1);
    TavTheater theater(&director);
    tavtest::CapturedStderr err;
    // A button is a valid actor in a panel, but a theater does not know the class. The read fails
    // and no actor is added.
    EXPECT_FALSE(theater.read(path.c_str()));
    EXPECT_EQ(theater.count(), 0u);
    EXPECT_NE(err.text().find("unknown class \"TavButton\""), std::string::npos) << err.text();
}

TEST(Stage, DraggingAPolylinePointTellsTheHooksOnce)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    ASSERT_TRUE(w.exclusive());
    const Tav2dPoint corners[] = {{20, 20}, {100, 40}, {60, 120}};
    auto* line = new Tav2dPolyline(w.director, 3, corners);
    w.stage->append(line, 0);
    RedFloor hook(w.director);
    w.stage->install(&hook);
    Counter worked;
    line->setCallback(&worked);
    w.pump();
    // Installing and the first drawing may have told the hook already; the count starts at the
    // drag.
    hook.contentsCalls = 0;
    w.drag(100, 40, 150, 90);
    EXPECT_EQ(line->point(1).x, 150);
    EXPECT_EQ(line->point(1).y, 90);
    // However many steps the pointer took, the hook hears of the change once, and so does the
    // callback.
    EXPECT_EQ(hook.contentsCalls, 1);
    EXPECT_EQ(worked.count, 1);
    // The first segment now runs from (20, 20) to (150, 90) and passes about five pixels below
    // this point, so a hit does not have to be exactly on the line.
    EXPECT_EQ(w.stage->contains(Tav2dPoint(140, 80), nullptr), line);
    // Away from the points nothing moves.
    w.drag(40, 30, 80, 30);
    EXPECT_EQ(line->point(0).x, 20);
    EXPECT_EQ(hook.contentsCalls, 1);
    w.stage->remove(&hook);
}

TEST(Stage, ValueActorsFollowTheirDrag)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    ASSERT_TRUE(w.exclusive());
    auto* slider = new TavSlider(w.director, Tav2dRect(10, 10, 112, 16), 0, 100, 0);
    auto* bar = new TavScrollBar(w.director, Tav2dRect(200, 10, 16, 150), 0, 100, 50, 0);
    auto* wheel = new TavThumbWheel(w.director, Tav2dRect(10, 60, 180, 18), 0);
    w.stage->append(slider, 0);
    w.stage->append(bar, 0);
    w.stage->append(wheel, 0);
    Counter moved;
    slider->setCallback(&moved);
    w.pump();
    w.drag(16, 18, 121, 18);
    // The pointer ends near the slider's right edge, and the value stops at the maximum. At x 66,
    // the middle of a slider 112 wide that begins at 10, it is 50.
    EXPECT_EQ(slider->getValue(), 100);
    // The callback runs during the drag as well, not just at its end.
    EXPECT_GT(moved.count, 1);
    w.drag(121, 18, 66, 18);
    EXPECT_EQ(slider->getValue(), 50);
    // Values set by the program are held to the range too.
    slider->setValue(500);
    EXPECT_EQ(slider->getValue(), 100);

    EXPECT_EQ(bar->maximum(), 100);
    // The bar shows 50 of 100, so its value can go no further than 100 - 50 = 50, however far the
    // pointer is taken.
    w.drag(208, 40, 208, 170);
    EXPECT_EQ(bar->getValue(), 50) << "the value stops a visible size short";

    // Across the whole wheel is half a turn, backwards from 0 to 180 too.
    w.drag(20, 69, 110, 69);
    // The wheel is 180 pixels wide, so a drag of 90 pixels turns it by 90 degrees. The two drags
    // back give 0 and then -90, which is kept as 270.
    EXPECT_EQ(wheel->angle(), 90);
    w.drag(110, 69, 20, 69);
    w.drag(110, 69, 20, 69);
    EXPECT_EQ(wheel->angle(), 270);
}

TEST(Stage, RasterFontsAreOnePerNameWithTheirSizes)
{
    ZAM_REQUIRE_DISPLAY();
    TavDirector director("stagetest", nullptr, 0, nullptr);
    TavRasterFont* courier = director.rasterFont("%courier-12-");
    ASSERT_TRUE(courier);
    // One object for a name, so fonts can be compared by pointer.
    EXPECT_EQ(director.rasterFont("%courier-12-"), courier);
    EXPECT_STREQ(courier->getName(), "%courier-12-");
    EXPECT_GT(courier->height(), 6);
    // A fixed font: every character alike.
    EXPECT_EQ(courier->width("iiii"), courier->width("MMMM"));
    EXPECT_EQ(courier->width("ab") * 2, courier->width("abcd"));
    EXPECT_EQ(courier->width(""), 0);
    TavRasterFont* bold = director.rasterFont("helvetica", 14, TavFontBold);
    ASSERT_TRUE(bold);
    // Family, size and style make up the name, with B for bold and nothing after the last dash for
    // a plain font, as in "%courier-12-".
    EXPECT_STREQ(bold->getName(), "%helvetica-14-B");
    // A size that is not possible gives null, not a font of some other size.
    EXPECT_EQ(director.rasterFont("helvetica", -3, 0), nullptr);
}

namespace {

struct KeyCounter : TavAccelerator
{
    // 122 is the code of the letter z, the key the test types.
    KeyCounter() : TavAccelerator(2, 122, 0) {}
    void input2d(TavStage* stage, const TavEvent& event) override
    {
        count++;
        lastStage = stage;
        lastKey = event.key;
        last = event.point();
        lastGlobal = event.globalPoint();
    }
    int count = 0;
    TavStage* lastStage = nullptr;
    unsigned long lastKey = 0;
    Tav2dPoint last, lastGlobal;
};

} // namespace

TEST(Stage, AcceleratorsTakeTheirKey)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    ASSERT_TRUE(w.exclusive());
    auto* z = new KeyCounter;
    w.stage->add(z);
    w.pointerTo(100, 100);
    // Of the two keys only z may reach the accelerator; the x shows that it does not take others.
    w.type("zx");
    EXPECT_EQ(z->count, 1);
    EXPECT_EQ(z->lastStage, w.stage);
    EXPECT_EQ(z->lastKey, 122u);
    // The key's place in the window and on the screen.
    Tav2dRect window = w.stage->globalBBox();
    // The event's two points must differ by exactly the window's place on the screen.
    EXPECT_EQ(z->lastGlobal.x, window.x + z->last.x);
    EXPECT_EQ(z->lastGlobal.y, window.y + z->last.y);
    EXPECT_EQ(z->last.x, 100);
    // The accelerator is not looked at after this. The last key only has to pass without one to
    // take it.
    w.stage->removeAccelerators(1);
    w.type("z");
}

TEST(Stage, FolderTabsShowTheirPageLayer)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    ASSERT_TRUE(w.exclusive());
    const char* tabs[] = {"One", "Two"};
    // The last argument is the layer of the first page, so tab 0 shows layer 1 and tab 1 shows
    // layer 2.
    auto* folder = new TavFolder(w.director, Tav2dRect(5, 5, 200, 150), 2, tabs, 1);
    folder->setName("folder");
    // Both buttons lie at the same place, so which of them a point finds tells which page is
    // showing.
    auto* first = new TavButton(w.director, Tav2dRect(20, 50, 60, 24), "first");
    auto* second = new TavButton(w.director, Tav2dRect(20, 50, 60, 24), "second");
    w.stage->append(folder, 0);
    w.stage->append(first, 1);
    w.stage->append(second, 2);
    EXPECT_TRUE(w.stage->isLayerVisible(1));
    // The second button was appended after the folder, yet its layer stays hidden as long as the
    // first tab is current.
    EXPECT_FALSE(w.stage->isLayerVisible(2));
    Counter turned;
    folder->setCallback(&turned);
    w.pump();
    Tav2dRect tab = folder->tabBox(1);
    w.click(tab.x + tab.width / 2, tab.y + tab.height / 2);
    EXPECT_EQ(folder->getCurrent(), 1);
    EXPECT_EQ(turned.count, 1);
    EXPECT_FALSE(w.stage->isLayerVisible(1));
    EXPECT_TRUE(w.stage->isLayerVisible(2));
    EXPECT_EQ(w.stage->contains(Tav2dPoint(40, 60), nullptr), second);
    // Drawing the focus without a canvas must pass without harm.
    folder->drawFocus2d(nullptr, nullptr, nullptr);
    EXPECT_EQ(w.stage->isAMenu(), 0);
    EXPECT_EQ(w.stage->getFocus(), nullptr);
    EXPECT_EQ(w.stage->getHighlighted(), nullptr);
}

TEST(Stage, FolderTabsAreEditedAndKeptWithTheirModeInBothFileVersions)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    const char* tabs[] = {"One", "Two", "Three"};
    auto* folder = new TavFolder(w.director, Tav2dRect(5, 5, 90, 150), 3, tabs, 1);
    folder->setName("folder");
    w.stage->append(folder, 0);
    EXPECT_TRUE(folder->classInfo()->isA("TavReliefRectangle"));
    folder->setCurrent(2);
    // Taking away a tab before the current one moves the current number down from 2 to 1, so that
    // it still means "Three".
    folder->removeLabel(0);
    EXPECT_EQ(folder->getCurrent(), 1);
    EXPECT_STREQ(folder->getTab(1), "Three");
    folder->setLabel(0, "Deux");
    folder->addLabel("Quatre");
    // There is no tab 7; the call must leave the labels as they are.
    folder->removeLabel(7);
    EXPECT_EQ(folder->getLabels(), (std::vector<std::string>{"Deux", "Three", "Quatre"}));
    Tav2dRect third = folder->tabBox(2);
    EXPECT_EQ(folder->pointToPosition(third.x + 1, third.y + 1), 2);
    // Just below the tab is no tab, which is answered with -1.
    EXPECT_EQ(folder->pointToPosition(third.x + 1, third.y + third.height + 1), -1);
    w.pump();
    folder->fitToContents();
    EXPECT_GT(folder->bbox2d().width, 90);

    // Left to the program, the layers stay as they are when a tab is chosen.
    folder->leaveLayers(1);
    w.stage->showLayer(1);
    // Without leaveLayers this would turn to the third page and hide layer 1.
    folder->setCurrent(2);
    EXPECT_TRUE(w.stage->isLayerVisible(1));
    folder->maxIndexChar(2);

    TempDir dir;
    std::string file = dir.file("folder.tav"), again = dir.file("again.tav");
    ASSERT_TRUE(w.stage->save(file.c_str()));
    std::string text = stagetest::readAll(file);
    // After the labels come the first page's layer, the current tab, the mode that leaves the
    // layers alone, and the highest index character.
    EXPECT_NE(text.find("TavFolder 3 \"Deux\" \"Three\" \"Quatre\" 1 2 1 2"), std::string::npos)
        << text;
    Panel back;
    ASSERT_TRUE(back.stage->read(file.c_str(), -1));
    auto* read = dynamic_cast<TavFolder*>(back.stage->object("folder"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->getCurrent(), 2);
    EXPECT_EQ(read->leavesLayers(), 1);
    EXPECT_EQ(read->getMaxIndexChar(), 2);
    ASSERT_TRUE(back.stage->save(again.c_str()));
    // Writing what was read gives the same bytes, so none of these values is lost or changed on
    // the way.
    EXPECT_EQ(stagetest::readAll(again), text);

    folder->empty();
    EXPECT_EQ(folder->count(), 0u);
    EXPECT_EQ(folder->getCurrent(), 0);

    // A record of version 1 ends after the first layer and the current tab, and has no relief line
    // before it. The folder then gets a thickness of 2 and turns its layers itself.
    stagetest::writeAll(file, "TAV 1\nstage 0 0 200 100\nmakeups 0\nactors 1\n"
                              "actor \"TavFolder\"\n"
                              "TavActor \"old\" \"\" \"\" 0 1 1 1 0 0 1 0 -1\n"
                              "Tav2dActor 0 0 200 100 21 \"\" \"\"\n"
                              "TavFolder 2 \"a\" \"b\" 1 1\nend\n");
    Panel old;
    ASSERT_TRUE(old.stage->read(file.c_str(), -1));
    auto* first = dynamic_cast<TavFolder*>(old.stage->object("old"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getCurrent(), 1);
    EXPECT_EQ(first->thickness(), 2);
    EXPECT_EQ(first->leavesLayers(), 0);

    // Changes the mode alone, from 1 to 3, in the text saved earlier; the reader has to refuse a
    // value it does not know and name it.
    text.replace(text.find(" 1 2 1 2"), 8, " 1 2 3 2");
    stagetest::writeAll(file, text);
    tavtest::CapturedStderr err;
    Panel bad;
    EXPECT_FALSE(bad.stage->read(file.c_str(), -1));
    EXPECT_NE(err.text().find("folder mode 3"), std::string::npos) << err.text();
}

}  // namespace stage_test
