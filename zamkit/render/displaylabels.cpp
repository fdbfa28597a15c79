// Labels, mnemonic labels and bitmaps placed in a rectangle.  What they
// share: the vertical centring of a text's ascent-plus-descent box, and the
// clip that a content wider or taller than its rectangle receives.  A
// mnemonic label is cut into runs of plain characters at its carets, so
// that each run is drawn and measured where the carets are left out.
#include <zamkit/base/display.h>

#include <zamkit/base/bitmap.h>
#include <zamkit/base/font.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/port.h>
#include <zamkit/render/drawingsequence.h>
#include <zamkit/render/lookfeelhandler.h>
#include <zamkit/render/paletteclip.h>
#include <zamkit/render/region.h>

#include <cstdint>
#include <cstring>
#include <optional>

namespace {

int baseline(const ZamRect& rect, const ZamFont* font)
{
    const unsigned int box = static_cast<unsigned int>(font->getAscent() + font->getDescent());
    return rect.y + static_cast<int>((rect.height + box) / 2) - font->getDescent();
}

// The clip of a content of the size given: the caller's clip alone when it
// fits, else the caller's clip (or nothing) narrowed to the rectangle.
const ZamRegion* fittedClip(const ZamRect& rect, int64_t width, int64_t height,
                            const ZamRegion* clip, std::optional<ZamRegion>& narrowed)
{
    if (width <= rect.width && height <= rect.height)
        return clip;
    narrowed.emplace(clip ? *clip : ZamRegion(rect));
    narrowed->intersection(rect);
    return &*narrowed;
}

int lengthOf(const char* text, int length)
{
    return length > 0 ? length : static_cast<int>(std::strlen(text));
}

// The left edge of a content of the width given, aligned in the rectangle
// (left, right or centred).
int64_t alignedLeft(const ZamRect& rect, int64_t width, ZamPosition alignment)
{
    if (alignment == ZamPosRight)
        return rect.x + static_cast<int64_t>(rect.width) - width;
    if (alignment == ZamPosCenter)
        return rect.x + static_cast<int64_t>(rect.width / 2) - width / 2;
    return rect.x;
}

bool escapedCaret(const char* p)
{
    return p[0] == '\\' && p[1] == '^';
}

// Walks a mnemonic label: run(begin, end) for every run of plain
// characters, the caret of each escape being a run of its own, and
// marker(p) at every caret that marks, p pointing at the caret.
template <typename Run, typename Marker>
void walkMnemonicLabel(const char* text, Run run, Marker marker)
{
    const char* start = text;
    const char* p = text;
    while (*p) {
        if (escapedCaret(p)) {
            run(start, p);
            run(p + 1, p + 2);
            p += 2;
            start = p;
        } else if (*p == '^') {
            run(start, p);
            marker(p);
            start = ++p;
        } else {
            p++;
        }
    }
    run(start, p);
}

} // namespace

void ZamDisplay::drawLabel(ZamPort* port, const ZamPalette* palette, const char* text, int length,
                           const ZamRect& rect, const ZamRegion* clip,
                           ZamPosition alignment) const
{
    if (!text || rect.isEmpty())
        return;
    const ZamFont* font = palette->getFont();
    length = lengthOf(text, length);
    ZamPoint anchor(rect.x + static_cast<int>(rect.width / 2), baseline(rect, font));
    if (alignment == ZamPosLeft)
        anchor.x = rect.x;
    else if (alignment == ZamPosRight)
        anchor.x = static_cast<int>(rect.x + static_cast<int64_t>(rect.width));
    std::optional<ZamRegion> narrowed;
    const ZamRegion* region = fittedClip(rect, font->stringWidth(text, length),
                                         font->getAscent() + font->getDescent(), clip, narrowed);
    ZamDrawingSequence sequence(this, port, region);
    ZamPaletteClip clips(region, {palette});
    drawString(port, palette, anchor, text, length, alignment);
}

void ZamDisplay::drawILabel(ZamPort* port, const ZamPalette* palette, const char* text,
                            int length, const ZamRect& rect, const ZamRegion* clip,
                            ZamPosition alignment) const
{
    if (!text || rect.isEmpty())
        return;
    const ZamFont* font = palette->getFont();
    length = lengthOf(text, length);
    const int width = font->stringWidth(text, length);
    const int64_t left = alignedLeft(rect, width, alignment);
    std::optional<ZamRegion> narrowed;
    const ZamRegion* region = fittedClip(rect, width, font->getAscent() + font->getDescent(),
                                         clip, narrowed);
    ZamDrawingSequence sequence(this, port, region);
    ZamPaletteClip clips(region, {palette});
    drawIString(port, palette, ZamPoint(static_cast<int>(left), baseline(rect, font)), text,
                length, ZamPosLeft);
}

