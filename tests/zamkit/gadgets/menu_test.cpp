// Menu items and the abstract menu: sizes by look, item lines, the item
// array operations and the selection, mnemonics and the actions of
// chosen and highlighted items.
#include "gadgettest.h"

#include <zamkit/base/bitmap.h>
#include <zamkit/base/font.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/symbol.h>
#include <zamkit/gadgets/abstractmenu.h>
#include <zamkit/gadgets/abstractmenulfhandler.h>
#include <zamkit/gadgets/menuitem.h>
#include <zamkit/gadgets/popupmenu.h>
#include <zamkit/graphics/gadgetlfhandler.h>

// The abstract menu is tested without any menu window: a small concrete menu supplies fixed item
// rectangles, draws nothing, grabs nothing and counts how often it is asked for its size. Items
// are tested by themselves for size and for their text form, then through the menu's array
// operations, where the selection and the item order must stay in step. The last tests choose and
// highlight items by index and watch which callbacks run. Results of callbacks are kept in
// variables outside the tests, since the callbacks are functions without captures.
ZAM_USE_MODULE(z221menu);
ZAM_USE_MODULE(z221mlfgadget);
ZAM_USE_MODULE(z221wlfgadget);
ZAM_USE_MODULE(z221w95lfgadget);
ZAM_USE_MODULE(z221mlfamenu);
ZAM_USE_MODULE(z221wlfamenu);
ZAM_USE_MODULE(z221w95lfamenu);

namespace menu_test {

namespace {

// A menu of items stacked 20 pixels apart.
class ListMenu : public ZamPopupMenu
{
public:
    ListMenu(ZamDisplay* display, unsigned short count, const char* const* labels)
        : ZamPopupMenu(display, count, labels, 2, nullptr)
    {
    }
    ListMenu(const ListMenu&) = default;

    // Item 2, for example, gets the rectangle (0, 40, 100, 20). pointToPosition is the inverse and
    // must use the same 20 pixels: y = 39 gives 1 and y = 40 gives 2.
    void itemBBox(unsigned short index, ZamRect& rect, const ZamTransformer*) const override
    {
        rect = ZamRect(0, 20 * index, 100, 20);
    }
    short pointToPosition(const ZamPoint& p, const ZamTransformer*) const override
    {
        return static_cast<short>(p.y / 20);
    }
    // Counts the requests for a new size. Calls made while the base class is being constructed do
    // not reach this override, so the count starts at 0 for a finished menu.
    void computeBBox() override { sized++; }
    int isGrabbed() const override { return 0; }
    void grab() override {}
    void unGrab() override {}
    void draw(ZamPort*, const ZamTransformer*, const ZamRegion*) const override {}
    ZamGraphic* copy() const override { return new ListMenu(*this); }

    int sized = 0;
};

class Menus : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        display_ = zamtest::OpenDisplay();
        ASSERT_NE(display_, nullptr);
    }

    std::vector<std::string> labels(const ZamAbstractMenu& menu)
    {
        std::vector<std::string> found;
        for (unsigned short i = 0; i < menu.getCount(); i++) {
            const char* label = menu.getItem(i)->getLabel();
            // An item without a text label returns null, which must not be put into a std::string,
            // so it is listed as "-".
            found.push_back(label ? label : "-");
        }
        return found;
    }

    std::unique_ptr<ZamDisplay> display_;
};

TEST_F(Menus, ItemSizesByLook)
{
    const ZamPalette* palette = display_->getDefaultPalette();
    ZamFont* font = palette->getFont();
    ZamMenuItem item;
    item.setLabel("^Open");
    item.setAcceleratorText("Ctrl+O");
    unsigned int w = 0, h = 0;
    item.sizes(palette, w, h, 1);
    // The mnemonic mark is not measured: the width is that of "Open", not "^Open", plus 10, plus
    // the accelerator text and another 10. The height is the font's ascent and descent plus 2.
    EXPECT_EQ(w, static_cast<unsigned int>(font->stringWidth("Open", -1) + 10 +
                                           font->stringWidth("Ctrl+O", -1) + 10));
    EXPECT_EQ(h, static_cast<unsigned int>(font->getAscent() + font->getDescent() + 2));

    ZamMenuItem separator;
    // Indexed by the value of the look, so the order must follow the enum. A separator has the
    // same size with and without margins, as the inner loop checks.
    const unsigned int heights[] = {2, 3, 7};
    for (ZamLookStyle style : {ZamLookMotif, ZamLookWindows, ZamLookWindows95}) {
        display_->setCurrentLook(style);
        for (int margins : {0, 1}) {
            separator.sizes(palette, w, h, margins);
            EXPECT_EQ(w, 10u);
            EXPECT_EQ(h, heights[style]);
        }
    }
}

