// Popup menus: posting and hiding with their pop views, the selection
// walk and accelerators, sizes and pixels in the three looks, their panel
// lines, and menus driven with real input (XTEST) through the event loop:
// drags, cascades opening at the look's delay, keys and mnemonics.
#include "gadgettest.h"
#include "../render/viewtest.h"

#include <zamkit/base/font.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/symbol.h>
#include <zamkit/gadgets/popupmenu.h>
#include <zamkit/gadgets/popupmenuinteractor.h>
#include <zamkit/gadgets/popupmenulfhandler.h>
#include <zamkit/gadgets/tearoffmenu.h>
#include <zamkit/graphics/gadgetlfhandler.h>

#include <X11/keysym.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Checks popup menus from their plain state up to live use: posting, selection, accelerators,
// sizes and panel lines on a menu alone, then drags, cascades, keys and destroyed windows with
// fake input through the X server, and last the pixels of each look. PopupMenus only opens a
// display, PopupPixels draws a menu on a port instead of posting it, and PopupInput posts a menu
// with the grab and holds the input. MakeMenu builds the nested menu of the input tests, and its
// items report through Record into the file-level chosen. View names such as "Popup1" show how
// many menus count as shown, so many tests read them to prove that a closed menu was taken off the
// count.
ZAM_USE_MODULE(z221menu);
ZAM_USE_MODULE(z221vpopint);
ZAM_USE_MODULE(z221mlfgadget);
ZAM_USE_MODULE(z221wlfgadget);
ZAM_USE_MODULE(z221w95lfgadget);
ZAM_USE_MODULE(z221mlfamenu);
ZAM_USE_MODULE(z221wlfamenu);
ZAM_USE_MODULE(z221w95lfamenu);
ZAM_USE_MODULE(z221mlfmenu);
ZAM_USE_MODULE(z221wlfmenu);
ZAM_USE_MODULE(z221w95lfmenu);

namespace popupmenu_test {

namespace {

using gadgettest::ReadLine;
using gadgettest::WriteLine;
using zamtest::DispatchPending;
using zamtest::DispatchUntil;

// A null entry is a separator, so the items that can be selected are 0, 1 and 3. The caret stands
// before the mnemonic letter and stays part of the label.
const char* const fileLabels[] = {"^Open", "Save", nullptr, "^Quit"};

class PopupMenus : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
        display_->setCurrentLook(ZamLookMotif);
    }

    // The height of an item's contents without the look's spacing: the font's ascent and descent
    // plus 2, so 11 and 3 would give 16. It is computed from the default palette's font so that
    // the layout test does not depend on the fonts of the server.
    unsigned int itemHeight() const
    {
        const ZamFont* font = display_->getDefaultPalette()->getFont();
        return static_cast<unsigned int>(font->getAscent() + font->getDescent() + 2);
    }

    std::unique_ptr<ZamDisplay> display_;
};

TEST_F(PopupMenus, ShowKeepsTheMenuOnTheScreenAndNamesItsView)
{
    // show sizes the menu from its items, then keeps it on the screen.
    ZamPopupMenu menu(display_.get(), 4, fileLabels, 2, nullptr);
    // Too far left and too far down on purpose. x is brought to 0 and y to the screen's height
    // less the menu's, so a menu 100 high on a screen of 768 lands at 668.
    menu.show(ZamPoint(-20, 5000), 0);
    ZamRect box;
    menu.boundingBox(box, nullptr);
    ZamRect where;
    menu.getView()->boundingBox(where);
    EXPECT_EQ(where.x, 0);
    EXPECT_EQ(where.y, display_->getScreenHeight() - int(box.height));
    // The number in the name is the count of menus shown, this one included. A hidden menu goes
    // back to plain "Popup", which is why the menu shown again further down is number 1 once more
    // and not 3.
    EXPECT_STREQ(menu.getView()->getName(), "Popup1");

    ZamPopupMenu second(display_.get(), 4, fileLabels, 2, nullptr);
    second.show(ZamPoint(10, 10), 0);
    EXPECT_STREQ(second.getView()->getName(), "Popup2");
    // A second show of a shown menu changes nothing.
    second.show(ZamPoint(300, 300), 0);
    second.getView()->boundingBox(where);
    EXPECT_EQ(where.x, 10);
    second.hide();
    menu.hide();
    EXPECT_STREQ(menu.getView()->getName(), "Popup");
    EXPECT_STREQ(second.getView()->getName(), "Popup");
    menu.show(ZamPoint(0, 0), 0);
    EXPECT_STREQ(menu.getView()->getName(), "Popup1");
    // A get on a menu that is already shown answers -1 at once instead of starting to wait for a
    // choice.
    EXPECT_EQ(menu.get(ZamPoint(0, 0)), -1);
    menu.hide();
}

// At file level because the callbacks are lambdas turned into plain function pointers, which
// cannot capture a local counter.
int opened = 0;

TEST_F(PopupMenus, EmptyOrShownMenusOnlyRunTheirOpenCallbacks)
{
    // The cast gives the null list a definite type. With no items, show runs the open callback and
    // then stops: nothing is posted and the view gets no number.
    ZamPopupMenu empty(display_.get(), 0, static_cast<const char* const*>(nullptr), 2, nullptr);
    empty.addCallback(ZamPopupMenu::_openMenuSymbol, [](ZamGraphic*, void*) { opened++; });
    opened = 0;
    empty.show(ZamPoint(5, 5), 0);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(empty.isShown());
    EXPECT_STREQ(empty.getView()->getName(), "Popup");

    ZamPopupMenu menu(display_.get(), 4, fileLabels, 2, nullptr);
    menu.addCallback(ZamPopupMenu::_openMenuSymbol, [](ZamGraphic*, void*) { opened++; });
    menu.show(ZamPoint(5, 5), 0);
    menu.show(ZamPoint(50, 50), 0);
    // One call for the empty menu and two for the other. The open callback thus also runs for a
    // show of a menu that is already up, though that show does nothing else.
    EXPECT_EQ(opened, 3);
    menu.hide();
}

