// Edt2dPaletteTool: the window "2d MakeUp Palette", the make-up of the actor
// selected in a 2D buffer: line style, width and fill pattern, the server
// font (family, size, bold, italic) and the foreground or background
// colour.  Line, pattern and font changes go to the actor at once; a
// colour picked in "colorlist" shows on "colorpoly" first and reaches the
// actor with "apply".  The gadgets are those of "edtpal2d.tav".
#ifndef EDT_PALETTE2D_H
#define EDT_PALETTE2D_H

class EdtEditor;
class TavActor;
class TavCallback;
class TavDirector;
class TavLineStyle;
class TavMakeUp;
class TavPattern;
class TavRasterFont;
class TavStage;

#include <vector>

class Edt2dPaletteTool
{
public:
    explicit Edt2dPaletteTool(EdtEditor* editor);
    ~Edt2dPaletteTool();
    Edt2dPaletteTool(const Edt2dPaletteTool&) = delete;
    Edt2dPaletteTool& operator=(const Edt2dPaletteTool&) = delete;

    TavDirector* director() const;
    EdtEditor* editor() const { return editor_; }

    // Showing the selection: its make-up fills the gadgets; null, or an
    // actor while no 2D buffer is current, forgets the make-up.
    void show(TavActor* actor);

    // Changes of the selected actor; each does nothing without a shown
    // make-up and a selection, and refuses a null (unknown) value with the
    // bell.
    void update(TavLineStyle* style);
    void updateLineWidth(int width);
    void update(TavPattern* pattern);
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

    TavStage* window = nullptr;

private:
    void init();
    int applying() const;

    EdtEditor* editor_;
    TavMakeUp* makeUp_ = nullptr;
    int showing_ = 0;
    int foregroundSide_ = 1;
    std::vector<TavCallback*> callbacks_;
};

#endif
