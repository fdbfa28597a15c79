// The line gadgets hand the palette the director's style or pattern of the
// typed name, null for a name it does not know, and the typed width as it
// is; the palette decides what reaches the selected actor.  The selection
// is the editor's, so a palette that shows a make-up acts on whatever the
// editor has selected now.
#include <editor/inspectors/makeuppalette.h>

#include <editor/inspectors/palettegadget.h>
#include <editor/shell/editor.h>

#include <tav/actor2d.h>
#include <tav/director.h>
#include <tav/makeup.h>

namespace {

// Passes what is typed in the line gadgets on to the editor's selected actor, and keeps count of
// the make-up on show. The free functions are gadget callbacks that receive the palette as their
// data, convert the field's text and call the matching update method. Those methods act only while
// selecting() holds, which depends on the state that takeMakeUp() and forgetMakeUp() set.
EdtMakeUpPalette* paletteOf(void* data)
{
    return static_cast<EdtMakeUpPalette*>(data);
}

void LineStyleChanged(TavActor* actor, void* data)
{
    if (auto* field = dynamic_cast<TavTextField*>(actor))
        paletteOf(data)->update(actor->director()->lineStyle(field->getText()));
}

void LineWidthChanged(TavActor* actor, void* data)
{
    if (auto* field = dynamic_cast<TavTextField*>(actor))
        paletteOf(data)->updateLineWidth(int(field->getIntValue()));
}

void PatternChanged(TavActor* actor, void* data)
{
    if (auto* field = dynamic_cast<TavTextField*>(actor))
        paletteOf(data)->update(actor->director()->pattern(field->getText()));
}

} // namespace

EdtMakeUpPalette::EdtMakeUpPalette(EdtEditor* editor, const char* panelFile)
    : editor_(editor), panelFile_(panelFile)
{
}

EdtMakeUpPalette::~EdtMakeUpPalette()
{
    if (makeUp_)
        makeUp_->unref();
    for (TavCallback* callback : callbacks_)
        delete callback;
}

TavDirector* EdtMakeUpPalette::director() const
{
    return editor_->director();
}

int EdtMakeUpPalette::selecting() const
{
    return showing_ && editor_->selection;
}

int EdtMakeUpPalette::takeMakeUp(TavActor* actor)
{
    // showing_ is tested as well because null is a valid make-up to show: otherwise a first actor
    // without one would match the initial null and its gadgets would never be filled.
    if (showing_ && actor->makeUp() == makeUp_)
        return 0;
    if (makeUp_)
        makeUp_->unref();
    makeUp_ = actor->makeUp();
    if (makeUp_)
        makeUp_->ref();
    showing_ = 1;
    return 1;
}

void EdtMakeUpPalette::forgetMakeUp()
{
    // Clearing the pointer after the release keeps the destructor from giving back the same
    // reference twice.
    if (makeUp_)
        makeUp_->unref();
    makeUp_ = nullptr;
    showing_ = 0;
}

TavCallback* EdtMakeUpPalette::keep(void* data, EdtCallbackFunction function)
{
    callbacks_.push_back(new EdtCallback(data, function));
    return callbacks_.back();
}

void EdtMakeUpPalette::bindLineGadgets()
{
    struct
    {
        const char* name;
        EdtCallbackFunction handler;
    } handlers[] = {
        {"linestyle", LineStyleChanged}, {"linewidth", LineWidthChanged}, {"pattern", PatternChanged}};
    // The gadgets are looked up in window, so it must be made before this call. A gadget that is
    // not found is passed over.
    for (const auto& h : handlers)
        if (auto* g = EdtPaletteGadget<TavActor>(window, panelFile_, h.name))
            g->setCallback(keep(this, h.handler));
}

void EdtMakeUpPalette::update(TavLineStyle* style)
{
    // This test comes first, so an unknown name typed with nothing selected is ignored without a
    // bell.
    if (!selecting())
        return;
    if (!style) {
        director()->bell(0);
        return;
    }
    editor_->selection->setLineStyle(style);
}

void EdtMakeUpPalette::updateLineWidth(int width)
{
    if (!selecting())
        return;
    // Both ends are allowed: 0 and 10 pass, -1 and 11 are refused. The cast below therefore loses
    // nothing.
    if (width < 0 || width > 10) {
        director()->bell(0);
        editor_->setMessage("Line width outbounds [0..10]");
        return;
    }
    editor_->selection->setLineWidth((unsigned short)width);
}

void EdtMakeUpPalette::update(TavPattern* pattern)
{
    if (!selecting())
        return;
    // The selected actor keeps its present pattern when the name was unknown.
    if (!pattern) {
        director()->bell(0);
        return;
    }
    editor_->selection->setPattern(pattern);
}
