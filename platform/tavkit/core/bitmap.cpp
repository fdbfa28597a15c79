// TavBitmap on the GUI toolkit's bitmaps of the director's display, and
// TavCanvas, which draws on a window or a bitmap in make-ups' colours.
#include <tav/bitmap.h>
#include <tav/canvas.h>
#include <tav/director.h>
#include <tav/linestyle.h>
#include <tav/makeup.h>
#include <tav/pattern.h>
#include <tav/rasterfont.h>

#include <zamkit/base/bitmap.h>
#include <zamkit/base/color.h>
#include <zamkit/base/display.h>
#include <zamkit/base/palette.h>

#include <algorithm>
#include <vector>

// Sizes below 1 are raised to 1, and the depth becomes either 1 or 24: a request for 8 gives 24.
TavBitmap::TavBitmap(TavDirector* director, int width, int height, int depth)
    : director_(director),
      bitmap_(new ZamBitmap(director->display(), unsigned(std::max(1, width)),
                            unsigned(std::max(1, height)), (unsigned short)(depth > 1 ? 24 : 1)))
{
    bitmap_->lock();
}

TavBitmap::TavBitmap(TavDirector* director, int width, int height, const unsigned char* bits)
    : director_(director)
{
    width = std::max(1, width);
    height = std::max(1, height);
    // Rows are padded to whole bytes, so a picture 10 wide and 16 high needs 2 * 16 = 32 bytes,
    // and the caller's array must hold that many. The copy lasts only until the constructor ends.
    std::vector<unsigned char> data(bits, bits + std::size_t((width + 7) / 8 * height));
    bitmap_ = new ZamBitmap(director->display(), unsigned(width), unsigned(height), 1,
                            data.data(), 1, 8);
    bitmap_->lock();
}

TavBitmap::TavBitmap(TavDirector* director, ZamBitmap* bitmap, const char* name)
    : director_(director), bitmap_(bitmap), name_(name)
{
    bitmap_->lock();
}

// Both locks taken by this object are given back: the one on the toolkit's bitmap from the
// constructor and the one on the mask from setMask.
TavBitmap::~TavBitmap()
{
    bitmap_->unLock();
    if (mask_)
        mask_->unLock();
}

TavBitmap* TavBitmap::read(TavDirector* director, const char* name)
{
    const char* path =
        director && director->xDisplay() && name ? director->findInPath(name) : nullptr;
    ZamBitmap* bitmap = path ? director->display()->readBitmap(path) : nullptr;
    return bitmap ? new TavBitmap(director, bitmap, name) : nullptr;
}

TavBitmap* TavBitmap::unknown(TavDirector* director)
{
    static const char* const picture[] = {
        "################", "#..............#", "#.....####.....#", "#....##..##....#",
        "#....##..##....#", "#........##....#", "#.......##.....#", "#......##......#",
        "#......##......#", "#......##......#", "#..............#", "#......##......#",
        "#......##......#", "#..............#", "#..............#", "################",
    };
    constexpr int side = 16;
    if (!director || !director->xDisplay())
        return nullptr;
    unsigned char bits[side * side / 8] = {};
    // The lowest bit of a byte is its leftmost pixel and a row takes two bytes. The pixel at x 15,
    // y 1 thus lands in byte 1 * 16 / 8 + 15 / 8 = 3, as bit 7.
    for (int y = 0; y < side; y++)
        for (int x = 0; x < side; x++)
            if (picture[y][x] == '#')
                bits[y * side / 8 + x / 8] |= (unsigned char)(1 << (x % 8));
    auto* bitmap = new TavBitmap(director, side, side, bits);
    bitmap->name_ = "TavUnknownBitmap";
    return bitmap;
}

TavBitmap* TavDirector::bitmap(const char* name, TavView*)
{
    return TavBitmap::read(this, name);
}

// The buffer is shared and may be larger than asked for, and its old contents are not cleared. A
// later call for a larger size drops the director's lock on it, so a caller that keeps it longer
// needs a lock of its own.
TavBitmap* TavDirector::screenBuffer(int width, int height)
{
    if (width <= 0 || height <= 0 || !xDisplay())
        return nullptr;
    if (screenBuffer_ && screenBuffer_->width() >= width && screenBuffer_->height() >= height)
        return screenBuffer_;
    // Grown to hold both the old size and the new, so that callers asking
    // in turn for a wide and a tall picture do not make one each time.
    int w = width, h = height;
    if (screenBuffer_) {
        // With 800 by 100 in hand, a request for 100 by 600 makes 800 by 600, which then serves
        // both.
        w = std::max(w, screenBuffer_->width());
        h = std::max(h, screenBuffer_->height());
        screenBuffer_->unLock();
    }
    screenBuffer_ = new TavBitmap(this, w, h, 24);
    screenBuffer_->lock();
    return screenBuffer_;
}

