// Filling the pages from the actor shown.  The class name picks the update
// of the actor's class; each update adds its class name, runs its base
// class's update and then appends its page and writes the actor's values
// into the page's gadgets, so that the pages come base class first.  An
// actor of a class without a page of its own gets the pages of its
// nearest toolkit ancestor among a few.  The update only reads the actor.
//
// The gadgets are found by name; a page whose file lacks one is filled
// without it, and says so once.
#include "editor/inspectors/actorinspector.h"

#include "editor/inspectors/listhandler.h"
#include "editor/inspectors/menuhandler.h"
#include "editor/inspectors/pagetables.h"
#include "editor/inspectors/typedtext.h"

#include <tav/actor2d.h>
#include <tav/all3d.h>
#include <tav/bitmap.h>
#include <tav/combobox.h>
#include <tav/decor.h>
#include <tav/director.h>
#include <tav/frame.h>
#include <tav/linkimage.h>
#include <tav/menu.h>
#include <tav/menubar.h>
#include <tav/scene.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace edtpages;

namespace {

// The gadgets of one page, written by name.
class PageGadgets
{
public:
    // The window is borrowed and used without a check, so it has to outlive this object and must
    // not be null.
    explicit PageGadgets(TavStage* window) : window_(window) {}

    // Looks the gadget up in the window and casts it, so a gadget of another type than C counts as
    // missing, just like an unknown name. Callers must test the result for null; the setters below
    // do so and then do nothing.
    template <class C> C* find(const char* name)
    {
        auto* gadget = dynamic_cast<C*>(window_->object(name));
        // Only the first miss of this object is reported. A page lacking five fields gives one
        // message, naming the first of them.
        if (!gadget && !reported_) {
            TavError("Edit Object Inspector : Actor not found %s.\n", name);
            reported_ = true;
        }
        return gadget;
    }
    // A null text is written as an empty string, so callers may pass on a name or title that the
    // actor does not have.
    void text(const char* name, const char* text)
    {
        if (auto* f = find<TavTextField>(name))
            f->setText(text ? text : "");
    }
    // The value is narrowed to int, the type the field takes, so callers widen counts to long
    // without further care, but only the int range is shown faithfully.
    void number(const char* name, long value)
    {
        if (auto* f = find<TavTextField>(name))
            f->setValue(int(value));
    }
    void real(const char* name, float value, const char* format)
    {
        if (auto* f = find<TavTextField>(name))
            f->setValue(value, format);
    }
    // A toggle shows its state by being inverted. Any nonzero value counts as on, which lets
    // callers pass flags as int or bool alike.
    void toggle(const char* name, int on)
    {
        if (auto* t = find<TavToggle>(name))
            t->setInverted(on != 0);
    }
    void shown(const char* name, int on)
    {
        if (auto* g = find<TavActor>(name))
            g->setVisible(on);
    }
    // A relief label showing where a label sits against its bitmap.
    void sample(const char* name, int position)
    {
        if (auto* label = find<TavReliefLabel>(name)) {
            // The position is set before the label is fitted, so that the fit is made for the new
            // arrangement of text and bitmap.
            label->setLabelPosition(position);
            label->fitToContents();
        }
    }
    // A bitmap's name and its mask's.
    void bitmap(const char* bitmapName, const char* maskName, const TavBitmap* bitmap)
    {
        // The mask is asked for only when there is a bitmap; without one both fields are emptied,
        // so nothing of the actor shown before remains.
        const TavBitmap* mask = bitmap ? bitmap->getMask() : nullptr;
        text(bitmapName, bitmap ? bitmap->getName() : "");
        text(maskName, mask ? mask->getName() : "");
    }

private:
    TavStage* window_;
    bool reported_ = false;
};

} // namespace

// Dispatch.

