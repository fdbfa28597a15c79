// A relief line is two filled quadrilaterals, one each side of its
// segment.  Which one is light depends on which lies higher on the
// screen, so that a horizontal line is dark above and light below and a
// vertical one light on the left: the band reads as a groove however the
// segment runs.
#include <zamkit/graphics/reliefline.h>

#include <zamkit/base/color.h>
#include <zamkit/base/display.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/port.h>
#include <zamkit/base/textstream.h>
#include <zamkit/graphics/inputfile.h>
#include <zamkit/graphics/outputfile.h>
#include <zamkit/render/geometry.h>
#include <zamkit/render/transformer.h>

#include <cmath>
#include <utility>

ZAM_DEFINE_CLASS_INFO(ZamReliefLine, ZamGraphicClassInfo);

ZamReliefLine::ZamReliefLine(ZamDisplay* display, const ZamPoint& from, const ZamPoint& to,
                             unsigned short thickness, ZamPalette* palette)
    : ZamLine(display, from, to, palette), _thickness(thickness ? thickness : 1)
{
    computePalettes();
}

ZamReliefLine::ZamReliefLine(ZamInputFile& file, ZamPalette* palette) : ZamLine(file, palette)
{
    file.stream() >> _thickness;
    computePalettes();
}

// The copy obtains its relief through computePalettes and so holds locks of its own; copying the
// two pointers would make the destructors release the same locks twice. A copy of an inverted line
// comes out not inverted.
ZamReliefLine::ZamReliefLine(const ZamReliefLine& source)
    : ZamLine(source), _thickness(source._thickness)
{
    computePalettes();
}

// Needs no null test, since each constructor ends with computePalettes, which sets both palettes.
ZamReliefLine::~ZamReliefLine()
{
    _light->unLock();
    _dark->unLock();
}

ZamGraphic* ZamReliefLine::read(ZamInputFile& file, ZamPalette* palette)
{
    return new ZamReliefLine(file, palette);
}

ZamGraphic* ZamReliefLine::copy() const
{
    return new ZamReliefLine(*this);
}

void ZamReliefLine::computePalettes()
{
    ZamPalette* p = _palette;
    ZamDisplay* display = p->getDisplay();
    // Asks the display for a palette like the line's own, but with the given foreground and
    // pattern and set to fill, since the band is drawn as filled polygons.
    auto shared = [&](ZamColor* foreground, ZamPattern* pattern) {
        return display->getPalette(p->getBackground(), foreground, pattern, nullptr,
                                   p->getFont(), p->getLineStyle(), p->getLineWidth(),
                                   ZamFillPattern, p->getArcMode(), p->getFillRule());
    };
    ZamPalette* light = nullptr;
    ZamPalette* dark = nullptr;
    // With one bit of depth there are no shades, so the two sides keep the foreground colour and
    // differ by stipple.
    if (display->getScreenDepth() == 1) {
        light = shared(p->getForeground(), display->getPattern("light2"));
        dark = shared(p->getForeground(), display->getPattern("dark2"));
    } else {
        ZamColor* lightColor = nullptr;
        ZamColor* darkColor = nullptr;
        ZamColor* dimmed = nullptr;
        // The dimmed colour is a third result of the call; the band uses just the other two.
        ZamComputeReliefColors(p->getBackground(), lightColor, darkColor, dimmed);
        ZamPattern* solid = display->getPattern("solid");
        light = shared(lightColor, solid);
        dark = shared(darkColor, solid);
    }
    // The new palettes are locked before the old ones are released. The display may answer the
    // very palette already held, and releasing first could drop its last lock.
    light->lock();
    dark->lock();
    // Both are null on the first call, from a constructor, and both are set from then on, so
    // testing one is enough.
    if (_light) {
        _light->unLock();
        _dark->unLock();
    }
    _light = light;
    _dark = dark;
}

