// String lists and scrolled string lists on a panel of the test server,
// driven with XTEST in the three looks: clicks, the selection limit,
// middle-button drags, auto-scrolling, typed letters and the bars of a
// scrolled list.  The looks are read back pixel by pixel.
#include "../gadgets/gadgettest.h"
#include "../render/viewtest.h"

#include <zamkit/base/font.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/symbol.h>
#include <zamkit/panels/scrollbar.h>
#include <zamkit/panels/scrolledstringlist.h>
#include <zamkit/panels/stringlist.h>
#include <zamkit/panels/stringlistlfhandler.h>
#include <zamkit/render/looks.h>
#include <zamkit/render/region.h>

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <thread>

// Drives the lists the way a user would: a ListInput test gets a fresh display, look and panel,
// holds the input lock, and sends faked pointer and key events through the X server. Nothing
// reaches a list until the display's events are dispatched, so the helpers and tests dispatch
// before they look at the result. What the list reports comes back through the panel's callbacks
// into two file-wide counters, which SetUp clears. ListLooks needs no input: it draws a list
// straight onto a window port over a yellow ground and reads the pixels.
ZAM_USE_MODULE(z221slist);
ZAM_USE_MODULE(z221mlfslist);
ZAM_USE_MODULE(z221wlfslist);
ZAM_USE_MODULE(z221w95lfslist);
ZAM_USE_MODULE(z221sclist);
ZAM_USE_MODULE(z221mlfsclist);
ZAM_USE_MODULE(z221wlfsclist);
ZAM_USE_MODULE(z221w95lfsclist);
ZAM_USE_MODULE(z221mlfscrollb);
ZAM_USE_MODULE(z221wlfscrollb);
ZAM_USE_MODULE(z221w95lfscrollb);
ZAM_USE_MODULE(z221mlfgadget);
ZAM_USE_MODULE(z221wlfgadget);
ZAM_USE_MODULE(z221w95lfgadget);

namespace stringlistinput_test {

namespace {

using gadgettest::Pixel;
using zamtest::DispatchPending;
using zamtest::DispatchUntil;

// The callbacks are plain functions without a fixture to write to, so the counts live here and
// outlast a test. SetUp zeroes them, and a test may zero them again to measure one step alone.
int selections = 0;
int activations = 0;

void selected(ZamGraphic*, void*)
{
    selections++;
}

void activated(ZamGraphic*, void*)
{
    activations++;
}

// Counts the bar changes it is told of.
class CountingList : public ZamScrolledStringList
{
public:
    using ZamScrolledStringList::ZamScrolledStringList;
    // Does not call the base version, so the count rises by one for each notification and nothing
    // else.
    void scrollBarChanged(ZamScrollBar*, ZamPosition orientation) override
    {
        changes++;
        last = orientation;
    }
    int changes = 0;
    ZamPosition last = ZamPosLeft;
};

// The label at index i spells i, which makes a failing row easy to recognise. A list takes the
// first count entries, so count may not exceed the 20 here.
const char* const numbers[] = {"zero", "one", "two", "three", "four", "five", "six",
                               "seven", "eight", "nine", "ten", "eleven", "twelve",
                               "thirteen", "fourteen", "fifteen", "sixteen", "seventeen",
                               "eighteen", "nineteen"};

// Runs each test once per look. The list sits at (20, 20) in a panel of 360 by 260, which leaves
// room below and to the right for pointer positions outside it.
class ListInput : public testing::TestWithParam<ZamLookStyle>
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
        x_ = display_->getXDisplay();
        // A skip here leaves panel_ null and lock_ empty. TearDown still runs, and deleting a null
        // pointer does nothing.
        if (!zamtest::HasXTest(x_))
            GTEST_SKIP() << "no XTEST extension";
        // Comes before the panel and the lists are made, so that they are created under the look
        // being tested.
        display_->setCurrentLook(GetParam());
        panel_ = new gadgettest::Panel(display_.get(), ZamRect(40, 40, 360, 260), 1);
        // The panel keeps the functions under these names, and add() gives the list the same names
        // as symbols. The two spellings must match for a click to be counted.
        panel_->registerCallback("selected", selected);
        panel_->registerCallback("activated", activated);
        selections = 0;
        activations = 0;
        // The window must be viewable before XSetInputFocus below, or the server answers with a
        // Match error.
        ASSERT_TRUE(DispatchUntil(display_.get(), [this] { return panel_->isMapped() != 0; }));
        lock_ = zamtest::ExclusiveInput(x_, panel_->getDrawable());
        ASSERT_NE(lock_, nullptr);
        // Faked pointer events go to whatever window is on top under the pointer, so the panel
        // must not be covered.
        XRaiseWindow(x_, panel_->getDrawable());
        XSetInputFocus(x_, panel_->getDrawable(), RevertToParent, CurrentTime);
        // Parks the pointer near the bottom right corner, away from where add() puts its list, so
        // that a test starts with the pointer outside it.
        moveTo(340, 250);
        DispatchPending(display_.get());
    }
    void TearDown() override
    {
        // The lock was taken on the display's connection and the panel was built on the display,
        // so both go before display_.
        lock_.reset();
        delete panel_;
        display_.reset();
    }

