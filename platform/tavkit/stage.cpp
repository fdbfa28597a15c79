// TavView and TavStage.  The window is a container of the GUI toolkit on
// the director's own display: its gadgets are the 2D actors' gadgets, kept
// in the stage's order, so the toolkit draws and hit-tests them while the
// stage adds layers, roles, accelerators, producers and hooks.  Input
// reaches the stage first (accelerators, producer, the role of the actor
// under the pointer) and only then the gadgets.
#include "stagewindow.h"

#include <tav/actor2d.h>
#include <tav/bitmap.h>
#include <tav/canvas.h>
#include <tav/director.h>
#include <tav/stage.h>

#include <zamkit/base/color.h>
#include <zamkit/base/display.h>
#include <zamkit/gadgets/tooltip.h>
#include <zamkit/graphics/gadget.h>
#include <zamkit/render/region.h>
#include <zamkit/render/transformer.h>

#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>

namespace tavkit {

namespace {

// The switch takes one button bit at a time: bit 4 gives button 3, bit 8 gives button 4. A code
// that is not exactly one of the four bits, such as 5, gives 0.
unsigned short buttonOf(unsigned short bit)
{
    switch (bit) {
    case 1: return 1;
    case 2: return 2;
    case 4: return 3;
    case 8: return 4;
    default: return 0;
    }
}

} // namespace

TavEvent toTavEvent(const ZamEvent& e)
{
    TavEvent event;
    // Roles and producers count clicks themselves.
    event.type = e.type == ZamEvDoubleClick || e.type == ZamEvMultiClick ? TavEvButtonDown : e.type;
    event.x = float(e.x);
    event.y = float(e.y);
    event.time = e.time;
    if (e.modifiers & ZamModShift)
        event.modifiers |= TavModShift;
    if (e.modifiers & ZamModControl)
        event.modifiers |= TavModControl;
    if (e.modifiers & ZamModMeta)
        event.modifiers |= TavModAlt;
    if (e.type == ZamEvKeyDown || e.type == ZamEvKeyUp) {
        event.key = e.data.code;
        // Index 0 asks Xlib for the unshifted keysym, so Shift with the A key still arrives as a
        // lower-case a, and Shift shows only in the modifiers. Without an X key event behind it,
        // the toolkit's own code stays.
        if (e.xEvent && (e.xEvent->type == KeyPress || e.xEvent->type == KeyRelease))
            event.key = XLookupKeysym(&e.xEvent->xkey, 0);
    } else {
        event.button = buttonOf(e.data.code);
    }
    return event;
}

// A width or height below 1 is raised to 1, since X refuses windows without extent, and a null or
// empty title becomes a blank. laidWidth_ and laidHeight_ start at the size the container really
// has, which is what the first resize is measured from.
StageWindow::StageWindow(TavView* view, ZamDisplay* display, const Tav2dRect& r,
                         const char* title)
    : ZamContainer(display, "tavstage", title && *title ? title : " ",
                   ZamRect(r.x, r.y, unsigned(std::max(1, r.width)),
                           unsigned(std::max(1, r.height))),
                   0, 0),
      laidWidth_(getWidth()), laidHeight_(getHeight()), view_(view)
{
    // Only a window made on the display registers for its destruction; one made inside a parent
    // does not, so closed() never leads to quit() for a nested view through this route.
    setDestroyCallback(&StageWindow::closed, this);
}

StageWindow::StageWindow(TavView* view, ZamAbstractView* parent, const Tav2dRect& r)
    : ZamContainer(parent,
                   ZamRect(r.x, r.y, unsigned(std::max(1, r.width)),
                           unsigned(std::max(1, r.height))),
                   0, 0),
      laidWidth_(getWidth()), laidHeight_(getHeight()), view_(view)
{
}

void StageWindow::closed(ZamView*, void* data)
{
    auto* window = static_cast<StageWindow*>(data);
    if (window->view_)
        window->view_->quit();
}

// The balloon is tracked before the stage sees the event, because an event the stage uses returns
// early and would otherwise leave a balloon standing. Whatever the stage declines goes on to the
// container and its gadgets.
void StageWindow::handleInput(ZamEvent& event)
{
    trackBalloon(event);
    if (stage_ && stage_->input(toTavEvent(event)))
        return;
    // A press goes to what lies under it, even when it counts as the
    // second click of one begun on another gadget.
    if (event.type == ZamEvButtonDown || event.type == ZamEvDoubleClick ||
        event.type == ZamEvMultiClick)
        _lastPressed = contains(ZamPoint(event.x, event.y));
    ZamContainer::handleInput(event);
}

// pointed_ is the gadget the balloon was last started for. Only a pointer move can find a new one;
// leaving the window, pressing a button or a key makes "now" null, which aborts the balloon. Other
// event types leave it alone.
void StageWindow::trackBalloon(const ZamEvent& event)
{
    if (event.type != ZamEvPointerMoved && event.type != ZamEvLeaveWindow &&
        event.type != ZamEvButtonDown && event.type != ZamEvKeyDown)
        return;
    ZamGraphic* now = event.type == ZamEvPointerMoved ? contains(ZamPoint(event.x, event.y))
                                                      : nullptr;
    // A gadget without a tip counts as no gadget, so moving onto it from one with a tip still
    // aborts the old balloon.
    if (now && !ZamToolTip::GetToolTip(now))
        now = nullptr;
    const ZamPoint at(event.x, event.y);
    if (now != pointed_) {
        if (pointed_)
            ZamToolTip::Abort(this, pointed_);
        pointed_ = now;
        if (now && ZamToolTip::IsEnabled())
            ZamToolTip::Init(this, now, at);
    } else if (now && ZamToolTip::IsEnabled()) {
        // Still on the same gadget: the balloon is started over at the new position.
        ZamToolTip::Reinit(this, now, at);
    }
}

// The container lays itself out first, so getWidth() and getHeight() give the new size, while the
// laid fields still hold the old. Going from 400 by 300 to 500 by 300, the stage gets (0, 0, 400,
// 300) and (0, 0, 500, 300).
void StageWindow::handleResize(ZamRect& r)
{
    ZamContainer::handleResize(r);
    const Tav2dRect from(0, 0, int(laidWidth_), int(laidHeight_));
    laidWidth_ = getWidth();
    laidHeight_ = getHeight();
    if (stage_)
        stage_->resized(from, Tav2dRect(0, 0, int(laidWidth_), int(laidHeight_)));
}

// The hooks run after the container's own preparation here and before its finish in afterDraw, so
// both of their calls fall inside the container's. The canvas lives only for this call; a hook
// must not keep its address.
void StageWindow::beforeDraw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip)
{
    ZamContainer::beforeDraw(port, t, clip);
    if (stage_) {
        TavCanvas canvas(view_->director(), port);
        stage_->runHooks(&canvas, 0);
    }
}

