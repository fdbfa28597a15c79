// The holder owns the guide handlers of its window and lays its objects
// out through them on a resize.  The container's gadget holder forwards
// each operation to the container's operation of the same name, so that
// panels, which override the container's focus, grab and selection hooks,
// are reached through the same holder as plain containers.
#include <zamkit/graphics/gadgetholder.h>

#include <zamkit/base/error.h>
#include <zamkit/base/symbol.h>
#include <zamkit/graphics/container.h>
#include <zamkit/graphics/gadget.h>
#include <zamkit/graphics/geometryhandler.h>
#include <zamkit/graphics/ghgraphic.h>
#include <zamkit/graphics/ghguide.h>
#include <zamkit/graphics/guidehandler.h>
#include <zamkit/render/region.h>
#include <zamkit/render/transformer.h>

#include <algorithm>
#include <vector>

// Ties graphics to horizontal and vertical guides and moves them when the guides move; a second
// holder class passes the window operations on to a container. attach puts a graphic in a geometry
// handler between two guides, and the later lookups find it again by walking the guides.
// applyResize resizes both guide handlers first, then reads each element's place and moves the
// graphic, gathering the damaged area for a single redraw. The guide handlers are replaced as a
// pair by a reset or a failed read, which drops the attachments. At the end, a view interactor
// passes events to the gadgets.
ZamGadgetHolder::~ZamGadgetHolder()
{
    delete _vertical;
    delete _horizontal;
}

ZamGuideHandler* ZamGadgetHolder::getGuideHandler(ZamPosition direction) const
{
    // Any value other than ZamVertical gives the horizontal handler, so a caller that must refuse
    // bad directions has to check first, as attach does.
    return direction == ZamVertical ? _vertical : _horizontal;
}

void ZamGadgetHolder::attach(ZamGraphic* graphic, ZamPosition direction, long before, long weight,
                             long after, unsigned long firstGuide, unsigned long lastGuide)
{
    if (!graphic)
        return;
    if (direction != ZamHorizontal && direction != ZamVertical) {
        ZamWarning("ZamGadgetHolder::attach: the direction must be ZamHorizontal or ZamVertical");
        return;
    }
    ZamGuideHandler* guides = getGuideHandler(direction);
    if (!guides) {
        ZamWarning("ZamGadgetHolder::attach: no guide handler");
        return;
    }
    const unsigned long count = guides->getGuideCount();
    if (count == 0)
        return;
    // Out of range indices are pulled to the ends. With 3 guides, a first of 7 becomes 0 and a
    // last of 9 becomes 2, so the graphic spans them all. The test for 0 guides above keeps count
    // - 1 from wrapping round.
    if (firstGuide >= count)
        firstGuide = 0;
    if (lastGuide >= count)
        lastGuide = count - 1;
    // The holder keeps no pointer to this handler; getGeometryHandler finds it later through the
    // handler lists of the guides.
    auto* geometry =
        new ZamGeometryHandler(guides->getGuide(firstGuide), guides->getGuide(lastGuide), direction);
    // The graphic has to be in the handler before its neighbours can be asked for. Those
    // neighbours stand for the space on either side and take the before and after weights.
    geometry->addElement(graphic, weight);
    geometry->getPreviousElement(graphic)->setWeight(before);
    geometry->getNextElement(graphic)->setWeight(after);
}

ZamGeometryHandler* ZamGadgetHolder::getGeometryHandler(const ZamGraphic* graphic,
                                                        ZamPosition direction) const
{
    const ZamGuideHandler* guides = getGuideHandler(direction);
    if (!guides)
        return nullptr;
    // Guides are searched in index order and the first handler holding the graphic wins, so if
    // several hold it, the callers change only that one.
    for (unsigned long i = 0; i < guides->getGuideCount(); i++)
        for (ZamGeometryHandler* geometry : guides->getGuide(i)->getHandlers())
            if (geometry->getElement(graphic))
                return geometry;
    return nullptr;
}

void ZamGadgetHolder::resetAttachments(ZamGraphic* graphic, ZamPosition direction)
{
    if (ZamGeometryHandler* geometry = getGeometryHandler(graphic, direction))
        geometry->resetValues();
}

void ZamGadgetHolder::resetAttachments(ZamGraphic* graphic, ZamPosition direction, long before,
                                       long weight, long after)
{
    ZamGeometryHandler* geometry = getGeometryHandler(graphic, direction);
    // A graphic that was never attached in this direction is left alone; unlike attach, this makes
    // no handler.
    if (!geometry)
        return;
    geometry->resetInitialSizes();
    geometry->getPreviousElement(graphic)->setWeight(before);
    geometry->getElement(graphic)->setWeight(weight);
    geometry->getNextElement(graphic)->setWeight(after);
}

