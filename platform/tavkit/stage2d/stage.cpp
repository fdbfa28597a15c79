// TavStage.  The stage fills its view's window: its gadgets are the 2D
// actors' gadgets, kept in the stage's order, so the GUI toolkit draws and
// hit-tests them while the stage adds layers, roles, accelerators,
// producers and hooks.  Input reaches the stage first (accelerators,
// producer, the role of the actor under the pointer) and only then the
// gadgets.
#include "core/viewwindow.h"
#include "scene3d/clipboard.h"
#include "scene3d/selections.h"

#include <tav/actor2d.h>
#include <tav/bitmap.h>
#include <tav/canvas.h>
#include <tav/director.h>
#include <tav/stage.h>
#include <tav/topscene.h>

#include <zamkit/base/bitmap.h>
#include <zamkit/base/display.h>
#include <zamkit/graphics/gadget.h>
#include <zamkit/render/region.h>
#include <zamkit/render/transformer.h>

#include <algorithm>
#include <cstdlib>

// Keeps the actors in one list, actors_, whose last entry is the topmost for the pointer; append
// and remove keep the window's gadgets and each actor's keeper in step with it. What shows is
// decided in shows and carried to the gadgets by updateVisibility. Changed areas arrive at
// changed, which draws at once or, between beginDrawing and flushDrawing, gathers them for one
// redraw, so those two are called in pairs. Hooks and followers are notified from a copy of their
// list, so that the call may change the list itself.
TavStage::TavStage(TavDirector* director, const Tav2dRect& rect, const char* title, int, int)
    : TavView(director, rect, title)
{
    window_->setContents(this);
}

TavStage::TavStage(TavView* parent, const Tav2dRect& rect) : TavView(parent, rect)
{
    window_->setContents(this);
}

TavStage::~TavStage()
{
    window_->setContents(nullptr);
    // The actors go before the hooks: each removal still calls the hooks' contents(), so the hooks
    // must live until the stage is empty.
    empty(1);
    for (TavStageHook* hook : hooks_)
        if (hook->deletedByStage())
            delete hook;
}

void TavStage::quit()
{
    TavTrace("window closed \"%s\"", getTitle());
    // A quit function replaces the whole exit: onExit and the exit callback run only without one.
    // The exit call comes last, and nothing here uses the stage after it.
    if (quit_) {
        quit_(this, quitData_);
        return;
    }
    onExit();
    TavExitCallback fallback;
    (exitCallback_ ? exitCallback_ : &fallback)->exit(this);
}

// Actors.

TavStage* TavActor::stage() const
{
    return dynamic_cast<TavStage*>(keeper_);
}

void TavStage::append(TavActor* actor, int layer)
{
    // An actor already here is left as it is, even when another layer is asked for. One on another
    // stage is moved, not copied.
    if (!actor || actor->stage() == this)
        return;
    if (TavStage* other = actor->stage())
        other->remove(actor, 0);
    actor->keeper_ = this;
    if (layer >= 0)
        actor->layer_ = layer;
    actors_.push_back(actor);
    if (auto* a2d = dynamic_cast<Tav2dActor*>(actor)) {
        window_->addObject(a2d->gadget(), 0);
        if (ZamGadget* companion = a2d->companion())
            window_->addObject(companion, 0);
        updateVisibility(a2d);
        a2d->attached(this);
        actorChanged(a2d);
        if (a2d->followsOthers())
            followers_.push_back(a2d);
        tellFollowers(a2d);
    }
    TavTrace("actor appended \"%s\"", actor->getName());
    contentsChanged();
}

