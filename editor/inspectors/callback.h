// EdtCallback: the editor's gadget callback, a plain function and a user
// value.  The toolkit calls activate with the actor that fired; the
// function gets the actor and the value.  EdtToggleIsOn reads the state
// of a toggle that fired.
#ifndef EDITOR_INSPECTORS_CALLBACK_H
#define EDITOR_INSPECTORS_CALLBACK_H

#include <tav/actor2d.h>

typedef void (*EdtCallbackFunction)(TavActor* actor, void* data);

class EdtCallback : public TavCallback
{
public:
    EdtCallback(void* data, EdtCallbackFunction function) : data_(data), function_(function) {}
    void activate(TavActor* actor) override { function_(actor, data_); }

private:
    void* data_;
    EdtCallbackFunction function_;
};

// 1 when the actor is a toggle switched on.
inline int EdtToggleIsOn(TavActor* actor)
{
    auto* toggle = dynamic_cast<TavToggle*>(actor);
    return toggle && toggle->isInverted();
}

#endif
