// TavTheater: actors and layers, batches, drawing order, picking and the
// routing of input.  Picking casts the pixel's ray with the inverse of the
// matrices the scene drew with, in the order the passes lie on screen:
// through the frame of the invariant actors drawn above everything, then
// through the world, then through the frame again for the backdrop; the
// nearest actor met wins.  Strokes are met within a few pixels, measured
// in world units at the depth of the point looked at.
#include "scene3d/clipboard.h"
#include "scene3d/render.h"
#include "scene3d/selections.h"
#include "scene3d/selectionmarks.h"

#include <tav/actor.h>
#include <tav/camera.h>
#include <tav/director.h>
#include <tav/makeup.h>
#include <tav/scene.h>
#include <tav/theater.h>

#include <GL/gl.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cmath>

namespace {

// How near, in pixels, the pointer must come to a stroke to pick it.
constexpr float pickPixels = 3;

template <class T> void erase(std::vector<T*>& list, T* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

float distance(const Tav3dPoint& a, const Tav3dPoint& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                     (a.z - b.z) * (a.z - b.z));
}

// The drawing pass of an actor (see drawActors).  Only an invariant actor
// wholly beyond the frame's far side is a backdrop, so that the labels and
// gizmos placed about the frame's middle stay above the world.
int passOf(const TavActor* actor)
{
    if (!actor->isInvariant())
        return 0;
    Tav3dBox box = actor->bbox3d(1);
    return !box.empty && box.z + box.depth <= -1 ? 2 : 1;
}

} // namespace

int TavTheaterLayer::isVisible(const TavScene* scene) const
{
    return std::find(hidden_.begin(), hidden_.end(), scene) == hidden_.end();
}

void TavTheaterLayer::setVisible(const TavScene* scene, int visible)
{
    hidden_.erase(std::remove(hidden_.begin(), hidden_.end(), scene), hidden_.end());
    if (!visible)
        hidden_.push_back(scene);
}

TavTheater::TavTheater(TavDirector* director) : director_(director)
{
    if (director_)
        director_->addTheater(this);
}

TavTheater::~TavTheater()
{
    // The producers are the program's, which may have deleted them first.
    producers_.clear();
    for (TavScene* s : scenes_)
        s->setTheater(nullptr);
    for (TavActor* a : actors_) {
        tellRemoved(a);
        a->theater_ = nullptr;
        if (director_)
            director_->forgetPicked(a, nullptr);
        delete a;
    }
    for (TavTheaterHook* h : hooks_)
        if (h->deletedByTheater())
            delete h;
    if (director_)
        director_->removeTheater(this);
}

void TavTheater::connect(TavScene* scene)
{
    if (!scene || scene->theater() == this)
        return;
    if (scene->theater())
        scene->theater()->disconnect(scene);
    scenes_.push_back(scene);
    scene->setTheater(this);
}

void TavTheater::disconnect(TavScene* scene)
{
    if (!scene || scene->theater() != this)
        return;
    erase(scenes_, scene);
    scene->setTheater(nullptr);
}

void TavTheater::append(TavActor* actor, int layer)
{
    if (!actor)
        return;
    if (actor->theater_)
        actor->theater_->remove(actor, 0);
    actor->theater_ = this;
    actor->layer_ = std::max(0, layer);
    actors_.push_back(actor);
    this->layer(unsigned(actor->layer_), 1);
    actorBatches_ += actor->batches_;
    TavTrace("actor appended \"%s\" layer %d", actor->getName(), actor->layer_);
    changed();
}

void TavTheater::tellRemoved(TavActor* actor) const
{
    for (TavTheaterHook* h : std::vector<TavTheaterHook*>(hooks_))
        h->actorRemoved(actor);
    for (TavProducer* p : producers_)
        p->forget(actor);
}