TEST_F(PopupMenus, SelectNextAndPreviousWrapOverSelectableItems)
{
    // With separators alone a walk finds nothing to stop at. It has to end after one round with -1
    // and leave the selection empty, and not circle for ever.
    const char* const separators[] = {nullptr, nullptr, nullptr};
    ZamPopupMenu none(display_.get(), 3, separators, 2, nullptr);
    EXPECT_EQ(none.selectNext(), -1);
    EXPECT_EQ(none.getSelection(), -1);
    EXPECT_EQ(none.selectPrevious(), -1);

    ZamPopupMenu menu(display_.get(), 4, fileLabels, 2, nullptr);
    // Read as start, next, previous over the items 0, 1 and 3. From 1 the next is 3, as the
    // separator at 2 is passed over; from 3 it wraps to 0. With no selection, next gives the first
    // item and previous the last.
    struct Case
    {
        short from;
        short next, previous;
    } cases[] = {{-1, 0, 3}, {0, 1, 3}, {1, 3, 0}, {3, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        menu.setSelection(c.from);
        EXPECT_EQ(menu.selectNext(), c.next);
        // The call before has moved the selection, so the starting point is set again for the
        // other direction.
        menu.setSelection(c.from);
        EXPECT_EQ(menu.selectPrevious(), c.previous);
    }
    const char* const one[] = {nullptr, "only", nullptr};
    ZamPopupMenu single(display_.get(), 3, one, 2, nullptr);
    // Each start leads to item 1: from nothing, from either separator, and from item 1 itself,
    // where the walk goes all the way round and comes back to it.
    for (short from : {-1, 0, 1, 2}) {
        single.setSelection(from);
        EXPECT_EQ(single.selectNext(), 1);
    }
}

TEST_F(PopupMenus, AcceleratorsMatchDepthFirstAndNeverOnKeyZero)
{
    ZamPopupMenu menu(display_.get(), 4, fileLabels, 2, nullptr);
    auto* cascade = new ZamPopupMenu(display_.get(), 2, fileLabels, 2, nullptr);
    // The accelerator sits only on an item of the cascade, so a match proves that the search goes
    // down into submenus, even ones that are not shown.
    cascade->getItem(1)->_acceleratorKey = 's';
    cascade->getItem(1)->_acceleratorModifiers = ZamModControl;
    menu.getItem(1)->setMenu(cascade, 0);

    ZamEvent event;
    event.type = ZamEvKeyDown;
    event.data.code = 's';
    event.modifiers = ZamModControl;
    ZamPopupMenu* found = nullptr;
    short index = -1;
    EXPECT_EQ(menu.matchAccelerator(event, &found, &index), cascade->getItem(1));
    // Besides the item, the search hands back the menu that holds it and its index there. The
    // index 1 counts within the cascade and not within the menu that was asked.
    EXPECT_EQ(found, cascade);
    EXPECT_EQ(index, 1);

    // The key is right but Control is missing, and the modifiers have to match too.
    event.modifiers = 0;
    EXPECT_EQ(menu.matchAccelerator(event, &found, &index), nullptr);
    // Key 0 without modifiers must not be taken for a match with the items for which no
    // accelerator was set.
    event.data.code = 0;
    EXPECT_EQ(menu.matchAccelerator(event, &found, &index), nullptr);
    // Key and modifiers are right again here, so it is the event type alone that rules this one
    // out: accelerators work on the press.
    event.type = ZamEvKeyUp;
    event.data.code = 's';
    event.modifiers = ZamModControl;
    EXPECT_EQ(menu.matchAccelerator(event, &found, &index), nullptr);
}

TEST_F(PopupMenus, AViewDestroyedFromOutsideLeavesTheMenuHidden)
{
    ZamPopupMenu menu(display_.get(), 4, fileLabels, 2, nullptr);
    menu.show(ZamPoint(10, 10), 1);
    ASSERT_TRUE(menu.isShown());
    // The view goes without the menu being asked, while it is shown and holds the grab. The menu
    // must drop its pointer, its grab and its shown state by itself, or the calls below would
    // reach a deleted view.
    delete menu.getView();
    EXPECT_EQ(menu.getView(), nullptr);
    EXPECT_FALSE(menu.isShown());
    EXPECT_FALSE(menu.isGrabbed());
    ZamEvent event;
    // Without a view there is nothing to handle input in, and 0 is the answer for that, whatever
    // the event holds.
    EXPECT_EQ(menu.handleInput(event), 0);
    // A later show makes a new view. The name "Popup1" proves that the deleted one was also taken
    // off the count of shown menus.
    menu.show(ZamPoint(10, 10), 0);
    ASSERT_NE(menu.getView(), nullptr);
    EXPECT_STREQ(menu.getView()->getName(), "Popup1");
    menu.hide();
}

TEST_F(PopupMenus, SizesByLook)
{
    struct Case
    {
        ZamLookStyle look;
        unsigned int w, h;
    } empties[] = {{ZamLookMotif, 8, 4}, {ZamLookWindows, 4, 2}, {ZamLookWindows95, 8, 10}};
    ZamPopupMenu empty(display_.get(), 0, static_cast<const char* const*>(nullptr), 2, nullptr);
    for (const Case& c : empties) {
        SCOPED_TRACE(c.look);
        display_->setCurrentLook(c.look);
        unsigned int w = 0, h = 0;
        empty.sizes(w, h);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        // An empty menu has no position to give. A menu with items behaves otherwise: there a
        // point outside is moved to the first or last item.
        EXPECT_EQ(empty.pointToPosition(ZamPoint(3, 3), nullptr), -1);
    }

    ZamPopupMenu plain(display_.get(), 4, fileLabels, 2, nullptr);
    ZamPopupMenu marked(display_.get(), 4, fileLabels, 2, nullptr);
    // One checked item and one with a submenu, so this menu needs both extra columns while plain
    // needs neither. Comparing the two widths shows which looks reserve the columns in any case.
    marked.getItem(0)->_checked = 1;
    marked.getItem(1)->setMenu(new ZamPopupMenu(display_.get(), 1, fileLabels, 2, nullptr), 0);
    for (ZamLookStyle look : {ZamLookMotif, ZamLookWindows, ZamLookWindows95}) {
        SCOPED_TRACE(look);
        display_->setCurrentLook(look);
        // The boxes depend on the look, so they are computed again after each switch, before they
        // are read.
        plain.computeBBox();
        marked.computeBBox();
        ZamRect a, b;
        plain.boundingBox(a, nullptr);
        marked.boundingBox(b, nullptr);
        unsigned int w = 0, h = 0;
        plain.sizes(w, h);
        // Indexed by the value of the look, so the entries stand in the order of the loop above:
        // nothing extra for Motif, 23 pixels for Windows and 28 for Windows 95.
        const unsigned int columns[] = {0, 23, 28};
        EXPECT_EQ(a.width, w + columns[look]);
        // Motif reserves its check and submenu columns only when used.
        EXPECT_EQ(b.width - a.width, look == ZamLookMotif ? 29u : 0u);
    }
}

TEST_F(PopupMenus, ItemsUnderPointsAndTheirBoxes)
{
    ZamPopupMenu menu(display_.get(), 4, fileLabels, 2, nullptr);
    // The thickness is 2 and each item gets a step of twice that. With contents 16 high, item 1
    // starts 2 + 16 + 4 = 22 below the top of the box and is 20 high.
    const int t = 2, step = 2 * t, h = int(itemHeight());
    const int separator = 2;
    ZamRect box;
    menu.boundingBox(box, nullptr);
    ZamRect item;
    menu.itemBBox(1, item, nullptr);
    EXPECT_EQ(item, ZamRect(box.x + t, box.y + t + h + step, box.width - 2 * t, h + step));
    // The bottom edge of an item belongs to it.
    EXPECT_EQ(menu.pointToPosition(ZamPoint(0, item.y + item.height), nullptr), 1);
    // One pixel below the shared edge the next entry begins. It is the separator at index 2, so
    // positions are given for separators too, though they cannot be selected.
    EXPECT_EQ(menu.pointToPosition(ZamPoint(0, item.y + item.height + 1), nullptr), 2);
    // A point above the menu counts as the first item and one below it as the last. Callers that
    // care whether the pointer is really inside must test that themselves.
    EXPECT_EQ(menu.pointToPosition(ZamPoint(0, -50), nullptr), 0);
    EXPECT_EQ(menu.pointToPosition(ZamPoint(0, 5000), nullptr), 3);
    menu.itemBBox(3, item, nullptr);
    // The separator takes 2 pixels and no step. With contents 16 high, item 3 starts at 2 + 2 * 20
    // + 2 = 44 below the top.
    EXPECT_EQ(item.y, box.y + t + 2 * (h + step) + separator);
}

TEST_F(PopupMenus, LinesRoundTrip)
{
    const char* lines[] = {
        "ZamPopupMenu 0 0 80 60 F2 2 2\n2 \"One\"\n2 \"Two\"",
        "ZamPopupMenu 0 0 80 60 F3 2 2\n2 \"One\"\n642 \"Two\" \"two\" \"Ctrl+T\" \"menu\"",
        "ZamTearOffMenu 0 0 80 60 F2 2 1\n2 \"One\" 1",
    };
    // Comparing the written text with the whole line also covers the parts that differ between the
    // lines: the format mark, the extra strings of an item and the number that ends the tear-off
    // line.
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        auto graphic = ReadLine(display_.get(), line);
        ASSERT_NE(graphic, nullptr);
        EXPECT_EQ(WriteLine(graphic.get()), line);
    }
    // The first of these announces two items and gives one, and the last has a letter where the
    // tear-off line ends in a number. Reading must answer null and not return what was read so
    // far.
    for (const char* bad : {"ZamPopupMenu 0 0 80 60 F2 2 2 2 \"One\"",
                            "ZamPopupMenu 0 0 80 60 F3 2 1 2 \"One\"",
                            "ZamTearOffMenu 0 0 80 60 F2 2 1 2 \"One\" x"})
        EXPECT_EQ(ReadLine(display_.get(), bad), nullptr) << bad;
}

} // namespace

