// The container's gadget holder forwards each operation to the container's
// operation of the same name, so that panels, which override the
// container's focus, grab and selection hooks, are reached through the
// same holder as plain containers.
#include <zamkit/graphics/gadgetholder.h>

#include <zamkit/base/error.h>
#include <zamkit/base/symbol.h>
#include <zamkit/graphics/container.h>
#include <zamkit/graphics/gadget.h>
#include <zamkit/render/transformer.h>

void ZamGadgetHolder::attach(ZamGraphic* graphic, ZamPosition direction, long, long, long,
                             unsigned long, unsigned long)
{
    if (!graphic)
        return;
    if (direction != ZamHorizontal && direction != ZamVertical) {
        ZamWarning("ZamGadgetHolder::attach: the direction must be ZamHorizontal or ZamVertical");
        return;
    }
    // Guide handlers come with the geometry-handler layout; a holder has
    // none until it is read or initialised with them.
    ZamWarning("ZamGadgetHolder::attach: no guide handler");
}

// The container's holder.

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
    return _container;
}

ZamBitmap* ZamContainerGadgetHolder::getBitmap() const
{
    return _container->getBitmap();
}

void ZamContainerGadgetHolder::setPropertyToGraphic(ZamGraphic* graphic) const
{
    static ZamSymbol* containerProperty = ZamGetSymbol("Container", 1);
    graphic->setProperty(containerProperty, _container);
}

ZamHGadgetInteractor* ZamContainerGadgetHolder::getHGadgetInteractor(
    const ZamGraphic* graphic) const
{
    if (!graphic->getClassInfo()->isSubtypeOf(ZamGadget::_classinfo)) {
        ZamWarning("ZamContainerGadgetHolder::getHGadgetInteractor called for a graphic!");
        return nullptr;
    }
    auto* interactor =
        dynamic_cast<ZamViewGadgetInteractor*>(_container->getObjectInteractor(graphic));
    return interactor ? interactor->getInteractor() : nullptr;
}

int ZamContainerGadgetHolder::objectHasInteractor(const ZamGraphic* graphic) const
{
    return _container->getObjectInteractor(graphic) != nullptr;
}

ZamGraphic* ZamContainerGadgetHolder::getFocus() const
{
    return _container->getFocus();
}

void ZamContainerGadgetHolder::setFocus(ZamGraphic* graphic, int redraw) const
{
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
    if (!record->isSubtypeOf(ZamGadget::_classinfo) || !record->isSubtypeOf(objectClassName()))
        return 0;
    return static_cast<ZamGadget*>(graphic)->handleEvent(event);
}

const char* ZamViewGadgetInteractor::objectClassName() const
{
    return ZamGadget::_classinfo->getName();
}

namespace {

ZamViewObjectInteractor* CreateViewGadgetInteractor()
{
    static ZamViewGadgetInteractor instance;
    return &instance;
}

} // namespace

ZAM_MODULE_INITIALIZER(z221vgadint)
{
    z221gadget();
    ZamRegisterViewInteractor("Gadget", CreateViewGadgetInteractor);
}
