// The 2D polyline and the value actors (slider, scroll bar, thumb wheel),
// drawn in their gadget's look palettes.  Records, after Tav2dActor's:
//   Tav2dPolyline count x y ...
//   TavSlider minimum maximum value
//   TavScrollBar visible | TavThumbWheel
#include <tav/actor2d.h>
#include <tav/canvas.h>
#include <tav/director.h>
#include <tav/stream.h>

#include <zamkit/base/display.h>
#include <zamkit/graphics/gadget.h>
#include <zamkit/render/event.h>
#include <zamkit/render/transformer.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr unsigned long largestPolyline = 100000;
constexpr int largestValue = 1 << 30;

ZamRect boxOf(const ZamGadget* gadget, const ZamTransformer* t)
{
    ZamRect r;
    gadget->boundingBox(r, t);
    return r;
}

} // namespace

// Tav2dPolyline.

Tav2dPolyline::Tav2dPolyline(TavDirector* director, unsigned count, const Tav2dPoint* points)
    : Tav2dActor(director, Tav2dRect())
{
    points_.assign(points, points + (points ? count : 0));
    fitRect();
}

Tav2dPolyline::Tav2dPolyline(TavDirector* director, unsigned count, const Tav2dPoint* points,
                             int, int, TavMakeUp* makeUp)
    : Tav2dPolyline(director, count, points)
{
    setMakeUp(makeUp);
}

Tav2dPolyline::Tav2dPolyline(TavIStream& in) : Tav2dActor(in)
{
    unsigned long count = 0;
    in.expect("Tav2dPolyline");
    in.getCount(count, largestPolyline);
    for (unsigned long i = 0; i < count && in.ok(); i++) {
        Tav2dPoint p;
        in.get(p.x);
        in.get(p.y);
        points_.push_back(p);
    }
}

void Tav2dPolyline::write(TavOStream& out) const
{
    Tav2dActor::write(out);
    out.word("Tav2dPolyline").put(unsigned(points_.size()));
    for (const Tav2dPoint& p : points_)
        out.put(double(p.x)).put(double(p.y));
    out.newline();
}

// The rectangle holds the points with room for the grips.
void Tav2dPolyline::fitRect()
{
    if (points_.empty())
        return;
    float x1 = points_[0].x, y1 = points_[0].y, x2 = x1, y2 = y1;
    for (const Tav2dPoint& p : points_) {
        x1 = std::min(x1, p.x), y1 = std::min(y1, p.y);
        x2 = std::max(x2, p.x), y2 = std::max(y2, p.y);
    }
    place(Tav2dRect(int(x1) - 3, int(y1) - 3, int(x2 - x1) + 7, int(y2 - y1) + 7));
}

void Tav2dPolyline::setPoint(unsigned i, const Tav2dPoint& p)
{
    if (i >= points_.size())
        return;
    redraw();
    points_[i] = p;
    fitRect();
    redraw();
}

long Tav2dPolyline::pointNear(const Tav2dPoint& p, float distance) const
{
    for (std::size_t i = 0; i < points_.size(); i++)
        if (std::hypot(points_[i].x - p.x, points_[i].y - p.y) <= distance)
            return long(i);
    return -1;
}

// The rectangle follows the points (fitRect) or the points follow the
// rectangle (a move of the actor): either way the grips' margin stays.
void Tav2dPolyline::moved()
{
    if (points_.empty())
        return;
    float x1 = points_[0].x, y1 = points_[0].y;
    for (const Tav2dPoint& p : points_)
        x1 = std::min(x1, p.x), y1 = std::min(y1, p.y);
    int dx = rect_.x - (int(x1) - 3), dy = rect_.y - (int(y1) - 3);
    if (!dx && !dy)
        return;
    for (Tav2dPoint& p : points_)
        p.x += float(dx), p.y += float(dy);
}

long Tav2dPolyline::segmentNear(const Tav2dPoint& p, float distance) const
{
    for (std::size_t i = 1; i < points_.size(); i++) {
        const Tav2dPoint &a = points_[i - 1], &b = points_[i];
        float ex = b.x - a.x, ey = b.y - a.y;
        float length2 = ex * ex + ey * ey;
        float t = length2 > 0 ? ((p.x - a.x) * ex + (p.y - a.y) * ey) / length2 : 0;
        t = std::clamp(t, 0.0f, 1.0f);
        if (std::hypot(a.x + t * ex - p.x, a.y + t * ey - p.y) <= distance)
            return long(i - 1);
    }
    return -1;
}

int Tav2dPolyline::grips(const Tav2dPoint& p) const
{
    return hasFlag(TavSensitive) &&
           (pointNear(p, 4) >= 0 || (hasFlag(TavSelected) && segmentNear(p, 3) >= 0));
}

