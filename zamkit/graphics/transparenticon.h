// ZamTransparentIcon: an icon drawn through the one-bit mask of its
// bitmap, so that the background shows where the mask is clear.  A
// bitmap of depth 1 is its own mask.  Hit tests ignore the mask.  An icon
// whose mask cannot be made holds no bitmap and draws nothing.
#ifndef ZAMKIT_GRAPHICS_TRANSPARENTICON_H
#define ZAMKIT_GRAPHICS_TRANSPARENTICON_H

#include <zamkit/graphics/icon.h>

class ZamTransparentIcon : public ZamIcon
{
public:
    // The mask comes from the bitmap: its own mask applied again, or one
    // computed from its transparent pixel value.
    ZamTransparentIcon(ZamDisplay* display, const ZamPoint& position, ZamBitmap* bitmap,
                       ZamPalette* palette);
    // The mask given is attached to the bitmap.
    ZamTransparentIcon(ZamDisplay* display, const ZamPoint& position, ZamBitmap* bitmap,
                       ZamBitmap* mask, ZamPalette* palette);
    // The icon's fields, then the mask's name in double quotes when the
    // mask does not come from the bitmap's own pixels.
    ZamTransparentIcon(ZamInputFile& file, ZamPalette* palette);
    ZamTransparentIcon(const ZamTransparentIcon&) = default;

    void draw(ZamPort* port, const ZamTransformer* t, const ZamRegion* clip) const override;
    ZamGraphic* copy() const override;
    void write(ZamOutputFile& file) const override;

    ZAM_DECLARE_CLASS_INFO(ZamGraphicClassInfo)

public:
    static ZamGraphic* read(ZamInputFile& file, ZamPalette* palette);
    // Attaches a depth-1 mask to the bitmap; any other is refused with a
    // warning, and one that is the bitmap itself is ignored.
    void setMask(ZamBitmap* mask);

private:
    void maskFromBitmap();
    // Whether the mask is the bitmap or masked by it, however deep.
    bool leadsBack(const ZamBitmap* mask) const;
};

#endif
