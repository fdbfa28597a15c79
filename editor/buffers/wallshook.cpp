// The walls hook.  The walls are one toolkit actor that the hook owns and
// draws first, without the depth buffer, so that everything else lies in
// front of them.  The shadow is the selected actor drawn again, flattened
// along each wall's axis onto the wall's plane, in a dark stippled
// make-up, on the walls whose inner side faces the viewer: a face's three
// corners, mapped to the window (y down), turn clockwise on the screen
// exactly when its inside is seen.
//
// The hook refits the walls when the theater's contents change and the
// box they need is another, and forgets the shadowed actor the moment it
// leaves the theater, whoever removes it.
#include "editor/buffers/wallshook.h"

#include "editor/buffers/buffer.h"

#include <tav/director.h>
#include <tav/makeup.h>
#include <tav/scene.h>
#include <tav/theater.h>
#include <tav/walls.h>

#include <cmath>

namespace {

// The smallest box the walls take: from -1 to 1 on each axis.
Tav3dBox unitBox()
{
    Tav3dBox box;
    box.add(Tav3dPoint(-1, -1, -1));
    box.add(Tav3dPoint(1, 1, 1));
    return box;
}

bool sameBox(const Tav3dBox& a, const Tav3dBox& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.width == b.width &&
           a.height == b.height && a.depth == b.depth;
}

Tav3dBox extended(Tav3dBox box, const Tav3dBox& by)
{
    if (by.empty)
        return box;
    box.add(Tav3dPoint(by.x, by.y, by.z));
    box.add(Tav3dPoint(by.x + by.width, by.y + by.height, by.z + by.depth));
    return box;
}

// One wall of the box: three of its corners, its plane and the direction
// along which the shadow falls onto it.
struct Face
{
    Tav3dPoint corners[3];
    TavPlane plane;
    Tav3dVector axis;
};

void faces(const Tav3dBox& b, Face out[6])
{
    float x0 = b.x, y0 = b.y, z0 = b.z, x1 = b.x + b.width, y1 = b.y + b.height,
          z1 = b.z + b.depth;
    const Tav3dVector alongZ(0, 0, -1), alongX(-1, 0, 0), alongY(0, -1, 0);
    out[0] = {{{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}}, TavPlane(0, 0, -1, z0), alongZ};
    out[1] = {{{x1, y0, z1}, {x0, y0, z1}, {x0, y1, z1}}, TavPlane(0, 0, -1, z1), alongZ};
    out[2] = {{{x1, y0, z0}, {x1, y0, z1}, {x1, y1, z1}}, TavPlane(-1, 0, 0, x1), alongX};
    out[3] = {{{x0, y0, z0}, {x0, y1, z0}, {x0, y1, z1}}, TavPlane(-1, 0, 0, x0), alongX};
    out[4] = {{{x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}}, TavPlane(0, -1, 0, y1), alongY};
    out[5] = {{{x1, y0, z0}, {x0, y0, z0}, {x0, y0, z1}}, TavPlane(0, -1, 0, y0), alongY};
}

// The three corners' turn on the window: at most 0 when the face's inner
// side is towards the viewer.
double turn(const Tav3dMatrix& toWindow, const Face& face)
{
    Tav3dPoint p[3];
    for (int i = 0; i < 3; i++)
        p[i] = toWindow.apply(face.corners[i]);
    return (double(p[0].x) * p[1].y - double(p[1].x) * p[0].y) +
           (double(p[1].x) * p[2].y - double(p[2].x) * p[1].y) +
           (double(p[2].x) * p[0].y - double(p[0].x) * p[2].y);
}

// An opaque material of the director.
TavMaterial* wallMaterial(TavDirector* d, const TavRGB& ambient, const TavRGB& diffuse,
                          const TavRGB& specular, const TavRGB& emissive, float shininess)
{
    return d->material(ambient, diffuse, specular, emissive, shininess, 1.0f);
}

} // namespace

EdtWallsHook::EdtWallsHook(EdtBuffer* buffer) : walls_(nullptr), buffer_(buffer)
{
    TavDirector* d = buffer->director();
    TavMakeUp* grey = d->makeUp(d->defaultMakeUp(), d->color("grey", 0));
    walls_ = new Tav3dWalls(d, 5, grey);
    walls_->setZBuffer(0);
    walls_->lightOn(1);
    initMaterials();
}

EdtWallsHook::~EdtWallsHook()
{
    delete walls_;
    if (shadowMakeUp_)
        shadowMakeUp_->unref();
}

