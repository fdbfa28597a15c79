// Shared by the scroll-bar looks: the four part rectangles of a bar, and
// the transposition through which each look computes a vertical bar as the
// horizontal bar of the exchanged rectangle.
#ifndef ZAMKIT_PANELS_SCROLLBARLOOK_H
#define ZAMKIT_PANELS_SCROLLBARLOOK_H

#include <zamkit/render/rect.h>

class ZamScrollBar;
class ZamTransformer;

struct ZamScrollBarParts
{
    ZamRect decrement;
    ZamRect track;
    ZamRect increment;
    ZamRect slider;
};

// x and y, width and height exchanged.
ZamRect ZamScrollBarTranspose(const ZamRect& r);
// The bar's box under the transformer, transposed for a vertical bar.
ZamRect ZamScrollBarBox(const ZamScrollBar* bar, const ZamTransformer* t, bool vertical);
void ZamScrollBarTransposeParts(ZamScrollBarParts& parts);

#endif