void EdtActorInspector::callUpdate(TavActor* shown)
{
    // One row ties a class name to a function that calls the right overload of update. The
    // functions are lambdas without captures, which is what lets them be stored as plain function
    // pointers; the inspector is therefore handed in as an argument.
    struct Update
    {
        const char* name;
        void (*run)(EdtActorInspector*, TavActor*);
    };
// The cast fixes at compile time which overload runs, and it is unchecked. A row is right only if
// every actor matched by its name really is of the class beside it. The two may differ in
// spelling, as with "TavScene" and TavSceneActor.
#define EDT_UPDATE(Name, Class)                                                                    \
    {                                                                                              \
        Name, [](EdtActorInspector* i, TavActor* a) { i->update(static_cast<Class*>(a)); }       \
    }
    // Matched by the whole name, so the order of these rows does not matter. A class that gets an
    // update of its own needs a row here, or its actors fall through to the ancestors below.
    static const Update exact[] = {
        EDT_UPDATE("TavActor", TavActor),
        EDT_UPDATE("Tav3dActor", Tav3dActor),
        EDT_UPDATE("TavReliefRectangle", TavReliefRectangle),
        EDT_UPDATE("TavReliefLabel", TavReliefLabel),
        EDT_UPDATE("TavCluster", TavCluster),
        EDT_UPDATE("TavTextField", TavTextField),
        EDT_UPDATE("TavStringList", TavStringList),
        EDT_UPDATE("TavComboBox", TavComboBox),
        EDT_UPDATE("TavSlider", TavSlider),
        EDT_UPDATE("TavScrollBar", TavScrollBar),
        EDT_UPDATE("TavThumbWheel", TavThumbWheel),
        EDT_UPDATE("TavDecor", TavDecor),
        EDT_UPDATE("TavScene", TavSceneActor),
        EDT_UPDATE("TavFolder", TavFolder),
        EDT_UPDATE("TavMenuBar", TavMenuBar),
        EDT_UPDATE("Tav2dPolyline", Tav2dPolyline),
        EDT_UPDATE("Tav3dShape", Tav3dShape),
        EDT_UPDATE("Tav3dCylinder", Tav3dCylinder),
        EDT_UPDATE("Tav3dCone", Tav3dCone),
        EDT_UPDATE("TavLinkImage", TavLinkImage),
        EDT_UPDATE("Tav3dLinkImage", Tav3dLinkImage),
        EDT_UPDATE("Tav3dActorFaceSet", Tav3dActorFaceSet),
        EDT_UPDATE("Tav3dLabel", Tav3dLabel),
        EDT_UPDATE("Tav3dTextField", Tav3dTextField),
        EDT_UPDATE("TavToggle", TavToggle),
        EDT_UPDATE("TavPopupMenu", TavPopupMenu),
        EDT_UPDATE("TavFrame", TavFrame),
        EDT_UPDATE("Tav3dTriangleStripSet", Tav3dTriangleStripSet),
    };
    // For classes of another kind, the nearest of these ancestors.
    static const Update ancestors[] = {
        EDT_UPDATE("TavLinkImage", TavLinkImage),
        EDT_UPDATE("Tav3dShape", Tav3dShape),
        EDT_UPDATE("TavDecor", TavDecor),
        EDT_UPDATE("TavTextField", TavTextField),
        EDT_UPDATE("TavReliefLabel", TavReliefLabel),
        EDT_UPDATE("TavReliefRectangle", TavReliefRectangle),
        EDT_UPDATE("Tav3dActor", Tav3dActor),
        EDT_UPDATE("TavActor", TavActor),
    };
#undef EDT_UPDATE
    const char* name = shown->className();
    // The exact name is tried first because an ancestor match would lose pages: a TavToggle is
    // also a TavReliefLabel, and through the second table it would stop at the label page.
    for (const Update& u : exact)
        if (std::strcmp(name, u.name) == 0) {
            u.run(this, shown);
            return;
        }
    // The first match wins, so a derived class must stand before its bases in the table. With
    // TavActor first, each actor would get the actor page alone. A class derived from TavToggle,
    // for example, finds no toggle row here and gets the pages of TavReliefLabel.
    for (const Update& u : ancestors)
        if (shown->isSubtypeOf(u.name)) {
            u.run(this, shown);
            return;
        }
    // Neither table knows the class: no page is appended and no class name is added, and the user
    // hears the bell.
    window->director()->bell(0);
    TavError("EdtActorInspector::callUpdate : ## Unknown class %s.\n", name);
}

// Appends the page that holds the gadget named by the anchor: the gadget's layer number leads to
// the layer, which goes at the end of shownPages_. Returns 1 on success. On 0 the caller leaves
// its page unfilled, but updates of derived classes still go on, since only the one that asked
// returns early.
int EdtActorInspector::showPage(const char* anchor)
{
    TavActor* found = window->object(anchor);
    if (!found) {
        window->director()->bell(0);
        TavError("Edit Object Inspector : Actor not found %s.\n", anchor);
        return 0;
    }
    shownPages_.push_back(window->layer(unsigned(found->layer()), 0));
    return 1;
}