void StageWindow::afterDraw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip)
{
    if (stage_) {
        TavCanvas canvas(view_->director(), port);
        stage_->runHooks(&canvas, 1);
    }
    ZamContainer::afterDraw(port, t, clip);
}

} // namespace tavkit

void TavExitCallback::exit(TavStage*)
{
    TavExit(0);
}

TavView::TavView(TavDirector* director, const Tav2dRect& rect, const char* title)
    : window_(new tavkit::StageWindow(this, director->display(), rect, title)),
      director_(director), rect_(rect)
{
}

TavView::TavView(TavView* parent, const Tav2dRect& rect)
    : window_(new tavkit::StageWindow(this, parent->window(), rect)),
      director_(parent->director()), rect_(rect)
{
}

// The window is detached before it is deleted, because its destruction can call closed(), which
// goes to the view when it still has one. The unlocks match the locks taken in iconBitmap.
TavView::~TavView()
{
    window_->detachView();
    delete window_;
    for (TavBitmap* held : {icon_, iconMask_})
        if (held)
            held->unLock();
}

ZamContainer* TavView::window() const
{
    return window_;
}

Window TavView::xWindow() const
{
    return window_->getSystemView();
}

void TavView::show()
{
    window_->show();
    TavTrace("window shown \"%s\"", getTitle());
}

void TavView::hide()
{
    window_->hide();
    TavTrace("window hidden \"%s\"", getTitle());
}

