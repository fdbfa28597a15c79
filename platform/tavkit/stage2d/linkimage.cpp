// TavLinkImage finds its ends on its stage at each use, by their serials or
// by name, so that a link read from a panel before its ends, or outliving
// one, stays sound: a missing end draws nothing.  The stage tells the link
// of every other actor that moves, comes or goes; when one is an end the
// link fits its rectangle again, inside the same drawing batch, so that
// the line's old place and its new one are drawn again together.  The
// line runs between the centres of the two rectangles, cut where it
// leaves each of them, and is drawn through the view's transformation;
// its width and arrow head stay in pixels.
//
// Record, after Tav2dActor's:
//   TavLinkImage "from" "to" oriented [joins FROM TO]
// where FROM and TO number the ends among the actors of the file, -1 for
// an end the file does not hold.  An end without a number, as in the files
// written before links kept their actors, joins the first of the file's
// actors of its name, and only when the file has none, the first of the
// stage's; one that had gone when the file was written is saved without a
// name and joins nothing.
#include <tav/canvas.h>
#include <tav/director.h>
#include <tav/linkimage.h>
#include <tav/makeup.h>
#include <tav/stream.h>

#include <zamkit/base/palette.h>
#include <zamkit/graphics/gadget.h>
#include <zamkit/render/transformer.h>

#include <algorithm>
#include <cmath>

namespace {

// The room around the line that the link's box keeps, for the pointer to
// take the link by.
constexpr int margin = 5;

// The arrow head's length and half width for a line of the width, in
// pixels: wider lines have wider heads.
double headLength(int width)
{
    return std::max(10.0, 2.5 * width);
}

double headWidth(int width)
{
    return std::max(4.0, double(width));
}

int lineWidth(const TavMakeUp* m)
{
    return m ? std::max(1, m->lineWidth) : 1;
}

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
    : Tav2dActor(director, Tav2dRect()), oriented_(oriented != 0)
{
    ends_[0].name = from ? from : "";
    ends_[1].name = to ? to : "";
}

TavLinkImage::TavLinkImage(TavDirector* director, const TavActor* from, const TavActor* to,
                           int oriented)
    : Tav2dActor(director, Tav2dRect()), oriented_(oriented != 0)
{
    const TavActor* actors[] = {from, to};
    for (int i = 0; i < 2; i++)
        if (actors[i]) {
            ends_[i].name = actors[i]->getName();
            ends_[i].serial = actors[i]->serial();
        }
}

TavLinkImage::TavLinkImage(TavIStream& in) : Tav2dActor(in), oriented_(0)
{
    in.expect("TavLinkImage");
    in.getString(ends_[0].name);
    in.getString(ends_[1].name);
    if (in.get(oriented_) && oriented_ != 0 && oriented_ != 1)
        in.fail("oriented flag %d is neither 0 nor 1", oriented_);
    if (in.ok() && in.accept("joins")) {
        in.getActor(ends_[0].number);
        in.getActor(ends_[1].number);
    }
}

void TavLinkImage::write(TavOStream& out) const
{
    Tav2dActor::write(out);
    const Tav2dActor* actors[] = {actorOf(ends_[0]), actorOf(ends_[1])};
    const long numbers[] = {out.actorNumber(actors[0]), out.actorNumber(actors[1])};
    out.word("TavLinkImage");
    for (int i = 0; i < 2; i++) {
        // An end gone since the link was made is saved without a name, so
        // that it joins nothing when read back.
        const char* missing = ends_[i].serial ? "" : ends_[i].name.c_str();
        out.putString(actors[i] ? actors[i]->getName() : missing);
    }
    out.put(oriented_);
    if (numbers[0] >= 0 || numbers[1] >= 0)
        out.word("joins").put(numbers[0]).put(numbers[1]);
    out.newline();
}

const Tav2dActor* TavLinkImage::actorOf(const End& end) const
{
    TavStage* on = stage();
    if (!on)
        return nullptr;
    if (end.serial)
        return dynamic_cast<const Tav2dActor*>(on->actorOfSerial(end.serial));
    if (end.name.empty())
        return nullptr;
    return dynamic_cast<const Tav2dActor*>(on->object(end.name.c_str()));
}

const char* TavLinkImage::nameOf(const End& end) const
{
    const Tav2dActor* actor = actorOf(end);
    return actor ? actor->getName() : end.name.c_str();
}

void TavLinkImage::setEnds(const char* from, const char* to)
{
    ends_[0] = End{from ? from : "", 0, -1};
    ends_[1] = End{to ? to : "", 0, -1};
    follow();
}

void TavLinkImage::setOriented(int on)
{
    oriented_ = on != 0;
    lookChanged();
}

int TavLinkImage::joins(const TavActor* actor) const
{
    return actor && (actorOf(ends_[0]) == actor || actorOf(ends_[1]) == actor);
}

int TavLinkImage::lostAnEnd() const
{
    for (const End& end : ends_)
        if (end.serial ? !actorOf(end) : end.name.empty())
            return 1;
    return 0;
}

void TavLinkImage::otherMoved(const Tav2dActor* actor)
{
    for (const End& end : ends_)
        if (end.serial ? end.serial == actor->serial()
                       : !end.name.empty() && end.name == actor->getName()) {
            follow();
            return;
        }
}

void TavLinkImage::joinCopies(const std::map<unsigned long, unsigned long>& copies)
{
    for (End& end : ends_) {
        auto copy = copies.find(end.serial);
        if (end.serial && copy != copies.end())
            end.serial = copy->second;
    }
}

// An end the file names only joins the first of the file's actors of that
// name, not one the stage held before: a file inserted, or its actors
// copied, keeps its links among its own actors.
void TavLinkImage::joinFileActors(const std::vector<TavActor*>& actors)
{
    for (End& end : ends_) {
        if (end.number >= 0 && std::size_t(end.number) < actors.size())
            end.serial = actors[std::size_t(end.number)]->serial();
        else if (!end.serial && !end.name.empty()) {
            auto named = std::find_if(actors.begin(), actors.end(), [&](const TavActor* a) {
                return end.name == a->getName();
            });
            if (named != actors.end())
                end.serial = (*named)->serial();
        }
        end.number = -1;
    }
}

int TavLinkImage::ends(Tav2dPoint& from, Tav2dPoint& to) const
{
    const Tav2dActor* a = actorOf(ends_[0]);
    const Tav2dActor* b = actorOf(ends_[1]);
    if (!a || !b || a == b || a == this || b == this)
        return 0;
    from = leaving(a->bbox2d(), centre(b->bbox2d()));
    to = leaving(b->bbox2d(), centre(a->bbox2d()));
    return 1;
}

void TavLinkImage::follow()
{
    if (following_)
        return;
    following_ = true;
    Tav2dPoint a, b;
    Tav2dRect box;
    if (ends(a, b)) {
        box = Tav2dRect(std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin,
                        std::abs(a.x - b.x) + 2 * margin + 1, std::abs(a.y - b.y) + 2 * margin + 1);
    }
    if (box != rect_)
        place(box);
    following_ = false;
}

// The arrow head's side, or half the line's width, past the end points,
// and a pixel for the edges of a link in relief.
int TavLinkImage::reach() const
{
    const int width = lineWidth(makeUp());
    return int(oriented_ ? headWidth(width) : width / 2.0) + 1;
}

int TavLinkImage::overhang() const
{
    return std::max(reach(), drawnReach_);
}

void TavLinkImage::draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion*) const
{
    drawLink(port, t, gadget_->getPalette(), 1, 0, 0);
}

