// Helpers of the drawing tests: windows made with plain Xlib and wrapped as
// ports, pixels read back as text, and a dump device that records what it
// receives.
#ifndef TESTS_ZAMKIT_RENDER_DRAWTEST_H
#define TESTS_ZAMKIT_RENDER_DRAWTEST_H

#include "../base/resourcetest.h"

#include <zamkit/base/bitmap.h>
#include <zamkit/base/palette.h>
#include <zamkit/base/port.h>
#include <zamkit/base/textstream.h>
#include <zamkit/render/device.h>
#include <zamkit/render/geometrystream.h>
#include <zamkit/render/region.h>
#include <zamkit/render/transformer.h>

#include <X11/extensions/Xcomposite.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace zamtest {

// A mapped top-level window as a port.  Tests run side by side on one
// server, so where the server can, the window keeps its contents off
// screen (redirected), and no other window can hide what was drawn.
class WindowPort : public ZamPort
{
public:
    // The window has no border and takes depth and visual from the root window. The base class is
    // given just the display, so drawable and size are filled in here. The display must outlive
    // the port, because the destructor uses its connection.
    WindowPort(ZamDisplay* display, unsigned int width, unsigned int height,
               unsigned long background = 0)
        : ZamPort(display)
    {
        Display* x = display->getXDisplay();
        XSetWindowAttributes attributes{};
        // Override-redirect keeps a window manager from placing, resizing or decorating the
        // window, so it maps at once and with the size asked for.
        attributes.override_redirect = True;
        attributes.background_pixel = background;
        drawable_ = XCreateWindow(x, display->getRootWindow(), 0, 0, width, height, 0,
                                  CopyFromParent, InputOutput, CopyFromParent,
                                  CWOverrideRedirect | CWBackPixel, &attributes);
        int event, error;
        // Redirection is set before mapping, so the contents go to off-screen storage from the
        // start. In manual mode the server does not paint them onto the screen. Without the
        // extension the window is an ordinary one on top of the others.
        if (XCompositeQueryExtension(x, &event, &error))
            XCompositeRedirectWindow(x, drawable_, CompositeRedirectManual);
        XMapRaised(x, drawable_);
        // After this the window is mapped and filled with its background. Drawing earlier would be
        // lost, and XGetImage fails on a window that is not viewable.
        XSync(x, False);
        // Paint, Outside and Bounds take the area they work on from these two, so they must match
        // the size the window was created with.
        width_ = width;
        height_ = height;
    }
    ~WindowPort() override { XDestroyWindow(display_->getXDisplay(), drawable_); }
};

// Fills the whole port with the pixel value, bypassing the toolkit.
inline void Paint(ZamPort* port, unsigned long value)
{
    // A fresh GC has no clip and the plain copy function, so no state left in the toolkit's own
    // GCs can alter the fill.
    Display* x = port->getDisplay()->getXDisplay();
    GC gc = XCreateGC(x, port->getDrawable(), 0, nullptr);
    XSetForeground(x, gc, value);
    XFillRectangle(x, port->getDrawable(), gc, 0, 0, port->getWidth(), port->getHeight());
    XFreeGC(x, gc);
}

// The pixels of a rectangle of the port, one text a row, each pixel the
// character that the function gives for its value.
inline std::vector<std::string> Rows(const ZamPort* port, const ZamRect& rect,
                                     const std::function<char(unsigned long)>& glyph)
{
    // The rectangle must lie inside the port, or the X server answers XGetImage with an error. On
    // success there are rect.height texts of rect.width characters, and rows[0][0] is the pixel at
    // rect.x, rect.y rather than the port's corner.
    Display* x = port->getDisplay()->getXDisplay();
    XSync(x, False);
    XImage* image = XGetImage(x, port->getDrawable(), rect.x, rect.y, rect.width, rect.height,
                              AllPlanes, ZPixmap);
    std::vector<std::string> rows;
    // A failed read gives an empty list. Outside then returns the empty text and Bounds the
    // default rectangle, just as when no pixel has the value.
    if (!image)
        return rows;
    for (unsigned int py = 0; py < rect.height; py++) {
        std::string row;
        for (unsigned int px = 0; px < rect.width; px++)
            row += glyph(XGetPixel(image, static_cast<int>(px), static_cast<int>(py)));
        rows.push_back(row);
    }
    XDestroyImage(image);
    return rows;
}

