// The 3D palette lives in two theaters of its own: the "materials" view
// holds, on layer 1, the grid lines and the 36 spheres (the material set,
// row by row from the top left), and on layer 2 the font browser (a sample
// in the shown font and the buttons "Previous" and "Next"); one of the two
// layers is visible at a time.  The "appearance" view holds the preview
// sphere.  When several actors of a view change together, the view is
// redrawn once for all of them.
//
// The colours the palette sets and shows of a make-up are its material
// (the front) and its back material: the spheres and the preview carry
// materials, and a make-up without one shows the default material, the
// last entry of every set.
#include <editor/inspectors/palette3d.h>

#include <editor/buffers/buffer.h>
#include <editor/inspectors/actorinspector.h>
#include <editor/inspectors/callback.h>
#include <editor/inspectors/palettegadget.h>
#include <editor/inspectors/texturepalette.h>
#include <editor/shell/editor.h>
#include <editor/shell/editorwindows.h>

#include <tav/actor2d.h>
#include <tav/all3d.h>
#include <tav/combobox.h>
#include <tav/linestyle.h>
#include <tav/menu.h>
#include <tav/pattern.h>
#include <tav/rasterfont.h>
#include <tav/stream.h>

#include <cstdio>
#include <string>

namespace {

const char* const panelFile = "edtpal3d.tav";

// The position is the item number in the material menu, and the name with ".mat" added is the file
// that showMaterial() reads: item 2 reads "glass.mat". Order and spelling therefore both matter.
const char* const materialNames[] = {"artdeco", "autumn", "glass",  "metal",   "neon",
                                     "rococo",  "santafe", "sheen", "silky",   "spring",
                                     "summer",  "tropical", "winter"};
constexpr int materialSets = int(sizeof materialNames / sizeof *materialNames);

// The position is the entry number of the "font" combo box and the value of fontIndex_. Entry 0 is
// the font the sample starts with, and initFontsPanel() takes entry 12, "HelvBold.bez", for its
// buttons, so a change of order reaches both.
const char* const fontTable[] = {
    "default",      "Carto.her",    "CompItal.her", "CompRoma.her", "HelvBI.bez",
    "ItalianG.her", "SimpScri.her", "SmComplG.her", "TimesGk.bez",  "CartoGk.her",
    "CompMath.her", "CompScri.her", "HelvBold.bez", "SimpGk.her",   "SmCarto.her",
    "SmComplx.her", "TimesIta.bez", "CompCyr.her",  "CompRomB.her", "EnglishG.her",
    "HelvIta.bez",  "SimpRomB.her", "SmCartoG.her", "Symbol.bez",   "TimesMaB.bez",
    "CompGk.her",   "CompRomI.her", "GermanG.her",  "HelvRegu.bez", "SimpRoma.her",
    "SmCartoI.her", "TimesBd.bez",  "TimesReg.bez"};
constexpr int fontCount = int(sizeof fontTable / sizeof *fontTable);

// The font sample, as the browser shows it under the font's name.
const char* const sampleLines[] = {"!\"#$%&''()*+,-./", "0123456789:;<=>?@", "ABCDEFGHIJKLMNOP",
                                   "QRSTUVWXYZ[ ]^_`'", "abcdefghijklmnop", "qrstuvwxyz{|}~'"};

// Face styles by combo-box entry, and the text each value shows.
struct FaceStyle
{
    int value;
    const char* text;
};
// The order is that of the combo-box entries, and the toolkit's value is looked up from the entry.
// The handlers accept entries 0 to 3, so a new row needs their bounds and the loop in
// faceStyleEntry() changed too.
const FaceStyle faceStyles[] = {{TavStyleFilled, "Filled"},
                                {TavStyleLines, "OutLined"},
                                {TavStylePoints, "Point"},
                                {TavStyleEmpty, "Empty"}};
// Here the entry number is itself the cull mode, with no table of values between: entry 2,
// "Front", is passed on as mode 2.
const char* const cullTexts[] = {"None", "Back", "Front", "All"};

// The way back from an actor's style to its entry. An unknown value gives entry 0, "Filled", so
// the result can index faceStyles without a further test.
int faceStyleEntry(int value)
{
    for (int i = 0; i < 4; i++)
        if (faceStyles[i].value == value)
            return i;
    return 0;
}

Edt3dPaletteTool* paletteOf(void* data)
{
    return static_cast<Edt3dPaletteTool*>(data);
}

template <class Gadget>
Gadget* gadget(Edt3dPaletteTool* palette, const char* name)
{
    return EdtPaletteGadget<Gadget>(palette->window, panelFile, name);
}

// The entry chosen in a combo box, or -1.
long chosen(TavActor* actor)
{
    // An actor that is no combo box counts as nothing chosen; the callers test for a negative
    // entry before they index a table.
    auto* box = dynamic_cast<TavComboBox*>(actor);
    return box ? box->getFirstSelectedItem() : -1;
}

void MaterialMenuChosen(TavActor* actor, void* data)
{
    auto* menu = dynamic_cast<TavPopupMenu*>(actor);
    // Without a menu the index is -1, which showMaterial() turns away.
    paletteOf(data)->showMaterial(short(menu ? menu->getChosen() : -1));
}

// The "material" button drops the menu of the material sets below it.
void MaterialButtonPressed(TavActor* actor, void* data)
{
    auto* button = dynamic_cast<Tav2dActor*>(actor);
    if (button && button->stage())
        paletteOf(data)->materialMenu()->showBelow(button->stage(), button->bbox2d());
}

void MaterialSphereClicked(TavActor* actor, void* data)
{
    // The sphere's own make-up carries the material, so no index into the set is needed. A sphere
    // that was given no material does nothing.
    if (actor && actor->makeUp() && actor->makeUp()->material)
        paletteOf(data)->updateMaterial(actor->makeUp()->material);
}

void FrontStyleChosen(TavActor* actor, void* data)
{
    long i = chosen(actor);
    if (i >= 0 && i < 4)
        paletteOf(data)->updateFrontStyle(faceStyles[i].value);
}

void BackStyleChosen(TavActor* actor, void* data)
{
    long i = chosen(actor);
    if (i >= 0 && i < 4)
        paletteOf(data)->updateBackStyle(faceStyles[i].value);
}

void CullChosen(TavActor* actor, void* data)
{
    long i = chosen(actor);
    if (i >= 0 && i < 4)
        paletteOf(data)->updateCull(int(i));
}

void FontChosen(TavActor* actor, void* data)
{
    long i = chosen(actor);
    if (i >= 0 && i < fontCount)
        paletteOf(data)->showFont(int(i), 0);
}

void SmoothToggled(TavActor* actor, void* data)
{
    paletteOf(data)->updateSmooth(EdtToggleIsOn(actor));
}

void DistinguishToggled(TavActor* actor, void* data)
{
    paletteOf(data)->updateDistinguish(EdtToggleIsOn(actor));
}

// The two toggles are a pair of which one is on.
void SideToggled(Edt3dPaletteTool* palette, const char* name, const char* other, int front)
{
    auto* toggle = gadget<TavToggle>(palette, name);
    auto* partner = gadget<TavToggle>(palette, other);
    if (!toggle || !partner)
        return;
    // Runs after the click has changed the toggle. With "foreground" on, a click on "background"
    // leaves both on, so the partner goes off and the preview shows the back. A click on the one
    // toggle that is on leaves both off, and it is switched on again without touching the preview.
    if (toggle->isInverted() || partner->isInverted()) {
        partner->setInverted(0);
        palette->showAppearance(front);
    } else {
        toggle->setInverted(1);
    }
}

void ForegroundToggled(TavActor*, void* data)
{
    SideToggled(paletteOf(data), "foreground", "background", 1);
}

void BackgroundToggled(TavActor*, void* data)
{
    SideToggled(paletteOf(data), "background", "foreground", 0);
}

void ShowTextureClicked(TavActor*, void* data)
{
    Edt3dPaletteTool* palette = paletteOf(data);
    // The two overloads work together: the one without an argument tells whether the texture
    // palette is open, the other opens or dismisses it.
    palette->showTextureEditor(!palette->showTextureEditor());
}

void ShowFontClicked(TavActor*, void* data)
{
    paletteOf(data)->flipFlopFontMaterial();
}

void PreviousFontClicked(TavActor*, void* data)
{
    paletteOf(data)->showFont(paletteOf(data)->fontIndex(), -1);
}

void NextFontClicked(TavActor*, void* data)
{
    paletteOf(data)->showFont(paletteOf(data)->fontIndex(), 1);
}

void HideMakeUpPalette(TavView*, void* data)
{
    // The data here is the editor, not the palette as in the gadget handlers, because onQuit() was
    // given editor_.
    static_cast<EdtEditor*>(data)->showMakeUpEditor(0);
}

void DismissTexturePalette(TavView* view, void*)
{
    static_cast<TavTextureInspector*>(view)->dismiss();
}

} // namespace