void TavStage::remove(TavActor* actor, int dispose)
{
    auto place = std::find(actors_.begin(), actors_.end(), actor);
    if (place == actors_.end())
        return;
    actors_.erase(place);
    // Done before the actor is detached or deleted, so that no focus, grab or follower entry still
    // points at it.
    forgetPointers(actor);
    if (auto* a2d = dynamic_cast<Tav2dActor*>(actor)) {
        a2d->detached();
        window_->removeObject(a2d->gadget(), 0);
        if (ZamGadget* companion = a2d->companion())
            window_->removeObject(companion, 0);
        actorChanged(a2d);
    }
    // Followers are told after the keeper is cleared and before the actor is deleted: its stage()
    // is then null, yet the pointer they get is still good.
    actor->keeper_ = nullptr;
    if (auto* a2d = dynamic_cast<Tav2dActor*>(actor))
        tellFollowers(a2d);
    TavTrace("actor removed \"%s\"", actor->getName());
    if (dispose)
        delete actor;
    contentsChanged();
}

void TavStage::setFocus(TavActor* actor)
{
    focus_ = actor;
    auto* a2d = dynamic_cast<Tav2dActor*>(actor);
    if (a2d && a2d->stage() == this)
        window_->giveKeysTo(a2d->gadget());
}

// Clears the raw pointers to an actor that the stage holds outside actors_; a new field of that
// kind needs its line here.
void TavStage::forgetPointers(TavActor* actor)
{
    if (focus_ == actor)
        focus_ = nullptr;
    if (highlighted_ == actor)
        highlighted_ = nullptr;
    if (grabbed_ == actor)
        grabbed_ = nullptr;
    followers_.erase(std::remove(followers_.begin(), followers_.end(), actor), followers_.end());
    if (producer_)
        producer_->forget(actor);
}

// Unlike remove, this only drops the pointers: gadgets, keeper and hooks are left alone.
void TavStage::forget(TavActor* actor)
{
    actors_.erase(std::remove(actors_.begin(), actors_.end(), actor), actors_.end());
    forgetPointers(actor);
}

void TavStage::empty(int dispose)
{
    beginDrawing();
    while (!actors_.empty())
        remove(actors_.back(), dispose);
    flushDrawing(1);
}

TavActor* TavStage::object(const char* name) const
{
    for (TavActor* a : actors_)
        if (name && std::string(a->getName()) == name)
            return a;
    return nullptr;
}

TavActor* TavStage::actorOfSerial(unsigned long serial) const
{
    for (TavActor* a : actors_)
        if (a->serial() == serial)
            return a;
    return nullptr;
}

void TavStage::tellFollowers(const Tav2dActor* actor)
{
    for (Tav2dActor* follower : std::vector<Tav2dActor*>(followers_))
        if (follower != actor)
            follower->otherMoved(actor);
}

TavActor** TavStage::objects(unsigned& count) const
{
    count = unsigned(actors_.size());
    if (!count)
        return nullptr;
    auto** all = new TavActor*[count];
    std::copy(actors_.begin(), actors_.end(), all);
    return all;
}

// Walks a copy, so the function may append actors, which are not visited, or remove the one it was
// given. It must not delete one still to come, as the copy would keep its pointer.
void TavStage::apply(TavActorFunction function, void* data)
{
    std::vector<TavActor*> all = actors_;
    for (TavActor* a : all)
        function(a, data);
}

// Goes from the last actor back, so that the topmost of overlapping ones is found. The point is
// mapped back first: under a plain zoom of 2, pixel 200 is tested as 100. The actor's box decides,
// not its shape.
TavActor* TavStage::contains(const Tav2dPoint& point, void*) const
{
    // Actors' boxes are in the stage's coordinates, which a zoomed window
    // maps to its pixels.
    ZamPoint at(point.x, point.y);
    if (const ZamTransformer* t = window_->getTransformer())
        t->inverse(at);
    for (auto a = actors_.rbegin(); a != actors_.rend(); ++a) {
        auto* a2d = dynamic_cast<Tav2dActor*>(*a);
        if (a2d && shows(a2d) && a2d->bbox2d().contains(at.x, at.y))
            return a2d;
    }
    return nullptr;
}

// Layers.

