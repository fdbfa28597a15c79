// TavLinkImage finds its ends by name on its stage at each use, so that a
// link read from a panel before its ends, or outliving one, stays sound:
// a missing end draws nothing.  The line runs between the centres of the
// two rectangles, cut where it leaves each of them.
//
// Record, after Tav2dActor's:
//   TavLinkImage "from" "to" oriented
#include <tav/director.h>
#include <tav/linkimage.h>
#include <tav/stream.h>

#include <zamkit/base/display.h>
#include <zamkit/graphics/gadget.h>

#include <cmath>

namespace {

// The arrow head's length and half width.
constexpr double headLength = 10, headWidth = 4;

Tav2dPoint centre(const Tav2dRect& r)
{
    return Tav2dPoint(r.x + r.width / 2, r.y + r.height / 2);
}

// Where the segment from the rectangle's centre towards p leaves it.
Tav2dPoint leaving(const Tav2dRect& r, const Tav2dPoint& p)
{
    Tav2dPoint c = centre(r);
    double dx = double(p.x) - c.x, dy = double(p.y) - c.y;
    double s = 1;
    if (std::fabs(dx) * r.height > std::fabs(dy) * r.width) {
        if (dx != 0)
            s = std::min(1.0, (r.width / 2.0) / std::fabs(dx));
    } else if (dy != 0) {
        s = std::min(1.0, (r.height / 2.0) / std::fabs(dy));
    }
    return Tav2dPoint(int(std::lround(c.x + dx * s)), int(std::lround(c.y + dy * s)));
}

} // namespace

TavLinkImage::TavLinkImage(TavDirector* director, const char* from, const char* to, int oriented)
    : Tav2dActor(director, Tav2dRect()), from_(from ? from : ""), to_(to ? to : ""),
      oriented_(oriented != 0)
{
}

TavLinkImage::TavLinkImage(TavIStream& in) : Tav2dActor(in), oriented_(0)
{
    in.expect("TavLinkImage");
    in.getString(from_);
    in.getString(to_);
    if (in.get(oriented_) && oriented_ != 0 && oriented_ != 1)
        in.fail("oriented flag %d is neither 0 nor 1", oriented_);
}

void TavLinkImage::write(TavOStream& out) const
{
    Tav2dActor::write(out);
    out.word("TavLinkImage").putString(from_.c_str()).putString(to_.c_str()).put(oriented_);
    out.newline();
}

void TavLinkImage::setEnds(const char* from, const char* to)
{
    from_ = from ? from : "";
    to_ = to ? to : "";
    follow();
}

void TavLinkImage::setOriented(int on)
{
    oriented_ = on != 0;
    lookChanged();
}

int TavLinkImage::ends(Tav2dPoint& from, Tav2dPoint& to) const
{
    TavStage* on = stage();
    auto* a = on ? dynamic_cast<Tav2dActor*>(on->object(from_.c_str())) : nullptr;
    auto* b = on ? dynamic_cast<Tav2dActor*>(on->object(to_.c_str())) : nullptr;
    if (!a || !b || a == this || b == this)
        return 0;
    from = leaving(a->bbox2d(), centre(b->bbox2d()));
    to = leaving(b->bbox2d(), centre(a->bbox2d()));
    return 1;
}

void TavLinkImage::follow()
{
    Tav2dPoint a, b;
    if (!ends(a, b))
        return;
    int margin = int(headWidth) + 1;
    int x = std::min(a.x, b.x) - margin, y = std::min(a.y, b.y) - margin;
    place(Tav2dRect(x, y, std::abs(a.x - b.x) + 2 * margin + 1,
                    std::abs(a.y - b.y) + 2 * margin + 1));
}

void TavLinkImage::draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion*) const
{
    drawLink(port, t, gadget_->getPalette(), 0, 0);
}

void TavLinkImage::drawLink(ZamPort* port, const ZamTransformer* t, const ZamPalette* palette,
                            int dx, int dy) const
{
    Tav2dPoint a, b;
    if (!ends(a, b))
        return;
    ZamRect r;
    gadget_->boundingBox(r, t);
    auto placed = [&](double x, double y) {
        return ZamPoint(r.x + int(std::lround(x)) - rect_.x + dx,
                        r.y + int(std::lround(y)) - rect_.y + dy);
    };
    ZamDisplay* display = director()->display();
    display->drawLine(port, palette, placed(a.x, a.y), placed(b.x, b.y));
    double ax = double(b.x) - a.x, ay = double(b.y) - a.y;
    double length = std::hypot(ax, ay);
    if (!oriented_ || length < 1)
        return;
    double ux = ax / length, uy = ay / length;
    ZamPoint head[3] = {placed(b.x, b.y),
                        placed(b.x - ux * headLength - uy * headWidth,
                               b.y - uy * headLength + ux * headWidth),
                        placed(b.x - ux * headLength + uy * headWidth,
                               b.y - uy * headLength - ux * headWidth)};
    display->fillPolyLine(port, palette, 3, head);
}

void Tav3dLinkImage::draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion*) const
{
    drawLink(port, t, gadget_->_topShadowPalette, -1, -1);
    drawLink(port, t, gadget_->_bottomShadowPalette, 1, 1);
    drawLink(port, t, gadget_->getPalette(), 0, 0);
}
