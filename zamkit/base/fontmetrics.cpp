// Measures of texts in a font: through the logical extents of an X font
// set, or the character metrics of an X font structure.
#include <zamkit/base/font.h>

#include <zamkit/base/widetext.h>
#include <zamkit/render/rect.h>

#include <cstdlib>
#include <cstring>

namespace {

// The length to measure, or 0 for nothing.
int measured(const char* text, int length)
{
    // A text that starts with a zero byte counts as empty even when a positive length is given.
    if (!text || !*text)
        return 0;
    // A length of 0 or more is taken as it is, so it must not reach past the text.
    return length < 0 ? static_cast<int>(std::strlen(text)) : length;
}

ZamRect rectOf(const XRectangle& r)
{
    return ZamRect(r.x, r.y, r.width, r.height);
}

// Xlib fills both rectangles; the ink is dropped. The logical one includes the spacing around the
// characters, and its y is negative, as it starts above the baseline.
XRectangle logicalExtents(XFontSet set, const char* text, int length)
{
    XRectangle ink, logical;
    XmbTextExtents(set, text, length, &ink, &logical);
    return logical;
}

// The overall metrics of the text's characters; the font's ascent goes to
// fontAscent.
XCharStruct characterExtents(XFontStruct* font, const char* text, int length, int& fontAscent)
{
    int direction, fontDescent;
    XCharStruct overall;
    XTextExtents(font, text, length, &direction, &fontAscent, &fontDescent, &overall);
    return overall;
}

// The same for 16-bit characters, so that both kinds of text share characterSizes.
XCharStruct characterExtents(XFontStruct* font, const XChar2b* text, int length, int& fontAscent)
{
    int direction, fontDescent;
    XCharStruct overall;
    XTextExtents16(font, text, length, &direction, &fontAscent, &fontDescent, &overall);
    return overall;
}

// The sizes of a font structure's text: its width, how far it reaches
// below the baseline, and that descent under the font's ascent.
void characterSizes(const XCharStruct& overall, int fontAscent, unsigned& width,
                    unsigned& height, unsigned& descent)
{
    width = static_cast<unsigned>(overall.width);
    descent = static_cast<unsigned>(std::abs(overall.descent));
    // The font's ascent is used, not the text's own, so texts of one font line up at the top. With
    // a font ascent of 11 and a descent of 3 the height is 14, even for a text of low letters,
    // where stringHeight answers less.
    height = static_cast<unsigned>(fontAscent) + descent;
}

// The sizes of a font set's text from its logical extents.
void logicalSizes(const ZamRect& logical, unsigned& width, unsigned& height, unsigned& descent)
{
    width = logical.width;
    height = logical.height;
    // The part below the baseline is the height less what lies above it: a height of 14 with y at
    // -11 leaves 3. The height is made signed first so that the negative y adds up properly.
    descent = static_cast<unsigned>(static_cast<int>(logical.height) + logical.y);
}

} // namespace

// Tries the cheapest way first: a fixed-width font needs only a multiplication, 7 pixels times 10
// giving 70, and no call into Xlib.
int ZamFont::stringWidth(const char* text, int length) const
{
    length = measured(text, length);
    if (!length || !isOpen())
        return 0;
    if (isFixed())
        return minWidth_ * length;
    if (fontSet_)
        return logicalExtents(xfontSet_, text, length).width;
    return XTextWidth(xfont_, text, length);
}

int ZamFont::stringHeight(const char* text, int length) const
{
    length = measured(text, length);
    if (!length || !isOpen())
        return 0;
    if (fontSet_)
        return logicalExtents(xfontSet_, text, length).height;
    // The font's ascent is required by the helper but unused; the height is that of the text's own
    // characters.
    int ascent;
    XCharStruct overall = characterExtents(xfont_, text, length, ascent);
    return overall.ascent + overall.descent;
}

// The result can be negative, when the first ink lies left of the starting point.
int ZamFont::xBaseString(const char* text, int length) const
{
    length = measured(text, length);
    if (!length || !isOpen() || fontSet_)
        return 0;
    int ascent;
    return characterExtents(xfont_, text, length, ascent).lbearing;
}

