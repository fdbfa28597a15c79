// Text drawn through a display: 8-bit and 16-bit texts aligned on a point,
// plain or on their background, the underline of underlined fonts, and
// texts drawn through a transformer by way of a depth-1 bitmap.  A font is
// an X font set or an X font structure (font.h); a font structure reaches
// X through the palette's graphics context, which carries its font id.
#include <zamkit/base/display.h>

#include <zamkit/base/bitmap.h>
#include <zamkit/base/font.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/widetext.h>
#include <zamkit/render/device.h>
#include <zamkit/render/drawingsequence.h>
#include <zamkit/render/region.h>
#include <zamkit/render/transformer.h>

#include <X11/Xatom.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// How far left of the point a text of the width starts.
int alignment(ZamPosition position, int width)
{
    // Integer halving rounds a centred text's shift down: a text 51 wide centred on x 100 moves
    // left by 25 and starts at 75. Any position other than right or centre starts at the point
    // itself.
    if (position == ZamPosRight)
        return width;
    if (position == ZamPosCenter)
        return width / 2;
    return 0;
}

// Tells callers whether the width matters before they pay for measuring. It has to name the same
// positions that alignment shifts, since a position left out here would be handed a width of 0 and
// start at the point.
bool aligned(ZamPosition position)
{
    return position == ZamPosRight || position == ZamPosCenter;
}

int textWidth(const ZamFont* font, const char* text, int length)
{
    // A font set has no single XFontStruct to measure with, so the two kinds of font part here.
    // XTextWidth adds up the metrics already held in the structure, without asking the server.
    if (font->isFontSet())
        return font->stringWidth(text, length);
    return XTextWidth(font->getXFontStruct(), text, length);
}

// The font's own underline position and thickness when it states them,
// else half its descent below the baseline and a sixteenth of its ascent
// plus one; a thickness is never more than the font's height.
void drawTextUnderline(Display* x, Drawable drawable, GC gc, XFontStruct* font, int px, int py,
                       unsigned int width)
{
    unsigned long value;
    int position = font->descent / 2;
    // Font properties are 32 bits wide but arrive in an unsigned long, which may have 64. Going
    // through uint32_t to int32_t brings back the sign: 0xFFFFFFFE becomes -2, a line above the
    // baseline.
    if (XGetFontProperty(font, XA_UNDERLINE_POSITION, &value))
        position = static_cast<int32_t>(static_cast<uint32_t>(value));
    int thickness = font->ascent / 16 + 1;
    if (XGetFontProperty(font, XA_UNDERLINE_THICKNESS, &value))
        thickness = static_cast<int32_t>(static_cast<uint32_t>(value));
    // A negative thickness becomes 0 and draws nothing. The inner maximum keeps the upper bound at
    // 1 or more, because std::clamp needs its bounds in order.
    thickness = std::clamp(thickness, 0, std::max(1, font->ascent + font->descent));
    // The sum is made in 64 bits because adding an unsigned width to a negative px would wrap
    // round: px -10 and width 30 must end at 20.
    const int end = static_cast<int>(static_cast<int64_t>(px) + width);
    for (int i = 0; i < thickness; i++)
        XDrawLine(x, drawable, gc, px, py + position + i, end, py + position + i);
}

// The font structure that underlines a font: a font set's first.
XFontStruct* underlineFont(const ZamFont* font)
{
    if (!font->isFontSet())
        return font->getXFontStruct();
    XFontStruct** structs = nullptr;
    char** names = nullptr;
    // The list belongs to the font set, so nothing is freed here. Null comes back when the set
    // reports no fonts, and the caller must test for it.
    return XFontsOfFontSet(font->getXFontSet(), &structs, &names) > 0 ? structs[0] : nullptr;
}