namespace {

// Labels of the items called, in order. It is cleared by SetUp, and by hand in the test that goes
// through more than one round.
std::vector<std::string> chosen;

// The callback of each item MakeMenu creates; the graphic is the menu that holds the item, so for
// a cascade it is the cascade and not the top menu. The item is found from the selection, which
// must therefore still be set when the callback runs.
void Record(ZamGraphic* graphic, void*)
{
    auto* menu = static_cast<ZamPopupMenu*>(graphic);
    // Every menu of the chain is hidden by the time an item is called.
    for (ZamAbstractMenu* m = menu; m; m = m->getParentMenu()) {
        // A parent that is not a popup menu gives null here and fails the check, so the whole
        // chain is known to consist of hidden popups.
        auto* popup = dynamic_cast<ZamPopupMenu*>(m);
        EXPECT_TRUE(popup && !popup->isShown());
    }
    chosen.push_back(menu->getItem(static_cast<unsigned short>(menu->getSelection()))->getLabel());
}

// A menu "^Open", "Save", "More" (a cascade of "Alpha" and "Beta", Beta
// itself a cascade of "Deep"), a separator and "^Quit", each item
// recording its label.
template <typename Menu = ZamPopupMenu>
Menu* MakeMenu(ZamDisplay* display)
{
    // Only the top menu takes the type of the template parameter, which lets the tear-off test use
    // the same items. The cascades are plain popup menus.
    const char* const labels[] = {"^Open", "Save", "More", nullptr, "^Quit"};
    auto* menu = new Menu(display, 5, labels, 2, nullptr);
    const char* const more[] = {"Alpha", "Beta"};
    auto* cascade = new ZamPopupMenu(display, 2, more, 2, nullptr);
    const char* const deep[] = {"Deep"};
    auto* inner = new ZamPopupMenu(display, 1, deep, 2, nullptr);
    // The callback also goes on the separator and on the items with a submenu, so if one of those
    // were called by mistake it would show up in chosen.
    for (ZamPopupMenu* m : std::initializer_list<ZamPopupMenu*>{menu, cascade, inner})
        for (unsigned short i = 0; i < m->getCount(); i++)
            m->getItem(i)->_callback = Record;
    cascade->getItem(1)->setMenu(inner, 0);
    menu->getItem(2)->setMenu(cascade, 0);
    // Must come after the submenus are attached, because Motif widens a menu once an item has one.
    menu->computeBBox();
    return menu;
}

// Posts one menu at a time and drives it with fake input. menu_ is owned by the fixture: TearDown
// deletes it, so a test that posts a second one must delete the first itself.
class PopupInput : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
        x_ = display_->getXDisplay();
        if (!zamtest::HasXTest(x_))
            GTEST_SKIP() << "no XTEST extension";
        input_ = std::make_unique<zamtest::FakeInput>(x_);
        // Menus have top-level windows of their own and there is no panel here, so the input is
        // held on the root window.
        lock_ = zamtest::ExclusiveInput(x_, DefaultRootWindow(x_));
        ASSERT_NE(lock_, nullptr);
        // Puts the pointer at (5, 5), clear of menus posted at (100, 100), so that no item lies
        // under it when a menu comes up.
        XTestFakeMotionEvent(x_, -1, 5, 5, 0);
        chosen.clear();
    }
    void TearDown() override
    {
        // The menu and the lock both use the display's connection, so they go first. menu_ is null
        // if SetUp was skipped or no menu was posted, and deleting null does nothing.
        delete menu_;
        lock_.reset();
        display_.reset();
    }

    // Posts the menu with the grab at (100, 100) in the look.
    void post(ZamLookStyle look)
    {
        // The look is chosen before the menu is built, so the menu is made and measured in it from
        // the start.
        display_->setCurrentLook(look);
        menu_ = MakeMenu(display_.get());
        menu_->show(ZamPoint(100, 100), 1);
        // show only asks for the window. That it is mapped is learnt from an event, so the loop
        // has to run until then; moving the pointer earlier would aim at a window not yet on the
        // screen.
        ASSERT_TRUE(DispatchUntil(display_.get(), [this] { return menu_->getView()->isMapped(); }));
        settle();
    }
    // The pointer to the middle of an item of a shown menu.
    void pointAt(ZamPopupMenu* menu, unsigned short index)
    {
        // The menu must be shown, since the pointer is placed relative to its window. The middle
        // of the box is used to stay off the edges, which neighbouring items share.
        ZamRect r;
        menu->itemBBox(index, r, nullptr);
        input_->moveTo(menu->getView()->getDrawable(), r.x + int(r.width) / 2,
                       r.y + int(r.height) / 2);
        settle();
    }
    void button(bool down)
    {
        XTestFakeButtonEvent(x_, 1, down, 0);
        settle();
    }
    void key(KeySym keysym)
    {
        input_->keys({keysym});
        settle();
    }
    void settle()
    {
        // First waits for the server to handle the fake input, then runs the events it caused.
        // Without both, the next check would still see the old state.
        XSync(x_, False);
        DispatchPending(display_.get());
    }
    // The submenu of "More". It needs menu_ to be set, so call it after post.
    ZamPopupMenu* cascade() const { return menu_->getItem(2)->_submenu; }

    std::unique_ptr<ZamDisplay> display_;
    Display* x_ = nullptr;
    std::unique_ptr<zamtest::FakeInput> input_;
    std::unique_ptr<zamtest::ExclusiveServer> lock_;
    ZamPopupMenu* menu_ = nullptr;
};

TEST_F(PopupInput, APostedMenuPaintsItselfWhenExposed)
{
    post(ZamLookWindows);
    // Nothing in the test asks for a drawing: the exposure does it, at a time the test cannot
    // know, so the top row is read again and again until it is black over its full width.
    ASSERT_TRUE(DispatchUntil(display_.get(), [this] {
        const ZamContainer* view = menu_->getView();
        ZamRect box;
        menu_->boundingBox(box, nullptr);
        // The outline in the frame colour, over the menu colour.
        return zamtest::Rows(view, ZamRect(0, 0, box.width, 1),
                             gadgettest::Pixel(display_.get(), "black"))[0] ==
               std::string(box.width, '#');
    }));
}

TEST_F(PopupInput, ReleaseOverAnItemChoosesIt)
{
    post(ZamLookMotif);
    // Press on one item, drag to another, release there. "Save" alone is recorded, so the item
    // where the press took place is not called.
    pointAt(menu_, 0);
    button(true);
    pointAt(menu_, 1);
    EXPECT_EQ(menu_->getSelection(), 1);
    button(false);
    EXPECT_FALSE(menu_->isShown());
    EXPECT_EQ(chosen, std::vector<std::string>{"Save"});
}