// Each quadrilateral runs along its outer edge from the first end to the second and back along the
// segment: outer from, outer to, to, from. The array must have room for eight points.
void ZamReliefLine::computePoints(ZamPoint* points, const ZamTransformer* t) const
{
    ZamPoint f, e;
    ends(t, f, e);
    const int th = _thickness;
    points[2] = points[6] = e;
    points[3] = points[7] = f;
    // For (10,0) to (10,50) and thickness 2 the outer edges are at x 8 and x 12. A segment whose
    // ends coincide also comes here, which keeps a zero length out of the division below.
    if (f.x == e.x) {
        points[0] = ZamPoint(f.x - th, f.y);
        points[1] = ZamPoint(f.x - th, e.y);
        points[4] = ZamPoint(f.x + th, f.y);
        points[5] = ZamPoint(f.x + th, e.y);
    } else if (f.y == e.y) {
        points[0] = ZamPoint(f.x, f.y - th);
        points[1] = ZamPoint(e.x, e.y - th);
        points[4] = ZamPoint(f.x, f.y + th);
        points[5] = ZamPoint(e.x, e.y + th);
    } else {
        const double dx = static_cast<double>(f.x) - e.x;
        const double dy = static_cast<double>(f.y) - e.y;
        const double length = std::sqrt(dx * dx + dy * dy);
        // The normal to the segment, scaled to the thickness. From (0,0) to (30,40) with thickness
        // 5, dx is -30, dy -40 and length 50, so the offset is (4,-3): points 0 and 1 are (4,-3)
        // and (34,37), points 4 and 5 are (-4,3) and (26,43).
        const auto nx = static_cast<float>(-th * dy / length);
        const auto ny = static_cast<float>(th * dx / length);
        auto offset = [](const ZamPoint& q, float x, float y) {
            // The conversion to int drops the fraction towards zero, so the two sides of a slanted
            // band can differ by a pixel.
            return ZamPoint(static_cast<int>(static_cast<float>(q.x) + x),
                            static_cast<int>(static_cast<float>(q.y) + y));
        };
        points[0] = offset(f, nx, ny);
        points[1] = offset(e, nx, ny);
        points[4] = offset(f, -nx, -ny);
        points[5] = offset(e, -nx, -ny);
    }
}

void ZamReliefLine::draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    ZamPoint points[8];
    computePoints(points, t);
    // Exchanging the ends of a slanted segment swaps which side comes first, so the heights are
    // compared instead of relying on point order. Equal heights, as on a vertical line, make the
    // first side light, which there is the left one.
    const bool firstAbove = points[0].y < points[4].y;
    ZamDisplay* display = port->getDisplay();
    auto fill = [&](const ZamPalette* palette, const ZamPoint* quad) {
        drawClipped(palette, clip, [&] { display->fillPolyLine(port, palette, 4, quad); });
    };
    fill(firstAbove ? _dark : _light, points);
    fill(firstAbove ? _light : _dark, points + 4);
}

int ZamReliefLine::contains(const ZamPoint&, const ZamPoint& tp, const ZamTransformer* t) const
{
    ZamPoint points[8];
    computePoints(points, t);
    // The outer corners in order around the band, 0, 1, 5, 4; taking 4 before 5 would make the
    // outline cross itself. The segment lies inside, so both halves are hit.
    const ZamPoint band[4] = {points[0], points[1], points[5], points[4]};
    return ZamPointInPolygon(tp, 4, band);
}

void ZamReliefLine::boundingBox(ZamRect& bbox, const ZamTransformer* t) const
{
    ZamPoint points[8];
    computePoints(points, t);
    // The eight points include both outer edges, so the thickness is counted: the vertical example
    // above, from (10,0) to (10,50), gives x 8, width 4 and height 50.
    bbox = ZamBoxOfPoints(8, points);
}

void ZamReliefLine::setBackground(ZamColor* color)
{
    // The base call comes first because computePalettes reads the colours and line attributes from
    // _palette. The same order holds in the next three setters.
    ZamLine::setBackground(color);
    computePalettes();
}

void ZamReliefLine::setForeground(ZamColor* color)
{
    ZamLine::setForeground(color);
    // The foreground shows in the relief on a monochrome display alone; elsewhere both colours
    // derive from the background.
    computePalettes();
}

void ZamReliefLine::setLineStyle(ZamLineStyle* style)
{
    ZamLine::setLineStyle(style);
    computePalettes();
}

void ZamReliefLine::setLineWidth(unsigned short width)
{
    ZamLine::setLineWidth(width);
    computePalettes();
}

void ZamReliefLine::setMode(ZamDrawMode mode)
{
    ZamLine::setMode(mode);
    _light->setMode(mode);
    _dark->setMode(mode);
}

// Sets the three palettes in place without computePalettes, so an earlier invert is kept.
void ZamReliefLine::setOverwrite(int overwrite)
{
    _palette->setOverwrite(overwrite);
    _light->setOverwrite(overwrite);
    _dark->setOverwrite(overwrite);
}

void ZamReliefLine::invert(int)
{
    // Each palette keeps its one lock, whichever pointer holds it, and a second call restores the
    // groove.
    std::swap(_light, _dark);
}

void ZamReliefLine::write(ZamOutputFile& file) const
{
    ZamLine::write(file);
    // The thickness follows the line's fields, the order in which the file constructor reads them.
    file.stream() << ZamSpc() << _thickness;
}

ZAM_MODULE_INITIALIZER(z221relfline)
{
    // Sets ZamLine's class record, which the new record takes as its superclass.
    z221lineobj();
    ZamReliefLine::_classinfo =
        new ZamGraphicClassInfo("ZamReliefLine", ZamLine::_classinfo, ZamReliefLine::read);
}
