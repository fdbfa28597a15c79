// Rectangles draw, hit-test and write the one rectangle they hold, mapped
// through the view transformer where one is given; the outline's hit test
// asks ZamPointInLine of each edge in turn, so that its tolerance is that
// of every other line of the toolkit.
#include <zamkit/graphics/rectangle.h>

#include <zamkit/base/display.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/port.h>
#include <zamkit/graphics/inputfile.h>
#include <zamkit/graphics/outputfile.h>
#include <zamkit/render/geometry.h>
#include <zamkit/render/geometrystream.h>
#include <zamkit/render/transformer.h>

ZAM_DEFINE_CLASS_INFO(ZamRectangle, ZamGraphicClassInfo);
ZAM_DEFINE_CLASS_INFO(ZamFilledRectangle, ZamGraphicClassInfo);

namespace {

// Inside with both far edges included.
bool within(const ZamRect& r, const ZamPoint& p)
{
    return r.x <= p.x && static_cast<long>(p.x) <= static_cast<long>(r.x) + r.width &&
           r.y <= p.y && static_cast<long>(p.y) <= static_cast<long>(r.y) + r.height;
}

} // namespace

ZamRectangle::ZamRectangle(ZamDisplay* display, const ZamRect& rect, ZamPalette* palette)
    : ZamSimpleGraphic(display, palette), _rect(rect)
{
}

ZamRectangle::ZamRectangle(ZamInputFile& file, ZamPalette* palette)
    : ZamSimpleGraphic(file, palette)
{
    file.stream() >> _rect;
}

ZamGraphic* ZamRectangle::read(ZamInputFile& file, ZamPalette* palette)
{
    return new ZamRectangle(file, palette);
}

ZamGraphic* ZamFilledRectangle::read(ZamInputFile& file, ZamPalette* palette)
{
    return new ZamFilledRectangle(file, palette);
}

// Each class copies itself with its own type; without the override below, copying a filled
// rectangle would give an outline.
ZamGraphic* ZamRectangle::copy() const
{
    return new ZamRectangle(*this);
}

ZamGraphic* ZamFilledRectangle::copy() const
{
    return new ZamFilledRectangle(*this);
}

// Works on a copy, so drawing and hit testing under a view never alter the stored rectangle. A
// null transformer gives it back as it is.
ZamRect ZamRectangle::transformed(const ZamTransformer* t) const
{
    ZamRect rect = _rect;
    if (t)
        t->apply(rect);
    return rect;
}

// Runs the drawing call between setting and removing the clip. The template is defined here
// because its two users, the draw methods below, are in the same source.
template <typename Draw>
void ZamRectangle::drawClipped(const ZamRegion* clip, Draw draw) const
{
    if (clip)
        _palette->setClip(clip);
    draw();
    // The clip belongs to the palette, not to the graphic, and would otherwise stay in force for
    // the next drawing with that palette. The cast picks the ZamRect overload, as a bare nullptr
    // fits both pointer types.
    if (clip)
        _palette->setClip(static_cast<const ZamRect*>(nullptr));
}

void ZamRectangle::draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    const ZamRect rect = transformed(t);
    drawClipped(clip, [&] { port->getDisplay()->drawRectangle(port, _palette, rect); });
}

void ZamFilledRectangle::draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    const ZamRect rect = transformed(t);
    drawClipped(clip, [&] { port->getDisplay()->fillRectangle(port, _palette, rect); });
}

void ZamRectangle::boundingBox(ZamRect& bbox, const ZamTransformer* t) const
{
    bbox = transformed(t);
}

// The rectangle is brought through t and compared with tp, so tp has to be in transformed
// coordinates; the first point is not used.
int ZamFilledRectangle::contains(const ZamPoint&, const ZamPoint& tp,
                                 const ZamTransformer* t) const
{
    return within(transformed(t), tp);
}

int ZamRectangle::contains(const ZamPoint&, const ZamPoint& tp, const ZamTransformer* t) const
{
    const ZamRect r = transformed(t);
    // This comes before the edge tests, so the line tolerance works inwards: a point just outside
    // is refused however near it is to an edge.
    if (!within(r, tp))
        return 0;
    // The corners lie on the far edges that within accepts: x 10, y 20, width 30, height 40 gives
    // (10,20), (40,20), (40,60) and (10,60).
    const ZamPoint topLeft(r.x, r.y);
    const ZamPoint topRight(r.x + static_cast<int>(r.width), r.y);
    const ZamPoint bottomRight(topRight.x, r.y + static_cast<int>(r.height));
    const ZamPoint bottomLeft(r.x, bottomRight.y);
    return ZamPointInLine(tp, topLeft, topRight) || ZamPointInLine(tp, topRight, bottomRight) ||
           ZamPointInLine(tp, bottomRight, bottomLeft) || ZamPointInLine(tp, topLeft, bottomLeft);
}

// Changes the stored rectangle itself, unlike transformed. The minimum of 1 keeps a side that was
// scaled down to 0 able to grow again, since 0 times any factor stays 0. It is applied with a null
// transformer too.
void ZamRectangle::applyTransform(const ZamTransformer* t)
{
    if (t)
        t->apply(_rect);
    if (_rect.width == 0)
        _rect.width = 1;
    if (_rect.height == 0)
        _rect.height = 1;
}

void ZamRectangle::write(ZamOutputFile& file) const
{
    file.stream() << _rect;
}

ZAM_MODULE_INITIALIZER(z221rectobj)
{
    // The base class records must exist first, because each new record takes its superclass's
    // pointer as it stands at that moment; for the same reason ZamRectangle is registered before
    // ZamFilledRectangle.
    z221graphic();
    ZamRectangle::_classinfo =
        new ZamGraphicClassInfo("ZamRectangle", ZamSimpleGraphic::_classinfo, ZamRectangle::read);
    ZamFilledRectangle::_classinfo = new ZamGraphicClassInfo(
        "ZamFilledRectangle", ZamRectangle::_classinfo, ZamFilledRectangle::read);
}