// The pages.

void EdtActorInspector::update(TavActor* shown)
{
    addClassName("TavActor");
    if (!showPage("selected"))
        return;
    PageGadgets page(window);
    // Each row of actorFlags pairs a toggle's name with a getter of TavActor, called here through
    // its member pointer. A further flag needs a row and a gadget, and no code here.
    for (const ActorFlag& flag : actorFlags)
        page.toggle(flag.gadget, (shown->*flag.get)());
    // The escaped text is a temporary that lives until the end of this statement, so its pointer
    // is good for this call only.
    page.text("oolabel", EdtEscapedText(shown->getBalloonLabel()).c_str());
    page.bitmap("oobitmap", "oomask", shown->getBalloonBitmap());
    page.sample("ooalignment", shown->getBalloonLabelBitmapPosition());
}

void EdtActorInspector::update(Tav3dActor* shown)
{
    // The name is added before the base class runs, the page after it, so the two lists run in
    // opposite orders. A Tav3dCone adds the names Tav3dCone, Tav3dShape, Tav3dActor, TavActor, but
    // its pages come as "selected", "try", "sname", "conebase".
    addClassName("Tav3dActor");
    // The cast picks the base class's overload. Without it the call would choose this same
    // function again and never end.
    update(static_cast<TavActor*>(shown));
    // The anchor is the y rotation field, which updateGeometry fills with the rest. The batch
    // argument is 0, so no drawing batch of its own is opened here.
    if (showPage("try"))
        updateGeometry(shown, 0);
}

void EdtActorInspector::update(TavReliefRectangle* shown)
{
    addClassName("TavReliefRectangle");
    update(static_cast<TavActor*>(shown));
    // The anchor is often a field that is filled as well, as here; renaming such a gadget in the
    // page file means changing both uses.
    if (!showPage("thickness"))
        return;
    PageGadgets page(window);
    page.toggle("border", shown->hasBorder());
    page.number("thickness", shown->thickness());
}

void EdtActorInspector::update(TavReliefLabel* shown)
{
    addClassName("TavReliefLabel");
    update(static_cast<TavReliefRectangle*>(shown));
    if (!showPage("label"))
        return;
    PageGadgets page(window);
    // Labels go through EdtEscapedText before they are shown, as the balloon label does.
    page.text("label", EdtEscapedText(shown->getText()).c_str());
    page.bitmap("bitmap", "mask", shown->getBitmap());
    page.number("space", shown->getSpacing());
    page.toggle("showbackground", shown->isBackgroundShown());
    page.toggle("attach", shown->isAttached());
    page.sample("alignment", shown->getLabelPosition());
}

void EdtActorInspector::update(TavCluster* shown)
{
    addClassName("TavCluster");
    update(static_cast<TavReliefLabel*>(shown));
    // This page has no gadget to fill, so the result of showPage is not needed.
    showPage("clustername");
}

void EdtActorInspector::update(TavTextField* shown)
{
    addClassName("TavTextField");
    update(static_cast<TavReliefLabel*>(shown));
    if (!showPage("text"))
        return;
    PageGadgets page(window);
    page.toggle("tfdreadonly", shown->isReadOnly());
    // Left and right are two toggles driven by one value, so exactly one of them is on. Whatever
    // is not TavRight is shown as left.
    int right = shown->getTitlePosition() == TavRight;
    page.toggle("pright", right);
    page.toggle("pleft", !right);
    page.text("text", shown->getText());
}

// Fills the gadgets that the string list page and the combo box page have in common. They differ
// only by prefix: "stl" gives "stlright", "cbx" gives "cbxright". The list must not be null,
// unlike in loadItems.
void EdtActorInspector::updateListGadgets(TavStringList* list, const char* prefix)
{
    PageGadgets page(window);
    // Held as a std::string so that each name can be joined with +. The joined names are
    // temporaries that last for the call they are passed to.
    std::string p = prefix;
    int right = list->getLabelBitmapPosition() == TavRight;
    page.toggle((p + "right").c_str(), right);
    page.toggle((p + "left").c_str(), !right);
    const char* callback = list->getSecondaryCallbackName();
    page.text((p + "select").c_str(), callback ? callback : "");
    page.number((p + "space").c_str(), list->getLabelBitmapSpace());
    page.toggle((p + "vsb").c_str(), list->hasScrollBar(TavVertical));
    page.toggle((p + "hsb").c_str(), list->hasScrollBar(TavHorizontal));
}

