// Edt2dPaletteTool: the window "2d MakeUp Palette", the make-up of the actor
// selected in a 2D buffer: line style, width and fill pattern, the server
// font (family, size, bold, italic) and the foreground or background
// colour.  Line, pattern and font changes go to the actor at once; a
// colour picked in "colorlist" shows on "colorpoly" first and reaches the
// actor with "apply".  The gadgets are those of "edtpal2d.tav".
#ifndef EDT_PALETTE2D_H
#define EDT_PALETTE2D_H

#include <editor/inspectors/makeuppalette.h>

class TavRasterFont;

class Edt2dPaletteTool : public EdtMakeUpPalette
{
public:
    explicit Edt2dPaletteTool(EdtEditor* editor);
    ~Edt2dPaletteTool();

    // Showing the selection: its make-up and the font it draws with fill
    // the gadgets; null, or an actor while no 2D buffer is current,
    // forgets the make-up.
    void show(TavActor* actor);

    // The server font of the gadgets for the selected actor; the bell
    // when the server has none such.  Nothing without a shown make-up and
    // a selection.
    void updateFont();
    // The colour picked in "colorlist" on "colorpoly", for apply.
    void updateColor();
    void applyColor();

    // The foreground (1) or the background (0) is the side the colour
    // gadgets work on.
    void setSide(int foreground);
    int side() const { return foregroundSide_; }

    // The text "font" shows for a family, and the family of a text.
    static const char* fontDisplayName(const char* family);
    static const char* fontFamilyName(const char* text);

private:
    void init();
    // The line, pattern and colour gadgets from the make-up; the font
    // gadgets from the font, null for the look's.
    void showMakeUp(const TavMakeUp* makeUp);
    void showFont(const TavRasterFont* font);
    // "colorpoly" in the make-up's colour of the side.
    void showColorOf(const TavMakeUp* makeUp);

    int foregroundSide_ = 1;
    // The font the font gadgets show, while a make-up is shown.
    const TavRasterFont* shownFont_ = nullptr;
};

#endif
