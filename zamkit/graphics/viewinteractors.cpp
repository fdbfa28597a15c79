// The registry of view interactors and the six interactors of the
// container module.  The state of an interaction under way (armed flags,
// the repeat timer, what is being moved or reshaped) is module-wide: one
// interaction of each kind at a time, in the whole program.  The repeat
// timer is the only state that outlives an event, so a new press stops a
// running one first, and a container stops it, and clears the move and
// reshape state, when the graphic it names leaves or the container goes.
#include <zamkit/graphics/viewinteractors.h>

#include <zamkit/base/display.h>
#include <zamkit/base/error.h>
#include <zamkit/base/hashtable.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/quotedstring.h>
#include <zamkit/graphics/container.h>
#include <zamkit/render/timer.h>
#include <zamkit/render/transformer.h>

#include <cstdlib>
#include <memory>

namespace {

// Maps interactor names to factories, each handing out one shared object per class, and turns the
// events a container passes to handleEvent into presses, toggles, moves and resizes. The button
// kinds flip the graphic's look as the pointer enters or leaves it and end in doIt, which runs the
// procedure or the graphic's callbacks. Move and reshape draw a ghost during the drag, pass the
// proposal through validate in object coordinates, and change the graphic itself only on release,
// through applyToObject. The module's state holds plain pointers, so ZamForgetViewInteraction must
// run before a graphic or container it names is destroyed.
ZamStringHashTable* registry = nullptr;

// Button bits of the modifiers.
constexpr unsigned short buttonBits = ZamModButton1 | ZamModButton2 | ZamModButton3;
constexpr unsigned short keySpace = 32;
// Return and Tab are X keysyms, 0xFF0D and 0xFF09.
constexpr unsigned short keyReturn = 65293;
constexpr unsigned short keyTab = 65289;

// Inverting is its own undo: a second call restores the look. The handlers therefore call this
// only when the pressed state changes, or the look would drift out of step with the flag.
void invertAndShow(ZamGraphic* graphic, ZamContainer* container)
{
    graphic->invert(0);
    container->reDrawObj(graphic);
}

// Interactions under way.
int buttonArmed = 0;
// Follows the look, not the timer: dragging off the graphic clears it while the timer keeps
// running.
int repeatArmed = 0;
// Non-zero between a press and its release while the pointer is on the graphic; it decides whether
// the release counts as a click.
int toggleArmed = 0;

// Repeats the action while the button is held. It owns none of the three objects it points to, so
// it must be destroyed before the graphic or the container is.
class ZamRepeatButtonTimer : public ZamTimer
{
public:
    ZamRepeatButtonTimer(ZamViewRepeatButtonInteractor* interactor, ZamContainer* container,
                         ZamGraphic* graphic)
        : ZamTimer(container->getDisplay(), 1, 0, nullptr, nullptr), _interactor(interactor),
          _container(container), _graphic(graphic)
    {
        // One shot per run: doIt starts the next wait itself once the action has returned, so a
        // slow action delays the next one instead of overlapping it.
        setOneShot(1);
    }

    // A blink that leaves the look as it was, the action, and again.
    void doIt() override
    {
        invertAndShow(_graphic, _container);
        invertAndShow(_graphic, _container);
        _interactor->doIt(_graphic, _container);
        run();
    }

