// ZamRectangle, the outline of an axis-aligned rectangle, and
// ZamFilledRectangle, the same rectangle filled.  The outline is hit only
// near its edges (within the line tolerance of ZamPointInLine); the
// filled rectangle everywhere inside, its far edges included.  A
// transformation never collapses either to no width or height.
#ifndef ZAMKIT_GRAPHICS_RECTANGLE_H
#define ZAMKIT_GRAPHICS_RECTANGLE_H

#include <zamkit/graphics/simplegraphic.h>

class ZamRectangle : public ZamSimpleGraphic
{
public:
    ZamRectangle(ZamDisplay* display, const ZamRect& rect, ZamPalette* palette);
    ZamRectangle(ZamInputFile& file, ZamPalette* palette);
    ZamRectangle(const ZamRectangle&) = default;

    void draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;
    int contains(const ZamPoint& p, const ZamPoint& tp, const ZamTransformer* t) const override;
    void boundingBox(ZamRect& bbox, const ZamTransformer* t) const override;
    void applyTransform(const ZamTransformer* t) override;
    ZamGraphic* copy() const override;
    // "x y width height".
    void write(ZamOutputFile& file) const override;

    ZAM_DECLARE_CLASS_INFO(ZamGraphicClassInfo)

public:
    static ZamGraphic* read(ZamInputFile& file, ZamPalette* palette);
    const ZamRect& getRect() const { return _rect; }
    void setRect(const ZamRect& rect) { _rect = rect; }

protected:
    // The stored rectangle through the transformer.
    ZamRect transformed(const ZamTransformer* t) const;
    // Draws the rectangle given with the palette's clip set from the region.
    template <typename Draw>
    void drawClipped(const ZamRegion* clip, Draw draw) const;

    ZamRect _rect;
};

class ZamFilledRectangle : public ZamRectangle
{
public:
    using ZamRectangle::ZamRectangle;
    ZamFilledRectangle(const ZamFilledRectangle&) = default;

    void draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;
    int contains(const ZamPoint& p, const ZamPoint& tp, const ZamTransformer* t) const override;
    ZamGraphic* copy() const override;

    ZAM_DECLARE_CLASS_INFO(ZamGraphicClassInfo)

public:
    static ZamGraphic* read(ZamInputFile& file, ZamPalette* palette);
};

int z221rectobj();

#endif