    // A list of five rows with the callbacks, on the panel.
    template <typename List = ZamStringList>
    List* add(unsigned short count, unsigned int width = 150)
    {
        // A throwaway list, made only to ask for the row pitch, which the height needs before the
        // real list can be built.
        ZamStringList probe(display_.get(), ZamRect(0, 0, 10, 10));
        // Five whole rows, twice the 2 passed to the constructor below, and 3 spare pixels, too
        // few for a sixth row. With a pitch of 16 that is 80 + 4 + 3 = 87.
        const unsigned int height = 5 * probe.pitch() + 2 * 2 + 3;
        auto* list = new List(display_.get(), ZamRect(20, 20, width, height), numbers, count, 2);
        // The first symbol is called when a selection changes, the second when an item is
        // activated.
        list->setCallback(ZamGraphic::_sCallbackSymbol, ZamGetSymbol("selected", 1));
        list->setCallback(ZamGraphic::_callbackSymbol, ZamGetSymbol("activated", 1));
        panel_->addObject(list, 1);
        DispatchPending(display_.get());
        return list;
    }
    // The middle of a row in panel coordinates, as no transformer is given. The item should be
    // scrolled into view if the point is to be clicked.
    ZamPoint centre(const ZamStringList* list, unsigned short item) const
    {
        ZamRect box;
        list->itemBBox(item, box, nullptr);
        return ZamPoint(box.x + static_cast<int>(box.width / 2),
                        box.y + static_cast<int>(box.height / 2));
    }
    // Only moves the pointer and does not dispatch. A drag that must be noticed row by row
    // therefore dispatches after each move.
    void moveTo(int px, int py) { zamtest::FakeInput(x_).moveTo(panel_->getDrawable(), px, py); }
    void moveTo(const ZamPoint& p) { moveTo(p.x, p.y); }
    // Dispatches after the press or release, so the list has reacted when this returns.
    void button(unsigned int which, bool down)
    {
        XTestFakeButtonEvent(x_, which, down, 0);
        DispatchPending(display_.get());
    }
    // The pause at the end keeps two clicks on one row from counting as a double click, which
    // would call the activation callback.
    void clickAt(const ZamPoint& p)
    {
        moveTo(p);
        button(1, true);
        button(1, false);
        // Apart from the next click.
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    // Returns void because ASSERT_TRUE can only be used in such a function.
    void type(KeySym keysym)
    {
        ASSERT_TRUE(zamtest::FakeInput(x_).keys({keysym}));
        DispatchPending(display_.get());
    }
    void runFor(int milliseconds) { zamtest::RunFor(display_.get(), milliseconds); }

    std::unique_ptr<ZamDisplay> display_;
    // Borrowed from display_ and valid only as long as that is.
    Display* x_ = nullptr;
    // Owned by the fixture and deleted in TearDown, not by a smart pointer, so that it goes before
    // the display.
    gadgettest::Panel* panel_ = nullptr;
    std::unique_ptr<zamtest::ExclusiveServer> lock_;
};

// In a list left at its default mode a click toggles the row, and both directions count as a
// change: one callback after the first click, two after the second.
TEST_P(ListInput, AClickSelectsAndASecondUnselectsEachCallingBack)
{
    ZamStringList* list = add(5);
    clickAt(centre(list, 1));
    EXPECT_TRUE(list->isSelected(1));
    EXPECT_EQ(selections, 1);
    clickAt(centre(list, 1));
    EXPECT_FALSE(list->isSelected(1));
    EXPECT_EQ(selections, 2);
    EXPECT_EQ(activations, 0);
}

TEST_P(ListInput, AReachedLimitRefusesClicksAndDrags)
{
    ZamStringList* list = add(5);
    // With a limit of 1, the click on item 0 uses up the whole allowance.
    list->setSelectionLimit(1);
    clickAt(centre(list, 0));
    ASSERT_TRUE(list->isSelected(0));
    // Forgets the accepted click, so that the zeros expected below speak of the refused ones
    // alone.
    selections = 0;
    clickAt(centre(list, 2));
    EXPECT_FALSE(list->isSelected(2));
    EXPECT_EQ(selections, 0);
    // A drag over the others selects none.
    moveTo(centre(list, 4));
    // The press is on item 4 and the drag visits 1, 2 and 3, never item 0. The one selected item
    // must come through untouched.
    button(1, true);
    for (unsigned short i = 1; i < 4; i++) {
        moveTo(centre(list, i));
        DispatchPending(display_.get());
    }
    button(1, false);
    // Filled in by getSelections with the number of selected items. The returned array is not
    // needed.
    unsigned short n = 0;
    list->getSelections(n);
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(list->isSelected(0));
    EXPECT_EQ(selections, 0);
}

// The four calls to setSelected must not call back themselves, or the count at the end would be
// more than 4.
TEST_P(ListInput, AMiddleButtonDragUnselects)
{
    ZamStringList* list = add(5);
    for (unsigned short i = 0; i < 4; i++)
        list->setSelected(i, 1, 0);
    moveTo(centre(list, 0));
    button(2, true);
    // Starts again at row 0, where the button went down. That row is already unselected by then,
    // and moving over it once more must not report it a second time.
    for (unsigned short i = 0; i < 4; i++)
        {
        moveTo(centre(list, i));
        DispatchPending(display_.get());
    }
    button(2, false);
    // -1 stands for no selected item.
    EXPECT_EQ(list->getFirstSelectedItem(), -1);
    EXPECT_EQ(selections, 4) << "each once";
}

TEST_P(ListInput, HoldingTheButtonOutsideScrolls)
{
    ZamStringList* list = add(20);
    moveTo(centre(list, 4));
    button(1, true);
    // Below the list: with a pitch of 16 it ends at 20 + 87 = 107. From here on the pointer rests,
    // so only a timer can go on scrolling.
    moveTo(centre(list, 4).x, 200);
    DispatchPending(display_.get());
    EXPECT_TRUE(zamtest::RunUntil(display_.get(), [list] { return list->getFirstItem() > 0; }));
    button(1, false);
    // Read after the release, so a tick that came in before it does no harm to the comparison.
    const unsigned short first = list->getFirstItem();
    // At the 50 ms period checked further down this is time for four more ticks. The wait above
    // ends soon after the first row has moved, so there are rows left to scroll if the timer were
    // still alive.
    runFor(200);
    EXPECT_EQ(list->getFirstItem(), first) << "the release stops the timer";
    // This part is checked in the two Windows looks only.
    if (GetParam() != ZamLookMotif) {
        EXPECT_TRUE(list->isSelected(list->getLastVisibleItem(nullptr)))
            << "each item coming into the last row is selected";
    }

    // Right of the list the offset grows by 10 pixels a tick.
    static const char* const longer[] = {"seventeen and seventy", "eighteen", "nineteen"};
    // Made empty and only 30 pixels wide. The first label is far wider, so the offset has room for
    // the three steps of 10 measured below.
    ZamStringList* wide = add(0, 30);
    wide->setLabels(longer, 3, 1);
    // Moves it to y = 140, clear of the first list, which is still on the panel.
    wide->translate(0, 120);
    moveTo(centre(wide, 0));
    button(1, true);
    moveTo(300, centre(wide, 0).y);
    DispatchPending(display_.get());
    // Holds the offset from before the first tick, so that the first step has something to be
    // compared with.
    std::vector<unsigned int> offsets{wide->getOffset()};
    // The function notes each new offset as it is polled, and the run ends after three changes.
    // From 0 that gives 0, 10, 20, 30, hence the four entries expected below.
    const auto steps = zamtest::RunUntilChanged(display_.get(), [&] {
        if (wide->getOffset() != offsets.back())
            offsets.push_back(wide->getOffset());
        return offsets.back();
    }, 3);
    button(1, false);
    ASSERT_EQ(offsets.size(), 4u);
    for (std::size_t i = 1; i < offsets.size(); i++)
        EXPECT_EQ(offsets[i] - offsets[i - 1], 10u);
    zamtest::ExpectPeriod(steps, 50);
}

// Passing means getting to the end. A timer that outlived its list would fire during the second
// wait and use freed memory.
TEST_P(ListInput, AListDeletedWhileItScrollsTakesItsTimerAlong)
{
    ZamStringList* list = add(20);
    moveTo(centre(list, 4));
    button(1, true);
    moveTo(centre(list, 4).x, 200);
    DispatchPending(display_.get());
    // Long enough for the scrolling to have started, so there is a running timer when the list
    // goes.
    runFor(120);
    // The list must leave the panel before it is deleted, or the panel would be left with a
    // pointer to freed memory. The button is still down at this point.
    panel_->removeObject(list, 0);
    delete list;
    runFor(200);
    button(1, false);
    SUCCEED();
}

// The search starts after the current item, ignores case and wraps round. From apple, b finds
// Banana at 1, then berry at 2, then goes past apple back to 1.
TEST_P(ListInput, TypedLettersMoveToTheNextLabel)
{
    static const char* const fruit[] = {"apple", "Banana", "berry"};
    // The first pass follows the focus item of a normal list, the second the selection of an
    // exclusive one, where typing moves the selection itself.
    for (int exclusive = 0; exclusive < 2; exclusive++) {
        ZamStringList* list = add(0);
        list->setLabels(fruit, 3, 1);
        list->setExclusive(exclusive);
        if (exclusive)
            list->setSelected(0, 1, 0);
        // Handed to the list directly, to give it the focus without a click, which would change
        // the selection.
        ZamEvent in;
        in.type = ZamEvFocusIn;
        list->handleEvent(in);
        moveTo(centre(list, 0));
        const short expected[] = {1, 2, 1};
        for (short want : expected) {
            type(XK_b);
            EXPECT_EQ(exclusive ? list->getFirstSelectedItem() : list->getFocusItem(), want)
                << (exclusive ? "exclusive" : "normal");
        }
        ZamEvent tab;
        tab.type = ZamEvKeyDown;
        tab.data.code = ZamKeyTab;
        // A return of 0 means the list did not use the event, which leaves Tab free for moving the
        // focus between gadgets.
        EXPECT_EQ(list->handleEvent(tab), 0) << "Tab is the panel's";
        // The next pass puts its list in the same place, so this one has to go first.
        panel_->removeObject(list, 0);
        delete list;
    }
}

// With nothing selected, Down takes item 0, and Up at the first item stays there. Down and End are
// two certain changes. The lower bound leaves open whether the Up that changes nothing calls back.
TEST_P(ListInput, ExclusiveKeysMoveTheSelection)
{
    ZamStringList* list = add(20);
    list->setExclusive(1);
    moveTo(centre(list, 0));
    type(XK_Down);
    EXPECT_EQ(list->getFirstSelectedItem(), 0);
    type(XK_Up);
    EXPECT_EQ(list->getFirstSelectedItem(), 0);
    type(XK_End);
    EXPECT_EQ(list->getFirstSelectedItem(), 19);
    EXPECT_EQ(list->getLastVisibleItem(nullptr), 19) << "scrolled into view";
    EXPECT_GE(selections, 2);
}

TEST_P(ListInput, AClickOnTheIncrementArrowScrollsOneItemAndReportsOnce)
{
    auto* list = add<CountingList>(20);
    ZamScrollBar* bar = list->getScrollBar(ZamVertical);
    ASSERT_NE(bar, nullptr);
    ZamRect decrement, track, increment, slider;
    // Gives the parts of the bar in panel coordinates, so that the arrow can be hit whatever size
    // the look gives it.
    bar->computeBBox(decrement, track, increment, slider, nullptr);
    clickAt(ZamPoint(increment.x + static_cast<int>(increment.width / 2),
                     increment.y + static_cast<int>(increment.height / 2)));
    EXPECT_EQ(list->getFirstItem(), 1);
    EXPECT_EQ(list->changes, 1);
    EXPECT_EQ(list->last, ZamVertical);

    // A press on the list dragged over the bar stays the list's.
    moveTo(centre(list, 2));
    // The button goes down on a row and comes up on the bar's track. The count staying at 1 shows
    // that the bar ignored the drag.
    button(1, true);
    moveTo(track.x + 2, track.y + 2);
    DispatchPending(display_.get());
    button(1, false);
    EXPECT_EQ(list->changes, 1);

    // A double click on the bar does not activate the list.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    moveTo(increment.x + static_cast<int>(increment.width / 2),
           increment.y + static_cast<int>(increment.height / 2));
    button(1, true);
    button(1, false);
    button(1, true);
    button(1, false);
    EXPECT_EQ(activations, 0);
    // One change from the single click and one from each half of the double click. The drag added
    // none.
    EXPECT_EQ(list->changes, 3);
}

