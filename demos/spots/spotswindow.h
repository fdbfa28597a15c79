// The window of tavspots: a stage of 320 by 320 pixels filled by a scene
// that looks down at the floor, the 3D text on it and the three spots.
// Built whole by the constructor; the program shows it and runs the
// toolkit's loop, the tests pump the loop by hand.
#ifndef DEMOS_SPOTS_SPOTSWINDOW_H
#define DEMOS_SPOTS_SPOTSWINDOW_H

#include "demos/spots/tavspots.h"

#include <tav/selectproducer.h>
#include <tav/stage.h>

#include <memory>

class SpotsWindow
{
public:
    explicit SpotsWindow(TavDirector* director);
    ~SpotsWindow();
    SpotsWindow(const SpotsWindow&) = delete;
    SpotsWindow& operator=(const SpotsWindow&) = delete;

    // Shows the window and starts the animation.
    void show();

    TavStage* stage() const { return stage_; }
    TavScene* scene() const { return scene_; }
    TavTheater* theater() const { return theater_; }
    TavSpots& spots() { return *spots_; }
    TavSpotProcedure& procedure() { return *procedure_; }

private:
    void makeFloor();
    void makeText();

    TavDirector* director_;
    TavStage* stage_;
    TavScene* scene_ = nullptr;
    TavTheater* theater_;
    TavExitCallback exitCallback_;
    std::unique_ptr<TavSelectProducer> producer_;
    std::unique_ptr<TavSpots> spots_;
    std::unique_ptr<TavSpotProcedure> procedure_;
};

#endif
