// View rectangles.  draw is where a rectangle meets its window: the first
// draw into a window makes it (closing the display's drawing batch around
// the window's creation, as X requests of another window must not land in
// the batch), later draws move and resize it to the rectangle, and a
// visible rectangle then shows its window, whose own drawing covers it.
#include <zamkit/panels/viewrectangle.h>

#include <zamkit/base/display.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/port.h>
#include <zamkit/base/quotedstring.h>
#include <zamkit/graphics/inputfile.h>
#include <zamkit/graphics/outputfile.h>
#include <zamkit/panels/gadgetcontainer.h>
#include <zamkit/render/region.h>
#include <zamkit/render/transformer.h>
#include <zamkit/render/view.h>

// Both class infos are created by the module initializers at the end of the file.
ZAM_DEFINE_CLASS_INFO(ZamViewRectangle, ZamGraphicClassInfo);
ZAM_DEFINE_CLASS_INFO(ZamGadgetContainerRectangle, ZamGraphicClassInfo);

namespace {

ZamAbstractView* viewOf(ZamPort* port)
{
    // A window can only be made inside another view, so a null port, a bitmap or any other kind of
    // port gives null, and makeView then does nothing.
    return port && !port->isABitmap() ? dynamic_cast<ZamAbstractView*>(port) : nullptr;
}

} // namespace

// ZamViewRectangle.

ZamViewRectangle::ZamViewRectangle(ZamDisplay* display, const ZamRect& rect, ZamPalette* palette)
    : ZamFilledRectangle(display, rect, palette ? palette : display->getDefaultPalette())
{
}

ZamViewRectangle::ZamViewRectangle(ZamInputFile& file, ZamPalette* palette)
    : ZamFilledRectangle(file, palette)
{
}

// A copy starts visible even when its source is hidden, and it does not take over the source's
// window: each rectangle deletes its own, so a shared one would be deleted twice.
ZamViewRectangle::ZamViewRectangle(const ZamViewRectangle& source)
    : ZamFilledRectangle(source), _visible(1)
{
}

ZamViewRectangle::~ZamViewRectangle()
{
    delete _view;
}

ZamGraphic* ZamViewRectangle::read(ZamInputFile& file, ZamPalette* palette)
{
    return new ZamViewRectangle(file, palette);
}

ZamGraphic* ZamViewRectangle::copy() const
{
    return new ZamViewRectangle(*this);
}

void ZamViewRectangle::makeView(ZamPort* port, const ZamTransformer* t)
{
    // Calling this again is harmless, as an existing window is kept. A hidden rectangle gets no
    // window until it is shown and then drawn or asked for its view.
    ZamAbstractView* parent = viewOf(port);
    if (!_visible || _view || !parent)
        return;
    _view = new ZamView(parent, transformed(t), 1);
    _view->setBackground(_palette->getBackground());
}

ZamView* ZamViewRectangle::getView() const
{
    // The window is made on demand, through the virtual makeView, so a subclass gets its own kind.
    // The result is still null when the rectangle is hidden or has no container that can hold a
    // window.
    if (!_view)
        if (ZamContainer* container = ZamContainer::getContainer(this))
            const_cast<ZamViewRectangle*>(this)->makeView(container,
                                                          container->getTransformer());
    return _view;
}

void ZamViewRectangle::show()
{
    // Without a window only the flag changes, and the next draw makes and shows one.
    _visible = 1;
    if (_view)
        _view->show();
}

void ZamViewRectangle::hide()
{
    _visible = 0;
    if (_view)
        _view->hide();
}

void ZamViewRectangle::setBackground(ZamColor* color)
{
    // The window received its colour when it was made and does not follow the palette, so it is
    // told separately.
    ZamFilledRectangle::setBackground(color);
    if (_view)
        _view->setBackground(color);
}

void ZamViewRectangle::applyTransform(const ZamTransformer* t)
{
    ZamFilledRectangle::applyTransform(t);
    if (_view)
        _view->moveResize(_rect);
}

