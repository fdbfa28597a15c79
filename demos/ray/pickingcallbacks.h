// The callbacks of tavray's menus, registered on the panel by name:
// "cbabout" shows what the program does, "cbquit" ends it, "cbmodel"
// chooses the camera (item 0 the front one, any other the one that shows
// the ray from aside) and "cbstyle" how the selectable actors draw their
// faces (item 1 as edges, item 2 as corners, any other filled), which is
// also what picks meet on them.
#ifndef DEMOS_RAY_PICKINGCALLBACKS_H
#define DEMOS_RAY_PICKINGCALLBACKS_H

#include <tav/actor.h>

class TavScene;
class TavStage;
class TavTheater;

class PickingAboutCallback : public TavCallback
{
public:
    explicit PickingAboutCallback(TavStage* stage) : stage_(stage) {}
    void activate(TavActor*) override;

    static const char* const text;

private:
    TavStage* stage_;
};

class PickingQuitCallback : public TavCallback
{
public:
    explicit PickingQuitCallback(TavStage* stage) : stage_(stage) {}
    void activate(TavActor*) override;

private:
    TavStage* stage_;
};

class PickingCameraCallback : public TavCallback
{
public:
    explicit PickingCameraCallback(TavScene* scene) : scene_(scene) {}
    // The actor is the menu chosen from.
    void activate(TavActor* menu) override;

private:
    TavScene* scene_;
};

class PickingStyleCallback : public TavCallback
{
public:
    explicit PickingStyleCallback(TavTheater* theater) : theater_(theater) {}
    // The actor is the menu chosen from.
    void activate(TavActor* menu) override;

private:
    TavTheater* theater_;
};

#endif
