// The 2D polyline and polygon and the value actors (slider, scroll bar,
// thumb wheel), drawn in their gadget's look palettes.  Records, after
// Tav2dActor's:
//   Tav2dPolyline count x y ...
//   Tav2dPolygon                      (after the polyline's)
// and, after TavReliefRectangle's,
//   TavSlider minimum maximum value sliderSize orientation increment pageIncrement
//   TavScrollBar | TavScrollBar TavThumbWheel arrows continuous
// Files of the first version hold no relief, only the three values of the
// slider, a scroll bar's visible size, and a wheel right after its slider.
#include "stage2d/clippedfill.h"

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

// Passed to getCount as the limit on a file's point count, so that a damaged count cannot make the
// reading loop run on without end.
constexpr unsigned long largestPolyline = 100000;
// Each end of a slider's range stays within 1073741824 either side of zero. The distance between
// the ends can then reach 2147483648, one more than a 32-bit int holds, which is why setValues
// takes it as a long.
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
    // A null array counts as no points, whatever count says.
    points_.assign(points, points + (points ? count : 0));
    fitRect();
}

// The two unnamed integers are accepted for the caller's sake and have no effect here.
Tav2dPolyline::Tav2dPolyline(TavDirector* director, unsigned count, const Tav2dPoint* points,
                             int, int, TavMakeUp* makeUp)
    : Tav2dPolyline(director, count, points)
{
    setMakeUp(makeUp);
}

// The rectangle stays as the base constructor left it; fitRect is not run over the points read.
Tav2dPolyline::Tav2dPolyline(TavIStream& in) : Tav2dActor(in)
{
    unsigned long count = 0;
    in.expect("Tav2dPolyline");
    // The loop below also tests in.ok(), so a file that breaks off ends the reading early instead
    // of filling the list up to count.
    in.getCount(count, largestPolyline);
    // Points are read as numbers and taken to the nearest pixel, so that
    // files holding fractions still read.
    for (unsigned long i = 0; i < count && in.ok(); i++) {
        float x = 0, y = 0;
        in.get(x);
        in.get(y);
        points_.push_back(Tav2dPoint::nearest(x, y));
    }
}

// The base's record goes out first because the reading constructor takes it in first. Tav2dPolygon
// adds its own word after this record in the same way.
void Tav2dPolyline::write(TavOStream& out) const
{
    Tav2dActor::write(out);
    out.word("Tav2dPolyline").put(unsigned(points_.size()));
    for (const Tav2dPoint& p : points_)
        out.put(p.x).put(p.y);
    out.newline();
}

// The rectangle holds the points with room for the grips.
void Tav2dPolyline::fitRect()
{
    // With no points there is nothing to measure, and the rectangle keeps its place and size.
    if (points_.empty())
        return;
    int x1 = points_[0].x, y1 = points_[0].y, x2 = x1, y2 = y1;
    for (const Tav2dPoint& p : points_) {
        x1 = std::min(x1, p.x), y1 = std::min(y1, p.y);
        x2 = std::max(x2, p.x), y2 = std::max(y2, p.y);
    }
    // Three pixels are left on each side, one more than a 5-pixel grip needs around its point.
    // Points (10,20) and (30,25) give x 7, y 17, width 30-10+7 = 27 and height 25-20+7 = 12.
    // moved() counts on the same 3, so the two must change together.
    place(Tav2dRect(x1 - 3, y1 - 3, x2 - x1 + 7, y2 - y1 + 7));
}

void Tav2dPolyline::setPoint(unsigned i, const Tav2dPoint& p)
{
    if (i >= points_.size())
        return;
    // Redrawn once before the change for the area the line leaves, and again after fitRect for the
    // area it now covers.
    redraw();
    points_[i] = p;
    fitRect();
    redraw();
}

// Returns the first point in list order that lies within the distance, not the closest one, or -1
// when there is none.
long Tav2dPolyline::pointNear(const Tav2dPoint& p, float distance) const
{
    for (std::size_t i = 0; i < points_.size(); i++)
        if (std::hypot(float(points_[i].x - p.x), float(points_[i].y - p.y)) <= distance)
            return long(i);
    return -1;
}