TEST_F(Menus, ItemLinesKeepTheirFields)
{
    ZamMenuItem item;
    item.setLabel("Open");
    item._callbackName = ZamGetSymbol("open", 1);
    item.setAcceleratorText("Ctrl+O");
    item.setPromptString("Opens a file");
    item._callback = [](ZamGraphic*, void*) {};
    std::ostringstream out;
    ZamOutputFile writer(out);
    item.write(writer);
    // The prompt string and the callback function are set but do not appear in the line; only the
    // callback's name does.
    EXPECT_EQ(out.str(), "\n642 \"Open\" \"open\" \"Ctrl+O\"");

    ZamMenuItem full;
    full.setBitmap(display_->getDefaultBitmap());
    full._checked = 1;
    full._sensitive = 0;
    full._readOnly = 1;
    full._acceleratorKey = 'o';
    full._acceleratorModifiers = 0x200;
    // The writer goes on using the same stream, so its text is emptied before each new item.
    out.str("");
    full.write(writer);
    // Key and modifiers are written in decimal: 'o' is 111 and 0x200 is 512.
    EXPECT_EQ(out.str(), "\n3188 \"default\" 111 512");

    // Both items are written, read back and compared field by field. What the line leaves out, the
    // prompt string and the callback function, must come back null and not undefined.
    for (const ZamMenuItem* source : {&item, &full}) {
        out.str("");
        source->write(writer);
        std::istringstream in(out.str());
        ZamInputFile reader(in);
        ZamMenuItem back(reader, display_->getDefaultPalette());
        EXPECT_EQ(back._kind, source->_kind);
        EXPECT_STREQ(back.getLabel(), source->getLabel());
        EXPECT_EQ(back.getBitmap(), source->getBitmap());
        EXPECT_EQ(back._checked, source->_checked);
        EXPECT_EQ(back._sensitive, source->_sensitive);
        EXPECT_EQ(back._readOnly, source->_readOnly);
        EXPECT_EQ(back._callbackName, source->_callbackName);
        EXPECT_EQ(back._acceleratorKey, source->_acceleratorKey);
        EXPECT_EQ(back._acceleratorModifiers, source->_acceleratorModifiers);
        EXPECT_STREQ(back._acceleratorText, source->_acceleratorText);
        EXPECT_EQ(back._promptString, nullptr);
        EXPECT_EQ(back._callback, nullptr);
    }
}

TEST_F(Menus, AMissingBitmapReadsAsTheDefault)
{
    // The collector is set up before the item is read, so that it receives the warning given while
    // reading.
    zamtest::Messages messages;
    std::istringstream in("4 \"no such bitmap\"");
    ZamInputFile reader(in);
    ZamMenuItem item(reader, display_->getDefaultPalette());
    EXPECT_EQ(item.getBitmap(), display_->getDefaultBitmap());
    EXPECT_EQ(messages.warnings,
              std::vector<std::string>{
                  "ZamMenuItem::ZamMenuItem: Couldn't find bitmap 'no such bitmap'. Using default"});
}

TEST_F(Menus, AddingItems)
{
    const char* three[] = {"a", "b", "c"};
    ListMenu menu(display_.get(), 3, three);
    ZamMenuItem item;
    item.setLabel("x");
    menu.addItem(item, -1);
    EXPECT_EQ(labels(menu), (std::vector<std::string>{"a", "b", "c", "x"}));
    menu.removeItem(3);
    // Position 8 is beyond the three items left, yet the new one lands at index 2, which is 8
    // modulo 3, and not at the end as with -1.
    menu.addItem(item, 8);
    EXPECT_EQ(labels(menu), (std::vector<std::string>{"a", "b", "x", "c"}));
    // One request for a new size for each of the two additions and the removal.
    EXPECT_EQ(menu.sized, 3);

    ListMenu empty(display_.get(), 0, nullptr);
    // With no items there is nothing to take a remainder by; whatever the position, the item
    // becomes the first one.
    empty.addItem(item, 5);
    EXPECT_EQ(labels(empty), std::vector<std::string>{"x"});
}

TEST_F(Menus, RemovingItemsKeepsTheSelectionOnItsItem)
{
    const char* four[] = {"a", "b", "c", "d"};
    // Removing an item before the selected one lowers the selection by one, so with 3 selected and
    // 1 removed it becomes 2 and still means "d". Removing a later item leaves it alone. If the
    // selected item itself goes, the index stays, now on the item that followed, unless it was the
    // last: then it falls to the new last one. No selection stays -1.
    struct Case
    {
        short selection;
        short removed;
        short after;
    } cases[] = {
        {3, 3, 2}, {0, 0, 0}, {3, 1, 2}, {2, 3, 2}, {-1, 1, -1}, {1, 0, 0},
    };
    for (const Case& c : cases) {
        // A new menu for each case, since the removal changes the items.
        ListMenu menu(display_.get(), 4, four);
        menu.setSelection(c.selection);
        menu.removeItem(c.removed);
        EXPECT_EQ(menu.getCount(), 3u);
        EXPECT_EQ(menu.getSelection(), c.after) << c.selection << " less " << c.removed;
    }
    const char* one[] = {"a"};
    ListMenu single(display_.get(), 1, one);
    single.setSelection(0);
    // Removing the only item leaves no selection, and removing from the empty menu must change
    // nothing.
    single.removeItem(0);
    EXPECT_EQ(single.getCount(), 0u);
    EXPECT_EQ(single.getSelection(), -1);
    single.removeItem(0);
    EXPECT_EQ(single.getCount(), 0u);
}