// What drawString and drawIString share; image text fills the background
// unless the palette xor-draws.
void drawText(const ZamDisplay* display, ZamPort* port, const ZamPalette* palette,
              const ZamPoint& point, const char* text, int length, ZamPosition position,
              bool image)
{
    // Declared first so that it outlives each request below; its destructor closes the sequence on
    // the early returns too, if it was the one that opened it.
    ZamDrawingSequence sequence(display, port, palette);
    if (length < 0)
        length = static_cast<int>(std::strlen(text));
    const ZamFont* font = palette->getFont();
    if (!font || !font->isOpen())
        return;
    const bool underlined = font->getStyle() & ZamUnderlinedFontStyle;
    // Measured only when an alignment or an underline needs it. Otherwise 0 does no harm, since
    // alignment then returns 0 whatever the width.
    const int width = underlined || aligned(position) ? textWidth(font, text, length) : 0;
    const int px = point.x - alignment(position, width);
    Display* x = display->getXDisplay();
    const Drawable drawable = port->getDrawable();
    GC gc = palette->getGC();
    // Image text requests ignore the context's drawing function and always copy, so under xor the
    // plain request is used to keep the xor effect.
    const bool filled = image && palette->getMode() != ZamModeXor;
    if (font->isFontSet()) {
        (filled ? XmbDrawImageString : XmbDrawString)(x, drawable, font->getXFontSet(), gc, px,
                                                      point.y, text, length);
    } else {
        (filled ? XDrawImageString : XDrawString)(x, drawable, gc, px, point.y, text, length);
    }
    if (underlined) {
        // The underline starts at the shifted px, so it stays under the glyphs. A negative width
        // is raised to 0 first, as it would turn into a huge number once unsigned.
        if (XFontStruct* structure = underlineFont(font))
            drawTextUnderline(x, drawable, gc, structure, px, point.y,
                              static_cast<unsigned int>(std::max(width, 0)));
    }
}

void drawWideText(const ZamDisplay* display, ZamPort* port, const ZamPalette* palette,
                  const ZamPoint& point, const unsigned short* text, int length,
                  ZamPosition position, bool image)
{
    ZamDrawingSequence sequence(display, port, palette);
    const ZamFont* font = palette->getFont();
    // The wide entry points pass their arguments on unchecked, so null and empty texts stop here.
    // A negative length is not a request to look for a terminator, as it is for 8-bit text.
    if (!text || length < 1 || !font || !font->isOpen())
        return;
    Display* x = display->getXDisplay();
    const Drawable drawable = port->getDrawable();
    GC gc = palette->getGC();
    const bool filled = image && palette->getMode() != ZamModeXor;
    const int width = aligned(position) ? font->wcharWidth(text, length) : 0;
    const int px = point.x - alignment(position, width);
    // The 16-bit units cannot go to Xlib as they are: a font set wants wchar_t, whose size depends
    // on the platform, and a font structure wants XChar2b, with the high byte first. When a
    // conversion yields null, nothing is drawn.
    if (font->isFontSet()) {
        if (wchar_t* wide = ZamToWideChars(text, length))
            (filled ? XwcDrawImageString : XwcDrawString)(x, drawable, font->getXFontSet(), gc, px,
                                                          point.y, wide, length);
    } else if (XChar2b* chars = ZamToXChar2b(text, length)) {
        (filled ? XDrawImageString16 : XDrawString16)(x, drawable, gc, px, point.y, chars, length);
    }
}

} // namespace

void ZamDisplay::drawString(ZamPort* port, const ZamPalette* palette, const ZamPoint& point,
                            const char* text, int length, ZamPosition position) const
{
    // Tested before the device is chosen, so X and the dump device skip the same texts. A text
    // whose first byte is zero draws nothing whatever its length, while a negative length passes
    // through and means up to the terminator.
    if (!text || !*text || length == 0)
        return;
    if (isDumping()) {
        dumpDevice_->drawString(palette, point, text, length, position);
        return;
    }
    drawText(this, port, palette, point, text, length, position, false);
}

void ZamDisplay::drawIString(ZamPort* port, const ZamPalette* palette, const ZamPoint& point,
                             const char* text, int length, ZamPosition position) const
{
    if (!text || !*text || length == 0)
        return;
    if (isDumping()) {
        dumpDevice_->drawIString(palette, point, text, length, position);
        return;
    }
    // The final argument is the only difference from drawString on X; it asks for the background
    // to be filled.
    drawText(this, port, palette, point, text, length, position, true);
}

void ZamDisplay::drawWChar(ZamPort* port, const ZamPalette* palette, const ZamPoint& point,
                           const unsigned short* text, int length, ZamPosition position) const
{
    // Draws on X only; text and length are checked in drawWideText.
    if (!isDumping())
        drawWideText(this, port, palette, point, text, length, position, false);
}

