/*
 * Presets for a 3D view, applied to a scene or select producer the caller passes in; no state is
 * kept here, but each lighting call adds three more lights, so a scene should get it once.
 */
#include "editor/buffers/sceneviews.h"

#include <tav/camera.h>
#include <tav/light.h>
#include <tav/scene.h>
#include <tav/selectproducer.h>

void EdtDefaultCameraAndLights(TavScene* scene, float greyZ)
{
    TavCamera* camera = scene->currentCamera();
    camera->setView(Tav3dPoint(0, 0, 2.5f), Tav3dPoint(0, 0, 0), Tav3dVector(0, 1, 0));
    // With the eye at z 2.5, the depth range 1 to 10 shows z from 1.5 down to -7.5.
    camera->perspective(45.0, 1.0, 1.0, 10.0);
    struct
    {
        TavRGB color;
        Tav3dVector direction;
        int fixed;
    } const lights[] = {{TavRGB(1, 1, 1), Tav3dVector(2, 2, 2), 0},
                        {TavRGB(1, 1, 1), Tav3dVector(-2, -2, -2), 0},
                        {TavRGB(0.4f, 0.4f, 0.4f), Tav3dVector(0, 0, greyZ), 1}};
    for (const auto& l : lights) {
        auto* light = new TavDirectionalLight(l.color, 1, l.direction);
        // Only the grey entry is fixed; a sub view passes greyZ -4, giving it the direction (0, 0,
        // -4).
        light->fixed(l.fixed);
        scene->add(light);
    }
    scene->allowLighting(1);
    scene->allowTexture(1);
    scene->useZBuffer(1);
    scene->useDoubleBuffer(1);
}

void EdtOpaqueChain(TavSelectProducer* producer, int on)
{
    // The braced list needs one common pointer type from all five getters, and none may be null.
    for (TavSubProducer* sub : {producer->getMoveProducer(), producer->getReshapeProducer(),
                                producer->getPolylineProducer(), producer->getTrackBallProducer(),
                                producer->getRotationProducer()})
        sub->opaque = on;
}

void EdtMark3dSelections(TavSelectProducer* producer)
{
    producer->setSelectionMarks(1, 6);
}
