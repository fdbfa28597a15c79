// Option menus: their panel lines, the cursor keys, where the list opens
// in each look, and a click and a choice made with real input (XTEST)
// through a panel and the event loop.
#include "gadgettest.h"
#include "../render/viewtest.h"

#include <zamkit/base/bitmap.h>
#include <zamkit/base/color.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/symbol.h>
#include <zamkit/gadgets/optionmenu.h>
#include <zamkit/gadgets/optionmenuinteractor.h>
#include <zamkit/gadgets/optionmenulfhandler.h>
#include <zamkit/gadgets/popupmenulfhandler.h>
#include <zamkit/graphics/attribute.h>
#include <zamkit/graphics/gadgetholder.h>
#include <zamkit/graphics/gadgetlfhandler.h>
#include <zamkit/render/mainloop.h>
#include <zamkit/render/region.h>

#include <X11/keysym.h>

// Exercises option menus from the outside in: panel lines parsed and written back, key events
// handed straight to a menu, pixels drawn on a test port, and fake pointer and key input that
// travels through the X server to a menu in a panel. OptionMenus opens the display, and
// OptionPixels and OptionInput build on it, adding a port to draw on and a mapped panel with a
// hold on the input. The callback and the attribute report through the file-level calls and
// lastValue, which SetUp clears so that a test sees its own results. Input tests settle after fake
// events before they look at the menu, because the result comes back through the event queue.
ZAM_USE_MODULE(z221optmenu);
ZAM_USE_MODULE(z221voptmint);
ZAM_USE_MODULE(z221mlfgadget);
ZAM_USE_MODULE(z221wlfgadget);
ZAM_USE_MODULE(z221w95lfgadget);
ZAM_USE_MODULE(z221mlfamenu);
ZAM_USE_MODULE(z221wlfamenu);
ZAM_USE_MODULE(z221w95lfamenu);
ZAM_USE_MODULE(z221mlfmenu);
ZAM_USE_MODULE(z221wlfmenu);
ZAM_USE_MODULE(z221w95lfmenu);
ZAM_USE_MODULE(z221mlfoptmenu);
ZAM_USE_MODULE(z221wlfoptmenu);
ZAM_USE_MODULE(z221w95lfoptmenu);

namespace optionmenu_test {

namespace {

using gadgettest::ReadLine;
using gadgettest::WriteLine;
using zamtest::DispatchPending;
using zamtest::DispatchUntil;

const char* const dataSets[] = {"nice", "monde", "mesim", "cratere", "fractal"};

// Labels in the order the callbacks ran. The tests compare the whole vector, so a callback that
// runs twice fails as surely as one that does not run.
std::vector<std::string> calls;
// Choices are counted from 0, so 0 is a real result and -1 stands for no value delivered yet.
long lastValue = -1;

// Catches the number a menu passes on with a choice. Only the long overload records it: a choice
// sent as a float or a string would leave lastValue at -1 and fail the test. setValue is const,
// which is why the result goes to a file-level variable and not to a field.
class ValueAttribute : public ZamAbstractAttribute
{
public:
    const char* getName() const override { return "ZamOptionMenuValueAttribute"; }
    void setValue(long value) const override { lastValue = value; }
    void setValue(float) const override {}
    void setValue(const char*) const override {}
};

// Reads the label while the callback runs, so what is recorded is the choice as the menu holds it
// at that moment. The graphic must be a ZamOptionMenu, since the cast is unchecked. A null label
// is replaced because a std::string cannot be built from a null pointer.
void DataFile(ZamGraphic* graphic, void*)
{
    const char* label = static_cast<ZamOptionMenu*>(graphic)->getLabel();
    calls.push_back(label ? label : "(none)");
}

// Every test gets its own display, set to the Motif look; a test of another look switches it
// itself. The two result variables are cleared here because they outlive the fixture object.
class OptionMenus : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
        display_->setCurrentLook(ZamLookMotif);
        calls.clear();
        lastValue = -1;
    }
    std::unique_ptr<ZamDisplay> display_;
};

