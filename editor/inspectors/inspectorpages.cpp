// The inspector's class pages: each is read from its panel file into the
// next layer of the window and its gadgets bound to the callbacks below,
// which change the actor shown.  Every callback gets the gadget that fired
// and the inspector; without an actor shown it rings the bell.
//
// The callbacks come in families, whichever class they serve: a flip
// inverts a property whatever the toggle shows, a state copies the
// toggle's state, a number is narrowed to the setter's type as a cast
// narrows it, a decoded text reads the escapes typed back, a radio group
// keeps one toggle on, and a bitmap pair makes a bitmap of the file the
// bitmap field names, with the mask the mask field names.
#include "editor/inspectors/actorinspector.h"

#include "editor/inspectors/callback.h"
#include "editor/inspectors/listhandler.h"
#include "editor/inspectors/menuhandler.h"
#include "editor/inspectors/pagetables.h"
#include "editor/inspectors/typedtext.h"
#include "editor/shell/editor.h"

#include <tav/actor2d.h>
#include <tav/all3d.h>
#include <tav/bitmap.h>
#include <tav/combobox.h>
#include <tav/decor.h>
#include <tav/dialogs.h>
#include <tav/director.h>
#include <tav/frame.h>
#include <tav/linkimage.h>
#include <tav/menu.h>
#include <tav/menubar.h>
#include <tav/scene.h>
#include <tav/theater.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>

using namespace edtpages;

