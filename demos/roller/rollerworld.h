// The model of tavroller: a car running for ever along a closed spline
// track.  RollerWorld turns one of three built-in rides (eleven control
// points, the last repeating the first) into a spline, sweeps a track of
// four striped ribbons along it on feet that reach the ground, places the
// car and two labels on the track at a parameter t, drives the camera for
// three viewpoints, sets the car's speed, and lets the user reshape the
// ride by dragging cone-shaped control points.
//
// Car, labels and ground outlive every rebuild of the track; the ribbons
// and the cones are remade whole each time, inside one drawing batch of
// the theater, with the idle procedure stopped meanwhile.
#ifndef DEMOS_ROLLER_ROLLERWORLD_H
#define DEMOS_ROLLER_ROLLERWORLD_H

#include <tav/actor2d.h>
#include <tav/all3d.h>
#include <tav/bitmap.h>
#include <tav/cone.h>
#include <tav/director.h>
#include <tav/scene.h>
#include <tav/select.h>
#include <tav/spline.h>
#include <tav/stage.h>
#include <tav/theater.h>

#include <memory>
#include <vector>

class RollerWorld;

// Moves the car a step along the track each time the program is idle.
class RollerProcedure : public TavWorkProcedure
{
public:
    RollerProcedure(RollerWorld* world, float step) : world_(world), step_(step) { }
    int doWork(TavDirector*) override;

    float t() const { return t_; }
    void setT(float t) { t_ = t; }
    float step() const { return step_; }
    void setStep(float step) { step_ = step; }

private:
    RollerWorld* world_;
    float t_ = 0;
    float step_;
};

// The role of the control-point cones: an ordinary drag, after which the
// world takes the cone's new place into the ride once the drag is over.
class RollerMoveRole : public TavMoveRole
{
public:
    // Events of another button are left alone.
    int input3d(TavActor* actor, const TavEvent& event, TavTheater* theater,
                TavScene* scene) override;
    int validate3d(TavActor* actor, TavTheater* theater, TavScene* scene, const Tav3dPoint& from,
                   const Tav3dPoint& to) override;

private:
    int released_ = 0;
};

class RollerWorld
{
public:
    enum Viewpoint { Overall = 0, Spotter = 1, Ride = 2 };
    enum Speed { Low = 0, Medium = 1, High = 2 };

    // Opens the panel "tavrol2d.tav" and builds the ride in its scene.
    // Without the panel's scene the world says so and stays without one
    // (scene() null).
    RollerWorld(TavDirector* director, unsigned short ride, float step, unsigned samples);
    ~RollerWorld();
    RollerWorld(const RollerWorld&) = delete;
    RollerWorld& operator=(const RollerWorld&) = delete;

    TavDirector* director() const { return director_; }
    TavStage* stage() const { return stage_; }
    TavTheater* theater() const { return theater_; }
    TavScene* scene() const { return scene_; }
    TavActor* car() const { return car_; }
    Tav3dLabel* label1() const { return label1_; }
    Tav3dLabel* label2() const { return label2_; }
    Tav3dShape* ground() const { return ground_; }
    RollerProcedure* procedure() const { return procedure_; }
    Tav3dSplinePath* spline() const { return spline_; }
    unsigned short ride() const { return ride_; }
    unsigned samples() const { return samples_; }
    unsigned short viewpoint() const { return viewpoint_; }
    unsigned short speed() const { return speed_; }
    int isEditing() const { return editing_; }
    // The control points' icon, null when its file is missing.
    TavBitmap* icon() const { return icon_; }
    const Tav3dMatrix& carMatrix() const { return carMatrix_; }
    const Tav3dPoint& carPosition() const { return carPosition_; }
    const Tav3dVector& carDirection() const { return carDirection_; }
    const Tav3dVector& carNormal() const { return carNormal_; }
    // The four ribbons of the track (top, right side, left side, ground
    // strip), null before the first ride.
    Tav3dShape* ribbon(unsigned i) const { return i < 4 ? ribbons_[i] : nullptr; }

    // Rides: 1, 2, or any other value for the third.  The current ride
    // does nothing.
    void createCoaster(unsigned short ride, unsigned samples);
    // Rebuilds the track from the spline in that many sections.
    void updateCoaster(unsigned samples);
    // Takes a moved control-point cone into the ride and rebuilds.
    void updateCoaster(TavActor* actor);
    // The same once the event being handled is done with: a drag's role
    // must not see its cone deleted under it.
    void updateCoasterLater(TavActor* actor);

    // Car, labels and camera for the parameter t in [0, 1].
    void computeCarPosition(float t);
    void updateCar(float t);
    void updateCamera();

    void updateViewpoint(unsigned short viewpoint);
    void updateSpeed(unsigned short speed);
    void showControlPoints();
    void hideControlPoints();

    // The control-point cones' properties: the world and the point's index.
    static TavKey dataKey();
    static TavKey indexKey();

private:
    class RebuildTimer : public TavTimer
    {
    public:
        explicit RebuildTimer(RollerWorld* world) : world_(world) { }
        void activate() override;

    private:
        RollerWorld* world_;
    };

    // Point i of the spline (and its closing repeat for 0) becomes p.
    void moveControlPoint(unsigned i, const Tav3dPoint& p);
    // The cone's index and base centre where the drag left it; 0 for an
    // actor that is not one of this world's cones.
    int controlPointOf(TavActor* actor, unsigned& index, Tav3dPoint& base) const;
    void makeCar();
    void makeLabels();
    void makeGround();

    TavDirector* director_;
    TavStage* stage_ = nullptr;
    TavTheater* theater_ = nullptr;
    TavScene* scene_ = nullptr;
    TavActor* car_ = nullptr;
    Tav3dLabel* label1_ = nullptr;
    Tav3dLabel* label2_ = nullptr;
    Tav3dShape* ground_ = nullptr;
    RollerProcedure* procedure_ = nullptr;
    Tav3dSplinePath* spline_ = nullptr;
    Tav3dShape* ribbons_[4] = {nullptr, nullptr, nullptr, nullptr};
    unsigned short ride_ = 65535;
    unsigned samples_ = 0;
    unsigned short viewpoint_ = Overall;
    unsigned short speed_ = Medium;
    int editing_ = 0;
    TavBitmap* icon_ = nullptr;
    TavBitmap* iconMask_ = nullptr;
    Tav3dMatrix carMatrix_;
    Tav3dPoint carPosition_;
    Tav3dVector carDirection_;
    Tav3dVector carNormal_;
    Tav3dVector carSide_;
    // Camera 1, which the scene owns once added.
    TavCamera* rideCamera_ = nullptr;
    double orbit_ = 0;
    std::vector<std::unique_ptr<RollerMoveRole>> roles_;
    RebuildTimer rebuild_{this};
    unsigned pendingIndex_ = 0;
    Tav3dPoint pendingPoint_;
};

#endif