TEST_F(OptionMenus, LinesRoundTrip)
{
    // After the rectangle and the thickness a line gives the number of items and then the index of
    // the choice. With "2 5 4" five labels follow and index 4 picks the last, "20". A null label
    // here means getLabel must answer null.
    struct Case
    {
        const char* line;
        const char* label;
    } cases[] = {
        {"ZamOptionMenu 179 561 90 20 2 5 0\n\"nice\"\n\"monde\"\n\"mesim\"\n\"cratere\"\n"
         "\"fractal\"",
         "nice"},
        {"ZamOptionMenu 179 534 90 21 2 5 4\n\"1\"\n\"2\"\n\"5\"\n\"10\"\n\"20\"", "20"},
        {"ZamOptionMenu 134 314 142 20 2 0 0", nullptr},
        // An index naming no item is kept, draws nothing and highlights
        // nothing when the list opens.
        {"ZamOptionMenu 10 10 90 20 2 2 65535\n\"a\"\n\"b\"", nullptr},
        {"ZamOptionMenu 10 10 90 20 2 2 7\n\"a\"\n\"b\"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto graphic = ReadLine(display_.get(), c.line);
        auto* menu = dynamic_cast<ZamOptionMenu*>(graphic.get());
        ASSERT_NE(menu, nullptr);
        // The text written must equal the text read character for character, so an index that
        // names no item, such as 65535, must survive the trip unchanged.
        EXPECT_EQ(WriteLine(menu), c.line);
        if (c.label)
            EXPECT_STREQ(menu->getLabel(), c.label);
        else
            EXPECT_EQ(menu->getLabel(), nullptr);
        // Holds for the odd cases only if the popup does not take over the index as it stands: for
        // the empty menu the count is 0, so the selection must be negative, and for index 7 with
        // two items it must be below 2.
        EXPECT_LT(menu->getPopup()->getSelection(), short(menu->getPopup()->getCount()));
        EXPECT_STREQ(menu->getDefaultInteractor(), "OptionMenu");
    }
    // The first line promises three items and brings two, the second has a letter where the count
    // belongs. Reading must give null for both, not a menu filled in part.
    for (const char* bad : {"ZamOptionMenu 10 10 90 20 2 3 0\n\"a\"\n\"b\"",
                            "ZamOptionMenu 10 10 90 20 2 x 0"})
        EXPECT_EQ(ReadLine(display_.get(), bad), nullptr) << bad;
}

// Feeds events directly to handleEvent, so no window or event loop is involved. The keys act on
// release, and each step moves the choice and runs the callback at once.
TEST_F(OptionMenus, CursorKeysStepTheChoiceAndCall)
{
    ZamOptionMenu menu(display_.get(), ZamRect(10, 10, 90, 20), dataSets, 5, 2);
    menu.addCallback(ZamGraphic::_callbackSymbol, DataFile);
    ValueAttribute value;
    menu.addAttribute(&value);
    ZamEvent key;
    key.type = ZamEvKeyUp;
    key.data.code = ZamKeyUp;
    // The choice starts at 0, so Up wraps round to 4, the last of five items. The Down that
    // follows wraps from 4 back to 0, which covers both ends of the list with two keys.
    EXPECT_EQ(menu.handleEvent(key), 1);
    EXPECT_EQ(menu.getSelected(), 4);
    key.data.code = ZamKeyDown;
    EXPECT_EQ(menu.handleEvent(key), 1);
    EXPECT_EQ(menu.getSelected(), 0);
    // The popup's highlight has to follow the choice, or the list would open with an old item
    // marked.
    EXPECT_EQ(menu.getPopup()->getSelection(), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"fractal", "nice"}));
    EXPECT_EQ(lastValue, 0);
    // The press of the same key is not taken: 0 tells the caller that the event is still unused.
    key.type = ZamEvKeyDown;
    EXPECT_EQ(menu.handleEvent(key), 0);

    // With no items there is nothing to step to, so even the release that counted above is
    // reported as unused and no index is computed.
    auto empty = ReadLine(display_.get(), "ZamOptionMenu 134 314 142 20 2 0 0");
    key.type = ZamEvKeyUp;
    EXPECT_EQ(static_cast<ZamOptionMenu*>(empty.get())->handleEvent(key), 0);
}