namespace {

// The longest text typed for a label: the toolkit frames it in quotes in
// a buffer of 512 characters.
constexpr std::size_t longestText = 509;

EdtActorInspector* held(void* inspector)
{
    // The pointer was stored as void* by bind or bindOptionLabel from the inspector's own this, so
    // the cast back must name exactly this class.
    return static_cast<EdtActorInspector*>(inspector);
}

// The actor shown, of the page's class; null, with the bell, when none is.
template <class C = TavActor> C* shownActor(TavActor* gadget, void* inspector)
{
    TavActor* actor = held(inspector)->actor;
    if (!actor)
        gadget->director()->bell(0);
    // The cast is unchecked: a callback may name class C only if its page is shown for actors of
    // that class.
    return static_cast<C*>(actor);
}

template <class C = TavActor> C* gadgetNamed(void* inspector, const char* name)
{
    // Null stands both for a name the window lacks and for a gadget of another class, so callers
    // need a single test.
    return dynamic_cast<C*>(held(inspector)->window->object(name));
}

int named(TavActor* gadget, const char* name)
{
    return std::strcmp(gadget->getName(), name) == 0;
}

// The integer of the field, narrowed to the setter's type as a cast
// narrows it.
template <class T> T narrowed(const TavTextField* field)
{
    // For unsigned short, 70000 comes out as 4464 and -1 as 65535. Callers that need a range test
    // it on a wider type first.
    return static_cast<T>(field->getIntValue());
}

template <class T> T narrowed(TavActor* field)
{
    // Unchecked cast, so this form is for the gadget that fired a callback bound to a text field.
    return narrowed<T>(static_cast<const TavTextField*>(field));
}

// The named field's integer, narrowed; 0 when the page lacks the field.
template <class T> int narrowed(void* inspector, const char* name, T& value)
{
    auto* field = gadgetNamed<TavTextField>(inspector, name);
    // A missing field leaves the value as it was. Callers such as titleBar pass an uninitialised
    // variable and must test the result before using it.
    if (field)
        value = narrowed<T>(field);
    return field != nullptr;
}

// Radio groups: 1 when the clicked toggle is on, its partners then off;
// the clicked toggle goes back on when the click left none on.
int radio(TavActor* clicked, void* inspector, std::initializer_list<const char*> group)
{
    // The toggle is read as it stands after the click, so "off" here means that the click switched
    // it off.
    auto* toggle = static_cast<TavToggle*>(clicked);
    if (!toggle->isInverted()) {
        // With pleft on and pright off, a click on pleft turns it off, finds no other on, and
        // turns it back on. The result is 0, so the caller leaves the actor alone.
        int another = 0;
        for (const char* name : group)
            if (auto* t = gadgetNamed<TavToggle>(inspector, name); t && t != toggle)
                another |= t->isInverted();
        if (!another)
            toggle->setInverted(1);
        return 0;
    }
    // Switching on clears the rest of the group. Names the page lacks are skipped, so a group may
    // be partly present.
    for (const char* name : group)
        if (auto* t = gadgetNamed<TavToggle>(inspector, name); t && t != toggle)
            t->setInverted(0);
    return 1;
}

// The decoded text of the field; 0, with the bell, when it cannot be.
int decodedText(TavActor* field, std::string& text)
{
    // The limit of 509 is the 512 of the buffer less two quotes and the closing zero.
    if (EdtDecodeText(static_cast<TavTextField*>(field)->getText(), longestText, text))
        return 1;
    field->director()->bell(0);
    return 0;
}

// The bitmap pair's bitmap, locked for the caller; null for none.
TavBitmap* pairBitmap(void* inspector, const char* bitmapName, const char* maskName)
{
    // Either field may be missing, in which case null is passed on for it. A caller that gets a
    // bitmap must unlock it once it has handed it over.
    return EdtBitmapOfFields(held(inspector)->window,
                             gadgetNamed<TavTextField>(inspector, bitmapName),
                             gadgetNamed<TavTextField>(inspector, maskName));
}

// Page 1, TavActor.

void flipActorFlag(TavActor* gadget, void* inspector)
{
    TavActor* actor = shownActor(gadget, inspector);
    if (!actor)
        return;
    // The gadget's name picks the row, whose member pointers give the getter and setter. The new
    // value comes from the actor, not from the toggle, so one callback serves the whole table.
    for (const ActorFlag& flag : actorFlags)
        if (named(gadget, flag.gadget))
            (actor->*flag.set)(!(actor->*flag.get)());
}

void balloonLabel(TavActor* field, void* inspector)
{
    TavActor* actor = shownActor(field, inspector);
    std::string text;
    // The actor is tested first, so that without one the bell rings once and the text is not
    // decoded.
    if (!actor || !decodedText(field, text))
        return;
    // The balloon's four values are set together, so the three not edited are read back from the
    // actor. An emptied field passes null, meaning no label, rather than an empty string.
    actor->setBalloonData(text.empty() ? nullptr : text.c_str(), actor->getBalloonBitmap(),
                          actor->getBalloonLabelBitmapPosition(),
                          actor->getBalloonLabelBitmapSpace());
}

void balloonBitmap(TavActor* field, void* inspector)
{
    TavActor* actor = shownActor(field, inspector);
    if (!actor)
        return;
    // The bitmap and the mask field both fire this callback, and each time the pair is built anew
    // from both fields.
    TavBitmap* bitmap = pairBitmap(inspector, "oobitmap", "oomask");
    actor->setBalloonData(actor->getBalloonLabel(), bitmap, actor->getBalloonLabelBitmapPosition(),
                          actor->getBalloonLabelBitmapSpace());
    // Gives back the lock that pairBitmap took, after the actor has been handed the bitmap.
    // Unlocking before that call would drop the hold while the bitmap is still needed.
    if (bitmap)
        bitmap->unLock();
}

// A press on an option label drops its menu of positions below it.
class OptionRole : public TavRole
{
public:
    explicit OptionRole(TavPopupMenu* menu) : menu_(menu) {}
    int input2d(TavActor* actor, const TavEvent& event, TavStage* stage) override
    {
        // The role sits on a label, whose box tells where the menu goes. Anything but a button
        // press on a 2D actor returns 0 and leaves the menu closed.
        auto* label = dynamic_cast<Tav2dActor*>(actor);
        if (event.type != TavEvButtonDown || !label)
            return 0;
        menu_->showBelow(stage, label->bbox2d());
        return 1;
    }
    const char* className() const override { return "EdtOptionRole"; }

private:
    // Not owned: bindOptionLabel puts the menu in optionMenus_, and it must live as long as the
    // role can get events.
    TavPopupMenu* menu_;
};

// An option label's choice: the label shows it, then the actor takes it.
int optionChosen(TavActor* menu, void* inspector, TavPosition& position)
{
    // bindOptionLabel adds one item per entry of choices, in table order, so the chosen index is
    // also the index into choices. An index outside the table leaves position unset and returns 0.
    long index = static_cast<TavPopupMenu*>(menu)->getChosen();
    if (index < 0 || index >= long(sizeof choices / sizeof choices[0])) {
        menu->director()->bell(0);
        return 0;
    }
    position = choices[index].position;
    // The menu carries the name of its label, given to it in bindOptionLabel, which is how the
    // label is found again from the menu that fired.
    if (auto* label = gadgetNamed<TavReliefLabel>(inspector, menu->getName())) {
        label->setLabelPosition(position);
        label->fitToContents();
    }
    return 1;
}

void balloonAlignment(TavActor* menu, void* inspector)
{
    TavActor* actor = shownActor(menu, inspector);
    TavPosition position;
    // Testing the actor before the choice keeps the option label from showing a position that no
    // actor took.
    if (actor && optionChosen(menu, inspector, position))
        actor->setBalloonData(actor->getBalloonLabel(), actor->getBalloonBitmap(), position,
                              actor->getBalloonLabelBitmapSpace());
}

// Page 2, Tav3dActor: the wheels and sliders write their field, then the
// matrix follows the nine fields, with or without an actor.

void wheelTurned(TavActor* gadget, void* inspector)
{
    double angle = static_cast<TavThumbWheel*>(gadget)->angle();
    // Shows the turn as a signed angle: 270 becomes -90, while 180 stays 180.
    if (angle > 180)
        angle -= 360;
    // Skipping two letters of the gadget's name leaves the axis, so "wrx" writes the field "trx".
    std::string field = std::string("tr") + (gadget->getName() + 2);
    // The format keeps whole degrees, and since the matrix follows the fields, it gets the rounded
    // angle too.
    if (auto* text = gadgetNamed<TavTextField>(inspector, field.c_str()))
        text->setValue(float(angle), "%.0f");
    held(inspector)->update3dMatrix();
}

void sliderMoved(TavActor* gadget, void* inspector)
{
    // The slider counts in steps of 1/25: position 25 is a scale of 1.00 and 50 is 2.00. As with
    // the wheels, the axis letter ends the field's name, so "ssx" writes "tsx".
    double scale = static_cast<TavSlider*>(gadget)->getValue() / 25.0;
    std::string field = std::string("ts") + (gadget->getName() + 2);
    if (auto* text = gadgetNamed<TavTextField>(inspector, field.c_str()))
        text->setValue(float(scale), "%.2f");
    held(inspector)->update3dMatrix();
}

void geometryTyped(TavActor*, void* inspector)
{
    // The typed value is already in its field, so there is nothing to copy first.
    held(inspector)->update3dMatrix();
}

// Page 3, TavReliefRectangle.

void flipBorder(TavActor* gadget, void* inspector)
{
    // Asks the actor rather than the toggle for the present state, so the border changes on each
    // click even if the toggle shows something else.
    if (auto* r = shownActor<TavReliefRectangle>(gadget, inspector))
        r->border(!r->hasBorder());
}

void thicknessTyped(TavActor* field, void* inspector)
{
    if (auto* r = shownActor<TavReliefRectangle>(field, inspector))
        r->setThickness(narrowed<unsigned short>(field));
}

// Page 4, TavReliefLabel.

void labelAlignment(TavActor* menu, void* inspector)
{
    auto* label = shownActor<TavReliefLabel>(menu, inspector);
    TavPosition position;
    // Same path as balloonAlignment, but the position goes to the label's own contents instead of
    // its balloon.
    if (label && optionChosen(menu, inspector, position))
        label->setLabelPosition(position);
}

void labelTyped(TavActor* field, void* inspector)
{
    auto* label = shownActor<TavReliefLabel>(field, inspector);
    std::string text;
    // An empty text is passed on as an empty string here, where balloonLabel turns it into null.
    if (label && decodedText(field, text))
        label->setText(text.c_str());
}

void labelBitmap(TavActor* field, void* inspector)
{
    auto* label = shownActor<TavReliefLabel>(field, inspector);
    if (!label)
        return;
    TavBitmap* bitmap = pairBitmap(inspector, "bitmap", "mask");
    // A null bitmap is passed on as well, so the label follows the fields when they give none.
    label->setBitmap(bitmap);
    if (bitmap)
        bitmap->unLock();
}

void labelSpacing(TavActor* field, void* inspector)
{
    if (auto* label = shownActor<TavReliefLabel>(field, inspector))
        label->setSpacing(narrowed<unsigned short>(field));
}

void flipBackground(TavActor* gadget, void* inspector)
{
    if (auto* label = shownActor<TavReliefLabel>(gadget, inspector))
        label->showBackground(!label->isBackgroundShown());
}

void labelFit(TavActor* gadget, void* inspector)
{
    if (auto* label = shownActor<TavReliefLabel>(gadget, inspector))
        label->fitToContents();
}

// Page 6, TavTextField.

void fieldText(TavActor* field, void* inspector)
{
    // The text goes over as typed: escapes are not decoded and longestText is not applied, unlike
    // for the labels.
    if (auto* shown = shownActor<TavTextField>(field, inspector))
        shown->setText(static_cast<TavTextField*>(field)->getText());
}

void fieldReadOnly(TavActor* gadget, void* inspector)
{
    if (auto* shown = shownActor<TavTextField>(gadget, inspector))
        shown->setReadOnly(EdtToggleIsOn(gadget));
}

void titleSide(TavActor* gadget, void* inspector)
{
    auto* shown = shownActor<TavTextField>(gadget, inspector);
    // radio returns 1 only when the clicked toggle ends up on through the click itself, so
    // clicking the side already chosen does not set it again.
    if (shown && radio(gadget, inspector, {"pleft", "pright"}))
        shown->setTitlePosition(named(gadget, "pright") ? TavRight : TavLeft);
}

// Pages 8 and 15, the settings that no item editor has.

void visibleItems(TavActor* field, void* inspector)
{
    auto* box = shownActor<TavComboBox>(field, inspector);
    // The sign is tested on the long, before narrowing, because -1 as an unsigned short would be
    // 65535 and look like a valid count.
    if (box && narrowed<long>(field) > 0)
        box->setVisibleItems(narrowed<unsigned short>(field));
}

void folderCharacters(TavActor* field, void* inspector)
{
    auto* folder = shownActor<TavFolder>(field, inspector);
    long value = narrowed<long>(field);
    // Values outside 1 to 49 are ignored without a bell, and the field keeps showing what was
    // typed.
    if (folder && value >= 1 && value <= 49)
        folder->maxIndexChar((unsigned short)value);
}

// Pages 9 and 10, TavSlider and TavScrollBar: the four values go together,
// whichever field fired.

void valuesTyped(TavActor* field, void* inspector)
{
    auto* slider = shownActor<TavSlider>(field, inspector);
    if (!slider)
        return;
    // Both pages use this callback with the same field endings, so the first two letters of the
    // name choose the prefix: "sldvalue" gives "sld", "scbvalue" gives "scb".
    const char* prefix = field->getName()[0] == 's' && field->getName()[1] == 'l' ? "sld" : "scb";
    int v[4];
    const char* parts[] = {"minimum", "maximum", "value", "slidersize"};
    // The order of parts is the order of setValues' arguments. If one field is missing nothing is
    // set, so the slider does not get a partly filled array.
    for (int i = 0; i < 4; i++)
        if (!narrowed(inspector, (std::string(prefix) + parts[i]).c_str(), v[i]))
            return;
    slider->setValues(v[0], v[1], v[2], v[3]);
}

void orientation(TavActor* gadget, void* inspector)
{
    auto* slider = shownActor<TavSlider>(gadget, inspector);
    // Here too the prefix tells the slider page from the scroll bar page, so that radio looks at
    // toggles of the page that fired.
    bool scroll = std::strncmp(gadget->getName(), "scb", 3) == 0;
    std::initializer_list<const char*> group =
        scroll ? std::initializer_list<const char*>{"scbhorizontal", "scbvertical"}
               : std::initializer_list<const char*>{"sldhorizontal", "sldvertical"};
    if (slider && radio(gadget, inspector, group))
        slider->setPosition(std::strstr(gadget->getName(), "horizontal") ? TavHorizontal
                                                                        : TavVertical);
}

void incrementTyped(TavActor* field, void* inspector)
{
    auto* bar = shownActor<TavScrollBar>(field, inspector);
    if (!bar)
        return;
    // Two fields share the callback; any name other than the page increment's counts as the plain
    // increment.
    if (named(field, "scbpageincrement"))
        bar->setPageIncrement(narrowed<int>(field));
    else
        bar->setIncrement(narrowed<int>(field));
}

// Page 11, TavThumbWheel.

void wheelContinuous(TavActor* gadget, void* inspector)
{
    if (auto* wheel = shownActor<TavThumbWheel>(gadget, inspector))
        wheel->continuous(EdtToggleIsOn(gadget));
}

void wheelArrows(TavActor* gadget, void* inspector)
{
    if (auto* wheel = shownActor<TavThumbWheel>(gadget, inspector))
        wheel->arrows(EdtToggleIsOn(gadget));
}

// Page 12, TavDecor.

std::string fieldText(void* inspector, const char* name)
{
    // Shares its name with the callback above; the parameters tell them apart. A field the page
    // lacks reads as empty text.
    auto* field = gadgetNamed<TavTextField>(inspector, name);
    return field ? field->getText() : "";
}

int toggleOn(void* inspector, const char* name)
{
    // A toggle the page lacks counts as off.
    auto* toggle = gadgetNamed<TavToggle>(inspector, name);
    return toggle && toggle->isInverted();
}

void titleBar(TavActor* gadget, void* inspector)
{
    auto* decor = shownActor<TavDecor>(gadget, inspector);
    if (!decor)
        return;
    // While the bar is switched off, typing a title or a height leaves the actor alone; the values
    // are taken when the toggle goes on. Hiding happens just for the toggle itself.
    if (!toggleOn(inspector, "decobar")) {
        if (named(gadget, "decobar"))
            decor->hideTitleBar();
        return;
    }
    unsigned short height;
    // The title and height are both read from the page, whichever of the three gadgets fired. The
    // height has no value until narrowed returns 1, hence the test around the call.
    if (narrowed(inspector, "decotitleheight", height))
        decor->showTitleBar(fieldText(inspector, "decotitle").c_str(), height);
}

void decoration(TavActor* gadget, void* inspector)
{
    auto* decor = shownActor<TavDecor>(gadget, inspector);
    if (!decor)
        return;
    // Same scheme as titleBar: the border width counts only while the decoration is on, and the
    // toggle alone hides it.
    if (!toggleOn(inspector, "decodeco")) {
        if (named(gadget, "decodeco"))
            decor->hideDecoration();
        return;
    }
    unsigned short border;
    if (narrowed(inspector, "decoborder", border))
        decor->showDecoration(border);
}

void scrollBars(TavActor* gadget, void* inspector)
{
    auto* decor = shownActor<TavDecor>(gadget, inspector);
    if (!decor)
        return;
    // The side toggles form two radio groups. If the click did not switch a side on, radio has
    // restored or kept the group and the bars need no change.
    if (named(gadget, "decovleft") || named(gadget, "decovright")) {
        if (!radio(gadget, inspector, {"decovleft", "decovright"}))
            return;
    } else if (named(gadget, "decohtop") || named(gadget, "decohbottom")) {
        if (!radio(gadget, inspector, {"decohtop", "decohbottom"}))
            return;
    }
    unsigned short size;
    if (!narrowed(inspector, "decosbsize", size))
        return;
    // From here the state is read from the whole page, so the order in which the toggles were set
    // does not matter.
    int h = toggleOn(inspector, "decohsb"), v = toggleOn(inspector, "decovsb");
    // The bars not wanted are hidden first, then the wanted ones shown with their size. With h on
    // and v off the calls get (0, 1) and (1, 0, ...).
    decor->hideScrollBars(!h, !v);
    // The sides are passed inverted: the third argument is 1 when "decohtop" is off, the fourth
    // when "decovleft" is off.
    decor->showScrollBars(h, v, !toggleOn(inspector, "decohtop"),
                          !toggleOn(inspector, "decovleft"), size);
}

void flipIcon(TavActor* gadget, void* inspector)
{
    if (auto* decor = shownActor<TavDecor>(gadget, inspector))
        decor->setIcon(!decor->isIcon());
}

// The scene page: the switches of the view port's scene.

TavScene* shownScene(TavActor* gadget, void* inspector)
{
    auto* port = shownActor<TavSceneActor>(gadget, inspector);
    // Null has two causes: no actor shown, for which shownActor has rung the bell, or a port
    // without a scene, which passes silently.
    return port ? port->scene() : nullptr;
}

void sceneSwitch(TavActor* gadget, void* inspector)
{
    TavScene* scene = shownScene(gadget, inspector);
    if (!scene)
        return;
    int on = EdtToggleIsOn(gadget);
    // The ratio belongs to the scene's current camera; the other switches act on the scene itself.
    if (named(gadget, "scenratio"))
        scene->currentCamera()->keepRatio(on);
    else if (named(gadget, "scenzbuffer"))
        scene->useZBuffer(on);
    else if (named(gadget, "scenlight"))
        scene->allowLighting(on);
    else if (named(gadget, "scendither"))
        scene->dither(on);
    else if (named(gadget, "scentexture"))
        scene->allowTexture(on);
}

void sceneDraw(TavActor* button, void* inspector)
{
    TavScene* scene = shownScene(button, inspector);
    // A scene that is in no theater has nothing to draw it, so the button then does nothing.
    if (scene && scene->theater())
        scene->theater()->drawAll(scene, nullptr, 1);
}

// The shape pages.

// Texture coordinates are computed once: geometry that has them already
// is left alone, and the user told so.
void alreadyComputed(TavActor* button)
{
    // The dialog is a local object, so it lasts until get has returned and this function ends.
    TavQuestionDialog told(button->director(), "Texture coordinates already computed.");
    told.stage()->setTopMost(nullptr);
    told.get(0, 1);
}

// The shape's series gets texture coordinates; the page's toggle of them
// goes on and the button away.
void seriesTexture(TavActor* button, void* inspector, const char* toggleName)
{
    auto* shape = shownActor<Tav3dShape>(button, inspector);
    if (!shape)
        return;
    TavSeries* series = shape->series();
    // A shape without a series gets the same message as one whose series has its coordinates, and
    // the page is left as it is.
    if (!series || series->textures()) {
        alreadyComputed(button);
        return;
    }
    series->computeTextureCoordinates(nullptr);
    // Follows the computation, so that what the shape takes includes the new coordinates.
    shape->takeAPicture();
    if (auto* toggle = gadgetNamed<TavToggle>(inspector, toggleName))
        toggle->setInverted(1);
    // The work is done once, so the button is hidden rather than left to lead to the message.
    button->setVisible(0);
}

void shapeTexture(TavActor* button, void* inspector)
{
    // The shape page and the strip page differ just in the name of the toggle to switch on.
    seriesTexture(button, inspector, "svtexture");
}

void stripTexture(TavActor* button, void* inspector)
{
    seriesTexture(button, inspector, "tsvtexture");
}

// A face set without faces has all the coordinates it needs.
void faceSetTexture(TavActor* button, void* inspector)
{
    auto* actor = shownActor<Tav3dActorFaceSet>(button, inspector);
    if (!actor)
        return;
    TavFaceSet* set = actor->faceSet();
    bool all = true;
    // Stops at the first face without coordinates. A missing set, like an empty one, leaves all
    // true.
    for (unsigned i = 0; set && all && i < set->count(); i++)
        all = set->face(i)->textures() != nullptr;
    if (all) {
        alreadyComputed(button);
        return;
    }
    // Getting here means that some face lacked coordinates, so set cannot be null.
    set->computeTextureCoordinates(nullptr);
    actor->takeAPicture();
    button->setVisible(0);
}

void cylinderEnds(TavActor* gadget, void* inspector)
{
    if (auto* cylinder = shownActor<Tav3dCylinder>(gadget, inspector))
        cylinder->showTopAndBottom(EdtToggleIsOn(gadget));
}

void coneBase(TavActor* gadget, void* inspector)
{
    if (auto* cone = shownActor<Tav3dCone>(gadget, inspector))
        cone->showBase(EdtToggleIsOn(gadget));
}

// The 3D label page: a typed layout value changes the label at once; the
// base and up directions take both their fields.

float floatOf(void* inspector, const char* name)
{
    auto* field = gadgetNamed<TavTextField>(inspector, name);
    // A missing field counts as 0, so a direction can still be built from the field that is
    // present.
    return field ? float(field->getFloatValue()) : 0.0f;
}

// The index of the text among the names; -1 when it names none.
int indexOf(const char* text, const char* const* names, int count)
{
    // The match is exact, including case. The position found is itself the value given to the
    // setter, so the order of the name tables matters.
    for (int i = 0; i < count; i++)
        if (std::strcmp(text, names[i]) == 0)
            return i;
    return -1;
}

void label3dTyped(TavActor* field, void* inspector)
{
    auto* label = shownActor<Tav3dLabel>(field, inspector);
    if (!label)
        return;
    auto* text = static_cast<TavTextField*>(field);
    // Read once for the branches that take a plain number; the branches for text, directions and
    // names do not use it.
    const float value = float(text->getFloatValue());
    if (named(field, "l3label")) {
        label->setText(text->getText());
    } else if (named(field, "l3exp")) {
        label->setExpansionFactor(value);
    } else if (named(field, "l3height")) {
        label->setHeight(value);
    } else if (named(field, "l3basex") || named(field, "l3basey")) {
        // A direction is set as a whole, so a change in either field reads both. With 1 in
        // "l3basex" and 0 in "l3basey" the vector is (1, 0, 0).
        label->setBaseVector(
            Tav3dVector(floatOf(inspector, "l3basex"), floatOf(inspector, "l3basey"), 0));
    } else if (named(field, "l3upx") || named(field, "l3upy")) {
        label->setUpVector(
            Tav3dVector(floatOf(inspector, "l3upx"), floatOf(inspector, "l3upy"), 0));
    } else if (named(field, "l3space")) {
        label->setSpacingFactor(value);
    } else if (named(field, "l3visible")) {
        label->visibleChar(narrowed<short>(text));
    } else if (named(field, "l3valign")) {
        int alignment = indexOf(text->getText(), verticalAlignments, 6);
        // A text that names no alignment is ignored and the label keeps the one it had.
        if (alignment >= 0)
            label->setVerticalAlignment(alignment);
    } else if (named(field, "l3halign")) {
        int alignment = indexOf(text->getText(), horizontalAlignments, 4);
        if (alignment >= 0)
            label->setHorizontalAlignment(alignment);
    }
}

void labelPath(TavActor* gadget, void* inspector)
{
    auto* label = shownActor<Tav3dLabel>(gadget, inspector);
    // All four names go to radio, which skips the clicked one itself. Without an actor the toggles
    // are not adjusted.
    if (!label ||
        !radio(gadget, inspector, {labelPaths[0], labelPaths[1], labelPaths[2], labelPaths[3]}))
        return;
    // initialisation binds this callback to the names in labelPaths, so the lookup finds the
    // gadget, and its position there is the path's value.
    label->setLabelPath(indexOf(gadget->getName(), labelPaths, 4));
}

void textField3dReadOnly(TavActor* gadget, void* inspector)
{
    if (auto* field = shownActor<Tav3dTextField>(gadget, inspector))
        field->setReadOnly(EdtToggleIsOn(gadget));
}

// The link and toggle pages: one switch or number each.

void linkOriented(TavActor* gadget, void* inspector)
{
    if (auto* link = shownActor<TavLinkImage>(gadget, inspector))
        link->setOriented(EdtToggleIsOn(gadget));
}

void toggleDiamond(TavActor* gadget, void* inspector)
{
    if (auto* toggle = shownActor<TavToggle>(gadget, inspector))
        toggle->useDiamond(EdtToggleIsOn(gadget));
}

void toggleMargin(TavActor* field, void* inspector)
{
    if (auto* toggle = shownActor<TavToggle>(field, inspector))
        toggle->margin(narrowed<unsigned short>(field));
}

void toggleCheckSize(TavActor* field, void* inspector)
{
    if (auto* toggle = shownActor<TavToggle>(field, inspector))
        toggle->setCheckSize(narrowed<unsigned long>(field));
}

// The frame page.  A frame's contents change only when the new file
// reads, or when the name is emptied: the old actors go after the new
// ones are in.

int sameFile(const char* a, const char* b)
{
    // Two nulls are the same, a null and a name are not, and strcmp is reached with two real
    // strings.
    return (!a && !b) || (a && b && std::strcmp(a, b) == 0);
}

// 0 when the file cannot be read, the frame then left as it was.
int frameContents(TavFrame* frame, const char* name)
{
    // An emptied field and no file are one case from here on, matching a frame whose getFile is
    // null.
    if (name && !*name)
        name = nullptr;
    // Naming the present file again succeeds without reading it, so the contents are not replaced.
    if (sameFile(name, frame->getFile()))
        return 1;
    if (TavStage* inside = frame->getView()) {
        unsigned count = 0;
        // The list of actors is taken before the read, so it holds the old ones alone and the loop
        // below cannot remove what was just read. The array is freed on leaving the block.
        std::unique_ptr<TavActor*[]> old(inside->objects(count));
        inside->beginDrawing();
        // With no name there is nothing to read and that counts as success, so the old actors are
        // removed and the frame ends up empty.
        int read = !name || inside->read(name, -1);
        for (unsigned i = 0; read && i < count; i++)
            inside->remove(old[i], 1);
        // Ends the drawing begun above on the failing path too, which is why the test for failure
        // comes after it.
        inside->flushDrawing(1);
        if (!read)
            return 0;
    }
    // The name is recorded last, once the contents are in. A frame without a view gets here
    // directly and just takes the name.
    frame->file(name);
    return 1;
}

// The field shows the frame's file again when the one asked for did not
// read.
void frameFile(TavActor* field, void* inspector)
{
    auto* frame = shownActor<TavFrame>(field, inspector);
    if (!frame)
        return;
    auto* text = static_cast<TavTextField*>(field);
    // If the frame holds a.tav and b.tav does not read, the bell rings and the field goes back to
    // a.tav; a frame without a file empties it.
    if (!frameContents(frame, text->getText())) {
        field->director()->bell(0);
        text->setText(frame->getFile() ? frame->getFile() : "");
    }
}

// A cancelled choice names no file: the frame then has none, and no
// contents.
void frameOpen(TavActor* button, void* inspector)
{
    auto* frame = shownActor<TavFrame>(button, inspector);
    TavFileSelector* selector = held(inspector)->editor->fileSelector;
    auto* field = gadgetNamed<TavTextField>(inspector, "framfile");
    if (!frame || !selector || !field)
        return;
    const char* chosen = selector->get(0, 1);
    field->setText(chosen ? chosen : "");
    // Passes the field, not the button, because frameFile treats the gadget it is given as a text
    // field and reads the name from it.
    frameFile(field, inspector);
}

void frameShow(TavActor* gadget, void* inspector)
{
    auto* frame = shownActor<TavFrame>(gadget, inspector);
    // The second test is needed because the first also fails when no frame is shown, and hide must
    // not be called then.
    if (frame && EdtToggleIsOn(gadget))
        frame->show();
    else if (frame)
        frame->hide();
}

void frameOutlined(TavActor* gadget, void* inspector)
{
    if (auto* frame = shownActor<TavFrame>(gadget, inspector))
        frame->outlined(EdtToggleIsOn(gadget));
}

void frameBuffered(TavActor* gadget, void* inspector)
{
    if (auto* frame = shownActor<TavFrame>(gadget, inspector))
        frame->doubleBuffer(EdtToggleIsOn(gadget));
}

} // namespace

