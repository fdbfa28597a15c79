// ZamContainer's input: which graphic an event goes to, the interactor
// that takes it in the graphic's place, the accelerators that run when no
// graphic takes it, keys that reach a graphic of another view of the same
// window as its accelerator, and callbacks given by name.
//
// A press with no other button down chooses the graphic (the topmost
// visible one under the pointer); its drags, its release and the key
// events that follow go to that graphic wherever the pointer is.
#include <zamkit/graphics/container.h>

#include <zamkit/base/symbol.h>
#include <zamkit/graphics/gadget.h>
#include <zamkit/graphics/viewinteractor.h>
#include <zamkit/render/shell.h>
#include <zamkit/render/transformer.h>

#include <cstdint>
#include <vector>

namespace {

// What the default accelerators do.
constexpr unsigned short keyUp = 550;
constexpr unsigned short keyLeft = 551;
constexpr unsigned short keyDown = 552;
constexpr unsigned short keyRight = 553;

// These are variables, not constants, because initActions passes their addresses as the
// accelerators' untyped data. They have static storage, so the stored pointers stay valid for
// every container.
float zoomIn = 2.0f;
float zoomOut = 0.5f;

ZamRect visiblePart(const ZamContainer* container)
{
    ZamRect v;
    container->sizeVisible(v);
    return v;
}

ZamPoint centreOf(const ZamRect& v)
{
    return ZamPoint(v.x + static_cast<int>(v.width / 2), v.y + static_cast<int>(v.height / 2));
}

void ZoomViewAction(ZamContainer* container, ZamEvent&, void* data)
{
    // The data must point to a float that outlives the accelerator; one factor serves both axes.
    const float factor = *static_cast<float*>(data);
    container->zoomView(centreOf(visiblePart(container)), factor, factor, 1);
}

void ScrollViewAction(ZamContainer* container, ZamEvent&, void* data)
{
    // One step is an eighth of the visible part: 400 by 300 scrolls by 50 or 37. Below 8 pixels
    // the step is 0 and translateView returns without drawing.
    const ZamRect v = visiblePart(container);
    const long w = static_cast<long>(v.width) / 8;
    const long h = static_cast<long>(v.height) / 8;
    long dx = 0, dy = 0;
    // The codes are compared whole, not as bits, so a sum such as 1 + 4 scrolls nowhere.
    switch (reinterpret_cast<std::uintptr_t>(data)) {
    case 1: dx = -w; break;
    case 2: dx = w; break;
    case 4: dy = -h; break;
    case 8: dy = h; break;
    default: break;
    }
    container->translateView(dx, dy, 1);
}

void ResetViewAction(ZamContainer* container, ZamEvent&, void*)
{
    // Dropping the transformer draws nothing by itself, hence the full redraw after it.
    container->setTransformer(nullptr);
    container->reDraw(nullptr);
}

void RotateViewAction(ZamContainer* container, ZamEvent&, void*)
{
    const ZamPoint c = centreOf(visiblePart(container));
    // The offsets keep the centre in place: for (200, 100) they are 100 and 300, so x becomes 100
    // + 100 = 200 and y becomes -200 + 300 = 100.
    const ZamTransformer quarter(0, 1, -1, 0, static_cast<float>(c.x - c.y),
                                 static_cast<float>(c.x + c.y));
    container->addTransformer(quarter);
    container->reDraw(nullptr);
}

void FitViewAction(ZamContainer* container, ZamEvent&, void*)
{
    container->fitTransformerToContents(1);
}

void* code(std::uintptr_t value)
{
    // The number travels in the pointer itself and ScrollViewAction casts it back, so it must not
    // be dereferenced.
    return reinterpret_cast<void*>(value);
}

} // namespace

void ZamContainer::initActions()
{
    // Going through addAccelerator makes a second call harmless to the list: each triple is found
    // again and updated, not added twice.
    addAccelerator(ZoomViewAction, ZamEvKeyDown, 'Z', 0, &zoomIn);
    addAccelerator(ZoomViewAction, ZamEvKeyDown, 'U', 0, &zoomOut);
    addAccelerator(ResetViewAction, ZamEvKeyUp, 'i', 0, nullptr);
    addAccelerator(ScrollViewAction, ZamEvKeyDown, keyRight, 0, code(1));
    addAccelerator(ScrollViewAction, ZamEvKeyDown, keyLeft, 0, code(2));
    addAccelerator(ScrollViewAction, ZamEvKeyDown, keyDown, 0, code(4));
    addAccelerator(ScrollViewAction, ZamEvKeyDown, keyUp, 0, code(8));
    addAccelerator(RotateViewAction, ZamEvKeyDown, 'R', 0, nullptr);
    addAccelerator(FitViewAction, ZamEvKeyDown, 'f', 0, nullptr);
}

// Dispatch.

void ZamContainer::handleInput(ZamEvent& event)
{
    // A result of 0 means that no graphic took the event; only then do the accelerators get it.
    if (!dispatchToObjects(event))
        shortCut(event);
}