TEST_F(PopupInput, ReleaseOutsideAfterDraggingAwayCallsNothing)
{
    post(ZamLookMotif);
    pointAt(menu_, 1);
    button(true);
    input_->moveTo(DefaultRootWindow(x_), 600, 600);
    settle();
    // Leaving the menu with the button held clears the highlight. That is what makes the release
    // close the menu without calling "Save", which was selected a moment before.
    EXPECT_EQ(menu_->getSelection(), -1);
    button(false);
    EXPECT_FALSE(menu_->isShown());
    EXPECT_TRUE(chosen.empty());
}

TEST_F(PopupInput, CascadesOpenAfterTheLooksDelay)
{
    struct Case
    {
        ZamLookStyle look;
        int delay;
    } cases[] = {{ZamLookWindows, 0}, {ZamLookMotif, 180}, {ZamLookWindows95, 400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        // Each round posts a new menu, so the one from the round before is deleted first. In the
        // first round the pointer is still null.
        delete menu_;
        post(c.look);
        // The press is made on another item, so that coming to item 2 is a fresh selection and the
        // delay starts there.
        pointAt(menu_, 0);
        button(true);
        // Taken before the pointer moves, so the time measured later can only be longer than the
        // item has really been selected. If even that is below the delay, the cascade has no right
        // to be open.
        const auto selected = std::chrono::steady_clock::now();
        pointAt(menu_, 2);
        EXPECT_EQ(menu_->getSelection(), 2);
        if (c.delay) {
            // A busy machine can open it later, never sooner: while less
            // than the delay has passed since the pointer came to the
            // item, it must still be closed.
            zamtest::RunFor(display_.get(), c.delay - 100);
            // The state is read before the clock. The other way round, the cascade could open
            // rightly between the two and be reported as too early.
            const bool shown = cascade()->isShown();
            if (std::chrono::steady_clock::now() - selected < std::chrono::milliseconds(c.delay)) {
                EXPECT_FALSE(shown);
            }
            EXPECT_TRUE(zamtest::RunUntil(display_.get(), [this] { return cascade()->isShown(); }));
        }
        EXPECT_TRUE(cascade()->isShown());
        EXPECT_EQ(_ZamGetMenu(menu_), cascade());
        button(false);
        // Hiding the top menu has to close the cascade with it, as the check after it shows. This
        // also leaves nothing posted for the next round.
        menu_->hide();
        EXPECT_FALSE(cascade()->isShown());
    }
}

TEST_F(PopupInput, AnItemOfASecondLevelCascadeIsCalledOnceAfterAllHide)
{
    post(ZamLookWindows);
    pointAt(menu_, 2);
    button(true);
    // The Windows look has no delay, so the cascade is up as soon as the events have been handled.
    pointAt(menu_, 2);
    ASSERT_TRUE(cascade()->isShown());
    pointAt(cascade(), 1);
    ZamPopupMenu* inner = cascade()->getItem(1)->_submenu;
    ASSERT_TRUE(inner->isShown());
    // The grab goes along to the innermost menu as cascades open, and the menus above it give it
    // up, so there is one holder at a time.
    EXPECT_TRUE(inner->isGrabbed());
    EXPECT_FALSE(cascade()->isGrabbed());
    pointAt(inner, 0);
    button(false);
    // The release reaches a chain of three menus, yet "Deep" is called once. Record has checked by
    // then that all three were hidden before the call.
    EXPECT_EQ(chosen, std::vector<std::string>{"Deep"});
    EXPECT_FALSE(menu_->isShown());
    EXPECT_FALSE(cascade()->isShown());
    EXPECT_FALSE(inner->isShown());
}

TEST_F(PopupInput, KeysWalkTheItemsAndMnemonicsChoose)
{
    post(ZamLookMotif);
    // Nothing is selected at first, so Down gives the first item. Up from there wraps to 4, the
    // last, and Down wraps back to 0.
    key(XK_Down);
    EXPECT_EQ(menu_->getSelection(), 0);
    key(XK_Up);
    EXPECT_EQ(menu_->getSelection(), 4);
    key(XK_Down);
    EXPECT_EQ(menu_->getSelection(), 0);
    // The letter after the caret chooses at once, wherever the highlight is. A small o matches the
    // capital in "^Open".
    key(XK_o);
    EXPECT_FALSE(menu_->isShown());
    EXPECT_EQ(chosen, std::vector<std::string>{"^Open"});
}

TEST_F(PopupInput, EscapeHidesAndWindows95FollowsThePointer)
{
    post(ZamLookWindows95);
    // No button is pressed here: in this look the highlight follows the pointer alone. Escape must
    // then close the menu without calling the item that is highlighted.
    pointAt(menu_, 1);
    EXPECT_EQ(menu_->getSelection(), 1);
    key(XK_Escape);
    EXPECT_FALSE(menu_->isShown());
    EXPECT_TRUE(chosen.empty());
}

// Another client destroys the window of a menu, as "xdotool windowclose"
// does, while the menu is posted or hidden.  A posted menu closes with
// nothing chosen, gives its grab up and is no longer counted: the next
// menu posted is "Popup1".  Its next show makes its window again, drawn
// as before and grabbing, and its items choose.
TEST_F(PopupInput, AMenuWhoseWindowAnotherClientDestroyedPostsAgainDrawn)
{
    // The second round hides the menu first, so the window is lost while nobody is using it. The
    // loss has to be noticed all the same, and the menu must come back in the same way.
    for (bool posted : {true, false}) {
        SCOPED_TRACE(posted ? "destroyed while posted" : "destroyed while hidden");
        delete menu_;
        // Both rounds share one SetUp, so the result of the first is removed by hand.
        chosen.clear();
        post(ZamLookWindows);
        ZamContainer* view = menu_->getView();
        const std::vector<std::string> before = gadgettest::DrawnPicture(display_.get(), view);
        ASSERT_GT(gadgettest::Colours(before), 1u) << "nothing was drawn";
        if (!posted)
            menu_->hide();
        // The test's own hold ends here and is taken again after the checks, so that input found
        // taken in between could only be held by the menu.
        lock_.reset();
        zamtest::DestroyAsAnotherClient(x_, view->getDrawable());
        ASSERT_TRUE(DispatchUntil(display_.get(), [&] { return view->getDrawable() == 0; }));
        EXPECT_FALSE(menu_->isShown());
        EXPECT_FALSE(menu_->isGrabbed());
        EXPECT_TRUE(zamtest::InputFreeForAnotherClient(x_));
        ZamPopupMenu other(display_.get(), 4, fileLabels, 2, nullptr);
        // Shown without a grab and away from the first menu, just to read its number. "Popup2"
        // would mean that the menu which lost its window is still counted.
        other.show(ZamPoint(400, 400), 0);
        EXPECT_STREQ(other.getView()->getName(), "Popup1");
        other.hide();

        lock_ = zamtest::ExclusiveInput(x_, DefaultRootWindow(x_));
        ASSERT_NE(lock_, nullptr);
        menu_->show(ZamPoint(100, 100), 1);
        ZamContainer* again = menu_->getView();
        ASSERT_TRUE(DispatchUntil(display_.get(), [&] { return again->isMapped() != 0; }));
        EXPECT_STREQ(again->getName(), "Popup1");
        EXPECT_TRUE(menu_->isGrabbed());
        // Compared until it matches, since the new window is painted only when its exposure has
        // been handled.
        EXPECT_TRUE(DispatchUntil(display_.get(),
                                  [&] { return gadgettest::Picture(again) == before; }));
        pointAt(menu_, 0);
        button(true);
        pointAt(menu_, 1);
        button(false);
        EXPECT_EQ(chosen, std::vector<std::string>{"Save"});
    }
}

// The top menu's window destroyed by another client while a cascade of it
// is posted with the grab: the chain closes with nothing chosen and keeps
// no grab, so that input reaches the program's other windows and other
// clients.
TEST_F(PopupInput, ATopMenuDestroyedByAnotherClientClosesItsCascadesAndKeepsNoGrab)
{
    // Stands for the program's other windows. It sits beside the menu's place and logs its events,
    // so that a click on it shows whether input still gets through after the menus have gone.
    ZamView elsewhere(display_.get(), "elsewhere", "Elsewhere", ZamRect(500, 100, 100, 100), 1);
    zamtest::EventLog log;
    elsewhere.setInputCallback(zamtest::EventLog::record, &log);
    ASSERT_TRUE(DispatchUntil(display_.get(), [&] { return elsewhere.isMapped() != 0; }));
    post(ZamLookWindows);
    pointAt(menu_, 2);
    // A click, not a drag: the cascade stays posted after the release and holds the grab, so the
    // window destroyed next is not that of the menu with the grab.
    button(true);
    button(false);
    ASSERT_TRUE(cascade()->isShown());
    ASSERT_TRUE(cascade()->isGrabbed());

    lock_.reset();
    ZamContainer* view = menu_->getView();
    zamtest::DestroyAsAnotherClient(x_, view->getDrawable());
    ASSERT_TRUE(DispatchUntil(display_.get(), [&] { return view->getDrawable() == 0; }));
    EXPECT_FALSE(menu_->isShown());
    EXPECT_FALSE(cascade()->isShown());
    EXPECT_FALSE(cascade()->isGrabbed());
    // The top menu must not go on pointing at the cascade as its open one, or later input would be
    // sent to a hidden menu.
    EXPECT_EQ(_ZamGetMenu(menu_), nullptr);
    EXPECT_TRUE(zamtest::InputFreeForAnotherClient(x_));

    lock_ = zamtest::ExclusiveInput(x_, elsewhere.getDrawable());
    ASSERT_NE(lock_, nullptr);
    XRaiseWindow(x_, elsewhere.getDrawable());
    input_->moveTo(elsewhere.getDrawable(), 50, 50);
    // A grab left behind by the cascade would take this click away, and the log would stay without
    // a button press until the wait gives up.
    input_->click(1);
    EXPECT_TRUE(DispatchUntil(display_.get(),
                              [&] { return !log.ofType(ZamEvButtonDown).empty(); }));
    EXPECT_TRUE(chosen.empty());
}

// A cascade's window destroyed by another client while it is posted: the
// cascade closes, its menu forgets it and takes the grab back, and a
// click on the item posts the cascade again, drawn as before, its items
// choosing.
TEST_F(PopupInput, ACascadeDestroyedByAnotherClientGivesTheGrabBackAndPostsAgain)
{
    post(ZamLookWindows);
    pointAt(menu_, 2);
    button(true);
    button(false);
    ASSERT_TRUE(cascade()->isShown());
    ZamContainer* view = cascade()->getView();
    const std::vector<std::string> before = gadgettest::DrawnPicture(display_.get(), view);
    ASSERT_GT(gadgettest::Colours(before), 1u) << "nothing was drawn";

    lock_.reset();
    // Only the cascade's window is destroyed. The top menu must stay posted, which sets this case
    // apart from the one before, where everything closes.
    zamtest::DestroyAsAnotherClient(x_, view->getDrawable());
    ASSERT_TRUE(DispatchUntil(display_.get(), [&] { return view->getDrawable() == 0; }));
    EXPECT_FALSE(cascade()->isShown());
    EXPECT_FALSE(cascade()->isGrabbed());
    EXPECT_TRUE(menu_->isShown());
    // The cascade had the grab, so its menu has to take it back: a posted menu without the grab
    // would not hear of clicks outside it and could not close on them.
    EXPECT_TRUE(menu_->isGrabbed());
    EXPECT_EQ(_ZamGetMenu(menu_), nullptr);

    lock_ = zamtest::ExclusiveInput(x_, DefaultRootWindow(x_));
    ASSERT_NE(lock_, nullptr);
    // Taking the input let the menu's grab go, and another test's window
    // may have come over the menu meanwhile: the click must reach it.
    XRaiseWindow(x_, menu_->getView()->getDrawable());
    // A click of its own, past the double click of the first.
    pointAt(menu_, 2);
    input_->click(1, ZamGetDoubleClickPeriod() + 50);
    ZamContainer* again = cascade()->getView();
    ASSERT_TRUE(DispatchUntil(display_.get(), [&] { return again->isMapped() != 0; }));
    // The link to the open cascade, found null after the loss, is set again, so the second posting
    // goes the same way as the first.
    EXPECT_EQ(_ZamGetMenu(menu_), cascade());
    EXPECT_TRUE(DispatchUntil(display_.get(),
                              [&] { return gadgettest::Picture(again) == before; }));
    pointAt(cascade(), 0);
    button(true);
    button(false);
    EXPECT_EQ(chosen, std::vector<std::string>{"Alpha"});
    EXPECT_FALSE(menu_->isShown());
}

// Runs the action in the toolkit's loop should the suite's deadline pass
// first: another client then sends an exposure to a window of the test's,
// whose callback runs it.  A wait that would never end ends so, and the
// test fails.
class Deadline
{
public:
    // Must be made on the thread that runs the loop, before the wait it guards. The action then
    // runs on that thread, from the sentinel's expose callback, so it may use the toolkit freely.
    Deadline(ZamDisplay* display, std::function<void()> action)
        : action_(std::move(action)),
          sentinel_(display, "deadline", "Deadline", ZamRect(0, 0, 8, 8), 0)
    {
        sentinel_.setExposeCallback(fire, this);
        // The window and the server's name are read here and copied into the thread, so the thread
        // does not touch the toolkit's display. It opens a connection of its own for the same
        // reason, as one Xlib connection is not to be used by two threads without special setup.
        const Window window = sentinel_.getSystemView();
        const std::string server = DisplayString(display->getXDisplay());
        thread_ = std::thread([this, window, server] {
            std::unique_lock<std::mutex> lock(mutex_);
            // Returns early with true when the destructor sets over_, and with false only when the
            // time is up. The predicate also covers a wake-up without cause and a guard that ended
            // before the wait began.
            if (ended_.wait_for(lock, waiting::Deadline(), [this] { return over_; }))
                return;
            Display* other = XOpenDisplay(server.c_str());
            if (!other)
                return;
            XEvent expose{};
            expose.xexpose.type = Expose;
            expose.xexpose.window = window;
            expose.xexpose.width = 1;
            expose.xexpose.height = 1;
            // With an empty event mask X delivers the event to the client that created the window.
            // That is the toolkit's connection, whose blocked loop wakes up to handle it. Closing
            // the connection next sends out what is still buffered.
            XSendEvent(other, window, False, NoEventMask, &expose);
            XCloseDisplay(other);
        });
    }
    // The flag is set under the mutex, so the thread cannot miss it between testing it and going
    // to sleep. The join then makes sure that the thread is done before the fields it uses are
    // destroyed.
    ~Deadline()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            over_ = true;
        }
        ended_.notify_all();
        thread_.join();
    }
    // The thread and the expose callback both hold the address of this object, so it must not be
    // copied.
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;
    bool fired() const { return fired_; }

