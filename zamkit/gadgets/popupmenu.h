// ZamPopupMenu: a menu posted on demand in a top-level window of its own,
// the pop view, made hidden with the menu.  Posting places and maps the
// window and may grab the pointer and keyboard, and with the grab the
// menu holds the keyboard focus; a cascade posted from an item takes the
// grab from its parent and gives it back when it closes, and the last menu
// of a chain to close gives the focus back to where it was.  A hidden menu
// takes no input.
// The menu is driven by the pointer (drag over the items, release to
// choose), the arrows, Return, space and the items' mnemonics; its look
// handler sizes and paints it.  Selecting, choosing and stepping go
// through the hooks of the interactor the menu has in its container
// (popupmenuinteractor.h), so that an application can take them over.
#ifndef ZAMKIT_GADGETS_POPUPMENU_H
#define ZAMKIT_GADGETS_POPUPMENU_H

#include <zamkit/gadgets/abstractmenu.h>
#include <zamkit/render/savedfocus.h>

class ZamContainer;
class ZamHPopupMenuInteractor;
class ZamPopupMenuLFHandler;
class ZamView;
struct ZamEvent;

class ZamPopupMenu : public ZamAbstractMenu
{
public:
    ZamPopupMenu(ZamDisplay* display, unsigned short count, const char* const* labels,
                 unsigned short thickness, ZamPalette* palette);
    // Takes the array over (made with new[]).
    ZamPopupMenu(ZamDisplay* display, unsigned short count, ZamMenuItem* items,
                 unsigned short thickness, ZamPalette* palette);
    // The menu keeps the bounding box the file gives it.
    ZamPopupMenu(ZamInputFile& file, ZamPalette* palette);
    ZamPopupMenu(const ZamPopupMenu& source);
    ~ZamPopupMenu() override;

    // Posting.  show places the top-left corner at the point, kept on the
    // screen; a shown or empty menu only runs its open callbacks.
    void show(const ZamPoint& p, int grab);
    // Shows the menu with a grab and dispatches events until it hides;
    // the selection it was left with, -1 when it was already shown.
    short get(const ZamPoint& p);
    // Hides the cascades shown from it first.
    virtual void hide();
    int isShown() const { return _shown; }
    // The pop view, or null once it was deleted from outside.  A window
    // another client destroyed is made again when the menu is next shown.
    ZamContainer* getView() const;
    int handleInput(ZamEvent& event);
    int isGrabbed() const override { return _grabbed; }
    void grab() override;
    void unGrab() override;

    // Geometry, from the look.
    void itemBBox(unsigned short index, ZamRect& rect, const ZamTransformer* t) const override;
    short pointToPosition(const ZamPoint& p, const ZamTransformer* t) const override;
    void computeBBox() override;
    virtual void sizes(unsigned int& w, unsigned int& h) const;
    void draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;

    void setBackground(ZamColor* color) override;
    void setOverwrite(int overwrite) override;
    void setMode(ZamDrawMode mode) override;

    // Input: the pointer, the keys and the mnemonics.  1 when used.
    int handleEvent(ZamEvent& event) override;
    // Moves the highlight, unselecting the old item and selecting the new
    // one, with their callbacks and redraws; -1 clears it.
    void changeSelection(short index);
    // The next (previous) selectable item, wrapping; -1 when none.  No
    // redraw, no callbacks.
    virtual short selectNext();
    virtual short selectPrevious();
    virtual int isSelectable(ZamMenuItem* item) { return item->isSelectable(); }
    // Selecting an item with a cascade starts the look's map delay.
    void select(unsigned short index) override;
    virtual void unSelect(unsigned short index);
    // A keyboard move onto an item: a top menu links the item's cascades,
    // and nothing opens.  1 in a cascade.
    virtual int selectCascade(unsigned short index);
    // Posts the item's cascade beside it, with the grab, unless shown.
    void showCascade(short index);
    // Chooses the selected item, or the item a cascade posted here.
    virtual void doIt();

    // The hooks as the menu's holder routes them (the interactor the
    // menu has in its container), else the menu's own operations.
    void iCallSelect(unsigned short index);
    void iCallUnSelect(unsigned short index);
    void iCallDoIt();
    int iCallIsSelectable(ZamMenuItem* item);
    short iCallSelectNext();
    short iCallSelectPrevious();

    // The item whose accelerator the key press is, here or in a cascade.
    ZamMenuItem* matchAccelerator(const ZamEvent& event, ZamPopupMenu** menu, short* index);
    void callOpenCallback();

    ZamAbstractMenu* getParentMenu() const override { return _parentMenu; }
    // Set when the parent menu links its cascades.
    void setParentMenu(ZamAbstractMenu* parent, short index)
    {
        _parentMenu = parent;
        _indexInParent = index;
    }
    short getIndexInParent() const { return _indexInParent; }

    // The margins of an item, each side.
    static unsigned int getItemXMargin() { return 5; }
    static unsigned int getItemYMargin() { return 1; }

    ZamGraphic* copy() const override { return new ZamPopupMenu(*this); }
    // The abstract menu, then its callback name when flagged.
    void write(ZamOutputFile& file) const override;
    static ZamGraphic* read(ZamInputFile& file, ZamPalette* palette);
    const char* getDefaultInteractor() const override { return "Popup"; }
    unsigned long getCallbackTypes(const char* const** names,
                                   const ZamSymbol* const** types) const override;

    ZAM_DECLARE_CLASS_INFO(ZamGraphicClassInfo)
    // The callback type run before the menu is posted: "Open Menu".
    static ZamSymbol* _openMenuSymbol;

protected:
    const ZamPopupMenuLFHandler* popupHandler() const;
    ZamHPopupMenuInteractor* hooks() const;
    void makeView();
    void releaseView();
    // Another client destroyed the pop view's window while the menu was
    // posted: the menu closes with nothing chosen (a get waiting on it
    // answers -1), gives the grab back, and what it was shown from forgets
    // it.
    virtual void windowDestroyed();
    // None from the destroy until the next show makes it again.
    int hasWindow() const;
    void redrawItem(unsigned short index) const;
    void startMapDelay(short index);
    // Marks this cascade's choice on its top menu.
    void cascadeDoIt();
    int handleKeyDown(ZamEvent& event);
    int handleRelease(ZamEvent& event);

    ZamContainer* _view = nullptr;
    int _shown = 0;
    int _grabbed = 0;
    ZamAbstractMenu* _parentMenu = nullptr;
    short _indexInParent = -1;
    // Where the keys were when the menu was posted: they go back there
    // when the menu hides, unless the menu it cascades from takes them.
    ZamSavedFocus _focusBefore;

private:
    friend class ZamPopView;
    static void ViewDeleted(ZamView* view, void* menu);
};

// The menu shown from a graphic (a cascade from its menu, a list from its
// option menu), held in its "G_menu" property; null clears it.
void _ZamSetMenu(ZamGraphic* graphic, ZamPopupMenu* menu);
ZamPopupMenu* _ZamGetMenu(const ZamGraphic* graphic);
// Passes the event to the parent popup menu or menu bar, in the
// coordinates of the parent's window.
void _ZamSendMenuUp(ZamPopupMenu* menu, const ZamEvent& event);

// Makes the class records of ZamPopupMenu and ZamTearOffMenu.
int z221menu();

#endif