int ZamContainer::dispatchToObjects(ZamEvent& event)
{
    ZamGraphic* target = nullptr;
    switch (event.type) {
    case ZamEvButtonUp:
    case ZamEvButtonDragged:
        // A release does not clear _lastPressed, so key events after it still reach the graphic
        // that was pressed.
        target = _lastPressed;
        break;
    case ZamEvKeyUp:
    case ZamEvKeyDown:
    case ZamEvButtonDown:
    case ZamEvDoubleClick:
    case ZamEvMultiClick: {
        ZamGraphic* hit = contains(ZamPoint(event.x, event.y));
        // Only a press with the low four modifier bits clear picks a new graphic. A press on empty
        // space stores null, and later keys then go to whatever is under the pointer.
        if (event.type == ZamEvButtonDown && (event.modifiers & 0x000F) == 0) {
            _lastPressed = hit;
            target = hit;
        } else {
            // A second button pressed during a drag stays with the first graphic, even when the
            // pointer is over another one.
            target = _lastPressed ? _lastPressed : hit;
        }
        break;
    }
    default:
        return 0;
    }
    // The target is null when nothing was hit or pressed; handleEvent answers 0 for it, which lets
    // handleInput try the accelerators.
    return handleEvent(target, event);
}

int ZamContainer::handleEvent(ZamGraphic* graphic, ZamEvent& event)
{
    if (!graphic || !graphic->isSensitive())
        return 0;
    auto* gadget = dynamic_cast<ZamGadget*>(graphic);
    if (gadget && !gadget->isActive())
        return 0;
    // An interactor replaces the gadget's own handling completely: its answer is returned even
    // when it is 0. The transformer it receives is null when the view has none.
    if (ZamViewObjectInteractor* interactor = getObjectInteractor(graphic))
        return interactor->handleEvent(graphic, event, this, _transformer);
    // A graphic that is not a gadget takes events only through an interactor.
    return gadget ? gadget->handleEvent(event) : 0;
}

ZamGraphic* ZamContainer::contains(const ZamPoint& p) const
{
    // Two forms of the point are needed: p stays in window coordinates for the box test, while q
    // is taken back through the transformer to the graphic's own coordinates.
    ZamPoint q = p;
    if (_transformer)
        _transformer->inverse(q);
    // The links are followed forwards, but the topmost graphic is last, so the list is copied and
    // walked from its end.
    std::vector<ZamGraphic*> objects;
    for (ZamLink* link = _objects.first(); link; link = link->next)
        objects.push_back(static_cast<ZamGraphic*>(link->value));
    for (auto graphic = objects.rbegin(); graphic != objects.rend(); ++graphic) {
        // The box test in window coordinates rejects most graphics before the exact test is asked.
        if (!isVisible(*graphic) || !boxOf(*graphic).containsPoint(p))
            continue;
        if ((*graphic)->contains(q, p, _transformer))
            return *graphic;
    }
    return nullptr;
}

// Accelerators.

int ZamContainer::shortCut(ZamEvent& event)
{
    for (ZamLink* link = _accelerators.first(); link; link = link->next) {
        auto* accelerator = static_cast<ZamContainerAccelerator*>(link->value);
        // The first match ends the search and counts as taken, even if the record has no action.
        // The list is not touched after activate, so an action may change it.
        if (accelerator->matches(event.type, event.data.code, event.modifiers)) {
            accelerator->activate(this, event);
            return 1;
        }
    }
    return gadgetShortCut(event);
}

ZamContainerAccelerator* ZamContainer::getAccelerator(ZamEventType type, unsigned short key,
                                                      unsigned short modifiers) const
{
    for (ZamLink* link = _accelerators.first(); link; link = link->next) {
        auto* accelerator = static_cast<ZamContainerAccelerator*>(link->value);
        // The wildcard works on the record's side: a query with modifiers 0 also finds a record
        // made with anyModifiers.
        if (accelerator->matches(type, key, modifiers))
            return accelerator;
    }
    return nullptr;
}

int ZamContainer::getAccelerator(ZamContainerActionProc* action, void** userData,
                                 ZamEventType type, unsigned short key,
                                 unsigned short modifiers) const
{
    // When nothing matches, the output arguments are left untouched. Either may be null if the
    // caller does not need it.
    const ZamContainerAccelerator* accelerator = getAccelerator(type, key, modifiers);
    if (!accelerator)
        return 0;
    if (action)
        *action = accelerator->_action;
    if (userData)
        *userData = accelerator->_userData;
    return 1;
}

void ZamContainer::addAccelerator(ZamContainerActionProc action, ZamEventType type,
                                  unsigned short key, unsigned short modifiers, void* userData)
{
    // A record that already answers the triple gets the new action and data in place and keeps its
    // own key and modifiers, so pointers to it stay valid.
    if (ZamContainerAccelerator* found = getAccelerator(type, key, modifiers)) {
        found->_action = action;
        found->_userData = userData;
        return;
    }
    _accelerators.insert(new ZamContainerAccelerator(action, type, key, modifiers, userData), 0);
}