void TavTheater::forget(TavActor* actor)
{
    tellRemoved(actor);
    erase(actors_, actor);
    actorBatches_ -= actor->batches_;
    if (grabbed_ == actor)
        grabbed_ = nullptr;
    if (focus_ == actor)
        focus_ = nullptr;
    for (TavScene* s : scenes_)
        if (s->pickedActor() == actor)
            s->setPick(nullptr, 0, Tav3dPoint());
    if (director_)
        director_->forgetPicked(actor, nullptr);
    actor->theater_ = nullptr;
}

void TavTheater::remove(TavActor* actor, int dispose)
{
    if (!actor || actor->theater_ != this)
        return;
    forget(actor);
    TavTrace("actor removed \"%s\"", actor->getName());
    if (dispose)
        delete actor;
    changed();
}

TavActor* TavTheater::object(const char* name) const
{
    if (!name)
        return nullptr;
    for (TavActor* a : actors_)
        if (a->name_ == name)
            return a;
    return nullptr;
}

TavActor* TavTheater::actorOfSerial(unsigned long serial) const
{
    for (TavActor* a : actors_)
        if (a->serial() == serial)
            return a;
    return nullptr;
}

TavActor** TavTheater::objects(unsigned& count) const
{
    count = unsigned(actors_.size());
    if (actors_.empty())
        return nullptr;
    auto** list = new TavActor*[actors_.size()];
    std::copy(actors_.begin(), actors_.end(), list);
    return list;
}

void TavTheater::empty(int dispose)
{
    std::vector<TavActor*> all;
    all.swap(actors_);
    for (TavActor* a : all) {
        tellRemoved(a);
        a->theater_ = nullptr;
        a->batches_ = 0;
        TavTrace("actor removed \"%s\"", a->getName());
        if (director_)
            director_->forgetPicked(a, nullptr);
        if (dispose)
            delete a;
    }
    actorBatches_ = 0;
    grabbed_ = nullptr;
    focus_ = nullptr;
    for (TavScene* s : scenes_)
        s->setPick(nullptr, 0, Tav3dPoint());
    changed();
}

void TavTheater::apply(void (*function)(TavActor*, void*), void* data)
{
    if (!function)
        return;
    std::vector<TavActor*> all = actors_;
    for (TavActor* a : all)
        // An earlier call may have deleted it.
        if (std::find(actors_.begin(), actors_.end(), a) != actors_.end())
            function(a, data);
}

TavActor* TavTheater::selection(unsigned n) const
{
    return tavkit::nthSelected(actors_, n);
}

TavActor** TavTheater::selections(unsigned& count) const
{
    return tavkit::selectedArray(actors_, count);
}

void TavTheater::remove(TavActor* const* actors, unsigned count, int dispose)
{
    if (!actors || !count)
        return;
    beginDrawing();
    for (unsigned i = 0; i < count; i++)
        remove(actors[i], dispose);
    flushDrawing(1);
}

void TavTheater::deSelect()
{
    for (TavActor* a : actors_)
        a->restoreFlags(a->getFlags() & ~TavSelected);
    changed();
}

namespace {

std::vector<TavActor*> selected(const std::vector<TavActor*>& actors)
{
    std::vector<TavActor*> all;
    for (TavActor* a : actors)
        if (a->isSelected())
            all.push_back(a);
    return all;
}

// Grows the box to hold the actor's placed box, when it has one.
void addPlacedBox(Tav3dBox& box, const TavActor* actor)
{
    Tav3dBox b = actor->bbox3d(1);
    if (b.empty)
        return;
    box.add(Tav3dPoint(b.x, b.y, b.z));
    box.add(Tav3dPoint(b.x + b.width, b.y + b.height, b.z + b.depth));
}

} // namespace

void TavTheater::cut()
{
    std::vector<TavActor*> gone = selected(actors_);
    tavkit::Clipboard::of(director_, 0).keep(gone);
    beginDrawing();
    for (TavActor* a : gone)
        remove(a, 1);
    flushDrawing(1);
}

void TavTheater::copy()
{
    tavkit::Clipboard::of(director_, 0).keep(selected(actors_));
}