void ZamGadgetHolder::removeAttachments(ZamGraphic* graphic, ZamPosition direction)
{
    if (ZamGeometryHandler* geometry = getGeometryHandler(graphic, direction))
        geometry->removeElement(graphic);
}

void ZamGadgetHolder::removeFromHolder(ZamGraphic* graphic)
{
    // Both directions are cleared, whereas removeAttachments works on one. Either handler may be
    // null, so each is tested by itself.
    if (_horizontal)
        _horizontal->removeElement(graphic);
    if (_vertical)
        _vertical->removeElement(graphic);
}

namespace {

// Has the shape applyToObject calls for. The untyped argument must point to a ZamRect that lives
// until the call returns.
void moveResizeObject(ZamGraphic* graphic, void* rect)
{
    graphic->moveResize(*static_cast<const ZamRect*>(rect));
}

void addRegion(ZamRegion& to, const ZamRegion& from)
{
    // The count is read again at each turn, so the two regions must be different objects, or the
    // loop would chase its own additions.
    for (unsigned short i = 0; i < from.count(); i++)
        to.add(from.rects()[i]);
}

// The element's current place along the handler's direction, when a
// handler of the guides holds the graphic.
void placeAlong(const ZamGuideHandler* guides, const ZamGraphic* graphic, int& position,
                unsigned int& size)
{
    // When no handler holds the graphic, position and size keep the caller's values; applyResize
    // counts on this.
    for (unsigned long i = 0; i < guides->getGuideCount(); i++)
        for (ZamGeometryHandler* geometry : guides->getGuide(i)->getHandlers())
            if (const ZamGHGraphic* element = geometry->getElement(graphic)) {
                position = static_cast<int>(element->getPosition());
                // A size squeezed below zero is taken as 0. Cast directly, -4 would turn into
                // 4294967292 where unsigned int has 32 bits.
                size = static_cast<unsigned int>(std::max(0L, element->getCurrentSize()));
                return;
            }
}

} // namespace

void ZamGadgetHolder::applyResize(ZamRect& rect, unsigned int oldWidth, unsigned int oldHeight)
{
    // A missing handler is made with the old size, so that the resize just below is a real step,
    // say from 300 to 400, and not from 400 to 400.
    if (!_horizontal)
        _horizontal = new ZamGuideHandler(oldWidth, ZamHorizontal);
    _horizontal->resize(rect.width, this);
    if (!_vertical)
        _vertical = new ZamGuideHandler(oldHeight, ZamVertical);
    _vertical->resize(rect.height, this);

    unsigned long count = 0;
    ZamGraphic* const* array = getObjects(count);
    // A copy is walked, so the loop keeps a fixed list even if moving an object makes the
    // container rearrange its own array.
    const std::vector<ZamGraphic*> objects(array, array + count);
    const ZamTransformer* t = getTransformer();
    ZamRegion region;
    for (ZamGraphic* graphic : objects) {
        ZamRect old;
        graphic->boundingBox(old, t);
        // Starting from the old box keeps whatever the guides do not control. A box of 10, 20, 80,
        // 24 held only horizontally, at position 10 with size 180, becomes 10, 20, 180, 24; one
        // held in neither direction is skipped.
        ZamRect moved = old;
        placeAlong(_horizontal, graphic, moved.x, moved.width);
        placeAlong(_vertical, graphic, moved.y, moved.height);
        if (moved == old)
            continue;
        const int visible = isVisible(graphic);
        // The focus area has to be taken before the move, as afterwards the graphic can only give
        // the new one and the old mark would stay on screen.
        if (visible && graphic->hasFocus()) {
            ZamRegion focus;
            graphic->computeFocusRegion(focus, t);
            addRegion(region, focus);
        }
        // The last argument asks for no redraw, which is left to the single one after the loop.
        // Hidden objects are moved as well, but add nothing to the region.
        applyToObject(graphic, moveResizeObject, &moved, 0);
        // The box is asked for again because an object may not take exactly the rectangle it was
        // given; one that did not change adds no damage.
        ZamRect now;
        graphic->boundingBox(now, t);
        if (visible && !(now == old)) {
            if (graphic->hasFocus()) {
                ZamRegion focus;
                graphic->computeFocusRegion(focus, t);
                addRegion(region, focus);
            }
            // The old box is needed to erase the object, the new one to show it.
            region.add(old);
            region.add(now);
        }
    }
    if (region.count())
        reDraw(&region);
}