namespace {

// A list page: the handler lets go of the object it edited before the
// page's list is loaded, and edits the new one after.
void loadItems(EdtListHandler* handler, TavStringList* items)
{
    // Without a handler there is no page list to load, and the rest of the page is still filled by
    // the caller.
    if (!handler)
        return;
    handler->detach();
    handler->clean();
    std::vector<const char*> labels;
    std::vector<TavBitmap*> bitmaps;
    // Labels and bitmaps are gathered in step, so entry i of both vectors belongs to item i. A
    // null list runs the loop zero times and leaves the page's list empty.
    for (unsigned i = 0; items && i < items->count(); i++) {
        labels.push_back(items->getLabel(i));
        bitmaps.push_back(items->getBitmap(i));
    }
    handler->pageList()->setItems(unsigned(labels.size()), labels.data(), bitmaps.data());
}

void loadLabels(EdtListHandler* handler, const std::vector<std::string>& names)
{
    // These pointers lead into the strings of names, which must stay unchanged until setItems
    // returns.
    std::vector<const char*> labels;
    for (const std::string& name : names)
        labels.push_back(name.c_str());
    if (!handler)
        return;
    handler->detach();
    handler->clean();
    // Folder labels and menu titles have no bitmaps, hence the null array.
    handler->pageList()->setItems(unsigned(labels.size()), labels.data(), nullptr);
}

} // namespace

void EdtActorInspector::update(TavStringList* shown)
{
    addClassName("TavStringList");
    update(static_cast<TavReliefRectangle*>(shown));
    if (!showPage("list"))
        return;
    // This detaches the handler from the list shown before. It is attached to the new one by
    // editList only at the end, so while the gadgets are being written it has no list to edit.
    // Moving editList up would give that up.
    loadItems(stringListHandler_.get(), shown);
    updateListGadgets(shown, "stl");
    PageGadgets(window).toggle("stlexclusive", shown->isExclusive());
    if (stringListHandler_)
        stringListHandler_->editList(shown);
}

void EdtActorInspector::update(TavComboBox* shown)
{
    addClassName("TavComboBox");
    update(static_cast<TavTextField*>(shown));
    if (!showPage("cbxlist"))
        return;
    // The page works on the combo box's own list, and the handler is given that list, not the
    // combo box.
    TavStringList* list = shown->getList();
    loadItems(comboBoxHandler_.get(), list);
    updateListGadgets(list, "cbx");
    PageGadgets(window).number("cbxvisibleitems", shown->getVisibleItems());
    if (comboBoxHandler_)
        comboBoxHandler_->editList(list);
}

void EdtActorInspector::update(TavSlider* shown)
{
    addClassName("TavSlider");
    update(static_cast<TavReliefRectangle*>(shown));
    if (!showPage("sldvalue"))
        return;
    PageGadgets page(window);
    int minimum, maximum, value, size;
    // The four values come back through the arguments in the order minimum, maximum, value, size;
    // all are int, so a swap would compile without a word.
    shown->getValues(minimum, maximum, value, size);
    page.number("sldvalue", value);
    page.number("sldminimum", minimum);
    page.number("sldmaximum", maximum);
    page.number("sldslidersize", size);
    // Any position other than TavHorizontal is shown as vertical, which keeps exactly one of the
    // two toggles on.
    int horizontal = shown->getPosition() == TavHorizontal;
    page.toggle("sldhorizontal", horizontal);
    page.toggle("sldvertical", !horizontal);
}

void EdtActorInspector::update(TavScrollBar* shown)
{
    addClassName("TavScrollBar");
    // TavScrollBar does not go through the slider's update, so its page repeats the same values
    // under names of its own, with the two increments added.
    update(static_cast<TavReliefRectangle*>(shown));
    if (!showPage("scbvalue"))
        return;
    PageGadgets page(window);
    int minimum, maximum, value, size;
    shown->getValues(minimum, maximum, value, size);
    page.number("scbvalue", value);
    page.number("scbminimum", minimum);
    page.number("scbmaximum", maximum);
    page.number("scbslidersize", size);
    page.number("scbpageincrement", shown->getPageIncrement());
    page.number("scbincrement", shown->getIncrement());
    int horizontal = shown->getPosition() == TavHorizontal;
    page.toggle("scbhorizontal", horizontal);
    page.toggle("scbvertical", !horizontal);
}

