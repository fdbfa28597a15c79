// Popup menus and menu bars: a click on an item calls the callback
// registered under the item's key with the menu, whose chosen index is the
// item's, in menus made by the program and menus read from a panel; keys
// typed after a choice are the window's, never the closed menu's.
#include "dialogtest.h"

#include <tav/menu.h>
#include <tav/menubar.h>
#include <tav/rasterfont.h>
#include <tav/selectproducer.h>

#include <zamkit/render/event.h>

#include <algorithm>
#include <memory>

namespace menu_test {

using stagetest::OtherWindow;
using stagetest::Panel;
using stagetest::Trace;

namespace {

// Records the chosen index of the menu that the callback is called with. An actor that is no popup
// menu gives -2, which differs from the -1 of a menu where nothing has been chosen yet.
struct ChosenIndex : TavCallback
{
    void activate(TavActor* actor) override
    {
        auto* menu = dynamic_cast<TavPopupMenu*>(actor);
        chosen.push_back(menu ? menu->getChosen() : -2);
    }
    // One entry is added per call, so the size also tells how often the callback ran.
    std::vector<long> chosen;
};

// The callback set on an item by pointer rather than by name. It is handed both the menu and the
// item, and keeps those of the latest call only.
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
    // The separator goes in at index 2 and pushes "Grid" to index 3. Callbacks and flags set on an
    // item beforehand move along with it, which the choice of item 3 below relies on.
    menu->addItem(new TavMenuItem(), 2);
    ASSERT_EQ(menu->count(), 4u);
    EXPECT_TRUE(menu->getItem(2)->isSeparator());
    // An index past the end gives null, and a menu where nothing was chosen yet answers -1.
    EXPECT_EQ(menu->getItem(7), nullptr);
    EXPECT_EQ(menu->getChosen(), -1);
    w.stage->append(menu, 0);
    ChosenIndex saved;
    // The item got the name "save" before the stage knew a callback for it, so the name must still
    // find one registered later.
    w.stage->registerCallback("save", &saved);

    // Posts the menu, waits until it is up and clicks the middle of the item. The item box is in
    // the coordinates of the popup's own window, so the click has to name that window. The pumps
    // afterwards let the release and the callback through.
    auto choose = [&](unsigned index) {
        menu->show(Tav2dPoint(300, 300), 0);
        EXPECT_TRUE(waiting::Until([&] {
            w.pump();
            return menu->isShown() != 0;
        }));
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
    // Item 3 has a callback set by pointer and no name, so the counter runs and the callback
    // registered as "save" does not: its record still has one entry.
    EXPECT_EQ(grid.count, 1);
    EXPECT_EQ(grid.lastMenu, menu);
    EXPECT_EQ(grid.lastItem, menu->getItem(3));
    EXPECT_TRUE(menu->getItem(3)->isChecked());
    EXPECT_EQ(menu->getChosen(), 3);
    EXPECT_EQ(saved.chosen.size(), 1u);
    // The trace names the menu, the index and the key, and holds that line once for the one choice
    // of "Save".
    EXPECT_EQ(trace.count("menu \"file\" item 1 \"save\""), 1);

    // The copy has its own items, but a callback set by pointer is shared: both menus point to the
    // same counter.
    std::unique_ptr<TavActor> copy(menu->copy());
    auto* twin = dynamic_cast<TavPopupMenu*>(copy.get());
    ASSERT_TRUE(twin);
    EXPECT_EQ(twin->count(), 4u);
    EXPECT_STREQ(twin->getItem(1)->getCallbackName(), "save");
    EXPECT_EQ(twin->getItem(3)->getCallback(), &grid);
    // The panel holds the menu; what a program set on an item by pointer
    // stays with the program.
    stagetest::TempDir dir;
    ASSERT_TRUE(w.stage->save(dir.file("menu.tav").c_str()));
    EXPECT_NE(stagetest::readAll(dir.file("menu.tav")).find("actors 1\n"), std::string::npos);

    // Removing the first item moves the others down by one. The text comes back with its leading
    // control character still in place.
    menu->removeItem(0);
    EXPECT_EQ(menu->count(), 3u);
    EXPECT_STREQ(menu->getItem(0)->getText(), "\x17Save");
}

namespace {

// Opens the bar's title with a click and clicks the item of the menu (or
// of the cascade shown from the item before).
struct BarDriver
{
    // The driver owns neither the panel nor the bar; both must outlive it.
    Panel& w;
    TavMenuBar* bar;

    // Pumps until the menu is in the wanted state. The result of the wait is dropped, so running
    // out of time fails nothing here: a caller that depends on the state must check it. isShown
    // gives an int, which is turned into a bool so that any nonzero value equals true.
    void waitShown(TavPopupMenu* menu, bool shown)
    {
        waiting::Until([&] {
            w.pump();
            return bool(menu->isShown()) == shown;
        });
        w.pump();
    }
    // The title box is in the coordinates of the panel's stage, so the click names no window. The
    // title must have a menu, because the wait asks that menu whether it is shown.
    void openTitle(unsigned title)
    {
        Tav2dRect t = bar->titleBox(title);
        w.click(t.x + t.width / 2, t.y + t.height / 2);
        waitShown(bar->getMenu(title), true);
    }
    // The menu must already be shown, as the click goes to its window. If the item's callback
    // opens a dialog, that dialog runs to its end within the click and the pumps, before this
    // returns.
    void clickItem(TavPopupMenu* menu, unsigned index)
    {
        Tav2dRect r = menu->itemBox(index);
        w.click(r.x + r.width / 2, r.y + r.height / 2, menu->xWindow());
        for (int i = 0; i < 5; i++)
            w.pump();
        // Apart by more than a double click.
        usleep(ZamGetDoubleClickPeriod() * 1000 + 50000);
    }
};

} // namespace

// The item's action, as the editor's "Save as" and "Version": at once, or
// through a dialog that the user cancels or answers with Return in its
// field.  Only its first run opens the dialog.
struct DialogItem : TavMenuItemCallback
{
    // AtOnce returns without a dialog, Cancelled clicks "cancel" in a question, and Answered types
    // into a prompt and ends it with Return.
    enum Ending { AtOnce, Cancelled, Answered };

