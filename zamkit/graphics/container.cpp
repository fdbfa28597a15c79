// ZamContainer's object list and drawing.  Every redraw becomes one region;
// a graphic is drawn only when its box, through the view transformer,
// meets that region.  With double buffering on, drawing goes into an
// off-screen copy of the whole window first and is copied to the window,
// so that exposes are repaired by copying alone.
#include <zamkit/graphics/container.h>

#include <zamkit/base/bitmap.h>
#include <zamkit/base/display.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/scratch.h>
#include <zamkit/base/symbol.h>
#include <zamkit/graphics/gadget.h>
#include <zamkit/graphics/gadgetholder.h>
#include <zamkit/graphics/viewinteractors.h>
#include <zamkit/render/transformer.h>

#include <cstring>

// Holds a window's graphics in a list whose order is the drawing order, and keeps the window
// painted from it. Graphics enter through attach and leave through detach, which tie them to the
// container and its gadget holder and undo that. reDraw erases first and draw does not, but both
// end in drawAll, aimed at _bitmap when there is one. bufferedDraw instead composes one rectangle
// in a screen buffer and copies it out. invalidateRegion collects boxes until reDrawView paints
// them. The module initializer has to run before any of this, since it sets the property symbols.
ZAM_DEFINE_CLASS_INFO(ZamContainer, ZamPropClassInfo);

// Null until the module initializer at the end runs; detach removes properties under both.
ZamSymbol* ZamContainer::_interactorProperty = nullptr;
ZamSymbol* ZamContainer::_visibleProperty = nullptr;

namespace {

// Key under which attach stores the owning container and getContainer finds it again.
ZamSymbol* containerProperty = nullptr;

// Runs a copy with the palette in copy mode, its mode restored afterwards.
template <typename Copy>
void inCopyMode(const ZamPalette* palette, Copy copy)
{
    // The mode is put back because the palette outlives the copy: the default palette belongs to
    // the display, and a changed mode would show in later drawing with it.
    const ZamDrawMode mode = palette->getMode();
    palette->setMode(ZamModeCopy);
    copy();
    palette->setMode(mode);
}

} // namespace

void ZamContainerAccelerator::activate(ZamContainer* container, ZamEvent& event) const
{
    // An accelerator without an action still matches events but does nothing.
    if (_action)
        _action(container, event, _userData);
}

bool ZamContainerAccelerator::matches(int type, unsigned short key,
                                      unsigned short modifiers) const
{
    // The modifiers must be exactly equal unless the accelerator was made with anyModifiers; extra
    // keys held down prevent a match.
    return _eventType == type && _key == key &&
           (_modifiers == anyModifiers || _modifiers == modifiers);
}

// Construction.

ZamContainer::ZamContainer(ZamAbstractView* parent, const ZamRect& r, int useAccelerators,
                           int visible)
    : ZamDrawingView(parent, r, visible)
{
    construct(useAccelerators);
}

ZamContainer::ZamContainer(ZamDisplay* display, void* parentWindow, const ZamRect& r,
                           int useAccelerators, int visible)
    : ZamDrawingView(display, parentWindow, r, visible)
{
    construct(useAccelerators);
}

ZamContainer::ZamContainer(ZamDisplay* display, void* window, int useAccelerators)
    : ZamDrawingView(display, window)
{
    construct(useAccelerators);
}

ZamContainer::ZamContainer(ZamDisplay* display, const char* name, const char* title,
                           const ZamRect& r, int useAccelerators, int visible)
    : ZamDrawingView(display, name, title, r, visible)
{
    construct(useAccelerators);
}

ZamContainer::ZamContainer(ZamDisplay* display, const char* name, const char* title,
                           const ZamRect& r, unsigned long properties, int useAccelerators,
                           int visible, void* transientFor)
    : ZamDrawingView(display, name, title, r, properties, visible, transientFor)
{
    construct(useAccelerators);
}

// Common end of the constructors. From here on _bitmapPalette and _holder are set, and
// setBackground, attach, detach and the destructor use them without a test.
void ZamContainer::construct(int useAccelerators)
{
    makePalette();
    if (useAccelerators)
        initActions();
    _holder = new ZamContainerGadgetHolder(this);
}