Edt3dPaletteTool::Edt3dPaletteTool(EdtEditor* editor) : EdtMakeUpPalette(editor, panelFile)
{
    init();
}

Edt3dPaletteTool::~Edt3dPaletteTool()
{
    // The theaters are connected to scenes taken from views in the window, so they are deleted
    // before it.
    delete texturePalette;
    delete materialTheater_;
    delete appearanceTheater_;
    delete window;
    delete materialMenu_;
}

void Edt3dPaletteTool::lookAtGrid()
{
    TavCamera* camera = materialScene_->currentCamera();
    // The view spans -1 to 1 both ways, the range in which the grid, the spheres and the font
    // sample are placed. flipFlopFontMaterial() calls this again, so each switch of layers starts
    // from the same view.
    camera->setOrthographic(-1, -1, 2, 2, -10, 10);
    camera->setView(Tav3dPoint(0, 0, 5), Tav3dPoint(), Tav3dVector(0, 1, 0));
}

void Edt3dPaletteTool::lightUp(TavScene* scene)
{
    // The two lights have opposite directions. They are added before lighting is allowed, and both
    // the material and the preview scene get the same pair.
    scene->add(new TavDirectionalLight(TavRGB(1, 1, 1), 1.0f, Tav3dVector(0, 1, 1)));
    scene->add(new TavDirectionalLight(TavRGB(1, 1, 1), 1.0f, Tav3dVector(0, -1, -1)));
    scene->allowLighting(1);
}

