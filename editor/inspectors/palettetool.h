// The make-up palettes: the windows "3d MakeUp Palette" and "2d MakeUp
// Palette" that show the make-up of the selected actor of a 3D or a 2D
// buffer.  The editor makes the 2D one at start-up and the 3D one on first
// use, and fills the palette of the current buffer's kind at each new
// selection.
#ifndef EDITOR_INSPECTORS_PALETTETOOL_H
#define EDITOR_INSPECTORS_PALETTETOOL_H

class EdtEditor;
class TavActor;
class TavReliefLabel;
class TavStage;

// What the two palettes share: the window and the actor shown.
class EdtPaletteTool
{
public:
    virtual ~EdtPaletteTool();
    EdtPaletteTool(const EdtPaletteTool&) = delete;
    EdtPaletteTool& operator=(const EdtPaletteTool&) = delete;

    // Fills the palette from the actor's make-up; null empties it.
    virtual void show(TavActor* actor);

    TavStage* window;
    TavActor* actor = nullptr;

protected:
    EdtPaletteTool(EdtEditor* editor, const char* title);
    TavReliefLabel* actorLabel_;
};

class Edt3dPaletteTool : public EdtPaletteTool
{
public:
    explicit Edt3dPaletteTool(EdtEditor* editor) : EdtPaletteTool(editor, "3d MakeUp Palette") {}
};

class Edt2dPaletteTool : public EdtPaletteTool
{
public:
    explicit Edt2dPaletteTool(EdtEditor* editor) : EdtPaletteTool(editor, "2d MakeUp Palette") {}
};

#endif
