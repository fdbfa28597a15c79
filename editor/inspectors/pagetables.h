// What the inspector's pages and their update share: the actor flags of
// the first page and the five choices of an option label, each as a table
// read both ways, from the actor to the gadgets and back.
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

} // namespace edtpages

#endif
