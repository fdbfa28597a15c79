// The 2D palette works on the actor's own parts: line style, width,
// pattern and colours through its make-up, the server font through the
// actor (the font a 2D actor draws its text with).  Font families go
// through a small table of names shown and families asked of the server;
// a family outside the table is shown and used as typed.
#include <editor/inspectors/palette2d.h>

#include <editor/buffers/buffer.h>
#include <editor/inspectors/palettegadget.h>
#include <editor/shell/editor.h>
#include <editor/shell/editorwindows.h>

#include <tav/actor2d.h>
#include <tav/dialogs.h>
#include <tav/director.h>
#include <tav/linestyle.h>
#include <tav/makeup.h>
#include <tav/pattern.h>
#include <tav/rasterfont.h>

#include <cstdio>
#include <cstring>

namespace {

const char* const panelFile = "edtpal2d.tav";

struct FontFamily
{
    const char* shown;
    const char* family;
};
const FontFamily fontFamilies[] = {{"default", "courier"},   {"Courier", "courier"},
                                   {"Helvetica", "helvetica"}, {"Times", "times"},
                                   {"New Century", "new*century*schoolbook"},
                                   {"Symbol", "symbol"}};

Edt2dPaletteTool* paletteOf(void* data)
{
    return static_cast<Edt2dPaletteTool*>(data);
}

template <class Gadget>
Gadget* gadget(Edt2dPaletteTool* palette, const char* name)
{
    return EdtPaletteGadget<Gadget>(palette->window, panelFile, name);
}

int isOn(Edt2dPaletteTool* palette, const char* name)
{
    auto* toggle = gadget<TavToggle>(palette, name);
    return toggle && toggle->isInverted();
}

void setOn(Edt2dPaletteTool* palette, const char* name, int on)
{
    if (auto* toggle = gadget<TavToggle>(palette, name))
        toggle->setInverted(on);
}

void ForegroundToggled(TavActor*, void* data)
{
    Edt2dPaletteTool* palette = paletteOf(data);
    if (!isOn(palette, "foreground") && !isOn(palette, "background")) {
        setOn(palette, "foreground", 1);
        return;
    }
    palette->setSide(1);
}

void BackgroundToggled(TavActor*, void* data)
{
    Edt2dPaletteTool* palette = paletteOf(data);
    if (!isOn(palette, "foreground") && !isOn(palette, "background")) {
        setOn(palette, "background", 1);
        return;
    }
    palette->setSide(0);
}

void ColorChosen(TavActor*, void* data)
{
    paletteOf(data)->updateColor();
}

void ApplyColorClicked(TavActor*, void* data)
{
    paletteOf(data)->applyColor();
}

void FontChanged(TavActor*, void* data)
{
    paletteOf(data)->updateFont();
}

void UnderlineToggled(TavActor* actor, void* data)
{
    Edt2dPaletteTool* palette = paletteOf(data);
    TavQuestionDialog dialog(actor->director(), "Sorry !\nNot implemented yet.");
    dialog.stage()->setTopMost(palette->editor()->stage);
    dialog.get(0, 1);
    setOn(palette, "underline", 0);
}

void HideMakeUpPalette(TavView*, void* data)
{
    static_cast<EdtEditor*>(data)->showMakeUpEditor(0);
}

} // namespace

Edt2dPaletteTool::Edt2dPaletteTool(EdtEditor* editor) : EdtMakeUpPalette(editor, panelFile)
{
    init();
}

Edt2dPaletteTool::~Edt2dPaletteTool()
{
    delete window;
}

void Edt2dPaletteTool::init()
{
    TavDirector* d = director();
    window = new TavStage(d, Tav2dRect(100, 100, 170, 270), "2d MakeUp Palette", 0, 0);
    EdtGiveIcon(window);
    window->setTopMost(editor_->stage);
    Tav2dRect stored;
    if (window->read(panelFile, stored, -1) && stored.width && stored.height)
        window->moveResize(stored);
    window->onQuit(HideMakeUpPalette, editor_);

    bindLineGadgets();
    struct
    {
        const char* name;
        void (*handler)(TavActor*, void*);
    } handlers[] = {{"foreground", ForegroundToggled}, {"background", BackgroundToggled},
                    {"colorlist", ColorChosen},        {"apply", ApplyColorClicked},
                    {"bold", FontChanged},             {"italic", FontChanged},
                    {"underline", UnderlineToggled},   {"fontsize", FontChanged},
                    {"font", FontChanged}};
    for (const auto& h : handlers) {
        TavActor* g = gadget<TavActor>(this, h.name);
        if (!g)
            continue;
        TavCallback* callback = keep(this, h.handler);
        // The list fires its second callback on a pick.
        if (std::strcmp(h.name, "colorlist") == 0)
            g->setSecondaryCallback(callback);
        else
            g->setCallback(callback);
    }
}

const char* Edt2dPaletteTool::fontDisplayName(const char* family)
{
    if (!family || !*family)
        return "default";
    for (const FontFamily& row : fontFamilies)
        if (std::strcmp(row.family, family) == 0)
            return row.shown;
    return family;
}

const char* Edt2dPaletteTool::fontFamilyName(const char* text)
{
    if (!text || !*text)
        return "default";
    for (const FontFamily& row : fontFamilies)
        if (std::strcmp(row.shown, text) == 0)
            return row.family;
    return text;
}