    DialogItem(stagetest::Panel& w) : w(w) {}
    void activate(TavPopupMenu*, TavMenuItem*) override
    {
        // The run is counted before anything else, so a choice made again by mistake shows in
        // runs. It returns without opening a second dialog, which would otherwise wait in the
        // middle of the test for an answer.
        if (++runs > 1 || ending == AtOnce)
            return;
        if (ending == Cancelled) {
            TavQuestionDialog question(w.director, "Version");
            dialogtest::DeadlineGuard guard(question);
            // The answerer must be in place before get is called, since get does not return until
            // the dialog has ended.
            dialogtest::Answerer canceller(dialogtest::clickOn(w, question, "cancel"));
            question.get(0, 0);
            return;
        }
        TavPromptString prompt(w.director, "Save as :", nullptr, nullptr);
        dialogtest::DeadlineGuard guard(prompt);
        // Returning false means the prompt's window is not up yet and nothing was typed. Keys sent
        // before that point would go to another window. The lambda refers to prompt, which is
        // declared earlier and so outlives the answerer.
        dialogtest::Answerer typist([this, &prompt] {
            if (!dialogtest::viewable(w.x(), prompt.stage()->xWindow()))
                return false;
            w.type("ab\r", false);
            return true;
        });
        // A null result means the prompt gave no string, so answered is true only if Return in the
        // field was accepted.
        answered = prompt.get(0, 1) != nullptr;
    }

    stagetest::Panel& w;
    // The test sets ending, and sets runs and answered back, between passes; activate changes only
    // the last two.
    Ending ending = AtOnce;
    int runs = 0;
    bool answered = false;
};

// Counts the presses of one key that reach the stage.
struct KeyCount : TavAccelerator
{
    // Listens for presses only, so one key typed and released counts once.
    explicit KeyCount(unsigned long code) : TavAccelerator(TavEvKeyDown, code, 0) {}
    void input2d(TavStage*, const TavEvent&) override { count++; }
    int count = 0;
};

TEST(Menu, KeysTypedAfterAPullDownsChoiceRunNothingAgainAndReachTheStage)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w(300, 200);
    const char* items[] = {"\027Open", "\027Save"};
    auto* file = new TavPopupMenu(w.director, 2, items, 2, nullptr);
    DialogItem save(w);
    file->getItem(1)->setCallback(&save);
    // The control character is written in octal because a hexadecimal escape would also take the F
    // of "File" as one of its digits. "\027" and "\x17" are the same character.
    const char* titles[] = {"\027File"};
    TavPopupMenu* menus[] = {file};
    auto* bar = new TavMenuBar(w.director, Tav2dRect(0, 0, 300, 28), 1, titles, menus);
    w.stage->append(bar, 0);
    ASSERT_TRUE(w.exclusive());
    BarDriver d{w, bar};

    // Nine passes over one menu: each way the action can end, with Return, a space and the first
    // letter of "Save". These are keys that could choose an item if the closed menu still received
    // them.
    for (DialogItem::Ending ending : {DialogItem::AtOnce, DialogItem::Cancelled,
                                      DialogItem::Answered})
        for (const char* key : {"\r", " ", "s"}) {
            SCOPED_TRACE(testing::Message() << "ending " << ending << ", key " << int(key[0]));
            // Setting runs back to 0 matters as much as the ending: with a count left over,
            // activate would return early and no dialog would open in this pass.
            save.ending = ending;
            save.runs = 0;
            // The user works in the window, then chooses File > Save.
            w.click(250, 100);
            // Without the pause, the click in the window and the one on the title could be taken
            // together as a double click.
            usleep(ZamGetDoubleClickPeriod() * 1000 + 50000);
            d.openTitle(0);
            d.clickItem(file, 1);
            ASSERT_EQ(save.runs, 1);
            // Makes sure that the dialog really ended as this pass asks before the keys are tried.
            EXPECT_EQ(save.answered, ending == DialogItem::Answered);
            save.answered = false;

            // The accelerator is matched by key symbol. For a space and for "s" that equals the
            // character code, but Return has a symbol of its own, so "\r" has to be translated.
            KeyCount typed(*key == '\r' ? XK_Return : (unsigned long)*key);
            w.stage->add(&typed);
            // The pointer is only moved, not clicked. A click could itself hand the keys to the
            // window and hide a menu that had kept them.
            w.pointerTo(250, 100);
            w.type(key);
            w.pump();
            // typed lives for one pass, so the stage must let go of it before the pass ends.
            w.stage->remove(&typed);
            // Both halves are needed: the key must not run the item again, and it must reach the
            // stage exactly once rather than get lost.
            EXPECT_EQ(save.runs, 1);
            EXPECT_EQ(typed.count, 1);
        }
}

namespace {

// Where the user had the keys before the press on the bar's title: a field
// beside the bar, a field of another window, or a stage inside the bar's
// window (as the editor's 2D buffers), whose accelerator answers Ctrl+D.
enum class KeysIn { FieldBeside, FieldOfAnotherWindow, InnerStage };
// How the pull-down closes.
enum class Closing { Choice, Escape, ClickElsewhere };

// Words for the failure message, so that a failing pass names its combination.
const char* name(KeysIn in)
{
    return in == KeysIn::FieldBeside            ? "a field beside the bar"
           : in == KeysIn::FieldOfAnotherWindow ? "a field of another window"
                                                : "a stage inside the bar's window";
}

const char* name(Closing closing)
{
    return closing == Closing::Choice   ? "an item chosen"
           : closing == Closing::Escape ? "Escape"
                                        : "a click elsewhere";
}

} // namespace

TEST(Menu, APullDownClosedGivesTheKeysBackWhereTheUserHadThem)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w(300, 200);
    const char* items[] = {"\027Open", "\027Save"};
    auto* file = new TavPopupMenu(w.director, 2, items, 2, nullptr);
    const char* titles[] = {"\027File"};
    TavPopupMenu* menus[] = {file};
    auto* bar = new TavMenuBar(w.director, Tav2dRect(0, 0, 300, 28), 1, titles, menus);
    w.stage->append(bar, 0);
    auto* beside = new TavTextField(w.director, Tav2dRect(10, 40, 200, 24), "");
    w.stage->append(beside, 0);
    TavStage inner(w.stage, Tav2dRect(10, 80, 200, 100));
    inner.show();
    // Code 4 is the character that Ctrl+D produces: D is the fourth letter, and Ctrl keeps the low
    // five bits of its code.
    KeyCount duplicate(4);
    inner.add(&duplicate);
    OtherWindow other(w);
    TavTextField* there = other.field;
    // The inner stage is a window of its own, and the clicks and keys meant for it need that
    // window to be up first.
    screen::WaitForViewable(w.x(), inner.xWindow(), [&w] { w.pump(); });
    ASSERT_TRUE(w.exclusive({other.stage.xWindow()}));
    BarDriver d{w, bar};
    // Presses one key, with another held down if given. No held key is passed on as keycode 0.
    auto key = [&w](KeySym sym, KeySym held = NoSymbol) {
        screen::Key(w.x(), XKeysymToKeycode(w.x(), sym),
                    held == NoSymbol ? 0 : XKeysymToKeycode(w.x(), held));
        w.pump();
    };

