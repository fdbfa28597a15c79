// The tip copies the actor's text when the pointer comes to rest, so that
// the GUI toolkit's machinery (timer, window, placing) works on it as on
// any tip; only the size and the drawing are the balloon's own, to show
// several lines and the bitmap.
#include "stage2d/balloontip.h"

#include <tav/actor2d.h>
#include <tav/bitmap.h>
#include <tav/director.h>

#include <zamkit/base/bitmap.h>
#include <zamkit/base/display.h>
#include <zamkit/base/font.h>
#include <zamkit/base/palette.h>
#include <zamkit/render/paletteclip.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace tavkit {

namespace {

// Null or empty text gives no lines at all, which layOut takes as having no text. Otherwise each
// newline ends a line, so "a\n\nb" gives three lines with an empty one between, and "a\n" gives
// "a" and an empty line.
std::vector<std::string> linesOf(const char* text)
{
    std::vector<std::string> lines;
    if (!text || !*text)
        return lines;
    const char* start = text;
    for (const char* p = text;; p++)
        if (*p == '\n' || !*p) {
            lines.emplace_back(start, p);
            if (!*p)
                return lines;
            start = p + 1;
        }
}

} // namespace

// The actor is asked before its label is read, so a text it sets while answering is the one shown.
// Only the answer and the label are kept here; the bitmap is read from the actor again at each
// layout and draw.
void BalloonTip::ask(const ZamPoint& p)
{
    allowed_ = actor_->beforeMappingBalloon(Tav2dPoint(p.x, p.y));
    setLabel(actor_->getBalloonLabel());
}

void BalloonTip::show(ZamView*, ZamRect&)
{
    std::vector<std::string> lines = linesOf(getLabel());
    TavTrace("balloon shown \"%s\"", lines.empty() ? "" : lines.front().c_str());
}

// Works out the whole tip, the text block and the bitmap from the present label, font and bitmap.
// All three boxes are zeroed first, so a refusal by the actor, or neither text nor bitmap, leaves
// them empty.
void BalloonTip::layOut(ZamDisplay* display, ZamRect& all, ZamRect& text, ZamRect& picture) const
{
    all = text = picture = ZamRect(0, 0, 0, 0);
    const TavBitmap* bitmap = actor_->getBalloonBitmap();
    std::vector<std::string> lines = linesOf(getLabel());
    if (!allowed_ || (lines.empty() && !bitmap))
        return;
    ZamPalette* palette = GetPalette(this, display);
    // The block is as wide as its widest line and as high as all lines together; draw steps down
    // by these same heights.
    for (const std::string& line : lines) {
        unsigned w = 0, h = 0, descent = 0;
        palette->getFont()->sizes(line.c_str(), int(line.size()), w, h, descent);
        text.width = std::max(text.width, w);
        text.height += h;
    }
    if (bitmap)
        picture = ZamRect(0, 0, unsigned(bitmap->width()), unsigned(bitmap->height()));
    int position = actor_->getBalloonLabelBitmapPosition();
    // The gap counts only between a text and a bitmap; either one alone gets none.
    unsigned space = lines.empty() || !bitmap ? 0 : actor_->getBalloonLabelBitmapSpace();
    bool across = position == TavLeft || position == TavRight;
    bool along = position == TavTop || position == TavBottom;
    // With the text on the left, a text of 60 by 30, a bitmap of 16 by 16 and a space of 4 give 80
    // by 30: the text at 0,0 and the bitmap at 64,7. A position that is none of the four sides
    // leaves both centred, one over the other.
    unsigned w = across ? text.width + space + picture.width : std::max(text.width, picture.width);
    unsigned h = along ? text.height + space + picture.height
                       : std::max(text.height, picture.height);
    // Centred across the other direction; the text first on its side.
    text.x = int(w - text.width) / 2;
    text.y = int(h - text.height) / 2;
    picture.x = int(w - picture.width) / 2;
    picture.y = int(h - picture.height) / 2;
    if (position == TavLeft)
        text.x = 0, picture.x = int(text.width + space);
    else if (position == TavRight)
        picture.x = 0, text.x = int(picture.width + space);
    else if (position == TavTop)
        text.y = 0, picture.y = int(text.height + space);
    else if (position == TavBottom)
        picture.y = 0, text.y = int(picture.height + space);
    // The margins are added last, so that the centring above works on the contents alone.
    for (ZamRect* r : {&text, &picture})
        r->x += getHMargin(), r->y += getVMargin();
    all = ZamRect(0, 0, w + 2u * getHMargin(), h + 2u * getVMargin());
}

void BalloonTip::boundingBox(ZamRect& rect, ZamDisplay* display) const
{
    ZamRect text, picture;
    layOut(display, rect, text, picture);
}

void BalloonTip::draw(ZamPort* port, const ZamRect& rect, const ZamRegion* clip) const
{
    ZamDisplay* display = port->getDisplay();
    ZamPalette* palette = GetPalette(this, display);
    ZamRect all, text, picture;
    // Nothing is kept from boundingBox, so the layout is worked out again; both go through layOut
    // and so agree.
    layOut(display, all, text, picture);
    palette->lock();
    {
        // The inner block ends the clip before the palette is unlocked.
        ZamPaletteClip clipped(clip, {palette});
        // The palette is inverted for the fill only; the second call turns it back for the
        // outline, the bitmap and the text.
        palette->invert();
        display->fillRectangle(port, palette, rect);
        palette->invert();
        display->drawRectangle(port, palette, rect);
        if (const TavBitmap* bitmap = actor_->getBalloonBitmap())
            display->drawBitmap(port, palette, bitmap->zam(),
                                ZamRect(rect.x + picture.x, rect.y + picture.y, picture.width,
                                        picture.height),
                                clip, ZamPosCenter, 1);
        int y = rect.y + text.y;
        for (const std::string& line : linesOf(getLabel())) {
            unsigned w = 0, h = 0, descent = 0;
            palette->getFont()->sizes(line.c_str(), int(line.size()), w, h, descent);
            // Each line is centred on the middle of the text block, whatever its own width. The
            // point's height is the line's top plus its height less its descent: 11 below the top
            // for a height of 14 and a descent of 3.
            display->drawString(port, palette,
                                ZamPoint(rect.x + text.x + int(text.width) / 2,
                                         y + int(h) - int(descent)),
                                line.c_str(), -1, ZamPosCenter);
            y += int(h);
        }
    }
    palette->unLock();
}

} // namespace tavkit
