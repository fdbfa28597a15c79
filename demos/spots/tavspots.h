// Three coloured spot lights swinging like pendulums above the floor.
// Each TavSpot is a light and the thin cone that shows it: the cone's apex
// is the light and its axis the beam, so turning the cone and carrying the
// light's position and direction through the cone's matrix keeps the two
// together.  TavSpotProcedure moves the spots and turns the camera one
// degree about the vertical axis each time the program is idle.
#ifndef DEMOS_SPOTS_TAVSPOTS_H
#define DEMOS_SPOTS_TAVSPOTS_H

#include <tav/all3d.h>
#include <tav/cone.h>
#include <tav/light.h>

// One spot: angles and amplitudes in degrees about X, Y and Z; phases and
// their increments in radians.
struct TavSpot
{
    Tav3dCone* cone = nullptr;
    TavSpotLight* light = nullptr;
    // The apex, in the cone's own coordinates.
    Tav3dPoint position;
    Tav3dVector direction{0, -1, 0};
    // Where the swinging cone hangs.
    Tav3dPoint offset{0, 1.25f, 0};
    float angle[3] = {0, 0, 0};
    float amplitude[3] = {20, 0, 40};
    float phase[3] = {0, 0, 0};
    float increment[3] = {0, 0, 0};

    // The cone of the theater's director, with the material, added to the
    // theater and placed.
    void createCone(TavTheater* theater, TavMaterial* material);
    // One step of the swing.
    void anime();
    // Places the cone at the present angles and the light with it; nothing
    // without a cone.
    void animeCone();
};

class TavSpots
{
public:
    // Makes the three spots with their lights and cones, adds the lights and
    // a white directional light to the scene.
    TavSpots(TavTheater* theater, TavScene* scene);

    TavTheater* theater() const { return theater_; }
    TavScene* scene() const { return scene_; }
    TavSpot& spot(unsigned i) { return spots_[i]; }
    // One step of every spot.
    void anime();

private:
    TavTheater* theater_;
    TavScene* scene_;
    TavSpot spots_[3];
};

// Moves the spots and turns the view while the program is idle.
class TavSpotProcedure : public TavWorkProcedure
{
public:
    TavSpotProcedure(TavTheater* theater, TavScene* scene, TavSpots* spots);
    int doWork(TavDirector*) override;

private:
    TavTheater* theater_;
    TavScene* scene_;
    TavSpots* spots_;
    Tav3dMatrix turn_;
};

// A floor of n strips side by side in the unit square of the x-y plane,
// each a row of count + 1 pairs of points: (2 count + 2) n points, ready to
// draw.
TavSeries* makeFloorGrid(unsigned count, unsigned n);

#endif
