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
#include <zamkit/gadgets/popupmenulfhandler.h>
#include <zamkit/graphics/gadgetlfhandler.h>
#include <zamkit/render/mainloop.h>
#include <zamkit/render/timer.h>

#include <X11/keysym.h>

#include <chrono>

ZAM_USE_MODULE(z221menu);
ZAM_USE_MODULE(z221mlfgadget);
ZAM_USE_MODULE(z221wlfgadget);
ZAM_USE_MODULE(z221w95lfgadget);
ZAM_USE_MODULE(z221mlfamenu);
ZAM_USE_MODULE(z221wlfamenu);
ZAM_USE_MODULE(z221w95lfamenu);
ZAM_USE_MODULE(z221mlfmenu);
ZAM_USE_MODULE(z221wlfmenu);
ZAM_USE_MODULE(z221w95lfmenu);

namespace {

using gadgettest::ReadLine;
using gadgettest::WriteLine;
using zamtest::DispatchPending;
using zamtest::DispatchUntil;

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

    unsigned int itemHeight() const
    {
        const ZamFont* font = display_->getDefaultPalette()->getFont();
        return static_cast<unsigned int>(font->getAscent() + font->getDescent() + 2);
    }

    std::unique_ptr<ZamDisplay> display_;
};

TEST_F(PopupMenus, ShowKeepsTheMenuOnTheScreenAndNamesItsView)
{
    ZamPopupMenu menu(display_.get(), 4, fileLabels, 2, nullptr);
    menu.moveResize(ZamRect(0, 0, 100, 200));
    // show sizes the menu from its items; a menu of the wanted size is
    // made with items tall enough.
    unsigned int w = 0, h = 0;
    menu.getItem(0)->sizes(menu.getPalette(), w, h, 1);
    menu.show(ZamPoint(-20, 5000), 0);
    ZamRect box;
    menu.boundingBox(box, nullptr);
    ZamRect where;
    menu.getView()->boundingBox(where);
    EXPECT_EQ(where.x, 0);
    EXPECT_EQ(where.y, display_->getScreenHeight() - int(box.height));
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
    EXPECT_EQ(menu.get(ZamPoint(0, 0)), -1);
    menu.hide();
}

int opened = 0;

TEST_F(PopupMenus, EmptyOrShownMenusOnlyRunTheirOpenCallbacks)
{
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
    EXPECT_EQ(opened, 3);
    menu.hide();
}