TEST_F(OptionMenus, TheListOpensLevelWithTheChoiceInMotifAndBelowInWindows)
{
    ZamOptionMenu menu(display_.get(), ZamRect(100, 200, 90, 20), dataSets, 5, 2);
    menu.setSelected(2, 0);
    ZamRect item;
    menu.getPopup()->itemBBox(2, item, nullptr);
    ZamPoint p;
    display_->setCurrentLook(ZamLookMotif);
    // The handler belongs to the look that is current when it is asked for, so it is fetched anew
    // after each switch. One kept from before would go on answering for Motif.
    static_cast<const ZamOptionMenuLFHandler*>(
        display_->getObjectLFHandler(ZamOptionMenu::_classinfo))
        ->computeOpenMenuPoint(&menu, p);
    // The button's middle is at 200 + 10 = 210, and the list is raised until the middle of item 2
    // lies there. Were that item at y 40 and 20 high, the list would open at 210 - 40 - 10 = 160.
    EXPECT_EQ(p, ZamPoint(100, 200 + 10 - item.y - int(item.height) / 2));
    display_->setCurrentLook(ZamLookWindows);
    static_cast<const ZamOptionMenuLFHandler*>(
        display_->getObjectLFHandler(ZamOptionMenu::_classinfo))
        ->computeOpenMenuPoint(&menu, p);
    // The button starts at 200 and is 20 high, so the list hangs from its lower edge at 220,
    // whichever item is chosen.
    EXPECT_EQ(p, ZamPoint(100, 220));
}

// An option menu drawn at (10, 10) on a port painted with a colour no look
// uses.
class OptionPixels : public OptionMenus
{
protected:
    void draw(const ZamOptionMenu& menu)
    {
        // The port is made at the first draw and kept for later ones in the same test, so a test
        // can draw a menu, change it and draw it again in the same place.
        if (!port_)
            port_ = std::make_unique<zamtest::WindowPort>(display_.get(), 140, 60);
        // Wipes the previous drawing. Without it, pixels left from the earlier state would still
        // be found and would spoil the checks that a colour is gone.
        zamtest::Paint(port_.get(), pixel("magenta"));
        menu.draw(port_.get(), nullptr, nullptr);
    }
    unsigned long pixel(const char* colour) { return gadgettest::Pixel(display_.get(), colour); }
    // The bounds of the colour's pixels within the area.
    ZamRect bounds(const ZamRect& area, unsigned long value)
    {
        auto rows = zamtest::Rows(port_.get(), area, value);
        ZamRect found;
        // The first match replaces the empty rectangle instead of being joined to it, so the
        // starting value of found has no part in the union.
        bool any = false;
        for (int py = 0; py < int(rows.size()); py++)
            for (int px = 0; px < int(rows[py].size()); px++)
                if (rows[py][px] == '#') {
                    // Rows counts from the corner of the area, so the area's origin is added to
                    // get back to port coordinates: column 3 of an area at x 16 is pixel 19.
                    const ZamRect one(area.x + px, area.y + py, 1, 1);
                    if (any)
                        found.add(one);
                    else
                        found = one;
                    any = true;
                }
        // When no pixel matches, the untouched rectangle comes back, and the tests read its width
        // of 0 as "this colour is absent".
        return found;
    }
    bool is(int px, int py, unsigned long value)
    {
        return zamtest::Rows(port_.get(), ZamRect(px, py, 1, 1), value)[0] == "#";
    }

    std::unique_ptr<zamtest::WindowPort> port_;
};

