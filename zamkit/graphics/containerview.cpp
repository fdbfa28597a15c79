// ZamContainer's view: the transformer through which every graphic is
// shown (scrolled, zoomed, fitted to the contents), hidden graphics,
// graphics found by tag, and filling the container from a panel
// description.  Scrolling copies what stays in view and redraws only the
// strips it uncovers; a scroll by the whole view or more redraws it all.
#include <zamkit/graphics/container.h>

#include <zamkit/base/bitmap.h>
#include <zamkit/base/display.h>
#include <zamkit/base/error.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/quotedstring.h>
#include <zamkit/base/scratch.h>
#include <zamkit/graphics/viewinputfile.h>
#include <zamkit/graphics/viewinteractor.h>
#include <zamkit/render/transformer.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

// The transformer.

void ZamContainer::setTransformer(const ZamTransformer* t)
{
    // Without this test, passing the pointer from getTransformer() would delete the transformer
    // before it is copied.
    if (t == _transformer)
        return;
    delete _transformer;
    // The container keeps its own copy, so the caller still owns t. Nothing is redrawn here.
    _transformer = t ? new ZamTransformer(*t) : nullptr;
}

void ZamContainer::addTransformer(const ZamTransformer& t)
{
    if (_transformer)
        _transformer->compose(t);
    else
        _transformer = new ZamTransformer(t);
    // An identity result is dropped, so scrolling by 10 and then by -10 ends with no transformer
    // at all.
    if (_transformer->isIdentity()) {
        delete _transformer;
        _transformer = nullptr;
    }
}

void ZamContainer::zoomView(const ZamPoint& center, float sx, float sy, int redraw)
{
    // A zero sy means the same factor on both axes. This must come before the range test, which
    // would refuse the zero.
    if (sy == 0)
        sy = sx;
    if (sx <= 0 || sy <= 0)
        return;
    const auto cx = static_cast<float>(center.x);
    const auto cy = static_cast<float>(center.y);
    // The offset cx - sx * cx keeps the centre fixed: with cx = 100 and sx = 2 it is -100, so 100
    // maps to 100 and 110 maps to 120.
    addTransformer(ZamTransformer(sx, 0, 0, sy, cx - sx * cx, cy - sy * cy));
    if (redraw)
        reDraw(nullptr);
}

void ZamContainer::translateView(long dx, long dy, int redraw)
{
    if (dx == 0 && dy == 0)
        return;
    // The transformer changes even when redraw is 0; the caller must then draw the view itself.
    addTransformer(
        ZamTransformer(1, 0, 0, 1, static_cast<float>(dx), static_cast<float>(dy)));
    if (!redraw)
        return;
    ZamRect v;
    // With double buffering the whole off-screen image has to move, not only the part now visible.
    if (_bitmap)
        v = ZamRect(0, 0, getWidth(), getHeight());
    else
        sizeVisible(v);
    const long adx = std::labs(dx);
    const long ady = std::labs(dy);
    // Nothing of the old image stays in view.
    if (adx >= static_cast<long>(v.width) || ady >= static_cast<long>(v.height)) {
        reDraw(nullptr);
        return;
    }
    // This is the part of the old image that stays in view. With width 400 and dx = -50 it starts
    // 50 in and is 350 wide, and lands at the left edge; with dx = 50 it starts at the left edge
    // and lands 50 in.
    const ZamRect kept(v.x + static_cast<int>(std::max(0L, -dx)),
                       v.y + static_cast<int>(std::max(0L, -dy)),
                       v.width - static_cast<unsigned int>(adx),
                       v.height - static_cast<unsigned int>(ady));
    const ZamPoint to(kept.x + static_cast<int>(dx), kept.y + static_cast<int>(dy));
    ZamDisplay* display = getDisplay();
    const ZamPalette* palette = display->getDefaultPalette();
    // The palette is the display's default one, used elsewhere too, so its mode is saved here and
    // put back after the copies.
    const ZamDrawMode mode = palette->getMode();
    palette->setMode(ZamModeCopy);
    if (_bitmap) {
        // The window is copied first, while the bitmap still holds the old image. Moving the
        // bitmap first would shift the window's contents twice.
        display->copyArea(this, palette, _bitmap, kept, to);
        display->copyArea(_bitmap, palette, _bitmap, kept, to);
        palette->setMode(mode);
    } else {
        display->copyArea(this, palette, this, kept, to);
        palette->setMode(mode);
        // Source areas covered by other windows cannot be copied and are reported as exposures,
        // which are handled here before the strips are drawn.
        ZamHandleGraphicExpose(this);
    }
    if (dx != 0) {
        // The strip uncovered is on the side the image moved away from: for width 400, dx = 50
        // gives 0 to 50 and dx = -50 gives 350 to 400.
        const ZamRect strip(dx > 0 ? v.x : v.x + static_cast<int>(v.width) + static_cast<int>(dx),
                            v.y, static_cast<unsigned int>(adx), v.height);
        const ZamRegion region(strip, 8);
        reDraw(&region);
    }
    if (dy != 0) {
        // The corner that the vertical strip already covered is left out: with dx = 50 this strip
        // starts 50 in and is 50 narrower.
        const ZamRect strip(v.x + static_cast<int>(std::max(0L, dx)),
                            dy > 0 ? v.y : v.y + static_cast<int>(v.height) + static_cast<int>(dy),
                            v.width - static_cast<unsigned int>(adx),
                            static_cast<unsigned int>(ady));
        const ZamRegion region(strip, 8);
        reDraw(&region);
    }
}

