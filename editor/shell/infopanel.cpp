// The info panel: ten fields of the main window that show the selected
// actor's box, name, callback, layer and role, and that edit them.  Each
// field keeps what it shows in a cache of the editor, and a refresh writes
// a field only when its value differs from the cache or the field was
// emptied meanwhile, so that the panel is not redrawn by refreshes that
// change nothing.  The actor inspector and the make-up palette that fits
// the current buffer (2D or 3D) are told of each new selection too.
#include "editor/shell/editor.h"

#include "editor/buffers/buffer.h"
#include "editor/buffers/wallshook.h"
#include "editor/inspectors/actorinspector.h"
#include "editor/inspectors/palettetool.h"
#include "editor/shell/editorwindows.h"

#include <tav/actor2d.h>
#include <tav/director.h>

#include <cstring>

namespace {

// Above this a size or a place no longer fits the window system's
// coordinates.
const long largestCoordinate = 32767;

const char* const tooDeep = "Whaaooouuhh ! (layer > 1000) !!!!";

TavTextField* field(TavStage* stage, const char* name)
{
    return dynamic_cast<TavTextField*>(stage->object(name));
}

bool isEmpty(const TavTextField* f)
{
    return !*f->getText();
}

// Writes the number into the field when it differs from what the field
// last showed or the field is empty.
void showInt(TavStage* stage, const char* name, int value, int cache)
{
    TavTextField* f = field(stage, name);
    if (f && (value != cache || isEmpty(f)))
        f->setValue(value);
}

void showFloat(TavStage* stage, const char* name, float value, float cache, bool& changed)
{
    TavTextField* f = field(stage, name);
    if (!f || (value == cache && !isEmpty(f)))
        return;
    changed = changed || value != cache;
    f->setValue(value, "%.3f");
}

void showText(TavStage* stage, const char* name, const char* text, std::string& cache)
{
    TavTextField* f = field(stage, name);
    if (f && (cache != text || std::strcmp(f->getText(), text) != 0))
        f->setText(text);
    cache = text;
}

void clear(TavStage* stage, const char* name)
{
    if (TavTextField* f = field(stage, name))
        if (!isEmpty(f))
            f->setText("");
}

const char* roleName(const TavActor* actor)
{
    const TavRole* role = actor->getRole();
    return role && *role->className() ? role->className() : "None";
}

} // namespace

void EdtEditor::updateInfo()
{
    TavActor* actor = liveSelection();
    if (!actor || !current)
        return;
    if (current->stage())
        update2dInfo();
    else if (current->theater)
        update3dInfo();
    if (inspector)
        inspector->show(actor);
    if (current->is3d && palette3d)
        palette3d->show(actor);
    if (!current->is3d && palette2d)
        palette2d->show(actor);
}

void EdtEditor::update2dInfo()
{
    auto* actor = dynamic_cast<Tav2dActor*>(selection);
    if (!actor)
        return;
    Tav2dRect r = actor->bbox2d();
    showInt(stage, "x", r.x, info2d.x);
    showInt(stage, "y", r.y, info2d.y);
    showInt(stage, "w", r.width, info2d.w);
    showInt(stage, "h", r.height, info2d.h);
    clear(stage, "z");
    clear(stage, "d");
    info2d = {r.x, r.y, r.width, r.height};
    updateCommon();
}

void EdtEditor::update3dInfo()
{
    Tav3dBox v = selection->bbox3d(1);
    bool changed = false;
    showFloat(stage, "x", v.x, info3d.x, changed);
    showFloat(stage, "y", v.y, info3d.y, changed);
    showFloat(stage, "z", v.z, info3d.z, changed);
    showFloat(stage, "w", v.width, info3d.w, changed);
    showFloat(stage, "h", v.height, info3d.h, changed);
    showFloat(stage, "d", v.depth, info3d.d, changed);
    if (changed && inspector && inspector->actor == selection &&
        selection->isSubtypeOf("Tav3dActor"))
        inspector->updateGeometry(static_cast<Tav3dActor*>(selection), 0);
    info3d = {v.x, v.y, v.z, v.width, v.height, v.depth};
    updateCommon();
}

void EdtEditor::updateCommon()
{
    showText(stage, "name", selection->getName(), infoName);
    showText(stage, "callback", selection->getCallbackName(), infoCallback);
    showText(stage, "role", roleName(selection), infoRole);
    auto layer = (unsigned short)selection->layer();
    if (layer != infoLayer) {
        if (TavTextField* f = field(stage, "layer"))
            f->setValue(layer);
        infoLayer = layer;
    }
    setMessage(selection->className());
}

void EdtEditor::emptyInfo()
{
    stage->beginDrawing();
    for (const char* name : {"x", "y", "z", "w", "h", "d", "name", "callback", "layer", "message"})
        if (TavTextField* f = field(stage, name))
            f->setText("");
    if (TavTextField* role = field(stage, "role"))
        role->setText("None");
    stage->flushDrawing(1);
    infoName.clear();
    infoCallback.clear();
    infoRole.clear();
    lastMessage.clear();
    infoLayer = 65535;
    info2d = Info2d();
    info3d = Info3d();
    if (inspector)
        inspector->show(nullptr);
    if (palette3d)
        palette3d->show(nullptr);
    if (palette2d)
        palette2d->show(nullptr);
    if (current && current->wallsHook)
        current->wallsHook->shadow(nullptr);
}

