// Fitting stroke text to the pixels it is drawn on, as a hinted font is:
// a label that stands upright in the window gets capitals a whole number
// of pixels high, each glyph's base point on a pixel centre, and every
// point of its strokes on a pixel centre too, the glyph's leftmost and
// rightmost strokes on the columns nearest them.  Text a few pixels high
// then keeps its shapes wherever it lies: the top and the bottom of every
// "0" fall on the rows of the cap line and the base line, and its two
// sides are alike, where the strokes drawn where they lay gave a "0" five
// pixels high square corners on the side nearer a column: a "D".  A
// column is kept clear between neighbours, which a cell less than five
// pixels wide would otherwise close.  Drawn a pixel wide, a glyph's
// strokes are rasterised here, so that rounding closes none of its
// openings: the hook of a "6" stays off its bowl.  A label seen at a
// slant, turned, or receding in depth is drawn as it is.
#ifndef TAVKIT_PIXELFIT_H
#define TAVKIT_PIXELFIT_H

#include <tav/types.h>

#include <vector>

namespace tavkit {

class PixelFit
{
public:
    // The label's origin, its unit base and up directions and its capitals'
    // height, in the frame of GL's current model-view matrix; the window
    // mapping is GL's current one.
    PixelFit(const Tav3dPoint& origin, const Tav3dVector& base, const Tav3dVector& up,
             float height);

    // The factor of the glyphs' size: 1 when the label is drawn as it is.
    float scale() const { return scale_; }
    // Moves a glyph's base point, given along the base and up directions
    // from the origin, onto the centre of the pixel that it lies in.
    void snap(float& along, float& up) const;

    // A point of a glyph's strokes, along and up from the origin.
    struct Point
    {
        float along, up;
    };
    // Moves the points of the label's next glyph, whose base point is
    // given, onto pixel centres.  Glyphs come in the order they are laid
    // out.
    void fitGlyph(const Point& origin, std::vector<std::vector<Point>>& strokes);
    // The centres of the pixels that draw a fitted glyph's strokes one
    // pixel wide, with no more counters than the glyph's design has
    // (core/strokeraster.h; -1 leaves them as they come).  Empty when the
    // label is drawn as it is, or the glyph is too large to be drawn so.
    std::vector<Point> pixels(const std::vector<std::vector<Point>>& strokes,
                              int designedCounters) const;

private:
    Tav3dPoint place(float along, float up) const;
    // The window pixel of a point, y going up; false behind the eye.
    bool project(const Tav3dPoint& p, float& x, float& y) const;

    Tav3dPoint origin_;
    Tav3dVector base_, up_;
    float model_[16], projection_[16];
    int viewport_[4];
    float scale_ = 1;
    // Pixels per unit along and up; 0 when the label is drawn as it is.
    float pixelsAlong_ = 0, pixelsUp_ = 0;
    // The origin's window pixel.
    float originX_ = 0, originY_ = 0;
    // The glyph fitted last: its base point's window pixel and the column
    // of its rightmost pixel.
    bool fittedOne_ = false;
    Point last_{0, 0};
    float lastRightColumn_ = 0;
};

} // namespace tavkit

#endif
