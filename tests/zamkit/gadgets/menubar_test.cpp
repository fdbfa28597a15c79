// Menu bars: titles under points, the selection walk, F10 and accelerators,
// their panel lines old and new, where pull-downs open, pixels in the three
// looks, and bars driven with real input (XTEST) through a panel and the
// event loop: pulling down, moving across, choosing, the arrows, Escape,
// F10 and the mnemonics.
#include "gadgettest.h"
#include "../render/viewtest.h"

#include <zamkit/base/font.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/symbol.h>
#include <zamkit/gadgets/menubar.h>
#include <zamkit/gadgets/menubarlfhandler.h>
#include <zamkit/gadgets/popupmenu.h>
#include <zamkit/graphics/gadgetholder.h>
#include <zamkit/render/mainloop.h>

#include <X11/keysym.h>

// Two fixtures share the list chosen, to which the menu callbacks append. MenuBars opens a display
// and tests bars as plain objects; BarInput derives from it, puts the four-title bar from MakeBar
// into a mapped panel and sends it server input. An input test calls open() first, then moves,
// presses or types through helpers that end in settle(), so that the assertions after them see
// dispatched events. Tests that loop over the looks and use input clear chosen and call open()
// again on each pass.
ZAM_USE_MODULE(z221label);
ZAM_USE_MODULE(z221menubar);
ZAM_USE_MODULE(z221vmbinter);
ZAM_USE_MODULE(z221mlfgadget);
ZAM_USE_MODULE(z221wlfgadget);
ZAM_USE_MODULE(z221w95lfgadget);
ZAM_USE_MODULE(z221mlfamenu);
ZAM_USE_MODULE(z221wlfamenu);
ZAM_USE_MODULE(z221w95lfamenu);
ZAM_USE_MODULE(z221mlfmenu);
ZAM_USE_MODULE(z221wlfmenu);
ZAM_USE_MODULE(z221w95lfmenu);
ZAM_USE_MODULE(z221mlfmenubar);
ZAM_USE_MODULE(z221wlfmenubar);
ZAM_USE_MODULE(z221w95lfmenubar);

namespace menubar_test {

namespace {

using gadgettest::ReadLine;
using gadgettest::WriteLine;
using zamtest::DispatchPending;
using zamtest::DispatchUntil;

// Texts in the order their callbacks ran. The callback is a plain function with only a data
// pointer, so the list is global, and SetUp and the loops over looks must clear it before they
// compare it.
std::vector<std::string> chosen;

// The data must be a C string that is still alive when the item is called: the item keeps the
// pointer, and the text is copied only here. The tests pass string literals.
void Chosen(ZamGraphic* menu, void* data)
{
    (void)menu;
    chosen.push_back(static_cast<const char*>(data));
}

// A pull-down of plain labels, each calling Chosen with its label.
ZamPopupMenu* PullDown(ZamDisplay* display, std::initializer_list<const char*> labels)
{
    // The cast gives the null array the type of a label list; the items are added one by one
    // below.
    auto* menu = new ZamPopupMenu(display, 0, static_cast<const char* const*>(nullptr), 2,
                                  nullptr);
    for (const char* label : labels) {
        ZamMenuItem item;
        // A null label leaves the item as constructed, without callback or data, which makes the
        // separator between Save and Quit.
        if (label) {
            item.setLabel(label);
            item._callback = Chosen;
            item._clientData = const_cast<char*>(label);
        }
        // Position -1 appends, so indexes follow the order of the labels: in {"Cut", "^Paste"},
        // Paste is item 1.
        menu->addItem(item, -1);
    }
    return menu;
}

// File and Edit pull down; a separator; Help is called at once.
ZamMenuBar* MakeBar(ZamDisplay* display, const ZamRect& rect)
{
    // Item 2 is left as constructed and is the separator, so Help has index 3 and a walk over the
    // selectable titles goes 0, 1, 3.
    auto* items = new ZamMenuItem[4];
    items[0].setLabel("^File");
    items[0].setMenu(PullDown(display, {"^Open", "Save", nullptr, "^Quit"}), 0);
    items[1].setLabel("^Edit");
    items[1].setMenu(PullDown(display, {"Cut", "^Paste"}), 0);
    items[3].setLabel("^Help");
    items[3]._callback = Chosen;
    // Chosen records the data and not the label, so Help appears without its caret, while items
    // made by PullDown appear with theirs, as "^Open".
    items[3]._clientData = const_cast<char*>("Help");
    return new ZamMenuBar(display, rect, items, 4, 2, nullptr);
}

class MenuBars : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
        display_->setCurrentLook(ZamLookMotif);
        chosen.clear();
    }

