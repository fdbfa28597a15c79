// AtcProgram.  The map's drawing is read into the map window, taken off it
// and handed to the hook, which then draws it as the window's background.
#include "demos/atc/atcprogram.h"

#include "demos/atc/atcinfopanel.h"
#include "demos/atc/atcmaphook.h"
#include "demos/atc/atcsimulator.h"
#include "demos/atc/atctimer.h"

#include <tav/all3d.h>
#include <tav/bitmap.h>
#include <tav/inspector.h>

namespace {

// Builds the windows and the simulator in dependency order and takes them down again. The map
// drawing must be in its hook, and the hook on the map, before the simulator is made, because the
// simulator starts out assuming an installed hook. Settings are written between making the
// simulator and start(), whose run() makes the traffic from them.
void setIcon(TavDirector* director, TavView* view)
{
    view->iconBitmap(director->bitmap("appicon.xpm", view), director->bitmap("appicon.xbm", view));
}

} // namespace

AtcProgram::AtcProgram(TavDirector* director)
{
    map_ = new TavStage(director, Tav2dRect(10, 10, 400, 400),
                        "ATC - Air Traffic Control Simulation", 0, 0);
    map_->installAccelerators(1);
    setIcon(director, map_);
    map_->setBackground(director->color("midnightblue", 0));
    map_->read("atcmap.tav", -1);
    unsigned count = 0;
    TavActor** drawing = map_->objects(count);
    // The actors must stand on no stage before the hook takes them, so the map is emptied between
    // collecting them and making the hook.
    map_->empty(0);
    hook_ = new AtcMapHook(map_, count, drawing);
    // Only the array is freed; the actors now belong to the hook's set.
    delete[] drawing;
    map_->install(hook_);

    view_ = new Tav3dInspector(director, Tav2dRect(10, 10, 420, 420), "ATC - 3d View", 0, 1);
    view_->init(1, 10);
    setIcon(director, view_);
    TavScene* scene = view_->scene();
    TavCamera* camera = scene->currentCamera();
    camera->setView(Tav3dPoint(0, 0, 1), Tav3dPoint(0, 0, 0), Tav3dVector(0, 1, 0));
    camera->setWindow(-1, -1, 2, 2, 1, 20);
    scene->useZBuffer(1);

    simulator_ = new AtcSimulator(map_, hook_, view_->theater(), scene, 0, 1);
    simulator_->settings().labelFont = "%courier-12-";
    simulator_->settings().labelMonoColor = 0;

    info_ = atcCreateInfoPanel(director, simulator_);
    if (info_) {
        setIcon(director, info_);
        info_->onQuit(&atcQuit, nullptr);
    }
    map_->onQuit(&atcQuit, nullptr);
    view_->onQuit(&atcQuit, nullptr);
}

AtcProgram::~AtcProgram()
{
    // The map deletes the hook it holds; a removed hook is the program's.
    bool hookOnMap = simulator_->hookInstalled();
    // The simulator goes first, since its destructor still empties both windows and takes its
    // accelerator off the map.
    delete simulator_;
    delete info_;
    delete view_;
    delete map_;
    if (!hookOnMap)
        delete hook_;
}

void AtcProgram::start()
{
    if (info_)
        info_->show();
    map_->show();
    view_->show();
    // The traffic must exist before the timer's first step, 100 milliseconds later.
    simulator_->run();
    simulator_->timer()->run(0, 100);
}