void EdtActorInspector::update(TavThumbWheel* shown)
{
    addClassName("TavThumbWheel");
    // A thumb wheel is handled as a scroll bar first, so its range and value stand on the scroll
    // bar page and only the two wheel flags are added here.
    update(static_cast<TavScrollBar*>(shown));
    if (!showPage("wheelc"))
        return;
    PageGadgets page(window);
    page.toggle("wheelc", shown->isContinuous());
    page.toggle("wheela", shown->hasArrows());
}

void EdtActorInspector::update(TavDecor* shown)
{
    addClassName("TavDecor");
    update(static_cast<TavActor*>(shown));
    if (!showPage("decotitle"))
        return;
    PageGadgets page(window);
    // The title is shown only while the title bar is; with the bar hidden the field is empty even
    // if the actor has a title.
    page.text("decotitle", shown->isTitleBarShown() ? shown->getTitle() : "");
    page.toggle("decodeco", shown->isDecorationShown());
    page.number("decoborder", shown->getBorder());
    page.toggle("decovsb", shown->hasScrollBar(1));
    page.toggle("decohsb", shown->hasScrollBar(0));
    page.number("decotitleheight", shown->getTitleHeight());
    // In the scroll bar calls of this page, 1 asks for the vertical bar and 0 for the horizontal
    // one. For the vertical bar a position of 0 means left; for the horizontal bar, further down,
    // a nonzero position means bottom.
    int left = !shown->scrollBarPosition(1);
    page.toggle("decovleft", left);
    page.toggle("decovright", !left);
    page.toggle("decobar", shown->isTitleBarShown());
    int bottom = shown->scrollBarPosition(0);
    page.toggle("decohbottom", bottom);
    page.toggle("decohtop", !bottom);
    page.number("decosbsize", shown->getScrollBarSize());
}

// A scene's view port is a plain actor of the layer, not a frame: its
// page follows the actor page.
void EdtActorInspector::update(TavSceneActor* shown)
{
    addClassName("TavScene");
    update(static_cast<TavActor*>(shown));
    if (!showPage("scenzbuffer"))
        return;
    PageGadgets page(window);
    // The actor may have no scene yet. Each test below starts with the pointer, so all toggles are
    // then off.
    const TavScene* scene = shown->scene();
    page.toggle("scenratio", scene && scene->currentCamera()->keepsRatio());
    page.toggle("scenzbuffer", scene && scene->hasZBuffer());
    page.toggle("scenlight", scene && scene->isLightAllowed());
    page.toggle("scendither", scene && scene->isDithered());
    page.toggle("scentexture", scene && scene->isTextureAllowed());
}

void EdtActorInspector::update(TavFolder* shown)
{
    addClassName("TavFolder");
    update(static_cast<TavReliefRectangle*>(shown));
    if (!showPage("fldlist"))
        return;
    // The labels returned here live until loadLabels is done, which is as long as it needs them.
    loadLabels(folderHandler_.get(), shown->getLabels());
    PageGadgets(window).number("fldvisible", shown->getMaxIndexChar());
    if (folderHandler_)
        folderHandler_->editFolder(shown);
}

void EdtActorInspector::update(TavMenuBar* shown)
{
    addClassName("TavMenuBar");
    update(static_cast<TavReliefRectangle*>(shown));
    if (!showPage("mbarlist"))
        return;
    // The titles are collected into strings first because loadLabels takes them in that form; an
    // empty menu bar loads an empty list.
    std::vector<std::string> titles;
    for (unsigned i = 0; i < shown->count(); i++)
        titles.push_back(shown->getLabel(i));
    loadLabels(menuBarHandler_.get(), titles);
    if (menuBarHandler_)
        menuBarHandler_->editMenuBar(shown);
}

void EdtActorInspector::update(Tav2dPolyline* shown)
{
    addClassName("Tav2dPolyline");
    update(static_cast<TavActor*>(shown));
    showPage("polyname");
}