    // Nine passes: each place where the keys can be, with each way of closing. The same menu,
    // fields and stage serve them all, so a pass must start from cleared counts and texts.
    for (KeysIn in : {KeysIn::FieldBeside, KeysIn::FieldOfAnotherWindow, KeysIn::InnerStage})
        for (Closing closing : {Closing::Choice, Closing::Escape, Closing::ClickElsewhere}) {
            SCOPED_TRACE(std::string(name(in)) + ", " + name(closing));
            beside->setText("");
            there->setText("");
            duplicate.count = 0;
            // Where the user clicks to work, and types later.
            ::Window window = in == KeysIn::FieldOfAnotherWindow ? other.stage.xWindow()
                              : in == KeysIn::InnerStage         ? inner.xWindow()
                                                                 : w.stage->xWindow();
            // The place is in the coordinates of the window chosen above. For the inner stage the
            // box of size 1 gives the point (150, 80) itself, since 1 / 2 is 0. For the field
            // beside the bar the middle is (10 + 100, 40 + 12), that is (110, 52).
            Tav2dRect place = in == KeysIn::FieldOfAnotherWindow ? there->bbox2d()
                              : in == KeysIn::InnerStage         ? Tav2dRect(150, 80, 1, 1)
                                                                 : beside->bbox2d();
            const int px = place.x + place.width / 2, py = place.y + place.height / 2;
            // This click gives the keys to the place under test. They must come back there once
            // the menu has taken them and closed.
            w.click(px, py, window);
            usleep(ZamGetDoubleClickPeriod() * 1000 + 50000);

            d.openTitle(0);
            switch (closing) {
            case Closing::Choice:
                // Item 0 has no callback, so the choice closes the menu and runs nothing that
                // could move the keys.
                d.clickItem(file, 0);
                break;
            case Closing::Escape:
                key(XK_Escape);
                break;
            case Closing::ClickElsewhere:
                // The point is 10 pixels in from the bottom right corner of the screen and is
                // given relative to the root window, not to the bar's window.
                w.click(DisplayWidth(w.x(), DefaultScreen(w.x())) - 10,
                        DisplayHeight(w.x(), DefaultScreen(w.x())) - 10, DefaultRootWindow(w.x()));
                break;
            }
            d.waitShown(file, false);

            // Moving the pointer without a click is the heart of the test: the closing of the
            // menu, not a new press, has to have given the keys back.
            w.pointerTo(px, py, window);
            if (in == KeysIn::InnerStage) {
                // The count was cleared at the start of the pass, so 1 means that this Ctrl+D
                // arrived, and arrived once.
                key(XK_d, XK_Control_L);
                EXPECT_EQ(duplicate.count, 1);
            } else {
                // The fields were emptied for this pass, so exactly "ab" shows that both keys
                // arrived in the right field and neither came twice.
                w.type("ab");
                EXPECT_STREQ((in == KeysIn::FieldBeside ? beside : there)->getText(), "ab");
            }
        }
    // The accelerator is destroyed before the inner stage, being declared after it, so it is taken
    // off first.
    inner.remove(&duplicate);
}

