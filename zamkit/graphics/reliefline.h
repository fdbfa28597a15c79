// ZamReliefLine: a band along a segment, light on one side and dark on the
// other, that looks engraved into the panel (the separator above a
// dialog's buttons).  Its two colours come from the palette's background;
// it holds one lock on each of its two relief palettes, which are the
// display's shared palettes.
#ifndef ZAMKIT_GRAPHICS_RELIEFLINE_H
#define ZAMKIT_GRAPHICS_RELIEFLINE_H

#include <zamkit/graphics/line.h>

class ZamReliefLine : public ZamLine
{
public:
    // A thickness of 0 becomes 1.
    ZamReliefLine(ZamDisplay* display, const ZamPoint& from, const ZamPoint& to,
                  unsigned short thickness, ZamPalette* palette);
    // The line's fields, then the thickness, kept as read.
    ZamReliefLine(ZamInputFile& file, ZamPalette* palette);
    ZamReliefLine(const ZamReliefLine& source);
    ZamReliefLine& operator=(const ZamReliefLine&) = delete;
    ~ZamReliefLine() override;

    // Those that change the background or the line remake the relief.
    void setBackground(ZamColor* color) override;
    void setForeground(ZamColor* color) override;
    void setOverwrite(int overwrite) override;
    void setMode(ZamDrawMode mode) override;
    void setLineStyle(ZamLineStyle* style) override;
    void setLineWidth(unsigned short width) override;
    // Exchanges light and dark, whatever the argument: the band looks
    // raised until the relief is next remade.
    void invert(int) override;
    void draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;
    // Anywhere on the band, thickness on each side of the segment.
    int contains(const ZamPoint& p, const ZamPoint& tp, const ZamTransformer* t) const override;
    void boundingBox(ZamRect& bbox, const ZamTransformer* t) const override;
    ZamGraphic* copy() const override;
    void write(ZamOutputFile& file) const override;

    ZAM_DECLARE_CLASS_INFO(ZamGraphicClassInfo)

public:
    static ZamGraphic* read(ZamInputFile& file, ZamPalette* palette);
    unsigned short getThickness() const { return _thickness; }
    ZamPalette* getLightPalette() const { return _light; }
    ZamPalette* getDarkPalette() const { return _dark; }
    // Remakes the light and dark palettes from the palette's background
    // (half-tone stipples of its colours on a monochrome display).
    void computePalettes();
    // The two quadrilaterals of the band: points 0 to 3 on one side of the
    // segment, 4 to 7 on the other.
    void computePoints(ZamPoint* points, const ZamTransformer* t) const;

protected:
    unsigned short _thickness = 1;
    ZamPalette* _light = nullptr;
    ZamPalette* _dark = nullptr;
};

int z221relfline();

#endif