// The rectangle follows the points (fitRect) or the points follow the
// rectangle (a move of the actor): either way the grips' margin stays.
void Tav2dPolyline::apply2d(const Tav2dMatrix& matrix)
{
    // Without points there is nothing to carry the change, so the base class handles the matrix.
    if (points_.empty())
        return Tav2dActor::apply2d(matrix);
    redraw();
    for (Tav2dPoint& p : points_)
        p = matrix.apply(p);
    // The rectangle is measured again from the transformed points instead of being transformed
    // itself, which keeps the margin at 3 pixels even when the matrix scales.
    fitRect();
    redraw();
    if (stage())
        stage()->contentsChanged();
}

// Shifts the points so that their top left corner again lies 3 pixels inside the rectangle. With
// the smallest x at 10 and the rectangle moved to x 12, the shift is 12-(10-3) = 5. Straight after
// fitRect the shift is zero, so running it then changes nothing. A new size does not stretch the
// points.
void Tav2dPolyline::moved()
{
    if (points_.empty())
        return;
    int x1 = points_[0].x, y1 = points_[0].y;
    for (const Tav2dPoint& p : points_)
        x1 = std::min(x1, p.x), y1 = std::min(y1, p.y);
    const Tav2dPoint shift(rect_.x - (x1 - 3), rect_.y - (y1 - 3));
    for (Tav2dPoint& p : points_)
        p = p + shift;
}

// Measures from p to the nearest spot of each segment and returns the index of the segment's first
// point, or -1. For a segment from (0,0) to (10,0) and p at (4,3), t is 40/100 = 0.4, the nearest
// spot is (4,0) and the distance is 3.
long Tav2dPolyline::segmentNear(const Tav2dPoint& p, float distance) const
{
    for (std::size_t i = 1; i < points_.size(); i++) {
        const Tav2dPoint &a = points_[i - 1], &b = points_[i];
        const float ex = float(b.x - a.x), ey = float(b.y - a.y);
        const float px = float(p.x - a.x), py = float(p.y - a.y);
        float length2 = ex * ex + ey * ey;
        // Two equal neighbouring points have no direction to project on; t of 0 then measures to
        // the point itself instead of dividing by zero.
        float t = length2 > 0 ? (px * ex + py * ey) / length2 : 0;
        // Keeps the nearest spot between the two ends, so that a press beyond an end is measured
        // to that end and not to the endless line.
        t = std::clamp(t, 0.0f, 1.0f);
        if (std::hypot(t * ex - px, t * ey - py) <= distance)
            return long(i - 1);
    }
    return -1;
}

// Points can be taken hold of within 4 pixels whenever the actor is sensitive, but the segments
// between them, within 3 pixels, only while it is selected.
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
    // The points are transformed in a copy, since drawing must leave the actor's own coordinates
    // alone. Grips are drawn around the transformed points and so keep their 5 pixels at any zoom.
    if (t)
        for (Tav2dPoint& p : placed) {
            ZamPoint z(p.x, p.y);
            t->apply(z);
            p = Tav2dPoint(z.x, z.y);
        }
    // A make-up with a foreground takes over the whole drawing; without one the gadget's palette
    // is used further down.
    if (const TavMakeUp* m = makeUp(); m && m->foreground) {
        TavCanvas canvas(director(), port);
        canvas.polyLine(m, unsigned(placed.size()), placed.data());
        if (hasFlag(TavSelected))
            for (const Tav2dPoint& p : placed)
                canvas.rectangle(m, Tav2dRect(p.x - 2, p.y - 2, 5, 5), 1);
        return;
    }
    const ZamPalette* palette = gadget_->getPalette();
    // Starts at the second point, so a list of one point or none draws no line.
    for (std::size_t i = 1; i < placed.size(); i++)
        display->drawLine(port, palette, ZamPoint(placed[i - 1].x, placed[i - 1].y),
                          ZamPoint(placed[i].x, placed[i].y));
    if (hasFlag(TavSelected))
        for (const Tav2dPoint& p : placed)
            display->fillRectangle(port, palette, ZamRect(p.x - 2, p.y - 2, 5, 5));
}

// Tav2dPolygon.

Tav2dPolygon::Tav2dPolygon(TavIStream& in) : Tav2dPolyline(in)
{
    in.expect("Tav2dPolygon");
}

void Tav2dPolygon::write(TavOStream& out) const
{
    Tav2dPolyline::write(out);
    out.word("Tav2dPolygon").newline();
}