// The copies move together, so that they keep their places among
// themselves; copies that take no room stay where they were.
void TavTheater::paste(const Tav3dPoint& point, int select)
{
    std::vector<std::pair<TavActor*, int>> copies = tavkit::Clipboard::of(director_, 0).copies();
    Tav3dBox box;
    for (const TavActor* copy : tavkit::Clipboard::placing(copies))
        addPlacedBox(box, copy);
    const float dx = box.empty ? 0 : point.x - (box.x + box.width / 2);
    const float dy = box.empty ? 0 : point.y - (box.y + box.height / 2);
    const float dz = box.empty ? 0 : point.z - (box.z + box.depth / 2);
    beginDrawing();
    for (auto& copy : copies) {
        copy.first->translate(dx, dy, dz, 1);
        append(copy.first, copy.second);
        copy.first->setSelected(select);
    }
    flushDrawing(1);
}

int TavTheater::isContents(const TavActor& actor)
{
    return actor.isVisible() && actor.isPersistent() && !actor.isInvariant();
}

Tav3dBox TavTheater::contentsBBox(int) const
{
    Tav3dBox box;
    for (const TavActor* a : actors_)
        if (isContents(*a))
            addPlacedBox(box, a);
    return box;
}

TavTheaterLayer* TavTheater::layer(unsigned n, int create)
{
    if (n < layers_.size())
        return &layers_[n];
    if (!create || n > 100000)
        return nullptr;
    layers_.resize(n + 1);
    return &layers_[n];
}

bool TavTheater::layerVisible(unsigned layer, const TavScene* scene) const
{
    return layer >= layers_.size() || layers_[layer].isVisible(scene);
}

namespace {

// A hook may install or remove hooks: the list is copied first.
void tellContents(const std::vector<TavTheaterHook*>& hooks)
{
    for (TavTheaterHook* h : std::vector<TavTheaterHook*>(hooks))
        h->contents();
}

} // namespace

void TavTheater::beginDrawing()
{
    batches_++;
}

void TavTheater::flushDrawing(int draw)
{
    if (batches_ > 0)
        batches_--;
    if (batches_ > 0)
        return;
    // Batches that actors left open end with the theater's.
    for (TavActor* a : actors_)
        a->batches_ = 0;
    actorBatches_ = 0;
    if (draw) {
        drawAll(nullptr, nullptr, 1);
        tellContents(hooks_);
    }
}

void TavTheater::abortDrawing()
{
    batches_ = 0;
    for (TavActor* a : actors_)
        a->batches_ = 0;
    actorBatches_ = 0;
    dirty_ = false;
}

void TavTheater::closeActorBatch()
{
    if (actorBatches_ > 0)
        actorBatches_--;
}

void TavTheater::changed()
{
    dirty_ = true;
    if (!drawing_ && batches_ == 0 && actorBatches_ == 0) {
        drawAll(nullptr, nullptr, 1);
        tellContents(hooks_);
    }
}

void TavTheater::drawAll(TavScene* scene, const Tav2dRegion*, int)
{
    if (drawing_)
        return;
    drawing_ = true;
    std::vector<TavScene*> targets = scene ? std::vector<TavScene*>{scene} : scenes_;
    for (TavScene* s : targets)
        if (s->theater() == this)
            s->render();
    drawing_ = false;
    dirty_ = false;
}

namespace {

// An actor some of whose faces let what is behind show through.
bool seeThrough(const TavActor* actor)
{
    const TavMakeUp* m = actor->makeUp();
    return m && ((m->material && m->material->opacity < 1) ||
                 (m->backMaterial && m->backMaterial->opacity < 1));
}

// Whether the actor's box spans at least the scene's detail level in
// pixels, across or down; actors without a box always do.
bool bigEnough(const TavActor* actor, const TavScene* scene)
{
    float level = scene->detailLevel();
    if (level <= 0 || actor->isInvariant())
        return true;
    Tav3dBox box = actor->bbox3d(1);
    if (box.empty)
        return true;
    const Tav3dBox seen = scene->currentMatrix()->apply(box);
    return seen.width >= level || seen.height >= level;
}

// Distance along the line of sight of the middle of the actor's box.
float depthOf(const TavActor* actor, const TavScene* scene)
{
    Tav3dBox b = actor->bbox3d(1);
    return scene->viewMatrix()
        ->apply(Tav3dPoint(b.x + b.width / 2, b.y + b.height / 2, b.z + b.depth / 2))
        .z;
}

} // namespace