    ZamViewRepeatButtonInteractor* _interactor;
    ZamContainer* _container;
    ZamGraphic* _graphic;
};

// Null when nothing repeats; resetting it is how the repetition is stopped.
std::unique_ptr<ZamRepeatButtonTimer> repeatTimer;

// A null graphic means no move is under way. The box is the graphic's bounding box at the press,
// in view coordinates, and stays fixed; offset leads from the pointer to the box's corner, and dx,
// dy from the box to the ghost last drawn, which must be known exactly to erase it.
struct MoveState
{
    ZamGraphic* graphic = nullptr;
    ZamContainer* container = nullptr;
    ZamRect box;
    ZamPoint offset;
    long dx = 0;
    long dy = 0;
} moving;

// The same rectangle twice: proposed in object coordinates, for the final resize, and ghost in
// view coordinates, as drawn. A null graphic means no reshape is under way.
struct ReshapeState
{
    ZamGraphic* graphic = nullptr;
    ZamContainer* container = nullptr;
    ZamRect ghost;
    ZamRect proposed;
} reshaping;

// The static is one object per class, built on the first request and shared by every later one, so
// callers must not delete what a factory returns.
template <typename Factory>
ZamViewObjectInteractor* once()
{
    static Factory instance;
    return &instance;
}

ZamViewObjectInteractor* CreateViewButtonInteractor()
{
    return once<ZamViewButtonInteractor>();
}

ZamViewObjectInteractor* CreateViewRepeatButtonInteractor()
{
    return once<ZamViewRepeatButtonInteractor>();
}

ZamViewObjectInteractor* CreateViewToggleInteractor()
{
    return once<ZamViewToggleInteractor>();
}

ZamViewObjectInteractor* CreateViewMoveInteractor()
{
    return once<ZamViewMoveInteractor>();
}

ZamViewObjectInteractor* CreateViewReshapeInteractor()
{
    return once<ZamViewReshapeInteractor>();
}

ZamViewObjectInteractor* CreateViewMoveReshapeInteractor()
{
    return once<ZamViewMoveReshapeInteractor>();
}

} // namespace

// The registry.

int ZamRegisterViewInteractor(const char* name, ZamViewInteractorFactory factory)
{
    // Created on first use. The pointer is constant-initialized to null, so registration also
    // works from initializers that run before this file's own.
    if (!registry)
        registry = new ZamStringHashTable(11);
    registry->insert(name, reinterpret_cast<void*>(factory));
    return 0;
}

ZamViewObjectInteractor* ZamGetViewInteractor(const char* name)
{
    if (!registry)
        return nullptr;
    auto factory = reinterpret_cast<ZamViewInteractorFactory>(registry->find(name));
    if (!factory) {
        ZamFatalError("ZamGetViewInteractor: %s not registered", name);
        return nullptr;
    }
    return factory();
}

void ZamViewSaveInteractor(const ZamViewObjectInteractor* interactor, std::ostream& out)
{
    // Only the name is written. A button built with its own procedure, or a repeat button with its
    // own period, therefore reads back as the shared default object of that name.
    ZamWriteString(out, interactor->className());
}

ZamViewObjectInteractor* ZamViewReadInteractor(std::istream& in)
{
    return ZamGetViewInteractor(ZamReadString(in));
}

void ZamForgetViewInteraction(const ZamGraphic* graphic, const ZamContainer* container)
{
    // The leading test on g keeps idle state, whose pointers are null, from matching. With a
    // graphic given the container is ignored; without one, every interaction in that container
    // matches.
    auto concerns = [&](const ZamGraphic* g, const ZamContainer* c) {
        return g && (graphic ? g == graphic : c == container);
    };
    if (repeatTimer && concerns(repeatTimer->_graphic, repeatTimer->_container)) {
        repeatTimer.reset();
        repeatArmed = 0;
    }
    if (concerns(moving.graphic, moving.container))
        moving = MoveState();
    if (concerns(reshaping.graphic, reshaping.container))
        reshaping = ReshapeState();
}

void TranslateObjectAction(ZamGraphic* graphic, void* point)
{
    // The action only reads the point, which stays the caller's and need last no longer than the
    // call.
    const auto* p = static_cast<const ZamPoint*>(point);
    graphic->translate(p->x, p->y);
}

void MoveResizeObjectAction(ZamGraphic* graphic, void* rect)
{
    const auto* r = static_cast<const ZamRect*>(rect);
    graphic->move(r->x, r->y);
    graphic->resize(r->width, r->height);
}

// Buttons.