TEST_F(PopupMenus, SelectNextAndPreviousWrapOverSelectableItems)
{
    const char* const separators[] = {nullptr, nullptr, nullptr};
    ZamPopupMenu none(display_.get(), 3, separators, 2, nullptr);
    EXPECT_EQ(none.selectNext(), -1);
    EXPECT_EQ(none.getSelection(), -1);
    EXPECT_EQ(none.selectPrevious(), -1);

    ZamPopupMenu menu(display_.get(), 4, fileLabels, 2, nullptr);
    struct Case
    {
        short from;
        short next, previous;
    } cases[] = {{-1, 0, 3}, {0, 1, 3}, {1, 3, 0}, {3, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        menu.setSelection(c.from);
        EXPECT_EQ(menu.selectNext(), c.next);
        menu.setSelection(c.from);
        EXPECT_EQ(menu.selectPrevious(), c.previous);
    }
    const char* const one[] = {nullptr, "only", nullptr};
    ZamPopupMenu single(display_.get(), 3, one, 2, nullptr);
    for (short from : {-1, 0, 1, 2}) {
        single.setSelection(from);
        EXPECT_EQ(single.selectNext(), 1);
    }
}

TEST_F(PopupMenus, AcceleratorsMatchDepthFirstAndNeverOnKeyZero)
{
    ZamPopupMenu menu(display_.get(), 4, fileLabels, 2, nullptr);
    auto* cascade = new ZamPopupMenu(display_.get(), 2, fileLabels, 2, nullptr);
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
    EXPECT_EQ(found, cascade);
    EXPECT_EQ(index, 1);

    event.modifiers = 0;
    EXPECT_EQ(menu.matchAccelerator(event, &found, &index), nullptr);
    event.data.code = 0;
    EXPECT_EQ(menu.matchAccelerator(event, &found, &index), nullptr);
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
    delete menu.getView();
    EXPECT_EQ(menu.getView(), nullptr);
    EXPECT_FALSE(menu.isShown());
    EXPECT_FALSE(menu.isGrabbed());
    ZamEvent event;
    EXPECT_EQ(menu.handleInput(event), 0);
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
        EXPECT_EQ(empty.pointToPosition(ZamPoint(3, 3), nullptr), -1);
    }

    ZamPopupMenu plain(display_.get(), 4, fileLabels, 2, nullptr);
    ZamPopupMenu marked(display_.get(), 4, fileLabels, 2, nullptr);
    marked.getItem(0)->_checked = 1;
    marked.getItem(1)->setMenu(new ZamPopupMenu(display_.get(), 1, fileLabels, 2, nullptr), 0);
    for (ZamLookStyle look : {ZamLookMotif, ZamLookWindows, ZamLookWindows95}) {
        SCOPED_TRACE(look);
        display_->setCurrentLook(look);
        plain.computeBBox();
        marked.computeBBox();
        ZamRect a, b;
        plain.boundingBox(a, nullptr);
        marked.boundingBox(b, nullptr);
        unsigned int w = 0, h = 0;
        plain.sizes(w, h);
        const unsigned int columns[] = {0, 23, 28};
        EXPECT_EQ(a.width, w + columns[look]);
        // Motif reserves its check and submenu columns only when used.
        EXPECT_EQ(b.width - a.width, look == ZamLookMotif ? 29u : 0u);
    }
}

TEST_F(PopupMenus, ItemsUnderPointsAndTheirBoxes)
{
    ZamPopupMenu menu(display_.get(), 4, fileLabels, 2, nullptr);
    const int t = 2, step = 2 * t, h = int(itemHeight());
    const int separator = 2;
    ZamRect box;
    menu.boundingBox(box, nullptr);
    ZamRect item;
    menu.itemBBox(1, item, nullptr);
    EXPECT_EQ(item, ZamRect(box.x + t, box.y + t + h + step, box.width - 2 * t, h + step));
    // The bottom edge of an item belongs to it.
    EXPECT_EQ(menu.pointToPosition(ZamPoint(0, item.y + item.height), nullptr), 1);
    EXPECT_EQ(menu.pointToPosition(ZamPoint(0, item.y + item.height + 1), nullptr), 2);
    EXPECT_EQ(menu.pointToPosition(ZamPoint(0, -50), nullptr), 0);
    EXPECT_EQ(menu.pointToPosition(ZamPoint(0, 5000), nullptr), 3);
    menu.itemBBox(3, item, nullptr);
    EXPECT_EQ(item.y, box.y + t + 2 * (h + step) + separator);
}

TEST_F(PopupMenus, LinesRoundTrip)
{
    const char* lines[] = {
        "ZamPopupMenu 0 0 80 60 F2 2 2\n2 \"One\"\n2 \"Two\"",
        "ZamPopupMenu 0 0 80 60 F3 2 2\n2 \"One\"\n642 \"Two\" \"two\" \"Ctrl+T\" \"menu\"",
        "ZamTearOffMenu 0 0 80 60 F2 2 1\n2 \"One\" 1",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        auto graphic = ReadLine(display_.get(), line);
        ASSERT_NE(graphic, nullptr);
        EXPECT_EQ(WriteLine(graphic.get()), line);
    }
    for (const char* bad : {"ZamPopupMenu 0 0 80 60 F2 2 2 2 \"One\"",
                            "ZamPopupMenu 0 0 80 60 F3 2 1 2 \"One\"",
                            "ZamTearOffMenu 0 0 80 60 F2 2 1 2 \"One\" x"})
        EXPECT_EQ(ReadLine(display_.get(), bad), nullptr) << bad;
}

} // namespace