// Loading.

int EdtActorInspector::loadPage(const char* file, const char* anchor)
{
    // The layer number is used up even if the page turns out to be missing, so a failed page does
    // not share its number with the next.
    window->read(file, layerBase_++);
    // The anchor is a gadget known to be on the page. Finding it proves that the file was read,
    // and its layer tells which layer the page landed on.
    TavActor* found = window->object(anchor);
    if (!found) {
        window->director()->bell(0);
        TavError("EdtActorInspector : File not found %s.\n", file);
        return 0;
    }
    // Pages are appended as they load, so a page's index in pages_ depends on the order in which
    // the init methods are called.
    pages_.push_back(window->layer(unsigned(found->layer()), 0));
    // Lets bind and makeListHandler report once for this page, whatever was missing on the page
    // before.
    loadingReported_ = false;
    return 1;
}

void EdtActorInspector::bind(const char* name, EdtCallbackFunction function, void* data)
{
    TavActor* gadget = window->object(name);
    if (!gadget) {
        // Just the first gadget missing from a page is reported; the rest are skipped quietly and
        // the gadgets that exist are still bound.
        if (!loadingReported_)
            TavError("Edit Object Inspector : Actor not found %s.\n", name);
        loadingReported_ = true;
        return;
    }
    // Without data of its own a callback gets the inspector, which is what held expects of its
    // second argument.
    gadget->setCallback(keep(data ? data : this, function));
}