    // Must outlive the bars built on it: they are locals of a test, or belong to the panel that
    // BarInput deletes before it resets the display.
    std::unique_ptr<ZamDisplay> display_;
};

// The points are derived from the boxes that itemBBox gives, so the cases hold for whatever width
// the font gives the titles.
TEST_F(MenuBars, TitlesUnderPoints)
{
    const char* const labels[] = {"File", "Edit", "Help"};
    ZamMenuBar bar(display_.get(), ZamRect(10, 10, 500, 30), labels, 3, 2, nullptr);
    EXPECT_TRUE(bar.isFlushingRight());
    ZamRect file, edit, help;
    bar.itemBBox(0, file, nullptr);
    bar.itemBBox(1, edit, nullptr);
    bar.itemBBox(2, help, nullptr);
    // Titles span the bar's height, the last one pushed to the right.
    EXPECT_EQ(file.y, 10);
    EXPECT_EQ(file.height, 30u);
    EXPECT_EQ(edit.x, file.x + int(file.width));
    // The bar runs from x 10 to 510, and the last title ends 3 pixels inside that edge, at 507.
    EXPECT_EQ(help.x + int(help.width), 10 + 500 - 3);
    const int y = 20;
    // The two ends are not alike: x 0 lies outside the bar, which starts at 10, and still gives
    // title 0, while x 600, past the right edge at 510, gives -1.
    struct Case
    {
        int x;
        short index;
    } cases[] = {
        {0, 0},                                     // left of the first title
        {file.x + 2, 0},
        {edit.x + int(edit.width) / 2, 1},
        {edit.x + int(edit.width) + 20, -1},        // the gap before Help
        {help.x + 2, 2},
        {600, -1},                                  // right of the last
    };
    for (const Case& c : cases)
        EXPECT_EQ(bar.pointToPosition(ZamPoint(c.x, y), nullptr), c.index) << c.x;

    // Not flushing right, Help follows Edit and the gap is past the end.
    bar.setFlushingRight(0);
    EXPECT_EQ(bar.pointToPosition(ZamPoint(edit.x + int(edit.width) + 2, y), nullptr), 2);
    EXPECT_EQ(bar.pointToPosition(ZamPoint(edit.x + int(edit.width) + 200, y), nullptr), -1);

    // Without titles there is no first one to fall back on, so a point at the left edge gives -1
    // too.
    ZamMenuBar empty(display_.get(), ZamRect(0, 0, 100, 20), labels, 0, 2, nullptr);
    EXPECT_EQ(empty.pointToPosition(ZamPoint(0, 5), nullptr), -1);
}

// Given a point instead of a rectangle, the bar works out its size from its labels and font.
TEST_F(MenuBars, SizeFromLabels)
{
    const char* const labels[] = {"File", "Edit"};
    ZamMenuBar bar(display_.get(), ZamPoint(5, 6), labels, 2, 2, nullptr);
    const ZamFont* font = bar.getPalette()->getFont();
    const unsigned int delta = unsigned(font->stringWidth(" ", 1)) + 2;
    EXPECT_EQ(bar.getDelta(), delta);
    ZamRect box;
    bar.boundingBox(box, nullptr);
    const unsigned int labelWidths = unsigned(font->stringWidth("File", 4) +
                                              font->stringWidth("Edit", 4));
    // With a blank 4 pixels wide, delta is 6; two labels of 24 pixels each then give a width of 48
    // + 24 + 12 + 6 = 90.
    EXPECT_EQ(box, ZamRect(5, 6, labelWidths + 4 * delta + 2 * delta + 4 + 2,
                           unsigned(font->getAscent() + font->getDescent()) + 8 + 2));
    // computeBBox leaves the size alone.
    bar.setLabels(labels, 1, 1);
    ZamRect after;
    bar.boundingBox(after, nullptr);
    // One label in place of two would make a narrower bar if the size were worked out again, so
    // equal boxes show that it was kept.
    EXPECT_EQ(after, box);
}

// With Edit insensitive and item 2 a separator, only 0 and 3 can be selected, so a step either way
// from one lands on the other. From -1, next starts at the first title and previous at the last.
TEST_F(MenuBars, NextAndPreviousWrapOverSelectableTitles)
{
    std::unique_ptr<ZamMenuBar> bar(MakeBar(display_.get(), ZamRect(0, 0, 400, 30)));
    bar->getItem(1)->_sensitive = 0;
    struct Case
    {
        short from;
        short next;
        short previous;
    } cases[] = {{-1, 0, 3}, {0, 3, 3}, {3, 0, 0}};
    for (const Case& c : cases) {
        bar->setSelection(c.from);
        EXPECT_EQ(bar->selectNext(), c.next) << c.from;
        EXPECT_EQ(bar->getSelection(), c.next);
        // selectNext has moved the selection, so it is put back before the step in the other
        // direction is tried.
        bar->setSelection(c.from);
        EXPECT_EQ(bar->selectPrevious(), c.previous) << c.from;
    }
    // Read-only titles are skipped like insensitive ones. Now 0 is read-only, 1 and 3 are
    // insensitive and 2 is a separator, so both walks find nothing and the selection at 3 is
    // dropped.
    bar->getItem(0)->_readOnly = 1;
    bar->getItem(3)->_sensitive = 0;
    bar->setSelection(3);
    EXPECT_EQ(bar->selectNext(), -1);
    EXPECT_EQ(bar->getSelection(), -1);
    EXPECT_EQ(bar->selectPrevious(), -1);
}

