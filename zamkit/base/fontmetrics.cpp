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
    if (!text || !*text)
        return 0;
    return length < 0 ? static_cast<int>(std::strlen(text)) : length;
}

ZamRect rectOf(const XRectangle& r)
{
    return ZamRect(r.x, r.y, r.width, r.height);
}

} // namespace

int ZamFont::stringWidth(const char* text, int length) const
{
    length = measured(text, length);
    if (!length || !isOpen())
        return 0;
    if (isFixed())
        return minWidth_ * length;
    if (fontSet_) {
        XRectangle ink, logical;
        XmbTextExtents(xfontSet_, text, length, &ink, &logical);
        return logical.width;
    }
    return XTextWidth(xfont_, text, length);
}

int ZamFont::stringHeight(const char* text, int length) const
{
    length = measured(text, length);
    if (!length || !isOpen())
        return 0;
    if (fontSet_) {
        XRectangle ink, logical;
        XmbTextExtents(xfontSet_, text, length, &ink, &logical);
        return logical.height;
    }
    int direction, ascent, descent;
    XCharStruct overall;
    XTextExtents(xfont_, text, length, &direction, &ascent, &descent, &overall);
    return overall.ascent + overall.descent;
}

int ZamFont::xBaseString(const char* text, int length) const
{
    length = measured(text, length);
    if (!length || !isOpen() || fontSet_)
        return 0;
    int direction, ascent, descent;
    XCharStruct overall;
    XTextExtents(xfont_, text, length, &direction, &ascent, &descent, &overall);
    return overall.lbearing;
}

int ZamFont::yBaseString(const char* text, int length) const
{
    length = measured(text, length);
    if (!length || !isOpen() || fontSet_)
        return 0;
    int direction, ascent, descent;
    XCharStruct overall;
    XTextExtents(xfont_, text, length, &direction, &ascent, &descent, &overall);
    return overall.ascent;
}

void ZamFont::sizes(const char* text, int length, unsigned& width, unsigned& height,
                    unsigned& descent) const
{
    width = height = descent = 0;
    length = measured(text, length);
    if (!length || !isOpen())
        return;
    if (fontSet_) {
        XRectangle ink, logical;
        XmbTextExtents(xfontSet_, text, length, &ink, &logical);
        width = logical.width;
        height = logical.height;
        descent = static_cast<unsigned>(logical.height + logical.y);
        return;
    }
    int direction, ascent, fontDescent;
    XCharStruct overall;
    XTextExtents(xfont_, text, length, &direction, &ascent, &fontDescent, &overall);
    width = static_cast<unsigned>(overall.width);
    descent = static_cast<unsigned>(std::abs(overall.descent));
    height = static_cast<unsigned>(ascent) + descent;
}

void ZamFont::bbox(ZamRect& rect, const char* text, int length) const
{
    length = measured(text, length);
    if (!length) {
        rect = ZamRect();
        return;
    }
    if (!fontSet_)
        return;
    XRectangle ink, logical;
    XmbTextExtents(xfontSet_, text, length, &ink, &logical);
    rect = rectOf(logical);
}

void ZamFont::bbox(ZamRect& rect) const
{
    if (!fontSet_)
        return;
    if (XFontSetExtents* extents = XExtentsOfFontSet(xfontSet_)) {
        rect = rectOf(extents->max_logical_extent);
    } else {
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
        ZamRect rect;
        bbox(rect, text, length);
        width = rect.width;
        height = rect.height;
        descent = static_cast<unsigned>(static_cast<int>(rect.height) + rect.y);
        return;
    }
    XChar2b* chars = ZamToXChar2b(text, length);
    if (!chars)
        return;
    int direction, ascent, fontDescent;
    XCharStruct overall;
    XTextExtents16(xfont_, chars, length, &direction, &ascent, &fontDescent, &overall);
    width = static_cast<unsigned>(overall.width);
    descent = static_cast<unsigned>(std::abs(overall.descent));
    height = static_cast<unsigned>(ascent) + descent;
}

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
    int direction, ascent, descent;
    XCharStruct overall;
    XTextExtents16(xfont_, chars, length, &direction, &ascent, &descent, &overall);
    return overall.ascent + overall.descent;
}