// Tears down in order of dependence: interactions, accelerators and smart sets first, then the
// graphics, then what they may refer to, and last the holder, which detach still needs for each
// graphic.
ZamContainer::~ZamContainer()
{
    // Out of the focus chain that runs through several windows.
    if (_holder->_next && _holder->_next->_previous == _holder)
        _holder->_next->_previous = _holder->_previous;
    // Each neighbour is changed only if it still points at this holder, so a chain that has been
    // relinked elsewhere is not disturbed.
    if (_holder->_previous && _holder->_previous->_next == _holder)
        _holder->_previous->_next = _holder->_next;
    ZamForgetViewInteraction(nullptr, this);
    while (ZamLink* first = _accelerators.first()) {
        auto* accelerator = static_cast<ZamContainerAccelerator*>(first->value);
        _accelerators.remove(accelerator);
        delete accelerator;
    }
    // The loop ends only because deleteSmartSet is relied on to take the set out of
    // _keptSmartSets.
    while (ZamLink* first = _keptSmartSets.first())
        deleteSmartSet(static_cast<ZamSmartSet*>(first->value));
    // The container owns the graphics in its list. The first link is fetched anew each time, since
    // the previous one has gone.
    while (ZamLink* first = _objects.first()) {
        auto* graphic = static_cast<ZamGraphic*>(first->value);
        _objects.remove(graphic);
        detach(graphic);
        delete graphic;
    }
    // After the graphics, which may refer to these.
    while (ZamLink* first = _referred.first()) {
        auto* graphic = static_cast<ZamGraphic*>(first->value);
        _referred.remove(graphic);
        delete graphic;
    }
    delete _holder;
    delete _transformer;
    delete _bitmap;
    if (_bitmapPalette)
        _bitmapPalette->unLock();
}

void ZamContainer::makePalette()
{
    ZamDisplay* display = getDisplay();
    // Takes the view's background at this moment, so the palette must be made again whenever that
    // colour changes. eraseRegion and bufferedDraw fill with it to erase.
    _bitmapPalette = display->getPalette(display->getDefaultForeground(), getBackground(), nullptr,
                                         nullptr, nullptr, nullptr, 0, ZamFillPattern, ZamArcPie,
                                         ZamEvenOddRule);
    // This lock is paired with one unLock, in setBackground when the palette is replaced or in the
    // destructor.
    _bitmapPalette->lock();
}

void ZamContainer::setBackground(ZamColor* color)
{
    // The base class comes first because makePalette reads getBackground.
    ZamDrawingView::setBackground(color);
    ZamPalette* old = _bitmapPalette;
    makePalette();
    // Released only after the new palette is locked, so if the display returns the same palette
    // its lock count does not fall to zero in between.
    old->unLock();
    // The bitmap still holds pixels erased in the old colour, and exposes would bring them back.
    if (_bitmap)
        reDraw(nullptr);
}

// The object list.

void ZamContainer::addObject(ZamGraphic* graphic, int redraw)
{
    // Appended last, so the graphic is drawn over the others. The container now owns it and
    // deletes it unless it is removed first.
    _objects.append(graphic);
    if (redraw)
        reDrawObj(graphic);
    attach(graphic);
}

void ZamContainer::insertObject(ZamGraphic* graphic, int redraw)
{
    // Position 0 is drawn first, beneath the others.
    _objects.insert(graphic, 0);
    if (redraw)
        reDrawObj(graphic);
    attach(graphic);
}

// Records the container on the graphic and gives gadgets the holder; detach takes both back.
void ZamContainer::attach(ZamGraphic* graphic)
{
    graphic->setProperty(containerProperty, this);
    if (auto* gadget = dynamic_cast<ZamGadget*>(graphic))
        gadget->setHolder(_holder);
}

void ZamContainer::addObject(const char* name, ZamGraphic* graphic, int redraw)
{
    addObject(graphic, redraw);
    setObjectName(graphic, name);
}

// Undoes attach and also drops the name, interactor and visibility, so a graphic that is removed
// and added again starts without them. It needs a live graphic and a live _holder.
void ZamContainer::detach(ZamGraphic* graphic)
{
    ZamForgetViewInteraction(graphic, this);
    graphic->setName(nullptr);
    graphic->removeProperty(_interactorProperty);
    graphic->removeProperty(_visibleProperty);
    graphic->removeProperty(containerProperty);
    // The layout must not keep a graphic the container no longer holds.
    _holder->removeFromHolder(graphic);
    if (auto* gadget = dynamic_cast<ZamGadget*>(graphic))
        gadget->setHolder(nullptr);
}