int TavView::isShown() const
{
    return window_->isViewable();
}

void TavView::move(int x, int y)
{
    rect_.x = x;
    rect_.y = y;
    window_->move(ZamPoint(x, y));
}

// rect_ keeps the rectangle as asked for, even with a zero size, while the window gets at least 1
// by 1. bbox() asks the window, so the two can differ.
void TavView::moveResize(const Tav2dRect& r)
{
    rect_ = r;
    window_->moveResize(ZamRect(r.x, r.y, unsigned(std::max(1, r.width)),
                                unsigned(std::max(1, r.height))));
}

Tav2dRect TavView::bbox() const
{
    ZamRect r;
    window_->boundingBox(r);
    return Tav2dRect(r.x, r.y, int(r.width), int(r.height));
}

Tav2dRect TavView::globalBBox() const
{
    Tav2dRect r = bbox();
    Display* x = director_->xDisplay();
    Window child;
    // The window's own origin is translated to the root window and overwrites the position from
    // bbox(); the size is kept. Xlib reports failure when the two windows are on different
    // screens, and the position is then 0, 0.
    if (!XTranslateCoordinates(x, xWindow(), DefaultRootWindow(x), 0, 0, &r.x, &r.y, &child))
        r.x = r.y = 0;
    return r;
}

void TavView::setTitle(const char* title)
{
    window_->setTitle(title);
    TavTrace("window titled \"%s\"", title ? title : "");
}

const char* TavView::getTitle() const
{
    const char* title = window_->getTitle();
    return title ? title : "";
}

void TavView::setBackground(TavColor* color)
{
    if (!color)
        return;
    background_ = color;
    const TavRGB& c = color->rgb();
    // Components are clamped to 0 to 1 before scaling to X's 16-bit range, so 0.5 gives 32767 and
    // 1.5 gives 65535 instead of overflowing the short.
    auto component = [](float v) { return (unsigned short)(std::clamp(v, 0.0f, 1.0f) * 65535); };
    window_->setBackground(director_->display()->getColor(component(c.red), component(c.green),
                                                          component(c.blue)));
    window_->reDraw(nullptr);
}

void TavView::iconBitmap(TavBitmap* bitmap, TavBitmap* mask)
{
    if (!bitmap)
        return;
    window_->iconBitmap(bitmap->zam(), mask ? mask->zam() : nullptr);
    // The window shows the new pictures: hold them and let the old go.
    bitmap->lock();
    if (mask)
        mask->lock();
    for (TavBitmap* held : {icon_, iconMask_})
        if (held)
            held->unLock();
    icon_ = bitmap;
    iconMask_ = mask;
}

void TavView::setTopMost(TavView* other)
{
    // The transient hint asks the window manager to keep this window above the other. A null
    // argument leaves an earlier hint in place.
    if (other)
        XSetTransientForHint(director_->xDisplay(), xWindow(), other->xWindow());
}

void TavView::onQuit(TavQuitFunction function, void* data)
{
    quit_ = function;
    quitData_ = data;
}

// The quit function, if set, replaces everything else. Otherwise the exit callback runs, and
// without one the fallback ends the process with status 0. A plain view has no stage to pass,
// hence the null.
void TavView::quit()
{
    TavTrace("window closed \"%s\"", getTitle());
    if (quit_) {
        quit_(this, quitData_);
        return;
    }
    TavExitCallback fallback;
    (exitCallback_ ? exitCallback_ : &fallback)->exit(nullptr);
}

TavStage::TavStage(TavDirector* director, const Tav2dRect& rect, const char* title, int, int)
    : TavView(director, rect, title)
{
    window_->setStage(this);
}

TavStage::TavStage(TavView* parent, const Tav2dRect& rect) : TavView(parent, rect)
{
    window_->setStage(this);
}

// The window lets go of the stage first, so input and drawing during the teardown no longer reach
// it. The hooks go last because each removal in empty() still calls their contents(). The window
// itself is deleted afterwards by ~TavView.
TavStage::~TavStage()
{
    window_->setStage(nullptr);
    empty(1);
    for (TavStageHook* hook : hooks_)
        if (hook->deletedByStage())
            delete hook;
}

