// Labels compute their text box from the palette's font each time it is
// needed, so that a change of palette or font needs no bookkeeping; only
// the anchor (the box's centre) is stored.  Halves are rounded down, and
// reading a label back with the same font puts it where it was written.
#include <zamkit/graphics/label.h>

#include <zamkit/base/display.h>
#include <zamkit/base/font.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/port.h>
#include <zamkit/base/quotedstring.h>
#include <zamkit/base/textstream.h>
#include <zamkit/graphics/inputfile.h>
#include <zamkit/graphics/outputfile.h>
#include <zamkit/render/geometrystream.h>
#include <zamkit/render/region.h>
#include <zamkit/render/transformer.h>

#include <climits>
#include <cstring>

ZAM_DEFINE_CLASS_INFO(ZamLabel, ZamGraphicClassInfo);
ZAM_DEFINE_CLASS_INFO(ZamFilledLabel, ZamGraphicClassInfo);

namespace {

// Null stays null, which stands for a label without text everywhere in this class. The copy comes
// from new[] and must be freed with delete[].
char* copyText(const char* text)
{
    if (!text)
        return nullptr;
    const std::size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

} // namespace

ZamLabel::ZamLabel(ZamDisplay* display, const ZamPoint& p, const char* text, ZamPalette* palette)
    : ZamSimpleGraphic(display, palette), _anchor(p), _text(copyText(text))
{
    // The anchor already holds p, so without a text, or when the centre does not fit a point, it
    // stays at the corner.
    anchorAt(p.x, p.y);
}

ZamLabel::ZamLabel(ZamDisplay* display, long x, long y, const char* text, ZamPalette* palette)
    : ZamLabel(display, ZamPoint(static_cast<int>(x), static_cast<int>(y)), text, palette)
{
}

ZamLabel::ZamLabel(ZamInputFile& file, ZamPalette* palette) : ZamSimpleGraphic(file, palette)
{
    std::istream& in = file.stream();
    ZamPoint corner;
    in >> corner;
    // Set before the text is known, because anchorAt leaves the anchor alone when there is no
    // text.
    _anchor = corner;
    // A missing string, as an empty one, leaves the label without text.
    while (in.peek() == ' ' || in.peek() == '\t')
        in.get();
    // Only spaces and tabs were skipped, so the string has to stand on the same line as the
    // corner.
    if (in && in.peek() == '"') {
        const char* text = ZamReadString(in);
        if (*text)
            _text = copyText(text);
    }
    // A box reaching past the coordinates a point holds is no label.
    if (!anchorAt(corner.x, corner.y))
        in.setstate(std::ios::failbit);
}

ZamLabel::ZamLabel(const ZamLabel& source)
    : ZamSimpleGraphic(source), _anchor(source._anchor), _text(copyText(source._text))
{
}

ZamLabel::~ZamLabel()
{
    delete[] _text;
}

// Registered in the class record and called through it by ZamInputFile::readNext, which deletes
// the label again if the constructor left the stream failed.
ZamGraphic* ZamLabel::read(ZamInputFile& file, ZamPalette* palette)
{
    return new ZamLabel(file, palette);
}

ZamGraphic* ZamFilledLabel::read(ZamInputFile& file, ZamPalette* palette)
{
    return new ZamFilledLabel(file, palette);
}

ZamGraphic* ZamLabel::copy() const
{
    return new ZamLabel(*this);
}

// Needed beside ZamLabel::copy, which would turn a filled label into a plain one.
ZamGraphic* ZamFilledLabel::copy() const
{
    return new ZamFilledLabel(*this);
}

bool ZamLabel::anchorAt(long x, long y)
{
    if (!_text)
        return true;
    const ZamFont* font = _palette->getFont();
    // With a text 41 wide and a font of ascent 10 and descent 3, the corner (100, 50) gives the
    // anchor (100 + 20, 50 - 6) = (120, 44). Y grows downwards, so the centre lies above the
    // corner.
    const long ax = x + font->stringWidth(_text, -1) / 2;
    const long ay = y - (font->getAscent() + font->getDescent()) / 2;
    // Half the width is added to x and half the height taken from y, so only the upper limit of x
    // and the lower limit of y can be passed.
    if (ax > INT_MAX || ay < INT_MIN)
        return false;
    _anchor = ZamPoint(static_cast<int>(ax), static_cast<int>(ay));
    return true;
}

void ZamLabel::setLabel(const char* text)
{
    // Reuses the buffer for a shorter text. The comparison is with the present text, not with the
    // size once allocated, so after some shortening a new buffer may be made although the old one
    // would do.
    if (_text && text && std::strlen(text) < std::strlen(_text)) {
        // The new text may be the tail of the present one, as in setLabel(getLabel() + 2); memmove
        // allows that overlap, memcpy would not.
        std::memmove(_text, text, std::strlen(text) + 1);
        return;
    }
    delete[] _text;
    _text = copyText(text);
}

bool ZamLabel::refused(const ZamTransformer* t) const
{
    if (_allowZoom || !t)
        return false;
    float x11, x12, x21, x22, x0, y0;
    t->getValues(x11, x12, x21, x22, x0, y0);
    // Looks at the two scale terms only: a scale of 0.5 is refused, while 1 and 2 are accepted.
    return x11 < 1.0f || x22 < 1.0f;
}

ZamLabel::Placement ZamLabel::placement(const ZamTransformer* t) const
{
    // Works on a copy, so the stored anchor is untouched by the view. Callers make sure that there
    // is a text.
    ZamPoint c = _anchor;
    if (t)
        t->apply(c);
    const ZamFont* font = _palette->getFont();
    const int a = font->getAscent();
    const int d = font->getDescent();
    const int w = font->stringWidth(_text, -1);
    // Undoes the halving of anchorAt. The anchor (120, 44) with width 41, ascent 10 and descent 3
    // gives x = 120 - 20 = 100 and baseline = 44 - 3 + 6 = 47, which is 3 above the corner's y of
    // 50.
    return {c.x - w / 2, c.y - d + (a + d) / 2, w, a + d};
}

void ZamLabel::draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    if (!_text || refused(t))
        return;
    const Placement at = placement(t);
    if (clip)
        _palette->setClip(clip);
    port->getDisplay()->drawString(port, _palette, ZamPoint(at.x, at.baseline), _text,
                                   static_cast<int>(std::strlen(_text)), ZamPosLeft);
    // The clip was set on the palette itself, which other graphics may share, so it has to be
    // taken off again. The cast chooses the rectangle overload, as a bare null pointer would not
    // say which one is meant.
    if (clip)
        _palette->setClip(static_cast<const ZamRect*>(nullptr));
}