int ZamViewButtonInteractor::objContains(ZamGraphic* graphic, ZamEvent& event,
                                         const ZamTransformer* t)
{
    const ZamPoint p(event.x, event.y);
    if (!t)
        return graphic->contains(p, p, nullptr);
    // The graphic is tested with the point in its own coordinates, while the event's point and the
    // transformer go along unchanged.
    ZamPoint q = p;
    t->inverse(q);
    return graphic->contains(q, p, t);
}

void ZamViewButtonInteractor::doIt(ZamGraphic* graphic, ZamContainer* container)
{
    if (_proc)
        _proc(graphic, container, _arg);
    else
        container->callCallbacks(ZamGraphic::_callbackSymbol, graphic);
}

int ZamViewButtonInteractor::handleEvent(ZamGraphic* graphic, ZamEvent& event,
                                         ZamContainer* container, ZamTransformer* t)
{
    const unsigned short data = event.data.code;
    switch (event.type) {
    case ZamEvFocusIn:
    case ZamEvFocusOut:
        graphic->setFocus(event.type == ZamEvFocusIn);
        return 1;
    case ZamEvButtonDown:
        if (data != 1)
            return 0;
        if (!buttonArmed) {
            invertAndShow(graphic, container);
            buttonArmed = 1;
        }
        return 1;
    case ZamEvButtonDragged: {
        if (data != ZamModButton1)
            return 0;
        const int inside = objContains(graphic, event, t);
        // The look changes only on crossing the edge. Press: armed 1, inverted. Drag off: inside 0
        // differs from 1, so armed becomes 0 and the look is restored. Further drags outside
        // change nothing, and a release there runs no action; dragging back in arms it again.
        if (buttonArmed != inside) {
            buttonArmed = inside;
            invertAndShow(graphic, container);
        }
        return 1;
    }
    case ZamEvButtonUp:
        if (data != 1)
            return 0;
        if (buttonArmed) {
            // The flag and the look are settled before doIt, since the callback may run arbitrary
            // code, even another interaction. Nothing after it touches the graphic.
            buttonArmed = 0;
            invertAndShow(graphic, container);
            doIt(graphic, container);
        }
        return 1;
    case ZamEvKeyDown:
        if ((data != keySpace && data != keyReturn) || (event.modifiers & buttonBits))
            return 0;
        buttonArmed = 1;
        invertAndShow(graphic, container);
        return 1;
    case ZamEvKeyUp:
        // Any key but Tab completes an armed press, not just the key that began it; with a mouse
        // button held, the release is left unhandled.
        if (data == keyTab || !buttonArmed || (event.modifiers & buttonBits))
            return 0;
        buttonArmed = 0;
        invertAndShow(graphic, container);
        doIt(graphic, container);
        return 1;
    default:
        return 0;
    }
}

int ZamViewRepeatButtonInteractor::handleEvent(ZamGraphic* graphic, ZamEvent& event,
                                               ZamContainer* container, ZamTransformer* t)
{
    const unsigned short data = event.data.code;
    switch (event.type) {
    case ZamEvFocusIn:
    case ZamEvFocusOut:
        graphic->setFocus(event.type == ZamEvFocusIn);
        return 1;
    case ZamEvButtonDown:
        // A press while a timer runs (another button) starts afresh.
        repeatTimer.reset();
        // The first action runs on the press itself; the timer, created after it, supplies the
        // later ones.
        invertAndShow(graphic, container);
        doIt(graphic, container);
        repeatArmed = 1;
        repeatTimer = std::make_unique<ZamRepeatButtonTimer>(this, container, graphic);
        repeatTimer->run(0, _period);
        return 1;
    case ZamEvButtonDragged: {
        const int inside = objContains(graphic, event, t);
        if (repeatArmed == inside)
            return 0;
        // Only the look and the flag follow the pointer. The timer is left alone, so the action
        // keeps repeating with the pointer off the graphic until the release.
        repeatArmed = inside;
        invertAndShow(graphic, container);
        return 1;
    }
    case ZamEvButtonUp:
        // Stopped before the armed test, so a release outside the graphic ends the repetition too.
        // No action runs here, as the press has already run it.
        repeatTimer.reset();
        if (!repeatArmed)
            return 0;
        repeatArmed = 0;
        invertAndShow(graphic, container);
        return 1;
    case ZamEvKeyDown:
        if (data != keySpace && data != keyReturn)
            return 0;
        // Keys start no timer: the action runs once, when the key is released.
        repeatArmed = 1;
        invertAndShow(graphic, container);
        return 1;
    case ZamEvKeyUp:
        if (data == keyTab || !repeatArmed)
            return 0;
        repeatArmed = 0;
        invertAndShow(graphic, container);
        doIt(graphic, container);
        return 1;
    default:
        return 0;
    }
}