TEST(Menu, MenuBarReadFromAPanelCallsTheNamesOfItsItems)
{
    ZAM_REQUIRE_DISPLAY();
    stagetest::TempDir dir;
    std::string file = dir.file("bar.tav");
    Panel w(300, 200);
    {
        const char* rides[] = {"Ride one", "Ride two", "Ride three", "Speed"};
        auto* ride = new TavPopupMenu(w.director, 4, rides, 2, nullptr);
        ride->setName("ride");
        const char* keys[] = {"cbroller1", "cbroller2", "cbroller3"};
        for (unsigned i = 0; i < 3; i++)
            ride->getItem(i)->setCallbackName(keys[i]);
        const char* speeds[] = {"Low", "High"};
        auto* speed = new TavPopupMenu(w.director, 2, speeds, 2, nullptr);
        speed->setName("speed");
        speed->getItem(1)->setCallbackName("cbhigh");
        // "Speed" gets a sub-menu instead of a callback name. Saving the bar therefore has to
        // write a menu inside a menu, and reading has to rebuild it.
        ride->getItem(3)->setSubMenu(speed, 1);
        const char* quits[] = {"Quit"};
        auto* quit = new TavPopupMenu(w.director, 1, quits, 2, nullptr);
        quit->getItem(0)->setCallbackName("cbquit");
        const char* titles[] = {"\027File", "\027Ride"};
        TavPopupMenu* menus[] = {quit, ride};
        auto* bar = new TavMenuBar(w.director, Tav2dRect(0, 0, 300, 28), 2, titles, menus);
        bar->setName("menubar");
        w.stage->append(bar, 0);
        ASSERT_TRUE(w.stage->save(file.c_str()));
        // The stage is emptied before the file is read, so the bar found under "menubar"
        // afterwards can only come from the file. The pointers of this block end with it.
        w.stage->empty(1);
    }
    ASSERT_TRUE(w.stage->read(file.c_str(), -1));
    auto* bar = dynamic_cast<TavMenuBar*>(w.stage->object("menubar"));
    ASSERT_TRUE(bar);
    // Three names share the record rides: the index stored there tells which of the three items
    // was chosen. The callbacks are registered after the reading, so the names in the file must
    // find them later.
    ChosenIndex rides, quits, high;
    w.stage->registerCallback("cbroller1", &rides);
    w.stage->registerCallback("cbroller2", &rides);
    w.stage->registerCallback("cbroller3", &rides);
    w.stage->registerCallback("cbquit", &quits);
    w.stage->registerCallback("cbhigh", &high);
    Trace trace;
    ASSERT_TRUE(w.exclusive());
    w.stage->drawAll(nullptr, 1);
    w.pump();

    // The titles are drawn: some pixels of the first differ from the bar.
    Tav2dRect t = bar->titleBox(0);
    // The first pixel stands for the bar's plain colour and the others are compared with it.
    // Asking for more than 10 differing pixels keeps a stray one from passing as text.
    auto title = w.pixels(t.x, t.y, t.width, t.height);
    int differ = 0;
    for (const auto& p : title)
        differ += !(p == title.front());
    EXPECT_GT(differ, 10);

    BarDriver d{w, bar};
    TavPopupMenu* ride = bar->getMenu(1);
    d.openTitle(1);
    ASSERT_TRUE(ride->isShown());
    // The menu lies below its title.
    XWindowAttributes a;
    // The window's place is compared with the lower left corner of the title, which is first
    // translated from the stage's coordinates to those of the root window. A difference below or
    // equal to 2 pixels is let through.
    XGetWindowAttributes(w.x(), ride->xWindow(), &a);
    int sx = 0, sy = 0;
    ::Window child;
    XTranslateCoordinates(w.x(), w.stage->xWindow(), DefaultRootWindow(w.x()), bar->titleBox(1).x,
                          bar->titleBox(1).y + bar->titleBox(1).height, &sx, &sy, &child);
    EXPECT_NEAR(a.x, sx, 2);
    EXPECT_NEAR(a.y, sy, 2);
    d.clickItem(ride, 1);
    EXPECT_FALSE(ride->isShown());
    // The second ride has index 1, and its name is looked up on the stage exactly once.
    ASSERT_EQ(rides.chosen.size(), 1u);
    EXPECT_EQ(rides.chosen[0], 1);
    EXPECT_EQ(trace.count("menu \"ride\" item 1 \"cbroller2\""), 1);

    // A sub-menu's item calls its name with the sub-menu.
    // A second click on the item opens its cascade at once.
    d.openTitle(1);
    d.clickItem(ride, 3);
    d.clickItem(ride, 3);
    TavPopupMenu* speed = ride->getItem(3)->getSubMenu();
    ASSERT_TRUE(speed);
    d.waitShown(speed, true);
    ASSERT_TRUE(speed->isShown());
    ::Window cascade = speed->xWindow();
    Tav2dRect high1 = speed->itemBox(1);
    w.click(high1.x + high1.width / 2, high1.y + high1.height / 2, cascade);
    for (int i = 0; i < 5; i++)
        w.pump();
    // The stored index is 1, the place of "High" in the sub-menu. Had the callback been given the
    // menu above it, the index would not be that of "High". The earlier choice of a ride stays the
    // only one in its record.
    ASSERT_EQ(high.chosen.size(), 1u);
    EXPECT_EQ(high.chosen[0], 1);
    EXPECT_EQ(speed->getChosen(), 1);
    EXPECT_EQ(rides.chosen.size(), 1u);
    usleep(ZamGetDoubleClickPeriod() * 1000 + 50000);

    // A click outside the menu closes it and calls nothing.
    d.openTitle(0);
    // The point lies inside the panel, below the bar and away from the open menu of the first
    // title.
    w.click(250, 150);
    d.waitShown(bar->getMenu(0), false);
    EXPECT_FALSE(bar->getMenu(0)->isShown());
    EXPECT_TRUE(quits.chosen.empty());
    usleep(ZamGetDoubleClickPeriod() * 1000 + 50000);
    d.openTitle(0);
    // Choosing "Quit" now does run its callback, so the empty record just before was due to the
    // click outside and not to a name that found nothing. The other two records must not have
    // grown.
    d.clickItem(bar->getMenu(0), 0);
    ASSERT_EQ(quits.chosen.size(), 1u);
    EXPECT_EQ(quits.chosen[0], 0);
    EXPECT_EQ(rides.chosen.size(), 1u);
    EXPECT_EQ(high.chosen.size(), 1u);
}