void EdtActorInspector::bindOptionLabel(const char* name, EdtCallbackFunction chosen)
{
    auto* label = dynamic_cast<TavReliefLabel*>(window->object(name));
    // A missing name also comes this way, so bind does the reporting.
    if (!label) {
        bind(name, chosen);
        return;
    }
    auto* menu = new TavPopupMenu(window->director(), 0, nullptr, 2, nullptr);
    optionMenus_.emplace_back(menu);
    for (const Choice& choice : choices) {
        // Each item is a copy of the option label with its own text and position, so the menu
        // looks like the label it drops from.
        auto* sample = new TavReliefLabel(*label);
        sample->setText(choice.text);
        sample->setLabelPosition(choice.position);
        sample->fitToContents();
        menu->addItem(new TavMenuItem(sample), -1);
    }
    // optionChosen looks the label up by the name of the menu, so the two names must stay equal.
    menu->setName(name);
    menu->setStage(window);
    menu->setCallback(keep(this, chosen));
    // The label is given a bare pointer, so optionRoles_ owns the role and must outlast its use by
    // the label.
    optionRoles_.push_back(std::make_unique<OptionRole>(menu));
    label->setRole(optionRoles_.back().get());
}

std::unique_ptr<EdtListHandler> EdtActorInspector::makeListHandler(const char* const names[16])
{
    // A null name stands for a gadget the page does not have and is not looked up. The result is
    // null, as for a name not found.
    auto find = [this](const char* name) { return name ? window->object(name) : nullptr; };
    auto* list = dynamic_cast<TavStringList*>(find(names[0]));
    auto* label = dynamic_cast<TavTextField*>(find(names[5]));
    TavReliefLabel* buttons[4];
    // The slots are fixed: 0 the list, 1 to 4 the clean, remove, replace and add buttons, 5 the
    // label field, 6 to 15 the optional gadgets.
    for (int i = 0; i < 4; i++)
        buttons[i] = dynamic_cast<TavReliefLabel*>(find(names[1 + i]));
    // These six gadgets are required. The message names the list whichever of them is missing.
    if (!list || !label || !buttons[0] || !buttons[1] || !buttons[2] || !buttons[3]) {
        if (!loadingReported_)
            TavError("Edit Object Inspector : Actor not found %s.\n", names[0]);
        loadingReported_ = true;
        return nullptr;
    }
    // The remaining gadgets may be null, each cast to its class in the order of the slots.
    return std::make_unique<EdtListHandler>(
        list, buttons[0], buttons[1], buttons[2], buttons[3], label,
        dynamic_cast<TavTextField*>(find(names[6])), dynamic_cast<TavTextField*>(find(names[7])),
        dynamic_cast<TavTextField*>(find(names[8])), dynamic_cast<TavTextField*>(find(names[9])),
        dynamic_cast<TavToggle*>(find(names[10])), dynamic_cast<TavToggle*>(find(names[11])),
        dynamic_cast<TavToggle*>(find(names[12])), dynamic_cast<TavToggle*>(find(names[13])),
        dynamic_cast<TavToggle*>(find(names[14])), dynamic_cast<TavReliefLabel*>(find(names[15])));
}

