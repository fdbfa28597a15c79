// TavDecor draws its parts from the outside in: the decoration border,
// then the title bar below its top edge, then the scroll bars along the
// interior's sides.  interior() takes the same parts off the rectangle, so
// that drawing and layout agree.
//
// A bar stands for the extent of the inner frame's stage: its actors and
// the part the frame shows, which is what the knob stands for.  The knob
// is worked out again at each draw and each drag step, so that it follows
// the stage however its view moved.
//
// Iconified, the decor takes the size of its icon at its corner and draws
// the icon actor's gadget in place of its own parts: the icon is never on
// a stage, so the decor alone owns and deletes it.
//
// Record, after Tav2dActor's:
//   TavDecor decorated border "colour" titled "title" titleHeight
//            hBar vBar hBottom vRight barSize icon
#include <tav/decor.h>
#include <tav/director.h>
#include <tav/frame.h>
#include <tav/makeup.h>
#include <tav/stream.h>

#include <zamkit/base/color.h>
#include <zamkit/base/display.h>
#include <zamkit/base/palette.h>
#include <zamkit/graphics/gadget.h>
#include <zamkit/render/event.h>

#include <algorithm>
#include <cmath>

namespace {

// Borders, bars and titles are kept below this many pixels.
constexpr unsigned largestPart = 1000;

// A bad value marks the stream as failed but is still returned, so callers must go by the stream's
// state.
int readFlag(TavIStream& in, const char* what)
{
    int flag = 0;
    if (in.get(flag) && flag != 0 && flag != 1)
        in.fail("%s flag %d is neither 0 nor 1", what, flag);
    return flag;
}

// Any size that passes the limit fits the cast.
unsigned short readSize(TavIStream& in, const char* what)
{
    unsigned size = 0;
    if (in.get(size) && size > largestPart)
        in.fail("%s of %u is out of range", what, size);
    return (unsigned short)size;
}

// The knob is never shorter than this, so that it can be taken.
constexpr int shortestKnob = 8;

// The span of the inner stage along one axis: its actors, its visible part
// and the part it shows unmoved, from its origin.
void extent(const TavStage* stage, int vertical, double& from, double& to)
{
    auto along = [vertical](const Tav2dRect& r, double& a, double& b) {
        a = vertical ? r.y : r.x;
        b = a + (vertical ? r.height : r.width);
    };
    // The visible part may lie away from the origin. Seen from 50 with a size of 200, the span is
    // 0 to 250 at first; an actor from -30 to 400 then widens it to -30 to 400.
    Tav2dRect seen = stage->bboxVisible();
    along(seen, from, to);
    from = std::min(from, 0.0);
    to = std::max(to, double(vertical ? seen.height : seen.width));
    unsigned count = 0;
    TavActor** actors = stage->objects(count);
    // Actors that are not 2D have no box here and do not count.
    for (unsigned i = 0; i < count; i++)
        if (auto* a = dynamic_cast<Tav2dActor*>(actors[i])) {
            double a0, a1;
            along(a->bbox2d(), a0, a1);
            from = std::min(from, a0);
            to = std::max(to, a1);
        }
    // The array is the caller's to delete, the actors in it are not.
    delete[] actors;
}

} // namespace

TavDecor::TavDecor(TavDirector* director, const Tav2dRect& rect) : Tav2dActor(director, rect) {}

// The inner actor, the icon actor and the iconified state are not copied: two decors holding one
// icon actor would both delete it. The copy of an iconified decor therefore starts open, and takes
// back the open rectangle, since the one it copied is the icon's.
TavDecor::TavDecor(const TavDecor& other)
    : Tav2dActor(other), decorated_(other.decorated_), border_(other.border_),
      colorName_(other.colorName_), titled_(other.titled_), title_(other.title_),
      titleHeight_(other.titleHeight_), hBar_(other.hBar_), vBar_(other.vBar_),
      hBottom_(other.hBottom_), vRight_(other.vRight_), barSize_(other.barSize_),
      icon_(other.icon_)
{
    if (other.iconified_)
        moveResize2d(other.openRect_);
}

