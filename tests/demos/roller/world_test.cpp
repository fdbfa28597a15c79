// tavroller's ride model checked in the process: the track's geometry and
// stripes, the closing control point, the viewpoints, the speeds, the car
// parameter's wrap and the car's frame along every ride.
#include "demos/roller/rollercallbacks.h"

#include "platform/tavkit/tavtest.h"
#include "tests/temporary_folder.h"

#include <tav/menu.h>

#include <cmath>
#include <cstdint>
#include <dirent.h>
#include <fstream>
#include <sstream>

namespace world_test {

namespace {

// A distance of exactly 0 stands for the same point; where floats are computed by different routes
// the tests allow a small tolerance instead.
float distance(const Tav3dPoint& a, const Tav3dPoint& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                     (a.z - b.z) * (a.z - b.z));
}

// A director of its own with the world in its panel, not shown.
class Roller
{
public:
    // The data folder is chosen before the director and the world exist. The world starts on ride
    // 1 with a car step of 0.03 and 60 samples, numbers that the tests below count on.
    Roller()
    {
        tavtest::useDataFolder();
        director = new TavDirector("RollerWorld", nullptr, 0, nullptr);
        world = new RollerWorld(director, 1, 0.03f, 60);
    }
    ~Roller()
    {
        // The world is cleaned up first, while the director it was built with still exists. Tests
        // that build the pair by hand end in the same order.
        rollerCleanup(world);
        delete director;
    }
    std::vector<Tav3dCone*> cones() const
    {
        std::vector<Tav3dCone*> all;
        unsigned count = 0;
        // The array belongs to the caller and is freed below, while the actors in it stay with the
        // theater.
        TavActor** actors = world->theater()->objects(count);
        for (unsigned i = 0; i < count; i++)
            if (auto* cone = dynamic_cast<Tav3dCone*>(actors[i]))
                all.push_back(cone);
        delete[] actors;
        return all;
    }
    Tav3dCone* cone(unsigned index) const
    {
        // The index is kept as a number inside the pointer-sized user property, so it is cast back
        // and not dereferenced. Look a cone up again after updateCoaster, which makes the cones
        // anew, and expect null when no cone has that index.
        for (Tav3dCone* c : cones())
            if (reinterpret_cast<std::uintptr_t>(c->getUserProperty(RollerWorld::indexKey())) ==
                index)
                return c;
        return nullptr;
    }

    TavDirector* director;
    RollerWorld* world;
};

} // namespace

