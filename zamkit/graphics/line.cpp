// Lines map both ends through the view transformer and leave everything
// else to the display: its segment drawing and its line tolerance, so that
// a line is hit exactly where every other line of the toolkit would be.
#include <zamkit/graphics/line.h>

#include <zamkit/base/display.h>
#include <zamkit/base/port.h>
#include <zamkit/base/textstream.h>
#include <zamkit/graphics/arrowline.h>
#include <zamkit/graphics/inputfile.h>
#include <zamkit/graphics/outputfile.h>
#include <zamkit/render/geometry.h>
#include <zamkit/render/transformer.h>

#include <algorithm>
#include <utility>

ZAM_DEFINE_CLASS_INFO(ZamLine, ZamGraphicClassInfo);

ZamRect ZamBoxOfPoints(unsigned long count, const ZamPoint* points)
{
    // points[0] is read below, so an empty list has to leave here.
    if (count == 0)
        return ZamRect();
    int left = points[0].x, right = left, top = points[0].y, bottom = top;
    for (unsigned long i = 1; i < count; i++) {
        left = std::min(left, points[i].x);
        right = std::max(right, points[i].x);
        top = std::min(top, points[i].y);
        bottom = std::max(bottom, points[i].y);
    }
    // The size is the plain difference, without adding one: x from 3 to 10 gives width 7, and a
    // single point gives 0 by 0. The difference is taken in long because, where long is wider than
    // int, ends far apart would overflow an int.
    return ZamRect(left, top, static_cast<unsigned int>(static_cast<long>(right) - left),
                   static_cast<unsigned int>(static_cast<long>(bottom) - top));
}

ZamLine::ZamLine(ZamDisplay* display, const ZamPoint& from, const ZamPoint& to,
                 ZamPalette* palette)
    : ZamSimpleGraphic(display, palette), _from(from), _to(to)
{
}

ZamLine::ZamLine(ZamInputFile& file, ZamPalette* palette) : ZamSimpleGraphic(file, palette)
{
    // Nothing is checked here: a missing coordinate leaves the stream failed, and
    // ZamInputFile::readNext then reports the line and deletes it.
    file.stream() >> _from >> _to;
}

ZamGraphic* ZamLine::read(ZamInputFile& file, ZamPalette* palette)
{
    return new ZamLine(file, palette);
}

ZamGraphic* ZamLine::copy() const
{
    return new ZamLine(*this);
}

void ZamLine::ends(const ZamTransformer* t, ZamPoint& from, ZamPoint& to) const
{
    // Both ends are copied before t is applied, so the arguments may be the line's own members, as
    // applyTransform passes them.
    from = _from;
    to = _to;
    if (t) {
        t->apply(from);
        t->apply(to);
    }
}

void ZamLine::draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    ZamPoint from, to;
    ends(t, from, to);
    drawClipped(_palette, clip,
                [&] { port->getDisplay()->drawLine(port, _palette, from, to); });
}

int ZamLine::contains(const ZamPoint& p, const ZamPoint& tp, const ZamTransformer* t) const
{
    // The point and the ends must be in the same coordinates: p goes with the stored ends, tp with
    // the mapped ones. With a transformer the tolerance is thus measured in the view and does not
    // grow or shrink with the zoom.
    if (!t)
        return ZamPointInLine(p, _from, _to);
    ZamPoint from, to;
    ends(t, from, to);
    return ZamPointInLine(tp, from, to);
}

void ZamLine::boundingBox(ZamRect& bbox, const ZamTransformer* t) const
{
    ZamPoint points[2];
    ends(t, points[0], points[1]);
    bbox = ZamBoxOfPoints(2, points);
    // Keeps the box of a level or upright line from being empty: (2, 5) to (9, 5) gives 7 by 0,
    // made 7 by 1.
    bbox.width = std::max(bbox.width, 1u);
    bbox.height = std::max(bbox.height, 1u);
}

void ZamLine::applyTransform(const ZamTransformer* t)
{
    if (t)
        ends(t, _from, _to);
}

void ZamLine::symmetry(ZamPosition direction)
{
    // Swapping coordinates mirrors the line within its own box: (0, 0)-(4, 2) becomes (4, 0)-(0,
    // 2) for ZamVertical and (0, 2)-(4, 0) for ZamHorizontal. ZamPosCenter keeps the segment and
    // only reverses its direction.
    switch (direction) {
    case ZamVertical: std::swap(_from.x, _to.x); break;
    case ZamHorizontal: std::swap(_from.y, _to.y); break;
    case ZamPosCenter: std::swap(_from, _to); break;
    default: break;
    }
}

void ZamLine::write(ZamOutputFile& file) const
{
    // The order has to match the constructor that reads from a file.
    file.stream() << _from << ZamSpc() << _to;
}

void ZamLine::print(std::ostream& out, int) const
{
    ZamRect box;
    boundingBox(box, nullptr);
    out << "(" << getClassInfo()->getName() << ": " << _from << " " << _to << ZamSpc() << box.x
        << " " << box.y << " " << box.width << " " << box.height << ")\n";
}

ZAM_MODULE_INITIALIZER(z221lineobj)
{
    // Sets up the base record used next. The order of the two records matters as well, since
    // ZamArrowLine takes that of ZamLine as its base.
    z221graphic();
    ZamLine::_classinfo =
        new ZamGraphicClassInfo("ZamLine", ZamSimpleGraphic::_classinfo, ZamLine::read);
    ZamArrowLine::_classinfo =
        new ZamGraphicClassInfo("ZamArrowLine", ZamLine::_classinfo, ZamArrowLine::read);
}
