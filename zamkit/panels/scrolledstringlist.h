// ZamScrolledStringList: a string list with up to two scroll bars of its
// own, a vertical one that scrolls by items and a horizontal one that
// scrolls by pixels.  Each bar is always shown, never shown or shown only
// when needed, on either side.  The bars are not objects of the container:
// the list owns, places and draws them, hands them their events and makes
// their values follow its first item and its offset.  Each look's
// ZamScrolledStringListLFHandler decides where they sit.
//
// The gadget rectangle is the list part alone; boundingBox is the whole
// box, bars included.
#ifndef ZAMKIT_PANELS_SCROLLEDSTRINGLIST_H
#define ZAMKIT_PANELS_SCROLLEDSTRINGLIST_H

#include <zamkit/panels/stringlist.h>

class ZamScrollBar;
class ZamScrolledStringListLFHandler;

class ZamScrolledStringList : public ZamStringList
{
public:
    // Bits of the bar flags.
    static constexpr unsigned short verticalAsNeeded = 0x1;
    static constexpr unsigned short horizontalAsNeeded = 0x2;
    static constexpr unsigned short verticalLeft = 0x4;
    static constexpr unsigned short horizontalTop = 0x8;
    // The parts a press may go to.
    enum Part : unsigned short
    {
        NoPart = 0,
        ListPart = 1,
        VerticalPart = 2,
        HorizontalPart = 4
    };

    // Both bars shown, right and below.
    ZamScrolledStringList(ZamDisplay* display, const ZamPoint& point,
                          const char* const* labels = nullptr, unsigned short count = 0,
                          unsigned short thickness = 2, ZamPalette* palette = nullptr);
    ZamScrolledStringList(ZamDisplay* display, const ZamRect& rect,
                          const char* const* labels = nullptr, unsigned short count = 0,
                          unsigned short thickness = 2, ZamPalette* palette = nullptr);
    // The string-list line, then the vertical and the horizontal code:
    // Y/y shown, A/a as needed, N/n never; lower case on the left or top.
    ZamScrolledStringList(ZamInputFile& file, ZamPalette* palette);
    ZamScrolledStringList(const ZamScrolledStringList& source);
    ~ZamScrolledStringList() override;

    // Gadget operations, passed on to the bars.
    void setFont(ZamFont* font) override;
    void setOverwrite(int overwrite) override;
    void setMode(ZamDrawMode mode) override;
    void setPalette(ZamPalette* palette) override;
    void setBackground(ZamColor* color) override;
    void setForeground(ZamColor* color) override;
    void setThickness(unsigned short thickness) override;
    void setHolder(ZamGadgetHolder* holder) override;
    void initLook() override;
    void draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;
    void boundingBox(ZamRect& bbox, const ZamTransformer* t) const override;
    void applyTransform(const ZamTransformer* t) override;
    ZamGraphic* copy() const override;
    void write(ZamOutputFile& file) const override;
    // "ScrolledStringList".
    const char* getDefaultInteractor() const override;
    // A press fixes the part that takes the drags, release and clicks.
    int handleEvent(ZamEvent& event) override;

    // Labels and scrolling, keeping the bars in step.
    void setLabels(const char* const* labels, unsigned short count, int copy) override;
    void addLabel(const char* label) override;
    void insertLabel(unsigned short position, const char* label) override;
    void removeLabel(unsigned short position) override;
    void setLabel(unsigned short position, const char* label) override;
    void removeSelections() override;
    void setFirstItem(unsigned short position, int redraw) override;
    void changeOffset(unsigned int offset, int redraw) override;
    // Called at the release of a press on a bar; empty here.
    virtual void scrollBarChanged(ZamScrollBar* bar, ZamPosition orientation);

    ZAM_DECLARE_CLASS_INFO(ZamGraphicClassInfo)

public:
    static ZamGraphic* read(ZamInputFile& file, ZamPalette* palette);

    // Bars; orientation ZamVertical, anything else horizontal.
    ZamScrollBar* getScrollBar(ZamPosition orientation) const;
    void showScrollBar(ZamPosition orientation);
    void hideScrollBar(ZamPosition orientation);
    void moveScrollBar(ZamPosition which, ZamPosition where);
    ZamPosition whereIsScrollBar(ZamPosition orientation) const;
    void scrollBarShowAsNeeded(int vertical, int horizontal);
    void getScrollBarShowAsNeeded(int& vertical, int& horizontal) const;
    unsigned short getBarFlags() const { return _barFlags; }
    void scrollBarBBox(ZamPosition orientation, ZamRect& rect) const;
    // For a bar that is not there, only its rectangle's width is written (0).
    void computeBBox(ZamRect& list, ZamRect& vertical, ZamRect& horizontal,
                     const ZamTransformer* t) const;
    void adjustScrollBars();
    void adjustScrollBarVisibility();

    void iCallScrollBarChanged(ZamScrollBar* bar, ZamPosition orientation);
    void setInList(int in);

    // The scrolled list whose handleEvent runs.
    static ZamScrolledStringList* _cStringList;

protected:
    const ZamScrolledStringListLFHandler* scrolledHandler() const;
    ZamScrollBar* makeBar(ZamPosition orientation);
    void placeBars();
    // The list rectangle with the bars, untransformed.
    ZamRect wholeBox() const;

    ZamScrollBar* _vertical = nullptr;
    ZamScrollBar* _horizontal = nullptr;
    unsigned short _barFlags = 0;
    unsigned short _pressedPart = NoPart;
};

// Makes a bar of the list's with its value callback.
ZamScrollBar* MakeListScrollBar(ZamScrolledStringList* list, const ZamRect& rect,
                                ZamPosition orientation, unsigned short thickness,
                                ZamPalette* palette);
// The bars' main callbacks: the bar's value becomes the list's first item
// or offset.
void VScrollBarCB(ZamGraphic* bar, void* list);
void HScrollBarSB(ZamGraphic* bar, void* list);

int z221sclist();

#endif