// The text's own ascent, which may be smaller than getAscent() for the whole font.
int ZamFont::yBaseString(const char* text, int length) const
{
    length = measured(text, length);
    if (!length || !isOpen() || fontSet_)
        return 0;
    int ascent;
    return characterExtents(xfont_, text, length, ascent).ascent;
}

void ZamFont::sizes(const char* text, int length, unsigned& width, unsigned& height,
                    unsigned& descent) const
{
    // Cleared first, so that each early return leaves defined values.
    width = height = descent = 0;
    length = measured(text, length);
    if (!length || !isOpen())
        return;
    if (fontSet_) {
        logicalSizes(rectOf(logicalExtents(xfontSet_, text, length)), width, height, descent);
        return;
    }
    int ascent;
    XCharStruct overall = characterExtents(xfont_, text, length, ascent);
    characterSizes(overall, ascent, width, height, descent);
}

// Only the font set flag is tested, not isOpen(), so the flag may be set only while xfontSet_
// holds a font set.
void ZamFont::bbox(ZamRect& rect, const char* text, int length) const
{
    length = measured(text, length);
    if (!length) {
        rect = ZamRect();
        return;
    }
    if (fontSet_)
        rect = rectOf(logicalExtents(xfontSet_, text, length));
}

void ZamFont::bbox(ZamRect& rect) const
{
    if (!fontSet_)
        return;
    // The extents belong to the font set and must not be freed here.
    if (XFontSetExtents* extents = XExtentsOfFontSet(xfontSet_)) {
        rect = rectOf(extents->max_logical_extent);
    } else {
        // Only the size is cleared; the caller's x and y stay.
        rect.width = 0;
        rect.height = 0;
    }
}

void ZamFont::bbox(ZamRect& rect, const unsigned short* text, int length) const
{
    if (!text || length < 1) {
        rect = ZamRect();
        return;
    }
    if (!fontSet_)
        return;
    // The text has to be widened first, since Xlib takes wchar_t here, which need not be 16 bits.
    // If that fails the rectangle keeps its old contents.
    wchar_t* wide = ZamToWideChars(text, length);
    if (!wide)
        return;
    XRectangle ink, logical;
    XwcTextExtents(xfontSet_, wide, length, &ink, &logical);
    rect = rectOf(logical);
}

void ZamFont::wcharSizes(const unsigned short* text, int length, unsigned& width,
                         unsigned& height, unsigned& descent) const
{
    width = height = descent = 0;
    if (!text || length < 1 || !isOpen())
        return;
    if (fontSet_) {
        // Starts as a zero rectangle, so a failed conversion in bbox, which leaves it alone, comes
        // out as sizes of 0.
        ZamRect rect;
        bbox(rect, text, length);
        logicalSizes(rect, width, height, descent);
        return;
    }
    XChar2b* chars = ZamToXChar2b(text, length);
    // The sizes stay at the zeros set above.
    if (!chars)
        return;
    int ascent;
    XCharStruct overall = characterExtents(xfont_, chars, length, ascent);
    characterSizes(overall, ascent, width, height, descent);
}

// Unlike stringWidth this has no shortcut for fixed-width fonts; the characters are measured each
// time.
int ZamFont::wcharWidth(const unsigned short* text, int length) const
{
    if (!text || length < 1 || !isOpen())
        return 0;
    if (fontSet_) {
        ZamRect rect;
        bbox(rect, text, length);
        return static_cast<int>(rect.width);
    }
    XChar2b* chars = ZamToXChar2b(text, length);
    return chars ? XTextWidth16(xfont_, chars, length) : 0;
}

// A font structure answers the text's own ascent plus descent, as stringHeight does, so the result
// can differ from the height wcharSizes gives, which counts from the font's ascent.
int ZamFont::wcharHeight(const unsigned short* text, int length) const
{
    if (!text || length < 1 || !isOpen())
        return 0;
    if (fontSet_) {
        ZamRect rect;
        bbox(rect, text, length);
        return static_cast<int>(rect.height);
    }
    XChar2b* chars = ZamToXChar2b(text, length);
    if (!chars)
        return 0;
    int ascent;
    XCharStruct overall = characterExtents(xfont_, chars, length, ascent);
    return overall.ascent + overall.descent;
}