// matchAccelerator only finds the item for a key, while handleEvent also calls it. The single
// "^Paste" in chosen shows that the earlier match called nothing.
TEST_F(MenuBars, F10AndAccelerators)
{
    std::unique_ptr<ZamMenuBar> bar(MakeBar(display_.get(), ZamRect(0, 0, 400, 30)));
    bar->getItem(1)->_submenu->getItem(1)->_acceleratorKey = 'v';
    bar->getItem(1)->_submenu->getItem(1)->_acceleratorModifiers = ZamModControl;
    ZamEvent key;
    key.type = ZamEvKeyDown;
    key.data.code = ZamKeyF0 + 10;
    ZamPopupMenu* menu = nullptr;
    short index = 0;
    EXPECT_EQ(bar->matchAccelerator(key, &menu, &index), bar->getItem(0));
    // Matching F10 uses the key up by setting its code to 0 in the caller's event, so the code has
    // to be filled in again before the event is reused.
    EXPECT_EQ(key.data.code, 0);
    // F10 matches a title of the bar itself, so no menu is reported. An item inside a pull-down,
    // as matched next, comes with its menu and its index there.
    EXPECT_EQ(menu, nullptr);

    key.data.code = 'v';
    key.modifiers = ZamModControl;
    EXPECT_EQ(bar->matchAccelerator(key, &menu, &index), bar->getItem(1)->_submenu->getItem(1));
    EXPECT_EQ(menu, bar->getItem(1)->_submenu);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(menu->getParentMenu(), bar.get());
    // The modifiers have to match as well: v without Control finds nothing.
    key.modifiers = 0;
    EXPECT_EQ(bar->handleAccelerator(key), 0);

    // Chosen as an accelerator, the item is called at once.
    key.modifiers = ZamModControl;
    EXPECT_EQ(bar->handleEvent(key), 1);
    EXPECT_EQ(chosen, std::vector<std::string>{"^Paste"});

    // F10 names no title of a bar without selectable ones.
    const char* const none[] = {nullptr};
    // Count 0 gives a bar without items, count 1 a bar whose single item has a null label; neither
    // has a title to select.
    for (unsigned short count : {0, 1}) {
        ZamMenuBar empty(display_.get(), ZamRect(0, 0, 100, 20), none, count, 2, nullptr);
        key.data.code = ZamKeyF0 + 10;
        key.modifiers = 0;
        EXPECT_EQ(empty.handleAccelerator(key), 0) << count;
        key.data.code = 0;
        // The bar still takes the emptied F10 and the arrow, returning 1, but the selection stays
        // at -1 and names no title.
        EXPECT_EQ(empty.handleEvent(key), 1);
        EXPECT_EQ(empty.getSelection(), -1);
        key.data.code = ZamKeyRight;
        EXPECT_EQ(empty.handleEvent(key), 1);
        EXPECT_EQ(empty.getSelection(), -1);
    }
}