void TavStage::quit()
{
    TavTrace("window closed \"%s\"", getTitle());
    if (quit_) {
        quit_(this, quitData_);
        return;
    }
    // onExit() runs only when no quit function is set, and before the exit callback, which may not
    // return.
    onExit();
    TavExitCallback fallback;
    (exitCallback_ ? exitCallback_ : &fallback)->exit(this);
}

// Actors.

void TavStage::append(TavActor* actor, int layer)
{
    // An actor already on this stage is left where it is, its layer included. One on another stage
    // is taken off there without being deleted, so it is never in two lists.
    if (!actor || actor->stage_ == this)
        return;
    if (actor->stage_)
        actor->stage_->remove(actor, 0);
    actor->stage_ = this;
    // A negative layer keeps the one the actor has. It must be set before updateVisibility(),
    // which reads it.
    if (layer >= 0)
        actor->layer_ = layer;
    // The end of the list is the top: contains() searches from the back, so the newest actor is
    // found first.
    actors_.push_back(actor);
    if (auto* a2d = dynamic_cast<Tav2dActor*>(actor)) {
        window_->addObject(a2d->gadget(), 0);
        updateVisibility(a2d);
        a2d->attached(this);
        changed(a2d->bbox2d());
    }
    TavTrace("actor appended \"%s\"", actor->getName());
    contentsChanged();
}

// The actor is looked up by address alone, so null or an actor of another stage does nothing. The
// hooks hear of the change last, when the list no longer holds the actor and it may already be
// deleted.
void TavStage::remove(TavActor* actor, int dispose)
{
    auto place = std::find(actors_.begin(), actors_.end(), actor);
    if (place == actors_.end())
        return;
    actors_.erase(place);
    forgetPointers(actor);
    if (auto* a2d = dynamic_cast<Tav2dActor*>(actor)) {
        a2d->detached();
        window_->removeObject(a2d->gadget(), 0);
        changed(a2d->bbox2d());
    }
    actor->stage_ = nullptr;
    TavTrace("actor removed \"%s\"", actor->getName());
    if (dispose)
        delete actor;
    contentsChanged();
}

// input() would otherwise send the next event to a grabbed actor that has gone.
void TavStage::forgetPointers(TavActor* actor)
{
    if (focus_ == actor)
        focus_ = nullptr;
    if (highlighted_ == actor)
        highlighted_ = nullptr;
    if (grabbed_ == actor)
        grabbed_ = nullptr;
}

// Unlike remove(), this only drops the stage's pointers: the actor is not dereferenced, its gadget
// is not taken out, and neither a redraw nor a hook call follows.
void TavStage::forget(TavActor* actor)
{
    actors_.erase(std::remove(actors_.begin(), actors_.end(), actor), actors_.end());
    forgetPointers(actor);
}

