// AtcTrack.  The constructor's rand() calls come in a fixed order (label,
// orientation, fourteen colours, position, heading, seven steps of
// labels, the label make-up), which is what makes the traffic repeat from
// run to run.  The label is a window of columns x lines characters over
// the shared characters, moved by one each step; it is always measured
// and drawn by its length, since the shared characters end without a zero.
#include "demos/atc/atctrack.h"

#include "demos/atc/atctrackcommondata.h"

#include <tav/canvas.h>
#include <tav/director.h>
#include <tav/makeup.h>
#include <tav/rasterfont.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Moves a radar track along a closed path of 200 offsets and draws it with symbols of fixed pixel
// size. The constructor turns the shared route by a random heading and keeps the result, so a step
// only adds the next offset to a fixed origin. Drawing and measuring read the same state and
// switches, and a change to what is drawn must be matched in bbox2d(). State changes are made
// inside a batch or followed by updatePlace(), so that the track's place keeps up. Make-up 0 draws
// the symbols and the others draw the label.
const char* const trackColorNames[10] = {"red",       "yellow",    "cyan",      "MintCream",
                                         "MistyRose", "lightgrey", "LightCyan", "turquoise",
                                         "PaleGreen", "wheat"};

TavColor* colorOrDefault(TavDirector* director, const char* name)
{
    // A name the director can't supply falls back to its default colour.
    TavColor* c = director->color(name, 0);
    return c ? c : director->defaultColor();
}

labelMargin marginOf(unsigned orientation)
{
    // The label stands on the side its leader points to: 45 degrees gives right, 180 gives left,
    // and exactly 90 or 270 counts as left.
    return orientation < 90 || orientation > 270 ? atcLabelRight : atcLabelLeft;
}

} // namespace

void atcRegisterTrackClasses()
{
    TavInsertNewType("Track", new TavClassInfo("Track", "Tav2dActor", &Track::read));
    TavInsertNewType("AtcTrack", new TavClassInfo("AtcTrack", "Track", &AtcTrack::read));
}

namespace {

// Initialising this constant registers both classes during static initialisation, without a call
// from the program.
const bool registered = (atcRegisterTrackClasses(), true);

} // namespace

AtcTrack::AtcTrack(TavDirector* director, const char* name, unsigned columns, unsigned lines,
                   unsigned chunk, AtcTrackCommonData* common, TavRasterFont* font)
    : Track(director, Tav2dPoint(), "nil", nullptr), name_(name ? name : ""),
      columns_(columns), lines_(lines), chunk_(std::min(chunk, columns)), common_(common)
{
    (void)registered;
    setName(name_.c_str());
    randomLabel();
    orientation_ = unsigned(std::rand() % 360);
    margin_ = marginOf(orientation_);
    makeMakeUps();
    for (unsigned i = 0; i < makeUpCount; i++) {
        // This rand() call is made whatever the colour turns out to be; adding or dropping one
        // would shift all later random values.
        setTrackColor(i, colorOrDefault(director, trackColorNames[std::rand() % 10]));
        if (font)
            setTrackFont(i, font);
    }
    // Set after the colours, because changing a colour puts another make-up in the slot.
    setMakeUp(makeUps_[1]);
    setTrackFont(0, director->defaultRasterFont());
    computeLabelSize(font ? font : director->defaultRasterFont());

    position_.x = std::rand() % 3600;
    position_.y = std::rand() % 3600;
    double heading = 4 * M_PI * (std::rand() % 10000) / 10000;
    float c = float(std::cos(heading)), s = float(std::sin(heading));
    // Shifts the start by (600, 400) turned by the heading, with the same rotation as the route
    // below. Heading 0 adds (600, 400); a quarter turn adds (400, -600).
    position_ = position_ + Tav2dPoint(int(600 * c + 400 * s), int(-600 * s + 400 * c));
    if (common_)
        for (unsigned k = 0; k < 200; k++) {
            Tav2dPoint r = common_->route(k);
            route_[k] = Tav2dPoint(int(float(r.x) * c + float(r.y) * s),
                                   int(-float(r.x) * s + float(r.y) * c));
        }
    // The origin stays fixed from here on, so rounding in one step is not carried into the next.
    speedEnd_ = origin_ = position_;
    std::fill(previous_, previous_ + trailLength, position_);
    for (int i = 0; i < 7; i++)
        updateTrack(1);
    // The range is 1 to 13, so the call sign never uses make-up 0 of the symbols.
    labelMakeUp_ = unsigned(std::rand() % 13 + 1);
    updatePlace();
}