namespace {

// The fields of a vertex series, named by their prefix; all emptied and
// off without a series.  The shape page names the series and its type, a
// strip set's page (set not null) counts its strips.
void seriesFields(PageGadgets& page, const TavSeries* series, const std::string& prefix,
                  const Tav3dTriangleStripSet* set)
{
    // Builds a gadget name from the prefix: "s" and "nbfaces" give "snbfaces" on the shape page,
    // "ts" and "nbstrip" give "tsnbstrip" on the strip set page.
    auto name = [&](const char* field) { return (prefix + field); };
    // The text fields that the page has, used only to empty them. Naming a field the page lacks
    // would raise the missing gadget message, so this choice must agree with the branches on set
    // below.
    const std::vector<const char*> numbers =
        set ? std::vector<const char*>{"nbfaces", "vpf", "vcount", "nbstrip"}
            : std::vector<const char*>{"name", "type", "nbfaces", "vpf", "vcount"};
    // Every field is cleared, not skipped, since the page still holds the values of the actor
    // shown before. The return also keeps the null series from being used below.
    if (!series) {
        for (const char* field : numbers)
            page.text(name(field).c_str(), "");
        for (const char* field : {"fnormal", "vcolor", "vnormal", "vtexture", "vedge", "indexed"})
            page.toggle(name(field).c_str(), 0);
        return;
    }
    // Indexed by the value of series->type(), so the order of the names must follow that
    // numbering.
    static const char* const types[] = {"Quadrilateral mesh", "Triangle strip",
                                        "Rows of triangle strip", "Triangle fan", "Polygon"};
    if (set) {
        page.number(name("nbstrip").c_str(), long(set->strips()));
    } else {
        page.text(name("name").c_str(), series->className());
        // The bound is taken from the table itself: with five names, types 0 to 4 are looked up
        // and any other value is not.
        if (series->type() < sizeof types / sizeof types[0])
            page.text(name("type").c_str(), types[series->type()]);
    }
    page.number(name("nbfaces").c_str(), long(series->faceCardinal()));
    page.number(name("vpf").c_str(), long(series->vertexPerFace()));
    page.number(name("vcount").c_str(), long(series->vertexCardinal()));
    // A complete series has its face normals, worked out when asked for.
    page.toggle(name("fnormal").c_str(), series->isComplete());
    // For these four kinds of data, being there means that the series returns an array, that is, a
    // pointer other than null.
    page.toggle(name("vcolor").c_str(), series->colors() != nullptr);
    page.toggle(name("vnormal").c_str(), series->normals() != nullptr);
    page.toggle(name("vtexture").c_str(), series->textures() != nullptr);
    page.toggle(name("vedge").c_str(), series->edges() != nullptr);
    page.toggle(name("indexed").c_str(), series->isIndexed());
}

} // namespace

void EdtActorInspector::update(Tav3dShape* shown)
{
    addClassName("Tav3dShape");
    update(static_cast<Tav3dActor*>(shown));
    if (!showPage("sname"))
        return;
    PageGadgets page(window);
    const TavSeries* series = shown->series();
    seriesFields(page, series, "s", nullptr);
    // The toggle for face colours follows the materials of the shape, not its series, so it can be
    // on even when the series is missing.
    page.toggle("sfcolor", !shown->materials().empty());
    // This gadget appears only for a series that has no textures. Without any series it is hidden,
    // since there is nothing that could lack them.
    page.shown("stex", series && !series->textures());
}

void EdtActorInspector::update(Tav3dCylinder* shown)
{
    addClassName("Tav3dCylinder");
    update(static_cast<Tav3dShape*>(shown));
    if (showPage("cylname"))
        PageGadgets(window).toggle("cyltopbot", int(shown->hasTopAndBottom()));
}

void EdtActorInspector::update(Tav3dCone* shown)
{
    addClassName("Tav3dCone");
    update(static_cast<Tav3dShape*>(shown));
    // The cylinder and cone pages add one toggle each; the series itself is already on the shape
    // page that came before.
    if (showPage("conebase"))
        PageGadgets(window).toggle("conebase", int(shown->hasBase()));
}

void EdtActorInspector::update(TavLinkImage* shown)
{
    addClassName("TavLinkImage");
    update(static_cast<TavActor*>(shown));
    if (showPage("oriented"))
        PageGadgets(window).toggle("oriented", shown->isOriented());
}

void EdtActorInspector::update(Tav3dLinkImage* shown)
{
    addClassName("Tav3dLinkImage");
    update(static_cast<TavLinkImage*>(shown));
    showPage("invlink");
}