TEST(RollerWorld, RideOneMakesFourStripedRibbonsOverSharedPoints)
{
    ZAM_REQUIRE_DISPLAY();
    Roller roller;
    RollerWorld* world = roller.world;
    ASSERT_TRUE(world->scene());
    EXPECT_EQ(world->ride(), 1);
    EXPECT_EQ(world->samples(), 60u);
    ASSERT_TRUE(world->car() && world->label1() && world->label2() && world->ground());
    EXPECT_STREQ(world->car()->getName(), "theCar");
    EXPECT_TRUE(world->procedure()->isActive());

    TavMaterial* even = roller.director->material("tropical09");
    TavMaterial* odd = roller.director->material("artdeco34");
    ASSERT_NE(even, odd);
    TavShare* shared = world->ribbon(0)->series()->sharedPoints();
    for (unsigned r = 0; r < 4; r++) {
        Tav3dShape* ribbon = world->ribbon(r);
        ASSERT_TRUE(ribbon);
        EXPECT_EQ(ribbon->theater(), world->theater());
        TavSeries* series = ribbon->series();
        // 60 faces need 61 sections across the track, the last closing the loop. With four points
        // a section that is 4 * 61 = 244 shared points, and a ribbon's two rows take 2 * 61 = 122
        // indices.
        EXPECT_EQ(series->faceCardinal(), 60u) << r;
        EXPECT_EQ(series->sharedPoints(), shared) << r;
        EXPECT_EQ(series->pointsCardinal(), 244u) << r;
        EXPECT_EQ(series->cardinal(), 122u) << r;
        EXPECT_EQ(ribbon->isSmooth(), r == 0) << r;
        ASSERT_EQ(ribbon->materials().size(), 60u);
        for (unsigned f = 0; f < 60; f++)
            EXPECT_EQ(ribbon->materials()[f], f % 2 ? odd : even) << r << " face " << f;
    }
    const Tav3dPoint* p = shared->points();
    // Section k holds points 4k to 4k + 3: left rail, right rail, the foot under the right rail,
    // the foot under the left. The rails lie 0.1 apart with the spline midway, hence 0.05 from it.
    for (unsigned k = 0; k <= 60; k++) {
        EXPECT_EQ(p[4 * k + 2].y, 0.0f) << k;
        EXPECT_EQ(p[4 * k + 3].y, 0.0f) << k;
        EXPECT_NEAR(distance(p[4 * k], p[4 * k + 1]), 0.1f, 1e-5f) << k;
        // The feet stand under their rails.
        EXPECT_EQ(p[4 * k + 2].x, p[4 * k + 1].x);
        EXPECT_EQ(p[4 * k + 3].z, p[4 * k].z);
        EXPECT_NEAR(distance(p[4 * k], world->spline()->pointAt(k / 60.0f)), 0.05f, 1e-5f);
    }
    // Section 60 (points 240 to 243) repeats section 0 to the last bit, so the loop closes without
    // a gap.
    for (unsigned j = 0; j < 4; j++)
        EXPECT_EQ(distance(p[240 + j], p[j]), 0.0f);
    // The top ribbon runs from the right rail (row 1) to the left (row 2).
    const unsigned* index = world->ribbon(0)->series()->pointsIndex();
    // A ribbon's row 1 fills indices 0 to 60 and its row 2 starts at 61. Entry 60 is thus the end
    // of row 1: for the ground strip, 4 * 60 + 3 = 243, the last left foot.
    EXPECT_EQ(index[0], 1u);
    EXPECT_EQ(index[61], 0u);
    EXPECT_EQ(world->ribbon(3)->series()->pointsIndex()[60], 243u);
    // Face k of each ribbon joins section k to section k + 1: row 1's
    // points of both, then row 2's back, so the ribbons close into a band.
    const unsigned rows[4][2] = {{1, 0}, {2, 1}, {0, 3}, {3, 2}};
    // For example, ribbon 1 at face 2 goes from right feet to right rail: corners 4 * 2 + 2 = 10,
    // 14, 13 and 9. The second pair runs backwards so that the corners go round the face instead
    // of crossing it.
    for (unsigned r = 0; r < 4; r++) {
        TavSeries* series = world->ribbon(r)->series();
        for (unsigned k = 0; k < 60; k++) {
            const unsigned expected[4] = {4 * k + rows[r][0], 4 * (k + 1) + rows[r][0],
                                          4 * (k + 1) + rows[r][1], 4 * k + rows[r][1]};
            for (unsigned j = 0; j < 4; j++)
                ASSERT_EQ(series->corner(k, j), expected[j])
                    << "ribbon " << r << " face " << k << " corner " << j;
        }
    }
    // Each ribbon is bounded by its own points: the top by the rails above
    // the ground, the ground strip by the feet on it.
    EXPECT_GT(world->ribbon(0)->bbox3d(1).y, 0.05f);
    EXPECT_EQ(world->ribbon(3)->bbox3d(1).height, 0.0f);
}

TEST(RollerWorld, OnlyAnotherRideRebuildsAndCarLabelsAndGroundSurvive)
{
    ZAM_REQUIRE_DISPLAY();
    Roller roller;
    RollerWorld* world = roller.world;
    Tav3dShape* top = world->ribbon(0);
    // The same ride with the same sample count is no change, so the ribbon must still be the very
    // same object.
    world->createCoaster(1, 60);
    EXPECT_EQ(world->ribbon(0), top);
    // The height of control point 1 differs between rides 1 and 2, which shows that the spline was
    // really replaced.
    float firstY = world->spline()->controlPoint(1).y;
    world->createCoaster(2, 60);
    EXPECT_EQ(world->ride(), 2);
    EXPECT_NE(world->spline()->controlPoint(1).y, firstY);
    for (TavActor* a :
         {world->car(), static_cast<TavActor*>(world->label1()),
          static_cast<TavActor*>(world->label2()), static_cast<TavActor*>(world->ground())})
        EXPECT_EQ(a->theater(), world->theater());
    // Four ribbons, the car, two labels and the ground make 8. Ribbons left over from the earlier
    // ride would raise the count.
    EXPECT_EQ(world->theater()->count(), 8u);
    // Any ride value other than 1 and 2 is the flat circle.
    world->createCoaster(0, 60);
    // There are eleven control points, 0 to 10, the last one closing the loop.
    for (unsigned i = 0; i < 11; i++)
        EXPECT_NEAR(world->spline()->controlPoint(i).y, 0.1f, 1e-6f);
}

