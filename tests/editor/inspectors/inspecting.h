// An editor built in the test's process with one buffer and its actor
// inspector shown, and the ways the inspector tests select an actor, read
// the pages' gadgets and type into them.
#ifndef TESTS_EDITOR_INSPECTORS_INSPECTING_H
#define TESTS_EDITOR_INSPECTORS_INSPECTING_H

#include "editor/editortest.h"

#include <editor/buffers/buffer.h>
#include <editor/inspectors/actorinspector.h>
#include <editor/inspectors/edtfolder.h>

#include <string>
#include <vector>

namespace inspectortest {

using editortest::InProcess;

// An editor with one buffer of the kind asked and its inspector shown.
struct Inspecting
{
    explicit Inspecting(bool is3d = false)
    {
        if (is3d)
            e.editor->create3dBuffer("inspected", 0);
        else
            e.editor->create2dBuffer("inspected");
        inspector = e.editor->inspector;
        e.editor->selectInspector();
        e.waitFor([&] { return inspector->window->isShown() != 0; });
    }

    // Puts the actor in the buffer and makes it the editor's only
    // selection, as a click on it would: an actor left selected before it
    // would be taken up again by the editor's selection watch.
    void select(TavActor* actor)
    {
        if (auto* actor3d = dynamic_cast<Tav3dActor*>(actor)) {
            e.editor->current->theater->deSelect();
            e.editor->current->theater->append(actor3d);
        } else {
            e.editor->current->stage()->deSelect();
            e.editor->current->stage()->append(static_cast<Tav2dActor*>(actor), 0);
        }
        actor->setSelected(1);
        e.editor->currentSelection(actor);
    }

    template <class T> T* gadget(const char* name)
    {
        return dynamic_cast<T*>(inspector->window->object(name));
    }
    std::string text(const char* name)
    {
        auto* field = gadget<TavTextField>(name);
        return field ? field->getText() : "<missing " + std::string(name) + ">";
    }
    EdtFolder* folder() { return gadget<EdtFolder>("folder"); }

    // Types into the named field of the window, then Return.
    void type(const char* name, const std::string& typed)
    {
        e.click(inspector->window, name);
        e.screen().clearField();
        e.screen().type(typed + "\r");
        e.pump();
    }
    // Waits for the pages of the class chain to show.
    bool showsChain(const std::vector<std::string>& chain)
    {
        return e.waitFor([&] {
            return inspector->classNames() == chain && folder() &&
                   folder()->getLabels().size() == chain.size();
        });
    }

    // Shows the page of the class chain's entry i by a click on its tab.
    bool showTab(int i)
    {
        Tav2dRect tab = folder()->tabBox(i);
        e.screen().click(inspector->window->xWindow(), tab.x + tab.width / 2,
                         tab.y + tab.height / 2);
        return e.waitFor([&] { return inspector->shownPages()[i]->isVisible() != 0; });
    }

    InProcess e;
    EdtActorInspector* inspector = nullptr;
};

} // namespace inspectortest

#endif