TEST(Menu, MenuBarTitlesChangeInPlace)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    const char* titles[] = {"A", "B"};
    // A null array of menus is allowed: the titles then stand without menus.
    TavMenuBar bar(w.director, Tav2dRect(0, 0, 200, 24), 2, titles, nullptr);
    // Index 1 puts the new title between the two, and -1 appends, which gives A, Stage, B, Last.
    bar.insertItem(1, "Stage", new TavPopupMenu(w.director, 0, nullptr, 2, nullptr));
    bar.insertItem(-1, "Last", nullptr);
    ASSERT_EQ(bar.count(), 4u);
    EXPECT_STREQ(bar.getLabel(1), "Stage");
    EXPECT_TRUE(bar.getMenu(1));
    EXPECT_STREQ(bar.getLabel(3), "Last");
    EXPECT_GT(bar.titleBox(1).x, bar.titleBox(0).x);
    // Removing "Stage" brings B back to index 1 and leaves three titles.
    bar.removeItem(1);
    bar.setLabel(0, "First");
    EXPECT_STREQ(bar.getLabel(0), "First");
    EXPECT_STREQ(bar.getLabel(1), "B");
    EXPECT_EQ(bar.getLabel(9), nullptr);
    // The copy is taken before the bar is emptied and must keep its three titles, so the two
    // cannot share one list.
    std::unique_ptr<TavActor> copy(bar.copy());
    bar.empty();
    EXPECT_EQ(bar.count(), 0u);
    EXPECT_EQ(dynamic_cast<TavMenuBar*>(copy.get())->count(), 3u);
}

TEST(Menu, AFittedMenuBarEndsAfterItsLastTitle)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    const char* titles[] = {"File", "Edit", "A longer title"};
    // The box starts out too high for one row of text, so the fit has to shrink it, while its
    // corner at (10, 20) must stay.
    TavMenuBar bar(w.director, Tav2dRect(10, 20, 40, 60), 3, titles, nullptr);
    bar.setThickness(2);
    bar.fitToContents();
    Tav2dRect fitted = bar.bbox2d(), last = bar.titleBox(2);
    EXPECT_EQ(fitted.x, 10);
    EXPECT_EQ(fitted.y, 20);
    // The bar ends one relief of 2 pixels after the last title, which is why the thickness is set
    // before the fit.
    EXPECT_EQ(fitted.x + fitted.width, last.x + last.width + 2);
    EXPECT_LT(fitted.height, 60);
    EXPECT_GT(last.height, 0);
}

TEST(Menu, TornOffMenuStaysOpenAndItsItemsChoose)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    ASSERT_TRUE(w.exclusive());
    const char* labels[] = {"Low", "Medium", "High"};
    auto* menu = new TavPopupMenu(w.director, 3, labels, 2, nullptr);
    menu->setName("speed");
    // The items share one name, so only the recorded index can tell them apart.
    for (unsigned i = 0; i < 3; i++)
        menu->getItem(i)->setCallbackName("cbspeed");
    w.stage->append(menu, 0);
    ChosenIndex speeds;
    w.stage->registerCallback("cbspeed", &speeds);

    // Nothing while tearing off is off.
    menu->tearOff(Tav2dPoint(300, 100));
    EXPECT_FALSE(menu->isTornOff());
    // The same call to tearOff was ignored just before, so it is this switch that lets it work.
    menu->enableTearOff(1);
    menu->tearOff(Tav2dPoint(300, 100));
    ASSERT_TRUE(menu->isTornOff());
    ::Window torn = menu->tornOffWindow();
    // Asks the menu for its torn-off window on each call instead of using a stored one, so the
    // check also holds after the items change, when the window may be another.
    auto viewable = [&] {
        XWindowAttributes a;
        return XGetWindowAttributes(w.x(), menu->tornOffWindow(), &a) &&
               a.map_state == IsViewable;
    };
    waiting::Until([&] {
        w.pump();
        return viewable();
    });
    ASSERT_TRUE(viewable());
    // The clicks that follow land on whichever window is on top at that point, so the torn-off one
    // is raised first.
    XRaiseWindow(w.x(), torn);
    w.pump();

    // Two choices are made without opening the menu again in between, the last item first, so the
    // records must read 2 and then 0.
    for (unsigned index : {2u, 0u}) {
        Tav2dRect r = menu->tornOffItemBox(index);
        w.click(r.x + r.width / 2, r.y + r.height / 2, menu->tornOffWindow());
        for (int i = 0; i < 5; i++)
            w.pump();
    }
    ASSERT_EQ(speeds.chosen.size(), 2u);
    EXPECT_EQ(speeds.chosen[0], 2);
    EXPECT_EQ(speeds.chosen[1], 0);
    // It stays open, and follows a change of the items.
    EXPECT_TRUE(menu->isTornOff());
    // An index of -1 appends, so "Faster" becomes item 3. The window is waited for again before
    // that row is clicked.
    menu->addItem(new TavMenuItem("Faster", "cbspeed"), -1);
    ASSERT_TRUE(menu->isTornOff());
    waiting::Until([&] {
        w.pump();
        return viewable();
    });
    Tav2dRect r = menu->tornOffItemBox(3);
    // A row without height would mean that the torn-off window has not taken in the new item, and
    // the click would prove nothing.
    ASSERT_GT(r.height, 0);
    w.click(r.x + r.width / 2, r.y + r.height / 2, menu->tornOffWindow());
    for (int i = 0; i < 5; i++)
        w.pump();
    ASSERT_EQ(speeds.chosen.size(), 3u);
    EXPECT_EQ(speeds.chosen[2], 3);

    // Switching tearing off back off also closes the window that is already torn off.
    menu->enableTearOff(0);
    EXPECT_FALSE(menu->isTornOff());
}

