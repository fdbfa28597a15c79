// Patterns, line styles and cursors of a display: their lists, lookups by
// name, and the stock resources every display makes at start-up, each
// locked once so that it lives as long as the display.
#include <zamkit/base/display.h>

#include <zamkit/base/bitmap.h>
#include <zamkit/base/color.h>
#include <zamkit/base/cursor.h>
#include <zamkit/base/error.h>
#include <zamkit/base/linestyle.h>
#include <zamkit/base/list.h>
#include <zamkit/base/pattern.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <strings.h>

namespace {

// The first resource of the list whose name equals the text, ignoring case
// unless the comparison is given.
template <typename Resource>
Resource* findByName(const ZamList* list, const char* name,
                     int (*compare)(const char*, const char*) = strcasecmp)
{
    if (!list || !name)
        return nullptr;
    for (ZamLink* link = list->first(); link; link = link->next) {
        // The list holds untyped pointers, so the template argument must match what was put into
        // it.
        auto* resource = static_cast<Resource*>(link->value);
        if (resource->getName() && compare(resource->getName(), name) == 0)
            return resource;
    }
    return nullptr;
}

// Equal when the first count bytes are; a count of 0 is equal.
bool sameDashes(const unsigned char* a, const unsigned char* b, unsigned short count)
{
    // This comes before the pointer tests, since a solid style may have a null dash list on one
    // side only.
    if (count == 0)
        return true;
    // With a positive count, a missing list equals only another missing list; memcmp must not see
    // null.
    if (!a || !b)
        return a == b;
    return std::memcmp(a, b, count) == 0;
}

// One entry of the table below, which initPatterns expands to a 16 by 16 bitmap. The rows must not
// be empty, because the expansion starts again from the first one.
struct StockPattern
{
    const char* name;
    // 16-bit rows, the row's first byte in the high byte; a shorter list
    // repeats down the 16 rows.
    std::initializer_list<uint16_t> rows;
};

// The first sixteen fill the stock slots, in this order.
const StockPattern stockPatterns[] = {
    {"solid", {0xFFFF}},
    {"clear", {0x0000}},
    {"dark4", {0x7F7F, 0xFFFF, 0xFFFF, 0xFFFF, 0xF7F7, 0xFFFF, 0xFFFF, 0xFFFF}},
    {"dark3", {0x7777, 0xFFFF, 0xDDDD, 0xFFFF}},
    {"dark2", {0xAAAA, 0xFFFF, 0x5555, 0xFFFF}},
    {"dark1", {0xFAAA, 0x57D5, 0xAABE, 0xF555, 0xAFAA, 0x557D, 0xEAAB, 0x5F55, 0xAAFA, 0xD557,
               0xBEAA, 0x55F5, 0xAAAF, 0x7D55, 0xABEA, 0x555F}},
    {"gray", {0xAAAA, 0x5555}},
    {"light1", {0x0555, 0xA82A, 0x5541, 0x0AAA, 0x5055, 0xAA82, 0x1554, 0xA0AA, 0x5505, 0x2AA8,
                0x4155, 0xAA0A, 0x5550, 0x82AA, 0x5415, 0xAAA0}},
    {"light2", {0x5555, 0x0000, 0xAAAA, 0x0000}},
    {"light3", {0x8888, 0x0000, 0x2222, 0x0000}},
    {"light4", {0x8080, 0x0000, 0x0000, 0x0000, 0x0808, 0x0000, 0x0000, 0x0000}},
    {"diaglr", {0x8888, 0x4444, 0x2222, 0x1111}},
    {"diagrl", {0x1111, 0x2222, 0x4444, 0x8888}},
    {"horiz", {0xFFFF, 0x0000}},
    {"vert", {0x5555}},
    {"cross", {0xFFFF, 0x8888, 0x8888, 0x8888}},
    {"pattern1", {0x7777, 0xDDDD}},
    {"pattern2", {0x7777, 0x3333}},
    {"pattern3", {0x5555, 0xFFFF}},
    {"pattern4", {0x5858, 0x8585}},
    {"pattern5", {0x1111, 0xFFFF}},
    {"pattern6", {0x0808, 0x1C1C, 0x2222, 0xC1C1, 0x8080, 0x0101, 0x0202, 0x0404}},
    {"pattern7", {0xF8F8, 0x7474, 0x2222, 0x4747, 0x8F8F, 0x1717, 0x2222, 0x7070}},
    {"pattern8", {0x8080, 0x8080, 0x4141, 0x3E3E, 0x0808, 0x0808, 0x1414, 0xE3E3}},
    {"pattern9", {0x8888, 0x2222}},
    {"pattern10", {0x7777, 0xDDDD}},
    {"pattern11", {0x5555, 0xFFFF}},
    {"pattern12", {0x7777, 0xFFFF}},
};

// The dashes are lengths in pixels that alternate between drawn and skipped, starting with drawn.
// An empty list means a solid line.
struct StockLineStyle
{
    const char* name;
    std::initializer_list<unsigned char> dashes;
};

// The position in this table is the slot number. initLineStyles stores every entry without a bound
// test, so the length must agree with the 8 slots that getStockLineStyle serves.
const StockLineStyle stockLineStyles[] = {
    {"solid", {}},
    {"dot", {4, 4}},
    {"dash", {8, 8}},
    {"dashdot", {8, 4, 4, 4}},
    {"dashdoubledot", {8, 4, 4, 4, 4}},
    {"alternate", {1, 1}},
    {"doubledot", {4, 4, 4, 12}},
    {"longdash", {12, 4}},
};

// Here too the position is the slot, and the length must agree with the 7 slots of getStockCursor.
// Names are matched by exact case in getCursor.
const char* const stockCursorNames[] = {"default", "wait",  "cross",  "xterm",
                                        "sizing",  "hsizing", "vsizing"};

// A null colour gives a zeroed record, which cursors show as black, since X takes cursor colours
// from the red, green and blue values.
XColor xcolorOf(const ZamColor* color)
{
    XColor x{};
    if (color) {
        x.pixel = color->getIndex();
        color->getRGB(x.red, x.green, x.blue);
        x.flags = DoRed | DoGreen | DoBlue;
    }
    return x;
}

} // namespace