// Compares the picture left by scrolling with that of a full redraw at the same position. Rows
// that were moved wrongly or left stale show up as a difference.
TEST_P(ListInput, ScrollingByRowsLooksLikeARedraw)
{
    ZamStringList* list = add(20);
    // Two selected rows break the uniform ground, so a row in the wrong place is visible by its
    // colour as well as its text.
    list->setSelected(4, 1, 0);
    list->setSelected(7, 1, 0);
    panel_->reDraw(static_cast<const ZamRegion*>(nullptr));
    ZamRect box;
    list->boundingBox(box, nullptr);
    // Turns each pixel into a letter. Equal pixels give equal letters, so two pictures that differ
    // in a letter really differ on the screen.
    auto picture = [this, &box] {
        DispatchPending(display_.get());
        return zamtest::Rows(panel_, box, [](unsigned long pixel) {
            return static_cast<char>('A' + pixel % 26);
        });
    };
    // Steps of +3, +2, -1, -4 and +12. With five rows showing, the short steps keep some rows in
    // view in both directions, while going from 0 to 12 keeps none.
    for (unsigned short first : {3, 5, 4, 0, 12}) {
        list->setFirstItem(first, 1);
        // Has to be taken before the redraw below, which would paint over any mistake.
        const std::vector<std::string> scrolled = picture();
        panel_->reDraw(static_cast<const ZamRegion*>(nullptr));
        EXPECT_EQ(scrolled, picture()) << "to first item " << first;
    }
}