// The bar built in code is written and read once, and the line of that second bar must then
// survive another read and write unchanged.
TEST_F(MenuBars, LinesRoundTrip)
{
    std::unique_ptr<ZamMenuBar> bar(MakeBar(display_.get(), ZamRect(0, 0, 400, 30)));
    // Bars flush right by default, so the opposite setting shows that the line carries it.
    bar->setFlushingRight(0);
    auto back = ReadLine(display_.get(), WriteLine(bar.get()));
    auto* read = dynamic_cast<ZamMenuBar*>(back.get());
    ASSERT_NE(read, nullptr);
    const std::string line = WriteLine(read);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the line begins with this text. The rest of the line is shown on failure but not compared
    // here.
    EXPECT_EQ(line.rfind("ZamMenuBar 0 0 400 30 F3 2 4\n258 \"^File\" 0 ZamPopupMenu", 0), 0u)
        << line;
    auto again = ReadLine(display_.get(), line);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(WriteLine(again.get()), line);
    EXPECT_FALSE(read->isFlushingRight());
    ASSERT_EQ(read->getCount(), 4);
    ASSERT_NE(read->getItem(1)->_submenu, nullptr);
    EXPECT_EQ(read->getItem(1)->_submenu->getCount(), 2);
    EXPECT_STREQ(read->getDefaultInteractor(), "MenuBar");

    // The older form: labels, then a submenu reference or none per title;
    // a reference to something else than a popup menu gives no submenu.
    auto old = ReadLine(display_.get(),
                        "ZamMenuBar 0 0 300 30 2 3\n\"File\"\n\"Edit\"\n\"Help\"\n"
                        "Y 0 ZamPopupMenu 0 0 80 60 F2 2 1\n2 \"Open\"\n"
                        "Y 0 ZamLabel 1 2 \"x\"\nN");
    auto* oldBar = dynamic_cast<ZamMenuBar*>(old.get());
    ASSERT_NE(oldBar, nullptr);
    ASSERT_EQ(oldBar->getCount(), 3);
    EXPECT_STREQ(oldBar->getItem(2)->getLabel(), "Help");
    ASSERT_NE(oldBar->getItem(0)->_submenu, nullptr);
    EXPECT_STREQ(oldBar->getItem(0)->_submenu->getItem(0)->getLabel(), "Open");
    // Edit refers to a ZamLabel, which is read and then left out, so that the N after it is still
    // found as the entry for Help.
    EXPECT_EQ(oldBar->getItem(1)->_submenu, nullptr);
    EXPECT_EQ(oldBar->getItem(2)->_submenu, nullptr);
    // Although it was read from plain labels, the bar now holds items, and so it is written back
    // in the newer form.
    EXPECT_TRUE(oldBar->getFlags() & ZamAbstractMenu::itemsFlag);
    const std::string rewritten = WriteLine(oldBar);
    EXPECT_EQ(rewritten.rfind("ZamMenuBar 0 0 300 30 F2 2 3\n258 \"File\" 0 ZamPopupMenu", 0), 0u)
        << rewritten;

    // Both lines end too early: the first announces two items and gives one, the second stops
    // inside the rectangle. The read must give null and not a half-filled bar.
    for (const char* bad : {"ZamMenuBar 0 0 300 30 F2 2 2\n2 \"File\"", "ZamMenuBar 0 0 300"})
        EXPECT_EQ(ReadLine(display_.get(), bad), nullptr) << bad;
}

// The bar in a panel that gives key events to its focus gadget, as the
// toolkit's panels do.
class BarPanel : public gadgettest::Panel
{
public:
    using gadgettest::Panel::Panel;
    void handleInput(ZamEvent& event) override
    {
        // A key goes to the focus gadget first, wherever the pointer is. If there is no focus
        // gadget, or it does not take the key, the base panel handles the event like any other.
        if ((event.type == ZamEvKeyDown || event.type == ZamEvKeyUp) && getFocus() &&
            handleEvent(getFocus(), event))
            return;
        gadgettest::Panel::handleInput(event);
    }
};

// XTEST events act on the whole server, so the fixture takes the input for itself before it sends
// any and gives it back in TearDown.
class BarInput : public MenuBars
{
protected:
    void SetUp() override
    {
        MenuBars::SetUp();
        // A failed assertion or a skip in the base SetUp only returns from that function, so its
        // outcome is checked here before display_ is used.
        if (HasFatalFailure() || IsSkipped())
            return;
        x_ = display_->getXDisplay();
        if (!zamtest::HasXTest(x_))
            GTEST_SKIP() << "no XTEST extension";
        lock_ = zamtest::ExclusiveInput(x_, DefaultRootWindow(x_));
        ASSERT_NE(lock_, nullptr);
        input_ = std::make_unique<zamtest::FakeInput>(x_);
    }
    void TearDown() override
    {
        // The order counts: the panel needs a live display, and the lock was taken on the
        // display's own connection, so both go before display_. After a skipped SetUp panel_ is
        // still null, and deleting it does nothing.
        delete panel_;
        lock_.reset();
        display_.reset();
    }

