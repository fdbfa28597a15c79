// ZamSelector: a group of toggles of which at most one is on, held in a
// container as one object.  The selection is shown by the members' states
// and kept as the selected member's position, which follows members added
// in front of it or removed before it.  The "Selector" view interactor
// chooses with the mouse, the arrow keys and the members' mnemonics and
// calls the selector's callback; a member's own look takes no part.
#ifndef ZAMKIT_GADGETS_SELECTOR_H
#define ZAMKIT_GADGETS_SELECTOR_H

#include <zamkit/graphics/graphicset.h>
#include <zamkit/graphics/viewinteractor.h>

class ZamSelector : public ZamGraphicSet
{
public:
    ZamSelector();
    ZamSelector(const ZamSelector& source);
    // "index count", then each member.
    ZamSelector(ZamInputFile& file, ZamPalette* palette);

    ZamGraphic* copy() const override;
    // The members are written off; the selection lives in the index.
    void write(ZamOutputFile& file) const override;
    int handleAccelerator(ZamEvent& event) const override;
    // The selected member's.
    void drawFocus(ZamPort* port, const ZamPalette* palette, const ZamTransformer* t,
                   const ZamRegion* clip) const override;
    void computeFocusRegion(ZamRegion& region, const ZamTransformer* t) const override;
    // Removing the selected member clears the selection, and the member
    // keeps its state.
    void removeObject(ZamGraphic* graphic) override;
    void insertObject(ZamGraphic* graphic) override;

    ZAM_DECLARE_CLASS_INFO(ZamGraphicClassInfo)

public:
    static ZamGraphic* read(ZamInputFile& file, ZamPalette* palette);

    // Turns the old member off and the new one on; null selects nothing.
    // A non-member or the selected one changes nothing.  No redraw, no
    // callback.
    void setSelected(ZamGraphic* graphic);
    ZamGraphic* whichGraphicSelected() const;
    int isSelected(const ZamGraphic* graphic) const;
    long getSelectedIndex() const { return _selected; }
    // The first member whose accelerator the event is, or null.
    ZamGraphic* graphicForAccelerator(ZamEvent& event) const;

private:
    ZamGraphic* memberAt(long index) const;

    short _selected = -1;
};

class ZamViewSelectorInteractor : public ZamViewObjectInteractor
{
public:
    int handleEvent(ZamGraphic* graphic, ZamEvent& event, ZamContainer* container,
                    ZamTransformer* t) override;
    const char* className() const override { return "Selector"; }
    // Calls the selector's callbacks through its container.
    virtual void doIt(ZamSelector* selector);
};

ZamViewObjectInteractor* CreateViewSelectorInteractor();

int z221selector();
int z221vexclint();

#endif