void EdtActorInspector::update(Tav3dActorFaceSet* shown)
{
    addClassName("Tav3dActorFaceSet");
    update(static_cast<Tav3dActor*>(shown));
    if (!showPage("areaf"))
        return;
    PageGadgets page(window);
    const TavFaceSet* set = shown->faceSet();
    // Without a face set the counts are emptied, not set to 0, which tells this case from a set
    // with no faces.
    if (!set) {
        page.text("areaf", "");
        page.text("areav", "");
        page.shown("areatex", 0);
        return;
    }
    // Sums the vertices over the faces and notes whether at least one face has no textures. Two
    // faces of 4 and 3 vertices give 2 faces and 7 vertices. A vertex used by two faces counts in
    // both.
    unsigned long vertices = 0;
    bool lacking = false;
    for (unsigned i = 0; i < set->count(); i++) {
        vertices += set->face(i)->vertexCardinal();
        lacking = lacking || !set->face(i)->textures();
    }
    page.number("areaf", long(set->count()));
    page.number("areav", long(vertices));
    page.shown("areatex", lacking);
}

void EdtActorInspector::update(Tav3dLabel* shown)
{
    addClassName("Tav3dLabel");
    update(static_cast<Tav3dActor*>(shown));
    if (!showPage("l3height"))
        return;
    PageGadgets page(window);
    page.text("l3label", shown->getText());
    page.real("l3exp", shown->getExpansionFactor(), "%.3f");
    page.real("l3height", shown->getHeight(), "%.3f");
    const Tav3dVector& base = shown->getBaseVector();
    const Tav3dVector& up = shown->getUpVector();
    page.real("l3basex", base.x, "%.3f");
    page.real("l3basey", base.y, "%.3f");
    page.real("l3upx", up.x, "%.3f");
    page.real("l3upy", up.y, "%.3f");
    page.real("l3space", shown->getSpacingFactor(), "%.3f");
    page.number("l3visible", shown->getVisibleChar());
    // Made unsigned so that a negative value becomes a very large one and fails the bound below;
    // one comparison covers both ends of the table.
    unsigned vertical = unsigned(shown->getVerticalAlignment());
    if (vertical < sizeof verticalAlignments / sizeof verticalAlignments[0])
        page.text("l3valign", verticalAlignments[vertical]);
    unsigned horizontal = unsigned(shown->getHorizontalAlignment());
    if (horizontal < sizeof horizontalAlignments / sizeof horizontalAlignments[0])
        page.text("l3halign", horizontalAlignments[horizontal]);
    // The position of a name in labelPaths is the path value it stands for. Each toggle is
    // written, so the one left on by the former actor goes off.
    for (int path = 0; path < 4; path++)
        page.toggle(labelPaths[path], shown->getLabelPath() == path);
}

void EdtActorInspector::update(Tav3dTextField* shown)
{
    addClassName("Tav3dTextField");
    // Through the label's update a text field gets the whole label page as well, and only the
    // read-only flag is left to add.
    update(static_cast<Tav3dLabel*>(shown));
    if (showPage("tf3dread"))
        PageGadgets(window).toggle("tf3dread", shown->isReadOnly());
}

void EdtActorInspector::update(TavToggle* shown)
{
    addClassName("TavToggle");
    update(static_cast<TavReliefLabel*>(shown));
    if (!showPage("tgdiamond"))
        return;
    PageGadgets page(window);
    page.toggle("tgdiamond", shown->isDiamond());
    page.number("tgmargin", shown->getMargin());
    page.number("tgsize", long(shown->getCheckSize()));
}

// The menu's working copy goes on the page's layer, which the anchor's
// record names.
void EdtActorInspector::update(TavPopupMenu* shown)
{
    addClassName("TavPopupMenu");
    update(static_cast<TavActor*>(shown));
    // The page is asked for first, so it is shown even when there is no menu handler to fill it.
    if (!showPage("menulabel") || !menuHandler_)
        return;
    // The second lookup of "menulabel" needs no test, as showPage has just found that gadget.
    menuHandler_->setMenu(window, shown, window->object("menulabel")->layer());
}

void EdtActorInspector::update(TavFrame* shown)
{
    addClassName("TavFrame");
    update(static_cast<TavActor*>(shown));
    if (!showPage("framfile"))
        return;
    PageGadgets page(window);
    page.text("framfile", shown->getFile());
    page.toggle("framshow", shown->isInteriorVisible());
    page.toggle("framoutlined", shown->isOutlined());
    page.toggle("framdb", shown->isDoubleBuffered());
}

void EdtActorInspector::update(Tav3dTriangleStripSet* shown)
{
    addClassName("Tav3dTriangleStripSet");
    // A strip set is updated as a Tav3dActor, not as a Tav3dShape, so it has no shape page and its
    // series is described here.
    update(static_cast<Tav3dActor*>(shown));
    if (!showPage("tsnbfaces"))
        return;
    PageGadgets page(window);
    const TavSeries* series = shown->series();
    // Passing the actor as the last argument selects the strip set's fields: the number of strips
    // in place of the series' name and type.
    seriesFields(page, series, "ts", shown);
    page.toggle("tsfcolor", !shown->materials().empty());
    page.shown("tstex", series && !series->textures());
}