void Tav2dPolyline::draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion*) const
{
    ZamDisplay* display = director()->display();
    // A stage or bitmap that zooms places the points by its transformer.
    std::vector<Tav2dPoint> placed = points_;
    if (t)
        for (Tav2dPoint& p : placed) {
            ZamPoint z(int(p.x), int(p.y));
            t->apply(z);
            p = Tav2dPoint(float(z.x), float(z.y));
        }
    if (const TavMakeUp* m = makeUp(); m && m->foreground) {
        TavCanvas canvas(director(), port);
        canvas.polyLine(m, unsigned(placed.size()), placed.data());
        if (hasFlag(TavSelected))
            for (const Tav2dPoint& p : placed)
                canvas.rectangle(m, Tav2dRect(int(p.x) - 2, int(p.y) - 2, 5, 5), 1);
        return;
    }
    const ZamPalette* palette = gadget_->getPalette();
    for (std::size_t i = 1; i < placed.size(); i++)
        display->drawLine(port, palette, ZamPoint(int(placed[i - 1].x), int(placed[i - 1].y)),
                          ZamPoint(int(placed[i].x), int(placed[i].y)));
    if (hasFlag(TavSelected))
        for (const Tav2dPoint& p : placed)
            display->fillRectangle(port, palette, ZamRect(int(p.x) - 2, int(p.y) - 2, 5, 5));
}

int Tav2dPolyline::handle2d(ZamEvent& event)
{
    Tav2dPoint at(float(event.x), float(event.y));
    switch (event.type) {
    case ZamEvButtonDown:
    case ZamEvDoubleClick:
    case ZamEvMultiClick:
        dragged_ = hasFlag(TavSensitive) ? pointNear(at, 4) : -1;
        if (dragged_ < 0 && grips(at)) {
            dragged_ = segmentNear(at, 3) + 1;
            redraw();
            points_.insert(points_.begin() + dragged_, at);
            fitRect();
            redraw();
        }
        return dragged_ >= 0;
    case ZamEvButtonDragged:
        if (dragged_ < 0)
            return 0;
        setPoint(unsigned(dragged_), at);
        return 1;
    case ZamEvButtonUp:
        if (dragged_ < 0)
            return 0;
        setPoint(unsigned(dragged_), at);
        dragged_ = -1;
        if (stage())
            stage()->contentsChanged();
        worked();
        return 1;
    default:
        return 0;
    }
}

// TavSlider.

TavSlider::TavSlider(TavDirector* director, const Tav2dRect& rect, int minimum, int maximum,
                     int value)
    : Tav2dActor(director, rect), minimum_(std::min(minimum, maximum)),
      maximum_(std::max(minimum, maximum)), value_(std::clamp(value, minimum_, maximum_))
{
}

TavSlider::TavSlider(TavIStream& in) : Tav2dActor(in), minimum_(0), maximum_(0), value_(0)
{
    in.expect("TavSlider");
    in.get(minimum_);
    in.get(maximum_);
    in.get(value_);
    if (in.ok() && (minimum_ > maximum_ || value_ < minimum_ || value_ > maximum_ ||
                    std::abs(minimum_) > largestValue || std::abs(maximum_) > largestValue))
        in.fail("value %d is not within %d to %d", value_, minimum_, maximum_);
}

void TavSlider::write(TavOStream& out) const
{
    Tav2dActor::write(out);
    out.word("TavSlider").put(minimum_).put(maximum_).put(value_).newline();
}

void TavSlider::setValue(int value)
{
    value_ = std::clamp(value, minimum_, maximum_);
    redraw();
}

void TavSlider::setRange(int minimum, int maximum)
{
    minimum_ = std::min(minimum, maximum);
    maximum_ = std::max(minimum, maximum);
    setValue(value_);
}

int TavSlider::valueAt(int along) const
{
    int room = std::max(1, length() - knobLength());
    double share = std::clamp(double(along - knobLength() / 2) / room, 0.0, 1.0);
    return minimum_ + int(std::lround(share * (double(maximum_) - minimum_)));
}

void TavSlider::draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    ZamDisplay* display = director()->display();
    const ZamGadget* g = gadget_;
    ZamRect r = boxOf(g, t);
    display->drawReliefRectangle(port, nullptr, g->getPalette(), g->_bottomShadowPalette,
                                 g->_topShadowPalette, r, 1, clip);
    int room = std::max(0, length() - knobLength());
    double share = maximum_ > minimum_ ? double(value_ - minimum_) / (double(maximum_) - minimum_)
                                       : 0.0;
    int offset = int(std::lround(share * room));
    ZamRect knob = isVertical()
                       ? ZamRect(r.x, r.y + offset, r.width, unsigned(knobLength()))
                       : ZamRect(r.x + offset, r.y, unsigned(knobLength()), r.height);
    display->drawReliefRectangle(port, nullptr, g->getPalette(), g->_topShadowPalette,
                                 g->_bottomShadowPalette, knob, 2, clip);
}