// The last unlock deletes the object, so it must not be touched afterwards. With a count of 0 the
// call does nothing.
void TavBitmap::unLock()
{
    if (count_ > 0 && --count_ == 0)
        delete this;
}

int TavBitmap::width() const
{
    return int(bitmap_->getWidth());
}

int TavBitmap::height() const
{
    return int(bitmap_->getHeight());
}

int TavBitmap::depth() const
{
    return bitmap_->depth();
}

// Returns 1 on success and 0 when the mask is refused, which leaves the old mask in place. Only
// bitmaps of depth 1 can be masks; null removes the mask, whatever the display answers.
int TavBitmap::setMask(TavBitmap* mask)
{
    if (mask && mask->depth() != 1)
        return 0;
    if (!director_->display()->setMask(bitmap_, mask ? mask->bitmap_ : nullptr) && mask)
        return 0;
    // Locking the new mask before unlocking the old one matters when both are the same bitmap,
    // which could otherwise be deleted here.
    if (mask)
        mask->lock();
    if (mask_)
        mask_->unLock();
    mask_ = mask;
    return 1;
}

TavCanvas::TavCanvas(TavDirector* director, ZamPort* port) : director_(director), port_(port) {}

// No lock is taken on the bitmap, so the caller has to keep it alive while the canvas draws on it.
TavCanvas::TavCanvas(TavBitmap* bitmap) : director_(bitmap->director()), port_(bitmap->zam()) {}

// Calls nest: only the outermost prepare opens the drawing and only its matching end closes it, so
// a routine may bracket its own drawing inside that of its caller.
void TavCanvas::prepare(const Tav2dRegion*)
{
    if (open_++ == 0)
        director_->display()->openDrawing(port_, nullptr);
}

void TavCanvas::end()
{
    if (open_ > 0 && --open_ == 0)
        director_->display()->closeDrawing();
}

// The display's palettes are shared and their cache leaves the draw mode
// and the overwrite flag out of the key, so a make-up's own are set on the
// palette for one drawing only: a pen lives until the end of the drawing
// call it is handed to, then gives the palette its own values back.
class TavCanvas::Pen
{
public:
    // The palette's present values are saved before the make-up's are set. Without a make-up
    // nothing is changed and the destructor writes back what was there.
    Pen(ZamPalette* palette, const TavMakeUp* makeUp)
        : palette_(palette), mode_(palette->getMode()), overwrite_(palette->getOverwrite())
    {
        if (makeUp) {
            palette_->setMode(ZamDrawMode(makeUp->mode()));
            palette_->setOverwrite(makeUp->overwrite() != 0);
        }
    }
    ~Pen()
    {
        palette_->setMode(mode_);
        palette_->setOverwrite(overwrite_);
    }
    // A copy would put the old values back a second time, possibly in the middle of another
    // drawing.
    Pen(const Pen&) = delete;
    Pen& operator=(const Pen&) = delete;
    // The conversion lets palette() stand directly as an argument of a drawing call. The temporary
    // pen is destroyed at the end of that full expression, after the call has returned. Storing
    // only the converted pointer would lose the make-up's mode before the drawing.
    operator ZamPalette*() const { return palette_; }

private:
    ZamPalette* palette_;
    ZamDrawMode mode_;
    int overwrite_;
};