TEST_F(Menus, Mnemonics)
{
    const char* labelsWithMarks[] = {"^new", nullptr, "^open", "s^ave"};
    ListMenu menu(display_.get(), 4, labelsWithMarks);
    // Letter case is ignored, and the null label at index 1 is passed over but still counts as a
    // position. What matters is the letter after the mark, so 'a' finds "s^ave".
    EXPECT_EQ(menu.matchMnemonic('O'), 2);
    EXPECT_EQ(menu.matchMnemonic('a'), 3);
    EXPECT_EQ(menu.matchMnemonic('x'), -1);
    // As a signed char this value is negative (0xEF is 239, or -17), so it checks that characters
    // outside ASCII are handled as a plain mismatch.
    EXPECT_EQ(menu.matchMnemonic(static_cast<char>(0xEF)), -1);
    EXPECT_EQ(menu.getPosition("^open"), 2);
}

int chosen = 0;
int mainCalls = 0;
std::vector<short> highlighted;

TEST_F(Menus, ChosenAndHighlightedItems)
{
    const char* entries[] = {"a", "b", "c"};
    ListMenu menu(display_.get(), 3, entries);
    menu.addCallback(ZamGraphic::_callbackSymbol, [](ZamGraphic*, void*) { mainCalls++; });
    menu.getItem(0)->_callback = [](ZamGraphic*, void* data) { chosen += *static_cast<int*>(data); };
    // The item keeps only the address, so this variable has to outlive the calls below.
    int weight = 5;
    menu.getItem(0)->_clientData = &weight;
    menu.getItem(1)->_callbackName = ZamGetSymbol("unknown", 1);
    ListMenu cascade(display_.get(), 1, entries);
    menu.getItem(2)->setMenu(&cascade, 1);

    menu.callSelectedItem(0);
    menu.callSelectedItem(1);
    menu.callSelectedItem(2);
    menu.callSelectedItem(-1);
    // Item 0 runs its own callback once and adds 5. The unknown callback name, the item with a
    // submenu and the index -1 run nothing, and in none of the four cases is the menu's own
    // callback called instead.
    EXPECT_EQ(chosen, 5);
    EXPECT_EQ(mainCalls, 0);
    EXPECT_EQ(ZamAbstractMenu::_callback_menu, nullptr);

    menu.select(2);
    // The links are read through the item's _submenu and not through cascade, so the check does
    // not depend on the two being the same object.
    EXPECT_EQ(menu.getItem(2)->_submenu->getParentMenu(), &menu);
    EXPECT_EQ(menu.getItem(2)->_submenu->getTopMenu(), &menu);

    menu.setHighlightCallback([](ZamGraphic* graphic, void* data) {
        // The index comes as a pointer to a short, with -1 for no item. The value is copied at
        // once, not the pointer.
        highlighted.push_back(*static_cast<short*>(data));
        (void)graphic;
    }, 0);
    menu.callHighlightCallbacks(1);
    menu.callHighlightCallbacks(-1);
    EXPECT_EQ(highlighted, (std::vector<short>{1, -1}));
    ZamList* records = menu.getCallbacks(ZamGraphic::_sCallbackSymbol);
    ASSERT_NE(records, nullptr);
    // The index handed over during the calls must not remain as data in the callback record.
    EXPECT_FALSE(menu.hasCallbackData(ZamGraphic::_sCallbackSymbol,
                                      menu.getCallback(ZamGraphic::_sCallbackSymbol)));
}

TEST_F(Menus, OnlyTheWindowsLooksHaveAHighlightPalette)
{
    const char* entries[] = {"a"};
    // The look is set before each menu is constructed, and a separate menu is used for each look.
    display_->setCurrentLook(ZamLookMotif);
    ListMenu motif(display_.get(), 1, entries);
    EXPECT_EQ(motif.getWHighlight(), nullptr);
    display_->setCurrentLook(ZamLookWindows);
    ListMenu windows(display_.get(), 1, entries);
    ZamPalette* highlight = windows.getWHighlight();
    ASSERT_NE(highlight, nullptr);
    EXPECT_EQ(highlight->getBackground(), display_->getColor("Navy", 0));
    EXPECT_EQ(highlight->getForeground(), display_->getColor("white", 0));
}

} // namespace

}  // namespace menu_test