TEST_F(OptionPixels, MotifShowsOnlyTheReliefWhenTooSmall)
{
    // 24 + 2t wide holds the marker; one pixel less shows the relief alone.
    for (unsigned int width : {28u, 27u}) {
        SCOPED_TRACE(width);
        ZamOptionMenu menu(display_.get(), ZamRect(10, 10, width, 20), dataSets, 5, 2);
        draw(menu);
        // The marker's light top edge, 24 pixels in from the inner right.
        const ZamRect inner(12, 12, width - 4, 16);
        // At width 28 the inner area is 24 wide, so the marker starts at 12 + 24 - 24 = 12, right
        // at the inner edge. At width 27 it is 23 wide and the marker would start at 11, on the
        // relief. Its top is at 12 + 8 - 4 = 16.
        const ZamRect marker(inner.x + int(inner.width) - 24, inner.y + 8 - 4, 16, 8);
        const unsigned long light = menu._topShadowPalette->getForeground()->getIndex();
        // Searches the whole inner width, not just the marker's place, so at 27 pixels a marker
        // that was merely shifted or clipped would be noticed too.
        EXPECT_EQ(bounds(ZamRect(inner.x, marker.y, inner.width, 2), light).width,
                  width == 28 ? 16u : 0u);
    }
}

TEST_F(OptionPixels, WindowsHighlightsTheFocusedText)
{
    for (ZamLookStyle look : {ZamLookWindows, ZamLookWindows95}) {
        SCOPED_TRACE(look);
        display_->setCurrentLook(look);
        ZamOptionMenu menu(display_.get(), ZamRect(10, 10, 100, 22), dataSets, 5, 2);
        // Covers x 16 to 65 and y 16 to 25. That is inside the outline and left of the arrow
        // button, which starts at 93, so black found here comes from the text alone.
        const ZamRect field(16, 16, 50, 10);
        draw(menu);
        EXPECT_EQ(bounds(field, pixel("Navy")).width, 0u);
        EXPECT_GT(bounds(field, pixel("black")).width, 0u);
        menu.setFocus(1);
        draw(menu);
        // With the focus the text turns white on Navy. Checking that black has gone as well shows
        // that the text was redrawn in the other palette and not just given a new background.
        EXPECT_EQ(bounds(field, pixel("black")).width, 0u);
        EXPECT_GT(bounds(field, pixel("Navy")).width, 0u);
        EXPECT_GT(bounds(field, pixel("white")).width, 0u);
        ZamRegion focus;
        // The focus region must span the whole button and not only the highlighted text, as both
        // change when the focus moves.
        menu.computeFocusRegion(focus, nullptr);
        EXPECT_EQ(focus.boundingBox(), ZamRect(10, 10, 100, 22));
        ASSERT_NE(menu.getWHighlight(), nullptr);
        EXPECT_EQ(menu.getWHighlight()->getFont(), menu.getPalette()->getFont());
        // A new font rebuilds both palettes with it and resizes the list.
        ZamFont* font = display_->getFont("10x20");
        ASSERT_NE(font, nullptr);
        ZamRect before, after;
        menu.getPopup()->boundingBox(before, nullptr);
        menu.setFont(font);
        menu.getPopup()->boundingBox(after, nullptr);
        EXPECT_EQ(menu.getWHighlight()->getFont(), font);
        EXPECT_EQ(menu.getWDefault()->getFont(), font);
        EXPECT_GT(after.height, before.height);
    }
    display_->setCurrentLook(ZamLookMotif);
    ZamOptionMenu motif(display_.get(), ZamRect(10, 10, 100, 22), dataSets, 5, 2);
    // Motif shows no highlighted text, so it has no such palette; code that uses getWHighlight
    // must expect null there.
    EXPECT_EQ(motif.getWHighlight(), nullptr);
}

TEST_F(OptionPixels, WindowsWithoutThicknessHasNoVisibleOutline)
{
    display_->setCurrentLook(ZamLookWindows);
    // The point (30, 10) lies on the top row of the menu. Thickness 2 makes it black, while
    // thickness 0 leaves it white like the field, so the outline cannot be told from it.
    for (unsigned short thickness : {2, 0}) {
        ZamOptionMenu menu(display_.get(), ZamRect(10, 10, 100, 22), dataSets, 5, thickness);
        draw(menu);
        EXPECT_TRUE(is(30, 10, pixel(thickness ? "black" : "white"))) << thickness;
    }
}

