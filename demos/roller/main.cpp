// tavroller: a car rides a closed spline track for ever; the panel's menus
// choose the ride, the viewpoint, the speed and the edit mode.
#include "demos/roller/rollercallbacks.h"

int main(int argc, char** argv)
{
    auto* director = new TavDirector("RollerWorld", nullptr, argc, argv);
    // The director has said why it has no display.
    if (!director->isValid())
        return 1;
    auto* world = new RollerWorld(director, 1, 0.03f, 60);
    if (!world->scene()) {
        delete world;
        delete director;
        return 0;
    }
    // Both outlive the loop: the program ends inside it.
    static RollerCallbacks callbacks(world);
    static RollerExitCallback onExit(world);
    world->stage()->setExitCallback(&onExit);
    world->stage()->show();
    TavPlay();
}