void ZamDisplay::drawMnemonicLabel(ZamPort* port, const ZamPalette* palette, const char* text,
                                   const ZamRect& rect, const ZamRegion* clip,
                                   ZamPosition alignment, int underline) const
{
    if (!text || rect.isEmpty())
        return;
    if (!std::strchr(text, '^')) {
        drawLabel(port, palette, text, 0, rect, clip, alignment);
        return;
    }
    ZamFont* font = palette->getFont();
    ZamRect runs = rect;
    const int64_t width = mnemonicLabelSize(text, font);
    // Narrowed only when the label does not fit, as a plain label is: the
    // ink of a slanted last glyph reaches past its advance, and a
    // rectangle sized to the label would cut it.
    std::optional<ZamRegion> narrowed;
    const ZamRegion* region = fittedClip(rect, width, font->getAscent() + font->getDescent(),
                                         clip, narrowed);
    if (alignment == ZamPosCenter) {
        // Signed, so that a label wider than the rectangle overflows both
        // sides alike.
        runs.x = static_cast<int>(runs.x + (static_cast<int64_t>(runs.width) - width) / 2);
        runs.width = static_cast<unsigned int>(width);
    } else if (alignment == ZamPosRight) {
        runs.x = static_cast<int>(runs.x + static_cast<int64_t>(runs.width) - width);
        runs.width = static_cast<unsigned int>(width);
    }

    ZamDrawingSequence sequence(this, port, region);
    const char* mnemonic = nullptr;
    int mnemonicX = 0;
    walkMnemonicLabel(
        text,
        [&](const char* begin, const char* end) {
            if (end == begin)
                return;
            const int length = static_cast<int>(end - begin);
            drawLabel(port, palette, begin, length, runs, region, ZamPosLeft);
            runs.x += font->stringWidth(begin, length);
        },
        [&](const char* caret) {
            if (!mnemonic && caret[1]) {
                mnemonic = caret + 1;
                mnemonicX = runs.x;
            }
        });
    if (!mnemonic || !underline)
        return;
    const ZamLookFeelHandler* look = getLookFeelHandler();
    const int descent = look ? look->getMnemonicDescent(font) : 0;
    const unsigned int box = static_cast<unsigned int>(font->getAscent() + font->getDescent());
    const int y = runs.y + static_cast<int>((box + runs.height) / 2) - descent;
    ZamPaletteClip clips(region, {palette});
    drawLine(port, palette, ZamPoint(mnemonicX, y),
             ZamPoint(mnemonicX + font->stringWidth(mnemonic, 1), y));
}

int ZamDisplay::mnemonicLabelSize(const char* text, ZamFont* font) const
{
    if (!text || !font)
        return 0;
    if (!std::strchr(text, '^'))
        return font->stringWidth(text, -1);
    int width = 0;
    walkMnemonicLabel(
        text,
        [&](const char* begin, const char* end) {
            if (end != begin)
                width += font->stringWidth(begin, static_cast<int>(end - begin));
        },
        [](const char*) {});
    return width;
}

char ZamDisplay::getMnemonic(const char* text) const
{
    if (!text)
        return 0;
    for (const char* p = text; *p; p++) {
        if (escapedCaret(p))
            p++;
        else if (*p == '^')
            return p[1];
    }
    return 0;
}

void ZamDisplay::drawBitmap(ZamPort* port, const ZamPalette* palette, const ZamBitmap* bitmap,
                            const ZamRect& rect, const ZamRegion* clip, ZamPosition alignment,
                            int transparent) const
{
    if (!bitmap || rect.isEmpty())
        return;
    const int64_t width = bitmap->getWidth();
    const int64_t height = bitmap->getHeight();
    const int top = static_cast<int>(rect.y + (static_cast<int64_t>(rect.height) - height) / 2);
    const int64_t left = alignedLeft(rect, width, alignment);
    std::optional<ZamRegion> narrowed;
    const ZamRegion* region = fittedClip(rect, width, height, clip, narrowed);
    if (bitmap->depth() != 1 && !bitmap->getMask())
        transparent = 0;
    ZamDrawingSequence sequence(this, port, region);
    ZamPaletteClip clips(region, {palette});
    const ZamRect whole(0, 0, bitmap->getWidth(), bitmap->getHeight());
    const ZamPoint to(static_cast<int>(left), top);
    if (transparent)
        copyTransparentArea(port, palette, bitmap, whole, to);
    else
        copyArea(port, palette, bitmap, whole, to);
}
