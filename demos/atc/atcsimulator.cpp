// AtcSimulator.  Drawing goes in batches on both windows: every change of
// the traffic is drawn once, when the outermost batch closes.
#include "demos/atc/atcsimulator.h"

#include "demos/atc/atc3dplane.h"
#include "demos/atc/atcmaphook.h"
#include "demos/atc/atcselectraptor.h"
#include "demos/atc/atctimer.h"
#include "demos/atc/atctrack.h"
#include "demos/atc/atctrackcommondata.h"

#include <tav/all3d.h>

#include <algorithm>

// Keeps tracks and aircraft in two vectors filled in pairs, so one index names a track and its
// aircraft. compute() rebuilds both from the settings, run() wraps it with the view's fitting and
// a full redraw, and update() applies changed settings to what exists. The tracks share one set of
// tables, which is replaced only after the old tracks are gone. The step functions at the end are
// applied by the timer to the actors of both windows and pick out those on the simulator's layer.
AtcSimulator::AtcSimulator(TavStage* map, AtcMapHook* hook, TavTheater* theater,
                           TavScene* scene, int, int layer)
    : map_(map), hook_(hook), layer_(layer), timer_(new AtcTimer(this)),
      raptor_(new AtcSelectRaptor(this)), scene_(scene), theater_(theater)
{
    settings_.director = map->director();
    map_->add(raptor_);
}

AtcSimulator::~AtcSimulator()
{
    // The tracks point into the common tables, so they go before the tables do.
    clear();
    delete common_;
    delete timer_;
    map_->remove(raptor_);
    delete raptor_;
}

void AtcSimulator::clear()
{
    // With no traffic there is nothing to take away, and the windows are left as they are.
    if (tracks_.empty() && planes_.empty())
        return;
    map_->empty(1);
    theater_->empty(1);
    tracks_.clear();
    planes_.clear();
}

long AtcSimulator::indexOf(const TavActor* track) const
{
    // A linear search; the index found also fits planes_, which is how a clicked track leads to
    // its aircraft.
    auto place = std::find(tracks_.begin(), tracks_.end(), track);
    return place == tracks_.end() ? -1 : long(place - tracks_.begin());
}

void AtcSimulator::compute()
{
    map_->beginDrawing();
    theater_->beginDrawing();
    clear();
    delete common_;
    common_ = new AtcTrackCommonData;
    // A negative count is taken as zero, which still makes the tables but no traffic.
    int count = std::max(0, settings_.trackCount);
    TavDirector* director = map_->director();
    for (int j = 0; j < count; j++) {
        // Call signs repeat from the first when there are more tracks than signs.
        const char* sign = AtcCallSigns[unsigned(j) % atcCallSignCount];
        auto* track = new AtcTrack(director, sign, settings_.labelColumns, settings_.labelLines,
                                   settings_.labelChunk, common_, nullptr);
        auto* plane = new Atc3dPlane(theater_->director(), nullptr);
        plane->init(sign);
        plane->setName(sign);
        // Aircraft start hidden; a click on the track shows them.
        plane->setVisible(0);
        track->showLastPositions(settings_.showLastPositions);
        track->showSpeed(settings_.showSpeed);
        track->showLabel(settings_.showLabel);
        track->moveTrack(settings_.moveTracks);
        track->rotateLabel(settings_.rotateLabels);
        track->labelMonoColor(settings_.labelMonoColor);
        track->setLabelFont(settings_.labelFont.c_str());
        track->drawBoundingBox(settings_.boundingBox);
        track->setSpeedRatio(settings_.speedRatio);
        tracks_.push_back(track);
        planes_.push_back(plane);
        map_->append(track, layer_);
        theater_->append(plane, layer_);
    }
    map_->flushDrawing(1);
    theater_->flushDrawing(1);
}

void AtcSimulator::run()
{
    theater_->beginDrawing();
    map_->beginDrawing();
    compute();
    // The buffer is switched only when its state differs from the setting.
    if (settings_.doubleBuffer && !map_->hasDoubleBuffer())
        map_->useDoubleBuffer(1);
    else if (!settings_.doubleBuffer && map_->hasDoubleBuffer())
        map_->useDoubleBuffer(0);
    // Fitting needs the new tracks on the map, so it follows compute().
    map_->fitTransformerToContents();
    // The tracks' boxes on the map follow its new scale.
    for (AtcTrack* track : tracks_)
        track->updatePlace();
    // The collected changes are dropped because the whole window is drawn next.
    map_->abortDrawing();
    map_->drawAll(nullptr, 1);
    theater_->abortDrawing();
    theater_->drawAll(nullptr, nullptr, 1);
}

void AtcSimulator::update()
{
    // The tables are first made by compute(), so null means there is no traffic to change.
    if (!common_)
        return;
    map_->beginDrawing();
    theater_->beginDrawing();
    for (AtcTrack* track : tracks_) {
        track->showLastPositions(settings_.showLastPositions);
        track->showSpeed(settings_.showSpeed);
        track->showLabel(settings_.showLabel);
        track->moveTrack(settings_.moveTracks);
        track->rotateLabel(settings_.rotateLabels);
        track->labelMonoColor(settings_.labelMonoColor);
        track->setLabelFont(settings_.labelFont.c_str());
        track->setSpeedRatio(settings_.speedRatio);
    }
    for (Atc3dPlane* plane : planes_)
        plane->showLabel(settings_.show3dLabels);
    if (hook_ && settings_.showMap && !hookInstalled_) {
        // The map may have been resized or its view changed while the hook was away, so the bitmap
        // is rendered again before the hook returns.
        hook_->adjust(map_);
        map_->install(hook_);
        hookInstalled_ = 1;
    } else if (hook_ && !settings_.showMap && hookInstalled_) {
        map_->remove(hook_);
        hookInstalled_ = 0;
    }
    map_->flushDrawing(1);
    theater_->flushDrawing(1);
}

void atcStepTrack(TavActor* actor, void* layer)
{
    // The track makes no batch of its own here, as the timer already has one open.
    if (actor->layer() == *static_cast<int*>(layer))
        if (auto* track = dynamic_cast<AtcTrack*>(actor))
            track->updateTrack(0);
}

void atcStepPlane(TavActor* actor, void* layer)
{
    // A hidden aircraft is not stepped and stays where it was.
    if (actor->isVisible() && actor->layer() == *static_cast<int*>(layer))
        if (auto* plane = dynamic_cast<Atc3dPlane*>(actor))
            plane->updateTrack();
}