// "#" where the pixel is the value, "." elsewhere.
inline std::vector<std::string> Rows(const ZamPort* port, const ZamRect& rect,
                                     unsigned long value)
{
    // A row of four pixels whose middle two hold the value reads ".##.", so a test can write the
    // expected picture as text.
    return Rows(port, rect, [value](unsigned long pixel) { return pixel == value ? '#' : '.'; });
}

// Whether the port holds the value anywhere outside the rectangle (and
// where the first such pixel is).
inline std::string Outside(const ZamPort* port, const ZamRect& rect, unsigned long value)
{
    // Reading from (0, 0) makes text indexes equal port coordinates. The search goes row by row,
    // so the topmost hit is reported, and the leftmost within its row, for example "pixel at 3,
    // 0". An empty text means there is none, which lets a test compare with "" and still see the
    // place when it fails.
    std::vector<std::string> rows =
        Rows(port, ZamRect(0, 0, port->getWidth(), port->getHeight()), value);
    for (int py = 0; py < static_cast<int>(rows.size()); py++)
        for (int px = 0; px < static_cast<int>(rows[py].size()); px++)
            if (rows[py][px] == '#' && !rect.containsPoint(ZamPoint(px, py)))
                return "pixel at " + std::to_string(px) + ", " + std::to_string(py);
    return "";
}

// The smallest rectangle holding every pixel of the value; empty when none.
inline ZamRect Bounds(const ZamPort* port, unsigned long value)
{
    std::vector<std::string> rows =
        Rows(port, ZamRect(0, 0, port->getWidth(), port->getHeight()), value);
    ZamRect bounds;
    bool any = false;
    for (int py = 0; py < static_cast<int>(rows.size()); py++)
        for (int px = 0; px < static_cast<int>(rows[py].size()); px++)
            if (rows[py][px] == '#') {
                // The first hit replaces the default rectangle, so the default's own origin never
                // counts as a point to enclose. Hits at (3, 2) and (5, 4) give ZamRect(3, 2, 3,
                // 3).
                if (!any)
                    bounds = ZamRect(px, py, 1, 1);
                else
                    bounds.add(ZamRect(px, py, 1, 1));
                any = true;
            }
    return bounds;
}

// A dump device that writes each call it receives as one text: the
// operation and its arguments after one blank each, points as "x y",
// arrays as their count and then their elements.
class RecordingDevice : public ZamDevice
{
public:
    // The value is handed back unchanged by isBad, so a test can choose what its caller is told.
    explicit RecordingDevice(int bad = 0) : bad_(bad) {}

