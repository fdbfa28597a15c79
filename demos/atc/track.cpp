// Track.  Drawing batches gather on the stage: a switch or a move opens
// one, and its close asks the stage to redraw the track's old and new
// boxes once the outermost batch of the stage closes.
#include "demos/atc/track.h"

#include <tav/director.h>
#include <tav/makeup.h>
#include <tav/rasterfont.h>
#include <tav/stream.h>

#include <zamkit/graphics/container.h>
#include <zamkit/graphics/gadget.h>
#include <zamkit/render/transformer.h>

#include <algorithm>

// The float result is cut towards zero, not rounded: 7.9 gives 7 and -0.5 gives 0. Without a
// transformer the point passes through unchanged, so map units then count as pixels.
Tav2dPoint trackPixel(const Tav2dPoint& p, const ZamTransformer* t)
{
    if (!t)
        return p;
    ZamFloatPoint f(float(p.x), float(p.y));
    t->apply(f);
    return Tav2dPoint(int(f.x), int(f.y));
}

Track::Track(TavDirector* director, const Tav2dPoint& position, const char* label,
             TavMakeUp* makeUp)
    : Tav2dActor(director, Tav2dRect())
{
    // The make-up goes in before init, which measures the label in the make-up's font.
    if (makeUp)
        setMakeUp(makeUp);
    init(position, label);
}

// The batch count is not copied: the new track starts with no batch open, even when the other is
// in the middle of one.
Track::Track(const Track& other)
    : Tav2dActor(other), position_(other.position_), speedEnd_(other.speedEnd_),
      showLastPositions_(other.showLastPositions_), showSpeed_(other.showSpeed_),
      showLabel_(other.showLabel_), boundingBox_(other.boundingBox_)
{
    std::copy(other.previous_, other.previous_ + trailLength, previous_);
    std::copy(other.partWidths_, other.partWidths_ + 3, partWidths_);
    // An owned label must point into this track's own string, or it would dangle once the other
    // track goes. A viewed label is shared, so its text must outlive both tracks.
    if (other.label_ && other.label_ == other.owned_.data()) {
        owned_ = other.owned_;
        label_ = owned_.data();
        labelLength_ = unsigned(owned_.size());
    } else {
        label_ = other.label_;
        labelLength_ = other.labelLength_;
    }
}

Track::Track(TavIStream& in) : Tav2dActor(in)
{
    showLastPositions_ = showSpeed_ = showLabel_ = 1;
}

Track::~Track() = default;

TavClassInfo* Track::classInfo() const
{
    // Looked up on the first call only, and that answer is kept, so the class has to be registered
    // before then.
    static TavClassInfo* info = TavFindType("Track");
    return info;
}

// The order matters: the widths need the label, and the box needs the position. When the
// constructor calls this, updatePlace reaches Track's own pixelBox, not a subclass's override.
void Track::init(const Tav2dPoint& position, const char* label)
{
    owned_ = label ? label : "";
    label_ = label ? owned_.data() : nullptr;
    labelLength_ = unsigned(owned_.size());
    position_ = speedEnd_ = position;
    std::fill(previous_, previous_ + trailLength, position);
    showLastPositions_ = showSpeed_ = showLabel_ = 1;
    boundingBox_ = 0;
    computePartWidths();
    updatePlace();
}

// The text must stay alive as long as it is shown. Part widths and box are not refreshed here.
void Track::viewLabel(const char* text, unsigned length)
{
    owned_.clear();
    owned_.shrink_to_fit();
    label_ = text;
    labelLength_ = text ? length : 0;
}

TavRasterFont* Track::measuringFont() const
{
    if (makeUp() && makeUp()->rasterFont)
        return makeUp()->rasterFont;
    return director() ? director()->defaultRasterFont() : nullptr;
}

