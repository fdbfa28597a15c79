// The volume actor draws from its inspector's volume at every call, so a
// change of the camera needs only a redraw.  Its make-ups are fixed at
// construction, derived from its own: yellow for the near rectangle and its
// handles, red for the far one and the two centres, dotted variants of both
// for the lines from the eye and the side edges, cyan for the contents box;
// its own make-up turns white for the line of sight and the eye and centre
// handles.
//
// Handles are picked on the window's pixels: a handle is hit when the
// pointer lies in the marker drawn around it, the lower index first, so the
// eye wins over the centre and a corner over a midpoint.
#include <editor/inspectors/pyramidactor.h>

#include <editor/inspectors/pyramidinspector.h>

#include <tav/director.h>
#include <tav/makeup.h>
#include <tav/scene.h>
#include <tav/stage.h>
#include <tav/stream.h>

#include <cmath>

namespace {

using Handle = EdtCameraVolume::Handle;

} // namespace

EdtPyramidActor::EdtPyramidActor(EdtPyramidInspector* inspector, TavMakeUp* makeUp)
    : Tav3dActor(inspector->director(), makeUp), inspector_(inspector)
{
    TavDirector* d = director();
    TavLineStyle* dot = d->lineStyle("dot");
    auto coloured = [&](const TavMakeUp* model, const char* colour) {
        return d->makeUp(model, d->color(colour, 0));
    };
    nearMakeUp_ = coloured(this->makeUp(), "yellow");
    farMakeUp_ = coloured(this->makeUp(), "red");
    nearDottedMakeUp_ = d->makeUp(nearMakeUp_, dot);
    farDottedMakeUp_ = d->makeUp(farMakeUp_, dot);
    contentsMakeUp_ = coloured(this->makeUp(), "cyan");
    takeMakeUps();
    setForeground(d->color("white", 0));
}

EdtPyramidActor::EdtPyramidActor(const EdtPyramidActor& other)
    : Tav3dActor(other), inspector_(other.inspector_), nearMakeUp_(other.nearMakeUp_),
      farMakeUp_(other.farMakeUp_), nearDottedMakeUp_(other.nearDottedMakeUp_),
      farDottedMakeUp_(other.farDottedMakeUp_), contentsMakeUp_(other.contentsMakeUp_)
{
    takeMakeUps();
}

EdtPyramidActor::EdtPyramidActor(TavIStream& in) : Tav3dActor(in) {}

EdtPyramidActor::~EdtPyramidActor()
{
    for (TavMakeUp* m : {nearMakeUp_, farMakeUp_, nearDottedMakeUp_, farDottedMakeUp_,
                         contentsMakeUp_})
        if (m)
            m->unref();
}

void EdtPyramidActor::takeMakeUps()
{
    for (TavMakeUp* m : {nearMakeUp_, farMakeUp_, nearDottedMakeUp_, farDottedMakeUp_,
                         contentsMakeUp_})
        if (m)
            m->ref();
}

TavClassInfo* EdtPyramidActor::classInfo() const
{
    static TavClassInfo* info = TavFindType("EdtPyramidActor");
    return info;
}

void EdtPyramidActor::write(TavOStream& out) const
{
    Tav3dActor::write(out);
    out.writeComments("EdtPyramidActor class", 1);
}

void EdtPyramidActor::draw3d(const TavScene* scene) const
{
    Tav3dPoint c[8];
    if (!inspector_ || !inspector_->volume().computePyramid(1, c))
        return;
    using V = EdtCameraVolume;
    const EdtCameraVolume& volume = inspector_->volume();
    if (!inspector_->contents().empty)
        scene->drawBox(inspector_->contents(), contentsMakeUp_);
    scene->drawLine(volume.eye(), volume.center(), makeUp());
    if (volume.isPerspective()) {
        Tav3dPoint apex = volume.apex();
        for (int corner : {V::NearBottomLeft, V::NearBottomRight, V::NearTopLeft, V::NearTopRight})
            scene->drawLine(apex, c[corner], nearDottedMakeUp_);
    }
    scene->drawPolygon(c[V::NearTopRight], c[V::NearBottomRight], c[V::NearBottomLeft],
                       c[V::NearTopLeft], nearMakeUp_, 0);
    scene->drawPolygon(c[V::FarTopRight], c[V::FarBottomRight], c[V::FarBottomLeft],
                       c[V::FarTopLeft], farMakeUp_, 0);
    for (int corner : {V::NearBottomLeft, V::NearTopLeft, V::NearTopRight, V::NearBottomRight})
        scene->drawLine(c[corner], c[corner - V::NearTopLeft], farDottedMakeUp_);
    userDraggerDraw3d(scene);
}