private:
    // Runs in the loop and not in the thread, so fired_ can be a plain bool: it is written and
    // read on the same thread.
    static void fire(ZamView*, ZamEvent&, void* data)
    {
        auto* deadline = static_cast<Deadline*>(data);
        deadline->fired_ = true;
        deadline->action_();
    }

    std::function<void()> action_;
    ZamView sentinel_;
    bool fired_ = false;
    std::mutex mutex_;
    std::condition_variable ended_;
    bool over_ = false;
    // Declared last, so the mutex, the condition and the flag exist before it and are destroyed
    // after it.
    std::thread thread_;
};

// A modal get whose menu's window another client destroys, an item
// highlighted, answers -1 as a cancel, and the menu is no longer counted.
TEST_F(PopupInput, AGetWhoseMenuAnotherClientDestroysAnswersNothingChosen)
{
    // The test sends no fake input of its own, and the destruction is to look like the act of
    // another client, so the hold on the input is not kept.
    lock_.reset();
    display_->setCurrentLook(ZamLookWindows);
    menu_ = MakeMenu(display_.get());
    struct Step
    {
        ZamPopupMenu* menu;
        bool done;
    } step{menu_, false};
    // get does not return until the menu closes, so the test can act only from inside it. The
    // first exposure is the hook for that: it comes when the window is up. The lambda cannot
    // capture, as it becomes a plain function pointer, so its state travels in step.
    menu_->getView()->setExposeCallback(
        [](ZamView* view, ZamEvent&, void* data) {
            auto* s = static_cast<Step*>(data);
            // Further exposures must not destroy the window a second time.
            if (s->done)
                return;
            s->done = true;
            // Highlights an item first. If get answered with the selection and did not see the
            // loss as a cancel, it would return 1 here and the test would notice.
            s->menu->changeSelection(1);
            zamtest::DestroyAsAnotherClient(view->getDisplay()->getXDisplay(),
                                            view->getSystemView());
        },
        &step);
    // Else the get would wait on for ever.
    Deadline deadline(display_.get(), [this] { menu_->hide(); });
    EXPECT_EQ(menu_->get(ZamPoint(100, 100)), -1);
    EXPECT_FALSE(deadline.fired()) << "the get went on after the window was gone";
    // Without this the test could pass with the callback never run, for instance if get had given
    // up before showing the menu.
    EXPECT_TRUE(step.done);
    EXPECT_FALSE(menu_->isShown());
    ZamPopupMenu other(display_.get(), 4, fileLabels, 2, nullptr);
    other.show(ZamPoint(400, 400), 0);
    EXPECT_STREQ(other.getView()->getName(), "Popup1");
    other.hide();
    EXPECT_TRUE(chosen.empty());
}

