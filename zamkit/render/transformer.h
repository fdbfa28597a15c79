// ZamTransformer: an affine transformation of the plane, mapping the
// coordinates of graphic objects to those of a view (zoom, pan, rotation):
// x' = x11 x + x12 y + x0 and y' = x21 x + x22 y + y0.  Coefficients are
// kept in double precision and exchanged as floats; integer results are
// rounded half away from zero.  Two flags let pure translations and
// axis-aligned scalings skip work.  A null transformer means the identity
// wherever one is taken.
#ifndef ZAMKIT_RENDER_TRANSFORMER_H
#define ZAMKIT_RENDER_TRANSFORMER_H

#include <zamkit/base/point.h>
#include <zamkit/render/rect.h>

class ZamTransformer
{
public:
    // Construction.
    ZamTransformer();
    ZamTransformer(float x11, float x12, float x21, float x22, float x0, float y0);
    // Rotation by an angle in degrees about a point; with y growing
    // downwards a positive angle turns clockwise on the screen.
    ZamTransformer(const ZamPoint& center, float angle);
    // Scaling by sx, sy that keeps the point fixed (the origin when null).
    ZamTransformer(float sx, float sy, ZamPoint* center);
    // Translation by the point.
    explicit ZamTransformer(const ZamPoint& translation);

    // Queries.
    bool isBad() const;
    bool isIdentity() const;
    int translationOnly() const { return translationOnly_; }
    int noRotation() const { return noRotation_; }
    double determinant() const { return determinant_; }
    void getValues(float& x0, float& y0) const;
    void getValues(float& x11, float& x12, float& x21, float& x22) const;
    void getValues(float& x11, float& x12, float& x21, float& x22, float& x0, float& y0) const;

    // Changes.
    void setValues(float x0, float y0);
    void setValues(float x11, float x12, float x21, float x22);
    void setValues(float x11, float x12, float x21, float x22, float x0, float y0);
    // Adds a translation after the transformation.
    void translate(float dx, float dy);
    // Scales by sx, sy about the image of (cx, cy).
    void scale(float cx, float cy, float sx, float sy);
    // Follows the transformation by a rotation about (cx, cy).
    void rotate(float cx, float cy, float angle);
    // Becomes this transformation followed by t.
    void compose(const ZamTransformer& t);
    void updateFlags();

    // Applying.  A rectangle is replaced by the span of its two transformed
    // corners (x, y) and (x + width, y + height), also under rotation.
    void apply(ZamPoint& p) const;
    void apply(ZamFloatPoint& p) const;
    void apply(ZamRect& r) const;
    // Transforms a displacement: the translation is never added.
    void deltaApply(ZamPoint& p) const;
    // Inverse mappings; a singular transformer warns, leaves the argument
    // and answers 0.
    int inverse(ZamPoint& p) const;
    int inverse(ZamFloatPoint& p) const;
    int inverse(ZamRect& r) const;
    // Answers 0 silently for a singular transformer, leaving out alone.
    int computeInverse(ZamTransformer& out) const;

private:
    // A point through the transformer and back, unrounded.
    void imageOf(double x, double y, double& u, double& v) const;
    void inverseOf(double x, double y, double& u, double& v) const;

    double x11_, x12_, x21_, x22_;
    double x0_, y0_;
    double determinant_;
    int translationOnly_;
    int noRotation_;
};

// Rounds half away from zero: 2.5 gives 3, -2.5 gives -3.
int ZamRound(double v);

#endif