TEST(Menu, MakeUpFontSizesTheItems)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    const char* labels[] = {"Item"};
    TavRasterFont* large = w.director->rasterFont("%courier-24-");
    ASSERT_TRUE(large);
    TavMakeUp* makeUp = w.director->makeUp(nullptr, large);
    // The two menus have the same label and relief and differ only in the make-up, so the font
    // alone explains a higher row.
    TavPopupMenu plain(w.director, 1, labels, 2, nullptr);
    TavPopupMenu sized(w.director, 1, labels, 2, makeUp);
    EXPECT_EQ(sized.getFont(), large);
    EXPECT_GT(sized.itemBox(0).height, plain.itemBox(0).height);
    std::unique_ptr<TavActor> copy(sized.copy());
    // The copy refers to the same font object instead of having one of its own.
    EXPECT_EQ(dynamic_cast<Tav2dActor*>(copy.get())->getFont(), large);
}

// A menu posted without a grab by a press in another window gets that
// press's drag and release handed on, in the posted window's coordinates:
// the drag selects the item under it, the release chooses it; the keys
// step through the items as in the posted window.
TEST(Menu, EventsHandedOnDriveThePostedMenu)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    const char* labels[] = {"New", "Save", "Grid"};
    auto* menu = new TavPopupMenu(w.director, 3, labels, 2, nullptr);
    w.stage->append(menu, 0);
    ItemCounter chosen;
    for (unsigned i = 0; i < 3; i++)
        menu->getItem(i)->setCallback(&chosen);

    // The menu is not posted yet, so it must refuse the event with 0 and have a posted box without
    // width.
    TavEvent drag;
    drag.type = TavEvButtonDragged;
    drag.button = 3;
    EXPECT_EQ(menu->handleEvent(drag), 0);
    EXPECT_EQ(menu->postedBox().width, 0);

    // Waits for the box to have a width as well as for the menu to be shown, because the positions
    // below are worked out from that box.
    auto post = [&] {
        menu->show(Tav2dPoint(200, 150), 0);
        waiting::Until([&] {
            w.pump();
            return menu->isShown() && menu->postedBox().width > 0;
        });
    };
    post();
    ASSERT_TRUE(menu->isShown());
    Tav2dRect box = menu->postedBox();
    EXPECT_EQ(box.x, 200);
    EXPECT_EQ(box.y, 150);
    // The posted window has to reach at least to the bottom of the last row, or the drag to that
    // row would end outside it.
    EXPECT_GE(box.height, menu->itemBox(2).y + menu->itemBox(2).height);

    Tav2dRect grid = menu->itemBox(2);
    // x and y are relative to the posted window. The global position adds the window's corner at
    // (200, 150), so both describe the same point on the screen.
    drag.x = float(grid.x + grid.width / 2);
    drag.y = float(grid.y + grid.height / 2);
    drag.globalX = drag.x + float(box.x);
    drag.globalY = drag.y + float(box.y);
    EXPECT_EQ(menu->handleEvent(drag), 1);
    // The release is a copy of the drag with another type, so it has the same point and button and
    // lands on the item the drag selected.
    TavEvent release = drag;
    release.type = TavEvButtonUp;
    // A result of 1 says that the menu used the event. The choice itself is checked after a pump.
    EXPECT_EQ(menu->handleEvent(release), 1);
    w.pump();
    EXPECT_EQ(chosen.count, 1);
    EXPECT_EQ(chosen.lastItem, menu->getItem(2));
    EXPECT_EQ(menu->getChosen(), 2);
    EXPECT_FALSE(menu->isShown());

    // Down twice from no selection, then Return: the second item.
    post();
    TavEvent key;
    key.type = TavEvKeyDown;
    key.key = XK_Down;
    // The first Down selects item 0 and the second item 1.
    menu->handleEvent(key);
    menu->handleEvent(key);
    // Return chooses when it is let go: only its release is handed on, with no press before it.
    key.type = TavEvKeyUp;
    key.key = XK_Return;
    EXPECT_EQ(menu->handleEvent(key), 1);
    w.pump();
    EXPECT_EQ(chosen.count, 2);
    EXPECT_EQ(menu->getChosen(), 1);
    EXPECT_FALSE(menu->isShown());
}

namespace {

// Picks every item, as an editor's copy of a menu does.
struct PicksAll : TavPopupMenuRole
{
    int isSelectable(TavMenuItem*) const override { return 1; }
};

} // namespace