void Edt3dPaletteTool::init()
{
    TavDirector* d = director();
    // Put in before anything can fail, so that the list is never empty: showAppearance() takes its
    // last entry even when no set could be read.
    materials_.push_back(d->defaultMaterial());

    window = new TavStage(d, Tav2dRect(100, 100, 170, 270), "3d MakeUp Palette", 0, 0);
    EdtGiveIcon(window);
    window->setTopMost(editor_->stage);
    Tav2dRect stored;
    // The stored place is used when the panel was read and its width and height are not zero;
    // otherwise the window keeps the rectangle it was made with.
    if (window->read(panelFile, stored, -1) && stored.width && stored.height)
        window->moveResize(stored);

    auto bind = [&](void (*function)(TavActor*, void*)) { return keep(this, function); };

    auto* materialsView = gadget<TavSceneActor>(this, "materials");
    auto* appearanceView = gadget<TavSceneActor>(this, "appearance");
    if (materialsView && materialsView->scene()) {
        materialScene_ = materialsView->scene();
        materialScene_->useDoubleBuffer(0);
        materialScene_->focusMakeUp(d->makeUp(materialScene_->focusMakeUp(), d->color("red", 0)));
        materialTheater_ = new TavTheater(d);
        materialTheater_->connect(materialScene_);
        lookAtGrid();
        materialScene_->setBackground(d->color("lightgrey", 0));
        materialScene_->setForeground(d->color("white", 0));
        lightUp(materialScene_);
        materialTheater_->beginDrawing();
        materialTheater_->installAccelerators(0);

        // Six lines cut the range from -1 to 1 into seven equal parts: step is 2/7, about 0.286,
        // and c0, the first line, is about -0.714. The sixth falls at about 0.714.
        const float step = 2 * (1.0f / 7);
        const float c0 = step - 1;
        TavMakeUp* grey = d->makeUp(d->defaultMakeUp(), d->color("grey", 0));
        for (int i = 0; i < 6; i++) {
            float c = c0 + float(i) * step;
            for (auto* line : {new Tav3dLine(d, Tav3dPoint(-1, c, 0), Tav3dPoint(1, c, 0), grey),
                               new Tav3dLine(d, Tav3dPoint(c, -1, 0), Tav3dPoint(c, 1, 0), grey)}) {
                line->immediate(1);
                line->lightOn(0);
                materialTheater_->append(line, materialLayer);
            }
        }
        // Read before the spheres are made, since each takes its material from the list as it is
        // built. The set is also the first entry of materialNames.
        readMaterials("artdeco.mat");
        TavCallback* clicked = bind(MaterialSphereClicked);
        for (int row = 0; row < 6; row++)
            for (int column = 0; column < 6; column++) {
                // The radius is about 0.119, so a sphere is about 0.238 wide and leaves a gap to
                // its neighbour, 0.286 away.
                auto* geometry = new TavSphere(step / 2.4f, Tav3dPoint(), 16);
                geometry->make();
                auto* sphere = new Tav3dShape(d, nullptr, geometry);
                sphere->immediate(1);
                // Row 2, column 3 is sphere 15 and shows material 15. Spheres past the end of the
                // list are made without a material, and clicking them changes nothing.
                std::size_t k = std::size_t(6 * row + column);
                if (k < materials_.size())
                    sphere->setForeground(materials_[k]);
                spheres_.push_back(sphere);
                sphere->setSmooth(1);
                sphere->setCull(1);
                // The centres lie on the crossings of the grid lines, with rows going down: sphere
                // 0 is at about (-0.714, 0.714), and row 2, column 3 at about (0.143, 0.143).
                sphere->translate(c0 + float(column) * step, (1 - step) - float(row) * step, 0, 0);
                sphere->setRole("Button");
                sphere->setCallback(clicked);
                materialTheater_->append(sphere, materialLayer);
            }
        // Needs the material theater, to which it appends the font layer. The "showfont" and
        // "font" gadgets are bound in there too, so they stay unbound when there is no materials
        // view.
        initFontsPanel();
        materialTheater_->layer(fontLayer, 1)->setVisible(materialScene_, 0);
        materialTheater_->flushDrawing(1);
    }

    auto* menu = new TavPopupMenu(d, materialSets, materialNames, 2, nullptr);
    menu->setCallback(bind(MaterialMenuChosen));
    menu->setFont(d->rasterFont("%helvetica-14-IB"));
    materialMenu_ = menu;
    if (auto* button = gadget<TavReliefLabel>(this, "material"))
        button->setCallback(bind(MaterialButtonPressed));

    if (appearanceView && appearanceView->scene()) {
        appearanceScene_ = appearanceView->scene();
        appearanceScene_->useDoubleBuffer(1);
        appearanceTheater_ = new TavTheater(d);
        appearanceTheater_->connect(appearanceScene_);
        appearanceScene_->setBackground(d->color("lightgrey", 0));
        appearanceScene_->setForeground(d->color("yellow", 0));
        lightUp(appearanceScene_);
        auto* geometry = new TavSphere(0.8f, Tav3dPoint(), 20);
        geometry->make();
        appearanceSphere_ = new Tav3dShape(d, nullptr, geometry);
        appearanceSphere_->immediate(1);
        appearanceSphere_->setSmooth(1);
        appearanceSphere_->setCull(1);
        appearanceTheater_->append(appearanceSphere_, 0);
        appearanceTheater_->drawAll(nullptr, nullptr, 1);
    }

    window->onQuit(HideMakeUpPalette, editor_);

    // Made whether or not the two views exist, because show() and showTextureEditor() use it
    // without a test.
    texturePalette = new EdtTextureInpector(d, "Texture palette", this);
    texturePalette->onQuit(DismissTexturePalette, texturePalette);
    EdtGiveIcon(texturePalette);

    bindLineGadgets();
    struct
    {
        const char* name;
        void (*handler)(TavActor*, void*);
    } handlers[] = {{"frontstyle", FrontStyleChosen},   {"backstyle", BackStyleChosen},
                    {"cull", CullChosen},               {"smooth", SmoothToggled},
                    {"distinguish", DistinguishToggled}, {"foreground", ForegroundToggled},
                    {"background", BackgroundToggled},  {"showtex", ShowTextureClicked}};
    // A gadget the panel lacks is passed over, so the rest of the palette still works without it.
    for (const auto& h : handlers)
        if (auto* g = gadget<TavActor>(this, h.name))
            g->setCallback(bind(h.handler));
}

