// The palette's texture window changes the inspected actor only through
// apply, and keeps the actor inspector's texture toggle in step with it.
#include <editor/inspectors/texturepalette.h>

#include <editor/inspectors/actorinspector.h>
#include <editor/inspectors/palette3d.h>
#include <editor/shell/editor.h>

#include <tav/actor2d.h>
#include <tav/shape.h>

void EdtTextureInpector::apply()
{
    TavActor* actor = getInspectedActor();
    if (!actor || !getSampleActor())
        return;
    TavTextureInspector::apply();
    EdtActorInspector* inspector = palette ? palette->editor()->inspector : nullptr;
    TavStage* window = inspector ? inspector->window : nullptr;
    if (auto* toggle = dynamic_cast<TavToggle*>(window ? window->object("textureon") : nullptr))
        toggle->setInverted(actor->isTextured());
}
