// ZamAbstractMenu: the gadget base of every menu.  It owns its items (and
// through them every cascade), the index of the highlighted one and the
// highlight palette its look makes, and knows how to add, remove, match
// and choose items.  Where items are and how the menu is sized, posted
// and grabbed is the derived menu's.
#ifndef ZAMKIT_GADGETS_ABSTRACTMENU_H
#define ZAMKIT_GADGETS_ABSTRACTMENU_H

#include <zamkit/gadgets/menuitem.h>
#include <zamkit/graphics/gadget.h>

class ZamAbstractMenuLFHandler;

class ZamAbstractMenu : public ZamGadget
{
public:
    // One label item per label, a separator for each null one.
    ZamAbstractMenu(ZamDisplay* display, unsigned short count, const char* const* labels,
                    unsigned short thickness, ZamPalette* palette);
    // Takes the array over (made with new[]).
    ZamAbstractMenu(ZamDisplay* display, unsigned short count, ZamMenuItem* items,
                    unsigned short thickness, ZamPalette* palette);
    // The gadget part, then the items; with onlyIfFlagged, the items only
    // when the flag word says the line has them.
    ZamAbstractMenu(ZamInputFile& file, ZamPalette* palette, unsigned short onlyIfFlagged);
    ZamAbstractMenu(const ZamAbstractMenu& source);
    ~ZamAbstractMenu() override;

    // Graphic items' graphics, then cascades, item by item.
    void apply(ZamGraphicCallbackProc function, void* arg) override;
    // These reach the cascades too.
    void setBackground(ZamColor* color) override;
    void setForeground(ZamColor* color) override;
    void setFont(ZamFont* font) override;
    void setOverwrite(int overwrite) override;
    void setMode(ZamDrawMode mode) override;
    void setPalette(ZamPalette* palette) override;
    void setThickness(unsigned short thickness) override;
    ZamGraphic* copy() const override { return nullptr; }
    // The gadget part, the count, then one line per item.
    void write(ZamOutputFile& file) const override;
    int classFocusable() const override { return 1; }

    // The derived menu's geometry and grab.
    virtual void itemBBox(unsigned short index, ZamRect& rect, const ZamTransformer* t) const = 0;
    virtual short pointToPosition(const ZamPoint& p, const ZamTransformer* t) const = 0;
    virtual void computeBBox() = 0;
    virtual ZamAbstractMenu* getParentMenu() const { return nullptr; }
    // Links the cascades under the item to their parents.
    virtual void select(unsigned short index);
    virtual int isGrabbed() const = 0;
    virtual void grab() = 0;
    virtual void unGrab() = 0;

    ZAM_DECLARE_CLASS_INFO(ZamGraphicClassInfo)

public:
    static constexpr unsigned int callbackNameFlag = 0x1;
    static constexpr unsigned int itemsFlag = 0x2;
    // Makes the menu's writer store its callback name.
    void markCallbackName() { _flags |= callbackNameFlag; }

    unsigned short getCount() const { return _count; }
    short getSelection() const { return _selection; }
    void setSelection(short selection) { _selection = selection; }
    // The index must be below the count.
    ZamMenuItem* getItem(unsigned short index) const { return &_items[index]; }
    // The first label item whose label or its translation is the text; -1.
    short getPosition(const char* label) const;
    // A copy at the index: -1 appends, past the end goes before the last.
    void addItem(const ZamMenuItem& item, short index);
    void removeItem(short index);
    unsigned short insertItem(unsigned short index, const char* label, const ZamPopupMenu* menu);
    // In the shared pointer buffer; null for items that are not labels.
    const char** getLabels(unsigned short& count) const;
    void setLabels(const char* const* labels, unsigned short count, int copy);
    void setLabel(unsigned short index, const char* label);
    // Deep copies; the caller keeps its array.
    void setItems(const ZamMenuItem* items, unsigned short count);
    ZamPalette* getWHighlight();
    void makePalette();
    void reDrawItem(unsigned short index) const;
    ZamAbstractMenu* getTopMenu();
    // The first item whose mnemonic is the character, case ignored; -1.
    short matchMnemonic(char ch) const;
    // Runs the item's action: its function, else its callback name as
    // the top menu's holder knows it, else the menu's own callbacks.
    void callSelectedItem(long index);
    // Calls the item that a cascade chose and marked on this top menu;
    // 0 when none is marked.
    int callPostedMenu();
    // The highlight callbacks, each seeing a pointer to the index as its
    // client data during the call.
    void callHighlightCallbacks(short index);
    void setHighlightCallback(ZamGraphicCallbackProc f, int recursive);
    void setHighlightCallback(const ZamSymbol* name, int recursive);
    void addHighlightCallback(ZamGraphicCallbackProc f, int recursive);
    void addHighlightCallback(const ZamSymbol* name, int recursive);

    // The menu whose item action is running, or null.
    static ZamAbstractMenu* _callback_menu;

protected:
    const ZamAbstractMenuLFHandler* handler() const;
    // Every cascade of the items.
    template <typename Action>
    void forSubmenus(Action action) const;
    // Destroys the items and takes the array (made with new[]).
    void replaceItems(ZamMenuItem* items, unsigned short count);

    short _selection = -1;
    unsigned short _count = 0;
    ZamMenuItem* _items = nullptr;
    ZamPalette* _highlightPalette = nullptr;
};

int z221amenu();

#endif
