// ZamLine: a straight segment between two points, drawn with the line
// attributes of its palette.  Its hit test is the toolkit's line
// tolerance around the segment, and its box is at least one pixel wide
// and high, the line width not counted.  ZamArrowLine and ZamReliefLine
// derive from it and keep its hit test, transformation and symmetry.
#ifndef ZAMKIT_GRAPHICS_LINE_H
#define ZAMKIT_GRAPHICS_LINE_H

#include <zamkit/base/palette.h>
#include <zamkit/graphics/simplegraphic.h>

class ZamLine : public ZamSimpleGraphic
{
public:
    // The display's default palette when none is given.
    ZamLine(ZamDisplay* display, const ZamPoint& from, const ZamPoint& to, ZamPalette* palette);
    // "fromx fromy tox toy".
    ZamLine(ZamInputFile& file, ZamPalette* palette);
    ZamLine(const ZamLine&) = default;

    void draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;
    int contains(const ZamPoint& p, const ZamPoint& tp, const ZamTransformer* t) const override;
    void boundingBox(ZamRect& bbox, const ZamTransformer* t) const override;
    void applyTransform(const ZamTransformer* t) override;
    // Exchanges coordinates of the two ends: x for ZamVertical, y for
    // ZamHorizontal, both ends for ZamPosCenter.
    void symmetry(ZamPosition direction) override;
    ZamGraphic* copy() const override;
    void write(ZamOutputFile& file) const override;
    // "(ZamLine: fx fy tx ty x y w h)".
    void print(std::ostream& out, int level) const override;

    ZAM_DECLARE_CLASS_INFO(ZamGraphicClassInfo)

public:
    static ZamGraphic* read(ZamInputFile& file, ZamPalette* palette);
    const ZamPoint& getFrom() const { return _from; }
    const ZamPoint& getTo() const { return _to; }

protected:
    // Both ends through the transformer, when there is one.
    void ends(const ZamTransformer* t, ZamPoint& from, ZamPoint& to) const;
    // Draws with the palette's clip set from the region.
    template <typename Draw>
    void drawClipped(const ZamPalette* palette, const ZamRegion* clip, Draw draw) const
    {
        if (clip)
            palette->setClip(clip);
        draw();
        if (clip)
            palette->setClip(static_cast<const ZamRect*>(nullptr));
    }

    ZamPoint _from;
    ZamPoint _to;
};

// The smallest box that holds the points, each side the difference of the
// extreme coordinates.
ZamRect ZamBoxOfPoints(unsigned long count, const ZamPoint* points);

// Registers ZamLine and ZamArrowLine.
int z221lineobj();

#endif
