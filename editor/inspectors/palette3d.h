// Edt3dPaletteTool: the window "3d MakeUp Palette", the make-up of the actor
// selected in a 3D buffer.  A grid of 36 lit spheres shows a material set
// (one of 13 material files, picked from the "material" button's menu); a
// click on a sphere gives its material to the actor's front or back, which
// the preview sphere shows.  The same view turns into a browser of the
// vectorial fonts, and the gadgets of "edtpal3d.tav" set the line style,
// width and pattern, the face styles, culling, smooth shading and
// distinguish.  A second window, the texture palette, edits the texture.
//
// The selected actor takes each change as it is made, and the palette's
// gadgets follow the selection (show).
#ifndef EDT_PALETTE3D_H
#define EDT_PALETTE3D_H

#include <editor/inspectors/makeuppalette.h>

#include <vector>

class EdtTextureInpector;
class Tav3dLabel;
class Tav3dShape;
class TavFont;
class TavMaterial;
class TavPopupMenu;
class TavScene;
class TavTheater;

class Edt3dPaletteTool : public EdtMakeUpPalette
{
public:
    explicit Edt3dPaletteTool(EdtEditor* editor);
    ~Edt3dPaletteTool();

    // Showing the selection: its make-up fills the gadgets; null, or an
    // actor while no 3D buffer is current, empties the palette.
    void show(TavActor* actor);
    void showAppearance(unsigned long foreground);

    // Materials: the set of a material file (its materials, then the
    // default one), shown on the spheres.  A file that is missing, empty
    // or cannot be read whole leaves the set as it was, while the
    // "material" button names the set chosen; readMaterials answers 0
    // then.
    int readMaterials(const char* fileName);
    void showMaterial(short index);
    const std::vector<TavMaterial*>& materials() const { return materials_; }
    const std::vector<Tav3dShape*>& spheres() const { return spheres_; }
    // The menu of the 13 sets that the "material" button drops.
    TavPopupMenu* materialMenu() const { return materialMenu_; }

    // Vectorial fonts: the browser that shares the spheres' view.
    void initFontsPanel();
    void flipFlopFontMaterial();
    void showFont(int index, int step);
    int fontIndex() const { return fontIndex_; }
    int showsFonts() const { return currentLayer_ == fontLayer; }
    // Entry i of the font table ("default", then file names), null past it.
    static const char* fontName(int index);

    // Changes of the selected actor, beside the line ones; each does
    // nothing without a shown make-up and a selection.
    using EdtMakeUpPalette::update;
    void updateMaterial(TavMaterial* material);
    void updateFrontStyle(int style);
    void updateBackStyle(int style);
    void update(TavFont* font);
    void updateSmooth(unsigned long on);
    void updateDistinguish(unsigned long on);
    // A culling mode of the "cull" list: 0 none, 1 back, 2 front, 3 all.
    void updateCull(int mode);

    // The texture palette.
    void showTextureEditor(unsigned long on);
    int showTextureEditor() const;

    // What the editor shell uses.
    EdtTextureInpector* texturePalette = nullptr;

    // The layers of the spheres' view.
    static constexpr unsigned materialLayer = 1;
    static constexpr unsigned fontLayer = 2;

    TavScene* materialScene() const { return materialScene_; }
    TavTheater* materialTheater() const { return materialTheater_; }
    TavMakeUp* shownMakeUp() const { return makeUp_; }

private:
    void init();
    void buildFontSample();
    void lookAtGrid();
    void lightUp(TavScene* scene);
    void bindGadgets();
    void fillGadgets(TavActor* actor);

    TavTheater* materialTheater_ = nullptr;
    TavScene* materialScene_ = nullptr;
    std::vector<TavMaterial*> materials_;
    std::vector<Tav3dShape*> spheres_;
    TavTheater* appearanceTheater_ = nullptr;
    TavScene* appearanceScene_ = nullptr;
    Tav3dShape* appearanceSphere_ = nullptr;
    std::vector<Tav3dLabel*> sampleLabels_;
    int fontIndex_ = 0;
    unsigned currentLayer_ = materialLayer;
    TavPopupMenu* materialMenu_ = nullptr;
};

#endif