// A show that comes before the program has read that another client
// destroyed the hidden menu's window waits for that window no more: the
// menu closes again at once, and the next show makes the window.
TEST_F(PopupMenus, AShowBeforeTheDestroyOfItsWindowIsReadClosesAtOnce)
{
    ZamPopupMenu menu(display_.get(), 4, fileLabels, 2, nullptr);
    // Handles what is waiting first, so that the destruction made next is the only news the
    // program has not read when show is called.
    DispatchPending(display_.get());
    zamtest::DestroyAsAnotherClient(display_->getXDisplay(), menu.getView()->getDrawable());
    // Else the show would wait on for ever; a view shown makes its window.
    Deadline deadline(display_.get(), [&menu] { menu.getView()->show(); });
    // The menu still believes in its window here. It learns of the loss while it waits inside
    // show, and has to stop waiting and come back closed, without the grab it was asked to take.
    menu.show(ZamPoint(100, 100), 1);
    EXPECT_FALSE(deadline.fired()) << "the show waited for the window that was gone";
    EXPECT_FALSE(menu.isShown());
    EXPECT_FALSE(menu.isGrabbed());
    EXPECT_NE(display_->getFocusView(), menu.getView()) << "the keys went to no window";
    // By now the loss has been read, so this show makes a new window. The name "Popup1" tells that
    // the failed attempt was not counted.
    menu.show(ZamPoint(100, 100), 0);
    ASSERT_TRUE(DispatchUntil(display_.get(), [&] { return menu.getView()->isMapped() != 0; }));
    EXPECT_STREQ(menu.getView()->getName(), "Popup1");
    menu.hide();
}

TEST_F(PopupInput, ATornOffMenuChoosesItsItemsInAWindowOfItsOwn)
{
    display_->setCurrentLook(ZamLookWindows);
    std::unique_ptr<ZamTearOffMenu> menu(MakeMenu<ZamTearOffMenu>(display_.get()));
    menu->tearOff(ZamPoint(300, 300), "Tools");
    // Tearing off does nothing until it has been enabled, so the same call gives no view the first
    // time and one the second.
    EXPECT_EQ(menu->getTearOffView(), nullptr);
    menu->enableTearOff(1);
    menu->tearOff(ZamPoint(300, 300), "Tools");
    ZamContainer* view = menu->getTearOffView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(DispatchUntil(display_.get(), [view] { return view->isMapped() != 0; }));
    settle();
    // The window shows a set of items of its own, separate from the menu, so highlights and boxes
    // are read from items while the menu stays unposted.
    ZamPopupMenu* items = menu->getTornOffItems();
    ZamRect box, window;
    items->boundingBox(box, nullptr);
    view->boundingBox(window);
    // The window is exactly as large as the items' box and stands at the point asked for.
    EXPECT_EQ(window, ZamRect(300, 300, box.width, box.height));

    // A click on an item calls it once and leaves nothing highlighted; the
    // menu itself is never posted.
    ZamRect item;
    items->itemBBox(1, item, nullptr);
    input_->moveTo(view->getDrawable(), item.x + 10, item.y + int(item.height) / 2);
    settle();
    button(true);
    EXPECT_EQ(items->getSelection(), 1);
    button(false);
    EXPECT_EQ(chosen, std::vector<std::string>{"Save"});
    // Unlike a posted menu, this window stays after a choice, so the highlight has to be cleared
    // or the item would remain marked.
    EXPECT_EQ(items->getSelection(), -1);
    EXPECT_FALSE(menu->isShown());

    // A cascade posts beside the window and its item comes back through
    // the copy.
    items->itemBBox(2, item, nullptr);
    input_->moveTo(view->getDrawable(), item.x + 10, item.y + int(item.height) / 2);
    settle();
    button(true);
    // The cascade must be taken from the copied items, as that is the one posted beside this
    // window; the submenu of the original menu is not involved.
    ZamPopupMenu* cascade = items->getItem(2)->_submenu;
    ASSERT_TRUE(cascade->isShown());
    pointAt(cascade, 0);
    button(false);
    EXPECT_EQ(chosen, (std::vector<std::string>{"Save", "Alpha"}));
    EXPECT_FALSE(cascade->isShown());

    // Moving, closing from the window manager, turning tearing off off.
    menu->createTearOffMenu(ZamPoint(320, 310), nullptr);
    // The same view pointer is used, so the second call moved the window that was there instead of
    // making another one.
    view->boundingBox(window);
    EXPECT_EQ(window.x, 320);
    // Builds by hand the message with which a window manager asks a window to close under the
    // WM_DELETE_WINDOW protocol: format 32, with the protocol's atom in the first long.
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = view->getDrawable();
    close.xclient.message_type = XInternAtom(x_, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(x_, "WM_DELETE_WINDOW", False));
    XSendEvent(x_, view->getDrawable(), False, NoEventMask, &close);
    settle();
    EXPECT_EQ(menu->getTearOffView(), nullptr);
    menu->tearOff(ZamPoint(300, 300), nullptr);
    ASSERT_NE(menu->getTearOffView(), nullptr);
    std::unique_ptr<ZamGraphic> copy(menu->copy());
    // A copy takes over the setting that allows tearing off, but starts without a window of its
    // own, so the two menus cannot share or close one view between them.
    EXPECT_EQ(static_cast<ZamTearOffMenu*>(copy.get())->getTearOffView(), nullptr);
    EXPECT_TRUE(static_cast<ZamTearOffMenu*>(copy.get())->isTearOffEnabled());
    // Turning the setting off also closes a window that is still open.
    menu->enableTearOff(0);
    EXPECT_EQ(menu->getTearOffView(), nullptr);
}

