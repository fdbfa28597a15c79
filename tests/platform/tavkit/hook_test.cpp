// Theater hooks that move actors before each drawing, as label placers do:
// the move is part of the drawing under way, which shows it, and asks for
// no drawing of its own.
#include "tavtest.h"

namespace hook_test {

using tavtest::RGB;
using tavtest::Stage;

namespace {

// Moves its line to the x it is told before each drawing.
class Placer : public TavTheaterHook
{
public:
    explicit Placer(Tav3dActor* actor) : actor_(actor) {}
    void beforeDraw(const TavScene*, const Tav2dRegion*) override
    {
        actor_->translate(x, 0, 0, 0);
        runs++;
    }
    int deletedByTheater() const override { return 0; }
    float x = 0;
    int runs = 0;

private:
    Tav3dActor* actor_;
};

// Whether the one-pixel line passes within a pixel of the point.
bool lineNear(Stage& stage, Tav2dPoint p)
{
    for (int dx = -1; dx <= 1; dx++)
        if (stage.pixel(int(p.x) + dx, int(p.y)) == (RGB{255, 255, 255}))
            return true;
    return false;
}

} // namespace

TEST(TheaterHooks, AnActorMovedBeforeTheDrawingIsDrawnOnceInItsNewPlace)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    ASSERT_TRUE(stage.exclusive());
    tavtest::lookDown(stage.scene);
    auto* line = new Tav3dLine(stage.director, Tav3dPoint(0, 0, -1), Tav3dPoint(0, 0, 1), nullptr);
    line->setForeground(stage.director->color(1, 1, 1));
    stage.theater->append(line, 0);
    Placer placer(line);
    stage.theater->install(&placer);
    placer.x = 0.5f;

    unsigned long before = stage.scene->drawCount();
    // A scene's own redraw, as an exposure asks for it.
    stage.scene->render();
    EXPECT_EQ(stage.scene->drawCount(), before + 1);
    EXPECT_EQ(placer.runs, 1);
    Tav2dPoint moved = stage.project(Tav3dPoint(0.5f, 0, 0));
    Tav2dPoint origin = stage.project(Tav3dPoint(0, 0, 0));
    EXPECT_TRUE(lineNear(stage, moved));
    EXPECT_FALSE(lineNear(stage, origin));

    // The same through the theater, inside a batch.
    stage.theater->beginDrawing();
    placer.x = 0;
    stage.theater->changed();
    stage.theater->flushDrawing(1);
    EXPECT_EQ(stage.scene->drawCount(), before + 2);
    EXPECT_TRUE(lineNear(stage, origin));
    stage.theater->remove(&placer);
}

}  // namespace hook_test
