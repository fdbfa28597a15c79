// ZamStringList: a column of text items, one a row, each selected or not.
// Selection may be capped at some count of items or made exclusive (one at
// most); the list also keeps a keyboard focus
// item, a first visible item (it scrolls by whole rows) and a horizontal
// offset in pixels.  Drawing is shared by the looks, which supply the
// frame, item boxes, selection and focus mark (ZamStringListLFHandler);
// mouse and keys are handled in stringlistinput.cpp.
//
// Counts and positions are 16-bit: a list holds at most maxCount items.
// The list never redraws on its own when its labels change; selection
// changes redraw only the boxes of the items that changed.
#ifndef ZAMKIT_PANELS_STRINGLIST_H
#define ZAMKIT_PANELS_STRINGLIST_H

#include <zamkit/graphics/gadget.h>
#include <zamkit/render/timer.h>

class ZamStringListLFHandler;

class ZamStringList : public ZamGadget
{
public:
    // Set by every constructor: the panel line carries the spacing.
    static constexpr unsigned int spacingFlag = 0x1;
    // The most items a list holds.
    static constexpr unsigned int maxCount = 65535;

    // Sized to the labels.
    ZamStringList(ZamDisplay* display, const ZamPoint& point, const char* const* labels = nullptr,
                  unsigned short count = 0, unsigned short thickness = 2,
                  ZamPalette* palette = nullptr);
    // The height lowered to whole rows.
    ZamStringList(ZamDisplay* display, const ZamRect& rect, const char* const* labels = nullptr,
                  unsigned short count = 0, unsigned short thickness = 2,
                  ZamPalette* palette = nullptr);
    // "<gadget> first exclusive [spacing] offset count" then count quoted
    // labels, one a line; the spacing is there when the flag word has
    // spacingFlag.
    ZamStringList(ZamInputFile& file, ZamPalette* palette);
    ZamStringList(const ZamStringList& source);
    // Stops an auto-scroll timer bound to the list.
    ~ZamStringList() override;

    // Gadget operations.
    void setFont(ZamFont* font) override;
    void setOverwrite(int overwrite) override;
    void setMode(ZamDrawMode mode) override;
    void draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;
    void applyTransform(const ZamTransformer* t) override;
    ZamGraphic* copy() const override;
    void write(ZamOutputFile& file) const override;
    // "StringList".
    const char* getDefaultInteractor() const override;
    // The list marks its focus item instead.
    void drawFocus(ZamPort*, const ZamPalette*, const ZamTransformer*,
                   const ZamRegion*) const override {}
    void computeFocusRegion(ZamRegion&, const ZamTransformer*) const override {}
    void setThickness(unsigned short thickness) override;
    int handleEvent(ZamEvent& event) override;
    int classFocusable() const override { return 1; }

    // Labels; none of them redraws.  With copy 0 setLabels adopts the
    // array and its strings, which must come from new[].  Adding to a full
    // list is refused with a warning.
    virtual void setLabels(const char* const* labels, unsigned short count, int copy);
    virtual void setSelected(unsigned short position, int selected, int redraw);
    virtual void addLabel(const char* label);
    virtual void insertLabel(unsigned short position, const char* label);
    virtual void removeLabel(unsigned short position);
    virtual void setLabel(unsigned short position, const char* label);
    virtual void removeSelections();
    // Scrolls by rows, moving what stays visible with one area copy.
    virtual void setFirstItem(unsigned short position, int redraw);
    virtual void changeOffset(unsigned int offset, int redraw);
    // The exclusive mode's event handling.
    virtual int handleExclusive(ZamEvent& event);
    virtual void select(unsigned short position);
    virtual void unSelect(unsigned short position);
    // The main callbacks.
    virtual void doIt();
    // The selection callback.
    virtual void doSelect();

    ZAM_DECLARE_CLASS_INFO(ZamGraphicClassInfo)

public:
    static ZamGraphic* read(ZamInputFile& file, ZamPalette* palette);

    unsigned short getCount() const { return _count; }
    const char* getLabel(unsigned short position) const;
    // The first item at or after start with that label, or -1.
    short getPosition(const char* label, short start = 0) const;