void ZamContainer::visibleBBox(ZamRect& bbox) const
{
    // Whatever the caller had in bbox is discarded; it stays empty if no graphic is visible.
    bbox = ZamRect();
    for (ZamLink* link = _objects.first(); link; link = link->next) {
        auto* graphic = static_cast<ZamGraphic*>(link->value);
        if (isVisible(graphic))
            bbox.add(boxOf(graphic));
    }
}

void ZamContainer::fitToContents()
{
    ZamRect b;
    visibleBBox(b);
    // The size runs from the view's origin to the far edge of the contents: x = 20 and width 100
    // give 120. A negative origin adds nothing.
    resize(b.width + static_cast<unsigned int>(std::max(0, b.x)),
           b.height + static_cast<unsigned int>(std::max(0, b.y)));
}

void ZamContainer::fitTransformerToContents(int redraw)
{
    ZamRect v;
    sizeVisible(v);
    ZamRect b;
    visibleBBox(b);
    // Contents without width or height cannot be stretched over the view.
    if (b.width == 0 || b.height == 0 || b == v)
        return;
    // The axes are scaled separately, so proportions can change: contents of 200 by 100 in a view
    // of 400 by 300 get factors 2 and 3.
    const float sx = static_cast<float>(v.width) / static_cast<float>(b.width);
    const float sy = static_cast<float>(v.height) / static_cast<float>(b.height);
    ZamTransformer fit;
    fit.setValues(sx, 0, 0, sy, static_cast<float>(v.x) - sx * static_cast<float>(b.x),
                  static_cast<float>(v.y) - sy * static_cast<float>(b.y));
    // The box was measured through the current transformer, so the fit is added to that
    // transformer and does not replace it.
    addTransformer(fit);
    if (redraw)
        reDraw(nullptr);
}

// Visibility and tags.

int ZamContainer::isVisible(const ZamGraphic* graphic) const
{
    // The property marks a hidden graphic; one without it is visible.
    return !graphic->hasProperty(_visibleProperty);
}

void ZamContainer::setVisible(ZamGraphic* graphic, int visible, int redraw)
{
    // Both sides are reduced to true or false, so any nonzero value means visible, and an
    // unchanged state causes no redraw.
    if ((visible != 0) == (isVisible(graphic) != 0))
        return;
    if (visible)
        graphic->removeProperty(_visibleProperty);
    else
        graphic->setProperty(_visibleProperty, graphic);
    if (redraw)
        reDrawObj(graphic);
}

ZamGraphic* const* ZamContainer::getTaggedObjects(const ZamSymbol* tag,
                                                  unsigned long& count) const
{
    // The count is set first so that it is valid on the early returns as well.
    count = 0;
    const unsigned long held = _objects.length();
    if (held == 0)
        return nullptr;
    // The buffer is sized for every object held, so one pass is enough. It is shared: copy the
    // result before calling anything else that may use it. With no match the result is not null,
    // but the count is 0.
    void** buffer = ZamAllocPointers(held + 1);
    if (!buffer)
        return nullptr;
    for (ZamLink* link = _objects.first(); link; link = link->next)
        if (static_cast<ZamGraphic*>(link->value)->hasTag(tag))
            buffer[count++] = link->value;
    return reinterpret_cast<ZamGraphic* const*>(buffer);
}