// The pages, in the order of their layers.

void EdtActorInspector::initActorClass()
{
    // When the page did not load there is nothing to bind; loadPage has already rung the bell and
    // reported it. The other init methods stop in the same way.
    if (!loadPage("edtactor.tav", "selected"))
        return;
    // flipActorFlag searches the same table by gadget name, so a new row there is bound and
    // handled without further code.
    for (const ActorFlag& flag : actorFlags)
        bind(flag.gadget, &flipActorFlag);
    bindOptionLabel("ooalignment", &balloonAlignment);
    bind("oolabel", &balloonLabel);
    bind("oobitmap", &balloonBitmap);
    bind("oomask", &balloonBitmap);
}

void EdtActorInspector::init3dActorClass()
{
    if (!loadPage("edtact3d.tav", "try"))
        return;
    for (const char* name : {"wrx", "wry", "wrz"})
        bind(name, &wheelTurned);
    for (const char* name : {"ssx", "ssy", "ssz"})
        bind(name, &sliderMoved);
    // These three have no wheel or slider, so the typed fields themselves trigger the matrix.
    for (const char* name : {"ttx", "tty", "ttz"})
        bind(name, &geometryTyped);
}

void EdtActorInspector::initReliefRectangleClass()
{
    if (!loadPage("edtrlfre.tav", "thickness"))
        return;
    bind("border", &flipBorder);
    bind("thickness", &thicknessTyped);
}

