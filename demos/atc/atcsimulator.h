// AtcSimulator: the traffic of the air-traffic demonstration.  It owns the
// settings, the radar tracks on the map stage, one aircraft per track in
// the 3D theater, and the timer that moves them all; it installs and
// removes the map hook as the settings say.  A click on a track (through
// its selection accelerator) shows the track's box and its aircraft.
#ifndef DEMOS_ATC_ATCSIMULATOR_H
#define DEMOS_ATC_ATCSIMULATOR_H

#include <string>
#include <vector>

class Atc3dPlane;
class AtcMapHook;
class AtcSelectRaptor;
class AtcTimer;
class AtcTrack;
class AtcTrackCommonData;
class TavActor;
class TavDirector;
class TavScene;
class TavStage;
class TavTheater;

struct AtcSettings
{
    TavDirector* director = nullptr;
    int showLastPositions = 1;
    int showSpeed = 1;
    int showLabel = 1;
    int show3dLabels = 1;
    int showMap = 1;
    int moveTracks = 1;
    int rotateLabels = 1;
    // Double buffering of the map when the simulation starts.
    int doubleBuffer = 1;
    int labelMonoColor = 1;
    // Given to the tracks when they are made, not re-applied.
    int boundingBox = 0;
    int trackCount = 30;
    unsigned labelColumns = 10;
    unsigned labelLines = 3;
    unsigned labelChunk = 5;
    // A raster font name; empty for the tracks' own.
    std::string labelFont;
    float speedRatio = 2.5f;
};

class AtcSimulator
{
public:
    // No traffic until compute() or run().  The integer is kept for
    // callers that pass it.
    AtcSimulator(TavStage* map, AtcMapHook* hook, TavTheater* theater, TavScene* scene, int,
                 int layer);
    virtual ~AtcSimulator();
    AtcSimulator(const AtcSimulator&) = delete;
    AtcSimulator& operator=(const AtcSimulator&) = delete;

    // Makes the traffic again from the settings: the old tracks, aircraft
    // and tables go.
    void compute();
    // Applies the settings to the traffic and the map hook; nothing before
    // the first compute.
    void update();
    // Makes the traffic, sets the map's double buffering, fits the map's
    // view to the tracks and draws both windows.
    virtual void run();

    AtcSettings& settings() { return settings_; }
    AtcTimer* timer() const { return timer_; }
    TavStage* map() const { return map_; }
    AtcMapHook* hook() const { return hook_; }
    TavTheater* theater() const { return theater_; }
    TavScene* scene() const { return scene_; }
    int layer() const { return layer_; }
    int hookInstalled() const { return hookInstalled_; }
    unsigned trackCount() const { return unsigned(tracks_.size()); }
    AtcTrack* track(unsigned i) const { return tracks_[i]; }
    Atc3dPlane* plane(unsigned i) const { return planes_[i]; }
    AtcTrackCommonData* commonData() const { return common_; }
    // The index of the track, or -1 when it is none of the simulator's.
    long indexOf(const TavActor* track) const;

private:
    void clear();
    AtcSettings settings_;
    TavStage* map_;
    AtcMapHook* hook_;
    int layer_;
    std::vector<AtcTrack*> tracks_;
    AtcTrackCommonData* common_ = nullptr;
    AtcTimer* timer_;
    AtcSelectRaptor* raptor_;
    int hookInstalled_ = 1;
    std::vector<Atc3dPlane*> planes_;
    TavScene* scene_;
    TavTheater* theater_;
};

// The steps the timer applies to the map's and the theater's actors; data
// points to the simulator's layer.
void atcStepTrack(TavActor* actor, void* layer);
void atcStepPlane(TavActor* actor, void* layer);

#endif
