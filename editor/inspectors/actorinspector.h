// EdtActorInspector: the window "Object Inspector" that shows the selected
// actor's properties.  The editor makes it once at start-up, shows it with
// each new selection and switches its window with the inspector command.
#ifndef EDITOR_INSPECTORS_ACTORINSPECTOR_H
#define EDITOR_INSPECTORS_ACTORINSPECTOR_H

#include <memory>
#include <vector>

class EdtCallback;
class EdtEditor;
class Tav3dActor;
class TavActor;
class TavReliefLabel;
class TavStage;

class EdtActorInspector
{
public:
    explicit EdtActorInspector(EdtEditor* editor);
    ~EdtActorInspector();
    EdtActorInspector(const EdtActorInspector&) = delete;
    EdtActorInspector& operator=(const EdtActorInspector&) = delete;

    // Builds the window, not yet shown.
    void init();
    // Shows the actor's class; null shows a blank page.
    void show(TavActor* actor);
    // The 3D actor moved: its geometry fields follow.
    void updateGeometry(Tav3dActor* actor, unsigned long);

    EdtEditor* editor;
    TavStage* window = nullptr;
    // Set while the editor shows the window.
    unsigned long active = 0;
    TavActor* actor = nullptr;

private:
    TavReliefLabel* classLabel_ = nullptr;
    std::vector<std::unique_ptr<EdtCallback>> callbacks_;
};

#endif