AtcTrack::AtcTrack(const AtcTrack& other)
    : Track(other), name_(other.name_), rotateLabel_(other.rotateLabel_), move_(other.move_),
      orientation_(other.orientation_), margin_(other.margin_), columns_(other.columns_),
      lines_(other.lines_), chunk_(other.chunk_), common_(other.common_),
      speedRatio_(other.speedRatio_), characterWidth_(other.characterWidth_),
      lineHeight_(other.lineHeight_), labelWidth_(other.labelWidth_),
      labelHeight_(other.labelHeight_), monoColor_(other.monoColor_),
      labelMakeUp_(other.labelMakeUp_), origin_(other.origin_), step_(other.step_),
      labelOffset_(other.labelOffset_)
{
    std::copy(other.route_, other.route_ + 200, route_);
    for (unsigned i = 0; i < makeUpCount; i++) {
        makeUps_[i] = other.makeUps_[i];
        // The copy shares the make-ups, and its destructor gives up one reference per slot, so it
        // must take one for each.
        makeUps_[i]->ref();
    }
}

AtcTrack::AtcTrack(TavIStream& in) : Track(in)
{
    name_ = *getName() ? getName() : "nil";
    // Without a director no make-ups can be made, so the rest of the setup is left out.
    if (!director())
        return;
    makeMakeUps();
    setMakeUp(makeUps_[1]);
    setTrackFont(0, director()->defaultRasterFont());
    computeLabelSize(director()->defaultRasterFont());
    updatePlace();
}

AtcTrack::~AtcTrack()
{
    for (unsigned i = 0; i < makeUpCount; i++)
        release(i);
}

TavClassInfo* AtcTrack::classInfo() const
{
    // The lookup by name is done once, at the first call, and the result is kept.
    static TavClassInfo* info = TavFindType("AtcTrack");
    return info;
}

void AtcTrack::makeMakeUps()
{
    TavDirector* d = director();
    TavColor* white = colorOrDefault(d, "white");
    for (TavMakeUp*& m : makeUps_) {
        m = d->makeUp(white, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr, nullptr, nullptr, nullptr, 1, 1, 4, 4, 1, 2, 0);
        m->ref();
    }
}

void AtcTrack::release(unsigned i)
{
    if (makeUps_[i])
        makeUps_[i]->unref();
    // Clearing the slot makes a second release harmless.
    makeUps_[i] = nullptr;
}

// Make-ups.

void AtcTrack::setTrackMakeUp(unsigned i, TavMakeUp* makeUp)
{
    if (i >= makeUpCount || !makeUp || makeUp == makeUps_[i])
        return;
    // The new make-up is held before the old one is let go.
    makeUp->ref();
    release(i);
    makeUps_[i] = makeUp;
}

void AtcTrack::setTrackColor(unsigned i, TavColor* color)
{
    if (i >= makeUpCount) {
        TavError(" AtcTrack::setTrackColor : Bad makeup index. \n");
        return;
    }
    if (!makeUps_[i] || makeUps_[i]->foreground == color)
        return;
    // The colour is not changed in place: the director supplies a make-up based on the old one, so
    // a copied track sharing the old one keeps its colour.
    setTrackMakeUp(i, director()->makeUp(makeUps_[i], color));
}

void AtcTrack::setTrackFont(unsigned i, TavRasterFont* font)
{
    if (i >= makeUpCount) {
        TavError(" AtcTrack::setTrackFont : Bad makeup index. \n");
        return;
    }
    if (!makeUps_[i] || makeUps_[i]->rasterFont == font)
        return;
    setTrackMakeUp(i, director()->makeUp(makeUps_[i], font));
}

TavMakeUp* AtcTrack::getTrackMakeUp(unsigned i) const
{
    if (i >= makeUpCount) {
        TavError("AtcTrack::getTrackMakeUp : Bad argument.\n");
        return nullptr;
    }
    return makeUps_[i];
}

void AtcTrack::setMode(TavDrawMode mode)
{
    // Unlike a colour change, this alters the make-ups themselves, so copied tracks that still
    // share them change too.
    for (TavMakeUp* m : makeUps_)
        if (m)
            m->setMode(mode);
}

void AtcTrack::setOverwrite(unsigned long overwrite)
{
    for (TavMakeUp* m : makeUps_)
        if (m)
            m->setOverwrite(overwrite);
}

// Switches.

