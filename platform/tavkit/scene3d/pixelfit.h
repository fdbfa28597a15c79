// Fitting stroke text to the pixels it is drawn on, as a hinted font is:
// a label that stands upright in the window gets capitals a whole number
// of pixels high and each glyph's base point on a pixel centre.  Text a
// few pixels high then keeps its shapes wherever it lies: the top and the
// bottom of every "0" fall on the rows of the cap line and the base line,
// instead of rounding to a single pixel above or below its sides.  A label
// seen at a slant, turned, or receding in depth is drawn as it is.
#ifndef TAVKIT_PIXELFIT_H
#define TAVKIT_PIXELFIT_H

#include <tav/types.h>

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
};

} // namespace tavkit

#endif