void Tav2dPolygon::draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion*) const
{
    std::vector<Tav2dPoint> placed;
    for (unsigned i = 0; i < count(); i++) {
        ZamPoint z(point(i).x, point(i).y);
        if (t)
            t->apply(z);
        placed.emplace_back(z.x, z.y);
    }
    // Fewer than three corners enclose no area, so nothing is filled.
    if (placed.size() < 3)
        return;
    if (const TavMakeUp* m = makeUp(); m && m->foreground) {
        TavCanvas canvas(director(), port);
        canvas.polygon(m, unsigned(placed.size()), placed.data());
        return;
    }
    std::vector<ZamPoint> corners;
    for (const Tav2dPoint& p : placed)
        corners.emplace_back(p.x, p.y);
    director()->display()->fillPolyLine(port, gadget_->getPalette(), corners.size(),
                                        corners.data());
}

// A press picks a point, drags move it and the release reports the work. dragged_ holds the index
// of the point between these events and is -1 when no drag is under way.
int Tav2dPolyline::handle2d(ZamEvent& event)
{
    Tav2dPoint at(event.x, event.y);
    switch (event.type) {
    case ZamEvButtonDown:
    case ZamEvDoubleClick:
    case ZamEvMultiClick:
        dragged_ = hasFlag(TavSensitive) ? pointNear(at, 4) : -1;
        // No point was near, so grips() can be true here only through a segment of a selected
        // line. That makes segmentNear at least 0 below.
        if (dragged_ < 0 && grips(at)) {
            // The new point goes between the two ends of the segment. A press on segment 0 gives
            // index 1, and the former point 1 becomes point 2. The drag then goes on with the new
            // point.
            dragged_ = segmentNear(at, 3) + 1;
            redraw();
            points_.insert(points_.begin() + dragged_, at);
            fitRect();
            redraw();
        }
        return dragged_ >= 0;
    case ZamEvButtonDragged:
        // Drags and releases whose press was not taken here are declined.
        if (dragged_ < 0)
            return 0;
        setPoint(unsigned(dragged_), at);
        return 1;
    case ZamEvButtonUp:
        if (dragged_ < 0)
            return 0;
        // The release may lie elsewhere than the last drag event, so the point is set once more.
        setPoint(unsigned(dragged_), at);
        // Cleared before contentsChanged and worked, so that whatever they set off finds the drag
        // finished.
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

namespace {

// Reads a flag that must be 0 or 1, with what naming it in the message. The range is checked only
// after a successful read, so a failed read is not reported a second time as a bad flag.
int readFlag(TavIStream& in, const char* what)
{
    int flag = 0;
    if (in.get(flag) && flag != 0 && flag != 1)
        in.fail("%s flag %d is neither 0 nor 1", what, flag);
    return flag;
}

// A square counts as horizontal: 20 by 20 is horizontal, 20 by 21 vertical.
int orientationOf(const Tav2dRect& rect)
{
    return rect.height > rect.width ? TavVertical : TavHorizontal;
}

} // namespace

TavSlider::TavSlider(TavDirector* director, const Tav2dRect& rect, int minimum, int maximum,
                     int value)
    : TavSlider(director, rect, minimum, maximum, 0, value, 1)
{
}

TavSlider::TavSlider(TavDirector* director, const Tav2dRect& rect, int minimum, int maximum,
                     int sliderSize, int value, int thickness)
    : TavReliefRectangle(director, rect, -thickness, 1), minimum_(0), maximum_(0), value_(0),
      orientation_(orientationOf(rect))
{
    // Arguments from a program are put in order and clamped here, whereas the reading constructor
    // refuses the same faults in a file.
    setValues(minimum, maximum, value, sliderSize);
}

// In files of the first version, a scroll bar's maximum stops its visible
// size short, and the size follows on the scroll bar's own line.
TavSlider::TavSlider(TavIStream& in)
    : TavReliefRectangle(in, 1, -1, 1), minimum_(0), maximum_(0), value_(0),
      orientation_(orientationOf(rect_))
{
    in.expect("TavSlider");
    in.get(minimum_);
    in.get(maximum_);
    in.get(value_);
    // Older files lack these four fields. The size and increments then keep their initial values,
    // and the orientation the one found from the rectangle.
    if (in.version >= 2) {
        in.get(size_);
        in.get(orientation_);
        in.get(increment_);
        in.get(pageIncrement_);
    }
    // The value marks the near end of the knob, so it may go no further than the maximum less the
    // size: 0 to 100 with size 20 allows values up to 80. The sums are made in long because the
    // numbers come unchecked from the file.
    if (in.ok() && (minimum_ > maximum_ || size_ < 0 || long(size_) > long(maximum_) - minimum_ ||
                    value_ < minimum_ || long(value_) > long(maximum_) - size_ ||
                    std::abs(minimum_) > largestValue || std::abs(maximum_) > largestValue))
        in.fail("value %d is not within %d to %d", value_, minimum_, maximum_ - size_);
    if (in.ok() && ((orientation_ != TavHorizontal && orientation_ != TavVertical) ||
                    increment_ < 0 || increment_ > largestValue || pageIncrement_ < 0 ||
                    pageIncrement_ > largestValue))
        in.fail("slider orientation %d or increments %d %d are out of range", orientation_,
                increment_, pageIncrement_);
}

void TavSlider::write(TavOStream& out) const
{
    TavReliefRectangle::write(out);
    // Same order as the reading constructor takes for version 2 and later.
    out.word("TavSlider").put(minimum_).put(maximum_).put(value_).put(size_).put(orientation_);
    out.put(increment_).put(pageIncrement_).newline();
}

// Takes the nearest allowed value: in a range of 0 to 100 with size 20, 95 becomes 80. The size
// must already fit the range, or the upper limit would fall below the lower one. worked() is not
// called, so a program can set the value without setting off the actor's action; changeTo is for
// the user's changes.
void TavSlider::setValue(int value)
{
    value_ = std::clamp(value, minimum_, maximum_ - size_);
    lookChanged();
}

// Size and value are kept as far as the new range has room for them. Size 20 and value 80 in 0 to
// 100 become size 20 and value 30 in 0 to 50.
void TavSlider::setRange(int minimum, int maximum)
{
    setValues(minimum, maximum, value_, size_);
}

// The order matters: the ends are sorted and clamped first, the size is cut to their distance, and
// the value is then clamped by both. Given 100, 0, value 50 and size 150, the range becomes 0 to
// 100, the size 100 and the value 0, the only one left.
void TavSlider::setValues(int minimum, int maximum, int value, int sliderSize)
{
    minimum_ = std::clamp(std::min(minimum, maximum), -largestValue, largestValue);
    maximum_ = std::clamp(std::max(minimum, maximum), -largestValue, largestValue);
    size_ = int(std::clamp(long(sliderSize), 0L, long(maximum_) - minimum_));
    setValue(value);
}

void TavSlider::getValues(int& minimum, int& maximum, int& value, int& sliderSize) const
{
    minimum = minimum_;
    maximum = maximum_;
    value = value_;
    sliderSize = size_;
}

void TavSlider::setPosition(int orientation)
{
    if (orientation != TavHorizontal && orientation != TavVertical)
        return;
    orientation_ = orientation;
    lookChanged();
}

// A negative step becomes 0, which leaves the value where it is. The step does not show in the
// drawing, so no redraw is asked for.
void TavSlider::setIncrement(int increment)
{
    increment_ = std::clamp(increment, 0, largestValue);
}

void TavSlider::setPageIncrement(int increment)
{
    pageIncrement_ = std::clamp(increment, 0, largestValue);
}

// The track the knob moves along: the rectangle's extent in the slider's direction, less start()
// at both ends.
int TavSlider::length() const
{
    return (isVertical() ? rect_.height : rect_.width) - 2 * start();
}

// A size of 0 gives a fixed knob of 12 pixels. Otherwise the knob takes the same share of the
// track as the size does of the range: on a track of 200 with range 0 to 100, size 20 gives 40
// pixels, while size 2 would give 4 and is raised to 8.
int TavSlider::knobLength() const
{
    if (!size_)
        return 12;
    double all = double(maximum_) - minimum_;
    int knob = all > 0 ? int(length() * size_ / all) : length();
    // The upper limit is at least 8 too, since std::clamp needs limits in order even on a track
    // shorter than that.
    return std::clamp(knob, 8, std::max(8, length()));
}

// Finds the value that puts the middle of the knob under the pointer. With a track of 200 from 0,
// range 0 to 100 and size 20, the knob is 40 and the room 160; position 100 gives (100-20)/160 =
// 0.5 and so 0.5*80 = 40. draw2d makes the reverse step from value to offset.
int TavSlider::valueAt(int along) const
{
    // At least 1, because a knob filling its track would otherwise lead to a division by zero.
    int room = std::max(1, length() - knobLength());
    double share = std::clamp(double(along - start() - knobLength() / 2) / room, 0.0, 1.0);
    return minimum_ + int(std::lround(share * (double(maximum_) - size_ - minimum_)));
}

void TavSlider::changeTo(int value)
{
    int before = value_;
    setValue(value);
    // Compared after clamping, so pushing on at the end of the range does not report work again.
    if (value_ != before)
        worked();
}

void TavSlider::draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    ZamDisplay* display = director()->display();
    const ZamGadget* g = gadget_;
    ZamRect r = boxOf(g, t);
    // Background and relief come first, as the knob is drawn over both.
    tavkit::fillInside(display, port, g->_invertedPalette, r, clip);
    drawRelief(port, r, clip);
    int room = std::max(0, length() - knobLength());
    double range = double(maximum_) - size_ - minimum_;
    // When the size fills the range there is one possible value, and the knob stays at the start.
    double share = range > 0 ? double(value_ - minimum_) / range : 0.0;
    int offset = start() + int(std::lround(share * room));
    ZamRect knob = isVertical()
                       ? ZamRect(r.x, r.y + offset, r.width, unsigned(knobLength()))
                       : ZamRect(r.x + offset, r.y, unsigned(knobLength()), r.height);
    display->drawReliefRectangle(port, nullptr, g->getPalette(), g->_topShadowPalette,
                                 g->_bottomShadowPalette, knob, 2, clip);
}

// A press moves the knob to the pointer at once, and drags go on from there. grab_ serves only to
// tell that a press came first.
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
        // The drag ends here, but the release still runs on to changeTo with its own position.
        if (event.type == ZamEvButtonUp)
            grab_ = -1;
        break;
    default:
        return 0;
    }
    changeTo(valueAt(along));
    return 1;
}