// Hands the graphic back to the caller without deleting it; one that is not in the list is left
// alone and gives 0.
int ZamContainer::removeObject(ZamGraphic* graphic, int redraw)
{
    if (!_objects.find(graphic))
        return 0;
    detach(graphic);
    _objects.remove(graphic);
    // draw and handleExpose pass _lastPressed on to its interactor, so it must not outlive its
    // place in the list.
    if (_lastPressed == graphic)
        _lastPressed = nullptr;
    // The graphic is already out of the list, so this erases its box and repaints only what shared
    // it.
    if (redraw)
        reDrawObj(graphic);
    return 1;
}

// With destroy 0 the caller becomes the owner of the graphics and needs its own pointers to them,
// as the list is emptied here.
void ZamContainer::removeObjects(int destroy, int redraw)
{
    while (ZamLink* first = _objects.first()) {
        auto* graphic = static_cast<ZamGraphic*>(first->value);
        _objects.remove(graphic);
        // A graphic handed back must not lead to this container any more.
        detach(graphic);
        if (destroy)
            delete graphic;
    }
    _lastPressed = nullptr;
    if (redraw)
        reDraw(nullptr);
}

// Changes the stacking order only; the caller has to redraw.
void ZamContainer::swap(ZamGraphic* a, ZamGraphic* b)
{
    _objects.swap(a, b);
}

void ZamContainer::pop(ZamGraphic* graphic, int redraw)
{
    // Stops a graphic that is not in the list from being added by the append. As detach is not
    // called, the name and properties survive the move.
    if (!_objects.remove(graphic))
        return;
    _objects.append(graphic);
    if (redraw)
        reDrawObj(graphic);
}

void ZamContainer::push(ZamGraphic* graphic, int redraw)
{
    if (!_objects.remove(graphic))
        return;
    // The opposite of pop: drawn first, so beneath the others.
    _objects.insert(graphic, 0);
    if (redraw)
        reDrawObj(graphic);
}

ZamGraphic* ZamContainer::getObject(unsigned long index) const
{
    return static_cast<ZamGraphic*>(_objects[index]);
}

int ZamContainer::getIndex(const ZamGraphic* graphic) const
{
    int index = 0;
    for (ZamLink* link = _objects.first(); link; link = link->next, index++)
        if (link->value == graphic)
            return index;
    return -1;
}

// The array is a snapshot in a buffer from ZamAllocInternalPointers, so later changes to the list
// do not show in it. A null result always comes with a count of 0.
ZamGraphic* const* ZamContainer::getObjects(unsigned long& count) const
{
    count = _objects.length();
    if (count == 0)
        return nullptr;
    void** buffer = ZamAllocInternalPointers(count + 1);
    if (!buffer) {
        count = 0;
        return nullptr;
    }
    unsigned long i = 0;
    for (ZamLink* link = _objects.first(); link; link = link->next)
        buffer[i++] = link->value;
    return reinterpret_cast<ZamGraphic* const*>(buffer);
}

ZamGraphic* ZamContainer::getObject(const char* name) const
{
    for (ZamLink* link = _objects.first(); link; link = link->next) {
        auto* graphic = static_cast<ZamGraphic*>(link->value);
        const char* own = graphic->getName();
        // Unnamed graphics are passed over and a null name matches nothing. With duplicate names
        // the one drawn first is returned.
        if (own && name && std::strcmp(own, name) == 0)
            return graphic;
    }
    return nullptr;
}

const char* ZamContainer::getObjectName(const ZamGraphic* graphic) const
{
    return graphic->getName();
}

void ZamContainer::setObjectName(ZamGraphic* graphic, const char* name)
{
    graphic->setName(name);
}

void ZamContainer::applyToObjects(ZamGraphicCallbackProc f, void* arg, int redraw)
{
    // The next link is read after f returns, so f must not remove the graphic it is given.
    for (ZamLink* link = _objects.first(); link; link = link->next)
        f(static_cast<ZamGraphic*>(link->value), arg);
    if (redraw)
        reDraw(nullptr);
}

