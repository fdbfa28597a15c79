// The info panel's handlers.  Each reads its toggle's state, writes it
// into the simulator's settings and lets the simulator apply it, or
// switches a window's drawing directly.  The callbacks live as long as the
// program, which ends through the toolkit's exit.
#include "demos/atc/atcinfopanel.h"

#include "demos/atc/atccallback.h"
#include "demos/atc/atcsimulator.h"

#include <tav/actor2d.h>
#include <tav/all3d.h>

namespace {

// Ties the toggles of a panel read from a file to the simulator. Two tables run in parallel, so
// the name at an index finds the toggle and the handler at that index is bound to it. Most
// handlers store one setting and call the simulator's update(), which applies the settings again
// as a whole; the buffer and folder handlers act on a window or scene instead. What a handler's
// data pointer means is decided at binding time, and the handler must cast it accordingly.
int stateOf(TavActor* actor)
{
    // An actor that is no toggle gives null here and counts as switched off.
    auto* toggle = dynamic_cast<TavToggle*>(actor);
    return toggle ? toggle->isInverted() : 0;
}

AtcSimulator& simulatorOf(void* data)
{
    return *static_cast<AtcSimulator*>(data);
}

void atcSpeedToggled(TavActor* toggle, void* data)
{
    simulatorOf(data).settings().showSpeed = stateOf(toggle);
    simulatorOf(data).update();
}

void atcLabelToggled(TavActor* toggle, void* data)
{
    simulatorOf(data).settings().showLabel = stateOf(toggle);
    simulatorOf(data).update();
}

void atcMapToggled(TavActor* toggle, void* data)
{
    simulatorOf(data).settings().showMap = stateOf(toggle);
    simulatorOf(data).update();
}

void atcRotateToggled(TavActor* toggle, void* data)
{
    simulatorOf(data).settings().rotateLabels = stateOf(toggle);
    simulatorOf(data).update();
}

void atcPositionToggled(TavActor* toggle, void* data)
{
    simulatorOf(data).settings().showLastPositions = stateOf(toggle);
    simulatorOf(data).update();
}

void atc2dBufferToggled(TavActor* toggle, void* data)
{
    simulatorOf(data).map()->useDoubleBuffer(stateOf(toggle));
}

void atcFolderToggled(TavActor* toggle, void* data)
{
    auto* info = static_cast<TavStage*>(data);
    // Layers 1 and 2 are the two pages; one is hidden whenever the other is shown, so they never
    // overlap.
    if (stateOf(toggle)) {
        info->hideLayer(1);
        info->showLayer(2);
    } else {
        info->showLayer(1);
        info->hideLayer(2);
    }
    info->drawAll(nullptr, 1);
}

void atc3dLabelToggled(TavActor* toggle, void* data)
{
    simulatorOf(data).settings().show3dLabels = stateOf(toggle);
    simulatorOf(data).update();
}

void atc3dBufferToggled(TavActor* toggle, void* data)
{
    AtcSimulator& s = simulatorOf(data);
    s.scene()->useDoubleBuffer(stateOf(toggle));
    s.theater()->drawAll(s.scene(), nullptr, 1);
}

void atcZBufferToggled(TavActor* toggle, void* data)
{
    AtcSimulator& s = simulatorOf(data);
    s.scene()->useZBuffer(stateOf(toggle));
    s.theater()->drawAll(s.scene(), nullptr, 1);
}

// The order must match atcToggleNames: index 6 is both "folder" and atcFolderToggled, and moving
// one entry alone would bind wrong handlers.
const AtcCallbackFunction handlers[atcToggleCount] = {
    &atcSpeedToggled,    &atcLabelToggled,   &atcMapToggled,     &atcRotateToggled,
    &atcPositionToggled, &atc2dBufferToggled, &atcFolderToggled, &atc3dLabelToggled,
    &atc3dBufferToggled, &atcZBufferToggled};

} // namespace

const char* const atcToggleNames[atcToggleCount] = {
    "speed", "label", "map", "rotate", "position", "2dbuffer", "folder", "3dlabel", "3dbuffer",
    "zbuffer"};

void atcQuit(TavView*, void*)
{
    TavExit(0);
}

void AtcInfoPanel::bind(TavActor* toggle, AtcCallbackFunction function, void* data)
{
    // The vector holds pointers, so its growth moves those and not the callbacks; the raw pointer
    // given to the toggle stays good.
    callbacks_.push_back(std::make_unique<AtcCallback>(function, data));
    toggle->setCallback(callbacks_.back().get());
}

AtcInfoPanel* atcCreateInfoPanel(TavDirector* director, AtcSimulator* simulator)
{
    auto* info = new AtcInfoPanel(director, Tav2dRect(0, 0, 100, 100), "ATC - Info");
    Tav2dRect size;
    if (!info->read("atcdata.tav", size, -1) || !info->object("label")) {
        delete info;
        return nullptr;
    }
    // A size without positive width and height is ignored, which keeps the 100 by 100 window.
    if (size.width > 0 && size.height > 0)
        info->moveResize(size);
    for (unsigned i = 0; i < atcToggleCount; i++) {
        TavActor* toggle = info->object(atcToggleNames[i]);
        if (!toggle) {
            TavError("## atcdata.tav has no toggle \"%s\".\n", atcToggleNames[i]);
            continue;
        }
        // The folder handler flips the panel's own pages, so it gets the window; the others cast
        // their data to the simulator.
        void* data = handlers[i] == &atcFolderToggled ? static_cast<void*>(info)
                                                       : static_cast<void*>(simulator);
        info->bind(toggle, handlers[i], data);
    }
    // Page 1 is what an "off" folder toggle shows.
    info->showLayer(1);
    info->hideLayer(2);
    return info;
}