void EdtActorInspector::initReliefLabelClass()
{
    if (!loadPage("edtrlfla.tav", "label"))
        return;
    bindOptionLabel("alignment", &labelAlignment);
    bind("label", &labelTyped);
    bind("bitmap", &labelBitmap);
    bind("mask", &labelBitmap);
    bind("space", &labelSpacing);
    bind("showbackground", &flipBackground);
    bind("fittocontents", &labelFit);
}

void EdtActorInspector::initClusterClass()
{
    // This page is loaded without callbacks; its gadgets change nothing through this code.
    loadPage("edtclus.tav", "clustername");
}

void EdtActorInspector::initTextFieldClass()
{
    if (!loadPage("edttfd.tav", "text"))
        return;
    // fieldText is overloaded; the parameter type of bind selects the callback with the actor
    // argument.
    bind("text", &fieldText);
    bind("tfdreadonly", &fieldReadOnly);
    bind("pleft", &titleSide);
    bind("pright", &titleSide);
}

void EdtActorInspector::initStringListClass()
{
    if (!loadPage("edtlist.tav", "list"))
        return;
    static const char* const names[16] = {
        "list", "stlclean", "stlremove", "stlreplace", "stladd", "stllabel", "stlbitmap",
        "stlmask", "stlspace", "stlselect", "stlleft", "stlright", "stlexclusive", "stlhsb",
        "stlvsb", "stlfittocontents"};
    // Null when a required gadget is missing, so users of the handler have to test it.
    stringListHandler_ = makeListHandler(names);
}