void TavStage::showLayer(int layer)
{
    hiddenLayers_.erase(std::remove(hiddenLayers_.begin(), hiddenLayers_.end(), layer),
                        hiddenLayers_.end());
    updateLayer(layer);
}

void TavStage::hideLayer(int layer)
{
    if (isLayerVisible(layer))
        hiddenLayers_.push_back(layer);
    updateLayer(layer);
}

// Only hidden layers are listed, so a layer never mentioned is visible. hideLayer asks here first
// and so lists a number just once.
int TavStage::isLayerVisible(int layer) const
{
    return std::find(hiddenLayers_.begin(), hiddenLayers_.end(), layer) == hiddenLayers_.end();
}

void TavStage::updateLayer(int layer)
{
    for (TavActor* a : actors_)
        if (auto* a2d = dynamic_cast<Tav2dActor*>(a); a2d && a2d->layer() == layer)
            updateVisibility(a2d);
}

// An actor posted on demand shows without its visible flag while a producer is set, but a hidden
// layer still hides it.
bool TavStage::shows(const Tav2dActor* actor) const
{
    return (actor->hasFlag(TavVisible) || (producer_ && actor->isPostedOnDemand())) &&
           isLayerVisible(actor->layer());
}

void TavStage::updateVisibility(Tav2dActor* actor)
{
    int shown = shows(actor);
    window_->setVisible(actor->gadget(), shown, 0);
    if (ZamGadget* companion = actor->companion())
        window_->setVisible(companion, shown, 0);
    actor->shown(shown);
}

// Layer objects are made on demand and owned by layers_, so the same pointer comes back each time.
// Null means that the number is over the limit, or that no actor uses it and create is 0.
TavStageLayer* TavStage::layer(unsigned n, int create)
{
    auto place = layers_.find(n);
    if (place != layers_.end())
        return place->second.get();
    bool used = std::any_of(actors_.begin(), actors_.end(),
                            [n](const TavActor* a) { return unsigned(a->layer()) == n; });
    if ((!used && !create) || n > unsigned(TavLargestLayer))
        return nullptr;
    auto* made = new TavStageLayer(this, int(n));
    layers_[n].reset(made);
    return made;
}

int TavStageLayer::isVisible() const
{
    return stage_->isLayerVisible(number_);
}

void TavStageLayer::setVisible(int visible)
{
    if (visible)
        stage_->showLayer(number_);
    else
        stage_->hideLayer(number_);
}

// Selection and the clipboard.

TavActor* TavStage::selection(unsigned n) const
{
    return tavkit::nthSelected(actors_, n);
}

TavActor** TavStage::selections(unsigned& count) const
{
    return tavkit::selectedArray(actors_, count);
}

void TavStage::remove(TavActor* const* actors, unsigned count, int dispose)
{
    if (!actors || !count)
        return;
    beginDrawing();
    for (unsigned i = 0; i < count; i++)
        remove(actors[i], dispose);
    flushDrawing(1);
}

void TavStage::deSelect()
{
    beginDrawing();
    for (TavActor* a : actors_)
        a->setSelected(0);
    flushDrawing(1);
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

} // namespace

void TavStage::cut()
{
    // A separate list is needed because remove takes entries out of actors_ during the loop below.
    // The clipboard gets the actors first, while they still exist.
    std::vector<TavActor*> gone = selected(actors_);
    tavkit::Clipboard::of(director(), 1).keep(gone);
    beginDrawing();
    for (TavActor* a : gone)
        remove(a, 1);
    flushDrawing(1);
}

void TavStage::copy()
{
    tavkit::Clipboard::of(director(), 1).keep(selected(actors_));
}