// Uses the look's value as an index, so the names must stand in the order of the enumerators. The
// result becomes the end of the test's name, where only letters, digits and underscores are
// allowed.
std::string lookName(const testing::TestParamInfo<ZamLookStyle>& info)
{
    static const char* const names[] = {"Motif", "Windows", "Windows95"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Looks, ListInput,
                         testing::Values(ZamLookMotif, ZamLookWindows, ZamLookWindows95),
                         lookName);

// The looks, drawn on a window of the server.
class ListLooks : public testing::Test
{
protected:
    // Sets no look. Each test picks its own before it calls list().
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
        port_ = std::make_unique<zamtest::WindowPort>(display_.get(), 200, 140);
        // A colour the list is not expected to use, so a pixel that is still yellow was not drawn
        // on.
        yellow_ = Pixel(display_.get(), "yellow");
    }

    unsigned long at(int px, int py) const
    {
        return zamtest::PixelAt(display_->getXDisplay(), port_->getDrawable(), px, py);
    }
    // Covers x from 10 to 159 and y from 10 to 129, which leaves a margin of the window on all
    // sides.
    std::unique_ptr<ZamStringList> list()
    {
        auto made = std::make_unique<ZamStringList>(display_.get(), ZamRect(10, 10, 150, 120),
                                                    numbers, 10, 2);
        return made;
    }
    // Paints the whole window first, so nothing from an earlier drawing can be taken for this one.
    // Without a clip the list is drawn in full.
    void drawOn(const ZamStringList& l, const ZamRegion* clip = nullptr)
    {
        zamtest::Paint(port_.get(), yellow_);
        l.draw(port_.get(), nullptr, clip);
    }
    // The cast is unchecked, so this may only be called while one of the Windows looks is current.
    ZamWindowsLFHandler* windows() const
    {
        return static_cast<ZamWindowsLFHandler*>(display_->getLookFeelHandler());
    }
    // Rows marks the pixels of the given value with '#', and these are added up over the whole
    // rectangle.
    int count(const ZamRect& rect, unsigned long value) const
    {
        int n = 0;
        for (const std::string& row : zamtest::Rows(port_.get(), rect, value))
            n += static_cast<int>(std::count(row.begin(), row.end(), '#'));
        return n;
    }

    std::unique_ptr<ZamDisplay> display_;
    std::unique_ptr<zamtest::WindowPort> port_;
    unsigned long yellow_ = 0;
};

