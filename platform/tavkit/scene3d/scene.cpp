// TavScene: cameras, lights, switches, and the matrices that drawing,
// picking and hooks share.  The matrices are recomputed from the camera and
// the size whenever they are asked for: a handful of multiplications.
#include "scene3d/render.h"

#include <tav/director.h>
#include <tav/light.h>
#include <tav/makeup.h>
#include <tav/scene.h>
#include <tav/theater.h>

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

// A scene may have no theater, so the setters can call this without checking for null.
void redraw(TavTheater* theater)
{
    if (theater)
        theater->changed();
}

// Seconds on the steady clock, which never runs backwards. Its starting point is arbitrary, so
// only the difference of two readings means anything.
double now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

TavScene::TavScene(TavDirector* director) : director_(director)
{
    // Camera 0 exists from the start, so cameras_[camera_] can be read without an emptiness check.
    cameras_.push_back(new TavCamera);
    cameras_.back()->scene_ = this;
    if (director_)
        director_->addScene(this);
}

// The scene owns its cameras and lights and deletes them here, while the focus make-up is counted
// and only loses this scene's reference.
TavScene::~TavScene()
{
    if (theater_)
        theater_->disconnect(this);
    if (director_)
        director_->removeScene(this);
    for (TavCamera* c : cameras_)
        delete c;
    for (TavLight* l : lights_)
        delete l;
    if (focusMakeUp_)
        focusMakeUp_->unref();
}

TavCamera* TavScene::getCamera(unsigned i)
{
    if (i > cameras_.size())
        return nullptr;
    // Asking for the index just past the end appends a camera; anything further gives null, so the
    // list has no gaps. With one camera, index 1 creates the second and index 2 is refused.
    if (i == cameras_.size()) {
        cameras_.push_back(new TavCamera);
        cameras_.back()->scene_ = this;
    }
    return cameras_[i];
}

void TavScene::setCurrentCamera(unsigned i)
{
    if (i >= cameras_.size())
        return;
    // Only a persistent camera is remembered on leaving. Passing through several non-persistent
    // ones therefore keeps savedCamera_ at the last persistent one.
    if (cameras_[camera_]->isPersistent())
        savedCamera_ = camera_;
    camera_ = i;
}

void TavScene::useCamera(unsigned i)
{
    if (i >= cameras_.size() || i == camera_)
        return;
    setCurrentCamera(i);
    redraw(theater_);
}

unsigned TavScene::savedCameraIndex() const
{
    return cameras_[camera_]->isPersistent() ? camera_ : savedCamera_;
}

void TavScene::add(TavCamera* camera)
{
    // A camera that already has a scene is refused, because each scene deletes the cameras in its
    // list.
    if (!camera || camera->scene_)
        return;
    camera->scene_ = this;
    cameras_.push_back(camera);
}

void TavScene::useZBuffer(int on)
{
    zBuffer_ = on != 0;
    redraw(theater_);
}

void TavScene::useDoubleBuffer(int on)
{
    doubleBuffer_ = on != 0;
    redraw(theater_);
}

void TavScene::copySettings(const TavScene& other)
{
    for (TavCamera* c : cameras_)
        delete c;
    cameras_.clear();
    for (const TavCamera* c : other.cameras_) {
        cameras_.push_back(new TavCamera(*c));
        cameras_.back()->scene_ = this;
    }
    // The indices stay valid because the cameras were copied in the same order.
    camera_ = other.camera_;
    savedCamera_ = other.savedCamera_;
    removeLights(1);
    for (const TavLight* l : other.lights_)
        lights_.push_back(l->copy());
    background_ = other.background_;
    foreground_ = other.foreground_;
    environment_ = other.environment_;
    lighting_ = other.lighting_;
    texturing_ = other.texturing_;
    dither_ = other.dither_;
    zBuffer_ = other.zBuffer_;
    doubleBuffer_ = other.doubleBuffer_;
    transparency_ = other.transparency_;
    redraw(theater_);
}

void TavScene::add(TavLight* light)
{
    // A light listed twice would be deleted twice, so a repeated add is ignored.
    if (light && std::find(lights_.begin(), lights_.end(), light) == lights_.end())
        lights_.push_back(light);
}

// With dispose zero the lights are only dropped from the list, and deleting them is left to the
// caller.
void TavScene::removeLights(int dispose)
{
    if (dispose)
        for (TavLight* l : lights_)
            delete l;
    lights_.clear();
    redraw(theater_);
}

void TavScene::allowLighting(int on)
{
    lighting_ = on != 0;
    redraw(theater_);
}

void TavScene::allowTexture(int on)
{
    texturing_ = on != 0;
    redraw(theater_);
}

void TavScene::dither(int on)
{
    dither_ = on != 0;
    redraw(theater_);
}

void TavScene::setBackground(TavColor* color)
{
    background_ = color;
    redraw(theater_);
}

void TavScene::setForeground(TavColor* color)
{
    foreground_ = color;
}