int TavSlider::handle2d(ZamEvent& event)
{
    if (!hasFlag(TavSensitive))
        return 0;
    int along = isVertical() ? event.y - rect_.y : event.x - rect_.x;
    switch (event.type) {
    case ZamEvButtonDown:
    case ZamEvDoubleClick:
    case ZamEvMultiClick:
        grab_ = along;
        break;
    case ZamEvButtonDragged:
    case ZamEvButtonUp:
        if (grab_ < 0)
            return 0;
        if (event.type == ZamEvButtonUp)
            grab_ = -1;
        break;
    default:
        return 0;
    }
    int value = valueAt(along);
    if (value != value_) {
        setValue(value);
        worked();
    }
    return 1;
}

// TavScrollBar.

TavScrollBar::TavScrollBar(TavDirector* director, const Tav2dRect& rect, int minimum,
                           int maximum, int visible, int value)
    : TavSlider(director, rect, minimum, std::max(minimum, maximum - std::max(0, visible)),
                value),
      visible_(std::max(0, visible))
{
}

TavScrollBar::TavScrollBar(TavIStream& in) : TavSlider(in), visible_(0)
{
    in.expect("TavScrollBar");
    in.get(visible_);
    if (in.ok() && (visible_ < 0 || visible_ > largestValue))
        in.fail("visible size %d is out of range", visible_);
}

void TavScrollBar::write(TavOStream& out) const
{
    TavSlider::write(out);
    out.word("TavScrollBar").put(visible_).newline();
}

int TavScrollBar::knobLength() const
{
    double all = double(maximum_) - minimum_ + visible_;
    int knob = all > 0 ? int(length() * visible_ / all) : length();
    return std::clamp(knob, 8, std::max(8, length()));
}

// TavThumbWheel.

TavThumbWheel::TavThumbWheel(TavDirector* director, const Tav2dRect& rect, int value)
    : TavSlider(director, rect, -largestValue, largestValue, value)
{
}

TavThumbWheel::TavThumbWheel(TavIStream& in) : TavSlider(in)
{
    in.expect("TavThumbWheel");
}

void TavThumbWheel::write(TavOStream& out) const
{
    TavSlider::write(out);
    out.word("TavThumbWheel").newline();
}

void TavThumbWheel::draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    ZamDisplay* display = director()->display();
    const ZamGadget* g = gadget_;
    ZamRect r = boxOf(g, t);
    display->drawReliefRectangle(port, nullptr, g->getPalette(), g->_bottomShadowPalette,
                                 g->_topShadowPalette, r, 1, clip);
    // Ridges every 20 degrees of the visible half turn move as it turns.
    double radius = (isVertical() ? r.height : r.width) / 2.0;
    for (int ridge = 0; ridge < 360; ridge += 20) {
        double a = (ridge + angle()) % 360 * M_PI / 180;
        if (std::cos(a) <= 0)
            continue;
        int at = int(std::lround(radius - radius * std::sin(a)));
        ZamPoint from = isVertical() ? ZamPoint(r.x + 2, r.y + at) : ZamPoint(r.x + at, r.y + 2);
        ZamPoint to = isVertical() ? ZamPoint(r.x + int(r.width) - 3, r.y + at)
                                   : ZamPoint(r.x + at, r.y + int(r.height) - 3);
        display->drawLine(port, g->_bottomShadowPalette, from, to);
    }
}

int TavThumbWheel::handle2d(ZamEvent& event)
{
    if (!hasFlag(TavSensitive))
        return 0;
    int along = isVertical() ? event.y - rect_.y : event.x - rect_.x;
    switch (event.type) {
    case ZamEvButtonDown:
    case ZamEvDoubleClick:
    case ZamEvMultiClick:
        grab_ = along;
        return 1;
    case ZamEvButtonDragged:
    case ZamEvButtonUp: {
        if (grab_ < 0)
            return 0;
        // Dragging across the whole wheel turns it by half a turn.
        int step = int(std::lround((along - grab_) * 180.0 / std::max(1, length())));
        grab_ = event.type == ZamEvButtonUp ? -1 : along;
        if (step) {
            setValue(value_ + step);
            worked();
        }
        return 1;
    }
    default:
        return 0;
    }
}
