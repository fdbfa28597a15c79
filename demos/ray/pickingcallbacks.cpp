// The menus' choices arrive as the popup menu, whose chosen index says
// which item was taken; the check marks follow the choice.
#include "demos/ray/pickingcallbacks.h"

#include <tav/dialogs.h>
#include <tav/director.h>
#include <tav/menu.h>
#include <tav/scene.h>
#include <tav/theater.h>

#include <memory>

namespace {

long chosenItem(TavActor* actor)
{
    auto* menu = dynamic_cast<TavPopupMenu*>(actor);
    return menu ? menu->getChosen() : -1;
}

void check(TavActor* actor, unsigned item, int on)
{
    auto* menu = dynamic_cast<TavPopupMenu*>(actor);
    if (TavMenuItem* entry = menu ? menu->getItem(item) : nullptr)
        entry->setFlag(TavMenuChecked, on);
}

} // namespace

const char* const PickingAboutCallback::text =
    "Tavkit provides functions to facilitate picking.\n"
    "In this demo., you can pick an object with a click on\n"
    "the left mouse button. If an object is picked, a red\n"
    "dot circle is displayed. Information are also reported\n"
    "at the bottom of the main window. With the right mouse\n"
    "button you can rotate the 3D scene and visualize the ray\n"
    "that has been used to compute the point of intersection.";

void PickingAboutCallback::activate(TavActor*)
{
    auto dialog = std::make_unique<TavQuestionDialog>(stage_->director(), text);
    dialog->stage()->setTopMost(stage_);
    dialog->setTitle("About ...");
    dialog->get(0, 1);
}

// The stage goes before its director: the director's display must outlive
// the windows made on it.
void PickingQuitCallback::activate(TavActor*)
{
    TavDirector* director = stage_->director();
    delete stage_;
    delete director;
    TavExit(0);
}

void PickingCameraCallback::activate(TavActor* menu)
{
    long item = chosenItem(menu);
    scene_->useCamera(item != 0 ? 1 : 0);
    check(menu, item != 0, 1);
    check(menu, item == 0, 0);
}

void PickingStyleCallback::activate(TavActor* menu)
{
    // Items 0 to 2 in the menu's order; any other choice stands for 0.
    static const int styles[] = {TavStyleFilled, TavStyleLines, TavStylePoints};
    long item = chosenItem(menu);
    unsigned taken = item == 1 || item == 2 ? unsigned(item) : 0;
    int style = styles[taken];
    for (unsigned i = 0; i < 3; i++)
        check(menu, i, i == taken);
    theater_->beginDrawing();
    unsigned count = 0;
    TavActor** actors = theater_->objects(count);
    for (unsigned i = 0; i < count; i++)
        if (actors[i]->isSelectable())
            actors[i]->setFrontStyle(style);
    delete[] actors;
    theater_->flushDrawing(1);
}