void EdtActorInspector::initComboBoxClass()
{
    if (!loadPage("edtcombo.tav", "cbxlist"))
        return;
    // Slot 12, which is "stlexclusive" on the string list page, is null here: the combo box page
    // has no such toggle.
    static const char* const names[16] = {
        "cbxlist", "cbxclean", "cbxremove", "cbxreplace", "cbxadd", "cbxlabel", "cbxbitmap",
        "cbxmask", "cbxspace", "cbxselect", "cbxleft", "cbxright", nullptr, "cbxhsb",
        "cbxvsb", "cbxfittocontents"};
    comboBoxHandler_ = makeListHandler(names);
    bind("cbxvisibleitems", &visibleItems);
}

void EdtActorInspector::initSliderClass()
{
    if (!loadPage("edtslide.tav", "sldvalue"))
        return;
    for (const char* name : {"sldvalue", "sldminimum", "sldmaximum", "sldslidersize"})
        bind(name, &valuesTyped);
    bind("sldhorizontal", &orientation);
    bind("sldvertical", &orientation);
}

void EdtActorInspector::initScrollBarClass()
{
    if (!loadPage("edtscb.tav", "scbvalue"))
        return;
    // The same callback as on the slider page; the "scb" at the start of the names sends it to
    // this page's fields.
    for (const char* name : {"scbvalue", "scbminimum", "scbmaximum", "scbslidersize"})
        bind(name, &valuesTyped);
    bind("scbhorizontal", &orientation);
    bind("scbvertical", &orientation);
    bind("scbpageincrement", &incrementTyped);
    bind("scbincrement", &incrementTyped);
}

void EdtActorInspector::initThumbWheelClass()
{
    if (!loadPage("edtwheel.tav", "wheelc"))
        return;
    bind("wheelc", &wheelContinuous);
    bind("wheela", &wheelArrows);
}