void TavStage::empty(int dispose)
{
    // The batch joins the boxes of all removed actors into one redraw. The hooks are still called
    // once for each actor.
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

TavActor** TavStage::objects(unsigned& count) const
{
    count = unsigned(actors_.size());
    if (!count)
        return nullptr;
    // The array is the caller's to release with delete[]; an empty stage gives null and a count of
    // 0.
    auto** all = new TavActor*[count];
    std::copy(actors_.begin(), actors_.end(), all);
    return all;
}

void TavStage::apply(TavActorFunction function, void* data)
{
    // A copy is walked so that the function may change the stage. An actor appended on the way is
    // not visited; one removed on the way still is.
    std::vector<TavActor*> all = actors_;
    for (TavActor* a : all)
        function(a, data);
}

TavActor* TavStage::contains(const Tav2dPoint& point, void*) const
{
    // Actors' boxes are in the stage's coordinates, which a zoomed window
    // maps to its pixels.
    ZamPoint at(int(point.x), int(point.y));
    // With a window zoomed by 2, the pixel (100, 60) becomes (50, 30) before it is compared with
    // the actors' boxes.
    if (const ZamTransformer* t = window_->getTransformer())
        t->inverse(at);
    for (auto a = actors_.rbegin(); a != actors_.rend(); ++a) {
        auto* a2d = dynamic_cast<Tav2dActor*>(*a);
        if (a2d && a2d->hasFlag(TavVisible) && isLayerVisible(a2d->layer()) &&
            a2d->bbox2d().contains(at.x, at.y))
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
    // The test keeps a layer from being listed twice. Only hidden layers are recorded, so a layer
    // nobody has mentioned is visible.
    if (isLayerVisible(layer))
        hiddenLayers_.push_back(layer);
    updateLayer(layer);
}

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

// Both the actor's own flag and its layer must allow it. Hiding a layer leaves the flag untouched,
// so showing the layer again does not reveal an actor hidden by itself.
void TavStage::updateVisibility(Tav2dActor* actor)
{
    int shown = actor->hasFlag(TavVisible) && isLayerVisible(actor->layer());
    window_->setVisible(actor->gadget(), shown, 0);
}

// Drawing.

void TavStage::beginDrawing()
{
    batches_++;
}

// Only the flush that brings the count to 0 draws, so the draw argument of an inner one has no
// effect. With draw 0 the outermost flush discards the collected area.
void TavStage::flushDrawing(int draw)
{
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
    // All nested batches end at once; their later flushes find the count at 0 and nothing dirty,
    // and do nothing.
    batches_ = 0;
    dirty_ = false;
}

// Null redraws the whole window. Otherwise just the first rectangle is used, whatever the count,
// with negative sizes taken as 0.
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
        if (!dirty_) {
            dirtyArea_ = r;
        } else {
            // The area grows to the smallest rectangle around both: (10, 10, 20, 20) and (25, 5,
            // 10, 10) give (10, 5, 25, 25).
            int x1 = std::min(dirtyArea_.x, r.x), y1 = std::min(dirtyArea_.y, r.y);
            int x2 = std::max(dirtyArea_.x + dirtyArea_.width, r.x + r.width);
            int y2 = std::max(dirtyArea_.y + dirtyArea_.height, r.y + r.height);
            dirtyArea_ = Tav2dRect(x1, y1, x2 - x1, y2 - y1);
        }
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

void TavStage::resized(const Tav2dRect& from, const Tav2dRect& to)
{
    // Actors follow only a real change of size, in one batch, while the hooks are told of every
    // call.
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

void TavStage::installAccelerators(int)
{
    acceleratorsOn_ = true;
}

void TavStage::removeAccelerators(int dispose)
{
    std::vector<TavAccelerator*> all;
    // The list is emptied before anything is deleted, so an accelerator that takes itself off the
    // stage as it dies does not disturb the loop. acceleratorsOn_ is not touched.
    all.swap(accelerators_);
    if (dispose)
        for (TavAccelerator* a : all)
            delete a;
}

void TavStage::remove(TavStageProducer* producer)
{
    if (producer_ == producer)
        producer_ = nullptr;
}

void TavStage::install(TavStageHook* hook)
{
    if (hook && std::find(hooks_.begin(), hooks_.end(), hook) == hooks_.end()) {
        hooks_.push_back(hook);
        drawAll(nullptr, 1);
    }
}

// The hook is not deleted here, even if deletedByStage() is true: the destructor frees only hooks
// still installed. The redraw wipes what it had drawn.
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
    // A copy is walked, here and in the other hook loops, so that a hook may install or remove
    // hooks from within its call.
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
}

// A nonzero result keeps the event from the gadgets. Every matching accelerator runs, not just the
// first; any match then stops the producer and the role from seeing the event.
int TavStage::input(const TavEvent& event)
{
    int used = 0;
    if (acceleratorsOn_)
        for (TavAccelerator* a : std::vector<TavAccelerator*>(accelerators_))
            if (a->match(event)) {
                a->input2d(this, event);
                used = 1;
            }
    if (used)
        return 1;
    if (producer_ && producer_->input2d(this, event))
        return 1;
    // A grabbed actor gets the event wherever the pointer is, so a drag can go on outside its box.
    TavActor* target = grabbed_ ? grabbed_ : contains(event.point(), nullptr);
    if (target && target->getRole() && target->getRole()->input2d(target, event, this))
        return 1;
    return 0;
}
