// The callbacks that tavroller's panel menus name, and the end of the
// program.  The ride, viewpoint, speed and edit callbacks get the popup
// menu and read the chosen item from it; each leaves the menu's check
// marks on the item that matches the world's state, so a choice that
// changes nothing keeps its mark too.
#ifndef DEMOS_ROLLER_ROLLERCALLBACKS_H
#define DEMOS_ROLLER_ROLLERCALLBACKS_H

#include "demos/roller/rollerworld.h"

#include <memory>
#include <vector>

// Stops the idle work and frees the world; the director stays.
void rollerCleanup(RollerWorld* world);

// The callbacks a world's panel uses, registered on its stage under their
// names; they live as long as the world.
class RollerCallbacks
{
public:
    explicit RollerCallbacks(RollerWorld* world);
    ~RollerCallbacks();
    RollerCallbacks(const RollerCallbacks&) = delete;
    RollerCallbacks& operator=(const RollerCallbacks&) = delete;

    // The callback of that name, null for another.
    TavCallback* callback(const char* name) const;

private:
    std::vector<std::pair<const char*, TavCallback*>> named_;
    std::vector<std::unique_ptr<TavCallback>> owned_;
};

// The window manager closed the panel: clean up, then end the program.
class RollerExitCallback : public TavExitCallback
{
public:
    explicit RollerExitCallback(RollerWorld* world) : world_(world) { }
    void exit(TavStage* stage) override;

private:
    RollerWorld* world_;
};

#endif