void EdtActorInspector::initDecorClass()
{
    if (!loadPage("edtdecor.tav", "decotitle"))
        return;
    for (const char* name : {"decobar", "decotitle", "decotitleheight"})
        bind(name, &titleBar);
    for (const char* name : {"decodeco", "decoborder"})
        bind(name, &decoration);
    for (const char* name : {"decohsb", "decovsb", "decosbsize", "decovleft", "decovright",
                             "decohtop", "decohbottom"})
        bind(name, &scrollBars);
    bind("decoico", &flipIcon);
}

void EdtActorInspector::initFrameClass()
{
    if (!loadPage("edtframe.tav", "framfile"))
        return;
    bind("framfile", &frameFile);
    bind("framopen", &frameOpen);
    bind("framshow", &frameShow);
    bind("framoutlined", &frameOutlined);
    bind("framdb", &frameBuffered);
}

void EdtActorInspector::initSceneClass()
{
    if (!loadPage("edtscene.tav", "scenzbuffer"))
        return;
    for (const char* name : {"scenratio", "scenzbuffer", "scenlight", "scendither", "scentexture"})
        bind(name, &sceneSwitch);
    bind("scendraw", &sceneDraw);
}

void EdtActorInspector::initFolderClass()
{
    if (!loadPage("edtflder.tav", "fldlist"))
        return;
    // Slots 6 to 14 are null, so a folder's items have a label but no bitmap, spacing or toggles
    // to edit.
    static const char* const names[16] = {
        "fldlist", "fldclean", "fldremove", "fldreplace", "fldadd", "fldlabel", nullptr,
        nullptr,   nullptr,    nullptr,     nullptr,      nullptr,  nullptr,    nullptr,
        nullptr,   "fldfittocontents"};
    folderHandler_ = makeListHandler(names);
    bind("fldvisible", &folderCharacters);
}

void EdtActorInspector::initMenuBarClass()
{
    if (!loadPage("edtmbar.tav", "mbarlist"))
        return;
    static const char* const names[16] = {
        "mbarlist", "mbarclean", "mbarremove", "mbarreplace", "mbaradd", "mbarlabel", nullptr,
        nullptr,    nullptr,     nullptr,      nullptr,       nullptr,  nullptr,     nullptr,
        nullptr,    "mbarfittocontents"};
    menuBarHandler_ = makeListHandler(names);
}

void EdtActorInspector::init2dPolylineClass()
{
    loadPage("edtpoly.tav", "polyname");
}

void EdtActorInspector::initPopupMenuClass()
{
    if (!loadPage("edtmenu.tav", "menulabel"))
        return;
    // Dropped before the checks, so that a page with a gadget missing leaves no handler from an
    // earlier load.
    menuHandler_.reset();
    // The buttons, the label field and the toggles are needed; the other
    // fields and the fit button may be missing.
    for (const char* name : {"menuinsert", "menuseparator", "menuremove", "menulabel", "menuchecked",
                             "menuread", "menusensitive"})
        if (!dynamic_cast<TavReliefLabel*>(window->object(name))) {
            // Reported without regard to loadingReported_, and the first gadget missing ends the
            // setup.
            TavError("Edit Object Inspector : Actor not found %s.\n", name);
            return;
        }
    auto button = [this](const char* name) {
        return dynamic_cast<TavReliefLabel*>(window->object(name));
    };
    auto field = [this](const char* name) {
        return dynamic_cast<TavTextField*>(window->object(name));
    };
    auto toggle = [this](const char* name) {
        return dynamic_cast<TavToggle*>(window->object(name));
    };
    // "menubitmap", "menumask", "menucallback" and "menufittocontents" were not checked above, so
    // their arguments may be null.
    menuHandler_ = std::make_unique<EdtMenuHandler>(
        button("menuinsert"), button("menuseparator"), button("menuremove"), field("menulabel"),
        field("menubitmap"), field("menumask"), field("menucallback"), toggle("menuchecked"),
        toggle("menuread"), toggle("menusensitive"), button("menufittocontents"));
}

void EdtActorInspector::init3dShapeClass()
{
    if (loadPage("edtshape.tav", "sname"))
        bind("stex", &shapeTexture);
}

void EdtActorInspector::init3dCylinderClass()
{
    if (loadPage("edtcyl.tav", "cylname"))
        bind("cyltopbot", &cylinderEnds);
}

void EdtActorInspector::init3dConeClass()
{
    if (loadPage("edtcone.tav", "conebase"))
        bind("conebase", &coneBase);
}

void EdtActorInspector::initLinkImageClass()
{
    if (loadPage("edtlim.tav", "oriented"))
        bind("oriented", &linkOriented);
}

void EdtActorInspector::init3dLinkImageClass()
{
    loadPage("edtilim.tav", "invlink");
}

void EdtActorInspector::init3dFaceSetClass()
{
    if (loadPage("edtarea.tav", "areaf"))
        bind("areatex", &faceSetTexture);
}

void EdtActorInspector::init3dLabelClass()
{
    if (!loadPage("edtlab3d.tav", "l3height"))
        return;
    for (const char* name : {"l3label", "l3exp", "l3height", "l3basex", "l3basey", "l3upx",
                             "l3upy", "l3space", "l3visible", "l3valign", "l3halign"})
        bind(name, &label3dTyped);
    // labelPath relies on these being the names in labelPaths, both for the radio group and for
    // the value it sets.
    for (const char* name : labelPaths)
        bind(name, &labelPath);
}

void EdtActorInspector::init3dTextFieldClass()
{
    if (loadPage("edttf3d.tav", "tf3dread"))
        bind("tf3dread", &textField3dReadOnly);
}

void EdtActorInspector::initToggleClass()
{
    if (!loadPage("edttogg.tav", "tgdiamond"))
        return;
    bind("tgdiamond", &toggleDiamond);
    bind("tgmargin", &toggleMargin);
    bind("tgsize", &toggleCheckSize);
}

void EdtActorInspector::init3dTriangleStripSet()
{
    if (loadPage("edttset.tav", "tsnbfaces"))
        bind("tstex", &stripTexture);
}
