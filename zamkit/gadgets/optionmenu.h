// ZamOptionMenu: a button labelled with the current pick among its choices.
// A press (or a space release) opens the list, a ZamOptionMenuPopup, next
// to the button; choosing an item selects it and runs the callbacks with
// the attribute "ZamOptionMenuValueAttribute" set to the new index.  The
// cursor keys step the choice without opening the list.
#ifndef ZAMKIT_GADGETS_OPTIONMENU_H
#define ZAMKIT_GADGETS_OPTIONMENU_H

#include <zamkit/gadgets/popupmenu.h>
#include <zamkit/graphics/gadget.h>

class ZamOptionMenu;
class ZamOptionMenuLFHandler;

// The list of an option menu: a popup menu that chooses for its owner and
// stays open after a quick click on the button.
class ZamOptionMenuPopup : public ZamPopupMenu
{
public:
    ZamOptionMenuPopup(ZamOptionMenu* owner, unsigned short count, const char* const* labels,
                       unsigned short thickness, ZamPalette* palette);

    void draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;
    int handleEvent(ZamEvent& event) override;
    // At least as wide as the button, less the look's arrow part.
    void sizes(unsigned int& w, unsigned int& h) const override;
    void doIt() override;
    void setOpenTime(unsigned long time) { _openTime = time; }
    void setOwner(ZamOptionMenu* owner) { _owner = owner; }

protected:
    // The option menu keeps its choice and runs no callback.
    void windowDestroyed() override;

private:
    // The list closed: the owner's arrow comes back up.
    void closed();
    // In the Windows looks, follows a drag over the owner's arrow until
    // the pointer enters the list.
    void trackArrow(const ZamEvent& event);

    ZamOptionMenu* _owner;
    unsigned long _openTime = 0;
    int _entered = 0;
};

class ZamOptionMenu : public ZamGadget
{
public:
    // Sized to the first label at the point.
    ZamOptionMenu(ZamDisplay* display, const ZamPoint& p, const char* const* labels,
                  unsigned short count, unsigned short thickness, ZamPalette* palette = nullptr);
    ZamOptionMenu(ZamDisplay* display, const ZamRect& r, const char* const* labels,
                  unsigned short count, unsigned short thickness, ZamPalette* palette = nullptr);
    ZamOptionMenu(ZamInputFile& file, ZamPalette* palette);
    ZamOptionMenu(const ZamOptionMenu& source);
    ~ZamOptionMenu() override;
    ZamOptionMenu& operator=(const ZamOptionMenu&) = delete;

    // The label of a text item; null for other items and outside them.
    const char* getLabel(unsigned short index) const;
    const char* getLabel() const;
    short getSelected() const { return _selected; }
    // Also the list's current item; no callback.
    void setSelected(short index, int redraw);
    ZamOptionMenuPopup* getPopup() const { return _popup; }
    // Opens the list at the look's point with the chosen item current.
    void openSubMenu(const ZamEvent& event);
    // The callbacks, then the value attribute with the selected index.
    virtual void doIt();
    // doIt through the hook of the menu's interactor in its container, or
    // the menu's own without one.
    void iCallDoIt();
    int isArrowPressed() const { return _arrowPressed; }
    void setArrowPressed(int pressed) { _arrowPressed = pressed; }

    // The look's palettes of the text when focused and in the default
    // colours (none in Motif), made from the gadget's palette on demand
    // and again when its palette, font or background changes.
    ZamPalette* getWHighlight();
    ZamPalette* getWDefault();
    void makePalette();

    void draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;
    int handleEvent(ZamEvent& event) override;
    // The look's focus.
    void drawFocus(ZamPort* port, const ZamPalette* palette, const ZamTransformer* t,
                   const ZamRegion* clip) const override;
    void computeFocusRegion(ZamRegion& region, const ZamTransformer* t) const override;
    // These keep the list in step.
    void setThickness(unsigned short thickness) override;
    void setFont(ZamFont* font) override;
    void setPalette(ZamPalette* palette) override;
    void setBackground(ZamColor* color) override;
    void setForeground(ZamColor* color) override;
    void setMode(ZamDrawMode mode) override;
    void setOverwrite(int overwrite) override;
    int classFocusable() const override { return 1; }
    ZamGraphic* copy() const override { return new ZamOptionMenu(*this); }
    // The gadget part, the count, the selected index, one label a line.
    void write(ZamOutputFile& file) const override;
    static ZamGraphic* read(ZamInputFile& file, ZamPalette* palette);
    const char* getDefaultInteractor() const override { return "OptionMenu"; }

    ZAM_DECLARE_CLASS_INFO(ZamGraphicClassInfo)

protected:
    const ZamOptionMenuLFHandler* optionHandler() const;

private:
    ZamOptionMenuPopup* _popup = nullptr;
    short _selected = 0;
    ZamPalette* _highlightPalette = nullptr;
    ZamPalette* _defaultPalette = nullptr;
    int _arrowPressed = 0;
};

int z221optmenu();

#endif
