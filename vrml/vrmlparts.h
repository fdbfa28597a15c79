// What the viewer's cone and cylinder share: each part (a range of the
// shape's faces) is shown or hidden and may have a make-up of its own, in
// place of the actor's.  A part make-up is held by one reference.
#ifndef VRML_VRMLPARTS_H
#define VRML_VRMLPARTS_H

#include <tav/makeup.h>

namespace vrmlparts {

// Stores the fresh make-up (already made, or null) in the slot, taking a
// reference on it and dropping the one on the make-up stored before.
inline void replace(TavMakeUp*& slot, TavMakeUp* fresh)
{
    if (fresh)
        fresh->ref();
    if (slot)
        slot->unref();
    slot = fresh;
}

// The make-up a part is drawn with.
inline TavMakeUp* lookOf(TavMakeUp* part, TavMakeUp* actor)
{
    return part ? part : actor;
}

inline TavColor* colorOf(const TavMakeUp* makeUp)
{
    return makeUp ? makeUp->foreground : nullptr;
}

inline TavMaterial* materialOf(const TavMakeUp* makeUp)
{
    return makeUp ? makeUp->material : nullptr;
}

} // namespace vrmlparts

#endif
