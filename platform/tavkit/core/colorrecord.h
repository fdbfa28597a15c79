// Colours in .tav records, shared by the theater and panel files: 0 for
// none, or 1 and the red, green and blue components from 0 to 1.  A colour
// read back is the director's for those components.
#ifndef TAVKIT_COLORRECORD_H
#define TAVKIT_COLORRECORD_H

#include <tav/director.h>
#include <tav/makeup.h>
#include <tav/stream.h>

namespace tavkit {

inline void writeColor(TavOStream& out, const TavColor* color)
{
    if (color)
        out.put(1).put(color->rgb());
    else
        out.put(0);
}

// Null for none, or when the stream failed.
inline TavColor* readColor(TavIStream& in)
{
    int present = 0;
    TavRGB rgb;
    if (!in.get(present) || !present || !in.get(rgb))
        return nullptr;
    return in.director->color(rgb.red, rgb.green, rgb.blue);
}

} // namespace tavkit

#endif
