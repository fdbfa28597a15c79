// The fitted camera looks down -z at the centre of the contents' box from
// 3r away, r being the half diagonal of the box, with a square window of
// side 2r in the plane looked at and a far distance of 8r; the near
// distance of 0 lets the toolkit choose one just before the eye.  The
// default lights: two white ones along the diagonal, one each way, and a
// dim one that stays with the viewer and shines along its line of sight.
#include <vrml/vrmlstaging.h>
#include <vrml/vrmltheater.h>

#include <cmath>

void VrmlFitCamera(TavScene* scene, const TavTheater* theater)
{
    TavCamera* camera = scene->currentCamera();
    Tav3dBox box = theater->count() ? theater->contentsBBox(0) : Tav3dBox();
    float cx = float(box.x + box.width * 0.5), cy = float(box.y + box.height * 0.5),
          cz = float(box.z + box.depth * 0.5);
    double dx = cx - box.x, dy = cy - box.y, dz = cz - box.z;
    float r = float(std::sqrt(dx * dx + dy * dy + dz * dz));
    if (box.empty || !(r > 0)) {
        camera->setView(Tav3dPoint(0, 0, 2), Tav3dPoint(0, 0, 0), Tav3dVector(0, 1, 0));
        return;
    }
    camera->setView(Tav3dPoint(cx, cy, cz + 3 * r), Tav3dPoint(cx, cy, cz), Tav3dVector(0, 1, 0));
    camera->setWindow(-r, -r, 2 * r, 2 * r, 0, 8 * r);
}

void VrmlLightScene(TavScene* scene, TavVrmlTheater* theater)
{
    if (!theater->lights().empty()) {
        for (TavLight* light : theater->lights())
            scene->add(light);
        theater->emptyLights(0);
        return;
    }
    struct Default
    {
        TavRGB color;
        Tav3dVector direction;
        int fixed;
    } lights[] = {{TavRGB(1, 1, 1), Tav3dVector(2, 2, 2), 0},
                  {TavRGB(1, 1, 1), Tav3dVector(-2, -2, -2), 0},
                  {TavRGB(0.4f, 0.4f, 0.4f), Tav3dVector(0, 0, -4), 1}};
    for (const Default& d : lights) {
        auto* light = new TavDirectionalLight(d.color, 1, d.direction);
        light->fixed(d.fixed);
        scene->add(light);
    }
}