TEST(RollerWorld, MovingControlPointZeroMovesTheClosingPoint)
{
    ZAM_REQUIRE_DISPLAY();
    Roller roller;
    RollerWorld* world = roller.world;
    world->showControlPoints();
    // Ten cones serve eleven points: the closing point has no cone of its own and follows point 0.
    ASSERT_EQ(roller.cones().size(), 10u);
    EXPECT_TRUE(world->isEditing());
    Tav3dCone* first = roller.cone(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getUserProperty(RollerWorld::dataKey()), world);
    Tav3dPoint before = world->spline()->controlPoint(0);
    // Translating moves just the cone; the spline learns of it through updateCoaster, which finds
    // the control point from the cone it is given. The cones are then made again, so this pointer
    // must not be used after that call.
    first->translate(0, 0.25f, 0, 1);
    world->updateCoaster(first);
    Tav3dPoint moved(before.x, before.y + 0.25f, before.z);
    EXPECT_NEAR(distance(world->spline()->controlPoint(0), moved), 0, 1e-6f);
    EXPECT_NEAR(distance(world->spline()->controlPoint(10), moved), 0, 1e-6f);
    // The track follows and the cones are made again where the points are.
    EXPECT_NEAR(distance(world->spline()->pointAt(0), moved), 0, 1e-5f);
    ASSERT_EQ(roller.cones().size(), 10u);
    EXPECT_TRUE(world->isEditing());

    // Another point leaves the closing one alone.
    Tav3dCone* third = roller.cone(3);
    // The cone is fetched after the first update, since that update replaced the earlier cones.
    third->translate(0.1f, 0, 0, 1);
    world->updateCoaster(third);
    EXPECT_NEAR(distance(world->spline()->controlPoint(10), moved), 0, 1e-6f);
    // Actors that are not control points change nothing.
    world->updateCoaster(world->car());
    EXPECT_EQ(roller.cones().size(), 10u);
}

TEST(RollerWorld, ViewpointsShowOrHideTheCarAndLeaveEditing)
{
    ZAM_REQUIRE_DISPLAY();
    Roller roller;
    RollerWorld* world = roller.world;
    TavScene* scene = world->scene();
    auto shown = [&] {
        // The sum of the three flags is 3 when the car and both labels show and 0 when all are
        // hidden; anything between means they disagree.
        return world->car()->isVisible() + world->label1()->isVisible() +
               world->label2()->isVisible();
    };
    // Ride and Spotter share camera 1 and differ here in whether the car and labels show, so the
    // camera alone does not tell them apart.
    world->updateViewpoint(RollerWorld::Ride);
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(scene->currentCamera(), scene->getCamera(1));
    world->updateViewpoint(RollerWorld::Overall);
    EXPECT_EQ(shown(), 3);
    EXPECT_EQ(scene->currentCamera(), scene->getCamera(0));
    world->updateViewpoint(RollerWorld::Spotter);
    EXPECT_EQ(shown(), 3);
    EXPECT_EQ(scene->currentCamera(), scene->getCamera(1));

    world->showControlPoints();
    // Spotter was already the viewpoint before editing began; asking for it again must still end
    // the editing and remove the cones.
    world->updateViewpoint(RollerWorld::Spotter);
    EXPECT_FALSE(world->isEditing());
    EXPECT_TRUE(roller.cones().empty());
}

TEST(RollerWorld, SpeedsStepByViewpoint)
{
    ZAM_REQUIRE_DISPLAY();
    Roller roller;
    RollerWorld* world = roller.world;
    struct Case
    {
        unsigned short viewpoint, speed;
        float step;
    } cases[] = {{0, 0, 0.01f},  {0, 1, 0.03f}, {0, 2, 0.05f},
                 {1, 0, 0.005f}, {2, 1, 0.01f}, {1, 2, 0.03f}};
    // The step depends on both values: speed 1 gives 0.03 at viewpoint 0 but 0.01 at viewpoint 2.
    // The comparison is exact, so the steps must be these same float values and not computed near
    // them.
    for (const Case& c : cases) {
        world->updateViewpoint(c.viewpoint);
        world->updateSpeed(c.speed);
        EXPECT_EQ(world->procedure()->step(), c.step) << c.viewpoint << " " << c.speed;
        // A change of viewpoint keeps the speed, at that viewpoint's step.
        world->updateViewpoint(c.viewpoint == 0 ? 1 : 0);
        EXPECT_EQ(world->speed(), c.speed);
    }
}