void ZamViewRectangle::draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    const ZamRect r = transformed(t);
    ZamDisplay* display = port->getDisplay();
    const ZamDrawMode mode = _palette->getMode();
    // In these modes only an outline is drawn, and the window is neither made nor moved. A second
    // identical draw erases the outline.
    if (mode == ZamModeXor || mode == ZamModeEquiv) {
        display->drawRectangle(port, _palette, r);
        return;
    }
    if (!port->isABitmap()) {
        if (!_view) {
            ZamPort* batch = display->getDrawingPort();
            if (batch)
                display->closeDrawing();
            // The batch is reopened with this draw's port and clip, and only if one was open
            // before.
            const_cast<ZamViewRectangle*>(this)->makeView(port, t);
            if (batch)
                display->openDrawing(port, clip);
        } else {
            _view->moveResize(r);
        }
    }
    if (!_visible) {
        // A hidden rectangle is drawn as an outline with its class name in the middle. Only the
        // bounding box of the clip is applied, not its exact shape.
        ZamRegion area(r, 1);
        if (clip)
            area.intersection(clip->boundingBox());
        _palette->setClip(&area);
        display->drawRectangle(port, _palette, r);
        // The halves are converted to int before the addition, so a negative origin stays correct.
        // With x 10 and width 41 the centre is at 30.
        const ZamPoint centre(r.x + static_cast<int>(r.width / 2),
                              r.y + static_cast<int>(r.height / 2));
        display->drawString(port, _palette, centre, getClassInfo()->getName(), -1, ZamPosCenter);
        _palette->setClip(static_cast<const ZamRect*>(nullptr));
        return;
    }
    // The window is shown only when not yet mapped, so repeated draws do not map it again.
    if (_view && !port->isABitmap() && !_view->isMapped())
        _view->show();
}

// ZamGadgetContainerRectangle.

ZamGadgetContainerRectangle::ZamGadgetContainerRectangle(ZamDisplay* display,
                                                         const ZamRect& rect,
                                                         ZamPalette* palette)
    : ZamViewRectangle(display, rect, palette)
{
}

ZamGadgetContainerRectangle::ZamGadgetContainerRectangle(ZamInputFile& file,
                                                         ZamPalette* palette)
    : ZamViewRectangle(file, palette)
{
    // The name follows the base class's data, in the order that write puts it.
    const char* name = ZamReadString(file.stream());
    if (name && *name)
        setFilename(name, 0);
}

ZamGadgetContainerRectangle::ZamGadgetContainerRectangle(const ZamGadgetContainerRectangle& source)
    : ZamViewRectangle(source)
{
    if (!source._filename.empty())
        setFilename(source._filename.c_str(), 0);
}

ZamGraphic* ZamGadgetContainerRectangle::read(ZamInputFile& file, ZamPalette* palette)
{
    return new ZamGadgetContainerRectangle(file, palette);
}

ZamGraphic* ZamGadgetContainerRectangle::copy() const
{
    return new ZamGadgetContainerRectangle(*this);
}

void ZamGadgetContainerRectangle::write(ZamOutputFile& file) const
{
    ZamViewRectangle::write(file);
    file.stream() << ' ';
    // An empty name is written too, so that the reading constructor always finds a string here.
    ZamWriteString(file.stream(), _filename.c_str());
}

void ZamGadgetContainerRectangle::makeView(ZamPort* port, const ZamTransformer* t)
{
    ZamAbstractView* parent = viewOf(port);
    if (!_visible || _view || !parent)
        return;
    auto* panel = new ZamGadgetContainer(parent, transformed(t), 0, 1);
    // The view is stored before the file is read, so a getView call made during the reading finds
    // this panel instead of making a second one.
    _view = panel;
    panel->setBackground(_palette->getBackground());
    if (!_filename.empty())
        panel->readFile(_filename.c_str());
}

ZamGadgetContainer* ZamGadgetContainerRectangle::getGadgetContainer() const
{
    // This may create the panel, since getView does; a null view gives null.
    return dynamic_cast<ZamGadgetContainer*>(getView());
}

void ZamGadgetContainerRectangle::setFilename(const char* name, int redraw)
{
    // The caller may hand back the stored name: copied before it changes.
    _filename = name ? std::string(name) : std::string();
    // With no panel to fill, only the name is kept, and makeView loads the file later.
    readFile(redraw);
}

void ZamGadgetContainerRectangle::readFile(int redraw)
{
    ZamGadgetContainer* panel = getGadgetContainer();
    if (!panel)
        return;
    // Fetching the panel may just have created it, with the file already loaded by makeView;
    // emptying it first keeps the objects from appearing twice. With an empty name the panel is
    // simply left empty.
    panel->removeObjects(1, 0);
    if (!_filename.empty())
        panel->readFile(_filename.c_str());
    if (redraw)
        panel->reDraw(nullptr);
}

ZAM_MODULE_INITIALIZER(z221rectview)
{
    // The base module runs first, because its class info is passed by value as the parent and must
    // already exist.
    z221rectobj();
    ZamViewRectangle::_classinfo = new ZamGraphicClassInfo(
        "ZamViewRectangle", ZamFilledRectangle::_classinfo, ZamViewRectangle::read);
}

ZAM_MODULE_INITIALIZER(z221rectgadc)
{
    // Both modules it builds on are initialized first: the parent class info comes from
    // z221rectview.
    z221rectview();
    z221gadcontain();
    ZamGadgetContainerRectangle::_classinfo =
        new ZamGraphicClassInfo("ZamGadgetContainerRectangle", ZamViewRectangle::_classinfo,
                                ZamGadgetContainerRectangle::read);
}