void ZamContainer::applyToObject(ZamGraphic* graphic, ZamGraphicCallbackProc f, void* arg,
                                 int redraw)
{
    ZamRegion region(8);
    // The box is taken before and after f, so a graphic moved from x 10 to x 50 is erased at the
    // old place and drawn at the new one. With redraw set, f must leave the graphic alive.
    if (redraw)
        region.add(boxOf(graphic));
    f(graphic, arg);
    if (redraw) {
        region.add(boxOf(graphic));
        reDraw(&region);
    }
}

ZamContainer* ZamContainer::getContainer(const ZamGraphic* graphic)
{
    // The property answers for graphics added directly. A gadget without it is traced through its
    // holder, and isAContainer has to be asked before the cast below.
    if (auto* container = static_cast<ZamContainer*>(graphic->getProperty(containerProperty)))
        return container;
    auto* gadget = dynamic_cast<const ZamGadget*>(graphic);
    ZamGadgetHolder* holder = gadget ? gadget->getHolder() : nullptr;
    if (!holder || !holder->isAContainer())
        return nullptr;
    return static_cast<ZamContainerGadgetHolder*>(holder)->getContainer();
}

ZamGadgetHolder* ZamContainer::getHolder() const
{
    return _holder;
}

ZamRect ZamContainer::boxOf(const ZamGraphic* graphic) const
{
    ZamRect box;
    // The box goes through the view transformer, so it is in window coordinates like the regions
    // it is compared with.
    graphic->boundingBox(box, _transformer);
    return box;
}

// Drawing.

ZamRect ZamContainer::reDrawArea() const
{
    // With a bitmap the whole area counts, not just the visible part, because later exposes are
    // copied from it without drawing.
    ZamRect area;
    if (_bitmap)
        area = ZamRect(0, 0, getWidth(), getHeight());
    else
        sizeVisible(area);
    return area;
}

ZamRect ZamContainer::drawArea() const
{
    ZamRect area;
    if (_bitmap)
        sizeVisible(area);
    else
        area = ZamRect(0, 0, getWidth(), getHeight());
    return area;
}

void ZamContainer::reDraw(const ZamRegion* region)
{
    if (!getDrawable())
        return;
    // No region means the whole area, drawn without a clip.
    if (!region) {
        const ZamRegion r(reDrawArea(), 8);
        eraseRegion(r);
        draw(r, nullptr);
        return;
    }
    ZamRegion r(*region);
    // Widens the region by 2 pixels on every side: a box at 10,10 of 20 by 20 becomes 8,8 of 24 by
    // 24. The intersection follows, since widening can pass the edge of the area.
    r.translate(-2, -2);
    r.grow(4, 4);
    r.intersection(reDrawArea());
    eraseRegion(r);
    // The erased region is also the clip, so graphics that reach outside it do not paint over
    // pixels that were not erased.
    draw(r, &r);
}

// Like reDraw without the erasing, so pixels that no graphic covers keep their old contents.
void ZamContainer::draw(const ZamRegion* region)
{
    if (!region) {
        const ZamRegion r(drawArea(), 8);
        draw(r, nullptr);
        return;
    }
    ZamRegion r(*region);
    r.translate(-2, -2);
    r.grow(4, 4);
    r.intersection(drawArea());
    draw(r, &r);
}

void ZamContainer::eraseRegion(const ZamRegion& region)
{
    ZamDisplay* display = getDisplay();
    if (_bitmap && region.count() > 0) {
        // Copy mode makes the fill replace what is there, whatever mode the palette was left in.
        inCopyMode(_bitmapPalette, [&] {
            for (unsigned short i = 0; i < region.count(); i++)
                display->fillRectangle(_bitmap, _bitmapPalette, region.rects()[i]);
        });
        return;
    }
    display->clearArea(this, region, 0);
}

// Needs _bitmap to exist; the callers test it first.
void ZamContainer::copyFromBitmap(ZamPort* to, const ZamRect& from, const ZamPoint& at) const
{
    const ZamPalette* palette = getDisplay()->getDefaultPalette();
    inCopyMode(palette, [&] { getDisplay()->copyArea(to, palette, _bitmap, from, at); });
}

