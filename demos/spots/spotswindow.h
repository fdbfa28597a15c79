// The window of tavspots: a scene in a top-level window of its own, 320 by
// 320 pixels at first and filled whatever size it is given, that looks
// down at the floor, the 3D text on it and the three spots.  Built whole
// by the constructor; the program shows it and runs the toolkit's loop,
// the tests pump the loop by hand.  The director deletes the scene and the
// theater.
#ifndef DEMOS_SPOTS_SPOTSWINDOW_H
#define DEMOS_SPOTS_SPOTSWINDOW_H

#include "demos/spots/tavspots.h"

#include <tav/selectproducer.h>
#include <tav/topscene.h>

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

    TavTopScene* scene() const { return scene_; }
    TavTheater* theater() const { return theater_; }
    TavSpots& spots() { return *spots_; }
    TavSpotProcedure& procedure() { return *procedure_; }

private:
    void makeFloor();
    void makeText();

    TavDirector* director_;
    TavTopScene* scene_;
    TavTheater* theater_;
    std::unique_ptr<TavSelectProducer> producer_;
    std::unique_ptr<TavSpots> spots_;
    std::unique_ptr<TavSpotProcedure> procedure_;
};

#endif