int ZamViewToggleInteractor::handleEvent(ZamGraphic* graphic, ZamEvent& event,
                                         ZamContainer* container, ZamTransformer* t)
{
    const unsigned short data = event.data.code;
    switch (event.type) {
    case ZamEvButtonDown:
        invertAndShow(graphic, container);
        toggleArmed = 1;
        return 1;
    case ZamEvButtonDragged: {
        const int inside = objContains(graphic, event, t);
        // Dragging off undoes the press's inversion, so a release outside leaves the graphic as it
        // was before the click.
        if (toggleArmed != inside) {
            toggleArmed = inside;
            invertAndShow(graphic, container);
        }
        return 1;
    }
    case ZamEvButtonUp:
        // The inversion stays: each completed click flips the look.
        if (toggleArmed) {
            toggleArmed = 0;
            doIt(graphic, container);
        }
        return 1;
    case ZamEvKeyDown:
        if (data != keySpace && data != keyReturn)
            return 0;
        // A key toggles at once, on the press, with no armed state and no part for the release.
        invertAndShow(graphic, container);
        doIt(graphic, container);
        return 1;
    default:
        return 0;
    }
}

// Moving.

void ZamViewMoveInteractor::drawGhost(ZamView* view, ZamGraphic* graphic, long dx, long dy,
                                      const ZamTransformer* t)
{
    ZamTransformer shifted;
    if (t)
        shifted = *t;
    // The shift is in view units, on top of the container's transformer, matching the way dx and
    // dy are measured.
    shifted.translate(static_cast<float>(dx), static_cast<float>(dy));
    // Exclusive-or drawing erases itself: a second draw with the same dx and dy restores the
    // pixels. The graphic is left in copy mode for its ordinary redraws.
    graphic->setMode(ZamModeXor);
    graphic->draw(view, &shifted, nullptr);
    graphic->setMode(ZamModeCopy);
}

int ZamViewMoveInteractor::handleEvent(ZamGraphic* graphic, ZamEvent& event,
                                       ZamContainer* container, ZamTransformer* t)
{
    // Presses and releases carry the button's number in the code, drags the mask of the held
    // button, hence the two comparisons.
    const bool first = event.type == ZamEvButtonDragged ? event.data.code == ZamModButton1
                                                        : event.data.code == 1;
    if (!first)
        return 0;
    switch (event.type) {
    case ZamEvButtonDown:
        if (event.modifiers != 0)
            return 0;
        graphic->boundingBox(moving.box, t);
        moving.offset = ZamPoint(moving.box.x - event.x, moving.box.y - event.y);
        moving.dx = moving.dy = 0;
        moving.graphic = graphic;
        moving.container = container;
        drawGhost(container, graphic, 0, 0, t);
        return 1;
    case ZamEvButtonDragged: {
        if (event.modifiers != ZamModButton1 || moving.graphic != graphic)
            return 0;
        // Erase at the old offset before dx and dy change; afterwards the old ghost's place would
        // be lost.
        drawGhost(container, graphic, moving.dx, moving.dy, t);
        // With the box at (100,50) and the press at (110,55), the offset is (-10,-5); a drag to
        // (130,60) proposes the corner (120,55), so dx is 20 and dy 5. The corner visits object
        // coordinates only for validate.
        ZamPoint p(event.x + moving.offset.x, event.y + moving.offset.y);
        if (t)
            t->inverse(p);
        validate(container, graphic, p, t);
        if (t)
            t->apply(p);
        moving.dx = p.x - moving.box.x;
        moving.dy = p.y - moving.box.y;
        drawGhost(container, graphic, moving.dx, moving.dy, t);
        return 1;
    }
    case ZamEvButtonUp: {
        if (moving.graphic != graphic)
            return 0;
        drawGhost(container, graphic, moving.dx, moving.dy, t);
        ZamPoint p(moving.box.x + static_cast<int>(moving.dx),
                   moving.box.y + static_cast<int>(moving.dy));
        if (t)
            t->inverse(p);
        // Cleared before doIt, which subclasses may override, so code run from there finds no move
        // under way.
        moving = MoveState();
        doIt(container, graphic, p, t);
        return 1;
    }
    default:
        return 0;
    }
}