TEST_F(ListLooks, MotifSinksTheList)
{
    display_->setCurrentLook(ZamLookMotif);
    auto l = list();
    drawOn(*l);
    // The dark shadow at the top left and the light one at the bottom right, the reverse of a
    // raised frame, make the list look sunken. The last pixel is (159, 129).
    EXPECT_EQ(at(10, 10), l->_bottomShadowPalette->getForeground()->getIndex());
    const ZamRect& r = l->getRect();
    EXPECT_EQ(at(r.x + static_cast<int>(r.width) - 1, r.y + static_cast<int>(r.height) - 1),
              l->_topShadowPalette->getForeground()->getIndex());
}

TEST_F(ListLooks, WindowsFillsWhiteOutlinesBlackAndSelectsInNavy)
{
    display_->setCurrentLook(ZamLookWindows);
    auto l = list();
    l->setSelected(1, 1, 0);
    // The dotted rectangle needs both: the list must have the focus and an item must be the focus
    // item.
    l->setFocus(1);
    l->setFocusItem(2);
    drawOn(*l);
    const unsigned long white = Pixel(display_.get(), "white");
    const unsigned long black = Pixel(display_.get(), "black");
    const unsigned long navy = Pixel(display_.get(), "Navy");
    EXPECT_EQ(at(10, 10), black);
    // Inside the frame near the bottom right corner, away from the text at the left.
    EXPECT_EQ(at(150, 125), white);
    ZamRect row;
    l->itemBBox(1, row, nullptr);
    // More navy than one line of the row's width, so the row is filled and not merely underlined.
    EXPECT_GT(count(row, navy), static_cast<int>(row.width)) << "a navy row";
    EXPECT_GT(count(row, white), 0) << "with white text";
    ZamRect other;
    l->itemBBox(3, other, nullptr);
    EXPECT_EQ(count(other, navy), 0);
    // The focus item's dotted rectangle: every other pixel of its top.
    ZamRect focus;
    l->itemBBox(2, focus, nullptr);
    const std::vector<std::string> top =
        zamtest::Rows(port_.get(), ZamRect(focus.x + 2, focus.y, 10, 1), black);
    // Either phase will do, since the dots may start on an odd or an even pixel.
    EXPECT_TRUE(top[0] == "#.#.#.#.#." || top[0] == ".#.#.#.#.#") << top[0];
}