    int isBad() override { return bad_; }
    void end() override { record("end"); }
    // The two setClip overloads both take a pointer, so a bare nullptr is ambiguous and a caller
    // must cast it. The two null cases are recorded as different texts.
    void setClip(const ZamRect* rect) const override
    {
        rect ? record("setClip rect", *rect) : record("setClip rect none");
    }
    void setClip(const ZamRegion* region) const override
    {
        // The region appears as its number of rectangles, not their places, so two regions with
        // equal counts give the same text.
        region ? record("setClip region", region->count()) : record("setClip region none");
    }
    void drawPoint(const ZamPalette*, const ZamPoint& p) const override
    {
        record("drawPoint", p);
    }
    // Palettes are left out of every record. The points are turned into text during the call, so
    // the array need not outlive it. Points (1, 2) and (3, 4) give "drawPoints 2 1 2, 3 4".
    void drawPoints(const ZamPalette*, unsigned long count, const ZamPoint* points) const override
    {
        record("drawPoints", count, list(count, points));
    }
    void drawLine(const ZamPalette*, const ZamPoint& a, const ZamPoint& b) const override
    {
        record("drawLine", a, b);
    }
    void drawSegments(const ZamPalette*, unsigned long count, const ZamPoint* from,
                      const ZamPoint* to) const override
    {
        // The starts come first and then the ends, not pair by pair: segments from (0, 0) to (9,
        // 0) and from (5, 5) to (9, 5) give "drawSegments 2 0 0, 5 5 9 0, 9 5".
        record("drawSegments", count, list(count, from), list(count, to));
    }
    void drawPolyLine(const ZamPalette*, unsigned long count, const ZamPoint* points) const override
    {
        record("drawPolyLine", count, list(count, points));
    }
    void drawPolyLine(const ZamPalette*, const ZamPoint& start, unsigned long count,
                      const ZamDeltaPoint*) const override
    {
        // The deltas are neither read nor recorded, so a test of this overload can check the start
        // and the count but not the path.
        record("drawPolyLine deltas", start, count);
    }
    void fillPolyLine(const ZamPalette*, unsigned long count, const ZamPoint* points) const override
    {
        record("fillPolyLine", count, list(count, points));
    }
    void fillPolyLine(const ZamPalette*, const ZamPoint& start, unsigned long count,
                      const ZamDeltaPoint*) const override
    {
        record("fillPolyLine deltas", start, count);
    }
    void drawArc(const ZamPalette*, const ZamRect& r, float start, float range) const override
    {
        // Floats take the stream's default format, so 90.0f is written as "90" and longer
        // fractions are rounded to six significant digits.
        record("drawArc", r, start, range);
    }
    void fillArc(const ZamPalette*, const ZamRect& r, float start, float range) const override
    {
        record("fillArc", r, start, range);
    }
    void drawRectangle(const ZamPalette*, const ZamRect& r) const override
    {
        record("drawRectangle", r);
    }
    void fillRectangle(const ZamPalette*, const ZamRect& r) const override
    {
        record("fillRectangle", r);
    }
    void copyArea(const ZamPalette*, const ZamPort*, const ZamRect& from,
                  const ZamPoint& to) const override
    {
        // The source port is not part of the text; a test that cares which port was copied must
        // check that another way.
        record("copyArea", from, to);
    }
    void copyTransparentArea(const ZamPalette*, const ZamPort*, const ZamRect& from,
                             const ZamPoint& to) const override
    {
        record("copyTransparentArea", from, to);
    }
    void copyStretchedBitmap(const ZamPalette*, const ZamPoint& p, const ZamBitmap*,
                             const ZamTransformer& t, const ZamRect* clip) const override
    {
        // The clip is recorded as present or absent, without its rectangle, and the bitmap is not
        // recorded at all.
        record("copyStretchedBitmap", p, t, clip ? "clip" : "noclip");
    }
    void copyStretchedTransparentBitmap(const ZamPalette*, const ZamPoint& p, const ZamBitmap*,
                                        const ZamTransformer& t,
                                        const ZamRect* clip) const override
    {
        record("copyStretchedTransparentBitmap", p, t, clip ? "clip" : "noclip");
    }
    void drawString(const ZamPalette*, const ZamPoint& p, const char* text, int length,
                    ZamPosition position) const override
    {
        // The text is written up to its terminating zero, not cut at length, so it must be
        // terminated. The length follows as a number of its own, and the position as the number of
        // its enumerator.
        record("drawString", p, text, length, static_cast<int>(position));
    }
    void drawIString(const ZamPalette*, const ZamPoint& p, const char* text, int length,
                     ZamPosition position) const override
    {
        record("drawIString", p, text, length, static_cast<int>(position));
    }
    void drawTransformedString(const ZamPalette*, const char* text, int length,
                               const ZamTransformer& t, const ZamRegion* clip) const override
    {
        // A null clip is recorded as 0, the same as a region whose count is 0.
        record("drawTransformedString", text, length, t, clip ? clip->count() : 0);
    }

    // Mutable because the drawing methods of the device are const and still have to append here.
    // Calls stay in the order received.
    mutable std::vector<std::string> calls;

private:
    // The fold writes a blank and then the value for each argument, from left to right. With no
    // arguments it writes nothing, so end() records exactly "end". Each type passed needs a stream
    // operator.
    template <typename... Values>
    void record(const char* operation, const Values&... values) const
    {
        std::ostringstream text;
        text << operation;
        ((text << ' ' << values), ...);
        calls.push_back(text.str());
    }
    // The separator goes before every point but the first. A count of 0 gives an empty text and
    // reads no pointer; the record then ends in a blank, as in "drawPoints 0 ".
    static std::string list(unsigned long count, const ZamPoint* points)
    {
        std::ostringstream text;
        for (unsigned long i = 0; i < count; i++)
            text << (i ? ", " : "") << points[i];
        return text.str();
    }

    int bad_;
};

} // namespace zamtest

#endif