    // A panel at the point with the bar along its top, in the look.
    void open(ZamLookStyle look, const ZamPoint& at = ZamPoint(100, 100))
    {
        // Opening again replaces the panel of the look before. Pointers to its bar or pull-downs
        // must be fetched anew after each open().
        delete panel_;
        display_->setCurrentLook(look);
        panel_ = new BarPanel(display_.get(), ZamRect(at.x, at.y, 400, 200), 1);
        bar_ = MakeBar(display_.get(), ZamRect(0, 0, 400, 30));
        // The bar is handed to the panel here; the fixture never deletes it itself.
        panel_->addObject(bar_, 0);
        panel_->setObjectInteractor(bar_, ZamGetViewInteractor("MenuBar"));
        ASSERT_TRUE(DispatchUntil(display_.get(), [this] { return panel_->isMapped() != 0; }));
        XRaiseWindow(x_, panel_->getDrawable());
        // The pointer rests in the panel, away from the bar.
        input_->moveTo(panel_->getDrawable(), 300, 150);
        settle();
    }
    void pointAtTitle(unsigned short index)
    {
        // Item boxes are in the coordinates of the window the bar is drawn in, so the middle of
        // the title can be used as a position in the panel's window.
        ZamRect r;
        bar_->itemBBox(index, r, nullptr);
        input_->moveTo(panel_->getDrawable(), r.x + int(r.width) / 2, r.y + int(r.height) / 2);
        settle();
    }
    void pointAtItem(ZamPopupMenu* menu, unsigned short index)
    {
        // A pull-down has a window of its own and its item boxes are relative to that, so the menu
        // must be open before the pointer can be sent to an item.
        ZamRect r;
        menu->itemBBox(index, r, nullptr);
        input_->moveTo(menu->getView()->getDrawable(), r.x + int(r.width) / 2,
                       r.y + int(r.height) / 2);
        settle();
    }
    // Press and release are separate calls, so that a test can drag between them with pointAtTitle
    // or pointAtItem.
    void button(bool down)
    {
        XTestFakeButtonEvent(x_, 1, down, 0);
        settle();
    }
    void key(KeySym keysym)
    {
        ASSERT_TRUE(input_->keys({keysym}));
        settle();
    }
    // XSync returns once the server has processed the requests so far, so the events they caused
    // can be dispatched. Handling those may send further requests, such as mapping a pull-down,
    // and the second round picks up their events. A longer wait needs DispatchUntil.
    void settle()
    {
        XSync(x_, False);
        DispatchPending(display_.get());
        XSync(x_, False);
        DispatchPending(display_.get());
    }
    // Only File and Edit, indexes 0 and 1, have a menu to give.
    ZamPopupMenu* pullDown(unsigned short index) const { return bar_->getItem(index)->_submenu; }
    // The pull-down's window position on the screen.
    ZamPoint placed(unsigned short index) const
    {
        ZamRect r;
        pullDown(index)->getView()->globalBBox(r);
        return ZamPoint(r.x, r.y);
    }

    // Taken from display_, and not valid after that is reset.
    Display* x_ = nullptr;
    std::unique_ptr<zamtest::ExclusiveServer> lock_;
    std::unique_ptr<zamtest::FakeInput> input_;
    BarPanel* panel_ = nullptr;
    // Belongs to the current panel and changes with each open().
    ZamMenuBar* bar_ = nullptr;
};

const ZamLookStyle looks[] = {ZamLookMotif, ZamLookWindows, ZamLookWindows95};

// One press is held through the whole gesture: down on File, across to Edit, onto Paste, and
// released there.
TEST_F(BarInput, PressPullsDownDragMovesAcrossReleaseChooses)
{
    for (ZamLookStyle look : looks) {
        SCOPED_TRACE(look);
        chosen.clear();
        open(look);
        pointAtTitle(0);
        button(true);
        EXPECT_EQ(bar_->getSelection(), 0);
        ASSERT_TRUE(pullDown(0)->isShown());
        ZamRect title, panel;
        bar_->itemBBox(0, title, nullptr);
        panel_->globalBBox(panel);
        // The pull-down starts at the left edge of its title and directly under the bar, which is
        // 30 high and lies along the panel's top.
        EXPECT_EQ(placed(0), ZamPoint(panel.x + title.x, panel.y + 30));

        pointAtTitle(1);
        EXPECT_EQ(bar_->getSelection(), 1);
        EXPECT_FALSE(pullDown(0)->isShown());
        ASSERT_TRUE(pullDown(1)->isShown());
        // _ZamGetMenu gives the pull-down the bar has open, so it must follow the move across and
        // be null after the release.
        EXPECT_EQ(_ZamGetMenu(bar_), pullDown(1));

        pointAtItem(pullDown(1), 1);
        EXPECT_EQ(pullDown(1)->getSelection(), 1);
        button(false);
        EXPECT_EQ(chosen, std::vector<std::string>{"^Paste"});
        EXPECT_FALSE(pullDown(1)->isShown());
        EXPECT_EQ(bar_->getSelection(), -1);
        EXPECT_EQ(_ZamGetMenu(bar_), nullptr);
    }
}

