// ZamArrowLine: a line with a filled arrow head whose tip stands at a
// fraction of the segment from its start (1 puts the tip on the end).
// The head counts in the box but not in the hit test, which stays the
// segment's.
#ifndef ZAMKIT_GRAPHICS_ARROWLINE_H
#define ZAMKIT_GRAPHICS_ARROWLINE_H

#include <zamkit/graphics/line.h>

class ZamArrowLine : public ZamLine
{
public:
    ZamArrowLine(ZamDisplay* display, const ZamPoint& from, const ZamPoint& to, float position,
                 ZamPalette* palette);
    // The line's fields, then the position, always with a decimal point.
    ZamArrowLine(ZamInputFile& file, ZamPalette* palette);
    ZamArrowLine(const ZamArrowLine&) = default;

    void draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;
    void boundingBox(ZamRect& bbox, const ZamTransformer* t) const override;
    ZamGraphic* copy() const override;
    void write(ZamOutputFile& file) const override;

    ZAM_DECLARE_CLASS_INFO(ZamGraphicClassInfo)

public:
    static ZamGraphic* read(ZamInputFile& file, ZamPalette* palette);
    float getPosition() const { return _position; }

protected:
    float _position = 1;
};

#endif
