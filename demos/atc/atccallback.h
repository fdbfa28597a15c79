// AtcCallback: a toolkit callback that calls a plain function with the
// actor that fired and a pointer the program chose.
#ifndef DEMOS_ATC_ATCCALLBACK_H
#define DEMOS_ATC_ATCCALLBACK_H

#include <tav/actor.h>

typedef void (*AtcCallbackFunction)(TavActor* actor, void* data);

class AtcCallback : public TavCallback
{
public:
    AtcCallback(AtcCallbackFunction function, void* data) : function_(function), data_(data) {}
    void activate(TavActor* actor) override { function_(actor, data_); }

private:
    AtcCallbackFunction function_;
    void* data_;
};

#endif