// Released over the title without a drag, the button must not close the menu, and the first item
// is highlighted so that Return has something to choose.
TEST_F(BarInput, AClickLeavesThePullDownOpenOnItsFirstItem)
{
    open(ZamLookMotif);
    pointAtTitle(0);
    button(true);
    button(false);
    ASSERT_TRUE(pullDown(0)->isShown());
    EXPECT_EQ(pullDown(0)->getSelection(), 0);
    EXPECT_TRUE(chosen.empty());
    // Return chooses the highlighted item.
    key(XK_Return);
    EXPECT_EQ(chosen, std::vector<std::string>{"^Open"});
    EXPECT_FALSE(pullDown(0)->isShown());
    EXPECT_EQ(bar_->getSelection(), -1);
}

TEST_F(BarInput, ReleasingOutsideAfterDraggingAwayChoosesNothing)
{
    open(ZamLookWindows);
    pointAtTitle(0);
    button(true);
    // An item is highlighted on the way out, so that the release outside shows that it is not
    // chosen after all.
    pointAtItem(pullDown(0), 1);
    // The panel covers 100 to 500 across and 100 to 300 down, so this point is well away from it.
    input_->moveTo(DefaultRootWindow(x_), 900, 900);
    settle();
    button(false);
    EXPECT_TRUE(chosen.empty());
    EXPECT_FALSE(pullDown(0)->isShown());
    EXPECT_EQ(bar_->getSelection(), -1);
}

// Another client destroys the window of an open pull-down, as "xdotool
// windowclose" does: the bar drops its title, with nothing chosen and no
// grab left, and the next click on the title pulls the menu down again,
// drawn as before, its items choosing.
TEST_F(BarInput, APullDownDestroyedByAnotherClientPullsDownAgainAtTheNextClick)
{
    open(ZamLookMotif);
    pointAtTitle(0);
    button(true);
    button(false);
    ASSERT_TRUE(pullDown(0)->isShown());
    ZamContainer* view = pullDown(0)->getView();
    const std::vector<std::string> before = gadgettest::DrawnPicture(display_.get(), view);
    // A picture in one colour would let an empty menu pass the comparison further down.
    ASSERT_GT(gadgettest::Colours(before), 1u) << "nothing was drawn";

    // The window is destroyed, and the input tested, as another client would do it, so this test's
    // own hold on the input is given up first and taken again before more is sent.
    lock_.reset();
    zamtest::DestroyAsAnotherClient(x_, view->getDrawable());
    // The view object stays and only its window goes; its drawable becomes 0 when the loop has
    // handled the destruction.
    ASSERT_TRUE(DispatchUntil(display_.get(), [&] { return view->getDrawable() == 0; }));
    EXPECT_FALSE(pullDown(0)->isShown());
    EXPECT_EQ(bar_->getSelection(), -1);
    EXPECT_EQ(_ZamGetMenu(bar_), nullptr);
    EXPECT_TRUE(zamtest::InputFreeForAnotherClient(x_));

    lock_ = zamtest::ExclusiveInput(x_, panel_->getDrawable());
    ASSERT_NE(lock_, nullptr);
    XRaiseWindow(x_, panel_->getDrawable());
    pointAtTitle(0);
    // A click of its own, past the double click of the first.
    input_->click(1, ZamGetDoubleClickPeriod() + 50);
    ZamContainer* again = pullDown(0)->getView();
    ASSERT_TRUE(DispatchUntil(display_.get(), [&] { return again->isMapped() != 0; }));
    EXPECT_EQ(_ZamGetMenu(bar_), pullDown(0));
    // A window is drawn some time after it is mapped, so the picture is compared again and again
    // until it matches or the wait runs out.
    EXPECT_TRUE(DispatchUntil(display_.get(),
                              [&] { return gadgettest::Picture(again) == before; }));
    key(XK_Return);
    EXPECT_EQ(chosen, std::vector<std::string>{"^Open"});
    EXPECT_FALSE(pullDown(0)->isShown());
}

