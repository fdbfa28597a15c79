// Walls around a scene: only their inside shows, whichever side the eye
// looks in from, each face in its material with the parts' grid on it;
// their box is the unit box placed by their matrix; a copy has parts of
// its own.
#include "tavtest.h"

#include <memory>

namespace walls_test {

using tavtest::RGB;
using tavtest::Stage;

namespace {

TavMaterial* flat(TavDirector* d, float r, float g, float b)
{
    return d->material(TavRGB(r, g, b), TavRGB(r, g, b), TavRGB(), TavRGB(), 0, 1);
}

bool near(const RGB& a, const RGB& b)
{
    return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
}

} // namespace

TEST(Walls, OnlyTheInsideShowsFromEitherSideWithTheGridOnIt)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage(200, 200);
    TavDirector* d = stage.director;
    auto* walls = new Tav3dWalls(d, 5, nullptr);
    walls->shape()->materials({flat(d, 0.5f, 0.5f, 0.5f), flat(d, 0.5f, 0.5f, 0.5f),
                               flat(d, 0.5f, 0.5f, 0.5f), flat(d, 0.5f, 0.5f, 0.5f),
                               flat(d, 0, 0, 1), flat(d, 1, 0, 0)});
    for (unsigned i = 0; i < Tav3dWalls::partCount; i++)
        walls->part(i)->setForeground(flat(d, 0, 1, 0));
    EXPECT_EQ(walls->part(Tav3dWalls::partCount), nullptr);
    stage.theater->append(walls, 0);
    TavCamera* camera = stage.scene->currentCamera();
    struct Case
    {
        float eyeZ;
        RGB farWall;
    } const cases[] = {{5, {0, 0, 255}}, {-5, {255, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eyeZ);
        camera->setView(Tav3dPoint(0, 0, c.eyeZ), Tav3dPoint(), Tav3dVector(0, 1, 0));
        camera->perspective(45.0, 1, 1, 20);
        stage.scene->render();
        Tav2dPoint middle = stage.project(Tav3dPoint(0.1f, 0.1f, -c.eyeZ / 5));
        EXPECT_TRUE(near(stage.pixel(int(middle.x), int(middle.y)), c.farWall))
            << stage.pixel(int(middle.x), int(middle.y));
        // A grid line of the far wall: y = -0.2 is a fifth of the way.
        Tav2dPoint line = stage.project(Tav3dPoint(0.1f, -0.2f, -c.eyeZ / 5));
        bool green = false;
        for (int dy = -1; dy <= 1; dy++)
            green = green || near(stage.pixel(int(line.x), int(line.y) + dy), RGB{0, 255, 0});
        EXPECT_TRUE(green);
    }
}

TEST(Walls, TheirBoxIsTheUnitBoxPlacedAndACopyHasItsOwnParts)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    Tav3dWalls walls(stage.director, 0, nullptr);
    EXPECT_EQ(walls.divisions(), 1u) << "at least one";
    Tav3dBox own = walls.bbox3d(0);
    EXPECT_FLOAT_EQ(own.x, -1);
    EXPECT_FLOAT_EQ(own.depth, 2);
    walls.scale(2, 1, 1, 0);
    walls.translate(1, 0, 0, 1);
    Tav3dBox placed = walls.bbox3d(1);
    EXPECT_FLOAT_EQ(placed.x, -1);
    EXPECT_FLOAT_EQ(placed.width, 4);
    EXPECT_FLOAT_EQ(placed.height, 2);
    std::unique_ptr<TavActor> copy(walls.copy());
    auto* twin = dynamic_cast<Tav3dWalls*>(copy.get());
    ASSERT_NE(twin, nullptr);
    EXPECT_NE(twin->shape(), walls.shape());
    EXPECT_NE(twin->part(0), walls.part(0));
    EXPECT_EQ(twin->part(3)->face(), 3u);
    EXPECT_FLOAT_EQ(twin->bbox3d(1).width, 4);
}

}  // namespace walls_test