// TavScrollBar.

TavScrollBar::TavScrollBar(TavDirector* director, const Tav2dRect& rect, int minimum,
                           int maximum, int visible, int value)
    : TavSlider(director, rect, minimum, maximum, std::max(0, visible), value, 1)
{
}

TavScrollBar::TavScrollBar(TavIStream& in) : TavScrollBar(in, 0) {}

// laterVersions is 1 when a thumb wheel is being read. Files of the first version have no scroll
// bar line for a wheel, so nothing may be taken from the stream then.
TavScrollBar::TavScrollBar(TavIStream& in, int laterVersions) : TavSlider(in)
{
    if (laterVersions && in.version < 2)
        return;
    in.expect("TavScrollBar");
    if (in.version >= 2)
        return;
    int visible = 0;
    in.get(visible);
    if (in.ok() && (visible < 0 || visible > largestValue))
        in.fail("visible size %d is out of range", visible);
    // Turns the old maximum into the present one. Minimum 0, maximum 80 and visible 20 become 0 to
    // 100 with size 20, so the highest value is still 80.
    if (in.ok())
        setValues(minimum_, maximum_ + visible, value_, visible);
}

void TavScrollBar::write(TavOStream& out) const
{
    TavSlider::write(out);
    out.word("TavScrollBar").newline();
}