// Records the hooks it is asked and refuses to highlight "Save".
class Hooks : public ZamViewPopupMenuInteractor
{
public:
    // Each hook notes its call before handing on to the base class, so calls shows the order in
    // which they were entered and the menu still behaves as usual.
    void select(ZamContainer* container, ZamPopupMenu* menu, unsigned short index) override
    {
        calls.push_back("select " + std::to_string(index));
        containers.push_back(container);
        ZamViewPopupMenuInteractor::select(container, menu, index);
    }
    void unSelect(ZamContainer* container, ZamPopupMenu* menu, unsigned short index) override
    {
        calls.push_back("unSelect " + std::to_string(index));
        ZamViewPopupMenuInteractor::unSelect(container, menu, index);
    }
    void doIt(ZamContainer* container, ZamPopupMenu* menu) override
    {
        calls.push_back("doIt");
        ZamViewPopupMenuInteractor::doIt(container, menu);
    }
    int isSelectable(ZamMenuItem* item) override
    {
        // A separator has no label, and a std::string cannot be made from null, so that is tested
        // first. All but "Save" is left to the base class to decide.
        const char* label = item->getLabel();
        return (!label || std::string(label) != "Save") &&
               ZamViewPopupMenuInteractor::isSelectable(item);
    }
    short selectNext(ZamPopupMenu* menu) override
    {
        calls.push_back("next");
        return ZamViewPopupMenuInteractor::selectNext(menu);
    }

    std::vector<std::string> calls;
    std::vector<ZamContainer*> containers;
};

TEST_F(PopupInput, TheMenusInteractorInItsViewTakesTheHooks)
{
    ZamViewObjectInteractor* popup = ZamGetViewInteractor("Popup");
    ASSERT_NE(dynamic_cast<ZamViewPopupMenuInteractor*>(popup), nullptr);
    EXPECT_EQ(popup, CreateViewPopupMenuInteractor());
    EXPECT_STREQ(popup->className(), "Popup");

    post(ZamLookMotif);
    Hooks hooks;
    // Set after the menu is posted, on the menu's own view and for this menu alone, while the
    // shared interactor stays in use elsewhere.
    menu_->getView()->setObjectInteractor(menu_, &hooks);
    pointAt(menu_, 0);
    button(true);
    EXPECT_EQ(menu_->getSelection(), 0);
    // The hook refuses the item under the pointer.
    pointAt(menu_, 1);
    // Moving onto a refused item still takes the highlight off the old one, so the menu ends with
    // no selection and not with the last good one.
    EXPECT_EQ(menu_->getSelection(), -1);
    pointAt(menu_, 0);
    button(false);
    // The press gives "select 0". Moving to "Save" gives "unSelect 0" and no select, coming back
    // gives "select 0" again, and the release runs "doIt".
    EXPECT_EQ(hooks.calls,
              (std::vector<std::string>{"select 0", "unSelect 0", "select 0", "doIt"}));
    EXPECT_EQ(hooks.containers.front(), menu_->getView());
    EXPECT_EQ(chosen, std::vector<std::string>{"^Open"});

    // Keyboard moves unselect the old item, ask for the next one and open
    // no cascade.
    hooks.calls.clear();
    // The menu closed when the item was chosen, so it is posted again. The first entry expected
    // below is a bare "next", so it starts with nothing selected.
    menu_->show(ZamPoint(100, 100), 1);
    settle();
    for (int i = 0; i < 3; i++)
        key(XK_Down);
    EXPECT_EQ(menu_->getSelection(), 2);
    // Down runs three times: to 0, to 1 and to 2. Each asks for the next item and then unselects
    // the old one if there is one. "unSelect 1" shows that the walk did stop at "Save", so
    // keyboard moves do not ask this hook's isSelectable.
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"next", "unSelect 0", "next", "unSelect 1",
                                                      "next"}));
    EXPECT_FALSE(cascade()->isShown());
    // The hooks object is local and the menu lives until TearDown, so the view has to let go of it
    // here.
    menu_->getView()->setObjectInteractor(menu_, nullptr);
    menu_->hide();
}

} // namespace

namespace {

// The menu drawn at (10, 10) on a port painted with a colour no look uses.
class PopupPixels : public PopupMenus
{
protected:
    // Returns a map of 200 by 200 characters in which '#' marks the pixels the menu has touched,
    // and stores the menu's box in the second argument. The port stays in port_, so single pixels
    // can be read from it afterwards.
    std::vector<std::string> drawn(ZamPopupMenu& menu, ZamRect& box)
    {
        // A new port for each drawing, so nothing from the state drawn before is left on it.
        port_ = std::make_unique<zamtest::WindowPort>(display_.get(), 200, 200);
        const unsigned long sentinel = gadgettest::Pixel(display_.get(), "magenta");
        zamtest::Paint(port_.get(), sentinel);
        menu.computeBBox();
        // The size is computed first and the box then moved, so the box handed back is the one
        // that is drawn.
        menu.move(10, 10);
        menu.boundingBox(box, nullptr);
        menu.draw(port_.get(), nullptr, nullptr);
        // Tests for "not the background" and not for one colour, so whatever the look draws with
        // counts as touched.
        return zamtest::Rows(port_.get(), ZamRect(0, 0, 200, 200),
                             [sentinel](unsigned long v) { return v == sentinel ? '.' : '#'; });
    }
    unsigned long pixel(int px, int py)
    {
        Display* x = display_->getXDisplay();
        XSync(x, False);
        // Fetches one pixel with all its planes, so the value can be compared with the colour
        // values from gadgettest::Pixel. If the server gives no image, 0 is returned.
        XImage* image = XGetImage(x, port_->getDrawable(), px, py, 1, 1, AllPlanes, ZPixmap);
        const unsigned long value = image ? XGetPixel(image, 0, 0) : 0;
        if (image)
            XDestroyImage(image);
        return value;
    }