void TavTheater::drawActor(const TavActor* a, const TavScene* scene, bool boxes) const
{
    if (!boxes) {
        a->render3d(scene);
        return;
    }
    tavkit::applyLook(*a, *scene, false, false);
    tavkit::drawBox(a->bbox3d(1));
}

// Delayed and sorted transparency keep the actors one can see through for
// last, after every opaque one, drawn without writing the depth so that
// they do not hide one another; sorted draws the farthest of them first.
int TavTheater::drawActors(const TavScene* scene, int pass) const
{
    TavProducer* producer = getProducer(scene);
    bool boxes = !pass && producer && producer->drawsBoxes();
    int drawn = 0;
    TavTransparencyType type = scene->getTransparencyType();
    bool delay = type == TavTransparencyDelayed || type == TavTransparencySorted;
    std::vector<const TavActor*> delayed;
    std::vector<Tav3dBox> selected;
    for (unsigned layer = 0; layer < layers_.size(); layer++) {
        if (!layers_[layer].isVisible(scene))
            continue;
        for (const TavActor* a : actors_) {
            if (a->layer_ != int(layer) || !a->isVisible() || passOf(a) != pass)
                continue;
            // Marked even when too small to draw, so that the user sees
            // where what the next command acts on lies.
            if (a->isSelected())
                selected.push_back(a->bbox3d(1));
            if (!bigEnough(a, scene))
                continue;
            drawn++;
            if (delay && seeThrough(a))
                delayed.push_back(a);
            else
                drawActor(a, scene, boxes);
        }
    }
    if (!delayed.empty()) {
        if (type == TavTransparencySorted)
            std::stable_sort(delayed.begin(), delayed.end(),
                             [scene](const TavActor* x, const TavActor* y) {
                                 return depthOf(x, scene) < depthOf(y, scene);
                             });
        glDepthMask(GL_FALSE);
        for (const TavActor* a : delayed)
            drawActor(a, scene, boxes);
        glDepthMask(GL_TRUE);
    }
    if (focus_ && focus_->isVisible() && passOf(focus_) == pass &&
        layerVisible(unsigned(focus_->layer()), scene)) {
        // The outline shows over the actor's own faces.
        GLboolean depth = glIsEnabled(GL_DEPTH_TEST);
        glDisable(GL_DEPTH_TEST);
        scene->drawBox(focus_->bbox3d(1), scene->focusMakeUp());
        if (depth)
            glEnable(GL_DEPTH_TEST);
    }
    tavkit::drawSelectionMarks(*scene, selected, pass != 0,
                               producer ? producer->selectionMarks() : TavSelectionMarks());
    return drawn;
}

void TavTheater::setFocus(TavActor* actor)
{
    if (actor && actor->theater() != this)
        actor = nullptr;
    if (actor == focus_)
        return;
    focus_ = actor;
    changed();
}

int TavTheater::hasInvariantActors() const
{
    for (const TavActor* a : actors_)
        if (a->isInvariant())
            return 1;
    return 0;
}

void TavTheater::runHooks(const TavScene* scene, int after) const
{
    // What a hook changes belongs to the drawing under way: it asks for no
    // drawing of its own.
    bool drawing = drawing_;
    drawing_ = true;
    std::vector<TavTheaterHook*> hooks = hooks_;
    for (TavTheaterHook* h : hooks)
        if (after)
            h->afterDraw(scene, nullptr);
        else
            h->beforeDraw(scene, nullptr);
    if (TavProducer* producer = after ? getProducer(scene) : nullptr)
        producer->drawOver(scene);
    drawing_ = drawing;
}

