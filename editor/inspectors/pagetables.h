// What the inspector's pages and their update share: the actor flags of
// the first page, the five choices of an option label and the 3D label's
// alignments and paths, each as a table read both ways, from the actor to
// the gadgets and back.
#ifndef EDITOR_INSPECTORS_PAGETABLES_H
#define EDITOR_INSPECTORS_PAGETABLES_H

#include <tav/actor.h>
#include <tav/types.h>

namespace edtpages {

struct ActorFlag
{
    const char* gadget;
    int (TavActor::*get)() const;
    void (TavActor::*set)(int);
};

inline const ActorFlag actorFlags[] = {
    {"selected", &TavActor::isSelected, &TavActor::setSelected},
    {"sensitive", &TavActor::isSensitive, &TavActor::setSensitive},
    {"moveable", &TavActor::isMoveable, &TavActor::setMoveable},
    {"selectable", &TavActor::isSelectable, &TavActor::setSelectable},
    {"resizeable", &TavActor::isResizeable, &TavActor::setResizeable},
    {"visible", &TavActor::isVisible, &TavActor::setVisible},
    {"highlighted", &TavActor::isHighlightAllowed, &TavActor::allowHighlight},
    {"zbuffer", &TavActor::hasZBuffer, &TavActor::setZBuffer},
    {"lighton", &TavActor::isLightOn, &TavActor::lightOn},
    {"invariant", &TavActor::isInvariant, &TavActor::setInvariant},
    {"textureon", &TavActor::isTextureOn, &TavActor::textureOn},
};

// An option label's menu, in the order of its items.
struct Choice
{
    TavPosition position;
    const char* text;
};

inline const Choice choices[] = {{TavLeft, "Label\nleft"},
                                 {TavRight, "Label\nright"},
                                 {TavCenter, "Label\ncenter"},
                                 {TavTop, "Label\ntop"},
                                 {TavBottom, "Label\nbottom"}};

// A 3D label's alignments and paths, by their values.
inline const char* const verticalAlignments[] = {"default", "top", "cap", "half", "base", "bottom"};
inline const char* const horizontalAlignments[] = {"default", "left", "center", "right"};
inline const char* const labelPaths[] = {"l3ltor", "l3rtol", "l3btot", "l3ttob"};

} // namespace edtpages

#endif