// A press beside the knob moves by a page; one on the knob, and drags and releases, go to the
// slider.
int TavScrollBar::handle2d(ZamEvent& event)
{
    bool press = event.type == ZamEvButtonDown || event.type == ZamEvDoubleClick ||
                 event.type == ZamEvMultiClick;
    if (!hasFlag(TavSensitive) || !press || grab_ >= 0)
        return TavSlider::handle2d(event);
    int along = (isVertical() ? event.y - rect_.y : event.x - rect_.x) - start();
    double range = double(maximum_) - size_ - minimum_;
    int room = std::max(0, length() - knobLength());
    // The knob's place along the track, worked out as draw2d does, so that the test matches what
    // the user sees.
    int knob = range > 0 ? int(std::lround((value_ - minimum_) / range * room)) : 0;
    if (along >= knob && along < knob + knobLength())
        return TavSlider::handle2d(event);
    // With value 40 and a page of 20, a press before the knob gives 20 and one after it 60. grab_
    // stays -1, so the slider declines the drag and release that follow.
    changeTo(value_ + (along < knob ? -pageIncrement_ : pageIncrement_));
    return 1;
}

// TavThumbWheel.

TavThumbWheel::TavThumbWheel(TavDirector* director, const Tav2dRect& rect, int value)
    : TavScrollBar(director, rect, -largestValue, largestValue, 0, value)
{
}

TavThumbWheel::TavThumbWheel(TavIStream& in) : TavScrollBar(in, 1)
{
    in.expect("TavThumbWheel");
    if (in.version < 2)
        return;
    arrows_ = readFlag(in, "arrows");
    continuous_ = readFlag(in, "continuous");
}