void ZamContainer::draw(const ZamRegion& region, const ZamRegion* clip)
{
    if (!getDrawable())
        return;
    // While the display is dumping, the graphics are drawn to the window port itself instead of
    // arriving as a copied image.
    if (_bitmap && !getDisplay()->isDumping()) {
        drawAll(_bitmap, region, clip);
        // Only the rectangles of the region are copied, as the rest of the bitmap has not changed.
        for (unsigned short i = 0; i < region.count(); i++) {
            const ZamRect& r = region.rects()[i];
            copyFromBitmap(this, r, ZamPoint(r.x, r.y));
        }
    } else {
        drawAll(this, region, clip);
    }
    // The interactor of the last pressed graphic is told that the area was repainted, with the
    // region's bounding box as the exposed rectangle.
    if (_lastPressed && getObjectInteractor(_lastPressed)) {
        ZamEvent expose;
        expose.type = ZamEvExpose;
        const ZamRect& box = region.boundingBox();
        expose.x = box.x;
        expose.y = box.y;
        expose.w = static_cast<int>(box.width);
        expose.h = static_cast<int>(box.height);
        sendExpose(expose);
    }
}

void ZamContainer::sendExpose(ZamEvent& event)
{
    // The interactor is looked up again and may be missing; both callers have already checked
    // _lastPressed.
    if (ZamViewObjectInteractor* interactor = getObjectInteractor(_lastPressed))
        interactor->handleEvent(_lastPressed, event, this, _transformer);
}

// beforeDraw and afterDraw run inside the same openDrawing and closeDrawing pair as the graphics,
// even if no graphic meets the region.
void ZamContainer::drawAll(ZamPort* port, const ZamRegion& region, const ZamRegion* clip)
{
    ZamDisplay* display = getDisplay();
    display->openDrawing(port, clip);
    beforeDraw(port, _transformer, clip);
    for (ZamLink* link = _objects.first(); link; link = link->next) {
        auto* graphic = static_cast<ZamGraphic*>(link->value);
        if (isVisible(graphic) && region.intersects(boxOf(graphic)))
            graphic->draw(port, _transformer, clip);
    }
    afterDraw(port, _transformer, clip);
    display->closeDrawing();
}

void ZamContainer::draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip)
{
    ZamDisplay* display = getDisplay();
    display->openDrawing(port, clip);
    for (ZamLink* link = _objects.first(); link; link = link->next) {
        auto* graphic = static_cast<ZamGraphic*>(link->value);
        ZamRect box;
        // boxOf would use the container's own transformer, but here the caller's t decides where
        // the graphic lands. Without a clip every visible graphic is drawn, and beforeDraw and
        // afterDraw are not called.
        graphic->boundingBox(box, t);
        if (isVisible(graphic) && (!clip || clip->intersects(box)))
            graphic->draw(port, t, clip);
    }
    display->closeDrawing();
}

// Covers only where the graphic is now. For a change of position use applyToObject, which also
// repaints the old box.
void ZamContainer::reDrawObj(const ZamGraphic* graphic)
{
    const ZamRegion region(boxOf(graphic), 8);
    reDraw(&region);
}

void ZamContainer::handleExpose(ZamEvent& event)
{
    const ZamRect exposed(event.x, event.y, static_cast<unsigned int>(event.w),
                          static_cast<unsigned int>(event.h));
    if (!_bitmap) {
        // A width of 0 stands for the whole window, here and in the bitmap case below.
        if (event.w == 0) {
            reDraw(nullptr);
        } else {
            const ZamRegion region(exposed, 8);
            reDraw(&region);
        }
        return;
    }
    if (event.w == 0)
        copyFromBitmap(this, ZamRect(0, 0, getWidth(), getHeight()), ZamPoint(0, 0));
    else
        copyFromBitmap(this, exposed, ZamPoint(exposed.x, exposed.y));
    // Copying bypasses draw, which would have sent this expose itself, as it does when there is no
    // bitmap.
    if (_lastPressed)
        sendExpose(event);
}

void ZamContainer::handleResize(ZamRect&)
{
    if (!_bitmap || (_bitmap->getWidth() == getWidth() && _bitmap->getHeight() == getHeight()))
        return;
    // The old bitmap must go first, because makeBitmap returns at once while one exists.
    freeBitmap();
    makeBitmap();
}

int ZamContainer::setDoubleBuffering(int on)
{
    if (on)
        makeBitmap();
    else
        freeBitmap();
    return 1;
}