// The arrow's glyph in the button-text colour, inside the button's edges.
TEST_F(OptionPixels, ThePressedArrowMovesOnePixelDownAndRight)
{
    for (ZamLookStyle look : {ZamLookWindows, ZamLookWindows95}) {
        SCOPED_TRACE(look);
        display_->setCurrentLook(look);
        ZamOptionMenu menu(display_.get(), ZamRect(10, 10, 100, 22), dataSets, 5, 2);
        // The arrow button takes the last 17 pixels, x 93 to 109. Leaving out 3 on each side gives
        // 96 to 106, and likewise y 13 to 28 of 10 to 31, so black edges do not count as part of
        // the glyph.
        const ZamRect inside(10 + 100 - 17 + 3, 13, 11, 16);
        draw(menu);
        const ZamRect up = bounds(inside, pixel("black"));
        ASSERT_GT(up.width, 0u);
        // The size is compared along with the position. A glyph pushed against the edge of the
        // searched area would come out smaller and fail, so the shift is known to be a plain move
        // by (1, 1).
        menu.setArrowPressed(1);
        draw(menu);
        EXPECT_EQ(bounds(inside, pixel("black")),
                  ZamRect(up.x + 1, up.y + 1, up.width, up.height));
    }
}

TEST_F(OptionPixels, ARegisteredArrowBitmapReplacesTheBuiltIn)
{
    display_->setCurrentLook(ZamLookWindows);
    unsigned char rows[] = {0x07, 0x07, 0x07};
    auto* arrow = new ZamBitmap(display_.get(), 3, 3, 1, rows, 1, 8);
    // The name is the only tie between the bitmap and the arrow: the menu is not handed the bitmap
    // anywhere, so it has to find it on the display under this name.
    arrow->setName("woptionbm");
    ZamOptionMenu menu(display_.get(), ZamRect(10, 10, 100, 22), dataSets, 5, 2);
    draw(menu);
    const ZamRect inside(10 + 100 - 17 + 3, 13, 11, 16);
    const ZamRect glyph = bounds(inside, pixel("black"));
    EXPECT_EQ(glyph.width, 3u);
    EXPECT_EQ(glyph.height, 3u);
}

// Puts one menu in a mapped panel and drives it with fake input. The panel is given the menu
// through addObject, and menu_ is kept only as a shortcut to it, so TearDown deletes the panel and
// not the menu.
class OptionInput : public OptionMenus
{
protected:
    void SetUp() override
    {
        OptionMenus::SetUp();
        // A failed assertion or a skip in the base SetUp returns only from that function. Without
        // this test the lines below would go on and use a display that may be null.
        if (HasFatalFailure() || IsSkipped())
            return;
        x_ = display_->getXDisplay();
        if (!zamtest::HasXTest(x_))
            GTEST_SKIP() << "no XTEST extension";
        panel_ = new gadgettest::Panel(display_.get(), ZamRect(40, 40, 300, 200), 1);
        // The function is registered with the panel under a name and the menu is given only the
        // symbol of that name, so the tests also cover finding the callback through the panel.
        panel_->registerCallback("datafile", DataFile);
        menu_ = new ZamOptionMenu(display_.get(), ZamRect(20, 20, 90, 20), dataSets, 5, 2);
        menu_->addCallback(ZamGraphic::_callbackSymbol, ZamGetSymbol("datafile", 1));
        menu_->addAttribute(&value_);
        panel_->addObject(menu_, 0);
        // The window must be on the screen before it can be raised and before pointer positions
        // inside it mean anything.
        ASSERT_TRUE(DispatchUntil(display_.get(), [this] { return panel_->isMapped() != 0; }));
        lock_ = zamtest::ExclusiveInput(x_, panel_->getDrawable());
        ASSERT_NE(lock_, nullptr);
        XRaiseWindow(x_, panel_->getDrawable());
        // Parks the pointer inside the panel but off the menu, which spans x 20 to 109 and y 20 to
        // 39, so each test starts with the pointer elsewhere.
        zamtest::FakeInput(x_).moveTo(panel_->getDrawable(), 280, 180);
        settle();
    }
    void TearDown() override
    {
        // The order matters: the lock and the panel both work through the display's connection, so
        // the display goes last. After a skip panel_ is still null, and deleting null does
        // nothing.
        lock_.reset();
        delete panel_;
        display_.reset();
    }
    void settle()
    {
        // XSync returns when the server has dealt with all requests sent so far, so the events of
        // a fake input are already queued and the dispatch after it finds them.
        XSync(x_, False);
        DispatchPending(display_.get());
    }