namespace {

// Applies the number typed into a 2D actor's field.  A place or a size the
// window system cannot hold, or a size for an actor without one, is
// refused with the bell.
struct Edit2d
{
    Tav2dActor* actor;
    long n;

    bool move(int shown, float dx, float dy) const
    {
        if (n < -largestCoordinate || n > largestCoordinate)
            return false;
        actor->apply2d(Tav2dMatrix(1, 0, 0, 1, dx * float(n - shown), dy * float(n - shown)));
        return true;
    }
    // Keeps the left (top) edge in place.
    bool scale(int shown, int edge, bool across) const
    {
        if (n < 1 || n > largestCoordinate || shown <= 0)
            return false;
        float s = float(n) / float(shown);
        actor->apply2d(across ? Tav2dMatrix(s, 0, 0, 1, (1 - s) * float(edge), 0)
                              : Tav2dMatrix(1, 0, 0, s, 0, (1 - s) * float(edge)));
        return true;
    }
};

} // namespace

void EdtEditor::callbackInfo(unsigned char letter)
{
    TavActor* actor = liveSelection();
    if (!actor || !current) {
        const char* name = nullptr;
        for (const char* n : {"x", "y", "z", "w", "h", "d", "name", "callback", "layer", "role"})
            if ((unsigned char)n[0] == letter)
                name = n;
        if (TavTextField* f = name ? field(stage, name) : nullptr)
            f->setText(letter == 'r' ? "None" : "");
        return;
    }
    setMessage("");
    auto* actor2d = dynamic_cast<Tav2dActor*>(actor);
    const char geometry[] = "xyzwhd";
    if (std::strchr(geometry, letter) && letter) {
        const char name[] = {char(letter), 0};
        TavTextField* f = field(stage, name);
        if (!f)
            return;
        if (current->is3d || !actor2d) {
            Tav3dBox v = actor->bbox3d(1);
            const float values[] = {v.x, v.y, v.z, v.width, v.height, v.depth};
            f->setValue(values[std::strchr(geometry, letter) - geometry], "%.3f");
            setMessage("Not allowed.");
            return;
        }
        if (letter == 'z' || letter == 'd') {
            setMessage("Not allowed.");
            f->setText("");
            return;
        }
        Tav2dRect r = actor2d->bbox2d();
        Edit2d edit{actor2d, f->getIntValue()};
        bool applied = letter == 'x'   ? edit.move(r.x, 1, 0)
                       : letter == 'y' ? edit.move(r.y, 0, 1)
                       : letter == 'w' ? edit.scale(r.width, r.x, true)
                                       : edit.scale(r.height, r.y, false);
        if (!applied)
            director()->bell(0);
        r = actor2d->bbox2d();
        f->setValue(letter == 'x' ? r.x : letter == 'y' ? r.y : letter == 'w' ? r.width : r.height);
        return;
    }
    switch (letter) {
    case 'n':
        if (TavTextField* f = field(stage, "name"))
            actor->setName(*f->getText() ? f->getText() : nullptr);
        break;
    case 'c':
        if (TavTextField* f = field(stage, "callback"))
            actor->setCallbackName(*f->getText() ? TavGetKey(f->getText(), 1) : nullptr);
        break;
    case 'l':
        if (TavTextField* f = field(stage, "layer")) {
            long n = f->getIntValue();
            bool tooLarge = n < 0 || n > 1000;
            if (tooLarge) {
                n = 1000;
                director()->bell(0);
            }
            actor->setLayer(int(n));
            f->setValue(int(n));
            // A 3D actor's change refreshes the panel through the buffer's
            // hook, which names the actor's class in the message field:
            // the warning comes after it, so that it is the one left.
            if (tooLarge)
                setMessage(tooDeep);
        }
        break;
    case 'r':
        if (TavTextField* f = field(stage, "role")) {
            infoRole.clear();
            std::string text = f->getText();
            if (text.empty() || text == "None")
                actor->setRole(nullptr);
            else
                actor->setRole(text == "Default" ? actor->defaultRole() : text.c_str());
            f->setText(roleName(actor));
        }
        break;
    }
}

void EdtEditor::showMakeUpEditor(unsigned long on)
{
    if (!on) {
        if (palette3d)
            palette3d->window->hide();
        if (palette2d)
            palette2d->window->hide();
        return;
    }
    TavActor* actor = liveSelection();
    if (!actor || !current)
        return;
    if (current->is3d) {
        if (!palette3d)
            palette3d = new Edt3dPaletteTool(this);
        palette3d->show(actor);
        _Edt_Show(palette3d->window);
    } else if (palette2d) {
        palette2d->show(actor);
        _Edt_Show(palette2d->window);
    }
}

int EdtEditor::showMakeUpEditor() const
{
    if (!selection || !current)
        return 0;
    const TavStage* window = current->is3d ? (palette3d ? palette3d->window : nullptr)
                                           : (palette2d ? palette2d->window : nullptr);
    return window && (window->isShown() || window->isIconified());
}