int ZamGadgetHolder::readGuideHandlers(ZamInputFile& file)
{
    // The sizes are saved before anything is deleted, since the fallback at the end builds its
    // handlers from them.
    const unsigned int width = _horizontal ? static_cast<unsigned int>(_horizontal->getInitialSize()) : 0;
    const unsigned int height = _vertical ? static_cast<unsigned int>(_vertical->getInitialSize()) : 0;
    delete _horizontal;
    _horizontal = ZamGuideHandler::Read(file, getDisplay(), ZamHorizontal);
    // The vertical part follows the horizontal one in the file, so it is not tried once the first
    // has failed. The old vertical handler then stays until initializeGuideHandlers deletes it.
    if (_horizontal) {
        delete _vertical;
        _vertical = ZamGuideHandler::Read(file, getDisplay(), ZamVertical);
    }
    if (_horizontal && _vertical)
        return 1;
    // One good half is not kept: both handlers are replaced by new ones of the former sizes, so
    // the holder still has a usable pair when 0 is returned.
    initializeGuideHandlers(width, height);
    return 0;
}

void ZamGadgetHolder::writeGuideHandlers(ZamOutputFile& file) const
{
    // Horizontal goes first because readGuideHandlers reads in that order. A null handler writes
    // nothing.
    if (_horizontal)
        _horizontal->write(file);
    if (_vertical)
        _vertical->write(file);
}

void ZamGadgetHolder::resetGuideHandlers()
{
    // The arguments are evaluated before the call, so both sizes are read before
    // initializeGuideHandlers deletes the handlers. They are the initial sizes, not the current
    // ones.
    initializeGuideHandlers(
        _horizontal ? static_cast<unsigned int>(_horizontal->getInitialSize()) : 0,
        _vertical ? static_cast<unsigned int>(_vertical->getInitialSize()) : 0);
}

void ZamGadgetHolder::initializeGuideHandlers(unsigned int width, unsigned int height)
{
    // Each pointer must be null or valid here, also when a constructor calls this. Pointers to the
    // old guides or geometry handlers must not be used afterwards.
    delete _vertical;
    delete _horizontal;
    _horizontal = new ZamGuideHandler(width, ZamHorizontal);
    _vertical = new ZamGuideHandler(height, ZamVertical);
}

// The container's holder.

ZamContainerGadgetHolder::ZamContainerGadgetHolder(ZamContainer* container)
    : _container(container)
{
    // The container's size at this moment becomes the initial size of the guides. The container
    // must not be null, here or in the forwarding methods below, which do not test it.
    initializeGuideHandlers(container->getWidth(), container->getHeight());
}

ZamDisplay* ZamContainerGadgetHolder::getDisplay() const
{
    return _container->getDisplay();
}

ZamPalette* ZamContainerGadgetHolder::palette() const
{
    return _container->getPalette();
}

void ZamContainerGadgetHolder::moveFocusAfter(int redraw)
{
    _container->moveFocusAfter(redraw);
}

void ZamContainerGadgetHolder::moveFocusBefore(int redraw)
{
    _container->moveFocusBefore(redraw);
}

int ZamContainerGadgetHolder::allowFocus(int allow)
{
    return _container->allowFocus(allow);
}

int ZamContainerGadgetHolder::isFocusAllowed() const
{
    return _container->isFocusAllowed();
}

void ZamContainerGadgetHolder::removeGrab()
{
    _container->removeGrab();
}

void ZamContainerGadgetHolder::setGrab(ZamGraphic* graphic)
{
    _container->setGrab(graphic);
}

void ZamContainerGadgetHolder::grab(ZamCursor* cursor)
{
    _container->grab(cursor);
}

void ZamContainerGadgetHolder::unGrab()
{
    _container->unGrab();
}

void ZamContainerGadgetHolder::handleInput(ZamEvent& event)
{
    _container->handleInput(event);
}

const ZamTransformer* ZamContainerGadgetHolder::getTransformer() const
{
    return _container->getTransformer();
}

const ZamAList* ZamContainerGadgetHolder::getCallbackNames() const
{
    // Points at the container's own list, so the caller must not delete it or keep it longer than
    // the container.
    return &_container->getCallbackNames();
}

ZamGraphicCallbackProc ZamContainerGadgetHolder::getCallback(const ZamSymbol* name) const
{
    return _container->getCallback(name);
}

void ZamContainerGadgetHolder::callCallbacks(const ZamSymbol* type, ZamGraphic* graphic)
{
    _container->callCallbacks(type, graphic);
}

void ZamContainerGadgetHolder::reDraw()
{
    _container->reDraw(nullptr);
}

void ZamContainerGadgetHolder::reDraw(const ZamRegion* region)
{
    _container->reDraw(region);
}

void ZamContainerGadgetHolder::bufferedDraw(const ZamGraphic* graphic)
{
    ZamRect box;
    // ZamGadget::reDraw ends up here. The holder's transformer turns the graphic's box into the
    // container's coordinates, and only that box is redrawn.
    graphic->boundingBox(box, getTransformer());
    _container->bufferedDraw(box);
}

void ZamContainerGadgetHolder::bufferedDraw(const ZamRect& rect)
{
    _container->bufferedDraw(rect);
}