void TavThumbWheel::write(TavOStream& out) const
{
    TavScrollBar::write(out);
    out.word("TavThumbWheel").put(arrows_).put(continuous_).newline();
}

// No longer than a third of the wheel, so that at least a third is left to turn between two
// arrows. A wheel of 120 by 20 gets 20 pixels, one of 30 by 20 gets 10.
int TavThumbWheel::arrowLength() const
{
    return std::min(isVertical() ? rect_.width : rect_.height,
                    (isVertical() ? rect_.height : rect_.width) / 3);
}

void TavThumbWheel::arrows(int on)
{
    // Kept as 0 or 1, since readFlag refuses other numbers when the file is read back.
    arrows_ = on != 0;
    lookChanged();
}

void TavThumbWheel::draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    ZamDisplay* display = director()->display();
    const ZamGadget* g = gadget_;
    ZamRect r = boxOf(g, t);
    tavkit::fillInside(display, port, g->_invertedPalette, r, clip);
    drawRelief(port, r, clip);
    int ends = start();
    if (ends) {
        unsigned side = unsigned(ends);
        ZamRect first = isVertical() ? ZamRect(r.x, r.y, r.width, side)
                                     : ZamRect(r.x, r.y, side, r.height);
        ZamRect last = isVertical() ? ZamRect(r.x, r.y + int(r.height - side), r.width, side)
                                    : ZamRect(r.x + int(r.width - side), r.y, side, r.height);
        // The arrows are drawn in a square that fits both the end's length and the wheel's
        // breadth.
        unsigned square = std::min(side, isVertical() ? r.width : r.height);
        display->drawReliefArrow(port, ZamRect(first.x, first.y, square, square), 2,
                                 isVertical() ? ZamPosTop : ZamPosLeft, g->getPalette(),
                                 g->_topShadowPalette, g->_bottomShadowPalette, clip);
        display->drawReliefArrow(port, ZamRect(last.x, last.y, square, square), 2,
                                 isVertical() ? ZamPosBottom : ZamPosRight, g->getPalette(),
                                 g->_topShadowPalette, g->_bottomShadowPalette, clip);
    }
    // Ridges every 20 degrees of the visible half turn move as it turns.
    double radius = length() / 2.0;
    for (int ridge = 0; ridge < 360; ridge += 20) {
        double a = (ridge + angle()) % 360 * M_PI / 180;
        // Ridges on the half turned away are left out.
        if (std::cos(a) <= 0)
            continue;
        // The sine crowds the ridges towards both ends, which makes the wheel look round. With a
        // length of 180 the radius is 90: a ridge at 0 degrees lies in the middle at 90, one at 30
        // degrees at 90-45 = 45.
        int at = ends + int(std::lround(radius - radius * std::sin(a)));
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
    int whole = isVertical() ? rect_.height : rect_.width;
    switch (event.type) {
    case ZamEvButtonDown:
    case ZamEvDoubleClick:
    case ZamEvMultiClick:
        // An arrow turns the wheel by a step; elsewhere a drag begins.
        if (arrows_ && (along < start() || along >= whole - start())) {
            changeTo(value_ + (along < start() ? -increment_ : increment_));
            // grab_ is not set for an arrow, so the release that follows does not turn the wheel.
            return 1;
        }
        grab_ = along;
        dragged_ = 0;
        return 1;
    case ZamEvButtonDragged:
    case ZamEvButtonUp: {
        if (grab_ < 0)
            return 0;
        // Dragging across the whole wheel turns it by half a turn.
        int step = int(std::lround((along - grab_) * 180.0 / std::max(1, length())));
        bool released = event.type == ZamEvButtonUp;
        // Each event turns the wheel by the way gone since the one before, so the starting point
        // moves along with the pointer. On a length of 90, 10 pixels make 20 steps.
        grab_ = released ? -1 : along;
        if (step) {
            int before = value_;
            setValue(value_ + step);
            // Notes whether the value has changed at any time in this drag; at the end of the
            // range a step may change nothing.
            dragged_ |= value_ != before;
            if (continuous_ && value_ != before)
                worked();
        }
        // A wheel that is not continuous reports once, on release, and only if the drag changed
        // the value on its way. A continuous one has already reported each change above.
        if (released && !continuous_ && dragged_)
            worked();
        return 1;
    }
    default:
        return 0;
    }
}