void ZamContainer::makeBitmap()
{
    // Asking again while a bitmap exists changes nothing, and no bitmap is made for an empty
    // window.
    if (_bitmap || getWidth() == 0 || getHeight() == 0)
        return;
    _bitmap = new ZamBitmap(getDisplay(), getWidth(), getHeight(), depth());
    // Fills the new bitmap, which holds no picture yet, and copies it to the window.
    reDraw(nullptr);
}

void ZamContainer::freeBitmap()
{
    delete _bitmap;
    // The drawing code chooses its target by testing this pointer, so it must not stay set after
    // the delete.
    _bitmap = nullptr;
}

// Paints one rectangle without a visible erase: background and graphics are composed in the
// display's screen buffer and reach the window as a single copy.
void ZamContainer::bufferedDraw(const ZamRect& rect)
{
    if (!getDrawable())
        return;
    ZamRect visible;
    sizeVisible(visible);
    ZamRect r = rect;
    r.intersection(visible);
    if (r.isEmpty())
        return;
    ZamDisplay* display = getDisplay();
    ZamBitmap* buffer = display->getScreenBuffer(r.width, r.height);
    if (!buffer)
        return;
    const ZamRect local(0, 0, r.width, r.height);
    display->openDrawing(buffer, nullptr);
    inCopyMode(_bitmapPalette, [&] { display->fillRectangle(buffer, _bitmapPalette, local); });
    ZamTransformer t;
    if (_transformer)
        t = *_transformer;
    // Shifts a copy of the view transformer so that the rectangle's corner falls on 0,0 of the
    // buffer: with r at 100,40, a graphic at 110,50 is drawn at 10,10. The container's own
    // transformer is untouched.
    t.translate(static_cast<float>(-r.x), static_cast<float>(-r.y));
    const ZamRegion clip(local, 8);
    for (ZamLink* link = _objects.first(); link; link = link->next) {
        auto* graphic = static_cast<ZamGraphic*>(link->value);
        ZamRect box;
        graphic->boundingBox(box, &t);
        if (!isVisible(graphic) || !box.overlaps(local))
            continue;
        // A graphic lying wholly inside the buffer needs no clip.
        graphic->draw(buffer, &t, local.containsRect(box) ? nullptr : &clip);
    }
    drawFocus(buffer, &t, &clip);
    display->closeDrawing();

    const ZamPalette* palette = display->getDefaultPalette();
    display->openDrawing(this, nullptr);
    inCopyMode(palette, [&] { display->copyArea(this, palette, buffer, local, ZamPoint(r.x, r.y)); });
    display->closeDrawing();
    // The bitmap gets the same pixels, or the next expose would copy the old picture back to the
    // window.
    if (_bitmap)
        inCopyMode(palette,
                   [&] { display->copyArea(_bitmap, palette, buffer, local, ZamPoint(r.x, r.y)); });
}

void ZamContainer::bufferedDraw(const ZamRegion& region)
{
    for (unsigned short i = 0; i < region.count(); i++)
        bufferedDraw(region.rects()[i]);
}

void ZamContainer::bufferedDraw(const ZamGraphic* graphic)
{
    bufferedDraw(boxOf(graphic));
}

// Draws nothing, only adds the present box to the pending region. For a graphic about to move,
// call it before and after the move so that both places are repainted.
void ZamContainer::invalidateRegion(const ZamGraphic* graphic)
{
    _invalidRegion.add(boxOf(graphic));
}

void ZamContainer::reDrawView(int erase, int buffered)
{
    // The pending region is copied and cleared before drawing, so boxes invalidated while drawing
    // wait for the next call instead of being lost.
    const ZamRegion pending(_invalidRegion);
    _invalidRegion.clear();
    // buffered takes precedence over erase. The region is passed by address even when empty, so an
    // empty one does not turn into a full redraw.
    if (buffered)
        bufferedDraw(pending);
    else if (erase)
        reDraw(&pending);
    else
        draw(&pending);
}

ZAM_MODULE_INITIALIZER(z221contain)
{
    // These come first because ZamView::_classinfo is read below as the parent of the new class
    // info.
    z221graphic();
    z221gadget();
    z221view();
    ZamContainer::_interactorProperty = ZamGetSymbol("Interactor", 1);
    ZamContainer::_visibleProperty = ZamGetSymbol("Visible", 1);
    containerProperty = ZamGetSymbol("Container", 1);
    ZamContainer::_classinfo = new ZamPropClassInfo("ZamContainer", ZamView::_classinfo);
}