TEST(RollerWorld, CarParameterWrapsToExactlyZero)
{
    ZAM_REQUIRE_DISPLAY();
    Roller roller;
    RollerProcedure* procedure = roller.world->procedure();
    // One step of 0.03 from 0.99 would reach 1.02. The parameter restarts at 0 and does not carry
    // the 0.02 over, so the next step gives 0.03.
    procedure->setT(0.99f);
    EXPECT_EQ(procedure->doWork(roller.director), 1);
    EXPECT_EQ(procedure->t(), 0.0f);
    EXPECT_EQ(procedure->doWork(roller.director), 1);
    EXPECT_FLOAT_EQ(procedure->t(), 0.03f);
    // The car went where the track is at t.
    const Tav3dMatrix* m = roller.world->car()->to3dWorld();
    Tav3dPoint at = roller.world->spline()->pointAt(procedure->t());
    EXPECT_NEAR(distance(Tav3dPoint(m->m[0][3], m->m[1][3], m->m[2][3]), at), 0, 1e-6f);
}

TEST(RollerWorld, CarFrameStaysOrthonormalOnEveryRideAndWhereTheTrackIsVertical)
{
    ZAM_REQUIRE_DISPLAY();
    Roller roller;
    RollerWorld* world = roller.world;
    // The first three columns of the matrix are the car's axes: the dot product of a column with
    // itself must be 1, with another 0. A failed ASSERT in here leaves just the lambda, and the
    // calling loop goes on.
    auto orthonormal = [&](const char* where) {
        const Tav3dMatrix& m = world->carMatrix();
        for (int a = 0; a < 3; a++)
            for (int b = 0; b < 3; b++) {
                float dot = 0;
                for (int r = 0; r < 3; r++)
                    dot += m.m[r][a] * m.m[r][b];
                ASSERT_NEAR(dot, a == b ? 1 : 0, 1e-4f) << where << " " << a << b;
            }
    };
    // Ride 3 stands for the flat circle, as does any value but 1 and 2.
    for (unsigned short ride : {1, 2, 3}) {
        world->createCoaster(ride, 60);
        // The 201 positions include both ends, t = 0 and t = 1, and fall mostly between the
        // track's 60 samples.
        for (int i = 0; i <= 200; i++) {
            world->updateCar(i / 200.0f);
            orthonormal("ride");
            // Up is never below the horizon on these rides.
            EXPECT_GT(world->carNormal().y, 0) << ride << " " << i;
        }
    }
    // Point 2 straight above point 0 makes the tangent at point 1 vertical:
    // the car keeps the frame it had just before.
    world->createCoaster(3, 60);
    // The cones exist only while the ride is edited, so this must come before the lookup of cone
    // 2.
    world->showControlPoints();
    Tav3dPoint p0 = world->spline()->controlPoint(0), p2 = world->spline()->controlPoint(2);
    Tav3dCone* cone = nullptr;
    for (TavActor* a : {roller.cone(2)})
        cone = static_cast<Tav3dCone*>(a);
    ASSERT_TRUE(cone);
    // The shift in x and z puts point 2 over point 0. On the flat circle both are at height 0.1,
    // so point 2 ends at 0.6 and the line from point 0 to it has no horizontal part.
    cone->translate(p0.x - p2.x, 0.5f, p0.z - p2.z, 1);
    world->updateCoaster(cone);
    // The order matters: this call sets the frame that the next one, at point 1 itself, has to
    // keep.
    world->updateCar(0.099f);
    Tav3dVector normal = world->carNormal();
    world->updateCar(0.1f);
    orthonormal("vertical");
    EXPECT_NEAR(distance(world->carNormal(), normal), 0, 1e-6f);
    Tav3dMatrix inverse;
    EXPECT_TRUE(world->carMatrix().invert(inverse));
    // Only the frame is held over; the position still follows the track to t = 0.1.
    Tav3dPoint at = world->spline()->pointAt(0.1f);
    EXPECT_NEAR(distance(world->carPosition(), at), 0, 1e-6f);
}