void ZamContainerGadgetHolder::bufferedDraw(const ZamRegion& region)
{
    _container->bufferedDraw(region);
}

void ZamContainerGadgetHolder::globalBBox(ZamRect& rect) const
{
    _container->globalBBox(rect);
}

ZamPort* ZamContainerGadgetHolder::getPort() const
{
    // The container is itself the port, so what is drawn through this goes straight to it.
    return _container;
}

ZamBitmap* ZamContainerGadgetHolder::getBitmap() const
{
    return _container->getBitmap();
}

void ZamContainerGadgetHolder::setPropertyToGraphic(ZamGraphic* graphic) const
{
    static ZamSymbol* containerProperty = ZamGetSymbol("Container", 1);
    // The property holds a bare pointer to the container, which is valid only as long as the
    // container lives.
    graphic->setProperty(containerProperty, _container);
}

ZamHGadgetInteractor* ZamContainerGadgetHolder::getHGadgetInteractor(
    const ZamGraphic* graphic) const
{
    if (!graphic->getClassInfo()->isSubtypeOf(ZamGadget::_classinfo)) {
        ZamWarning("ZamContainerGadgetHolder::getHGadgetInteractor called for a graphic!");
        return nullptr;
    }
    // The cast gives null both when the graphic has no interactor and when it has one of another
    // kind, so one test below covers both.
    auto* interactor =
        dynamic_cast<ZamViewGadgetInteractor*>(_container->getObjectInteractor(graphic));
    return interactor ? interactor->getInteractor() : nullptr;
}

int ZamContainerGadgetHolder::objectHasInteractor(const ZamGraphic* graphic) const
{
    // Any kind of interactor counts here, unlike in getHGadgetInteractor. ZamGadget::isFocusable
    // relies on this answer.
    return _container->getObjectInteractor(graphic) != nullptr;
}

ZamGraphic* ZamContainerGadgetHolder::getFocus() const
{
    return _container->getFocus();
}

void ZamContainerGadgetHolder::setFocus(ZamGraphic* graphic, int redraw) const
{
    // This can be const although the focus changes, because the change is in the container and not
    // in the holder.
    _container->setFocus(graphic, redraw);
}

void ZamContainerGadgetHolder::moveFocusFirst()
{
    _container->moveFocusFirst();
}

void ZamContainerGadgetHolder::moveFocusLast()
{
    _container->moveFocusLast();
}

void ZamContainerGadgetHolder::applyToObject(ZamGraphic* graphic, ZamGraphicCallbackProc f,
                                             void* arg, int redraw)
{
    _container->applyToObject(graphic, f, arg, redraw);
}

void ZamContainerGadgetHolder::selectionRequest(const ZamGraphic* graphic)
{
    _container->selectionRequest(graphic);
}

void ZamContainerGadgetHolder::cleanSelection(const ZamGraphic* graphic)
{
    _container->cleanSelection(graphic);
}

int ZamContainerGadgetHolder::isVisible(const ZamGraphic* graphic) const
{
    return _container->isVisible(graphic);
}

void ZamContainerGadgetHolder::setVisible(ZamGraphic* graphic, int visible)
{
    _container->setVisible(graphic, visible, 0);
}

ZamGraphic* const* ZamContainerGadgetHolder::getObjects(unsigned long& count) const
{
    return _container->getObjects(count);
}

ZamGraphic* ZamContainerGadgetHolder::getObject(const char* name) const
{
    return _container->getObject(name);
}

// The gadget view interactor.

int ZamViewGadgetInteractor::handleEvent(ZamGraphic* graphic, ZamEvent& event, ZamContainer*,
                                         ZamTransformer*)
{
    ZamClassInfo* record = graphic->getClassInfo();
    // The first test makes the cast below valid. The second uses the virtual class name, so a
    // derived interactor can narrow the graphics it accepts. Others get 0, meaning the event was
    // not used.
    if (!record->isSubtypeOf(ZamGadget::_classinfo) || !record->isSubtypeOf(objectClassName()))
        return 0;
    return static_cast<ZamGadget*>(graphic)->handleEvent(event);
}

const char* ZamViewGadgetInteractor::objectClassName() const
{
    // The name is read from the class info, so z221gadget must have run before this is called.
    return ZamGadget::_classinfo->getName();
}

namespace {

ZamViewObjectInteractor* CreateViewGadgetInteractor()
{
    // One instance, built at the first call, is shared by all callers, so none of them may delete
    // it.
    static ZamViewGadgetInteractor instance;
    return &instance;
}

} // namespace

ZAM_MODULE_INITIALIZER(z221vgadint)
{
    // Run first so that ZamGadget's class info exists before the interactor that reads it can be
    // created.
    z221gadget();
    ZamRegisterViewInteractor("Gadget", CreateViewGadgetInteractor);
}