TEST_F(BarInput, F10ArrowsAndEscape)
{
    for (ZamLookStyle look : looks) {
        SCOPED_TRACE(look);
        chosen.clear();
        open(look);
        bar_->getItem(1)->_sensitive = 0;
        // F10, offered as an accelerator: the first title, the focus.
        key(XK_F10);
        EXPECT_EQ(bar_->getSelection(), 0);
        EXPECT_EQ(panel_->getFocus(), bar_);
        EXPECT_FALSE(pullDown(0)->isShown());
        // Right skips the insensitive title and the separator, and wraps.
        key(XK_Right);
        EXPECT_EQ(bar_->getSelection(), 3);
        key(XK_Right);
        EXPECT_EQ(bar_->getSelection(), 0);
        // F10 only highlighted File; reaching it again with an arrow also opens it, on its first
        // item.
        ASSERT_TRUE(pullDown(0)->isShown());
        EXPECT_EQ(pullDown(0)->getSelection(), 0);
        // From the open pull-down, Left goes to the bar and wraps.
        key(XK_Left);
        EXPECT_EQ(bar_->getSelection(), 3);
        EXPECT_FALSE(pullDown(0)->isShown());
        key(XK_Left);
        ASSERT_EQ(bar_->getSelection(), 0);
        ASSERT_TRUE(pullDown(0)->isShown());
        key(XK_Down);
        EXPECT_EQ(pullDown(0)->getSelection(), 1);

        key(XK_Escape);
        EXPECT_FALSE(pullDown(0)->isShown());
        if (look == ZamLookMotif) {
            EXPECT_EQ(bar_->getSelection(), -1);
        } else {
            // Windows keeps the title highlighted until a second Escape.
            EXPECT_EQ(bar_->getSelection(), 0);
            key(XK_Escape);
            EXPECT_EQ(bar_->getSelection(), -1);
        }
        // F10 received by the bar, here from its pull-down, deselects it.
        key(XK_Right);
        // Nothing was selected, so Right starts at the first title and opens its menu.
        EXPECT_EQ(bar_->getSelection(), 0);
        ASSERT_TRUE(pullDown(0)->isShown());
        key(XK_F10);
        EXPECT_FALSE(pullDown(0)->isShown());
        EXPECT_EQ(bar_->getSelection(), -1);
        EXPECT_TRUE(chosen.empty());
    }
}

TEST_F(BarInput, ArrowsInACascadeOfAPullDown)
{
    open(ZamLookWindows);
    ZamPopupMenu* file = pullDown(0);
    ZamMenuItem more;
    more.setLabel("More");
    more.setMenu(PullDown(display_.get(), {"Deep", "Deeper"}), 0);
    // Inserted at 1, which makes the File menu Open, More, Save, separator, Quit.
    file->addItem(more, 1);
    key(XK_F10);
    // The first Down opens the menu that F10 left closed, on Open; the second moves on to More.
    key(XK_Down);
    ASSERT_TRUE(file->isShown());
    key(XK_Down);
    ASSERT_EQ(file->getSelection(), 1);
    ZamPopupMenu* cascade = file->getItem(1)->_submenu;
    // Right opens the cascade, Left closes it and stays in the pull-down.
    key(XK_Right);
    ASSERT_TRUE(cascade->isShown());
    EXPECT_EQ(cascade->getSelection(), 0);
    key(XK_Left);
    EXPECT_FALSE(cascade->isShown());
    EXPECT_TRUE(file->isShown());
    EXPECT_EQ(bar_->getSelection(), 0);
    // Right on an item without cascade goes on to the next title.
    key(XK_Up);
    key(XK_Right);
    EXPECT_FALSE(file->isShown());
    EXPECT_EQ(bar_->getSelection(), 1);
    ASSERT_TRUE(pullDown(1)->isShown());
    // An item of a cascade chosen with Return is called once.
    key(XK_Left);
    // Coming back from Edit opens File on its first item again, not on More, so one Down is needed
    // to reach the cascade.
    ASSERT_EQ(file->getSelection(), 0);
    key(XK_Down);
    key(XK_Right);
    ASSERT_TRUE(cascade->isShown());
    key(XK_Down);
    key(XK_Return);
    EXPECT_EQ(chosen, std::vector<std::string>{"Deeper"});
    EXPECT_FALSE(cascade->isShown());
    EXPECT_FALSE(file->isShown());
    EXPECT_EQ(bar_->getSelection(), -1);
}

TEST_F(BarInput, ReturnOnATitleWithoutMenuCallsItOnceAfterTheFocusIsBack)
{
    open(ZamLookMotif);
    key(XK_F10);
    // Left from the first title wraps to Help, which has no menu to open.
    key(XK_Left);
    ASSERT_EQ(bar_->getSelection(), 3);
    ZamAbstractView* focusBefore = display_->getFocusView();
    EXPECT_EQ(focusBefore, panel_);
    key(XK_Return);
    EXPECT_EQ(chosen, std::vector<std::string>{"Help"});
    EXPECT_EQ(bar_->getSelection(), -1);
    EXPECT_EQ(display_->getFocusView(), panel_);
}

