// The named callbacks of the main window: three tables that bind each name
// of the panel file to one command of the editor.  The tool bar's
// callbacks find the editor through the user word of the stage of the
// actor that fired (the menus' items fire without a stage, so the menu
// bar's hold the editor themselves); every command goes through the
// editor's table of virtual operations, except quitting and the
// getting-started window.
#include "editor/shell/editor.h"

#include "editor/inspectors/callback.h"

#include <tav/actor2d.h>
#include <tav/combobox.h>
#include <tav/stage.h>

#include <cstdint>

namespace {

struct Binding
{
    const char* name;
    EdtCallbackFunction function;
};

EdtEditor* editorOf(TavActor* actor)
{
    TavStage* stage = actor ? actor->stage() : nullptr;
    return stage ? static_cast<EdtEditor*>(stage->getUserData()) : nullptr;
}

EdtEditor* held(void* editor)
{
    return static_cast<EdtEditor*>(editor);
}

// The test toggle asks for the other mode; when the editor refuses, the
// toggle is turned back so that it shows the real mode.
void testPressed(TavActor* actor, void*)
{
    EdtEditor* editor = editorOf(actor);
    if (!editor)
        return;
    unsigned long before = editor->testing;
    editor->testMode(!before);
    auto* toggle = dynamic_cast<TavToggle*>(actor);
    if (editor->testing == before && toggle)
        toggle->setInverted(!toggle->isInverted());
}

void invert(TavActor* actor)
{
    if (auto* toggle = dynamic_cast<TavToggle*>(actor))
        toggle->setInverted(!toggle->isInverted());
}

void selectPressed(TavActor* actor, void*)
{
    EdtEditor* editor = editorOf(actor);
    if (!editor)
        return;
    if (editor->testing) {
        editor->testMode(0);
        invert(editor->stage->object("test"));
        invert(actor);
    } else
        editor->selectMode();
}

// The chooser's entry is deselected after use, so that choosing the same
// one again fires again.
void producerChosen(TavActor* actor, void*)
{
    EdtEditor* editor = editorOf(actor);
    auto* field = dynamic_cast<TavTextField*>(actor);
    if (!editor || !field)
        return;
    editor->setProducer(field->getText());
    if (auto* combo = dynamic_cast<TavComboBox*>(actor))
        if (combo->getFirstSelectedItem() >= 0)
            combo->setSelectedItem(-1, 0);
}

void demoPressed(TavActor* actor, void* number)
{
    if (EdtEditor* editor = editorOf(actor))
        editor->launchDemo((unsigned short)reinterpret_cast<std::uintptr_t>(number));
}

const Binding toolBar[] = {
    {"cbhand1", [](TavActor* a, void*) { if (EdtEditor* e = editorOf(a)) e->create2dBuffer(nullptr); }},
    {"cbhand2", [](TavActor* a, void*) { if (EdtEditor* e = editorOf(a)) e->create3dBuffer(nullptr, 0); }},
    {"cbhand3", [](TavActor* a, void*) { if (EdtEditor* e = editorOf(a)) e->read2dFile(); }},
    {"cbhand4", [](TavActor* a, void*) { if (EdtEditor* e = editorOf(a)) e->read3dFile(); }},
    {"cbhand5", [](TavActor* a, void*) { if (EdtEditor* e = editorOf(a)) e->readVrmlFile(); }},
    {"cbhand6", [](TavActor* a, void*) { if (EdtEditor* e = editorOf(a)) e->version(); }},
    {"cbhand7", [](TavActor* a, void*) { if (EdtEditor* e = editorOf(a)) EdtQuit(e); }},
    {"cbfolder", [](TavActor* a, void*) { if (EdtEditor* e = editorOf(a)) e->selectFolderIndex(); }},
    {"cb2ddoor", [](TavActor* a, void*) { if (EdtEditor* e = editorOf(a)) e->twoDeeDoor(); }},
    {"cb3ddoor", [](TavActor* a, void*) { if (EdtEditor* e = editorOf(a)) e->threeDeeDoor(); }},
    {"cbfun", [](TavActor* a, void*) { if (EdtEditor* e = editorOf(a)) e->playCartoon(); }},
    {"cbtest", &testPressed},
    {"cbselect", &selectPressed},
    {"cbproducer", &producerChosen},
    {"cbinspector", [](TavActor* a, void*) { if (EdtEditor* e = editorOf(a)) e->selectInspector(); }},
};

// The demo buttons and the programs' numbers; 6 is the class browser of
// the menu bar.
const struct
{
    const char* name;
    unsigned short number;
} demos[] = {{"cbdemo1", 1}, {"cbdemo2", 2}, {"cbdemo3", 3}, {"cbdemo4", 4}, {"cbdemo5", 5},
             {"cbdemo6", 7}, {"cbdemo7", 8}, {"cbdemo8", 9}, {"cbdemo9", 10}};

const Binding menuBar[] = {
    {"cbinsert", [](TavActor*, void* e) { held(e)->insert(); }},
    {"cbsave", [](TavActor*, void* e) { held(e)->save(); }},
    {"cbsaveas", [](TavActor*, void* e) { held(e)->saveAs(); }},
    {"cbprint", [](TavActor*, void* e) { held(e)->print(); }},
    {"cbquit", [](TavActor*, void* e) { EdtQuit(held(e)); }},
    {"cbaboutv", [](TavActor*, void* e) { held(e)->version(); }},
    {"cbabouta", [](TavActor*, void* e) { held(e)->authors(); }},
    {"cbclassbrowser", [](TavActor*, void* e) { held(e)->launchDemo(6); }},
    {"cbcut", [](TavActor*, void* e) { held(e)->cut(); }},
    {"cbcopy", [](TavActor*, void* e) { held(e)->copy(); }},
    {"cbpaste", [](TavActor*, void* e) { held(e)->paste(); }},
    {"cbempty", [](TavActor*, void* e) { held(e)->empty(); }},
    {"cbselectall", [](TavActor*, void* e) { held(e)->selectAll(); }},
    {"cbshowlayer", [](TavActor*, void* e) { held(e)->showLayer(); }},
    {"cbhidelayer", [](TavActor*, void* e) { held(e)->hideLayer(); }},
    {"cbcpp", [](TavActor*, void* e) { held(e)->cpp(); }},
    {"cbaccelerators", [](TavActor*, void* e) { held(e)->accelerators(); }},
    {"cbquickgs", [](TavActor*, void* e) { held(e)->showGS(1); }},
    {"cbstart", [](TavActor*, void* e) { held(e)->playerStart(); }},
    {"cbstop", [](TavActor*, void* e) { held(e)->playerStop(); }},
    {"cbplay", [](TavActor*, void* e) { held(e)->playerPlay(); }},
    {"cbdelay", [](TavActor*, void* e) { held(e)->playerDelay(); }},
    {"cbplayeropen", [](TavActor*, void* e) { held(e)->playerOpen(); }},
    {"cbplayersave", [](TavActor*, void* e) { held(e)->playerSave(); }},
};

// The info fields, by name; the letter of each is the name's first.
const char* const infoFields[] = {"x", "y", "z", "w", "h", "d", "name", "callback", "layer",
                                  "role"};

void infoEdited(TavActor* field, void* editor)
{
    held(editor)->callbackInfo((unsigned char)field->getName()[0]);
}

} // namespace

void EdtEditor::registerCallbacks()
{
    for (const Binding& b : toolBar) {
        callbacks_.push_back(std::make_unique<EdtCallback>(nullptr, b.function));
        stage->registerCallback(b.name, callbacks_.back().get());
    }
    for (const auto& demo : demos) {
        void* number = reinterpret_cast<void*>(std::uintptr_t(demo.number));
        callbacks_.push_back(std::make_unique<EdtCallback>(number, &demoPressed));
        stage->registerCallback(demo.name, callbacks_.back().get());
    }
}

void EdtEditor::registerMenuBarCallbacks()
{
    for (const Binding& b : menuBar) {
        callbacks_.push_back(std::make_unique<EdtCallback>(this, b.function));
        stage->registerCallback(b.name, callbacks_.back().get());
    }
}

void EdtEditor::setInfoCallbacks()
{
    for (const char* name : infoFields)
        if (TavActor* field = stage->object(name)) {
            callbacks_.push_back(std::make_unique<EdtCallback>(this, &infoEdited));
            field->setCallback(callbacks_.back().get());
        }
}
