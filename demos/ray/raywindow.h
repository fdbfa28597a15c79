// The window of tavray: the panel "tav2dray.tav" with its 3D scene, the
// model "tavray.tav" in the scene's theater, the marker and the ray, the
// picking accelerator and the menus' callbacks.  Built whole by the
// constructor; the program shows it and runs the toolkit's loop, the tests
// pump the loop by hand.
#ifndef DEMOS_RAY_RAYWINDOW_H
#define DEMOS_RAY_RAYWINDOW_H

#include "demos/ray/pickingaccelerator.h"
#include "demos/ray/pickingcallbacks.h"

#include <tav/select.h>
#include <tav/stage.h>

#include <memory>

class RayWindow
{
public:
    static const char* const panelFile;
    static const char* const modelFile;

    explicit RayWindow(TavDirector* director);
    ~RayWindow();
    RayWindow(const RayWindow&) = delete;
    RayWindow& operator=(const RayWindow&) = delete;

    // 0 when the panel holds no scene (it then says so, and the window is
    // not to be shown).
    int isValid() const { return scene_ != nullptr; }
    void show();

    TavStage* stage() const { return stage_; }
    TavScene* scene() const { return scene_; }
    TavTheater* theater() const { return theater_; }
    Tav3dShape* marker() const { return marker_; }
    Tav3dLine* ray() const { return ray_; }

private:
    void makeModel();
    PickingReport findReport() const;

    TavDirector* director_;
    TavStage* stage_;
    TavScene* scene_ = nullptr;
    TavTheater* theater_ = nullptr;
    Tav3dShape* marker_ = nullptr;
    Tav3dLine* ray_ = nullptr;
    TavExitCallback exitCallback_;
    std::unique_ptr<TavTrackBallProducer> trackBall_;
    std::unique_ptr<PickingAccelerator> accelerator_;
    std::unique_ptr<PickingAboutCallback> about_;
    std::unique_ptr<PickingQuitCallback> quit_;
    std::unique_ptr<PickingCameraCallback> camera_;
    std::unique_ptr<PickingStyleCallback> style_;
};

#endif