// The copies move together, so that they keep their places among
// themselves; the point is taken into the stage as a drop's is.
void TavStage::paste(const Tav2dPoint& point, int select)
{
    std::vector<std::pair<TavActor*, int>> copies = tavkit::Clipboard::of(director(), 1).copies();
    int left = 0, top = 0;
    bool placed = false;
    for (const TavActor* copy : tavkit::Clipboard::placing(copies))
        if (auto* a2d = dynamic_cast<const Tav2dActor*>(copy)) {
            Tav2dRect r = a2d->bbox2d();
            // The placed mark singles out the first box: starting from the zeros instead, boxes at
            // 40 and 70 would give a left of 0 rather than 40.
            left = placed ? std::min(left, r.x) : r.x;
            top = placed ? std::min(top, r.y) : r.y;
            placed = true;
        }
    Tav2dPoint at = point;
    if (const Tav2dMatrix* view = getTransformer())
        at = view->inverse().apply(at);
    // One shift serves all the copies: with left at 40 and the point at 100 everything moves by
    // 60, so an actor at 70 lands at 130.
    const Tav2dMatrix move(1, 0, 0, 1, at.x - left, at.y - top);
    beginDrawing();
    for (auto& copy : copies) {
        if (auto* a2d = dynamic_cast<Tav2dActor*>(copy.first))
            a2d->apply2d(move);
        append(copy.first, copy.second);
        copy.first->setSelected(select);
    }
    flushDrawing(1);
}

// Drawing.

void TavStage::beginDrawing()
{
    batches_++;
}

void TavStage::flushDrawing(int draw)
{
    // Only the outermost flush draws: two begins make the count 2, the first flush makes it 1, the
    // second 0. A flush too many leaves it at 0. With draw 0 the gathered area is dropped.
    if (batches_ > 0)
        batches_--;
    if (batches_ > 0 || !dirty_)
        return;
    dirty_ = false;
    if (draw)
        drawAll(&dirtyArea_, 1);
}

void TavStage::abortDrawing()
{
    // Ends all nested batches at once. Their flushes still to come find a count of 0 and nothing
    // dirty, and changes from now on are drawn directly.
    batches_ = 0;
    dirty_ = false;
}

void TavStage::drawAll(const Tav2dRect* r, int)
{
    if (!window_->isViewable())
        return;
    if (!r) {
        window_->reDraw(nullptr);
    } else {
        ZamRegion region(ZamRect(r->x, r->y, unsigned(std::max(0, r->width)),
                                 unsigned(std::max(0, r->height))));
        window_->reDraw(&region);
    }
    TavTrace("stage drawn \"%s\"", getTitle());
}

void TavStage::changed(const Tav2dRect& r)
{
    if (batches_ > 0) {
        // The first area of a batch replaces the one left over from the last batch; later ones
        // widen it until it covers them all.
        dirtyArea_ = dirty_ ? dirtyArea_.united(r) : r;
        dirty_ = true;
        return;
    }
    drawAll(&r, 1);
}

void TavStage::useDoubleBuffer(int on)
{
    window_->setDoubleBuffering(on);
}

int TavStage::hasDoubleBuffer() const
{
    return window_->isDoubleBuffering();
}

void TavStage::fitTransformerToContents()
{
    window_->fitTransformerToContents(1);
    for (TavStageHook* hook : std::vector<TavStageHook*>(hooks_))
        hook->transformer(this);
}

// The view.

Tav2dRect TavStage::bboxVisible() const
{
    Tav2dRect box = bbox();
    ZamRect seen(0, 0, unsigned(std::max(box.width, 0)), unsigned(std::max(box.height, 0)));
    // The window's size is in pixels and the result in stage coordinates: under a zoom of 2, a
    // window 400 wide shows 200.
    if (const ZamTransformer* t = window_->getTransformer())
        t->inverse(seen);
    return Tav2dRect(seen.x, seen.y, int(seen.width), int(seen.height));
}

void TavStage::translate(int dx, int dy)
{
    window_->translateView(dx, dy, 0);
    transformed();
}