TavDecor::~TavDecor()
{
    delete iconActor_;
}

// The fields must be read in the order write puts them. The icon flag only goes into icon_;
// reading does not itself iconify.
TavDecor::TavDecor(TavIStream& in) : Tav2dActor(in)
{
    in.expect("TavDecor");
    decorated_ = readFlag(in, "decoration");
    border_ = readSize(in, "border");
    in.getString(colorName_);
    titled_ = readFlag(in, "title bar");
    in.getString(title_);
    titleHeight_ = readSize(in, "title bar height");
    hBar_ = readFlag(in, "horizontal scroll bar");
    vBar_ = readFlag(in, "vertical scroll bar");
    hBottom_ = readFlag(in, "scroll bar position");
    vRight_ = readFlag(in, "scroll bar position");
    barSize_ = readSize(in, "scroll bar size");
    icon_ = readFlag(in, "icon");
}

void TavDecor::write(TavOStream& out) const
{
    Tav2dActor::write(out);
    out.word("TavDecor").put(decorated_).put(unsigned(border_)).putString(colorName_.c_str());
    out.put(titled_).putString(title_.c_str()).put(unsigned(titleHeight_));
    out.put(hBar_).put(vBar_).put(hBottom_).put(vRight_).put(unsigned(barSize_)).put(icon_);
    out.newline();
}

// The size is cut to the reader's limit, so that what is written can be read back; showTitleBar
// and showScrollBars do the same.
void TavDecor::showDecoration(unsigned short border)
{
    decorated_ = 1;
    border_ = (unsigned short)std::min(unsigned(border), largestPart);
    lookChanged();
}

void TavDecor::hideDecoration()
{
    decorated_ = 0;
    lookChanged();
}

// Only the name is kept, and draw2d looks the colour up again at each draw. Null goes back to the
// default face.
void TavDecor::setDecorationColor(TavColor* color)
{
    colorName_ = color ? color->getName() : "";
    lookChanged();
}

void TavDecor::showTitleBar(const char* title, unsigned short height)
{
    titled_ = 1;
    title_ = title ? title : "";
    titleHeight_ = (unsigned short)std::min(unsigned(height), largestPart);
    lookChanged();
}

void TavDecor::hideTitleBar()
{
    titled_ = 0;
    lookChanged();
}

// A zero for a bar leaves that bar as it is, shown or not, and its position argument is then
// ignored; hiding is done by hideScrollBars. The size is shared by both bars, so it changes even
// for a bar that is not named.
void TavDecor::showScrollBars(int horizontal, int vertical, int horizontalPosition,
                              int verticalPosition, unsigned short size)
{
    if (horizontal) {
        hBar_ = 1;
        hBottom_ = horizontalPosition != 0;
    }
    if (vertical) {
        vBar_ = 1;
        vRight_ = verticalPosition != 0;
    }
    barSize_ = (unsigned short)std::min(unsigned(size), largestPart);
    lookChanged();
}

void TavDecor::hideScrollBars(int horizontal, int vertical)
{
    if (horizontal)
        hBar_ = 0;
    if (vertical)
        vBar_ = 0;
    lookChanged();
}