    // Opens the list with a click and chooses "mesim" with a later
    // release on it.
    void chooseMesim()
    {
        // An ASSERT that fails in here leaves only this helper and not the test that called it;
        // the test still fails and goes on to its own checks.
        zamtest::FakeInput input(x_);
        input.moveTo(panel_->getDrawable(), 60, 30);
        settle();
        input.click(1);
        settle();
        ZamOptionMenuPopup* popup = menu_->getPopup();
        // The list stays open after the release of the opening click. That click must not choose
        // either: no callback has run and the highlight is on the current choice, item 0.
        ASSERT_TRUE(popup->isShown());
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(popup->getSelection(), 0);

        ZamRect item;
        popup->itemBBox(2, item, nullptr);
        // The position is relative to the popup's own window, as item boxes are, and not to the
        // panel.
        input.moveTo(popup->getView()->getDrawable(), item.x + 5, item.y + int(item.height) / 2);
        settle();
        XTestFakeButtonEvent(x_, 1, True, 0);
        settle();
        // The last argument delays the release by 300 milliseconds, so press and release on the
        // item are clearly apart in time.
        XTestFakeButtonEvent(x_, 1, False, 300);
        settle();
        ASSERT_TRUE(DispatchUntil(display_.get(), [popup] { return !popup->isShown(); }));
    }

    Display* x_ = nullptr;
    gadgettest::Panel* panel_ = nullptr;
    ZamOptionMenu* menu_ = nullptr;
    // The menu is given the address of this object. As a member it outlives the panel, which
    // TearDown deletes before the fixture's fields go.
    ValueAttribute value_;
    std::unique_ptr<zamtest::ExclusiveServer> lock_;
};

TEST_F(OptionInput, AClickOpensTheListAndAReleaseOnAnItemChoosesIt)
{
    chooseMesim();
    EXPECT_EQ(calls, std::vector<std::string>{"mesim"});
    EXPECT_STREQ(menu_->getLabel(), "mesim");
    // The attribute gets the index and the callback sees the label: "mesim" is the third of
    // dataSets, so its index is 2.
    EXPECT_EQ(lastValue, 2);
}

TEST_F(OptionInput, WindowsTrackTheArrowUntilThePointerEntersTheList)
{
    struct Case
    {
        ZamLookStyle look;
        // True where the arrow comes up when the held pointer leaves it and goes down again on its
        // return. Otherwise it stays down until the release.
        bool tracks;
    } cases[] = {{ZamLookWindows, true}, {ZamLookWindows95, true}, {ZamLookMotif, false}};
    zamtest::FakeInput input(x_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        display_->setCurrentLook(c.look);
        ZamOptionMenuPopup* popup = menu_->getPopup();
        const Window panel = panel_->getDrawable();
        auto dragTo = [&](Window window, int px, int py) {
            input.moveTo(window, px, py);
            settle();
        };
        // Panel x 40 is over the text, as the arrow starts at 93. The press opens the list and
        // pushes the arrow in all the same; the move to 50 is what lets a tracking look raise it,
        // and 100 is back on the arrow.
        dragTo(panel, 40, 30);
        XTestFakeButtonEvent(x_, 1, True, 0);
        settle();
        ASSERT_TRUE(popup->isShown());
        EXPECT_TRUE(menu_->isArrowPressed());
        dragTo(panel, 50, 30);
        EXPECT_EQ(menu_->isArrowPressed(), !c.tracks);
        dragTo(panel, 100, 30);
        EXPECT_TRUE(menu_->isArrowPressed());
        ZamRect item;
        popup->itemBBox(1, item, nullptr);
        dragTo(popup->getView()->getDrawable(), item.x + 5, item.y + int(item.height) / 2);
        EXPECT_EQ(menu_->isArrowPressed(), !c.tracks);
        // Once in the list, the arrow is left alone.
        dragTo(panel, 100, 30);
        // For the Windows looks the same point pushed the arrow down a few steps earlier. It stays
        // up now because the pointer has been in the list in between.
        EXPECT_EQ(menu_->isArrowPressed(), !c.tracks);
        dragTo(popup->getView()->getDrawable(), item.x + 5, item.y + int(item.height) / 2);
        XTestFakeButtonEvent(x_, 1, False, 300);
        settle();
        ASSERT_TRUE(DispatchUntil(display_.get(), [popup] { return !popup->isShown(); }));
        EXPECT_FALSE(menu_->isArrowPressed());
        EXPECT_STREQ(menu_->getLabel(), "monde");
        // Puts the choice back to "nice" for the next look. Otherwise the label would already be
        // "monde" and the check above would pass even if nothing had been chosen. The three calls
        // expected at the end show that this reset runs no callback.
        menu_->setSelected(0, 1);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"monde", "monde", "monde"}));
}