void TavStage::zoom(const Tav2dPoint& centre, float sx, float sy)
{
    // Where the centre shows now is where it stays.
    ZamPoint at(centre.x, centre.y);
    if (const ZamTransformer* t = window_->getTransformer())
        t->apply(at);
    window_->zoomView(at, sx, sy, 0);
    transformed();
}

void TavStage::addTransformer(const Tav2dMatrix& m)
{
    // The toolkit takes the coefficients by row and the matrix by column, so b and c change places
    // here, as they do in getTransformer and setTransformer.
    window_->addTransformer(ZamTransformer(m.a, m.c, m.b, m.d, m.tx, m.ty));
    transformed();
}

void TavStage::transformed()
{
    // Redraws the whole window at once, even inside a batch, and only then tells the hooks of the
    // new view.
    drawAll(nullptr, 1);
    for (TavStageHook* hook : std::vector<TavStageHook*>(hooks_))
        hook->transformer(this);
}

void TavStage::bufferedDraw(TavBitmap* bitmap, const Tav2dPoint& point)
{
    if (!bitmap)
        return;
    ZamDisplay* display = director()->display();
    ZamBitmap* port = bitmap->zam();
    display->openDrawing(port, nullptr);
    display->fillRectangle(port, window_->getPalette(),
                           ZamRect(0, 0, unsigned(bitmap->width()), unsigned(bitmap->height())));
    display->closeDrawing();
    ZamTransformer t;
    if (const ZamTransformer* view = window_->getTransformer())
        t = *view;
    t.translate(-point.x, -point.y);
    window_->draw(port, &t, nullptr);
}

// The result points at view_, which the next call overwrites, so a caller that keeps the matrix
// must copy it. Null stands for a window without a transformer.
const Tav2dMatrix* TavStage::getTransformer() const
{
    const ZamTransformer* t = window_->getTransformer();
    if (!t)
        return nullptr;
    // The GUI toolkit names the coefficients by row: x' = x11 x + x12 y.
    float x11, x12, x21, x22, x0, y0;
    t->getValues(x11, x12, x21, x22, x0, y0);
    view_ = Tav2dMatrix(x11, x21, x12, x22, x0, y0);
    return &view_;
}

void TavStage::setTransformer(const Tav2dMatrix* m)
{
    if (m) {
        ZamTransformer t(m->a, m->c, m->b, m->d, m->tx, m->ty);
        // An identity is set as no transformer, so that the code asking for one can skip the
        // mapping.
        window_->setTransformer(t.isIdentity() ? nullptr : &t);
    } else {
        window_->setTransformer(nullptr);
    }
    transformed();
}

void TavStage::resized(const Tav2dRect& from, const Tav2dRect& to)
{
    if (from.width != to.width || from.height != to.height) {
        beginDrawing();
        for (TavActor* actor : std::vector<TavActor*>(actors_))
            if (auto* a2d = dynamic_cast<Tav2dActor*>(actor))
                a2d->followResize(from, to);
        flushDrawing(1);
    }
    for (TavStageHook* hook : std::vector<TavStageHook*>(hooks_))
        hook->stageResized(this);
}

// Callbacks, accelerators, producers and hooks.

void TavStage::registerCallback(const char* name, TavCallback* callback)
{
    if (name)
        callbacks_[name] = callback;
}

TavCallback* TavStage::callback(const char* name) const
{
    auto place = callbacks_.find(name ? name : "");
    return place == callbacks_.end() ? nullptr : place->second;
}

void TavStage::add(TavAccelerator* accelerator)
{
    if (accelerator &&
        std::find(accelerators_.begin(), accelerators_.end(), accelerator) == accelerators_.end())
        accelerators_.push_back(accelerator);
}

void TavStage::remove(TavAccelerator* accelerator)
{
    accelerators_.erase(std::remove(accelerators_.begin(), accelerators_.end(), accelerator),
                        accelerators_.end());
}