TEST(Menu, InPlaceMenuDrawsItsItemsAndPicksThemOnTheStage)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    ASSERT_TRUE(w.exclusive());
    const char* labels[] = {"One", "Two", "Three"};
    auto* menu = new TavPopupMenu(w.director, 3, labels, 2, nullptr);
    menu->addItem(new TavMenuItem(), 1);
    // With the separator at index 1 the rows are One, separator, Two, Three, so index 3 is
    // "Three".
    menu->setItemFlag(3, TavMenuInsensitive, 1);
    menu->fitToContents();
    // The first four numbers leave size and direction alone, and the last two move the menu to
    // (20, 15).
    menu->apply2d(Tav2dMatrix(1, 0, 0, 1, 20, 15));
    EXPECT_EQ(menu->bbox2d().x, 20);
    EXPECT_EQ(menu->bbox2d().y, 15);
    // The rows fill the menu inside its relief, one under the other.
    Tav2dRect first = menu->placedItemBox(0), last = menu->placedItemBox(3);
    // The relief is 2 pixels wide, so the first row starts at 17 and the last ends 2 above the
    // menu's lower edge. Unlike itemBox, placedItemBox answers in the stage's coordinates, and it
    // gives an empty box for index 4, which is past the end.
    EXPECT_EQ(first.y, 15 + 2);
    EXPECT_EQ(last.y + last.height, menu->bbox2d().y + menu->bbox2d().height - 2);
    EXPECT_LT(menu->placedItemBox(1).height, first.height);
    EXPECT_EQ(menu->placedItemBox(4).width, 0);
    menu->setVisible(1);
    TavPopupMenuRole role;
    menu->setRole(&role);
    ChosenIndex picked;
    menu->setCallback(&picked);
    w.stage->append(menu, 0);
    w.stage->drawAll(nullptr, 1);
    w.pump();

    auto centre = [&](unsigned index) {
        Tav2dRect r = menu->placedItemBox(index);
        return std::make_pair(r.x + r.width / 2, r.y + r.height / 2);
    };
    // Takes three pixels close to the right end of the row, away from the label at its start, so a
    // change there comes from how the row is drawn and not from its text.
    auto rowPixels = [&](unsigned index) {
        Tav2dRect r = menu->placedItemBox(index);
        return w.pixels(r.x + r.width - 4, r.y + 1, 3, 1);
    };
    // Must be read before the click, as it is what the selected row is compared with.
    auto unselected = rowPixels(2);
    // A press picks an item: it is selected, drawn so, and the callback runs.
    auto [x2, y2] = centre(2);
    w.click(x2, y2);
    EXPECT_TRUE(waiting::Until([&] {
        w.pump();
        return menu->getSelected() == 2 && picked.chosen.size() == 1;
    }));
    EXPECT_TRUE(waiting::Until([&] { return rowPixels(2) != unselected; }));

    // Neither a separator nor an insensitive item is picked by the plain
    // role; a role that picks all takes both.
    for (unsigned index : {1u, 3u}) {
        auto [x, y] = centre(index);
        w.click(x, y);
        // One pump is enough here because nothing is expected to change: item 2 must stay
        // selected.
        w.pump();
        EXPECT_EQ(menu->getSelected(), 2) << index;
    }
    PicksAll all;
    menu->setRole(&all);
    for (unsigned index : {1u, 3u}) {
        auto [x, y] = centre(index);
        w.click(x, y);
        EXPECT_TRUE(waiting::Until([&] {
            w.pump();
            return menu->getSelected() == long(index);
        })) << index;
    }

    // The selection follows its item as items come and go.
    struct Case
    {
        const char* change;
        std::function<void()> run;
        long selected;
    };
    // The cases run in order on one menu, where item 3 is selected at the start. An item put in
    // before it makes that 4, one appended changes nothing, one removed before it makes it 3, and
    // removing the item itself leaves -1.
    const Case cases[] = {
        {"insert before", [&] { menu->addItem(new TavMenuItem("Zero"), 0); }, 4},
        {"append", [&] { menu->addItem(new TavMenuItem("Five"), -1); }, 4},
        {"remove before", [&] { menu->removeItem(1); }, 3},
        {"remove it", [&] { menu->removeItem(3); }, -1},
    };
    for (const Case& c : cases) {
        c.run();
        EXPECT_EQ(menu->getSelected(), c.selected) << c.change;
    }
    // The roles are local and end before the panel that holds the menu, so the menu must let go of
    // them first.
    menu->setRole(nullptr);
}