// Another client destroys the list's window, as "xdotool windowclose"
// does, while the press that opened it is held: the list closes, the
// arrow comes back up and the choice stays, with no callback; the next
// click opens the list again, drawn as before, and an item chooses.
TEST_F(OptionInput, AListDestroyedByAnotherClientWhileOpenOpensAgainAtTheNextClick)
{
    display_->setCurrentLook(ZamLookWindows);
    zamtest::FakeInput input(x_);
    ZamOptionMenuPopup* popup = menu_->getPopup();
    input.moveTo(panel_->getDrawable(), 60, 30);
    settle();
    XTestFakeButtonEvent(x_, 1, True, 0);
    settle();
    ASSERT_TRUE(popup->isShown());
    ASSERT_TRUE(menu_->isArrowPressed());
    // The view object outlives its window, so the pointer stays usable afterwards: its drawable
    // becoming 0 is how the test sees that the destruction has been read.
    ZamContainer* view = popup->getView();
    const std::vector<std::string> before = gadgettest::DrawnPicture(display_.get(), view);
    ASSERT_GT(gadgettest::Colours(before), 1u) << "nothing was drawn";

    // The test lets go of its own hold on the input and takes it again only after the checks, so
    // input found taken at the free-input check would be a grab left by the list.
    lock_.reset();
    zamtest::DestroyAsAnotherClient(x_, view->getDrawable());
    // Sends the release that belongs to the held press, so the button is up in the server before
    // the next click.
    XTestFakeButtonEvent(x_, 1, False, 0);
    ASSERT_TRUE(DispatchUntil(display_.get(), [&] { return view->getDrawable() == 0; }));
    settle();
    EXPECT_FALSE(popup->isShown());
    EXPECT_FALSE(menu_->isArrowPressed());
    EXPECT_EQ(_ZamGetMenu(menu_), nullptr);
    EXPECT_TRUE(calls.empty());
    EXPECT_STREQ(menu_->getLabel(), "nice");
    EXPECT_TRUE(zamtest::InputFreeForAnotherClient(x_));

    lock_ = zamtest::ExclusiveInput(x_, panel_->getDrawable());
    ASSERT_NE(lock_, nullptr);
    XRaiseWindow(x_, panel_->getDrawable());
    input.moveTo(panel_->getDrawable(), 60, 30);
    settle();
    input.click(1, ZamGetDoubleClickPeriod() + 50);
    ASSERT_TRUE(DispatchUntil(display_.get(), [popup] { return popup->isShown() != 0; }));
    ZamContainer* again = popup->getView();
    // Painting follows the exposure, which arrives some time after the window is shown, so the
    // picture is compared repeatedly until it matches the one taken before.
    EXPECT_TRUE(DispatchUntil(display_.get(),
                              [&] { return gadgettest::Picture(again) == before; }));
    EXPECT_EQ(_ZamGetMenu(menu_), popup);
    ZamRect item;
    popup->itemBBox(2, item, nullptr);
    input.moveTo(again->getDrawable(), item.x + 5, item.y + int(item.height) / 2);
    settle();
    input.click(1, ZamGetDoubleClickPeriod() + 50);
    ASSERT_TRUE(DispatchUntil(display_.get(), [popup] { return !popup->isShown(); }));
    EXPECT_EQ(calls, std::vector<std::string>{"mesim"});
    EXPECT_EQ(lastValue, 2);
}