Window TavStage::keysWindow() const
{
    Window largest = 0;
    long largestArea = 0;
    for (TavActor* actor : actors_) {
        auto* port = dynamic_cast<TavSceneActor*>(actor);
        auto* scene = port && port->isVisible() ? dynamic_cast<TavTopScene*>(port->scene())
                                                : nullptr;
        if (!scene)
            continue;
        const Tav2dRect box = port->bbox2d();
        // Of equal areas the first is kept, and a port without area is never chosen: 800 by 600
        // gives 480000 and beats 300 by 300 with 90000. The answer stays 0 if no port qualifies.
        if (long(box.width) * box.height > largestArea) {
            largestArea = long(box.width) * box.height;
            largest = scene->parent();
        }
    }
    return largest;
}

// There is nothing to install, since input matches the list against each event itself.
void TavStage::installAccelerators(int) {}

void TavStage::removeAccelerators(int dispose)
{
    std::vector<TavAccelerator*> all;
    // The list is emptied before the deletions, so that an accelerator whose destructor calls
    // remove does not change the vector being walked.
    all.swap(accelerators_);
    if (dispose)
        for (TavAccelerator* a : all)
            delete a;
}

void TavStage::remove(TavStageProducer* producer)
{
    if (producer_ == producer)
        setProducer(nullptr);
}

void TavStage::setProducer(TavStageProducer* producer)
{
    const bool edited = producer_ != nullptr;
    producer_ = producer;
    // What shows depends on whether there is a producer, not on which one. Going from one to
    // another changes nothing; going from none to one shows the actors posted on demand.
    if (edited == (producer_ != nullptr))
        return;
    beginDrawing();
    for (TavActor* a : actors_)
        if (auto* a2d = dynamic_cast<Tav2dActor*>(a); a2d && a2d->isPostedOnDemand()) {
            updateVisibility(a2d);
            actorChanged(a2d);
        }
    flushDrawing(1);
}

void TavStage::install(TavStageHook* hook)
{
    if (hook && std::find(hooks_.begin(), hooks_.end(), hook) == hooks_.end()) {
        hooks_.push_back(hook);
        drawAll(nullptr, 1);
    }
}

void TavStage::remove(TavStageHook* hook)
{
    auto place = std::find(hooks_.begin(), hooks_.end(), hook);
    if (place == hooks_.end())
        return;
    hooks_.erase(place);
    drawAll(nullptr, 1);
}

void TavStage::contentsChanged()
{
    for (TavStageHook* hook : std::vector<TavStageHook*>(hooks_))
        hook->contents();
}

void TavStage::runHooks(TavCanvas* canvas, int after)
{
    for (TavStageHook* hook : std::vector<TavStageHook*>(hooks_)) {
        if (after)
            hook->afterDraw(canvas, nullptr, nullptr);
        else
            hook->beforeDraw(canvas, nullptr, nullptr);
    }
    if (!after)
        return;
    // The marks go over what the hooks drew, and the producer draws last, so its drawing ends on
    // top.
    drawSelectionMarks(canvas->port());
    if (producer_)
        producer_->drawOver(canvas);
}

int TavStage::input(const TavEvent& event)
{
    int used = 0;
    // An accelerator may remove others, or itself: each is looked up again
    // before it runs.
    for (TavAccelerator* a : std::vector<TavAccelerator*>(accelerators_))
        if (std::find(accelerators_.begin(), accelerators_.end(), a) != accelerators_.end() &&
            a->match(event)) {
            a->input2d(this, event);
            used = 1;
        }
    // Every matching accelerator has run by now, not just the first. If any did, neither the
    // producer nor a role gets the event.
    if (used)
        return 1;
    if (producer_ && producer_->input2d(this, event))
        return 1;
    // A grabbed actor gets the event wherever the pointer is; otherwise it goes to the topmost
    // shown actor under the pointer.
    TavActor* target = grabbed_ ? grabbed_ : contains(event.point(), nullptr);
    if (target && target->getRole() && target->getRole()->input2d(target, event, this))
        return 1;
    return 0;
}