void Edt3dPaletteTool::initFontsPanel()
{
    TavDirector* d = director();
    buildFontSample();
    if (auto* button = gadget<TavActor>(this, "showfont")) {
        button->setCallback(keep(this, ShowFontClicked));
    }
    // The buttons keep this font while the sample changes, so their names stay legible in a symbol
    // font. If it cannot be had, the labels stay with the font they were made with.
    TavFont* font = d->font(fontTable[12]);
    struct
    {
        const char* text;
        float x;
        void (*handler)(TavActor*, void*);
    } buttons[] = {{"Previous", -0.9f, PreviousFontClicked}, {"Next", 0.6f, NextFontClicked}};
    for (const auto& b : buttons) {
        auto* label = new Tav3dLabel(d, Tav3dPoint(b.x, -0.9f, 0), b.text, nullptr);
        label->setName(b.text);
        label->immediate(1);
        if (font)
            label->setVectorialFont(font);
        label->setCull(0);
        label->setForeground(d->color("green", 0));
        label->setRole("Button");
        label->setCallback(keep(this, b.handler));
        label->setInvariant(1);
        materialTheater_->append(label, fontLayer);
    }
    fontIndex_ = 0;
    if (auto* box = gadget<TavActor>(this, "font")) {
        box->setCallback(keep(this, FontChosen));
    }
}