// A panel's popup menu is hidden: its program posts it.  While a producer
// edits the panel it stands in place, fitted to its items when its record
// gives it no size, and is picked, marked and copied as any actor there;
// without the producer it hides again.
TEST(Menu, AHiddenMenuStandsInPlaceWhileItsStageIsEdited)
{
    ZAM_REQUIRE_DISPLAY();
    stagetest::TempDir dir;
    const std::string panel = dir.file("menu.tav");
    // The record places the menu at 30, 40 with a width and height of 0, so any size it has later
    // must come from its items.
    stagetest::writeAll(panel, "TAV 1\nstage 0 0 240 200\nmakeups 0\nactors 1\n"
                               "actor \"TavPopupMenu\"\n"
                               "TavActor \"edit\" \"\" \"\" 0 0 1 1 0 0 1 0 -1\n"
                               "Tav2dActor 30 40 0 0 20 \"\" \"\"\n"
                               "TavPopupMenu 2 0 3\n"
                               "item 0 0 \"Cut\" \"cut\" 0\n"
                               "item 3 0 \"\" \"\" 0\n"
                               "item 0 0 \"Paste\" \"paste\" 0\nend\n");
    Panel w;
    ASSERT_TRUE(w.exclusive());
    ASSERT_TRUE(w.stage->read(panel.c_str(), -1));
    auto* menu = dynamic_cast<TavPopupMenu*>(w.stage->object("edit"));
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(menu->isVisible());
    w.stage->drawAll(nullptr, 1);
    w.pump();
    auto place = [&] { return menu->bbox2d(); };
    // The row of "Cut" counts as drawn once a pixel in it differs from the first. A row of one
    // flat colour means that no text is there.
    auto drawn = [&] {
        Tav2dRect r = menu->placedItemBox(0);
        std::vector<tavtest::RGB> row = w.pixels(r.x, r.y, r.width, r.height);
        return std::any_of(row.begin(), row.end(),
                           [&](const tavtest::RGB& p) { return !(p == row.front()); });
    };
    EXPECT_FALSE(drawn());
    // The point is 10 pixels in from the left edge and 3 below the top of the "Paste" row. It is
    // kept for the whole test, so the same spot is tried before, during and after the editing.
    const int x = place().x + 10, y = menu->placedItemBox(2).y + 3;
    EXPECT_EQ(w.stage->contains(Tav2dPoint(x, y), nullptr), nullptr);

    TavSelectProducer producer(w.stage, nullptr);
    w.stage->setProducer(&producer);
    EXPECT_EQ(place().x, 30);
    EXPECT_EQ(place().y, 40);
    // The height runs from the top at 40 to the bottom of the last row, plus the 2 pixels of
    // relief below it.
    EXPECT_EQ(place().height, menu->placedItemBox(2).y + menu->placedItemBox(2).height + 2 - 40);
    EXPECT_GT(place().width, menu->placedItemBox(2).height);
    EXPECT_TRUE(waiting::Until([&] {
        w.pump();
        return drawn();
    }));
    EXPECT_FALSE(menu->isVisible()) << "the menu's own flag is kept";
    w.click(x, y);
    EXPECT_TRUE(waiting::Until([&] {
        w.pump();
        return menu->isSelected() != 0;
    }));
    int corner = -1;
    // Two pixels outside the upper left corner there is no menu to hit, only the handle of a
    // selected actor.
    EXPECT_EQ(w.stage->handleAt(Tav2dPoint(place().x - 2, place().y - 2), corner), menu);

    // An item added past the menu's box waits for the menu to be fitted:
    // nothing is drawn below the box meanwhile.
    menu->addItem(new TavMenuItem("Undo"), -1);
    w.stage->drawAll(nullptr, 1);
    w.pump();
    const Tav2dRect added = menu->placedItemBox(3);
    // Leaves out 2 pixels at the top and the bottom of the row, so that the edges next to it do
    // not count.
    auto below = [&] { return w.pixels(added.x, added.y + 2, added.width, added.height - 4); };
    const std::vector<tavtest::RGB> empty = below();
    // all_of is true for an empty range, and front needs an element, so the pixels must be there
    // before they are compared.
    ASSERT_FALSE(empty.empty());
    EXPECT_TRUE(std::all_of(empty.begin(), empty.end(),
                            [&](const tavtest::RGB& p) { return p == empty.front(); }));
    menu->fitToContents();
    EXPECT_TRUE(waiting::Until([&] {
        w.pump();
        return below() != empty;
    }));
    // Takes the menu back to three items and its earlier size, which the copy is then compared
    // with.
    menu->removeItem(3);
    menu->fitToContents();

    // A copy keeps the menu's place, flags and items.
    std::unique_ptr<TavPopupMenu> copy(static_cast<TavPopupMenu*>(menu->copy()));
    EXPECT_EQ(copy->bbox2d().x, 30);
    EXPECT_EQ(copy->bbox2d().width, place().width);
    EXPECT_FALSE(copy->isVisible());
    // The original is selected at this moment. The selection belongs to it alone, while being
    // selectable is a flag that the copy takes over.
    EXPECT_FALSE(copy->isSelected());
    EXPECT_TRUE(copy->isSelectable());
    EXPECT_STREQ(copy->getName(), "edit");
    ASSERT_EQ(copy->count(), 3u);
    EXPECT_STREQ(copy->getItem(2)->getCallbackName(), "paste");

    // Without its producer the stage stops finding the menu at once, but the pixels change only
    // with a later drawing, so they are waited for.
    w.stage->remove(&producer);
    EXPECT_EQ(w.stage->contains(Tav2dPoint(x, y), nullptr), nullptr);
    EXPECT_TRUE(waiting::Until([&] {
        w.pump();
        return !drawn();
    }));
}

TEST(Menu, InPlaceMenuDrawsAnActorItemInARowOfItsSize)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    ASSERT_TRUE(w.exclusive());
    // The label starts at (300, 200), far from the menu. It is handed to an item and not appended
    // to the stage, so it can show in the row only if the menu draws it there.
    auto* label = new TavReliefLabel(w.director, Tav2dRect(300, 200, 90, 40), "Label", 0);
    auto* menu = new TavPopupMenu(w.director, 0, nullptr, 2, nullptr);
    menu->addItem(new TavMenuItem(label), -1);
    menu->addItem(new TavMenuItem("Text"), -1);
    menu->fitToContents();
    menu->apply2d(Tav2dMatrix(1, 0, 0, 1, 20, 15));
    Tav2dRect row = menu->placedItemBox(0);
    // The row must be at least as high as the label and the menu at least as wide, or the label
    // would be cut off.
    EXPECT_GE(row.height, 40);
    EXPECT_GE(menu->bbox2d().width, 90);
    menu->setVisible(1);
    w.stage->append(menu, 0);
    w.stage->drawAll(nullptr, 1);
    w.pump();
    // The label's relief and text show in the row, not one flat colour.
    EXPECT_TRUE(waiting::Until([&] {
        w.pump();
        std::vector<tavtest::RGB> seen = w.pixels(row.x, row.y, row.width, row.height);
        return std::any_of(seen.begin(), seen.end(),
                           [&](const tavtest::RGB& p) { return !(p == seen.front()); });
    }));
}

}  // namespace menu_test