    // Selection.
    int isSelected(unsigned short position) const;
    void deSelectAll();
    short getFirstSelectedItem() const;
    const char* getSelection() const;
    // In the shared scratch pointer array, null-terminated; null when none.
    const char* const* getSelections(unsigned short& count) const;
    int isExclusive() const { return _exclusive; }
    void setExclusive(int exclusive) { _exclusive = exclusive != 0; }
    short getSelectionLimit() const { return _selectionLimit; }
    void setSelectionLimit(short limit);
    int selectionLimitReached() const;

    // Scrolling and geometry.
    unsigned short getFirstItem() const { return _firstItem; }
    unsigned int getOffset() const { return _offset; }
    void setOffset(unsigned int offset);
    unsigned int getMaxWidth() const { return _maxWidth; }
    void ensureVisible(unsigned short position, int redraw);
    void adjustFirstVisible(const ZamTransformer* t);
    short getLastVisibleItem(const ZamTransformer* t) const;
    // May be negative or past the count.
    short pointToPosition(const ZamPoint& point, const ZamTransformer* t) const;
    void itemBBox(unsigned short position, ZamRect& rect, const ZamTransformer* t) const;
    void fitToContents();
    unsigned int getSpacing() const { return _spacing; }
    void setSpacing(unsigned int spacing);
    // One row: font height, spacing and 3.
    unsigned int pitch() const;
    // The rows the rectangle shows.
    unsigned int rowsThatFit(const ZamRect& rect) const;

    // Focus mark.
    short getFocusItem() const { return _focusItem; }
    void setFocusItem(short item) { _focusItem = item; }
    void highlightFocusItem(int on);

    // Look palettes.
    void makePalette();
    ZamPalette* getWHighlight();
    ZamPalette* getWDefault();

    // Through the holder's interactor when there is one.
    void iCallSelect(unsigned short position);
    void iCallUnSelect(unsigned short position);
    void iCallDoIt();

    // Stops the auto-scroll timers bound to the list (stringlistinput.cpp).
    static void ForgetTimers(const ZamStringList* list);

protected:
    const ZamStringListLFHandler* handler() const;
    // The height lowered to whole rows, plus the gap above the first.
    void normaliseHeight();
    void computeMaxWidth();
    void widenMaxWidth(const char* label);
    unsigned int largestOffset() const;
    void clampOffset();
    void freeLabels();
    // Room for at least n items in both arrays.
    void reserve(unsigned int n);
    ZamRect transformedRect(const ZamTransformer* t) const;
    // Moves the focus mark to the item.
    void moveFocus(short item);
    void unselectSelected();
    int isItem(short position) const;
    // The list's rectangle through the holder's transformer.
    int pointerInside(const ZamEvent& event) const;
    unsigned int dragDirection(const ZamEvent& event) const;
    int searchKey(const ZamEvent& event, short from);
    int handleScrollKeys(ZamEvent& event, short& newFirst, short& last);

    unsigned short _firstItem = 0;
    unsigned short _count = 0;
    int* _selected = nullptr;
    char** _labels = nullptr;
    int _exclusive = 0;
    short _selectionLimit = -1;
    unsigned int _offset = 0;
    unsigned int _maxWidth = 0;
    unsigned int _spacing = 0;
    ZamPalette* _highlightPalette = nullptr;
    ZamPalette* _defaultPalette = nullptr;
    short _focusItem = -1;
    // The size of the two arrays.
    unsigned int _capacity = 0;
};

// The auto-scroll timer: while the pointer is dragged outside a list it
// scrolls the list every 50 ms, one row or 10 pixels a tick.
class ZamStrLstTimer : public ZamTimer
{
public:
    // Direction bits: pointer below, above, right of and left of the list.
    static constexpr unsigned int below = 1;
    static constexpr unsigned int above = 2;
    static constexpr unsigned int right = 4;
    static constexpr unsigned int left = 8;

    ZamStrLstTimer(ZamStringList* list, unsigned int direction, unsigned short button);

    void doIt() override;
    virtual void doItExclusive();

    ZamStringList* getList() const { return _list; }
    int isDelivering() const { return _running; }
    void setDirection(unsigned int direction) { _direction = direction; }
    // Unbinds a timer stopped while it delivers its events; it deletes
    // itself when they are done.
    void orphan() { _list = nullptr; }

private:
    // One tick: the offset, then a key (and with withDrag a drag) event
    // that moves the list one row.
    void step(bool withDrag);

    int _running = 0;
    ZamStringList* _list;
    unsigned int _direction;
    unsigned short _button;
};

int z221slist();

#endif