// The list pops up as wide as the button less the part the look gives
// to its arrow: 153 - 24 in Motif; the Windows looks add that part back
// as their mark columns, so their list is as wide as the button.
TEST_F(OptionInput, TheListIsAsWideAsTheButtonLessTheLooksArrowPart)
{
    struct Case
    {
        ZamLookStyle look;
        int width;
    } cases[] = {{ZamLookMotif, 153 - 24}, {ZamLookWindows, 153}, {ZamLookWindows95, 153}};
    // The width is set before any list is opened, so each look must take the list's width from the
    // button as it is now and not from the one the fixture built.
    menu_->moveResize(ZamRect(20, 20, 153, 20));
    zamtest::FakeInput input(x_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        display_->setCurrentLook(c.look);
        ZamOptionMenuPopup* popup = menu_->getPopup();
        input.moveTo(panel_->getDrawable(), 60, 30);
        settle();
        // Late enough after the last look's click to be no double click.
        input.click(1, 300);
        ASSERT_TRUE(DispatchUntil(display_.get(), [popup] { return popup->isShown() != 0; }));
        const Window view = popup->getView()->getDrawable();
        XWindowAttributes shown;
        // Asks the server itself, as isShown only tells what the toolkit believes. The last call
        // that succeeds also leaves the attributes in shown for the checks below.
        ASSERT_TRUE(DispatchUntil(display_.get(), [&] {
            return XGetWindowAttributes(x_, view, &shown) && shown.map_state == IsViewable;
        }));
        EXPECT_EQ(shown.width, c.width);
        if (shown.width == c.width) {
            // Its frame is drawn down the new right edge.
            const unsigned long frame =
                c.look == ZamLookMotif ? popup->_bottomShadowPalette->getForeground()->getIndex()
                                       : gadgettest::Pixel(display_.get(), "black");
            // One column at the last x of the list, 128 in Motif, leaving out 4 pixels at each end
            // to keep clear of the corners. Each row of it must be in the frame colour.
            const ZamRect edge(c.width - 1, 4, 1, unsigned(shown.height) - 8);
            const std::vector<std::string> drawn(edge.height, "#");
            EXPECT_TRUE(DispatchUntil(display_.get(), [&] {
                return zamtest::Rows(popup->getView(), edge, frame) == drawn;
            }));
        }
        // Closes the list without choosing, so the next look opens it from the same state.
        input.keys({XK_Escape});
        ASSERT_TRUE(DispatchUntil(display_.get(), [popup] { return !popup->isShown(); }));
    }
}

// Counts the choices it runs and the container it is given.
class CountingInteractor : public ZamViewOptionMenuInteractor
{
public:
    void doIt(ZamContainer* container, ZamOptionMenu* menu) override
    {
        containers.push_back(container);
        // The base class does the real work, so the choice takes effect and the callback and
        // attribute can be checked as without the hook.
        ZamViewOptionMenuInteractor::doIt(container, menu);
    }
    std::vector<ZamContainer*> containers;
};

TEST_F(OptionInput, TheInteractorInThePanelRunsTheChoice)
{
    ZamViewObjectInteractor* registered = ZamGetViewInteractor("OptionMenu");
    ASSERT_NE(dynamic_cast<ZamViewOptionMenuInteractor*>(registered), nullptr);
    // The name and the create function lead to one and the same object, so the interactor is
    // shared and not made afresh for each caller.
    EXPECT_EQ(registered, CreateViewOptionMenuInteractor());
    EXPECT_STREQ(registered->className(), "OptionMenu");

    CountingInteractor hook;
    panel_->setObjectInteractor(menu_, &hook);
    chooseMesim();
    // Called exactly once and with the panel that holds the option menu, not with the view of the
    // list where the release took place.
    EXPECT_EQ(hook.containers, std::vector<ZamContainer*>{panel_});
    EXPECT_EQ(calls, std::vector<std::string>{"mesim"});
    EXPECT_EQ(lastValue, 2);
    // The hook is a local object and the panel lives until TearDown, so the panel must let go of
    // it before this function returns.
    panel_->setObjectInteractor(menu_, nullptr);
}

} // namespace

}  // namespace optionmenu_test
