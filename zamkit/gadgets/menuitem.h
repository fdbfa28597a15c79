// ZamMenuItem: one entry of a menu, a plain record copied by value into
// and out of menus.  It shows a label, a bitmap, a graphic or a separator
// line, optionally checked, with a cascading submenu, an accelerator text
// at its right and an accelerator key, and says what to call when it is
// chosen.  Copies are deep: the label, the graphic and the submenu are
// copied, the bitmap locked once more.
#ifndef ZAMKIT_GADGETS_MENUITEM_H
#define ZAMKIT_GADGETS_MENUITEM_H

#include <zamkit/graphics/graphic.h>

class ZamPopupMenu;

enum ZamMenuItemType : int
{
    ZamLabelItem = 0,
    ZamBitmapItem = 1,
    ZamGraphicItem = 2,
    ZamSeparatorItem = 3
};

class ZamMenuItem
{
public:
    // Flags of an item's panel line.
    enum : unsigned short
    {
        labelFlag = 2,
        bitmapFlag = 4,
        graphicFlag = 8,
        checkedFlag = 16,
        insensitiveFlag = 32,
        readOnlyFlag = 64,
        callbackNameFlag = 128,
        submenuFlag = 256,
        acceleratorTextFlag = 512,
        acceleratorKeyFlag = 1024,
        acceleratorModifiersFlag = 2048
    };

    // A sensitive separator.
    ZamMenuItem() = default;
    ZamMenuItem(const ZamMenuItem& source);
    ZamMenuItem& operator=(const ZamMenuItem& source);
    // One item line; the palette's display finds bitmaps.
    ZamMenuItem(ZamInputFile& file, ZamPalette* palette);
    // Also deletes the submenu.
    ~ZamMenuItem();
    // Exchanges every field, so that items move between arrays keeping
    // their very submenus.
    void swap(ZamMenuItem& other);

    // Releases the content and the texts and leaves a separator; the
    // submenu stays.
    void clean();
    // The content, released before; a label is copied.
    void setLabel(const char* label);
    void setBitmap(ZamBitmap* bitmap);
    // Takes the graphic over.
    void setGraphic(ZamGraphic* graphic);
    // The menu itself, or its copy; the one held before is deleted.
    void setMenu(ZamPopupMenu* menu, int copy);
    void setPromptString(const char* text);
    void setAcceleratorText(const char* text);

    const char* getLabel() const
    {
        return _kind == ZamLabelItem ? static_cast<const char*>(_content) : nullptr;
    }
    ZamBitmap* getBitmap() const
    {
        return _kind == ZamBitmapItem ? static_cast<ZamBitmap*>(_content) : nullptr;
    }
    ZamGraphic* getGraphic() const
    {
        return _kind == ZamGraphicItem ? static_cast<ZamGraphic*>(_content) : nullptr;
    }
    // Of a label item; 0 for the others.
    char getMnemonic(const ZamDisplay* display) const;
    int isSelectable() const { return _kind != ZamSeparatorItem && !_readOnly && _sensitive; }

    // The natural size, with the popup's margins when asked, and the
    // accelerator text beside it.
    void sizes(const ZamPalette* palette, unsigned int& w, unsigned int& h,
               int withMargins) const;
    unsigned int getAcceleratorSize(const ZamPalette* palette) const;
    // The item in the rectangle, its accelerator text in the column of the
    // width given at the right.
    void draw(ZamPort* port, const ZamPalette* palette, const ZamPalette* topShadow,
              const ZamPalette* bottomShadow, const ZamRect& rect,
              unsigned int acceleratorWidth, const ZamRegion* clip) const;
    // A line of its own: the flags, a blank, then the fields they announce.
    void write(ZamOutputFile& file) const;

    void* _content = nullptr;
    ZamMenuItemType _kind = ZamSeparatorItem;
    int _checked = 0;
    int _sensitive = 1;
    int _readOnly = 0;
    ZamPopupMenu* _submenu = nullptr;
    ZamGraphicCallbackProc _callback = nullptr;
    const ZamSymbol* _callbackName = nullptr;
    void* _clientData = nullptr;
    char* _promptString = nullptr;
    char* _acceleratorText = nullptr;
    unsigned short _acceleratorKey = 0;
    unsigned short _acceleratorModifiers = 0;

private:
    void copyFrom(const ZamMenuItem& source);
    // Releases the content alone and leaves a separator.
    void releaseContent();
};

#endif