TavActor* TavTheater::nearest(const Tav3dPoint& from, const Tav3dPoint& to, float tolerance,
                              int pass, const TavScene* scene, TavHit& bestHit) const
{
    TavActor* best = nullptr;
    for (TavActor* a : actors_) {
        if (!a->isVisible() || !a->isSelectable() || passOf(a) != pass ||
            (scene && !layerVisible(unsigned(a->layer_), scene)))
            continue;
        TavHit hit;
        if (a->intersect(from, to, tolerance, hit) && (!best || hit.distance < bestHit.distance))
            best = a, bestHit = hit;
    }
    return best;
}

TavActor* TavTheater::contains3d(const Tav3dPoint& from, const Tav3dPoint& to, float tolerance,
                                 TavHit& hit) const
{
    return nearest(from, to, tolerance, 0, nullptr, hit);
}

TavActor* TavTheater::pick(const Tav2dPoint& point, TavScene* scene, TavHit& hit)
{
    struct Pass
    {
        const Tav3dMatrix* matrix;
        int pass;
    } passes[] = {{scene->invariantMatrix(), 1}, {scene->currentMatrix(), 0},
                  {scene->invariantMatrix(), 2}};
    for (const Pass& pass : passes) {
        Tav3dMatrix inverse;
        Tav3dMatrix matrix = *pass.matrix;
        if (!matrix.invert(inverse))
            continue;
        Tav3dPoint from = inverse.apply(Tav3dPoint(point.x, point.y, 0));
        Tav3dPoint to = inverse.apply(Tav3dPoint(point.x, point.y, 1));
        // World units per pixel, at the depth of the point looked at.
        float depth = pass.pass ? 0.5f : matrix.apply(scene->currentCamera()->at()).z;
        if (!(depth > 0 && depth < 1))
            depth = 0.5f;
        float unit = distance(inverse.apply(Tav3dPoint(point.x, point.y, depth)),
                              inverse.apply(Tav3dPoint(point.x + 1, point.y, depth)));
        if (TavActor* found = nearest(from, to, pickPixels * unit, pass.pass, scene, hit))
            return found;
    }
    return nullptr;
}

TavActor* TavTheater::contains(const Tav2dPoint& point, TavScene* scene, int, const char*, int)
{
    if (!scene)
        scene = scenes_.empty() ? nullptr : scenes_.front();
    if (!scene)
        return nullptr;
    scene->setPick(nullptr, 0, Tav3dPoint());
    TavHit hit;
    TavActor* found = pick(point, scene, hit);
    if (found)
        scene->setPick(found, hit.face, hit.point);
    return found;
}

void TavTheater::add(TavAccelerator* accelerator)
{
    if (accelerator && std::find(accelerators_.begin(), accelerators_.end(), accelerator) ==
                           accelerators_.end())
        accelerators_.push_back(accelerator);
}

void TavTheater::remove(TavAccelerator* accelerator)
{
    erase(accelerators_, accelerator);
}

void TavTheater::installAccelerators(int keys)
{
    fitKey_ = keys != 0;
}

void TavTheater::removeAccelerators(int dispose)
{
    std::vector<TavAccelerator*> all;
    all.swap(accelerators_);
    if (dispose)
        for (TavAccelerator* a : all)
            delete a;
    fitKey_ = false;
}

void TavTheater::install(TavTheaterHook* hook)
{
    if (hook && std::find(hooks_.begin(), hooks_.end(), hook) == hooks_.end())
        hooks_.push_back(hook);
}

void TavTheater::remove(TavTheaterHook* hook)
{
    erase(hooks_, hook);
}

void TavTheater::contentsChanged()
{
    tellContents(hooks_);
}

void TavTheater::setProducer(TavProducer* producer)
{
    if (!producer) {
        producers_.clear();
        return;
    }
    producers_.erase(std::remove_if(producers_.begin(), producers_.end(),
                                    [producer](const TavProducer* p) {
                                        return p == producer || p->scene() == producer->scene();
                                    }),
                     producers_.end());
    producers_.push_back(producer);
}

