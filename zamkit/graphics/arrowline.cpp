// The arrow head is computed by ZamComputeArrow from the mapped ends, for
// the box as for drawing, so both always agree.  The position is written
// and read in the classic locale whatever the stream's own: a panel written
// under any locale reads back.
#include <zamkit/graphics/arrowline.h>

#include <zamkit/base/display.h>
#include <zamkit/base/port.h>
#include <zamkit/base/textstream.h>
#include <zamkit/graphics/inputfile.h>
#include <zamkit/graphics/outputfile.h>
#include <zamkit/render/geometry.h>

#include <cctype>
#include <cstring>
#include <locale>
#include <sstream>
#include <string>

ZAM_DEFINE_CLASS_INFO(ZamArrowLine, ZamGraphicClassInfo);

ZamArrowLine::ZamArrowLine(ZamDisplay* display, const ZamPoint& from, const ZamPoint& to,
                           float position, ZamPalette* palette)
    : ZamLine(display, from, to, palette), _position(position)
{
}

ZamArrowLine::ZamArrowLine(ZamInputFile& file, ZamPalette* palette) : ZamLine(file, palette)
{
    std::istream& in = file.stream();
    in >> std::ws;
    std::string text;
    for (int c = in.peek(); c > 0 && text.size() < 64 &&
                            (std::isdigit(c) || std::strchr("+-.eE", c));
         c = in.peek())
        text += static_cast<char>(in.get());
    std::istringstream number(text);
    number.imbue(std::locale::classic());
    if (!(number >> _position))
        in.setstate(std::ios::failbit);
}

ZamGraphic* ZamArrowLine::read(ZamInputFile& file, ZamPalette* palette)
{
    return new ZamArrowLine(file, palette);
}

ZamGraphic* ZamArrowLine::copy() const
{
    return new ZamArrowLine(*this);
}

void ZamArrowLine::draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    ZamPoint from, to;
    ends(t, from, to);
    drawClipped(_palette, clip, [&] {
        ZamDisplay* display = port->getDisplay();
        display->drawLine(port, _palette, from, to);
        display->drawArrow(port, _palette, from, to, _position);
    });
}

void ZamArrowLine::boundingBox(ZamRect& bbox, const ZamTransformer* t) const
{
    ZamPoint points[5];
    ends(t, points[0], points[1]);
    ZamComputeArrow(points[0], points[1], _position, points + 2);
    bbox = ZamBoxOfPoints(5, points);
}

void ZamArrowLine::write(ZamOutputFile& file) const
{
    ZamLine::write(file);
    std::ostringstream number;
    number.imbue(std::locale::classic());
    number << _position;
    file.stream() << ZamSpc() << number.str();
}
