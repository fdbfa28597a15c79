// Internal to the drawing code: the clip that a composite drawing operation
// (reliefs, labels, the looks' boxes) puts on the palettes it draws with.
// A region, when one is given, clips each palette for the operation's
// length, and each palette leaves unclipped, so that no clip outlives the
// call.  Without a region the palettes are left as they are.
#ifndef ZAMKIT_RENDER_PALETTECLIP_H
#define ZAMKIT_RENDER_PALETTECLIP_H

#include <zamkit/base/palette.h>

#include <initializer_list>

class ZamPaletteClip
{
public:
    static constexpr int most = 6;

    // Null palettes are skipped.
    ZamPaletteClip(const ZamRegion* region, std::initializer_list<const ZamPalette*> palettes)
        : region_(region)
    {
        if (!region_)
            return;
        for (const ZamPalette* palette : palettes)
            if (palette && count_ < most) {
                palettes_[count_++] = palette;
                palette->setClip(region_);
            }
    }
    ~ZamPaletteClip()
    {
        for (int i = 0; i < count_; i++)
            palettes_[i]->setClip(static_cast<const ZamRegion*>(nullptr));
    }
    ZamPaletteClip(const ZamPaletteClip&) = delete;
    ZamPaletteClip& operator=(const ZamPaletteClip&) = delete;

private:
    const ZamRegion* region_;
    const ZamPalette* palettes_[most] = {};
    int count_ = 0;
};

#endif