TEST_F(BarInput, MetaWithAMnemonicActsAsAClick)
{
    if (!XKeysymToKeycode(x_, XK_Alt_L))
        GTEST_SKIP() << "no Alt key";
    for (ZamLookStyle look : looks) {
        SCOPED_TRACE(look);
        chosen.clear();
        open(look);
        // The pointer rests on Edit, so that File being selected can only come from the mnemonic.
        pointAtTitle(1);
        ASSERT_TRUE(input_->keys({XK_Alt_L, XK_f}));
        settle();
        EXPECT_EQ(bar_->getSelection(), 0);
        ASSERT_TRUE(pullDown(0)->isShown());
        EXPECT_EQ(pullDown(0)->getSelection(), 0);
        // A mnemonic in the pull-down chooses its item.
        key(XK_q);
        EXPECT_EQ(chosen, std::vector<std::string>{"^Quit"});
        EXPECT_FALSE(pullDown(0)->isShown());
        // Meta with the mnemonic of a title without menu calls it.
        pointAtTitle(1);
        ASSERT_TRUE(input_->keys({XK_Alt_L, XK_h}));
        settle();
        // The list was not cleared after Quit, so one more entry shows that Help was called just
        // once.
        EXPECT_EQ(chosen, (std::vector<std::string>{"^Quit", "Help"}));
        EXPECT_EQ(bar_->getSelection(), -1);
    }
}

TEST_F(BarInput, PullDownsOpenAboveWhenTheScreenEndsBelow)
{
    const int screen = display_->getScreenHeight();
    // The panel's top is 60 pixels above the end of the screen and the bar takes 30, which leaves
    // 30 for a pull-down.
    open(ZamLookMotif, ZamPoint(100, screen - 60));
    ZamRect panel, title, menu;
    panel_->globalBBox(panel);
    bar_->itemBBox(0, title, nullptr);
    pullDown(0)->computeBBox();
    pullDown(0)->boundingBox(menu, nullptr);
    // Checks the setup: a menu that fitted below would open there, and the test would show
    // nothing.
    ASSERT_GT(panel.y + 30 + int(menu.height), screen);
    bar_->changeSelection(0);
    settle();
    // The menu's lower edge meets the top of the bar: 80 high over a panel at 700, it starts at
    // 620.
    EXPECT_EQ(placed(0), ZamPoint(panel.x + title.x, panel.y - int(menu.height)));

    // Taller than the whole screen: below, kept on the screen as posting
    // does.
    const char* many[80];
    std::fill(std::begin(many), std::end(many), "x");
    pullDown(1)->setLabels(many, 80, 1);
    pullDown(1)->boundingBox(menu, nullptr);
    ASSERT_GT(int(menu.height), screen);
    bar_->changeSelection(1);
    settle();
    EXPECT_FALSE(pullDown(0)->isShown());
    // This is negative, as the menu is taller than the screen: 1000 on a screen of 768 gives -232,
    // so the lower edge stays visible and the top is cut off.
    EXPECT_EQ(placed(1).y, screen - int(menu.height));
    // Takes the open pull-down away before TearDown deletes the panel.
    bar_->changeSelection(-1);
}

// Pixels ---------------------------------------------------------------

TEST_F(MenuBars, EachLookPaintsItsBoxAndMarksTheSelectedTitle)
{
    for (ZamLookStyle look : looks) {
        SCOPED_TRACE(look);
        display_->setCurrentLook(look);
        std::unique_ptr<ZamMenuBar> bar(MakeBar(display_.get(), ZamRect(10, 10, 300, 30)));
        zamtest::WindowPort port(display_.get(), 320, 60);
        // Magenta stands for untouched: a pixel of another colour after the draw was painted by
        // the bar.
        const unsigned long sentinel = gadgettest::Pixel(display_.get(), "magenta");
        auto draw = [&] {
            zamtest::Paint(&port, sentinel);
            bar->draw(&port, nullptr, nullptr);
            return zamtest::Rows(&port, ZamRect(0, 0, 320, 60), [sentinel](unsigned long v) {
                return v == sentinel ? '.' : '#';
            });
        };
        auto rows = draw();
        // The box must be filled without holes and nothing painted outside it: x from 10 to 309
        // and y from 10 to 39 in a port with a margin on each side.
        for (int py = 0; py < 60; py++)
            for (int px = 0; px < 320; px++)
                ASSERT_EQ(rows[py][px] == '#', px >= 10 && px < 310 && py >= 10 && py < 40)
                    << px << "," << py;
        ZamRect title;
        bar->itemBBox(1, title, nullptr);
        // Turns a pixel into one character by its value modulo 64. That is enough to compare two
        // pictures, but colours whose values differ by a multiple of 64 look the same.
        auto colours = [](unsigned long v) { return char('0' + v % 64); };
        auto plain = zamtest::Rows(&port, title, colours);
        bar->setSelection(1);
        draw();
        auto selected = zamtest::Rows(&port, title, colours);
        EXPECT_NE(plain, selected);
        // The other titles are left as they were.
        ZamRect file;
        bar->itemBBox(0, file, nullptr);
        bar->setSelection(-1);
        draw();
        auto before = zamtest::Rows(&port, file, colours);
        bar->setSelection(1);
        draw();
        EXPECT_EQ(zamtest::Rows(&port, file, colours), before);
    }
}

} // namespace

}  // namespace menubar_test
