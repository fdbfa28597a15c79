// The scrolled gadget-container rectangle.  Its window is made as the
// view rectangle's is (on the first draw into a window, or when asked);
// the inner container is a child of the scrolled view's clip window and
// goes with the view.
#include <zamkit/panels/scgadgetcontainerrectangle.h>

#include <zamkit/base/palette.h>
#include <zamkit/graphics/inputfile.h>
#include <zamkit/graphics/outputfile.h>
#include <zamkit/panels/scrollbar.h>
#include <zamkit/panels/scrolledview.h>
#include <zamkit/render/transformer.h>

ZAM_DEFINE_CLASS_INFO(ZamSCGadgetContainerRectangle, ZamGraphicClassInfo);

ZamSCGadgetContainerRectangle::ZamSCGadgetContainerRectangle(ZamDisplay* display,
                                                             const ZamRect& rect,
                                                             ZamPalette* palette)
    : ZamGadgetContainerRectangle(display, rect, palette)
{
}

ZamSCGadgetContainerRectangle::ZamSCGadgetContainerRectangle(ZamInputFile& file,
                                                             ZamPalette* palette)
    : ZamGadgetContainerRectangle(file, palette)
{
    // Read into a local because a failed extraction may overwrite its target with 0; _flags then
    // keeps its initial value. The base constructor has already consumed its own part of the text,
    // so the flags must come last, as write puts them.
    unsigned short flags = 0;
    if (file.stream() >> flags)
        _flags = flags;
}

// Only the flags are taken over here. The inner container belongs to the source's window, so the
// copy gets one of its own when its makeView runs.
ZamSCGadgetContainerRectangle::ZamSCGadgetContainerRectangle(
    const ZamSCGadgetContainerRectangle& source)
    : ZamGadgetContainerRectangle(source), _flags(source._flags)
{
}

// The function that the module initializer registers for this class name, through which a file's
// object line becomes a rectangle.
ZamGraphic* ZamSCGadgetContainerRectangle::read(ZamInputFile& file, ZamPalette* palette)
{
    return new ZamSCGadgetContainerRectangle(file, palette);
}

ZamGraphic* ZamSCGadgetContainerRectangle::copy() const
{
    return new ZamSCGadgetContainerRectangle(*this);
}

// The leading space keeps the flags apart from the last value the base class wrote; without it two
// numbers could run together and be read as one.
void ZamSCGadgetContainerRectangle::write(ZamOutputFile& file) const
{
    ZamGadgetContainerRectangle::write(file);
    file.stream() << ' ' << _flags;
}

// Does nothing when the rectangle is invisible, already has its view, or is drawn into a bitmap or
// another port that is not a view, so repeated draws make the window only once.
void ZamSCGadgetContainerRectangle::makeView(ZamPort* port, const ZamTransformer* t)
{
    auto* parent = port && !port->isABitmap() ? dynamic_cast<ZamAbstractView*>(port) : nullptr;
    if (!_visible || _view || !parent)
        return;
    const ZamRect r = transformed(t);
    auto* scrolled = new ZamScrolledView(parent, r);
    // The flags are the lasting state and the window merely follows them: changes made before
    // there was a window are applied here.
    if (!(_flags & verticalUsed))
        scrolled->hideScrollBar(ZamVertical);
    if (!(_flags & horizontalUsed))
        scrolled->hideScrollBar(ZamHorizontal);
    if (_flags & verticalLeft)
        scrolled->moveScrollBar(ZamVertical, ZamPosLeft);
    if (_flags & horizontalTop)
        scrolled->moveScrollBar(ZamHorizontal, ZamPosTop);
    _view = scrolled;
    // At the clip window's origin, so that it is seen from its top left.
    _inner = new ZamGadgetContainer(scrolled->getClipView(), ZamRect(0, 0, r.width, r.height), 0,
                                    1);
    // Set before the file is read, so that a background given by the file is not overwritten.
    ZamColor* background = _palette->getBackground();
    scrolled->setBackground(background);
    _inner->setBackground(background);
    if (!_filename.empty())
        _inner->readFile(_filename.c_str());
}

// The cast relies on makeView, which stores a ZamScrolledView in _view. Unlike getScrolledView,
// this does not ask for the window to be made.
ZamScrolledView* ZamSCGadgetContainerRectangle::scrolledView() const
{
    return static_cast<ZamScrolledView*>(_view);
}