// The matches of a record: the record's own modifiers may be the wildcard.
namespace {

ZamContainerAccelerator* findRecord(const ZamList& list, const ZamContainerAccelerator* record)
{
    for (ZamLink* link = list.first(); link; link = link->next) {
        auto* accelerator = static_cast<ZamContainerAccelerator*>(link->value);
        // Here the wildcard is read from the argument, the reverse of matches(). An argument with
        // anyModifiers finds a record with modifiers 0, but an argument with 0 does not find a
        // wildcard record.
        if (accelerator->_eventType == record->_eventType && accelerator->_key == record->_key &&
            (record->_modifiers == ZamContainerAccelerator::anyModifiers ||
             record->_modifiers == accelerator->_modifiers))
            return accelerator;
    }
    return nullptr;
}

} // namespace

void ZamContainer::addAccelerator(ZamContainerAccelerator* accelerator)
{
    // The replaced record is unlinked but not deleted, since it returns to its owner. At most one
    // record is replaced, even if a wildcard argument fits several.
    if (ZamContainerAccelerator* found = findRecord(_accelerators, accelerator))
        _accelerators.remove(found);
    _accelerators.insert(accelerator, 0);
}

void ZamContainer::removeAccelerator(ZamEventType type, unsigned short key,
                                     unsigned short modifiers)
{
    if (ZamContainerAccelerator* found = getAccelerator(type, key, modifiers)) {
        // The record is unlinked before it is deleted so that the list never holds a dead pointer.
        _accelerators.remove(found);
        delete found;
    }
}

void ZamContainer::removeAccelerator(ZamContainerAccelerator* accelerator)
{
    if (ZamContainerAccelerator* found = findRecord(_accelerators, accelerator)) {
        _accelerators.remove(found);
        // The argument may be just a description of the record to remove. The record found is
        // deleted unless it is the argument itself, which then belongs to the caller again.
        if (found != accelerator)
            delete found;
    }
}

int ZamContainer::gadgetShortCut(ZamEvent& event)
{
    if (event.type != ZamEvKeyUp && event.type != ZamEvKeyDown)
        return 0;
    // The view found may be another container. The cast gives null when there is no view or when
    // it is not a container.
    auto* view = dynamic_cast<ZamContainer*>(_ZamViewForAccelerator(this, event));
    if (!view)
        return 0;
    ZamGraphic* graphic = view->getAcceleratorGadget(event);
    // The event goes through the found view's handleEvent, so that view's transformer and the
    // graphic's interactor apply, and an insensitive graphic still refuses it.
    return graphic ? view->handleEvent(graphic, event) : 0;
}

ZamGraphic* ZamContainer::getAcceleratorGadget(ZamEvent& event) const
{
    // The search runs in list order, from the bottom graphic up, the opposite of contains().
    for (ZamLink* link = _objects.first(); link; link = link->next) {
        auto* graphic = static_cast<ZamGraphic*>(link->value);
        if (graphic->handleAccelerator(event))
            return graphic;
    }
    return nullptr;
}

ZamGraphic* ZamContainer::internalHandleAccelerator(ZamEvent& event) const
{
    // Because getAcceleratorGadget is virtual, a panel that overrides it changes this answer too.
    return getAcceleratorGadget(event);
}

// Interactors and named callbacks.

ZamViewObjectInteractor* ZamContainer::getObjectInteractor(const ZamGraphic* graphic) const
{
    return static_cast<ZamViewObjectInteractor*>(graphic->getProperty(_interactorProperty));
}

void ZamContainer::setObjectInteractor(ZamGraphic* graphic, ZamViewObjectInteractor* interactor)
{
    graphic->setProperty(_interactorProperty, interactor);
}

void ZamContainer::registerCallback(const char* name, ZamGraphicCallbackProc function)
{
    // The function is stored as an untyped pointer; getCallback must cast it back to the same
    // type.
    _callbacks.insert(ZamGetSymbol(name, 1), reinterpret_cast<void*>(function), 0);
}

void ZamContainer::unregisterCallback(const char* name)
{
    // The 0 looks the name up without creating a symbol, so an unknown name leaves nothing behind.
    if (ZamSymbol* symbol = ZamGetSymbol(name, 0))
        _callbacks.remove(symbol);
}

ZamGraphicCallbackProc ZamContainer::getCallback(const ZamSymbol* name) const
{
    return reinterpret_cast<ZamGraphicCallbackProc>(_callbacks.get(name));
}

void ZamContainer::callCallbacks(const ZamSymbol* type, ZamGraphic* graphic)
{
    // Passing this container's table is what makes callback names resolve here.
    graphic->callCallbacks(type, &_callbacks);
}