namespace {

// A data folder like the repository's, through links, with another car
// file or none.
class DataFolder
{
public:
    // Takes the text of the car file, or null for a folder without one. The environment is changed
    // for the whole process and not put back, so the folder must be made before the director that
    // is to read from it.
    explicit DataFolder(const char* carFile) : folder_("rollerdata-")
    {
        DIR* dir = opendir(ZAM_SOURCE_DIR "/data/tav");
        // The car file is left out of the links on purpose. Were it linked, the write below would
        // go through the link and overwrite the repository's own file.
        while (dirent* e = readdir(dir))
            if (e->d_name[0] != '.' && std::string(e->d_name) != "tavroller.tav")
                symlink((std::string(ZAM_SOURCE_DIR "/data/tav/") + e->d_name).c_str(),
                        folder_.file(e->d_name).c_str());
        closedir(dir);
        if (carFile)
            std::ofstream(folder_.file("tavroller.tav")) << carFile;
        setenv("TAVHOME", folder_.path().c_str(), 1);
        // An inherited TAVPATH could lead the search to files outside this folder.
        unsetenv("TAVPATH");
    }

private:
    TemporaryFolder folder_;
};

std::string carFile()
{
    std::ifstream in(ZAM_SOURCE_DIR "/data/tav/tavroller.tav");
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// The car file whose one actor has another name: a scene without a car.
std::string carFileWithoutTheCar()
{
    std::string text = carFile();
    // The 8 counts the name with its two quotes. If the name is not in the text, find gives npos
    // and replace throws, so a changed data file stops the test instead of passing unnoticed.
    text.replace(text.find("\"theCar\""), 8, "\"notACar\"");
    return text;
}

// Copies everything from the first actor block to the end of the text, renames the copy, raises
// the count to 2 and appends it. This works as long as the one actor's block is the last thing in
// the file.
std::string carFileWithAnExtraActor()
{
    std::string text = carFile();
    std::size_t actors = text.find("actors 1");
    std::size_t block = text.find("actor \"", actors);
    std::string extra = text.substr(block);
    extra.replace(extra.find("theCar"), 6, "extra");
    text.replace(actors, 8, "actors 2");
    return text + extra;
}

} // namespace

TEST(RollerWorld, WithoutTheCarFileOrACarInItTheCarIsACube)
{
    ZAM_REQUIRE_DISPLAY();
    // Kept in a named string because the loop below holds a bare pointer into it.
    const std::string carless = carFileWithoutTheCar();
    for (const char* carFile : {static_cast<const char*>(nullptr), carless.c_str()}) {
        SCOPED_TRACE(carFile ? "no car in the car file" : "no car file");
        DataFolder data(carFile);
        // Built by hand and not through Roller, whose constructor chooses a data folder itself.
        auto* director = new TavDirector("RollerWorld", nullptr, 0, nullptr);
        auto* world = new RollerWorld(director, 1, 0.03f, 60);
        auto* car = dynamic_cast<Tav3dShape*>(world->car());
        ASSERT_TRUE(car);
        ASSERT_TRUE(car->series());
        EXPECT_STREQ(car->series()->className(), "TavCube");
        EXPECT_EQ(car->makeUp()->material, director->material("dromcolor"));
        EXPECT_EQ(car->theater(), world->theater());
        rollerCleanup(world);
        delete director;
    }
}

TEST(RollerWorld, OtherActorsOfTheCarFileGoAtTheFirstRebuild)
{
    ZAM_REQUIRE_DISPLAY();
    // The temporary string lives until the constructor returns, and by then its text is written to
    // the file.
    DataFolder data(carFileWithAnExtraActor().c_str());
    auto* director = new TavDirector("RollerWorld", nullptr, 0, nullptr);
    auto* world = new RollerWorld(director, 1, 0.03f, 60);
    EXPECT_STREQ(world->car()->getName(), "theCar");
    // Shows that the car came from the file and is not the cube that stands in when none is found.
    EXPECT_FALSE(dynamic_cast<Tav3dShape*>(world->car())->series()->className() ==
                 std::string("TavCube"));
    EXPECT_TRUE(world->theater()->object("extra"));
    // The ride has to differ from the starting ride 1, since asking for the same one rebuilds
    // nothing and the extra actor would stay.
    world->createCoaster(2, 60);
    EXPECT_FALSE(world->theater()->object("extra"));
    EXPECT_EQ(world->car()->theater(), world->theater());
    rollerCleanup(world);
    delete director;
}

}  // namespace world_test
