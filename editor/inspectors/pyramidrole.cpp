// A drag ends in the inspector's setters, which change the buffer's camera
// first and redraw the volume after; a drag the inspector refuses rings
// its bell there and changes nothing.
#include <editor/inspectors/pyramidrole.h>

#include <editor/inspectors/pyramidactor.h>
#include <editor/inspectors/pyramidinspector.h>


void EdtPyramidRole::activate3d(const Tav3dPoint& point, const long& index, TavActor* actor) const
{
    auto* pyramid = dynamic_cast<EdtPyramidActor*>(actor);
    if (index == -1 || !pyramid)
        return;
    EdtPyramidInspector* inspector = pyramid->inspector();
    EdtCameraVolume::Camera camera;
    if (!inspector || !inspector->volume().resolveDrag(index, point, camera))
        return;
    if (camera.lookAt)
        inspector->lookAt(camera.eye, camera.center, inspector->volume().up());
    else if (inspector->volume().isPerspective())
        inspector->perspective(camera.window, camera.nearDistance, camera.farDistance);
    else
        inspector->orthographic(camera.window, camera.nearDistance, camera.farDistance);
}

tavinitEdtPyramidRole::tavinitEdtPyramidRole()
{
    static int count = 0;
    if (count++)
        return;
    TavRegisterRoleInstance(new EdtPyramidRole);
}
