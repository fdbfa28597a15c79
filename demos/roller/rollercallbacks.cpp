// Each menu callback maps the chosen item's index onto the world: rides
// and speeds are items 0 to 2 of their menus; the view menu holds the three
// viewpoints at 0 to 2 and the edit item at 4.  An index outside those
// changes nothing.
#include "demos/roller/rollercallbacks.h"

#include <tav/dialogs.h>
#include <tav/menu.h>

namespace {

// The edit callback passes this plus 1 as its limit, so that item 4 itself is accepted.
const long editItem = 4;

// Lines short enough for the dialog's width.
const char aboutText[] = "Roller World\n\n"
                         "A car rides for ever along a closed\n"
                         "spline track.  The menus choose the\n"
                         "ride, the viewpoint and the speed;\n"
                         "in edit mode, drag the cones to\n"
                         "design a ride of your own.";

// The menu and its chosen item when that item is below the limit.
TavPopupMenu* chosen(TavActor* actor, long limit, long& index)
{
    // The index is written even when the result is null, and is -1 for an actor that is not a
    // popup menu. Callers therefore test the menu, not the index. With a limit of 3, item 4 gives
    // null and the callback does nothing.
    auto* menu = dynamic_cast<TavPopupMenu*>(actor);
    index = menu ? menu->getChosen() : -1;
    return menu && index >= 0 && index < limit && index < long(menu->count()) ? menu : nullptr;
}

// Checks the item and unchecks the menu's other check items.
void markOnly(TavPopupMenu* menu, long index)
{
    for (unsigned i = 0; i < menu->count(); i++) {
        TavMenuItem* item = menu->getItem(i);
        // Items with neither flag are left alone. An index that matches no check item leaves them
        // all unchecked.
        if (item->getFlags() & (TavMenuCheck | TavMenuChecked))
            item->setFlag(TavMenuChecked, long(i) == index);
    }
}

class WorldCallback : public TavCallback
{
public:
    explicit WorldCallback(RollerWorld* world) : world_(world) { }

protected:
    // Not owned; rollerCleanup() deletes the world.
    RollerWorld* world_;
};

class RollerCallback : public WorldCallback
{
public:
    using WorldCallback::WorldCallback;
    void activate(TavActor* actor) override
    {
        long index;
        TavPopupMenu* menu = chosen(actor, 3, index);
        if (!menu)
            return;
        // Choosing the present ride skips the rebuild but still sets the check mark below.
        if (index != world_->ride()) {
            TavTheater* theater = world_->theater();
            // The new track and its control points are made between beginDrawing() and
            // flushDrawing(), so that they appear as one change.
            theater->beginDrawing();
            world_->createCoaster((unsigned short)index, world_->samples());
            // In edit mode the control points are shown again, now for the ride just created.
            if (world_->isEditing())
                world_->showControlPoints();
            theater->flushDrawing(1);
        }
        // The mark follows what the world reports and not the item clicked, so the menu shows the
        // ride actually in force.
        markOnly(menu, world_->ride());
    }
};

class RollerViewpointCallback : public WorldCallback
{
public:
    using WorldCallback::WorldCallback;
    void activate(TavActor* actor) override
    {
        long index;
        TavPopupMenu* menu = chosen(actor, 3, index);
        if (!menu)
            return;
        // Edit mode is entered with the Overall viewpoint already set. Comparing the index alone
        // would drop the choice of that same viewpoint while editing, so any choice then goes
        // through.
        if (world_->isEditing() || index != world_->viewpoint())
            world_->updateViewpoint((unsigned short)index);
        markOnly(menu, world_->viewpoint());
    }
};

class RollerSpeedCallback : public WorldCallback
{
public:
    using WorldCallback::WorldCallback;
    void activate(TavActor* actor) override
    {
        long index;
        TavPopupMenu* menu = chosen(actor, 3, index);
        if (!menu)
            return;
        // The present speed is not set again, though its check mark is.
        if (index != world_->speed())
            world_->updateSpeed((unsigned short)index);
        markOnly(menu, world_->speed());
    }
};

class RollerEditCallback : public WorldCallback
{
public:
    using WorldCallback::WorldCallback;
    void activate(TavActor* actor) override
    {
        long index;
        TavPopupMenu* menu = chosen(actor, editItem + 1, index);
        if (!menu)
            return;
        // Choosing the edit item again while editing changes nothing but the mark. Otherwise the
        // viewpoint goes to Overall before the control points are shown, both in one drawing.
        if (!world_->isEditing()) {
            TavTheater* theater = world_->theater();
            theater->beginDrawing();
            world_->updateViewpoint(RollerWorld::Overall);
            world_->showControlPoints();
            theater->flushDrawing(1);
        }
        // The viewpoints and the edit item share one menu, so the mark goes to item 4 while
        // editing and otherwise to the viewpoint's own item.
        markOnly(menu, world_->isEditing() ? editItem : long(world_->viewpoint()));
    }
};

class RollerAboutCallback : public WorldCallback
{
public:
    using WorldCallback::WorldCallback;
    void activate(TavActor*) override
    {
        TavQuestionDialog dialog(world_->director(), aboutText);
        dialog.setTitle("About ...");
        if (world_->icon())
            dialog.setBitmap(world_->icon());
        if (dialog.stage())
            dialog.stage()->setTopMost(world_->stage());
        dialog.get(0, 1);
    }
};

class RollerQuitCallback : public WorldCallback
{
public:
    using WorldCallback::WorldCallback;
    void activate(TavActor*) override
    {
        // The director is read before the cleanup, after which world_ no longer points to a live
        // world.
        TavDirector* director = world_->director();
        rollerCleanup(world_);
        delete director;
        TavExit(0);
    }
};

} // namespace

void rollerCleanup(RollerWorld* world)
{
    delete world;
}

RollerCallbacks::RollerCallbacks(RollerWorld* world)
{
    // Each callback is stored once for ownership and once for each of its names. The names of a
    // group share one object, which tells the choices apart by the menu's index and not by the
    // name.
    auto keep = [this](TavCallback* callback, std::initializer_list<const char*> names) {
        owned_.emplace_back(callback);
        for (const char* name : names)
            named_.emplace_back(name, callback);
    };
    keep(new RollerCallback(world), {"cbroller1", "cbroller2", "cbroller3"});
    keep(new RollerQuitCallback(world), {"cbquit"});
    keep(new RollerViewpointCallback(world), {"cball", "cbspotter", "cbride"});
    keep(new RollerSpeedCallback(world), {"cblow", "cbmedium", "cbhigh"});
    keep(new RollerAboutCallback(world), {"cbabout"});
    keep(new RollerEditCallback(world), {"cbedit"});
    for (auto& n : named_)
        world->stage()->registerCallback(n.first, n.second);
}

RollerCallbacks::~RollerCallbacks() = default;

TavCallback* RollerCallbacks::callback(const char* name) const
{
    // Compares the text of the names, not their addresses, and gives null for an unknown name. The
    // name passed in must not be null.
    for (const auto& n : named_)
        if (std::string(n.first) == name)
            return n.second;
    return nullptr;
}

void RollerExitCallback::exit(TavStage* stage)
{
    rollerCleanup(world_);
    // Deleting a null pointer does nothing, so a second call would not delete the world twice.
    world_ = nullptr;
    TavExitCallback::exit(stage);
}