void Track::computePartWidths()
{
    TavRasterFont* font = measuringFont();
    unsigned third = labelLength_ / 3;
    for (unsigned i = 0; i < 3; i++) {
        // The part is copied because the font wants a zero-terminated string and the label may
        // have no end mark. A label of 9 characters is measured as 0-2, 3-5 and 6-8; one shorter
        // than 3 gives empty parts.
        std::string part = label_ && third ? std::string(label_ + i * third, third) : "";
        partWidths_[i] = short(font ? font->width(part.c_str()) : 0);
    }
}

void Track::setFont(TavRasterFont* font)
{
    openBatch();
    Tav2dActor::setFont(font);
    computePartWidths();
    closeBatch();
}

void Track::newPosition(const Tav2dPoint& p)
{
    openBatch();
    // Entry 0, the oldest, drops out, and the place being left becomes entry 5. A move from (10,
    // 10) to (13, 14) puts the speed end at (16, 18).
    std::copy(previous_ + 1, previous_ + trailLength, previous_);
    previous_[trailLength - 1] = position_;
    Tav2dPoint old = position_;
    position_ = p;
    speedEnd_ = p + (p - old);
    closeBatch();
}

// Each point is cut to whole units, so a transform followed by its inverse may not bring the track
// back exactly.
void Track::apply2d(const ZamTransformer& t)
{
    auto map = [&t](Tav2dPoint& p) {
        ZamFloatPoint f(float(p.x), float(p.y));
        t.apply(f);
        p = Tav2dPoint(int(f.x), int(f.y));
    };
    openBatch();
    map(position_);
    for (Tav2dPoint& p : previous_)
        map(p);
    map(speedEnd_);
    closeBatch();
}

void Track::setSwitch(int& field, unsigned long on)
{
    // Any non-zero value counts as 1, so going from 1 to 5 is no change and draws nothing.
    int value = on != 0;
    if (field == value)
        return;
    openBatch();
    field = value;
    closeBatch();
}

const ZamTransformer* Track::stageTransformer() const
{
    return stage() ? stage()->window()->getTransformer() : nullptr;
}

Tav2dRect Track::pixelBox(const ZamTransformer* t) const
{
    Tav2dPoint p = trackPixel(position_, t);
    return Tav2dRect(p.x - 6, p.y - 6, 12, 12);
}

void Track::updatePlace()
{
    const ZamTransformer* t = stageTransformer();
    Tav2dRect box = pixelBox(t);
    // One pixel more each way: lines on the box's far edges are inside.
    ZamRect r(box.x - 1, box.y - 1, unsigned(std::max(0, box.width + 2)),
              unsigned(std::max(0, box.height + 2)));
    // Pixels are mapped back to map units only when the two differ. At (100, 50) without a
    // transformer, the plain box (94, 44, 12, 12) becomes (93, 43, 14, 14).
    if (t && !t->isIdentity())
        t->inverse(r);
    // At least one unit each way, so that a strongly enlarged map cannot shrink the box to
    // nothing.
    rect_ = Tav2dRect(r.x, r.y, int(std::max(1u, r.width)), int(std::max(1u, r.height)));
    if (gadget_) {
        gadget_->move(rect_.x, rect_.y);
        gadget_->resize(unsigned(rect_.width), unsigned(rect_.height));
    }
}

// The caller must have checked that there is a stage.
void Track::redrawPixels() const
{
    Tav2dRect box = pixelBox(stageTransformer());
    stage()->changed(Tav2dRect(box.x - 1, box.y - 1, box.width + 3, box.height + 3));
}

// Call this before changing any field: the box marked here is the old one, which has to be erased.
// Nested calls only count.
void Track::openBatch()
{
    if (batches_++ == 0 && stage()) {
        stage()->beginDrawing();
        redrawPixels();
    }
}

void Track::closeBatch()
{
    // A close without an open is ignored, and only the outermost close goes on. The place is then
    // updated even without a stage.
    if (batches_ == 0 || --batches_ > 0)
        return;
    updatePlace();
    if (stage()) {
        redrawPixels();
        stage()->flushDrawing(1);
    }
}