// Geometry.

void EdtActorInspector::updateGeometry(Tav3dActor* shown, unsigned long batch)
{
    // Decomposed again, the matrix would come back as 49.999996 degrees
    // for the 50 a wheel wrote, its wheel then truncated to 49.
    if (settingMatrix_)
        return;
    // A nonzero batch gathers the changes of all the gadgets into one drawing. The same condition
    // guards the flush at the end, and the two must stay paired.
    if (batch && window)
        window->beginDrawing();
    // These are the values shown for an actor without a matrix: scale 1 and no rotation. Shear and
    // perspective are filled in because decompose returns them, but the page does not show them.
    Tav3dVector scale(1, 1, 1), shear;
    Tav3dPoint translation;
    Tav4dPoint perspective;
    double angles[3] = {0, 0, 0};
    if (const Tav3dMatrix* matrix = shown->to3dWorld())
        matrix->decompose(scale, shear, angles[0], angles[1], angles[2], translation, perspective);
    PageGadgets page(window);
    // The gadget names end in the axis letter, so index i picks both the value and its field: "tr"
    // with axis 0 is "trx", the rotation about x.
    const char* axes = "xyz";
    // Adding 0 turns the decomposition's -0 into the 0 users expect.
    float moved[3] = {translation.x + 0.0f, translation.y + 0.0f, translation.z + 0.0f};
    float scaled[3] = {scale.x, scale.y, scale.z};
    for (double& angle : angles)
        angle += 0.0;
    for (int i = 0; i < 3; i++)
        page.real((std::string("tr") + axes[i]).c_str(), float(angles[i]), "%f");
    for (int i = 0; i < 3; i++)
        page.real((std::string("tt") + axes[i]).c_str(), moved[i], "%f");
    for (int i = 0; i < 3; i++)
        page.real((std::string("ts") + axes[i]).c_str(), scaled[i], "%f");
    // The sliders hold whole numbers, 25 to one unit of scale, and the fraction is dropped: a
    // scale of 1 stands at 25, 2.5 at 62.
    for (int i = 0; i < 3; i++)
        if (auto* slider = page.find<TavSlider>((std::string("ss") + axes[i]).c_str()))
            slider->setValue(int(double(scaled[i]) * 25));
    // The wheels are given negative angles turned by a full circle: -90 is set as 270, while the
    // text field still says -90. The cast to float comes before the one to int on purpose:
    // 49.9999999 rounds to 50 as a float, where truncating the double would give 49.
    for (int i = 0; i < 3; i++)
        if (auto* wheel = page.find<TavThumbWheel>((std::string("wr") + axes[i]).c_str()))
            wheel->setValue(int(float(angles[i] < 0 ? angles[i] + 360 : angles[i])));
    if (batch && window)
        window->flushDrawing(1);
}

// The way back from updateGeometry: reads the text fields, builds a matrix from them and gives it
// to the actor. The fields are the source here, not the sliders or wheels, so a change made on one
// of those must reach its field first.
void EdtActorInspector::update3dMatrix()
{
    if (!actor)
        return;
    // A field that is missing or of another type reads as 0, without a message.
    auto value = [this](const char* name) {
        auto* field = dynamic_cast<TavTextField*>(window->object(name));
        return field ? field->getFloatValue() : 0.0;
    };
    Tav3dMatrix matrix;
    // The matrix is made anew from translation, angles and scale, the angles in degrees as the
    // fields show them. Nothing is taken over from the actor's present matrix, so shear and
    // perspective, which have no fields, do not enter it.
    matrix.build(Tav3dPoint(0, 0, 0),
                 Tav3dVector(float(value("ttx")), float(value("tty")), float(value("ttz"))),
                 value("trx"), value("try"), value("trz"),
                 Tav3dVector(float(value("tsx")), float(value("tsy")), float(value("tsz"))));
    // While the flag is up, updateGeometry returns at once if setting the matrix leads back to it,
    // and the fields keep the numbers just read. It must be lowered again right after, or the page
    // would no longer follow the actor.
    settingMatrix_ = true;
    actor->to3dWorld(&matrix);
    settingMatrix_ = false;
}