void ZamViewMoveInteractor::doIt(ZamContainer* container, ZamGraphic* graphic, ZamPoint& p,
                                 ZamTransformer* t)
{
    if (t)
        t->apply(p);
    ZamRect box;
    graphic->boundingBox(box, t);
    ZamPoint d(p.x - box.x, p.y - box.y);
    // Turns a view displacement into an object one. Adding the mapped origin first cancels the
    // transformer's translation in the inverse. With scale 2 and translation (30,10), d (20,6)
    // becomes (50,16) and then (10,3); inverting (20,6) directly would give (-5,-2).
    if (t) {
        ZamPoint origin(0, 0);
        t->apply(origin);
        d = ZamPoint(origin.x + d.x, origin.y + d.y);
        t->inverse(d);
    }
    container->applyToObject(graphic, TranslateObjectAction, &d, 1);
    // Read again after the move, without a transformer, so the attributes receive the final
    // position in object coordinates.
    ZamRect b;
    graphic->boundingBox(b, nullptr);
    const auto f = [](long v) { return static_cast<float>(v); };
    graphic->applyAttribute("ZamXAttribute", f(b.x), nullptr);
    graphic->applyAttribute("ZamYAttribute", f(b.y), nullptr);
    graphic->applyAttribute("ZamLeftAttribute", f(b.x), nullptr);
    // The cast keeps a negative x from wrapping in unsigned arithmetic: x -30 and width 20 give
    // -10.
    graphic->applyAttribute("ZamRightAttribute", f(b.x + static_cast<long>(b.width)), nullptr);
    graphic->applyAttribute("ZamTopAttribute", f(b.y), nullptr);
    graphic->applyAttribute("ZamBottomAttribute", f(b.y + static_cast<long>(b.height)), nullptr);
}

// Reshaping.

namespace {

// The rectangle about the box's centre with one corner at the event's
// point (object coordinates).
ZamRect proposal(ZamGraphic* graphic, ZamEvent& event, const ZamTransformer* t)
{
    ZamRect b;
    graphic->boundingBox(b, nullptr);
    const ZamPoint c(b.x + static_cast<int>(b.width / 2), b.y + static_cast<int>(b.height / 2));
    ZamPoint p(event.x, event.y);
    if (t)
        t->inverse(p);
    // The point is mirrored through the centre when it lies right of or below it. A box at (10,10)
    // of 40 by 20 has centre (30,20); the point (60,35) gives the corner (0,5) and size 60 by 30,
    // still centred on (30,20). A point level with the centre's x gives width 0.
    return ZamRect(p.x < c.x ? p.x : 2 * c.x - p.x, p.y < c.y ? p.y : 2 * c.y - p.y,
                   static_cast<unsigned int>(2 * std::abs(c.x - p.x)),
                   static_cast<unsigned int>(2 * std::abs(c.y - p.y)));
}

ZamRect ghostOf(const ZamRect& r, const ZamTransformer* t)
{
    ZamRect g = r;
    if (t)
        t->apply(g);
    return g;
}

} // namespace