void Edt3dPaletteTool::buildFontSample()
{
    TavDirector* d = director();
    // Without this font the list of labels stays empty, which showFont() allows for before it
    // takes the first one.
    TavFont* font = d->font("default");
    if (!font)
        return;
    Tav3dPoint at(-0.8f, 0.8f, 0);
    // The first label is the title, which showFont() rewrites with the font's number and name. The
    // six sample lines follow 0.25 apart, from 0.55 down to -0.7, which keeps them above the
    // buttons at -0.9.
    sampleLabels_.push_back(new Tav3dLabel(d, at, font->fontName(), nullptr));
    for (const char* line : sampleLines) {
        at.y -= 0.25f;
        sampleLabels_.push_back(new Tav3dLabel(d, at, line, nullptr));
    }
    for (Tav3dLabel* label : sampleLabels_) {
        label->setVectorialFont(font);
        label->setCull(0);
        label->setForeground(d->color("yellow", 0));
        materialTheater_->append(label, fontLayer);
    }
}

const char* Edt3dPaletteTool::fontName(int index)
{
    // Any index outside the table gives null, so a caller can count up until it gets one.
    return index >= 0 && index < fontCount ? fontTable[index] : nullptr;
}

void Edt3dPaletteTool::showFont(int index, int step)
{
    // The browser runs round: from entry 0 a step of -1 gives -1 and so the last entry, 32, and
    // from 32 a step of 1 gives 33 and so entry 0. A step of 0 shows the entry itself.
    fontIndex_ = index + step;
    if (fontIndex_ < 0)
        fontIndex_ = fontCount - 1;
    else if (fontIndex_ >= fontCount)
        fontIndex_ = 0;
    TavDirector* d = director();
    TavFont* font = d->font(fontTable[fontIndex_]);
    // Done before the font is tested, and fontIndex_ has moved already. A font that cannot be had
    // is thus still named, and the next step goes on past it.
    if (auto* box = gadget<TavTextField>(this, "font"))
        box->setText(fontTable[fontIndex_]);
    if (!font) {
        d->bell(0);
        return;
    }
    if (materialTheater_) {
        materialTheater_->beginDrawing();
        char title[300];
        std::snprintf(title, sizeof title, "%d-%s ", fontIndex_, font->fontName());
        if (!sampleLabels_.empty())
            sampleLabels_.front()->setText(title);
        for (Tav3dLabel* label : sampleLabels_)
            label->setVectorialFont(font);
        materialTheater_->flushDrawing(1);
    }
    // Browsing is also choosing: each font shown is set on the selected actor at once, and this
    // happens without a materials view too.
    update(font);
}