void AtcTrack::setFlag(int& field, unsigned long on)
{
    // Any nonzero value becomes 1, so passing 4 to a switch that is on changes nothing.
    int value = on != 0;
    if (field == value)
        return;
    openBatch();
    field = value;
    closeBatch();
}

void AtcTrack::labelMonoColor(unsigned long on)
{
    setFlag(monoColor_, on);
}

void AtcTrack::rotateLabel(unsigned long on)
{
    setFlag(rotateLabel_, on);
}

void AtcTrack::moveTrack(unsigned long on)
{
    setFlag(move_, on);
}

void AtcTrack::setSpeedRatio(float ratio)
{
    if (ratio == speedRatio_)
        return;
    openBatch();
    // The end of the speed line is worked out in updateTrack(), so a new ratio shows from the next
    // step.
    speedRatio_ = ratio;
    closeBatch();
}

void AtcTrack::setLabelMargin(labelMargin margin)
{
    if (margin == margin_)
        return;
    openBatch();
    // With label rotation on, the next step works the margin out again from the orientation and
    // replaces this value.
    margin_ = margin;
    closeBatch();
}

void AtcTrack::setLabelFont(const char* name)
{
    TavRasterFont* font = director()->rasterFont(name);
    if (!font)
        return;
    openBatch();
    // Starts at 1 because make-up 0 draws the symbols and no text.
    for (unsigned i = 1; i < makeUpCount; i++)
        setTrackFont(i, font);
    // The loop may have replaced make-up 1, so the actor's own make-up is set again.
    setMakeUp(makeUps_[1]);
    computeLabelSize(font);
    closeBatch();
}

void AtcTrack::computeLabelSize(TavRasterFont* font)
{
    if (!font)
        return;
    // Every column is taken to be as wide as an "m": 10 columns of 7 pixels make a label 70 pixels
    // wide.
    characterWidth_ = font->width("m");
    labelWidth_ = characterWidth_ * int(columns_);
    lineHeight_ = font->height();
    labelHeight_ = font->height() * int(lines_);
}

// Motion.

int AtcTrack::updateTrack(unsigned long batch)
{
    if (!move_)
        return 0;
    if (batch)
        openBatch();
    // The step runs from 0 to 199 and then starts over, which closes the path.
    step_ = step_ + 1 >= 200 ? 0 : step_ + 1;
    // Moves the trail back one place, dropping the oldest point and freeing slot 0. The ranges
    // overlap, so the copy must run from the end.
    std::copy_backward(previous_, previous_ + trailLength - 1, previous_ + trailLength);
    Tav2dPoint old = position_;
    previous_[0] = old;
    position_ = origin_ + route_[step_];
    // The line extends the last move by the ratio: a move of (4, -2) at 2.5 ends (10, -5) from the
    // new position.
    speedEnd_ = position_ + Tav2dPoint(int(float(position_.x - old.x) * speedRatio_),
                                       int(float(position_.y - old.y) * speedRatio_));
    randomLabel();
    rotateOrientation();
    if (batch)
        closeBatch();
    else
        updatePlace();
    return 1;
}

void AtcTrack::rotateOrientation()
{
    if (!rotateLabel_)
        return;
    orientation_ += 7;
    // One subtraction is enough, since the angle was below 360: 355 becomes 362 and then 2. The
    // circle tables are indexed by this angle.
    if (orientation_ >= 360)
        orientation_ -= 360;
    margin_ = marginOf(orientation_);
}

void AtcTrack::randomLabel()
{
    if (!common_)
        return;
    unsigned shown = std::min<unsigned>(columns_ * lines_, AtcTrackCommonData::characterCount);
    labelOffset_++;
    // Starts over before the window could pass the end of the shared characters. With 30 shown,
    // the offset returns to 0 once offset plus 30 reaches the character count.
    if (labelOffset_ + shown >= AtcTrackCommonData::characterCount)
        labelOffset_ = 0;
    viewLabel(common_->characters() + labelOffset_, shown);
}

// Drawing.

void AtcTrack::draw2d(ZamPort* port, const ZamTransformer* t, const ZamRegion*) const
{
    TavCanvas canvas(director(), port);
    draw2d(&canvas, t);
}