void EdtWallsHook::initMaterials()
{
    TavDirector* d = buffer_->director();
    const TavMaterial* standard = d->defaultMaterial();
    TavMaterial* plain = wallMaterial(d, standard->ambient, standard->diffuse, standard->specular,
                                      standard->emissive, 0.2f);
    TavMaterial* greyBlue = wallMaterial(d, TavRGB(0.092332f, 0.0928379f, 0.101263f),
                                         TavRGB(0.38087f, 0.382957f, 0.417708f),
                                         TavRGB(0.533333f, 0.533333f, 0.533333f), TavRGB(),
                                         0.933333f);
    TavMaterial* lightBlue = wallMaterial(d, TavRGB(0.142042f, 0.153079f, 0.196f),
                                          TavRGB(0.568167f, 0.612318f, 0.784f),
                                          TavRGB(0.216f, 0.216f, 0.216f), TavRGB(), 0.207796f);
    TavMaterial* beige = wallMaterial(d, TavRGB(0.233945f, 0.20118f, 0.161841f),
                                      TavRGB(0.93578f, 0.80472f, 0.647364f), TavRGB(), TavRGB(), 0);
    walls_->shape()->materials({plain, plain, plain, plain, lightBlue, beige});
    for (unsigned i = 0; i < Tav3dWalls::partCount; i++)
        walls_->part(i)->setForeground(greyBlue);
}

void EdtWallsHook::shadow(const TavActor* actor)
{
    if (actor == shadowed_)
        return;
    shadowed_ = actor;
    updateShadowMakeUps();
}

// Black, stippled with the half-tone "3d_grey1", both sides of its faces
// alike and without the actor's texture.
void EdtWallsHook::updateShadowMakeUps()
{
    if (!shadowed_)
        return;
    TavDirector* d = shadowed_->director();
    const TavMaterial* standard = d->defaultMaterial();
    TavMaterial* black =
        wallMaterial(d, TavRGB(), TavRGB(), standard->specular, standard->emissive, 0);
    const TavMakeUp* model = shadowed_->makeUp() ? shadowed_->makeUp() : d->defaultMakeUp();
    TavMakeUp* stippled = d->makeUp(model, d->pattern("3d_grey1"));
    stippled->ref();
    TavMakeUp* dark = d->makeUp(stippled, black);
    dark->ref();
    stippled->unref();
    TavMakeUp* bothSides = d->backMakeUp(dark, black);
    bothSides->ref();
    dark->unref();
    TavMakeUp* result = d->makeUp(bothSides, static_cast<TavTexture*>(nullptr));
    result->ref();
    bothSides->unref();
    if (shadowMakeUp_)
        shadowMakeUp_->unref();
    shadowMakeUp_ = result;
}

// The walls leave the depth buffer as it was: an actor's edge on a wall's
// plane lies at the wall's own depth and would fail the depth test there.
void EdtWallsHook::beforeDraw(const TavScene* scene, const Tav2dRegion*)
{
    walls_->render3d(scene);
    if (shadowed_ && showShadow_)
        drawShadow(scene);
}

void EdtWallsHook::drawShadow(const TavScene* scene) const
{
    Face all[6];
    faces(walls_->bbox3d(1), all);
    const Tav3dMatrix toWindow = *scene->currentMatrix();
    for (const Face& face : all)
        if (turn(toWindow, face) <= 0)
            scene->drawFlattened(shadowMakeUp_, shadowed_, face.plane, face.axis);
}

// The walls take the box of the contents, at least the unit box.  The
// box is compared with where the walls stand now, so that they also
// shrink back when the contents do.
void EdtWallsHook::contents()
{
    TavTheater* theater = buffer_->theater;
    Tav3dBox target = extended(unitBox(), theater->contentsBBox(0));
    Tav3dBox before = walls_->bbox3d(1);
    if (sameBox(target, before))
        return;
    Tav3dMatrix matrix = TavCompute3dMatrix(walls_->bbox3d(0), target, 0.0, 0.0, 0.0);
    walls_->to3dWorld(&matrix);
    shadow(theater->selection(0));
    if (!sameBox(walls_->bbox3d(1), before)) {
        forceFullRedraw_ = 1;
        theater->drawAll(nullptr, nullptr, 1);
    }
}

void EdtWallsHook::actorRemoved(const TavActor* actor)
{
    if (actor == shadowed_)
        shadowed_ = nullptr;
}

int EdtWallsHook::doNotOptimizeSceneReDraws(const TavScene*)
{
    if (shadowed_ && showShadow_)
        return 1;
    if (forceFullRedraw_) {
        forceFullRedraw_ = 0;
        return 1;
    }
    return 0;
}
