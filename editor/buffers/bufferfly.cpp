// The buffer's fly along a spline path.  The mobile, its camera (a wide
// one, the scene's camera 1 in a new scene) and the timer are made at the
// first fly and kept: later flies move them to the path then selected, and
// the timer goes on from the parameter it stopped at.  The scene keeps the
// riding camera out of its files, so that a scene saved in flight opens in
// the view the user had before it.  The fly hook, installed with the
// mobile, stops the fly whenever the path leaves the theater, so that no
// tick ever reads a deleted path.
#include "editor/buffers/buffer.h"

#include "editor/buffers/fly.h"
#include "editor/shell/editor.h"

#include <tav/camera.h>
#include <tav/dialogs.h>
#include <tav/scene.h>
#include <tav/spline.h>
#include <tav/theater.h>

namespace {

const int flyPeriod = 25;

// Added at the first fly after the scene's own cameras, which the flight
// leaves where they were.
TavCamera* ridingCamera(TavScene* scene)
{
    for (unsigned i = 0; i < scene->camerasCardinal(); i++)
        if (!scene->camera(i)->isPersistent())
            return scene->getCamera(i);
    TavCamera* riding = scene->defaultCamera();
    riding->perspective(115.0, 1.0, 0.001, 100.0);
    riding->setPersistent(0);
    scene->add(riding);
    return riding;
}

unsigned indexOf(const TavScene* scene, const TavCamera* camera)
{
    unsigned i = 0;
    while (i < scene->camerasCardinal() && scene->camera(i) != camera)
        i++;
    return i;
}

} // namespace

Tav3dSplinePath* EdtBuffer::flownPath()
{
    if (!theater || !scene)
        return nullptr;
    TavActor* first = theater->selection(0);
    if (first && first->isSubtypeOf("Tav3dSplinePath"))
        return static_cast<Tav3dSplinePath*>(first);
    // The menu turned the chosen item's mark over; the mode stays, and so
    // must the marks.
    markFly();
    TavQuestionDialog warning(director(), "Please select a 3D spline before.\n");
    warning.stage()->setTopMost(editor->stage);
    warning.setTitle("Warning");
    warning.get(0, 1);
    return nullptr;
}

void EdtBuffer::setFlyMobile()
{
    if (Tav3dSplinePath* path = flownPath())
        startFly(path, 0);
}

void EdtBuffer::setFlyObserver()
{
    if (Tav3dSplinePath* path = flownPath())
        startFly(path, 1);
}

void EdtBuffer::startFly(Tav3dSplinePath* path, int observer)
{
    theater->beginDrawing();
    if (!mobile) {
        mobile = new EdtMobile(path, ridingCamera(scene));
        theater->append(mobile, 0);
        if (!flyHook_) {
            flyHook_ = std::make_unique<EdtFlyHook>(this);
            theater->install(flyHook_.get());
        }
    } else
        mobile->setPath(path);
    mobile->setVisible(1);
    if (!flyTimer) {
        flyTimer = new EdtFlyTimer(mobile);
        flyTimer->run(0, flyPeriod);
    } else {
        flyTimer->suspend();
        flyTimer->mobile = mobile;
        flyTimer->run(0, int(flyTimer->delay()));
    }
    mobile->observer = observer;
    scene->useCamera(observer ? indexOf(scene, mobile->camera()) : scene->savedCameraIndex());
    theater->flushDrawing(1);
    markFly();
}

// The timer stops before the path is taken from the mobile, so that no
// tick runs without one.
void EdtBuffer::setFlyOff()
{
    if (flyTimer) {
        flyTimer->suspend();
        flyTimer->mobile = nullptr;
    }
    if (mobile) {
        mobile->setVisible(0);
        mobile->setPath(nullptr);
    }
    if (scene)
        scene->useCamera(scene->savedCameraIndex());
    markFly();
}

unsigned EdtBuffer::flyMode() const
{
    if (!flyTimer || !flyTimer->mobile)
        return 0;
    return flyTimer->mobile->observer ? 2 : 1;
}