// For a box of 200 by 150 at 0,0 with a border of 4, a title of 20 and bars of 16 at the bottom
// and right, the edges come to 4, 24, 180 and 130, so the interior is 176 by 106 at 4,24. A
// horizontal bar at the top lies below the title. Parts larger than the box give a size of zero,
// not a negative one.
Tav2dRect TavDecor::interior() const
{
    int left = rect_.x, top = rect_.y;
    int right = rect_.x + rect_.width, bottom = rect_.y + rect_.height;
    if (decorated_) {
        left += border_;
        top += border_;
        right -= border_;
        bottom -= border_;
    }
    if (titled_)
        top += titleHeight_;
    if (hBar_ && hBottom_)
        bottom -= barSize_;
    else if (hBar_)
        top += barSize_;
    if (vBar_ && vRight_)
        right -= barSize_;
    else if (vBar_)
        left += barSize_;
    return Tav2dRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

// True on the border and the title bar, and also in the corner where two bars meet, since each bar
// runs only along the interior. The bars themselves do not count, nor does any point while the
// decor is an icon.
int TavDecor::isOnDecoration(const Tav2dPoint& point) const
{
    const int x = point.x, y = point.y;
    if (iconified_ || !rect_.contains(x, y))
        return 0;
    Tav2dRect inside = interior();
    for (int vertical : {0, 1})
        if (hasScrollBar(vertical) && barBox(vertical).contains(x, y))
            return 0;
    return !inside.contains(x, y);
}

// The decor does not own the inner actor and never deletes it. One given while the decor is an
// icon is hidden until it opens.
void TavDecor::setInner(Tav2dActor* inner)
{
    inner_ = inner;
    if (inner_ && iconified_)
        inner_->setVisible(0);
}

// The decor takes over the actor given and deletes the one before. Giving the same actor again
// must return early, or the decor would delete the one it keeps.
void TavDecor::icon(Tav2dActor* label)
{
    if (label == iconActor_)
        return;
    delete iconActor_;
    iconActor_ = label;
    // An icon shown now is shown again at its own size.
    if (iconified_) {
        // Opening first puts openRect_ back, so that the second call saves the open box and then
        // measures the new icon. After a null label, that second call makes a default icon from
        // the title.
        iconify(0);
        iconify(1);
    }
}

void TavDecor::iconify(int on)
{
    // Made 0 or 1, because the value is compared with the state and also goes to the record, whose
    // reader refuses other flags.
    on = on != 0;
    // Without this, iconifying twice would save the icon's size as the open rectangle.
    if (on == iconified_)
        return;
    TavStage* on2d = stage();
    if (on2d)
        on2d->beginDrawing();
    if (on) {
        if (!iconActor_)
            iconActor_ = new TavReliefLabel(director(), Tav2dRect(rect_.x, rect_.y, 0, 0),
                                            title_.c_str(), 1);
        // Must be saved before the resize below, which changes rect_.
        openRect_ = rect_;
        Tav2dRect size = iconActor_->bbox2d();
        iconActor_->move2d(rect_.x, rect_.y);
        moveResize2d(Tav2dRect(rect_.x, rect_.y, size.width, size.height));
    } else
        moveResize2d(openRect_);
    iconified_ = on;
    icon_ = on;
    // Ends any drag of a knob, since the bars are not there while the icon shows.
    dragging_ = -1;
    // Opening shows the inner actor only if the decor itself is visible.
    if (inner_)
        inner_->setVisible(!on && hasFlag(TavVisible));
    lookChanged();
    if (on2d)
        on2d->flushDrawing(1);
}

// Only an inner TavFrame has a stage to scroll. With anything else this is null: the knob fills
// its bar and scrollTo does nothing.
TavStage* TavDecor::scrolled() const
{
    auto* frame = dynamic_cast<TavFrame*>(inner_);
    return frame ? frame->getView() : nullptr;
}

// The bar lies just outside the interior, in the strip interior() took off for it: in the example
// there, the vertical bar is 16 by 106 at 180,24. The box is given whether or not the bar is
// shown, so callers ask hasScrollBar first.
Tav2dRect TavDecor::barBox(int vertical) const
{
    Tav2dRect inside = interior();
    if (vertical)
        return Tav2dRect(vRight_ ? inside.x + inside.width : inside.x - barSize_, inside.y,
                         barSize_, inside.height);
    return Tav2dRect(inside.x, hBottom_ ? inside.y + inside.height : inside.y - barSize_,
                     inside.width, barSize_);
}

// Start and length are in pixels along the bar. With no stage to scroll or an empty span, the knob
// fills the whole bar.
void TavDecor::knob(int vertical, int& start, int& length) const
{
    Tav2dRect bar = barBox(vertical);
    int room = vertical ? bar.height : bar.width;
    start = 0;
    length = room;
    TavStage* inner = scrolled();
    if (!inner)
        return;
    double from, to;
    extent(inner, vertical, from, to);
    Tav2dRect seen = inner->bboxVisible();
    double span = to - from;
    if (span <= 0)
        return;
    double first = vertical ? seen.y : seen.x;
    double size = vertical ? seen.height : seen.width;
    // A view of 100 starting at 200 in a span of 0 to 400, on a bar of 100 pixels, gives a length
    // of 25 and a start of 50. In a bar shorter than the shortest knob the lower limit drops to
    // the bar's length, as clamp needs its limits in order.
    length = std::clamp(int(size / span * room + 0.5), std::min(shortestKnob, room), room);
    // The limit uses the final length, so that a knob lengthened to the minimum still ends inside
    // the bar.
    start = std::clamp(int((first - from) / span * room + 0.5), 0, room - length);
}

// Moves the view so that the knob would start at the given pixel of its bar, the reverse of what
// knob() works out. The pixel may lie outside the bar, since the view is held within the span.
void TavDecor::scrollTo(int vertical, int along)
{
    TavStage* inner = scrolled();
    Tav2dRect bar = barBox(vertical);
    int room = vertical ? bar.height : bar.width;
    if (!inner || room <= 0)
        return;
    double from, to;
    extent(inner, vertical, from, to);
    Tav2dRect seen = inner->bboxVisible();
    Tav2dRect window = inner->bbox();
    double size = vertical ? seen.height : seen.width;
    if (size <= 0)
        return;
    // Stage units to the window's pixels, as the view's zoom has them.
    double pixels = (vertical ? window.height : window.width) / size;
    // In a span of 0 to 400 on a bar of 100 pixels, pixel 50 gives 200. The next line holds a view
    // of 100 to at most 300, or at the start when the view is as large as the span.
    double first = from + double(along) / room * (to - from);
    first = std::clamp(first, from, std::max(from, to - size));
    // The contents move against the view: going from 200 to 240 at 2 pixels a unit translates them
    // by -80. A move that rounds to zero costs no redraw.
    int by = int(std::lround(((vertical ? seen.y : seen.x) - first) * pixels));
    if (!by)
        return;
    inner->translate(vertical ? 0 : by, vertical ? by : 0);
    lookChanged();
}

int TavDecor::handle2d(ZamEvent& event)
{
    bool press = event.type == ZamEvButtonDown || event.type == ZamEvDoubleClick ||
                 event.type == ZamEvMultiClick;
    // As an icon the decor takes any press to open itself and leaves other events alone.
    if (iconified_) {
        if (press)
            iconify(0);
        return press;
    }
    // This comes before any test of place, so that a drag goes on when the pointer leaves the bar.
    // The release also moves the view, then ends the drag.
    if (dragging_ >= 0 && (event.type == ZamEvButtonDragged || event.type == ZamEvButtonUp)) {
        Tav2dRect bar = barBox(dragging_);
        scrollTo(dragging_, (dragging_ ? event.y - bar.y : event.x - bar.x) - grab_);
        if (event.type == ZamEvButtonUp)
            dragging_ = -1;
        return 1;
    }
    if (!press)
        return 0;
    for (int vertical : {0, 1}) {
        Tav2dRect bar = barBox(vertical);
        if (!hasScrollBar(vertical) || !bar.contains(event.x, event.y))
            continue;
        int along = vertical ? event.y - bar.y : event.x - bar.x;
        int start, length;
        knob(vertical, start, length);
        // On the knob, grab_ keeps how far into it the press fell, so that it does not jump: with
        // the knob at 50, a press at 60 and a drag to 75 put it at 65. A page step may point
        // before or past the bar, which scrollTo limits.
        if (along >= start && along < start + length) {
            dragging_ = vertical;
            grab_ = along - start;
            return 1;
        }
        // A click beside the knob pages by the knob's length.
        scrollTo(vertical, along < start ? start - length : start + length);
        return 1;
    }
    return 0;
}

void TavDecor::draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    // The icon is drawn through its own gadget, with the same transformer and clip.
    if (iconified_) {
        if (iconActor_)
            iconActor_->gadget()->draw(port, t, clip);
        return;
    }
    const ZamGadget* g = gadget_;
    ZamDisplay* display = director()->display();
    ZamRect r;
    g->boundingBox(r, t);
    // Stage coordinates to the gadget's.
    auto placed = [&](int x, int y, int w, int h) {
        // Keeps a part's offset from the actor's corner, so that it follows the gadget wherever
        // the transformer puts it. Sizes are held to at least 1, as a negative one would become
        // huge when made unsigned.
        return ZamRect(r.x + (x - rect_.x), r.y + (y - rect_.y), unsigned(std::max(1, w)),
                       unsigned(std::max(1, h)));
    };
    int left = rect_.x, top = rect_.y, width = rect_.width, height = rect_.height;
    if (decorated_ && border_) {
        const ZamPalette* face = g->_invertedPalette;
        // An empty name, or one the director gives no colour for, leaves the default face.
        TavColor* color = colorName_.empty() ? nullptr
                                             : director()->color(colorName_.c_str(), 0);
        if (color) {
            auto component = [](float v) {
                // Takes 0 to 1 to the range 0 to 65535, rounded: 0.5 gives 32768. Values outside
                // are clamped first, so the cast cannot overflow.
                return (unsigned short)(std::clamp(v, 0.0f, 1.0f) * 65535 + 0.5f);
            };
            ZamColor* c = display->getColor(component(color->rgb().red),
                                            component(color->rgb().green),
                                            component(color->rgb().blue));
            face = display->getPalette(c, c, nullptr, nullptr, nullptr, nullptr, 1,
                                       ZamFillPattern, ZamArcPie, ZamEvenOddRule);
        }
        display->drawReliefRectangle(port, nullptr, face, g->_topShadowPalette,
                                     g->_bottomShadowPalette, r, 2, clip);
        left += border_;
        top += border_;
        width -= 2 * border_;
        height -= 2 * border_;
        // The shadows are swapped against the outer relief, so the border looks raised outside and
        // sunken towards the interior.
        display->drawReliefRectangle(port, nullptr, g->_invertedPalette,
                                     g->_bottomShadowPalette, g->_topShadowPalette,
                                     placed(left, top, width, height), 1, clip);
    }
    if (titled_ && titleHeight_) {
        // Starts inside the border when there is one, as in interior().
        ZamRect bar = placed(left, top, width, titleHeight_);
        display->drawReliefRectangle(port, nullptr, g->_invertedPalette, g->_topShadowPalette,
                                     g->_bottomShadowPalette, bar, 1, clip);
        display->drawMnemonicLabel(port, g->getPalette(), labelText(title_).c_str(), bar, clip,
                                   ZamPosCenter, 1);
    }
    for (int vertical : {0, 1}) {
        if (!hasScrollBar(vertical))
            continue;
        Tav2dRect bar = barBox(vertical);
        display->drawReliefRectangle(port, nullptr, g->getPalette(), g->_bottomShadowPalette,
                                     g->_topShadowPalette,
                                     placed(bar.x, bar.y, bar.width, bar.height), 1, clip);
        int start, length;
        knob(vertical, start, length);
        // The knob is set in by 2 pixels across the bar; along it, the place and length come from
        // knob().
        Tav2dRect k = vertical ? Tav2dRect(bar.x + 2, bar.y + start, bar.width - 4, length)
                               : Tav2dRect(bar.x + start, bar.y + 2, length, bar.height - 4);
        display->drawReliefRectangle(port, nullptr, g->_invertedPalette, g->_topShadowPalette,
                                     g->_bottomShadowPalette,
                                     placed(k.x, k.y, k.width, k.height), 2, clip);
    }
}
