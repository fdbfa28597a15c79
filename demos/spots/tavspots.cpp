// The swing of each spot is a sum of two pendulums, about X and about Z,
// whose periods divide one another, so each spot comes back to its start
// after a whole number of steps (140, 120 and 100) and the picture repeats.
// Phases are kept within one turn so that their sines stay exact however
// long the program runs.
#include "demos/spots/tavspots.h"

#include <cmath>

namespace {

struct SpotTable
{
    TavRGB color;
    const char* material;
    float increment[3];
};

const SpotTable spotTable[3] = {
    {{0.8f, 0, 0}, "spring10", {0.08975979f, 0, 0.044879895f}},
    {{0, 0.8f, 0}, "spring33", {0.05235988f, 0, 0.10471976f}},
    {{0, 0, 0.8f}, "spring22", {0.12566371f, 0, 0.06283186f}},
};

const float fullTurn = 6.2831855f;

// Half the angle of each beam, in degrees, and how much brighter it is on
// its axis.
const double beamCutOff = 20;
const float beamDropOff = 60.0f / 128;

} // namespace

void TavSpot::createCone(TavTheater* theater, TavMaterial* material)
{
    cone = new Tav3dCone(theater->director(), Tav3dPoint(direction), position, 1, 0.1f, 16,
                         nullptr);
    cone->setForeground(material);
    cone->setSmooth(1);
    cone->lightOn(1);
    animeCone();
    theater->append(cone, 0);
}

void TavSpot::anime()
{
    for (int k = 0; k < 3; k++) {
        angle[k] = amplitude[k] * std::sin(phase[k]);
        phase[k] += increment[k];
        if (phase[k] > fullTurn)
            phase[k] -= fullTurn;
    }
    animeCone();
}

void TavSpot::animeCone()
{
    if (!cone)
        return;
    cone->rotateZ(angle[2], 0);
    cone->rotateY(angle[1], 1);
    cone->rotateX(angle[0], 1);
    cone->translate(offset.x, offset.y, offset.z, 1);
    const Tav3dMatrix& m = *cone->to3dWorld();
    Tav3dPoint p = m.apply(position);
    Tav3dPoint q = m.apply(Tav3dPoint(position.x + direction.x, position.y + direction.y,
                                      position.z + direction.z));
    if (light) {
        light->setPosition(p);
        light->setDirection(Tav3dVector(q.x - p.x, q.y - p.y, q.z - p.z));
    }
}

TavSpots::TavSpots(TavTheater* theater, TavScene* scene) : theater_(theater), scene_(scene)
{
    TavDirector* director = theater->director();
    for (int i = 0; i < 3; i++) {
        TavSpot& s = spots_[i];
        for (int k = 0; k < 3; k++)
            s.increment[k] = spotTable[i].increment[k];
        s.light = new TavSpotLight(spotTable[i].color, 1, s.position, s.direction, beamDropOff,
                                   beamCutOff);
        s.createCone(theater, director->material(spotTable[i].material));
        scene->add(s.light);
    }
    scene->add(new TavDirectionalLight(TavRGB(1, 1, 1), 1, Tav3dVector(-2, -2, -2)));
}

void TavSpots::anime()
{
    for (TavSpot& s : spots_)
        s.anime();
}

TavSpotProcedure::TavSpotProcedure(TavTheater* theater, TavScene* scene, TavSpots* spots)
    : theater_(theater), scene_(scene), spots_(spots)
{
    turn_.rotateY(1, 0);
}

int TavSpotProcedure::doWork(TavDirector*)
{
    theater_->beginDrawing();
    spots_->theater()->beginDrawing();
    spots_->anime();
    spots_->theater()->flushDrawing(1);
    TavCamera* camera = scene_->currentCamera();
    camera->setTransformation(camera->transformation() * turn_);
    theater_->flushDrawing(1);
    return 1;
}

TavSeries* makeFloorGrid(unsigned count, unsigned n)
{
    unsigned perStrip = 2 * count + 2;
    auto* points = new Tav3dPoint[perStrip * n];
    Tav3dPoint* p = points;
    for (unsigned i = 0; i < n; i++) {
        float c = float(i) / float(n), e = float(i + 1) / float(n);
        for (unsigned j = 0; j <= count; j++) {
            float x = float(j) / float(count);
            *p++ = Tav3dPoint(x, e, 0);
            *p++ = Tav3dPoint(x, c, 0);
        }
    }
    auto* series = new TavSeries(2, n);
    series->setNonIndexed(new TavShare(perStrip * n, points, 1, 1), nullptr, nullptr, nullptr,
                          nullptr);
    series->complete();
    series->completeNormals();
    return series;
}