Tav3dBox EdtPyramidActor::bbox3d(int placed) const
{
    Tav3dBox box;
    Tav3dPoint c[8];
    if (!inspector_ || !inspector_->volume().computePyramid(1, c))
        return box;
    const EdtCameraVolume& volume = inspector_->volume();
    for (const Tav3dPoint& p : c)
        box.add(p);
    const Tav3dBox& contents = inspector_->contents();
    if (!contents.empty) {
        box.add(Tav3dPoint(contents.x, contents.y, contents.z));
        box.add(Tav3dPoint(contents.x + contents.width, contents.y + contents.height,
                           contents.z + contents.depth));
    }
    box.add(volume.eye());
    box.add(volume.center());
    box.add(volume.apex());
    const Tav3dMatrix* matrix = to3dWorld();
    return placed && matrix ? matrix->apply(box) : box;
}

const Tav3dPoint* EdtPyramidActor::userDraggerVertex3d(unsigned int& count,
                                                       unsigned long placed) const
{
    static Tav3dPoint handles[EdtCameraVolume::HandleCount];
    count = 0;
    if (!inspector_ || !inspector_->volume().handles(handles))
        return nullptr;
    count = EdtCameraVolume::HandleCount;
    if (placed)
        for (Tav3dPoint& p : handles)
            p = matrix_.apply(p);
    return handles;
}

void EdtPyramidActor::userDraggerDraw3d(const TavScene* scene) const
{
    unsigned count = 0;
    const Tav3dPoint* handles = userDraggerVertex3d(count, 0);
    if (count != EdtCameraVolume::HandleCount)
        return;
    scene->drawMarkers(makeUp(), 2, handles, 0);
    scene->drawMarkers(nearMakeUp_, 8, handles + Handle::NearTopLeftHandle, 0);
    scene->drawMarkers(farMakeUp_, 2, handles + Handle::NearCenterHandle, 0);
}

Tav3dDragger* EdtPyramidActor::userDragger3d(const Tav2dPoint& pointer, const Tav3dMatrix* toWindow,
                                             const Tav3dMatrix* other)
{
    unsigned count = 0;
    const Tav3dPoint* handles = userDraggerVertex3d(count, 1);
    if (!handles)
        return nullptr;
    int w = 0, h = 0;
    (makeUp() ? makeUp() : director()->defaultMakeUp())->markerSize(w, h);
    auto onWindow = [&](const Tav3dPoint& p) { return toWindow ? toWindow->apply(p) : p; };
    for (unsigned i = 0; i < count; i++) {
        Tav3dPoint at = onWindow(handles[i]);
        // A volume of an opening angle near 180 degrees puts handles far
        // outside the window.
        Tav2dPoint pixel = Tav2dPoint::truncated(at.x, at.y);
        Tav2dRect hit(pixel.x - w / 2, pixel.y - h / 2, w - 1, h - 1);
        if (!hit.contains(pointer.x, pointer.y))
            continue;
        // The shared array changes at the next call: keep what the dragger needs now.
        Tav3dPoint point = handles[i];
        if (i <= Handle::CenterHandle) {
            Tav3dDragger* dragger = getDefault3dDragger();
            dragger->start(toWindow, other, Tav3dDragger::PointKind, long(i), point, at.z);
            return dragger;
        }
        Tav3dPoint partner = handles[EdtCameraVolume::partner(int(i))];
        Tav3dBox span;
        span.add(point);
        span.add(partner);
        Tav3dDragger* dragger = get3dLineDragger();
        dragger->start(toWindow, other, Tav3dDragger::LineKind, long(i), point, at.z);
        dragger->setLine(point, partner, at, onWindow(partner), span);
        return dragger;
    }
    return nullptr;
}

tavinitEdtPyramidActor::tavinitEdtPyramidActor()
{
    static int count = 0;
    if (count++)
        return;
    TavInsertNewType("EdtPyramidActor",
                     new TavClassInfo("EdtPyramidActor", "Tav3dActor", EdtPyramidActor::read));
}
