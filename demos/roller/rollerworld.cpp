// The track is swept along the spline in N sections.  Each section k
// stores four points in one shared array: the two rails, 0.1 apart across
// the direction of travel, and below them the two feet on the ground.  Four
// ribbons of two rows of N + 1 entries index that array (top, right side,
// left side, ground strip); the points of section N repeat section 0, so
// the loop closes without a seam in the stripes.  Each ribbon's faces
// alternate two materials, one material a face.
//
// The car's frame comes from the spline's unit tangent T: its side S is
// T x (0, 1, 0) and its up N is S x T.  Where the tangent is zero or
// vertical S has no direction, and the car keeps its last frame there, so
// its matrix stays invertible and the ride camera keeps an up vector.
#include "demos/roller/rollerworld.h"

#include <tav/dialogs.h>
#include <tav/light.h>

#include <cmath>
#include <cstdint>

namespace {

// The three rides; the last point repeats the first.
const Tav3dPoint rollingCircle[11] =
    {{0.946354f, 0.128184f, 0.044327f},   {0.817902f, 0.219971f, 0.569504f},
     {0.309631f, 0.279968f, 0.950851f},   {-0.244446f, 0.339981f, 0.999817f},
     {-0.808243f, 0.23996f, 0.588837f},   {-0.999985f, 0.319962f, 0.001633f},
     {-0.810165f, 0.099991f, -0.586182f}, {-0.311188f, 0.259949f, -0.950333f},
     {0.306519f, 0.259964f, -0.951859f},  {0.807266f, 0.099991f, -0.590164f},
     {0.946354f, 0.128184f, 0.044327f}};
const Tav3dPoint hills[11] =
    {{0.89656f, 0.184987f, -0.052098f},   {0.878296f, 0.519958f, 0.832886f},
     {0.309631f, 0.259964f, 0.950851f},   {-0.235184f, 0.499939f, 0.984253f},
     {-1.088181f, 0.519943f, 0.808807f},  {-0.986069f, 0.519943f, 0.039124f},
     {-0.530182f, 0.099991f, -0.306198f}, {-0.311188f, 0.839874f, -0.950333f},
     {0.321075f, 0.619919f, -0.938171f},  {0.774174f, 0.136967f, -0.570835f},
     {0.89656f, 0.184987f, -0.052098f}};
const Tav3dPoint flatCircle[11] = {{0.92f, 0.1f, -0.018283f},      {0.809204f, 0.1f, 0.587509f},
                                   {0.309631f, 0.1f, 0.950851f},   {-0.308075f, 0.1f, 0.951355f},
                                   {-0.808243f, 0.1f, 0.588837f},  {-0.911464f, 0.1f, 0.024979f},
                                   {-0.810165f, 0.1f, -0.586182f}, {-0.311188f, 0.1f, -0.950333f},
                                   {0.306519f, 0.1f, -0.951859f},  {0.807266f, 0.1f, -0.590164f},
                                   {0.92f, 0.1f, -0.018283f}};

// Length of each ride table with its closing repeat, so a ride has ten distinct points and an
// eleventh equal to the first.
const unsigned rideCardinal = 11;

// The ground lies a little below y = 0, where the track's feet and ground strip are, so the two
// surfaces do not coincide.
const Tav3dPoint groundCorners[4] = {{-6, -0.02f, 6},
                                     {6, -0.02f, 6},
                                     {6, -0.02f, -6},
                                     {-6, -0.02f, -6}};

// The horizontal part of a unit tangent below which the track counts as
// vertical.
const float verticalTolerance = 1e-4f;

// Half the distance between the rails.
const float halfGauge = 0.05f;

// Shares its index r with ribbonRows, ribbonSmooth and RollerWorld::ribbons_; a change of order
// has to be made in all four.
const char* const ribbonNames[4] = {"trackTop", "trackRight", "trackLeft", "trackGround"};
// Entries k of the two rows of each ribbon, as offsets into section k's
// four points, and whether the ribbon is shaded smooth.
const unsigned ribbonRows[4][2] = {{1, 0}, {2, 1}, {0, 3}, {3, 2}};
const int ribbonSmooth[4] = {1, 0, 0, 0};

// Steps per idle call by speed, for the overall view and for the two that
// ride with the car.
const float overallSteps[3] = {0.01f, 0.03f, 0.05f};
// A step of 0.01 takes about 100 idle calls for a lap, one of 0.005 about 200.
const float ridingSteps[3] = {0.005f, 0.01f, 0.03f};

const char balloonText[] = "Select and drag this point\nin order to interactively \n"
                           "design a new ride.";

const Tav3dPoint* rideTable(unsigned short ride)
{
    return ride == 1 ? rollingCircle : ride == 2 ? hills : flatCircle;
}

float length(const Tav3dPoint& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// A zero vector comes back unchanged instead of being divided by its length, so callers get zeros
// and not NaNs.
Tav3dVector normalised(const Tav3dVector& v)
{
    float l = length(v);
    return l != 0 ? Tav3dVector(v.x / l, v.y / l, v.z / l) : v;
}

// v x (0, 1, 0).
Tav3dVector acrossUp(const Tav3dVector& v)
{
    // The result is as long as the horizontal part of v, which is what verticalTolerance is
    // compared with. For v = (0, 0, -1) it is (1, 0, 0), the right-hand side of someone travelling
    // that way.
    return Tav3dVector(-v.z, 0, v.x);
}

Tav3dVector cross(const Tav3dVector& a, const Tav3dVector& b)
{
    return Tav3dVector(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// A shape over the series whose faces alternate two materials, the even
// ones first.
Tav3dShape* makeStripedShape(TavDirector* director, TavSeries* series, int smooth)
{
    TavMaterial* odd = director->material("artdeco34");
    TavMaterial* even = director->material("tropical09");
    auto* shape = new Tav3dShape(director, nullptr, series);
    shape->setSmooth(smooth);
    std::vector<TavMaterial*> table(series->faceCardinal());
    for (std::size_t f = 0; f < table.size(); f++)
        table[f] = f % 2 ? odd : even;
    shape->materials(table);
    return shape;
}

// The matrix that places a label on the car: turned about Y, lifted and
// pushed along the car, and shrunk.
Tav3dMatrix labelPlace(double degrees, float along)
{
    Tav3dMatrix m;
    m.rotateY(degrees, 0);
    m.translate(0, 0.5f, along, 1);
    m.scale(0.2f, 0.2f, 0.2f, 1);
    return m;
}

} // namespace

// One idle step: advance t, then redraw car and camera in a single drawing batch. A t past 1
// restarts at 0 and the excess is dropped, so 0.98 + 0.03 gives 0, not 0.01.
int RollerProcedure::doWork(TavDirector*)
{
    t_ += step_;
    if (t_ > 1)
        t_ = 0;
    TavTheater* theater = world_->theater();
    theater->beginDrawing();
    // The car goes first because updateCamera reads the position, direction and normal that this
    // call computes.
    world_->updateCar(t_);
    world_->updateCamera();
    theater->flushDrawing(1);
    return 1;
}

int RollerMoveRole::input3d(TavActor* actor, const TavEvent& event, TavTheater* theater,
                            TavScene* scene)
{
    // Only presses and releases are filtered by button; other events, such as motion, go on to the
    // base class.
    bool press = event.type == TavEvButtonDown || event.type == TavEvButtonUp;
    if (press && event.button != button)
        return 0;
    // Set before the base class handles the event, so that a validate3d called in the course of it
    // already sees the release.
    released_ = event.type == TavEvButtonUp;
    return TavMoveRole::input3d(actor, event, theater, scene);
}

int RollerMoveRole::validate3d(TavActor* actor, TavTheater* theater, TavScene* scene,
                               const Tav3dPoint& from, const Tav3dPoint& to)
{
    // The base class goes first, since updateCoasterLater reads the cone's matrix and should find
    // it as the drag left it.
    int done = TavMoveRole::validate3d(actor, theater, scene, from, to);
    if (released_ && actor->hasUserProperty(RollerWorld::dataKey()))
        if (auto* world = static_cast<RollerWorld*>(actor->getUserProperty(RollerWorld::dataKey())))
            world->updateCoasterLater(actor);
    return done;
}

void RollerWorld::RebuildTimer::activate()
{
    // Runs after the drag's event has been handled, so the cones and their roles can be deleted
    // here. It works from the index and point saved by updateCoasterLater, not from the cone.
    world_->moveControlPoint(world_->pendingIndex_, world_->pendingPoint_);
}

TavKey RollerWorld::dataKey()
{
    // One key serves all worlds, which is why controlPointOf also compares the property's value
    // with this.
    static TavKey key = TavGetKey("RollerControlPointData", 1);
    return key;
}

TavKey RollerWorld::indexKey()
{
    static TavKey key = TavGetKey("RollerControlPointIndex", 1);
    return key;
}

// Without a scene the constructor returns early and leaves the procedure, spline, car and labels
// null; the destructor and several methods test for that. Otherwise the order matters: the
// procedure must exist before createCoaster, which stops and restarts it, and the car and labels
// before updateCar places them.
RollerWorld::RollerWorld(TavDirector* director, unsigned short ride, float step, unsigned samples)
    : director_(director)
{
    theater_ = new TavTheater(director);
    stage_ = new TavStage(director, Tav2dRect(200, 200, 310, 335), "Roller World", 0, 0);
    // A missing panel is told once, below, as for a panel without a scene.
    if (director->findInPath("tavrol2d.tav"))
        stage_->read("tavrol2d.tav", -1);
    auto* port = dynamic_cast<TavSceneActor*>(stage_->object("scene"));
    scene_ = port ? port->scene() : nullptr;
    if (!scene_) {
        TavError("## Can't find file %s.\n", "tavrol2d.tav");
        TavError("## Check your TAVPATH or TAVHOME variables.\n");
        return;
    }
    // Each bitmap found is locked here and unlocked once in the destructor.
    if ((icon_ = director->bitmap("rlc.xpm", stage_))) {
        icon_->lock();
        if ((iconMask_ = director->bitmap("rlc.xbm", stage_))) {
            iconMask_->lock();
            icon_->setMask(iconMask_);
        }
    }

    TavCamera* overall = scene_->currentCamera();
    overall->perspective(35, 1, 1, 100);
    overall->setView(Tav3dPoint(0, 2.5f, 4), Tav3dPoint(0, 0, 0), Tav3dVector(0, 1, 0));
    rideCamera_ = scene_->defaultCamera();
    rideCamera_->perspective(63, 1, 0.1, 100);
    rideCamera_->setView(Tav3dPoint(0, 0, 4), Tav3dPoint(0, 0, 0), Tav3dVector(0, 1, 0));
    // Added after the scene's own camera, this becomes camera 1, the index updateViewpoint passes
    // to useCamera.
    scene_->add(rideCamera_);
    scene_->add(new TavPointLight(TavRGB(1, 1, 1), 1, Tav3dPoint(-0.2f, 0.2f, 0.98f)));
    scene_->allowLighting(1);
    scene_->setBackground(director->color("grey", 0));
    scene_->setForeground(director->color("yellow", 0));

    theater_->installAccelerators(1);
    theater_->connect(scene_);
    theater_->beginDrawing();
    procedure_ = new RollerProcedure(this, step);
    // The world's own reference, given back in the destructor after the director has let go of the
    // procedure.
    procedure_->ref();
    procedure_->setActive(0);
    director->add(procedure_);
    createCoaster(ride, samples);
    makeCar();
    makeLabels();
    makeGround();
    // Puts the new car and labels on the track at once instead of leaving them unplaced until the
    // first idle call.
    updateCar(procedure_->t());
    theater_->flushDrawing(1);
}

RollerWorld::~RollerWorld()
{
    // The timer and the procedure both call back into the world, so they are stopped before the
    // spline and theater they use are freed. The roles are members and go after this body, hence
    // after the theater.
    rebuild_.stop();
    if (procedure_) {
        director_->remove(procedure_);
        procedure_->unref();
    }
    delete spline_;
    if (icon_)
        icon_->unLock();
    if (iconMask_)
        iconMask_->unLock();
    if (theater_) {
        theater_->disconnect(scene_);
        delete theater_;
    }
    delete stage_;
}

void RollerWorld::makeCar()
{
    // Without the file, or without a car in it, the car is a cube.
    const char* path = director_->findInPath("tavroller.tav");
    if (path && theater_->read(path))
        car_ = theater_->object("theCar");
    if (!car_) {
        auto* cube = new TavCube(Tav3dPoint(0, 0, 0), Tav3dVector(1, 1, 1));
        cube->make();
        auto* shape = new Tav3dShape(director_, nullptr, cube);
        // The name looked up in the file above, so code that asks the theater for the car by name
        // finds the cube too.
        shape->setName("theCar");
        shape->setForeground(director_->material("dromcolor"));
        car_ = shape;
        theater_->append(car_, 0);
    }
}

void RollerWorld::makeLabels()
{
    Tav3dLabel** labels[2] = {&label1_, &label2_};
    const char* texts[2] = {"Zerk", "Tavkit"};
    const char* names[2] = {"label1", "label2"};
    TavFont* font = director_->font("HelvBold.bez");
    for (int i = 0; i < 2; i++) {
        auto* label = new Tav3dLabel(director_, Tav3dPoint(0, -0.18f, 0), texts[i], nullptr);
        if (font)
            label->setMakeUp(director_->makeUp(label->makeUp(), font));
        label->setForeground(director_->color("yellow", 0));
        label->setName(names[i]);
        label->lightOn(0);
        theater_->append(label, 0);
        *labels[i] = label;
    }
}

void RollerWorld::makeGround()
{
    auto* series = new TavSeries(4, 4, 0, 1);
    series->setNonIndexed(new TavShare(4, const_cast<Tav3dPoint*>(groundCorners), 0, 1), nullptr,
                          nullptr, nullptr, nullptr);
    series->complete();
    series->computeNormals(60.0);
    ground_ = new Tav3dShape(director_, nullptr, series);
    ground_->setName("ground");
    ground_->setCull(0);
    ground_->setForeground(director_->material("tropical26"));
    theater_->append(ground_, 0);
}

void RollerWorld::createCoaster(unsigned short ride, unsigned samples)
{
    // Choosing the current ride again keeps the points the user has dragged; going to another ride
    // and back starts from the built-in table. ride_ starts at 65535, so the constructor's ride 0,
    // 1 or 2 is not mistaken for the current one.
    if (ride == ride_)
        return;
    theater_->beginDrawing();
    // The idle work stays off while the spline is replaced; updateCoaster turns it on again when
    // the new track stands.
    procedure_->setActive(0);
    ride_ = ride;
    delete spline_;
    spline_ = new Tav3dSplinePath(director_, rideCardinal, rideTable(ride), 1, nullptr);
    updateCoaster(samples);
    theater_->flushDrawing(1);
}

void RollerWorld::updateCoaster(unsigned samples)
{
    if (!spline_ || samples == 0)
        return;
    samples_ = samples;
    const unsigned n = samples;
    theater_->beginDrawing();
    procedure_->setActive(0);
    // A drag still waiting for its rebuild is dropped, because its index and point belong to the
    // track being replaced.
    rebuild_.stop();
    // These four are taken out before the theater is emptied and put back afterwards, so that only
    // ribbons and cones are deleted. During the constructor's first build they are still null.
    TavActor* kept[4] = {car_, label1_, label2_, ground_};
    for (TavActor* a : kept)
        if (a)
            theater_->remove(a, 0);
    // The cones go with the rest; their roles with them.
    theater_->empty(1);
    // Cleared only after the cones are gone, as each cone holds a plain pointer to its role.
    roles_.clear();
    for (TavActor* a : kept)
        if (a)
            theater_->append(a, 0);

    // n sections and the closing one, four points each: 100 sections make 404 points.
    auto* points = new Tav3dPoint[4 * (n + 1)];
    for (unsigned k = 0; k < n; k++) {
        Tav3dPoint p = spline_->pointAt(float(k) / float(n));
        Tav3dPoint q = spline_->pointAt(float(k + 1) / float(n));
        Tav3dVector d = normalised(Tav3dVector(q.x - p.x, q.y - p.y, q.z - p.z));
        // Normalised again because acrossUp shortens with the slope. For d = (0.6, 0.8, 0) it
        // gives (0, 0, 0.6), which becomes (0, 0, 1), so the rails stay 0.1 apart on a climb.
        Tav3dVector s = normalised(acrossUp(d));
        s = Tav3dVector(s.x * halfGauge, s.y * halfGauge, s.z * halfGauge);
        // The order within a section is left rail, right rail, right foot, left foot; the offsets
        // in ribbonRows depend on it.
        points[4 * k] = Tav3dPoint(p.x - s.x, p.y - s.y, p.z - s.z);
        points[4 * k + 1] = Tav3dPoint(p.x + s.x, p.y + s.y, p.z + s.z);
        points[4 * k + 2] = Tav3dPoint(p.x + s.x, 0, p.z + s.z);
        points[4 * k + 3] = Tav3dPoint(p.x - s.x, 0, p.z - s.z);
    }
    for (unsigned j = 0; j < 4; j++)
        points[4 * n + j] = points[j];
    auto* shared = new TavShare(4 * (n + 1), points, 1, 1);

    // The first n + 1 entries are one edge of the ribbon, the rest the other. With n = 100, the
    // top ribbon's section 1 has index[1] = 5 and index[102] = 4.
    std::vector<unsigned> index(2 * (n + 1));
    for (unsigned r = 0; r < 4; r++) {
        for (unsigned k = 0; k <= n; k++) {
            index[k] = 4 * k + ribbonRows[r][0];
            index[n + 1 + k] = 4 * k + ribbonRows[r][1];
        }
        auto* series = new TavSeries(0, 1, n, 1);
        series->setIndexed(shared, nullptr, nullptr, nullptr, nullptr);
        series->setIndex(1, unsigned(index.size()), index.data(), nullptr, nullptr, nullptr,
                         nullptr);
        series->complete();
        series->computeNormals(60.0);
        ribbons_[r] = makeStripedShape(director_, series, ribbonSmooth[r]);
        ribbons_[r]->setName(ribbonNames[r]);
        theater_->append(ribbons_[r], 0);
    }
    // Restarted only now that the ribbons are complete. The car is not moved here; it takes its
    // place on the new track at the next idle call.
    procedure_->setActive(1);
    theater_->flushDrawing(1);
}

int RollerWorld::controlPointOf(TavActor* actor, unsigned& index, Tav3dPoint& base) const
{
    // The data property must hold this world; the index needs hasUserProperty, since the value
    // stored for point 0 is itself a null pointer.
    if (!spline_ || !dynamic_cast<Tav3dCone*>(actor) || !actor->hasUserProperty(indexKey()) ||
        actor->getUserProperty(dataKey()) != this)
        return 0;
    index = unsigned(reinterpret_cast<std::uintptr_t>(actor->getUserProperty(indexKey())));
    // The closing repeat has no cone of its own, so with eleven points only 0 to 9 pass.
    if (index + 1 >= spline_->controlPointsCardinal())
        return 0;
    // Cones are made at their control point; the drag moved them since.
    base = spline_->controlPoint(index);
    // The cone's geometry already sits at the control point, so its matrix holds only the drag. A
    // point at y = 0.1 under a matrix that lifts by 0.2 comes out at 0.3; without a matrix the
    // point stays as it was.
    if (const Tav3dMatrix* m = actor->to3dWorld())
        base = m->apply(base);
    return 1;
}

void RollerWorld::updateCoaster(TavActor* actor)
{
    // Index and point are copied out first because moveControlPoint deletes the cones, this actor
    // among them; the caller must not use the actor after a successful move.
    unsigned i;
    Tav3dPoint p;
    if (controlPointOf(actor, i, p))
        moveControlPoint(i, p);
}

void RollerWorld::updateCoasterLater(TavActor* actor)
{
    // The values are saved now, while the cone still exists; a later drag before the timer fires
    // replaces them.
    if (!controlPointOf(actor, pendingIndex_, pendingPoint_))
        return;
    rebuild_.run(0, 0);
}

void RollerWorld::moveControlPoint(unsigned i, const Tav3dPoint& p)
{
    theater_->beginDrawing();
    spline_->setControlPoint(i, p);
    // Point 0 and the last point are the same place on the ride, so both move together or the loop
    // would open.
    if (i == 0)
        spline_->setControlPoint(spline_->controlPointsCardinal() - 1, p);
    updateCoaster(samples_);
    // The rebuild has removed the cones, and they are made afresh at the new control points.
    // Keeping the old ones with their matrices would make controlPointOf apply the same drag
    // twice.
    showControlPoints();
    theater_->flushDrawing(1);
}

void RollerWorld::computeCarPosition(float t)
{
    Tav3dVector tangent = spline_->tangentAt(t);
    Tav3dVector across = acrossUp(tangent);
    // The position is updated even where the frame below keeps its last value.
    carPosition_ = spline_->pointAt(t);
    // A tangent within rounding of the vertical has no side of its own.
    if (length(across) > verticalTolerance) {
        carSide_ = normalised(across);
        const Tav3dVector& side = carSide_;
        carDirection_ = tangent;
        // Side and tangent are perpendicular unit vectors, so the normal is one too. For T = (0,
        // 0, -1), S is (1, 0, 0) and N is (0, 1, 0).
        carNormal_ = cross(side, tangent);
    }
    const Tav3dVector& s = carSide_;
    const Tav3dVector& n = carNormal_;
    const Tav3dVector& d = carDirection_;
    const Tav3dPoint& p = carPosition_;
    // The columns are -S, N, T and the position. The side is negated because N x T = -S, which
    // makes the frame right-handed; with +S the car and its labels would be mirrored.
    const float values[16] = {-s.x, n.x, d.x, p.x, -s.y, n.y, d.y, p.y,
                              -s.z, n.z, d.z, p.z, 0,    0,   0,   1};
    carMatrix_ = Tav3dMatrix(values);
}

void RollerWorld::updateCar(float t)
{
    if (!spline_)
        return;
    computeCarPosition(t);
    static const Tav3dMatrix m1 = labelPlace(90, -0.6f);
    static const Tav3dMatrix m2 = labelPlace(-90, -0.984167f);
    if (car_)
        car_->to3dWorld(&carMatrix_);
    // The right-hand factor acts first: the label is placed in the car's own frame, then carried
    // along with the car.
    Tav3dMatrix placed = carMatrix_ * m1;
    if (label1_)
        label1_->to3dWorld(&placed);
    placed = carMatrix_ * m2;
    if (label2_)
        label2_->to3dWorld(&placed);
}

void RollerWorld::updateCamera()
{
    // The overall camera stays where it was set. A zero normal means that no frame has been
    // computed yet, and a view needs an up vector.
    if (viewpoint_ == Overall || length(carNormal_) == 0)
        return;
    TavCamera* camera = scene_->currentCamera();
    const Tav3dPoint& p = carPosition_;
    Tav3dPoint eye(p.x + 0.1f * carNormal_.x, p.y + 0.1f * carNormal_.y, p.z + 0.1f * carNormal_.z);
    Tav3dPoint at(eye.x + carDirection_.x, eye.y + carDirection_.y, eye.z + carDirection_.z);
    camera->setView(eye, at, carNormal_);
    // The spotter starts from the riding view just set, then turns about the car by orbit_, which
    // grows 5 degrees a call and so comes round in 72 calls.
    if (viewpoint_ == Spotter) {
        Tav3dMatrix m = camera->transformation();
        m.rotateY(orbit_, 1);
        m.rotateX(40, 1);
        m.translate(0, 0, -0.35f, 1);
        camera->setTransformation(m);
        orbit_ += 5;
        if (orbit_ >= 360)
            orbit_ -= 360;
    }
    theater_->changed();
}

void RollerWorld::updateViewpoint(unsigned short viewpoint)
{
    theater_->beginDrawing();
    // The cones go even when the viewpoint stays the same.
    if (editing_)
        hideControlPoints();
    if (viewpoint != viewpoint_) {
        viewpoint_ = viewpoint;
        scene_->useCamera(viewpoint == Overall ? 0 : 1);
        // In the ride view the camera sits on the car, so car and labels would block the view.
        int visible = viewpoint != Ride;
        for (TavActor* a : {car_, static_cast<TavActor*>(label1_), static_cast<TavActor*>(label2_)})
            if (a)
                a->setVisible(visible);
        // The step depends on the viewpoint as well: going from the overall view to a riding one
        // at Medium changes it from 0.03 to 0.01.
        updateSpeed(speed_);
    }
    theater_->flushDrawing(1);
}

void RollerWorld::updateSpeed(unsigned short speed)
{
    // Both step tables have three entries, so a larger value is ignored and the present speed
    // kept.
    if (speed > High)
        return;
    speed_ = speed;
    procedure_->setStep(viewpoint_ == Overall ? overallSteps[speed] : ridingSteps[speed]);
}

void RollerWorld::showControlPoints()
{
    if (!spline_)
        return;
    // Removing earlier cones first keeps a repeated call from doubling them. It also clears
    // editing_, which therefore has to be set after it.
    hideControlPoints();
    editing_ = 1;
    theater_->beginDrawing();
    TavMaterial* neon = director_->material("neon20");
    unsigned n = spline_->controlPointsCardinal();
    for (unsigned i = 0; i + 1 < n; i++) {
        const Tav3dPoint& base = spline_->controlPoint(i);
        auto* cone = new Tav3dCone(director_, base, Tav3dPoint(base.x, base.y + 0.1f, base.z), 1,
                                   0.05f, 16, nullptr);
        cone->setName("controlPoint");
        cone->setForeground(neon);
        cone->setUserProperty(dataKey(), this);
        // The index is stored in the pointer value itself, so there is nothing to free;
        // controlPointOf converts it back.
        cone->setUserProperty(indexKey(), reinterpret_cast<void*>(std::uintptr_t(i)));
        // The world owns the roles, and since each is allocated separately its address stays valid
        // for the cone when the vector grows.
        roles_.push_back(std::make_unique<RollerMoveRole>());
        cone->setRole(roles_.back().get());
        theater_->append(cone, 0);
    }
    theater_->flushDrawing(1);
}

// Takes away only the handles; the spline keeps the shape the user gave it.
void RollerWorld::hideControlPoints()
{
    editing_ = 0;
    unsigned count = 0;
    // The array is this function's to free, and the loop goes through it while the theater's own
    // contents shrink.
    TavActor** all = theater_->objects(count);
    for (unsigned i = 0; i < count; i++)
        if (all[i]->hasUserProperty(dataKey()))
            theater_->remove(all[i], 1);
    delete[] all;
    roles_.clear();
}