ZamScrolledView* ZamSCGadgetContainerRectangle::getScrolledView() const
{
    return static_cast<ZamScrolledView*>(getView());
}

// getView is called for its effect: it may make the window, and with it _inner. The answer is null
// when no window could be made.
ZamGadgetContainer* ZamSCGadgetContainerRectangle::getGadgetContainer() const
{
    getView();
    return _inner;
}

// Answers from the flags, so it works without a window; a direction that is neither vertical nor
// horizontal gives 0.
int ZamSCGadgetContainerRectangle::isUsingScrollBar(ZamPosition direction) const
{
    if (direction == ZamVertical)
        return (_flags & verticalUsed) != 0;
    if (direction == ZamHorizontal)
        return (_flags & horizontalUsed) != 0;
    return 0;
}

// The flag is changed even when there is no window, so that makeView and write see it. With both
// bars in use, turning the vertical one off clears its bit and leaves the horizontal one set. For
// any other direction the bit is 0 and the flags stay as they are.
void ZamSCGadgetContainerRectangle::useScrollBar(ZamPosition direction, int use)
{
    ZamScrolledView* scrolled = getScrolledView();
    const unsigned short bit = direction == ZamVertical     ? verticalUsed
                               : direction == ZamHorizontal ? horizontalUsed
                                                            : 0;
    _flags = static_cast<unsigned short>(use ? _flags | bit : _flags & ~bit);
    if (!scrolled)
        return;
    if (use)
        scrolled->showScrollBar(direction);
    else
        scrolled->hideScrollBar(direction);
}

void ZamSCGadgetContainerRectangle::showScrollBar(ZamPosition direction)
{
    useScrollBar(direction, 1);
}

void ZamSCGadgetContainerRectangle::hideScrollBar(ZamPosition direction)
{
    useScrollBar(direction, 0);
}

// Every direction but vertical is treated as horizontal. Only left and top set a bit; any other
// position clears it, which whereIsScrollBar reports as right or bottom.
void ZamSCGadgetContainerRectangle::moveScrollBar(ZamPosition direction, ZamPosition where)
{
    ZamScrolledView* scrolled = getScrolledView();
    if (direction == ZamVertical)
        _flags = static_cast<unsigned short>(where == ZamPosLeft ? _flags | verticalLeft
                                                                 : _flags & ~verticalLeft);
    else
        _flags = static_cast<unsigned short>(where == ZamPosTop ? _flags | horizontalTop
                                                                : _flags & ~horizontalTop);
    if (scrolled)
        scrolled->moveScrollBar(direction, where);
}

ZamPosition ZamSCGadgetContainerRectangle::whereIsScrollBar(ZamPosition direction) const
{
    if (direction == ZamVertical)
        return (_flags & verticalLeft) ? ZamPosLeft : ZamPosRight;
    return (_flags & horizontalTop) ? ZamPosTop : ZamPosBottom;
}

// Asking for a bar does not make the window: the answer is null until there is one.
ZamScrollBar* ZamSCGadgetContainerRectangle::getVerticalScrollBar() const
{
    return _view ? scrolledView()->getVerticalScrollBar() : nullptr;
}

ZamScrollBar* ZamSCGadgetContainerRectangle::getHorizontalScrollBar() const
{
    return _view ? scrolledView()->getHorizontalScrollBar() : nullptr;
}

// The inner container is a separate view inside the clip window and needs the colour itself.
// Before it exists, there is nothing to pass on, and makeView later uses the palette's background.
void ZamSCGadgetContainerRectangle::setBackground(ZamColor* color)
{
    ZamGadgetContainerRectangle::setBackground(color);
    if (_inner)
        _inner->setBackground(color);
}

// Only the palette's background is taken, by way of setBackground, so that the inner container
// follows; null changes nothing.
void ZamSCGadgetContainerRectangle::setPalette(ZamPalette* palette)
{
    if (palette)
        setBackground(palette->getBackground());
}

ZAM_MODULE_INITIALIZER(z221rectscgc)
{
    // The base module must run first, because its class information is read below as the parent of
    // the new one.
    z221rectgadc();
    z221scrollb();
    ZamSCGadgetContainerRectangle::_classinfo = new ZamGraphicClassInfo(
        "ZamSCGadgetContainerRectangle", ZamGadgetContainerRectangle::_classinfo,
        ZamSCGadgetContainerRectangle::read);
}