namespace {

void setText(Edt2dPaletteTool* palette, const char* name, const char* value)
{
    if (auto* field = gadget<TavTextField>(palette, name))
        field->setText(value);
}

// The font the actor draws its text with: its own, else its make-up's;
// null for the look's.
const TavRasterFont* fontOf(const TavActor* actor)
{
    auto* actor2d = dynamic_cast<const Tav2dActor*>(actor);
    if (actor2d && actor2d->getFont())
        return actor2d->getFont();
    return actor->makeUp() ? actor->makeUp()->rasterFont : nullptr;
}

} // namespace

// Actors share make-ups, their fonts are their own: the font gadgets
// follow the font shown, the others the make-up shown, and each set is
// filled again only when what it shows changes, so that a refresh of the
// same actor leaves a text being typed alone.
void Edt2dPaletteTool::show(TavActor* actor)
{
    if (!editor_->selection || !editor_->current || editor_->current->is3d)
        actor = nullptr;
    if (!actor) {
        forgetMakeUp();
        return;
    }
    const int newMakeUp = takeMakeUp(actor);
    if (newMakeUp)
        showMakeUp(makeUp_);
    const TavRasterFont* font = fontOf(actor);
    if (newMakeUp || font != shownFont_)
        showFont(font);
}

void Edt2dPaletteTool::showMakeUp(const TavMakeUp* m)
{
    setText(this, "linestyle", m && m->lineStyle ? m->lineStyle->getName() : "solid");
    char width[16];
    std::snprintf(width, sizeof width, "%d", m ? int((unsigned short)m->lineWidth) : 1);
    setText(this, "linewidth", width);
    setText(this, "pattern", m && m->pattern ? m->pattern->getName() : "solid");
    showColorOf(m);
}

// The look's font, and a font named otherwise than by family and size,
// show as the default family without a size: no size is guessed for it.
void Edt2dPaletteTool::showFont(const TavRasterFont* font)
{
    shownFont_ = font;
    const int style = font ? font->style() : 0;
    setOn(this, "bold", (style & TavFontBold) != 0);
    setOn(this, "italic", (style & TavFontItalic) != 0);
    setOn(this, "underline", (style & TavFontUnderlined) != 0);
    if (auto* size = gadget<TavTextField>(this, "fontsize")) {
        if (font && font->size() > 0)
            size->setValue(font->size());
        else
            size->setText("");
    }
    setText(this, "font", fontDisplayName(font ? font->family() : nullptr));
}

void Edt2dPaletteTool::updateFont()
{
    if (!selecting())
        return;
    int style = (isOn(this, "bold") ? TavFontBold : 0) | (isOn(this, "italic") ? TavFontItalic : 0) |
                (isOn(this, "underline") ? TavFontUnderlined : 0);
    auto* sizeField = gadget<TavTextField>(this, "fontsize");
    auto* familyField = gadget<TavTextField>(this, "font");
    int size = sizeField ? int((unsigned short)sizeField->getIntValue()) : 0;
    const char* family = fontFamilyName(familyField ? familyField->getText() : nullptr);
    TavRasterFont* font = director()->rasterFont(family, size, style);
    auto* actor = dynamic_cast<Tav2dActor*>(editor_->selection);
    if (!font || !actor) {
        director()->bell(0);
        return;
    }
    // The gadgets describe the font given: the refresh that follows keeps
    // them as typed.
    shownFont_ = font;
    actor->setFont(font);
}

void Edt2dPaletteTool::updateColor()
{
    auto* list = gadget<TavStringList>(this, "colorlist");
    long chosen = list ? list->getFirstSelectedItem() : -1;
    if (chosen < 0)
        return;
    TavColor* color = director()->color(list->getLabel(unsigned(chosen)), 0);
    auto* poly = gadget<Tav2dActor>(this, "colorpoly");
    if (!color || !poly) {
        director()->bell(0);
        return;
    }
    poly->setForeground(color);
}

void Edt2dPaletteTool::applyColor()
{
    auto* poly = gadget<Tav2dActor>(this, "colorpoly");
    if (!selecting() || !poly || !poly->makeUp() || !poly->makeUp()->foreground)
        return;
    TavColor* color = poly->makeUp()->foreground;
    if (foregroundSide_)
        editor_->selection->setForeground(color);
    else
        editor_->selection->setBackground(color);
}

// An actor without a colour of the side shows none: the preview draws as
// such an actor does, and never keeps the colour of one shown before.
void Edt2dPaletteTool::showColorOf(const TavMakeUp* m)
{
    if (auto* poly = gadget<Tav2dActor>(this, "colorpoly"))
        poly->setForeground(m ? (foregroundSide_ ? m->foreground : m->background) : nullptr);
}

void Edt2dPaletteTool::setSide(int foreground)
{
    foregroundSide_ = foreground != 0;
    setOn(this, foreground ? "background" : "foreground", 0);
    if (editor_->selection)
        showColorOf(editor_->selection->makeUp());
    auto* list = gadget<TavStringList>(this, "colorlist");
    if (list && list->getFirstSelectedItem() >= 0)
        list->setSelectedItem(-1, 0);
}