void Edt3dPaletteTool::flipFlopFontMaterial()
{
    if (!materialTheater_)
        return;
    TavDirector* d = director();
    materialTheater_->beginDrawing();
    // The focus is dropped first, as the actor that has it may be on the layer about to be hidden.
    materialTheater_->setFocus(nullptr);
    lookAtGrid();
    // The new state is worked out once from the layer now shown, and visibility, background,
    // lighting and button text all follow from it, so that they cannot disagree. Exactly one of
    // the two layers is made visible.
    int toMaterials = currentLayer_ == fontLayer;
    materialTheater_->layer(materialLayer, 1)->setVisible(materialScene_, toMaterials);
    materialTheater_->layer(fontLayer, 1)->setVisible(materialScene_, !toMaterials);
    currentLayer_ = toMaterials ? materialLayer : fontLayer;
    materialScene_->setBackground(toMaterials ? d->color("lightgrey", 0)
                                              : d->color(0.1f, 0.1f, 0.1f));
    // Lighting is on for the spheres, whose materials need it, and off for the font sample. The
    // button then names what the next press will show, not what is shown now.
    materialScene_->allowLighting(toMaterials);
    if (auto* button = gadget<TavReliefLabel>(this, "showfont"))
        button->setText(toMaterials ? "Show\nFont" : "Show\nMat.");
    materialTheater_->changed();
    materialTheater_->flushDrawing(1);
}

int Edt3dPaletteTool::readMaterials(const char* fileName)
{
    TavDirector* d = director();
    const char* found = d->findInPath(fileName);
    if (!found)
        return 0;
    // Copied, so that the path no longer depends on storage behind the director's pointer.
    std::string path = found;
    std::vector<TavMaterial*> set;
    // The set is read into a local list, and materials_ is replaced after success. A failure
    // returns 0 and leaves the former list whole, with the default material still at its end.
    if (TavReadMaterialSet(d, path.c_str(), set) <= 0)
        return 0;
    set.push_back(d->defaultMaterial());
    materials_ = set;
    return 1;
}

void Edt3dPaletteTool::showMaterial(short index)
{
    if (index < 0 || index >= materialSets)
        return;
    char file[64];
    std::snprintf(file, sizeof file, "%s.mat", materialNames[index]);
    // A set that cannot be read leaves the spheres as they were, under
    // the name chosen.
    readMaterials(file);
    if (auto* button = gadget<TavReliefLabel>(this, "material"))
        button->setText(materialNames[index]);
    if (!materialTheater_)
        return;
    materialTheater_->beginDrawing();
    // The loop stops at the end of the shorter list, so the default material added after a set of
    // 36 or more gets no sphere.
    for (std::size_t k = 0; k < spheres_.size() && k < materials_.size(); k++)
        spheres_[k]->setForeground(materials_[k]);
    materialTheater_->flushDrawing(1);
}

void Edt3dPaletteTool::show(TavActor* actor)
{
    // The 3D palette serves the selection of a 3D buffer. In any other case the actor is treated
    // as null, which forgets the make-up and dismisses the texture palette.
    if (!editor_->selection || !editor_->current || !editor_->current->is3d)
        actor = nullptr;
    if (!actor) {
        forgetMakeUp();
        texturePalette->dismiss();
        return;
    }
    // Comes before the make-up test because the texture palette follows the actor: it must move on
    // even when takeMakeUp() reports nothing to refill. It is left alone when closed or already on
    // this actor.
    if (texturePalette->getInspectedActor() != actor && showTextureEditor())
        texturePalette->inspect(actor);
    if (takeMakeUp(actor))
        fillGadgets(actor);
}