    std::unique_ptr<zamtest::WindowPort> port_;
};

TEST_F(PopupPixels, EachLookCoversItsBoxAndHighlightsTheSelectedItem)
{
    for (ZamLookStyle look : {ZamLookMotif, ZamLookWindows, ZamLookWindows95}) {
        SCOPED_TRACE(look);
        display_->setCurrentLook(look);
        ZamPopupMenu menu(display_.get(), 4, fileLabels, 2, nullptr);
        menu.getItem(0)->_checked = 1;
        ZamRect box;
        auto rows = drawn(menu, box);
        for (int py = 0; py < 200; py++)
            for (int px = 0; px < 200; px++) {
                // Checked both ways for every pixel of the port: nothing may be drawn outside the
                // box, and no spot inside it may be left unpainted, or what lies below a posted
                // menu would show through.
                const bool inside = px >= box.x && px < box.x + int(box.width) && py >= box.y &&
                                    py < box.y + int(box.height);
                ASSERT_EQ(rows[py][px] == '#', inside) << px << "," << py;
            }
        // The left edge of the item's slot, unselected then selected.
        ZamRect item;
        menu.itemBBox(1, item, nullptr);
        // The first column of the item at half its height, which stays clear of the label. A
        // change there must come from the highlight itself, not from the text changing colour.
        const int px = item.x, py = item.y + int(item.height) / 2;
        const unsigned long plain = pixel(px, py);
        menu.setSelection(1);
        drawn(menu, box);
        EXPECT_NE(pixel(px, py), plain);
    }
}

// The smallest rectangle of pixels of the colour within the area.
ZamRect BoundsIn(const ZamPort* port, const ZamRect& area, unsigned long value)
{
    // A pixel is added in port coordinates, and the first one starts the rectangle off. With no
    // match the width stays 0, which the tests take as the colour being absent.
    auto rows = zamtest::Rows(port, area, value);
    ZamRect bounds;
    bool any = false;
    for (int py = 0; py < int(rows.size()); py++)
        for (int px = 0; px < int(rows[py].size()); px++)
            if (rows[py][px] == '#') {
                const ZamRect one(area.x + px, area.y + py, 1, 1);
                if (any)
                    bounds.add(one);
                else
                    bounds = one;
                any = true;
            }
    return bounds;
}

// Gives a row as text, so comparing it with a string of '#' of the same width shows at once that
// the line has no gaps.
std::string RowOf(const ZamPort* port, int x, int y, unsigned int width, unsigned long value)
{
    return zamtest::Rows(port, ZamRect(x, y, width, 1), value)[0];
}

TEST_F(PopupPixels, WindowsDrawsTheCheckBitmapAndAFrameColouredSeparator)
{
    display_->setCurrentLook(ZamLookWindows);
    ZamPopupMenu menu(display_.get(), 4, fileLabels, 2, nullptr);
    menu.getItem(0)->_checked = 1;
    ZamRect box;
    drawn(menu, box);
    const unsigned long black = gadgettest::Pixel(display_.get(), "black");
    const unsigned long white = gadgettest::Pixel(display_.get(), "white");
    ZamRect item;
    menu.itemBBox(0, item, nullptr);
    // The tick of the "check" bitmap, columns 4 to 11 and ten rows, in the
    // 16-pixel column left of the text.
    const ZamRect tick = BoundsIn(port_.get(), ZamRect(box.x + 1, item.y, 16, item.height), black);
    // The outline takes the first column, so the mark column starts at box.x + 1 and the tick 4
    // further in. With the box at x 10 it covers 15 to 22, which is 8 wide.
    EXPECT_EQ(tick.x, box.x + 1 + 4);
    EXPECT_EQ(tick.width, 8u);
    EXPECT_EQ(tick.height, 10u);
    // After the drawing the bitmap can be found on the display under its name.
    EXPECT_NE(display_->getBitmap("check"), nullptr);
    // The separator: a line in the frame colour across the item area, at
    // the middle of its 3 rows (its box reaches up over the step of 2).
    ZamRect separator;
    menu.itemBBox(2, separator, nullptr);
    // The 2 skips the step that belongs to the item above and the 1 goes to the middle one of the
    // separator's 3 rows.
    EXPECT_EQ(RowOf(port_.get(), separator.x, separator.y + 2 + 1, separator.width, black),
              std::string(separator.width, '#'));
    // Outlined twice in the frame colour, filled in the menu colour.
    EXPECT_EQ(pixel(box.x + int(box.width) - 2, box.y + 5), black);
    EXPECT_EQ(pixel(box.x + int(box.width) - 4, item.y + 1), white);
}

TEST_F(PopupPixels, Windows95DrawsFourColoursEtchedItemsAndATick)
{
    display_->setCurrentLook(ZamLookWindows95);
    ZamPopupMenu menu(display_.get(), 4, fileLabels, 2, nullptr);
    menu.getItem(0)->_checked = 1;
    // One insensitive item among sensitive ones, so the etched drawing can be checked against the
    // normal black of the tick in the same picture.
    menu.getItem(1)->_sensitive = 0;
    ZamRect box;
    drawn(menu, box);
    const unsigned long black = gadgettest::Pixel(display_.get(), "black");
    const unsigned long white = gadgettest::Pixel(display_.get(), "white");
    const unsigned long shadow = gadgettest::Pixel(display_.get(), "grey51");
    const unsigned long face = gadgettest::Pixel(display_.get(), "gray");
    // The last column and row that belong to the box, so they can be used directly as pixel
    // positions.
    const int right = box.x + int(box.width) - 1, bottom = box.y + int(box.height) - 1;
    // Goes inward ring by ring. Outermost, the top left is in the face colour and the bottom right
    // black; the second ring is white against shadow; the third is plain face. The last entry, on
    // the left edge just above the bottom, tells where the black line ends.
    struct Case
    {
        int x, y;
        unsigned long value;
    } frame[] = {{box.x, box.y, face},          {right, bottom, black},
                 {box.x + 1, box.y + 1, white}, {right - 1, bottom - 1, shadow},
                 {box.x + 2, box.y + 2, face},  {box.x, bottom - 1, face}};
    for (const Case& c : frame)
        EXPECT_EQ(pixel(c.x, c.y), c.value) << c.x << "," << c.y;

    ZamRect item;
    menu.itemBBox(0, item, nullptr);
    const unsigned int h = item.height - 2;
    // The tick is 8 by 8, starts 4 pixels into the 16-pixel column and is centred on the contents,
    // which are the item less its step of 2. With contents 16 high it starts 8 - 4 = 4 rows down.
    const int tx = item.x + 16 - 12, ty = item.y + int(h / 2) - 4;
    EXPECT_EQ(BoundsIn(port_.get(), ZamRect(item.x, item.y, 16, h), black),
              ZamRect(tx, ty, 8, 8));
    // The insensitive item is etched in the button colours, never black.
    ZamRect save;
    menu.itemBBox(1, save, nullptr);
    // Leaves out the 16-pixel mark column on the left and 12 pixels on the right, which makes the
    // 28 taken off the width, so only the label's pixels are searched.
    const ZamRect text(save.x + 16, save.y, save.width - 28, save.height - 2);
    EXPECT_GT(BoundsIn(port_.get(), text, white).width, 0u);
    EXPECT_GT(BoundsIn(port_.get(), text, shadow).width, 0u);
    EXPECT_EQ(BoundsIn(port_.get(), text, black).width, 0u);
    // The separator is etched at the top of its slot.
    ZamRect separator;
    menu.itemBBox(2, separator, nullptr);
    EXPECT_EQ(RowOf(port_.get(), separator.x, separator.y + 2, separator.width, shadow),
              std::string(separator.width, '#'));
    EXPECT_EQ(RowOf(port_.get(), separator.x, separator.y + 3, separator.width, white),
              std::string(separator.width, '#'));
    // An insensitive menu etches every item.
    menu.setSensitive(0);
    // Item 3 is itself still sensitive. That no black is left in it therefore shows that the state
    // of the menu overrides that of its items.
    drawn(menu, box);
    menu.itemBBox(3, item, nullptr);
    EXPECT_EQ(BoundsIn(port_.get(), ZamRect(item.x, item.y, item.width, item.height - 2), black)
                  .width,
              0u);
}

} // namespace

namespace {

TEST_F(PopupMenus, DestroyingAMenuCancelsItsPendingCascade)
{
    display_->setCurrentLook(ZamLookMotif);
    auto* menu = MakeMenu(display_.get());
    menu->show(ZamPoint(10, 10), 0);
    // Selects "More", which in Motif opens its cascade only after the delay. The check that it is
    // still closed shows that the opening is really pending and has not already happened.
    menu->changeSelection(2);
    ZamPopupMenu* cascade = menu->getItem(2)->_submenu;
    EXPECT_FALSE(cascade->isShown());
    // The cascade's own cascade is pending when the top menu goes.
    cascade->show(ZamPoint(50, 50), 0);
    cascade->changeSelection(1);
    delete menu;
    // Runs for 300 milliseconds, longer than Motif's 180, so a pending opening that was not
    // cancelled would come due now and work on deleted menus. There is no state left to compare:
    // getting through the wait is the result.
    zamtest::RunFor(display_.get(), 300);
    SUCCEED();
}

} // namespace

}  // namespace popupmenu_test