int ZamGetVersion()
{
    return 221;
}

ZamPattern* ZamDisplay::getPattern(const char* name) const
{
    return findByName<ZamPattern>(patterns_, name);
}

ZamColorPattern* ZamDisplay::getColorPattern(const char* name) const
{
    return findByName<ZamColorPattern>(colorPatterns_, name);
}

// Slot 0 is "solid" and slot 15 is "cross"; the patterns from "pattern1" on have no slot. A slot
// out of range gives null.
ZamPattern* ZamDisplay::getStockPattern(int slot) const
{
    return slot >= 0 && slot < 16 ? stockPatterns_[slot] : nullptr;
}

// Only unlinks the pattern and does not destroy it. The list may be null, in which case there is
// nothing to do.
void ZamDisplay::removePattern(ZamPattern* pattern)
{
    if (patterns_)
        patterns_->remove(pattern);
}

void ZamDisplay::removeColorPattern(ZamColorPattern* pattern)
{
    if (colorPatterns_)
        colorPatterns_->remove(pattern);
}

// Reuses a style with the same dashes and offset, else makes one. Dashes 4, 4 with offset 2 do not
// match the stock "dot" style, which has offset 0. The list must exist before the first call.
ZamLineStyle* ZamDisplay::getLineStyle(unsigned short count, const unsigned char* dashes,
                                       unsigned short offset)
{
    for (ZamLink* link = lineStyles_->first(); link; link = link->next) {
        auto* style = static_cast<ZamLineStyle*>(link->value);
        if (style->getDashCount() == count && style->getDashOffset() == offset &&
            sameDashes(style->getDashes(), dashes, count))
            return style;
    }
    return new ZamLineStyle(this, count, dashes, offset);
}

ZamLineStyle* ZamDisplay::getLineStyle(const char* name) const
{
    return findByName<ZamLineStyle>(lineStyles_, name);
}

ZamLineStyle* ZamDisplay::getStockLineStyle(int slot) const
{
    return slot >= 0 && slot < 8 ? stockLineStyles_[slot] : nullptr;
}

// Appending keeps older styles in front, so the searches above prefer them to later equals. A line
// style has no X resource to create.
int ZamDisplay::makeLineStyle(ZamLineStyle* style)
{
    lineStyles_->append(style);
    return 1;
}

void ZamDisplay::removeLineStyle(ZamLineStyle* style)
{
    if (lineStyles_)
        lineStyles_->remove(style);
}

// Looks among the existing cursors first, then tries the name as a glyph of the cursor font. Null
// means that the name is unknown or that X gave no cursor.
ZamCursor* ZamDisplay::getCursor(const char* name)
{
    if (!name)
        return nullptr;
    if (ZamCursor* cursor = findByName<ZamCursor>(cursors_, name, std::strcmp))
        return cursor;
    // Testing the name first avoids constructing a cursor that could not get a glyph.
    if (ZamCursorGlyph(name) < 0)
        return nullptr;
    auto* cursor = new ZamCursor(this, name);
    if (!cursor->getXCursor()) {
        delete cursor;
        return nullptr;
    }
    return cursor;
}

ZamCursor* ZamDisplay::getStockCursor(int slot) const
{
    return slot >= 0 && slot < 7 ? stockCursors_[slot] : nullptr;
}