TEST_F(ListLooks, Windows95DrawsItsTwoLineFrame)
{
    display_->setCurrentLook(ZamLookWindows95);
    auto l = list();
    drawOn(*l);
    EXPECT_EQ(at(10, 10), windows()->getButtonShadowPalette()->getForeground()->getIndex());
    // The two frame lines take up pixels 10 and 11, so 12 is the first one of the white inside.
    EXPECT_EQ(at(12, 12), Pixel(display_.get(), "white"));
}

TEST_F(ListLooks, AClipOverTwoRowsDrawsOnlyThem)
{
    display_->setCurrentLook(ZamLookMotif);
    auto l = list();
    drawOn(*l);
    const unsigned long face = l->_invertedPalette->getForeground()->getIndex();
    ZamRect second;
    ZamRect third;
    l->itemBBox(2, second, nullptr);
    l->itemBBox(3, third, nullptr);
    // Grown to take in both rows. It serves as the clip and as the area left out of the check at
    // the end.
    ZamRect rows = second;
    rows.add(third);
    ZamRegion clip(rows);
    // Wipes out the full drawing above, so that whatever is not yellow afterwards came from the
    // clipped one.
    zamtest::Paint(port_.get(), yellow_);
    l->draw(port_.get(), nullptr, &clip);
    EXPECT_GT(count(rows, face), 0) << "the face behind the rows";
    EXPECT_LT(count(rows, yellow_), static_cast<int>(rows.width * rows.height));
    // Covers the window from its origin, so all[py][px] is the pixel at (px, py), and '#' means it
    // is still yellow.
    const std::vector<std::string> all =
        zamtest::Rows(port_.get(), ZamRect(0, 0, 200, 140), yellow_);
    for (int py = 0; py < 140; py++)
        for (int px = 0; px < 200; px++)
            if (!rows.containsPoint(ZamPoint(px, py))) {
                ASSERT_EQ(all[py][px], '#') << "drawn outside the clip at " << px << ", " << py;
            }
}

} // namespace

}  // namespace stringlistinput_test