void ZamContainer::applyToTaggedObjects(const ZamSymbol* tag, ZamGraphicCallbackProc f,
                                        void* arg, int redraw)
{
    // This discards any region still pending from earlier calls.
    if (redraw)
        initReDraw();
    for (ZamLink* link = _objects.first(); link; link = link->next) {
        auto* graphic = static_cast<ZamGraphic*>(link->value);
        if (!graphic->hasTag(tag))
            continue;
        if (redraw)
            invalidateRegion(graphic);
        // The graphic is invalidated before and after the call because f may move or resize it.
        // Since the graphic and its link are used afterwards, f must not delete or remove it.
        f(graphic, arg);
        if (redraw)
            invalidateRegion(graphic);
    }
    if (redraw)
        reDrawView(1, 0);
}

void ZamContainer::removeTaggedObjects(const ZamSymbol* tag, int destroy, int redraw)
{
    if (redraw)
        initReDraw();
    ZamLink* link = _objects.first();
    while (link) {
        auto* graphic = static_cast<ZamGraphic*>(link->value);
        // The next link is read before the removal, which takes the current link out of the list.
        link = link->next;
        if (!graphic->hasTag(tag))
            continue;
        if (redraw)
            invalidateRegion(graphic);
        _objects.remove(graphic);
        // Otherwise the next drag, release or key event would go to a graphic that has left.
        if (_lastPressed == graphic)
            _lastPressed = nullptr;
        // A graphic handed back must not lead to this container any more.
        detach(graphic);
        // Without destroy the graphic now belongs to the caller.
        if (destroy)
            delete graphic;
    }
    if (redraw)
        reDrawView(1, 0);
}

// Reading.

ZamViewInputFile* ZamContainer::createInputFile(std::istream& stream)
{
    // Panels can override this to supply their own reader; read() deletes what it returns.
    return new ZamViewInputFile(stream);
}

int ZamContainer::readFile(const char* fileName)
{
    const char* found = getDisplay()->findInPath(fileName, 0);
    if (!found) {
        ZamFatalError("ZamContainer::readFile: Couldn't open file '%s'", fileName);
        return 0;
    }
    const std::string path = found;
    std::ifstream stream(path);
    if (!stream) {
        ZamFatalError("ZamContainer::readFile: Couldn't open file (check ZAMPATH)'%s'",
                      path.c_str());
        return 0;
    }
    return read(stream);
}

int ZamContainer::read(std::istream& stream)
{
    ZamViewInputFile* reader = createInputFile(stream);
    // Graphics enter the container as they are read, without being drawn, so those read before an
    // error remain in it.
    const int ok = reader->readAll(this);
    delete reader;
    if (!ok) {
        ZamFatalError("%s::read: Badly formatted file", getClassInfo()->getName());
        return 0;
    }
    return 1;
}

int ZamViewInputFile::readAll(ZamContainer* container)
{
    // This must be set before reading starts, because readObject adds each graphic to it.
    _container = container;
    unsigned long count = 0;
    readObjects(container->getDisplay(), count);
    // A description without any object counts as a failure.
    return count != 0 && !failed();
}

ZamGraphic* ZamViewInputFile::readObject()
{
    long index = 0;
    ZamGraphic* graphic = readObjectBlock(index);
    if (!graphic)
        return nullptr;
    // An object written only because others refer to it has no container
    // fields; the container keeps it for them.
    if (index < 0) {
        _container->keepReferredObject(graphic);
        return graphic;
    }
    long flags = 0;
    if (!readNumber("readObject", flags)) {
        // The container does not hold the graphic yet, so it has to be deleted here.
        delete graphic;
        return nullptr;
    }
    std::string name;
    // The stream is read in a fixed order: flags, then the name, then the interactor, the last two
    // only when flagged. The hidden flag has no data of its own.
    if (flags & nameFlag)
        name = ZamReadString(stream());
    if (!name.empty())
        _container->addObject(name.c_str(), graphic, 0);
    else
        _container->addObject(graphic, 0);
    if (flags & hiddenFlag)
        _container->setVisible(graphic, 0, 0);
    // If no interactor comes back, the graphic is still kept, without one.
    if (flags & interactorFlag)
        if (ZamViewObjectInteractor* interactor = ZamViewReadInteractor(stream()))
            _container->setObjectInteractor(graphic, interactor);
    return graphic;
}