void TavLinkImage::drawLink(ZamPort* port, const ZamTransformer* t, const ZamPalette* look,
                            int own, int dx, int dy) const
{
    Tav2dPoint a, b;
    if (!ends(a, b))
        return;
    auto placed = [&](const Tav2dPoint& p) {
        ZamPoint z(p.x, p.y);
        if (t)
            t->apply(z);
        return Tav2dPoint(z.x + dx, z.y + dy);
    };
    const Tav2dPoint from = placed(a), to = placed(b);
    const TavMakeUp* m = makeUp();
    const int width = lineWidth(m);
    drawnReach_ = reach();
    TavCanvas canvas(director(), port);
    if (!own || !m || !m->foreground)
        canvas.useColor(look->getForeground());
    const double ax = double(to.x) - from.x, ay = double(to.y) - from.y;
    const double length = std::hypot(ax, ay), head = headLength(width), side = headWidth(width);
    if (!oriented_ || length < 1) {
        canvas.line(m, from, to);
        return;
    }
    const double ux = ax / length, uy = ay / length;
    auto at = [&](double x, double y) {
        return Tav2dPoint(int(std::lround(x)), int(std::lround(y)));
    };
    // The line stops at the head's base, so that a wide one leaves the
    // point sharp.
    const Tav2dPoint base = at(to.x - ux * head, to.y - uy * head);
    canvas.line(m, from, length > head ? base : to);
    const Tav2dPoint arrow[3] = {to, at(base.x - uy * side, base.y + ux * side),
                                 at(base.x + uy * side, base.y - ux * side)};
    canvas.polygon(m, 3, arrow);
}

void Tav3dLinkImage::draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion*) const
{
    drawLink(port, t, gadget_->_topShadowPalette, 0, -1, -1);
    drawLink(port, t, gadget_->_bottomShadowPalette, 0, 1, 1);
    drawLink(port, t, gadget_->getPalette(), 1, 0, 0);
}