void ZamFilledLabel::draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const
{
    if (!_text || refused(t))
        return;
    const Placement at = placement(t);
    ZamDisplay* display = port->getDisplay();
    if (clip)
        _palette->setClip(clip);
    // The other modes draw no text at all, only the rectangle.
    if (_palette->getMode() == ZamModeCopy)
        display->drawIString(port, _palette, ZamPoint(at.x, at.baseline), _text,
                             static_cast<int>(std::strlen(_text)), ZamPosLeft);
    else
        display->drawRectangle(port, _palette,
                               ZamRect(at.x, at.baseline - at.height,
                                       static_cast<unsigned int>(at.width),
                                       static_cast<unsigned int>(at.height)));
    if (clip)
        _palette->setClip(static_cast<const ZamRect*>(nullptr));
}

void ZamLabel::boundingBox(ZamRect& bbox, const ZamTransformer* t) const
{
    ZamPoint c = _anchor;
    if (t)
        t->apply(c);
    if (!_text) {
        bbox = ZamRect(c.x, c.y, 1, 1);
        return;
    }
    const ZamFont* font = _palette->getFont();
    const int w = font->stringWidth(_text, -1);
    const int h = font->getAscent() + font->getDescent();
    // Uses the same rounded halves as placement, so box and drawn text agree: the anchor (120, 44)
    // gives a box at (100, 38), 41 by 13.
    bbox = ZamRect(c.x - w / 2, c.y - h / 2, static_cast<unsigned int>(w),
                   static_cast<unsigned int>(h));
}

// A label that draw leaves out because of the zoom must not be hit either; intersects and inside
// follow the same rule.
int ZamLabel::contains(const ZamPoint& p, const ZamPoint& tp, const ZamTransformer* t) const
{
    return !refused(t) && ZamSimpleGraphic::contains(p, tp, t);
}

int ZamLabel::intersects(const ZamRegion& region, const ZamTransformer* t) const
{
    return !refused(t) && ZamSimpleGraphic::intersects(region, t);
}

int ZamLabel::inside(const ZamRegion& region, const ZamTransformer* t) const
{
    return !refused(t) && ZamSimpleGraphic::inside(region, t);
}

void ZamLabel::applyTransform(const ZamTransformer* t)
{
    // Only the centre moves. The text's size comes from the font, so the scale of t has no effect
    // on it.
    if (t)
        t->apply(_anchor);
}

void ZamLabel::write(ZamOutputFile& file) const
{
    std::ostream& out = file.stream();
    long x = _anchor.x;
    long y = _anchor.y;
    if (_text) {
        const ZamFont* font = _palette->getFont();
        // The reverse of anchorAt with the same halves: (120, 44) is written as (100, 50) again.
        // Without a text the anchor is written as it stands, which is also how it is read back.
        x -= font->stringWidth(_text, -1) / 2;
        y += (font->getAscent() + font->getDescent()) / 2;
    }
    out << x << ZamSpc() << y << ZamSpc();
    ZamWriteString(out, _text);
}

void ZamLabel::print(std::ostream& out, int) const
{
    ZamRect box;
    boundingBox(box, nullptr);
    out << "(" << getClassInfo()->getName() << ": " << (_text ? _text : "(no label)") << " : "
        << box << ")" << std::endl;
}

ZAM_MODULE_INITIALIZER(z221label)
{
    // Has to run first: the record of ZamSimpleGraphic is passed as the base just below. That base
    // also makes readNext refuse a label whose palette index is not found.
    z221graphic();
    ZamLabel::_classinfo =
        new ZamGraphicClassInfo("ZamLabel", ZamSimpleGraphic::_classinfo, ZamLabel::read);
    // Must follow the record of ZamLabel, its base.
    ZamFilledLabel::_classinfo =
        new ZamGraphicClassInfo("ZamFilledLabel", ZamLabel::_classinfo, ZamFilledLabel::read);
}
