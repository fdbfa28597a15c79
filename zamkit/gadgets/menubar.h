// ZamMenuBar: the row of menu titles along the top of a panel.  Choosing a
// title pulls its popup menu down below it (above it near the bottom of
// the screen); a title without a menu is called at once.  The bar is
// driven by the pointer, Return and space, the arrows, Meta with a
// mnemonic, and F10, which the container offers to it as an accelerator
// and which takes the keyboard focus into the bar.  A posted pull-down
// passes up the keys it does not use, so the arrows walk the titles while
// it is open.  Its look handler lays out and paints the titles.
//
// ZamViewMenuBarInteractor, registered as "MenuBar", routes the bar's
// select and unSelect through the container so that an application can
// replace them per container.
#ifndef ZAMKIT_GADGETS_MENUBAR_H
#define ZAMKIT_GADGETS_MENUBAR_H

#include <zamkit/gadgets/abstractmenu.h>
#include <zamkit/graphics/gadgetholder.h>

class ZamMenuBarLFHandler;
class ZamPopupMenu;
struct ZamEvent;

class ZamMenuBar : public ZamAbstractMenu
{
public:
    // Gadget flags of the bar: the last title is not pushed to the right
    // edge; the items are kept in their full form.
    static constexpr unsigned int notFlushingRightFlag = 0x1;

    // Sized from the labels (or items) with the origin at the point, or
    // given the rectangle; the last title flushes right.  Item arrays are
    // taken over (made with new[]).
    ZamMenuBar(ZamDisplay* display, const ZamPoint& at, const char* const* labels,
               unsigned short count, unsigned short thickness, ZamPalette* palette);
    ZamMenuBar(ZamDisplay* display, const ZamRect& rect, const char* const* labels,
               unsigned short count, unsigned short thickness, ZamPalette* palette);
    ZamMenuBar(ZamDisplay* display, const ZamPoint& at, ZamMenuItem* items,
               unsigned short count, unsigned short thickness, ZamPalette* palette);
    ZamMenuBar(ZamDisplay* display, const ZamRect& rect, ZamMenuItem* items,
               unsigned short count, unsigned short thickness, ZamPalette* palette);
    // Reads the full form and the older one (labels, then "Y" and a menu
    // or another character per title); writes the full form.
    ZamMenuBar(ZamInputFile& file, ZamPalette* palette);
    ZamMenuBar(const ZamMenuBar& source) = default;

    // Drawing and geometry, from the look.
    void draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;
    void itemBBox(unsigned short index, ZamRect& rect, const ZamTransformer* t) const override;
    // The title under the abscissa: 0 left of the first, -1 right of the
    // last and in the gap before a title flushed right.
    short pointToPosition(const ZamPoint& p, const ZamTransformer* t) const override;
    // The size is set by the constructors alone.
    void computeBBox() override {}
    // The left edge and width of the title's label within the item area.
    int titleLeft(const ZamRect& area, unsigned short index, unsigned int& width) const;
    // The room on each side of a title's label: a blank and the thickness.
    unsigned int getDelta() const;
    unsigned int getSpacing() const { return 0; }
    int isFlushingRight() const { return !(_flags & notFlushingRightFlag); }
    void setFlushingRight(int on);

    void setOverwrite(int overwrite) override;
    void setMode(ZamDrawMode mode) override;
    // The bar shows its focus by its highlighted title alone.
    void drawFocus(ZamPort*, const ZamPalette*, const ZamTransformer*,
                   const ZamRegion*) const override {}
    void computeFocusRegion(ZamRegion&, const ZamTransformer*) const override {}

    // Input.  1 when the event was used.
    int handleEvent(ZamEvent& event) override;
    // F10 (made key 0 for handleEvent) and the items' accelerators.
    int handleAccelerator(ZamEvent& event) const override;
    // The item whose accelerator the key press is, in the pull-downs, with
    // the menu and index where it lies; F10 names the first title.
    ZamMenuItem* matchAccelerator(ZamEvent& event, ZamPopupMenu** menu, short* index) const;

    // Selection.  changeSelection drops the old pull-down and posts the
    // new one through the hooks, redraws both titles and tells the
    // highlight callbacks; -1 clears it.
    void changeSelection(short index);
    // Posts the title's pull-down with the grab, below or above it; a title
    // without one takes the keyboard focus into the bar.
    void select(unsigned short index) override;
    virtual void unSelect(unsigned short index);
    virtual int isSelectable(const ZamMenuItem* item) const
    {
        return item && item->isSelectable();
    }
    // The next (previous) selectable title, wrapping; -1 when none.  Moves
    // the selection alone: no redraw, no callbacks.
    virtual short selectNext();
    virtual short selectPrevious();
    // Through the container's hooks when it has them, else the bar's own.
    void iCallSelect(unsigned short index);
    void iCallUnSelect(unsigned short index);
    int buttonDown(short index);
    int buttonUp();
    void popDownMenu();

    // The bar has no grab of its own: its pull-downs hold it.
    int isGrabbed() const override { return 0; }
    void grab() override {}
    void unGrab() override {}

    ZamGraphic* copy() const override { return new ZamMenuBar(*this); }
    static ZamGraphic* read(ZamInputFile& file, ZamPalette* palette);
    const char* getDefaultInteractor() const override { return "MenuBar"; }

    ZAM_DECLARE_CLASS_INFO(ZamGraphicClassInfo)

private:
    const ZamMenuBarLFHandler* barHandler() const;
    // The size of the titles laid out in a row: the labels alone, or the
    // items with their margins.
    void sizeFromItems(const ZamPoint& at, int fromItems);
    void readOldForm(ZamInputFile& file);
    // The pull-down posted from the bar and still shown, or null.
    ZamPopupMenu* shownMenu() const;
    // Right and Left: the next title in the direction, its pull-down.
    void step(short (ZamMenuBar::*next)(), int callbacksFirst);
    int handleKeyDown(ZamEvent& event);
};

// Sends a key press Down to the menu posted from the menu, which then
// highlights its first selectable item.
void highlightSubMenu(ZamAbstractMenu* menu);
// The keyboard focus back to the view that last had it in the bar's shell,
// unless the keys are in another window already.
void _ZamRestoreFocus(ZamMenuBar& bar);
// The keyboard focus into the bar's own view.
void _ZamRemapFocus(ZamMenuBar& bar);

// The hooks of the "MenuBar" interactor, on the holder's side.
class ZamHMenuBarInteractor : public ZamHGadgetInteractor
{
public:
    virtual void select(ZamMenuBar* bar, unsigned short index) = 0;
    virtual void unSelect(ZamMenuBar* bar, unsigned short index) = 0;
};

class ZamViewMenuBarInteractor : public ZamViewGadgetInteractor
{
public:
    ZamViewMenuBarInteractor();
    const char* className() const override { return "MenuBar"; }
    const char* objectClassName() const override { return "ZamMenuBar"; }
    // The bar's own select and unSelect.
    virtual void select(ZamContainer* container, ZamMenuBar* bar, unsigned short index);
    virtual void unSelect(ZamContainer* container, ZamMenuBar* bar, unsigned short index);
};

ZamViewObjectInteractor* CreateViewMenuBarInteractor();

int z221menubar();
// Registers the "MenuBar" view interactor.
int z221vmbinter();

#endif