void TavScene::setSize(int width, int height)
{
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

Tav2dBox TavScene::bbox2d(const Tav3dMatrix*) const
{
    Tav2dBox box;
    box.width = float(width());
    box.height = float(height());
    return box;
}

void TavScene::updateMatrices() const
{
    const TavCamera* camera = cameras_[camera_];
    float w = float(width()), h = float(height());
    // Takes -1..1 to window pixels with y pointing down, and depth to 0..1. For a 200 by 100
    // window, x = -1 lands at 0 and x = 1 at 200, while y = 1 lands at 0, the top edge.
    Tav3dMatrix viewport;
    viewport.m[0][0] = w / 2, viewport.m[0][3] = w / 2;
    viewport.m[1][1] = -h / 2, viewport.m[1][3] = h / 2;
    viewport.m[2][2] = 0.5f, viewport.m[2][3] = 0.5f;
    view_ = camera->viewMatrix();
    // Points are column vectors, so the product applies the view first, then the projection, then
    // the viewport.
    current_matrix_ = viewport * camera->projection(width(), height()) * view_;
    // One scale for both axes keeps shapes undistorted. At 200 by 100 half is 100, so x from -1 to
    // 1 fills the width but only y from -0.5 to 0.5 is inside the window.
    float half = std::max(w, h) / 2;
    invariant_ = Tav3dMatrix();
    invariant_.m[0][0] = half, invariant_.m[0][3] = w / 2;
    invariant_.m[1][1] = -half, invariant_.m[1][3] = h / 2;
    // Depth 0..1 corresponds to z from 100 down to -100, with larger z nearer.
    invariant_.m[2][2] = -0.005f, invariant_.m[2][3] = 0.5f;
}

// The pointer leads to a member that the next call of any of the three matrix getters rewrites, so
// copy the matrix to keep an earlier value.
const Tav3dMatrix* TavScene::viewMatrix() const
{
    updateMatrices();
    return &view_;
}

const Tav3dMatrix* TavScene::currentMatrix() const
{
    updateMatrices();
    return &current_matrix_;
}

const Tav3dMatrix* TavScene::invariantMatrix() const
{
    updateMatrices();
    return &invariant_;
}

void TavScene::setEnvironment(const TavEnvironment* environment)
{
    environment_ = environment;
    refresh();
}

void TavScene::setPick(TavActor* actor, unsigned long face, const Tav3dPoint& point)
{
    pickedActor_ = actor;
    pickedFace_ = face;
    pickedPoint_ = point;
}

void TavScene::refresh()
{
    render();
}

void TavScene::transparency(int on)
{
    // Switching on keeps a type already chosen; only TavTransparencyOff becomes blended.
    if (!on)
        setTransparencyType(TavTransparencyOff);
    else if (transparency_ == TavTransparencyOff)
        setTransparencyType(TavTransparencyBlended);
}

void TavScene::setTransparencyType(TavTransparencyType type)
{
    if (type < TavTransparencyOff || type > TavTransparencySorted || type == transparency_)
        return;
    transparency_ = type;
    redraw(theater_);
}

void TavScene::startPerformanceMeter()
{
    meterOn_ = true;
    meterStart_ = now();
    // The draw counter is never reset here; stopping subtracts this reading from it.
    meterDraws_ = draws_;
    TavTrace("performance meter started");
}

void TavScene::stopPerformanceMeter()
{
    if (!meterOn_)
        return;
    meterOn_ = false;
    unsigned long frames = draws_ - meterDraws_;
    double seconds = now() - meterStart_;
    // 120 frames in 2 seconds give a rate of 60; if no time has passed the rate is 0 instead of a
    // division by zero.
    meterRate_ = seconds > 0 ? frames / seconds : 0;
    TavTrace("performance meter stopped %lu frames", frames);
}

// The matrix that moves every point along the direction onto the plane:
// p - direction (n.p + d) / (n.direction).
void TavScene::drawFlattened(const TavMakeUp* makeUp, const TavActor* actor,
                             const TavPlane& plane, const Tav3dVector& direction) const
{
    if (!makeUp || !actor || !actor->isVisible())
        return;
    // A negative layer number skips this test, and a layer that is not found does not hide the
    // actor.
    if (theater_ && actor->layer() >= 0)
        if (TavTheaterLayer* layer = theater_->layer(unsigned(actor->layer()), 0))
            if (!layer->isVisible(this))
                return;
    double along = double(plane.a) * direction.x + double(plane.b) * direction.y +
                   double(plane.c) * direction.z;
    // The direction runs along the plane, so points moved along it would never reach it, and the
    // division below would fail.
    if (std::fabs(along) < 1e-9)
        return;
    const double n[4] = {plane.a, plane.b, plane.c, plane.d};
    const double v[3] = {direction.x, direction.y, direction.z};
    Tav3dMatrix flatten;
    // For the plane y = 0, (0, 1, 0, 0), and direction (1, -1, 0), along is -1 and the x row
    // becomes (1, 1, 0, 0), the y row all zeros: the point (0, 2, 0) goes to (2, 0, 0).
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 4; c++)
            flatten.m[r][c] = float((r == c ? 1.0 : 0.0) - v[r] * n[c] / along);
    // Attributes do not include the matrix stack's contents, hence the separate matrix push,
    // undone in reverse order below.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    tavkit::multiply(&flatten);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    // Set only around this one draw3d call, then cleared so that later drawing is not affected by
    // it.
    overriding_ = makeUp;
    actor->draw3d(this);
    overriding_ = nullptr;
    glPopMatrix();
    glPopAttrib();
}