// Without a cursor of its own, the window shows that of its parent.
void ZamDisplay::setCursor(ZamPort* port, ZamCursor* cursor)
{
    if (cursor)
        XDefineCursor(xdisplay_, port->getDrawable(), cursor->getXCursor());
    else
        XUndefineCursor(xdisplay_, port->getDrawable());
}

// The X cursor is changed in place, so each window that uses it shows the new colours.
void ZamDisplay::recolorCursor(ZamCursor* cursor, const ZamColor* foreground,
                               const ZamColor* background)
{
    XColor fore = xcolorOf(foreground);
    XColor back = xcolorOf(background);
    XRecolorCursor(xdisplay_, cursor->getXCursor(), &fore, &back);
}

// Makes a cursor from the glyph its name stands for, so the name must be set before the call. On
// an unknown name the cursor gets id 0, stays out of the list and the result is 0.
int ZamDisplay::makeCursor(ZamCursor* cursor)
{
    int glyph = ZamCursorGlyph(cursor->getName());
    if (glyph < 0) {
        cursor->cursor_ = 0;
        return 0;
    }
    cursor->cursor_ = XCreateFontCursor(xdisplay_, static_cast<unsigned int>(glyph));
    // Inserted at the front, so a search by name meets the newest cursor first.
    cursors_->insert(cursor, 0);
    return 1;
}

// Makes a cursor from bitmaps, with x, y as its hot spot, which X requires to lie inside the
// shape. Without a mask, all pixels of the shape are drawn, its 0 bits in the background colour.
int ZamDisplay::makeCursor(ZamCursor* cursor, long x, long y, ZamBitmap* shape, ZamBitmap* mask)
{
    // Cleared first, so that each failing return leaves an id that freeCursor skips.
    cursor->cursor_ = 0;
    if (!shape || shape->depth() != 1 || (mask && mask->depth() != 1)) {
        ZamFatalError("&ZamDMCBitmapsMustBeMono");
        return 0;
    }
    XColor fore = xcolorOf(defaultForeground_);
    XColor back = xcolorOf(defaultBackground_);
    cursor->cursor_ = XCreatePixmapCursor(
        xdisplay_, shape->getDrawable(), mask ? mask->getDrawable() : None, &fore, &back,
        static_cast<unsigned int>(x), static_cast<unsigned int>(y));
    if (!cursor->cursor_) {
        ZamFatalError("&ZamDMCCouldntCreate");
        return 0;
    }
    cursors_->insert(cursor, 0);
    return 1;
}

// Resetting the id makes a second call do nothing. The cursor stays in the list until
// removeCursor.
void ZamDisplay::freeCursor(ZamCursor* cursor)
{
    if (cursor->cursor_)
        XFreeCursor(xdisplay_, cursor->cursor_);
    cursor->cursor_ = 0;
}

void ZamDisplay::removeCursor(ZamCursor* cursor)
{
    if (cursors_)
        cursors_->remove(cursor);
}

void ZamDisplay::initPatterns()
{
    int slot = 0;
    for (const StockPattern& stock : stockPatterns) {
        unsigned char data[32];
        auto row = stock.rows.begin();
        // A list of 4 rows fills bitmap rows 0 to 3, then at i = 4 starts again, and so is used
        // four times. The test stands before the read, so the end of the list is never read.
        for (int i = 0; i < 16; i++, row++) {
            if (row == stock.rows.end())
                row = stock.rows.begin();
            // Each row becomes two bytes, high byte first: 0xFAAA as the first row gives data[0] =
            // 0xFA and data[1] = 0xAA.
            data[2 * i] = static_cast<unsigned char>(*row >> 8);
            data[2 * i + 1] = static_cast<unsigned char>(*row & 0xFF);
        }
        auto* pattern = new ZamPattern(this, 16, 16, data);
        pattern->lock();
        pattern->setName(stock.name);
        // Later patterns are made, locked and named as well, but there is no slot left for them.
        if (slot < 16)
            stockPatterns_[slot++] = pattern;
    }
}

void ZamDisplay::initLineStyles()
{
    int slot = 0;
    for (const StockLineStyle& stock : stockLineStyles) {
        auto count = static_cast<unsigned short>(stock.dashes.size());
        // The solid style has no dashes, and an empty list has no first element to point at, so
        // null is passed.
        auto* style = new ZamLineStyle(this, count, count ? stock.dashes.begin() : nullptr, 0);
        style->lock();
        style->setName(stock.name);
        stockLineStyles_[slot++] = style;
    }
}

// The X server's cursor font always has these glyphs; a slot stays empty
// should one still fail.
void ZamDisplay::initCursors()
{
    int slot = 0;
    for (const char* name : stockCursorNames) {
        ZamCursor* cursor = getCursor(name);
        if (cursor)
            cursor->lock();
        // The slot advances even after a failure, so the remaining names keep their positions.
        stockCursors_[slot++] = cursor;
    }
}