void AtcTrack::draw2d(TavCanvas* canvas, const ZamTransformer* t) const
{
    const TavMakeUp* figure = makeUps_[0];
    Tav2dPoint p = trackPixel(position_, t);
    // The offsets are added after the transformation to pixels, so zooming moves the triangle but
    // does not scale it. The first corner is repeated to close it.
    const Tav2dPoint triangle[4] = {Tav2dPoint(p.x, p.y - 6), Tav2dPoint(p.x + 6, p.y + 6),
                                    Tav2dPoint(p.x - 6, p.y + 6), Tav2dPoint(p.x, p.y - 6)};
    canvas->polyLine(figure, 4, triangle);
    if (showLastPositions_)
        for (int i = 0; i < trailLength; i++) {
            Tav2dPoint q = trackPixel(previous_[i], t);
            // The newest circle has radius 6 and each older one is a pixel smaller, which keeps
            // them inside the squares bbox2d() counts.
            int r = 6 - i;
            canvas->arc(figure, Tav2dRect(q.x - r, q.y - r, 2 * r, 2 * r), 0, 360);
        }
    if (showSpeed_)
        canvas->line(figure, p, trackPixel(speedEnd_, t));
    if (showLabel_ && common_) {
        const Tav2dPoint& inner = common_->innerCircle(orientation_);
        const Tav2dPoint& outer = common_->outerCircle(orientation_);
        Tav2dPoint end = p + outer;
        canvas->line(figure, p + inner, end);
        drawLabel(canvas, end);
    }
    if (boundingBox_)
        canvas->rectangle(figure, bbox2d(t), 0);
}

void AtcTrack::drawLabel(TavCanvas* canvas, const Tav2dPoint& at) const
{
    Tav2dPoint anchor = at;
    // A label on the left starts one label width earlier, so that it ends at the leader.
    if (margin_ != atcLabelRight)
        anchor.x -= labelWidth_;
    const TavMakeUp* callSign = makeUps_[labelMakeUp_ % makeUpCount];
    canvas->string(callSign, anchor, name_.c_str(), int(name_.size()));
    const char* text = label();
    unsigned length = labelLength();
    // A chunk of zero would never advance the colour loop below.
    if (!text || !chunk_)
        return;
    unsigned next = 0;
    for (unsigned line = 1; line < lines_; line++) {
        Tav2dPoint at(anchor.x, anchor.y + int(line) * lineHeight_);
        if (monoColor_) {
            unsigned from = line * columns_;
            // The test comes before the unsigned subtraction, which would wrap if the text ended
            // earlier.
            if (from < length)
                canvas->string(callSign, at, text + from, int(std::min(columns_, length - from)));
            continue;
        }
        for (unsigned done = 0; done < columns_ && next < length;) {
            // A piece ends at the chunk, the line or the text, whichever comes first: 10 columns
            // in chunks of 4 are drawn as 4, 4 and 2.
            unsigned n = std::min({chunk_, columns_ - done, length - next});
            // Picks make-up 1, 2 or 3 anew at each drawing, so the colours can change even when
            // the text doesn't.
            const TavMakeUp* chunkMakeUp = makeUps_[std::rand() % 3 + 1];
            canvas->string(chunkMakeUp, at, text + next, int(n));
            at.x += int(n) * characterWidth_;
            next += n;
            done += n;
        }
    }
}

Tav2dRect AtcTrack::bbox2d(const ZamTransformer* t) const
{
    auto square = [](const Tav2dPoint& q) { return Tav2dRect(q.x - 6, q.y - 6, 12, 12); };
    Tav2dPoint p = trackPixel(position_, t);
    Tav2dRect box = square(p);
    if (showLastPositions_)
        for (const Tav2dPoint& q : previous_)
            box = box.united(square(trackPixel(q, t)));
    if (showSpeed_) {
        Tav2dPoint e = trackPixel(speedEnd_, t);
        // An empty rectangle adds just the end point to the box.
        box = box.united(Tav2dRect(e.x, e.y, 0, 0));
    }
    if (showLabel_ && common_) {
        const Tav2dPoint& outer = common_->outerCircle(orientation_);
        int ex = p.x + outer.x, ey = p.y + outer.y;
        int x = margin_ == atcLabelRight ? ex + 2 : ex - 2 - labelWidth_;
        // The box starts a line height above the leader's end, because the first line of text is
        // placed at that point and rises above it.
        box = box.united(Tav2dRect(x, ey - lineHeight_, labelWidth_, labelHeight_ + 3));
    }
    return box;
}

// Adds 2 pixels on each side and one more character width on the right: a box 100 wide with
// 7-pixel characters becomes 111.
Tav2dRect AtcTrack::pixelBox(const ZamTransformer* t) const
{
    // The label's text may reach past its measured box on either side.
    Tav2dRect box = bbox2d(t);
    return Tav2dRect(box.x - 2, box.y - 2, box.width + 4 + characterWidth_, box.height + 4);
}