void ZamViewReshapeInteractor::drawGhost(ZamRect& rect, ZamContainer* container)
{
    ZamDisplay* display = container->getDisplay();
    const ZamPalette* palette = display->getDefaultPalette();
    // This is the display's shared default palette, so copy mode must be put back before anything
    // else draws with it.
    palette->setMode(ZamModeXor);
    display->drawRectangle(container, palette, rect);
    palette->setMode(ZamModeCopy);
}

void ZamViewReshapeInteractor::doIt(ZamContainer* container, ZamGraphic* graphic, ZamRect& rect)
{
    container->applyToObject(graphic, MoveResizeObjectAction, &rect, 1);
}

int ZamViewReshapeInteractor::handleEvent(ZamGraphic* graphic, ZamEvent& event,
                                          ZamContainer* container, ZamTransformer* t)
{
    const bool second = event.type == ZamEvButtonDragged ? event.data.code == ZamModButton2
                                                         : event.data.code == 2;
    if (!second)
        return 0;
    switch (event.type) {
    case ZamEvButtonDown:
        if (event.modifiers != 0)
            return 0;
        reshaping.proposed = proposal(graphic, event, t);
        reshaping.ghost = ghostOf(reshaping.proposed, t);
        reshaping.graphic = graphic;
        reshaping.container = container;
        if (reshaping.ghost.width != 0)
            drawGhost(reshaping.ghost, container);
        return 1;
    case ZamEvButtonDragged:
        if (event.modifiers != ZamModButton2 || reshaping.graphic != graphic)
            return 0;
        // The same width test guards drawing and erasing, so each ghost drawn is erased exactly
        // once and a zero-width one is skipped both times.
        if (reshaping.ghost.width != 0)
            drawGhost(reshaping.ghost, container);
        reshaping.proposed = proposal(graphic, event, t);
        validate(container, graphic, reshaping.proposed);
        reshaping.ghost = ghostOf(reshaping.proposed, t);
        if (reshaping.ghost.width != 0)
            drawGhost(reshaping.ghost, container);
        return 1;
    case ZamEvButtonUp: {
        if (reshaping.graphic != graphic)
            return 1;
        // Work goes on from a copy, so the shared state is already clear when doIt runs. A
        // zero-width proposal leaves the graphic unchanged.
        const ReshapeState done = reshaping;
        reshaping = ReshapeState();
        if (done.ghost.width != 0) {
            ZamRect ghost = done.ghost;
            drawGhost(ghost, container);
            ZamRect proposed = done.proposed;
            doIt(container, graphic, proposed);
        }
        return 1;
    }
    default:
        return 0;
    }
}

int ZamViewMoveReshapeInteractor::handleEvent(ZamGraphic* graphic, ZamEvent& event,
                                              ZamContainer* container, ZamTransformer* t)
{
    if (event.type != ZamEvButtonDown && event.type != ZamEvButtonUp &&
        event.type != ZamEvButtonDragged)
        return 0;
    if (event.data.code == 1)
        _move.handleEvent(graphic, event, container, t);
    else
        _reshape.handleEvent(graphic, event, container, t);
    // The parts' answers are dropped: a press of button 3, which neither part acts on, still
    // counts as handled.
    return 1;
}

ZAM_MODULE_INITIALIZER(z221contint)
{
    z221contain();
    // Each name equals the className() of the object its factory returns, which is what lets a
    // saved interactor be read back.
    ZamRegisterViewInteractor("Button", CreateViewButtonInteractor);
    ZamRegisterViewInteractor("RButton", CreateViewRepeatButtonInteractor);
    ZamRegisterViewInteractor("Toggle", CreateViewToggleInteractor);
    ZamRegisterViewInteractor("Move", CreateViewMoveInteractor);
    ZamRegisterViewInteractor("Reshape", CreateViewReshapeInteractor);
    ZamRegisterViewInteractor("MoveReshape", CreateViewMoveReshapeInteractor);
}
