/*
 * Turns cursor names into glyph numbers of the X cursor font and ties the life of a cursor to its
 * display. Both constructors record the name first and then let the display make the X cursor; the
 * destructor goes back to that display, which must therefore still exist.
 */
#include <zamkit/base/cursor.h>

#include <zamkit/base/display.h>

#include <cstring>

namespace {

struct CursorName
{
    const char* name;
    // Even for every named entry, since the X cursor font keeps the mask of a shape at the odd
    // glyph after it.
    int glyph;
};

// The glyphs of the X cursor font in glyph order, with the toolkit's own
// names beside the glyphs they stand for.
const CursorName cursorNames[] = {
    {"default", 68}, {"x_cursor", 0}, {"arrow", 2}, {"based_arrow_down", 4},
    {"based_arrow_up", 6}, {"boat", 8}, {"bogosity", 10}, {"bottom_left_corner", 12},
    {"bottom_right_corner", 14}, {"bottom_side", 16}, {"bottom_tee", 18}, {"box_spiral", 20},
    {"center_ptr", 22}, {"circle", 24}, {"clock", 26}, {"coffee_mug", 28}, {"cross", 30},
    {"cross_reverse", 32}, {"crosshair", 34}, {"diamond_cross", 36}, {"dot", 38}, {"dotbox", 40},
    {"double_arrow", 42}, {"draft_large", 44}, {"draft_small", 46}, {"draped_box", 48},
    {"exchange", 50}, {"fleur", 52}, {"gobbler", 54}, {"gumby", 56}, {"hand1", 58}, {"hand2", 60},
    {"heart", 62}, {"icon", 64}, {"iron_cross", 66}, {"left_ptr", 68}, {"left_side", 70},
    {"left_tee", 72}, {"leftbutton", 74}, {"ll_angle", 76}, {"lr_angle", 78}, {"man", 80},
    {"middlebutton", 82}, {"mouse", 84}, {"pencil", 86}, {"pirate", 88}, {"plus", 90},
    {"question_arrow", 92}, {"right_ptr", 94}, {"right_side", 96}, {"right_tee", 98},
    {"rightbutton", 100}, {"rtl_logo", 102}, {"sailboat", 104}, {"sb_down_arrow", 106},
    {"sb_h_double_arrow", 108}, {"hsizing", 108}, {"sb_left_arrow", 110}, {"sb_right_arrow", 112},
    {"sb_up_arrow", 114}, {"sb_v_double_arrow", 116}, {"vsizing", 116}, {"shuttle", 118},
    {"sizing", 120}, {"spider", 122}, {"spraycan", 124}, {"star", 126}, {"target", 128},
    {"tcross", 130}, {"top_left_arrow", 132}, {"top_left_corner", 134}, {"top_right_corner", 136},
    {"top_side", 138}, {"top_tee", 140}, {"trek", 142}, {"ul_angle", 144}, {"umbrella", 146},
    {"ur_angle", 148}, {"watch", 150}, {"wait", 150}, {"xterm", 152}, {"beam", 152},
    {nullptr, -1}};

} // namespace

int ZamCursorGlyph(const char* name)
{
    if (!name)
        return -1;
    // Stops at the entry with the null name, so that entry must stay last. Case counts: "wait" and
    // "watch" both give 150, "Watch" gives -1.
    for (const CursorName* entry = cursorNames; entry->name; entry++)
        if (std::strcmp(entry->name, name) == 0)
            return entry->glyph;
    return -1;
}

ZamCursor::ZamCursor(ZamDisplay* display, const char* name) : ZamResource(display)
{
    // Stored before makeCursor, which is handed only the cursor and no name.
    storeName(name);
    display->makeCursor(this);
}

ZamCursor::ZamCursor(ZamDisplay* display, long x, long y, const char* name, ZamBitmap* shape,
                     ZamBitmap* mask)
    : ZamResource(display)
{
    storeName(name);
    display->makeCursor(this, x, y, shape, mask);
}

ZamCursor::~ZamCursor()
{
    // Runs even when no X cursor was made, so both calls must cope with a cursor_ of 0 and an
    // unfiled cursor.
    display_->freeCursor(this);
    display_->removeCursor(this);
}
