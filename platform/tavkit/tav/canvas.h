// TavCanvas: 2D drawing on a stage's window or on a bitmap, in the colours
// of make-ups (the foreground, else black; the background fills) and in
// their draw modes.  Hooks get the stage's canvas; a program draws off
// screen on a bitmap's.
#ifndef TAV_CANVAS_H
#define TAV_CANVAS_H

#include <tav/types.h>

class TavBitmap;
class TavDirector;
class TavMakeUp;
class ZamColor;
class ZamPalette;
class ZamPort;
struct Tav2dRect;

class TavCanvas
{
public:
    TavCanvas(TavDirector* director, ZamPort* port);
    explicit TavCanvas(TavBitmap* bitmap);

    // Drawing goes through prepare .. end; the region is not used, the
    // whole port is drawn on.
    void prepare(const Tav2dRegion*);
    void end();

    void line(const TavMakeUp* makeUp, const Tav2dPoint& from, const Tav2dPoint& to);
    void polyLine(const TavMakeUp* makeUp, unsigned count, const Tav2dPoint* points);
    // The closed polygon filled in the foreground (and the pattern).
    void polygon(const TavMakeUp* makeUp, unsigned count, const Tav2dPoint* points);
    // Filled in the background when fill is non-zero.
    void rectangle(const TavMakeUp* makeUp, const Tav2dRect& rect, int fill);
    // Angles in degrees, counter-clockwise from three o'clock.
    void arc(const TavMakeUp* makeUp, const Tav2dRect& rect, float start, float extent);
    // The point is the left end of the base line; a negative length draws
    // up to the terminating zero.  The make-up's raster font, else the
    // display's.
    void string(const TavMakeUp* makeUp, const Tav2dPoint& point, const char* text,
                int length = -1);
    // Copies the rectangle of the bitmap to the point, only where its mask
    // is set when it has one.
    void bitblit(const TavMakeUp* makeUp, const TavBitmap* bitmap, const Tav2dRect& rect,
                 const Tav2dPoint& point);

    // Draws in the colour given where the make-ups give theirs (or none),
    // keeping their line width, style and pattern; null goes back to
    // theirs.
    void useColor(ZamColor* color) { color_ = color; }

    ZamPort* port() const { return port_; }
    // The size of what it draws on, in pixels.
    int width() const;
    int height() const;

private:
    class Pen;
    Pen palette(const TavMakeUp* makeUp, int fill) const;
    TavDirector* director_;
    ZamPort* port_;
    ZamColor* color_ = nullptr;
    int open_ = 0;
};

#endif