TavCanvas::Pen TavCanvas::palette(const TavMakeUp* makeUp, int fill) const
{
    ZamDisplay* display = director_->display();
    auto zamColor = [display](const TavColor* c) -> ZamColor* {
        if (!c)
            return nullptr;
        auto component = [](float v) {
            // Adding 0.5 rounds to the nearest step: 0.5 becomes 32768. The clamp keeps values
            // outside 0 to 1 from overflowing the 16 bits, so 1.2 gives 65535.
            return (unsigned short)(std::clamp(v, 0.0f, 1.0f) * 65535 + 0.5f);
        };
        return display->getColor(component(c->rgb().red), component(c->rgb().green),
                                 component(c->rgb().blue));
    };
    ZamColor* fg = zamColor(makeUp ? makeUp->foreground : nullptr);
    ZamColor* bg = zamColor(makeUp ? makeUp->background : nullptr);
    if (!fg)
        fg = display->getColor("black");
    // The drawing colour is settled in rising precedence: the make-up's foreground or else black,
    // then its background for a fill, then the canvas's own color_, which overrides both.
    if (fill && bg)
        fg = bg;
    if (color_)
        fg = color_;
    // A negative width is raised to 0 before the cast, which would otherwise turn -1 into 65535.
    // Without a make-up the width is 1.
    unsigned short width = (unsigned short)(makeUp ? std::max(0, makeUp->lineWidth) : 1);
    ZamLineStyle* dashes =
        makeUp && makeUp->lineStyle ? display->getLineStyle(makeUp->lineStyle->getName()) : nullptr;
    ZamPattern* stipple =
        makeUp && makeUp->pattern ? display->getPattern(makeUp->pattern->getName()) : nullptr;
    ZamFont* font = makeUp && makeUp->rasterFont ? makeUp->rasterFont->zam() : nullptr;
    // A pattern paints its set bits only, leaving what lies below.
    return Pen(display->getPalette(bg, fg, stipple, nullptr, font, dashes, width,
                                   stipple ? ZamFillMaskPattern : ZamFillPattern, ZamArcPie,
                                   ZamEvenOddRule),
               makeUp);
}

namespace {

ZamPoint zamPoint(const Tav2dPoint& p)
{
    return ZamPoint(p.x, p.y);
}

ZamRect zamRect(const Tav2dRect& r)
{
    // Negative sizes become 0 first, since the conversion to unsigned would make them enormous.
    return ZamRect(r.x, r.y, unsigned(std::max(0, r.width)), unsigned(std::max(0, r.height)));
}

} // namespace

int TavCanvas::width() const
{
    return port_ ? int(port_->getWidth()) : 0;
}

int TavCanvas::height() const
{
    return port_ ? int(port_->getHeight()) : 0;
}

void TavCanvas::line(const TavMakeUp* makeUp, const Tav2dPoint& from, const Tav2dPoint& to)
{
    director_->display()->drawLine(port_, palette(makeUp, 0), zamPoint(from), zamPoint(to));
}

void TavCanvas::polyLine(const TavMakeUp* makeUp, unsigned count, const Tav2dPoint* points)
{
    // The points are joined in sequence without closing the figure: 4 points give 3 lines, and
    // fewer than 2 give none. Each segment is a drawing of its own with its own pen.
    for (unsigned i = 1; i < count; i++)
        line(makeUp, points[i - 1], points[i]);
}

void TavCanvas::polygon(const TavMakeUp* makeUp, unsigned count, const Tav2dPoint* points)
{
    if (count < 3 || !points)
        return;
    std::vector<ZamPoint> corners;
    for (unsigned i = 0; i < count; i++)
        corners.emplace_back(points[i].x, points[i].y);
    // The interior is painted with fill 0, hence in the foreground colour, whereas a filled
    // rectangle takes the make-up's background. Where the outline crosses itself, the even-odd
    // rule set in palette() decides what is inside.
    director_->display()->fillPolyLine(port_, palette(makeUp, 0), corners.size(), corners.data());
}

void TavCanvas::rectangle(const TavMakeUp* makeUp, const Tav2dRect& rect, int fill)
{
    if (fill)
        director_->display()->fillRectangle(port_, palette(makeUp, 1), zamRect(rect));
    else
        director_->display()->drawRectangle(port_, palette(makeUp, 0), zamRect(rect));
}

void TavCanvas::arc(const TavMakeUp* makeUp, const Tav2dRect& rect, float start, float extent)
{
    director_->display()->drawArc(port_, palette(makeUp, 0), zamRect(rect), start, extent);
}

void TavCanvas::string(const TavMakeUp* makeUp, const Tav2dPoint& point, const char* text,
                       int length)
{
    if (!text)
        return;
    director_->display()->drawString(port_, palette(makeUp, 0), zamPoint(point), text, length,
                                     ZamPosLeft);
}

void TavCanvas::bitblit(const TavMakeUp* makeUp, const TavBitmap* bitmap, const Tav2dRect& rect,
                        const Tav2dPoint& point)
{
    if (!bitmap)
        return;
    ZamDisplay* display = director_->display();
    // A bitmap with a mask, or one of depth 1, takes the transparent copy; a deep bitmap without a
    // mask is copied as a plain area.
    if (bitmap->getMask() || bitmap->depth() == 1)
        display->copyTransparentArea(port_, palette(makeUp, 0), bitmap->zam(), zamRect(rect),
                                     zamPoint(point));
    else
        display->copyArea(port_, palette(makeUp, 0), bitmap->zam(), zamRect(rect),
                          zamPoint(point));
}
