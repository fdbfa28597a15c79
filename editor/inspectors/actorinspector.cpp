// The actor inspector's window: the class of the actor shown, a "back"
// button that switches the inspector off through the editor's inspector
// command, and a "makeup" button that switches the make-up palette.
#include "editor/inspectors/actorinspector.h"

#include "editor/inspectors/callback.h"
#include "editor/shell/editor.h"
#include "editor/shell/editorwindows.h"

#include <tav/actor2d.h>
#include <tav/director.h>

#include <cstring>

namespace {

void backPressed(TavActor*, void* inspector)
{
    static_cast<EdtActorInspector*>(inspector)->editor->selectInspector();
}

void makeUpPressed(TavActor*, void* inspector)
{
    EdtEditor* editor = static_cast<EdtActorInspector*>(inspector)->editor;
    editor->showMakeUpEditor(!editor->showMakeUpEditor());
}

} // namespace

EdtActorInspector::EdtActorInspector(EdtEditor* editor) : editor(editor) {}

EdtActorInspector::~EdtActorInspector()
{
    delete window;
}

void EdtActorInspector::init()
{
    TavDirector* director = editor->director();
    window = EdtMakeWindow(editor, "Object Inspector", 260, 120);
    classLabel_ = new TavReliefLabel(director, Tav2dRect(10, 10, 240, 24), "", 0);
    classLabel_->setName("class");
    window->append(classLabel_, 0);
    struct Button
    {
        const char* name;
        int x;
        EdtCallbackFunction function;
    };
    for (const Button& b : {Button{"back", 10, &backPressed}, Button{"makeup", 140, &makeUpPressed}}) {
        auto* button = new TavButton(director, Tav2dRect(b.x, 80, 110, 28), b.name);
        button->setName(b.name);
        callbacks_.push_back(std::make_unique<EdtCallback>(this, b.function));
        button->setCallback(callbacks_.back().get());
        window->append(button, 0);
    }
}

void EdtActorInspector::show(TavActor* shown)
{
    actor = shown;
    const char* name = shown ? shown->className() : "";
    if (classLabel_ && std::strcmp(classLabel_->getText(), name) != 0)
        classLabel_->setText(name);
}

void EdtActorInspector::updateGeometry(Tav3dActor*, unsigned long) {}
