// The fill of a 2D actor's face.  A window is drawn again one exposed
// rectangle at a time, and each actor draws its relief and text within the
// rectangle asked for: a fill of the whole face would wipe out what an
// earlier rectangle drew of the actor's edges, which no later one draws
// again.  So the face is filled only inside the part being drawn.
#ifndef TAVKIT_STAGE2D_CLIPPEDFILL_H
#define TAVKIT_STAGE2D_CLIPPEDFILL_H

#include <zamkit/base/display.h>
#include <zamkit/render/paletteclip.h>

namespace tavkit {

inline void fillInside(ZamDisplay* display, ZamPort* port, const ZamPalette* palette,
                       const ZamRect& r, const ZamRegion* part)
{
    ZamPaletteClip clipped(part, {palette});
    display->fillRectangle(port, palette, r);
}

} // namespace tavkit

#endif