void TavTheater::remove(TavProducer* producer)
{
    erase(producers_, producer);
}

TavProducer* TavTheater::producer() const
{
    return getProducer(scenes_.empty() ? nullptr : scenes_.front());
}

TavProducer* TavTheater::getProducer(const TavScene* scene) const
{
    TavProducer* anyScene = nullptr;
    for (TavProducer* p : producers_) {
        if (p->scene() == scene)
            return p;
        if (!p->scene())
            anyScene = p;
    }
    return anyScene;
}

TavRole* TavTheater::roleOf(TavActor* actor)
{
    return actor->getRole() ? actor->getRole() : TavFindRole(actor->defaultRole());
}

int TavTheater::dispatchToActors(TavScene* scene, const TavEvent& event)
{
    if (grabbed_ || event.type != TavEvButtonDown)
        return 0;
    // Handles first, the topmost actor's first: they lie over the geometry.
    for (auto a = actors_.rbegin(); a != actors_.rend(); ++a) {
        TavActor* actor = *a;
        TavRole* role = roleOf(actor);
        if (!role || !role->dragsHandles() || !actor->isVisible() ||
            !layerVisible(unsigned(actor->layer()), scene))
            continue;
        if (role->input3d(actor, event, this, scene)) {
            grabbed_ = actor;
            return 1;
        }
    }
    TavActor* actor = contains(event.point(), scene, 0, nullptr, 0);
    TavRole* role = actor ? roleOf(actor) : nullptr;
    if (role && !role->dragsHandles() && role->input3d(actor, event, this, scene)) {
        grabbed_ = actor;
        return 1;
    }
    return 0;
}

int TavTheater::input(TavScene* scene, const TavEvent& event)
{
    if (grabbed_) {
        TavActor* actor = grabbed_;
        if (event.type == TavEvButtonUp)
            grabbed_ = nullptr;
        if (TavRole* role = roleOf(actor))
            role->input3d(actor, event, this, scene);
        return 1;
    }
    if (event.type == TavEvButtonDown && event.button == 1 && director_) {
        // The last pick is there for the accelerators that follow.
        TavHit hit;
        TavPick made;
        if (TavActor* found = pick(event.point(), scene, hit)) {
            made.kind = hit.kind;
            made.actor = found;
            made.geometry = hit.geometry;
            made.face = hit.kind == TavPickPoint || hit.kind == TavPickBox ? -1 : long(hit.face);
            made.point = hit.pointIndex;
            made.hit = hit.point;
        }
        director_->setLastPick(made);
    }
    if (fitKey_ && event.type == TavEvKeyDown && (event.key == XK_f || event.key == XK_F)) {
        if (scene->currentCamera()->fit(this, 1.0f))
            changed();
        return 1;
    }
    // An accelerator may remove others, or itself: each is looked up again
    // before it runs.
    std::vector<TavAccelerator*> all = accelerators_;
    bool used = false;
    for (TavAccelerator* a : all)
        if (std::find(accelerators_.begin(), accelerators_.end(), a) != accelerators_.end() &&
            a->match(event)) {
            a->input3d(this, scene, event);
            used = true;
        }
    if (used)
        return 1;
    // The producer working the scene has the first say; a press it does
    // not use (the track ball's button 1 on a viewer's lamp) goes on to
    // the role of the actor under the pointer, which then keeps the drag.
    if (TavProducer* producer = getProducer(scene))
        if (producer->input3d(this, scene, event))
            return 1;
    return event.type == TavEvButtonDown && dispatchToActors(scene, event);
}

int TavTheater::idle()
{
    int more = 0;
    for (TavProducer* p : std::vector<TavProducer*>(producers_))
        more |= p->idle(this);
    return more;
}

void TavTheater::registerCallback(const char* name, TavCallback* callback)
{
    if (name)
        callbacks_[name] = callback;
}

TavCallback* TavTheater::callback(const char* name) const
{
    auto place = callbacks_.find(name ? name : "");
    return place == callbacks_.end() ? nullptr : place->second;
}
