// FeedbackAccelerator: tells what lies under the pointer in a theater,
// the element of an atom's sphere or cube or else "No Information
// Available".  The viewer's panel derives from it to put the text in its
// read-out field.
#ifndef CHEMSCOPE_FEEDBACKACCELERATOR_H
#define CHEMSCOPE_FEEDBACKACCELERATOR_H

#include <tav/actor.h>

// The element of the atom actor at the pixel of the scene, or "No
// Information Available" over anything else.
const char* AtomInformation(TavTheater* theater, TavScene* scene, const Tav2dPoint& point);

class FeedbackAccelerator : public TavAccelerator
{
public:
    // The viewer matches pointer motion: TavEvPointerMoved, any key and
    // modifiers.
    FeedbackAccelerator(int type, unsigned long key, unsigned short modifiers)
        : TavAccelerator(type, key, modifiers) {}

    void input3d(TavTheater* theater, TavScene* scene, const TavEvent& event) override;
    // Receives the text for each matching event.
    virtual void show(const char* text) = 0;
};

#endif