void Edt3dPaletteTool::fillGadgets(TavActor* actor)
{
    const TavMakeUp* m = makeUp_;
    showAppearance(EdtToggleIsOn(gadget<TavToggle>(this, "foreground")));
    auto text = [&](const char* name, const char* value) {
        if (auto* field = gadget<TavTextField>(this, name))
            field->setText(value);
    };
    // The entry and the text are set separately, so that the box shows the wording of this file's
    // tables.
    auto choice = [&](const char* name, long entry, const char* value) {
        if (auto* box = gadget<TavComboBox>(this, name)) {
            box->setSelectedItem(entry, 0);
            box->setText(value);
        }
    };
    auto toggle = [&](const char* name, int on) {
        if (auto* t = gadget<TavToggle>(this, name))
            t->setInverted(on);
    };
    text("linestyle", m && m->lineStyle ? m->lineStyle->getName() : "solid");
    char width[16];
    std::snprintf(width, sizeof width, "%d", m ? m->lineWidth : 1);
    text("linewidth", width);
    text("pattern", m && m->pattern ? m->pattern->getName() : "solid");
    int front = faceStyleEntry(actor->frontStyle()), back = faceStyleEntry(actor->backStyle());
    choice("frontstyle", front, faceStyles[front].text);
    choice("backstyle", back, faceStyles[back].text);
    // The mask keeps the value within the four texts, and the same number is entry and index: 2
    // selects entry 2 and shows "Front".
    int cull = actor->isCulled() & 3;
    choice("cull", cull, cullTexts[cull]);
    toggle("smooth", actor->isSmooth());
    toggle("distinguish", actor->isDistinguished());
    text("font", m && m->font ? m->font->fontName() : "default");
}

void Edt3dPaletteTool::showAppearance(unsigned long foreground)
{
    if (!showing_ || !appearanceSphere_)
        return;
    TavMaterial* material = makeUp_ ? (foreground ? makeUp_->material : makeUp_->backMaterial)
                                    : nullptr;
    // A side without a material falls back to the end of the list, which is the default material
    // in every state the list can be in.
    appearanceSphere_->setForeground(material ? material : materials_.back());
}

void Edt3dPaletteTool::updateMaterial(TavMaterial* material)
{
    // The preview takes the material even with nothing selected, so a click on a sphere can be
    // used just to look. The selection is changed after that test, on the side the "foreground"
    // toggle names.
    if (appearanceSphere_)
        appearanceSphere_->setForeground(material);
    if (!selecting())
        return;
    if (EdtToggleIsOn(gadget<TavToggle>(this, "foreground")))
        editor_->selection->setForeground(material);
    else
        editor_->selection->setBackground(material);
}

void Edt3dPaletteTool::updateFrontStyle(int style)
{
    if (selecting())
        editor_->selection->setFrontStyle(style);
}

void Edt3dPaletteTool::updateBackStyle(int style)
{
    if (selecting())
        editor_->selection->setBackStyle(style);
}

void Edt3dPaletteTool::update(TavFont* font)
{
    // Both tests matter: showFont() calls this whether or not an actor is selected, and a null
    // font must not reach the actor.
    if (selecting() && font)
        editor_->selection->setVectorialFont(font);
}

void Edt3dPaletteTool::updateSmooth(unsigned long on)
{
    if (selecting())
        editor_->selection->setSmooth(int(on != 0));
}

void Edt3dPaletteTool::updateDistinguish(unsigned long on)
{
    if (selecting())
        editor_->selection->setDistinguish(int(on != 0));
}

void Edt3dPaletteTool::updateCull(int mode)
{
    if (selecting())
        editor_->selection->setCull(mode);
}

void Edt3dPaletteTool::showTextureEditor(unsigned long on)
{
    if (!on) {
        texturePalette->dismiss();
        return;
    }
    // The window is brought up when inspect() accepts the selection; otherwise it stays as it was.
    // It is shown first and then kept above the palette's own window.
    if (texturePalette->inspect(editor_->selection)) {
        _Edt_Show(texturePalette);
        texturePalette->setTopMost(window);
    }
}

int Edt3dPaletteTool::showTextureEditor() const
{
    // An iconified window counts as open. The "showtex" button therefore dismisses it instead of
    // bringing it up, and show() keeps it on the current actor.
    return texturePalette->isShown() || texturePalette->isIconified();
}