void ZamDisplay::drawIWChar(ZamPort* port, const ZamPalette* palette, const ZamPoint& point,
                            const unsigned short* text, int length, ZamPosition position) const
{
    if (!isDumping())
        drawWideText(this, port, palette, point, text, length, position, true);
}

void ZamDisplay::drawTransformedString(ZamPort* port, const ZamPalette* palette,
                                       const char* text, int length,
                                       const ZamTransformer& transformer,
                                       const ZamRegion* clip) const
{
    if (!text || !*text)
        return;
    // Settled before the dump test, so the dump device gets a real byte count here, unlike in
    // drawString.
    if (length < 0)
        length = static_cast<int>(std::strlen(text));
    if (isDumping()) {
        dumpDevice_->drawTransformedString(palette, text, length, transformer, clip);
        return;
    }
    // Stays open across all the copies below; a ZamDrawingSequence made while it is open neither
    // opens nor closes another.
    ZamDrawingSequence sequence(this, port, palette);
    const ZamFont* font = palette->getFont();
    if (!font || !font->isOpen())
        return;
    const int width = font->stringWidth(text, length);
    const int height = font->getAscent() + font->getDescent();
    // X refuses a pixmap with a zero side, so a text without extent, such as one of length 0, ends
    // here.
    if (width <= 0 || height <= 0)
        return;
    // The text goes into a bitmap through the depth-1 context, whose
    // colours (0 on 1, which copies between bitmaps rely on) come back
    // afterwards.
    ZamBitmap box(const_cast<ZamDisplay*>(this), static_cast<unsigned int>(width),
                  static_cast<unsigned int>(height), 1);
    GC gc = bitmapGC_;
    XGCValues saved;
    // Must come before the colours change, or the values put back later would be the wrong ones.
    XGetGCValues(xdisplay_, gc, GCForeground | GCBackground, &saved);
    // The palette's context is not used for the bitmap, so the font id has to be set on this one.
    // A font set brings its own fonts.
    if (!font->isFontSet())
        XSetFont(xdisplay_, gc, font->getXFontStruct()->fid);
    // A new pixmap's contents are undefined, so the whole box is first filled with 0; the
    // foreground then turns to 1 for the glyphs.
    XSetForeground(xdisplay_, gc, 0);
    XSetBackground(xdisplay_, gc, 1);
    XFillRectangle(xdisplay_, box.getDrawable(), gc, 0, 0, box.getWidth(), box.getHeight());
    XSetForeground(xdisplay_, gc, 1);
    XSetBackground(xdisplay_, gc, 0);
    // The baseline lies at the ascent, which puts the top of the font on row 0: ascent 12 and
    // descent 4 fill a box 16 high with the baseline at 12.
    if (font->isFontSet())
        XmbDrawString(xdisplay_, box.getDrawable(), font->getXFontSet(), gc, 0,
                      font->getAscent(), text, length);
    else
        XDrawString(xdisplay_, box.getDrawable(), gc, 0, font->getAscent(), text, length);
    XChangeGC(xdisplay_, gc, GCForeground | GCBackground, &saved);

    const ZamRect whole(0, 0, port->getWidth(), port->getHeight());
    // This is where the box's top left corner lands, not the baseline: a transformer that only
    // shifts by (30, 40) gives (30, 40).
    ZamPoint origin(0, 0);
    transformer.apply(origin);
    if (!clip) {
        copyStretchedTransparentBitmap(port, palette, origin, &box, transformer, &whole);
        return;
    }
    // One copy for each clip rectangle, cut to the port: in a port of 100 by 80, a rectangle at
    // (90, 70) of 20 by 20 leaves 10 by 10. A region without rectangles draws nothing, whereas a
    // null one means the whole port.
    for (unsigned short i = 0; i < clip->count(); i++) {
        // Taken afresh on each pass, because intersection narrows it in place.
        ZamRect part = whole;
        part.intersection(clip->rects()[i]);
        if (!part.isEmpty())
            copyStretchedTransparentBitmap(port, palette, origin, &box, transformer, &part);
    }
}
