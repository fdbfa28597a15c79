// The theater's selection lists, the producer it keeps for each of its
// scenes, what its hooks hear of actors that leave, and the actors it
// draws off the depth buffer or turns with the track ball.
#include "stagetest.h"

#include <tav/selectproducer.h>

#include <zamkit/render/view.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace theater_test {

using tavtest::RGB;
using tavtest::Stage;

namespace {

// A channel of 0.8 is 0.8 * 255 = 204 in a pixel, the value the depth test reads back.
TavRGB grey(unsigned, unsigned)
{
    return TavRGB(0.8f, 0.8f, 0.8f);
}

TavRGB red(unsigned, unsigned)
{
    return TavRGB(1, 0, 0);
}

// Builds a small flat tile with plain colours. Lighting is off so a pixel shows the colour
// function's value unshaded, and culling is off so the tile shows from either side.
Tav3dShape* tile(TavDirector* director, float x, float z, const char* name = "",
                 TavRGB (*color)(unsigned, unsigned) = grey)
{
    auto* shape = new Tav3dShape(director, nullptr, tavtest::flatGrid(2, 2, color, false));
    shape->lightOn(0);
    shape->setCull(0);
    // Flag 0 replaces the matrix with the scale and flag 1 on the next line composes the move
    // after it. The offset is therefore not scaled: an x of 0.5 puts the tile at 0.5, where the
    // opposite order would give 0.1.
    shape->scale(0.2f, 0.2f, 0.2f, 0);
    shape->translate(x, 0, z, 1);
    shape->setName(name);
    return shape;
}

// A second scene of the stage's theater, in a window of its own.
struct SecondScene
{
    explicit SecondScene(Stage& stage)
        : view(stage.gui.get(), "second", "second", ZamRect(400, 0, 160, 120), 1),
          scene(stage.director, view.getSystemView())
    {
        stage.offScreen(view.getSystemView());
        stage.theater->connect(&scene);
        tavtest::lookDown(&scene);
    }
    // Declared before scene because members are built in this order and the scene's constructor
    // takes the view's system view.
    ZamView view;
    TavTopScene scene;
};

// Records what the hook hears.
struct Listener : TavTheaterHook
{
    void contents() override { contentsCount++; }
    void actorRemoved(const TavActor* actor) override { removed.push_back(actor); }
    // Answers no, since the listener is a local of the test and not allocated with new.
    int deletedByTheater() const override { return 0; }
    int contentsCount = 0;
    // The addresses are only compared with those the test kept; nothing is read through them.
    std::vector<const TavActor*> removed;
};

} // namespace

TEST(Theater, SelectionsAndRemovingThemTogether)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    Tav3dShape* a = tile(stage.director, -0.5f, 0, "a");
    Tav3dShape* b = tile(stage.director, 0, 0, "b");
    Tav3dShape* c = tile(stage.director, 0.5f, 0, "c");
    for (Tav3dShape* s : {a, b, c})
        stage.theater->append(s, 0);
    // Starts at 7 so that the 0 below must have been written by selections, even though it returns
    // null.
    unsigned count = 7;
    EXPECT_EQ(stage.theater->selections(count), nullptr);
    EXPECT_EQ(count, 0u);
    // Selected in the reverse of the order they were appended, so the result a, c cannot come from
    // the order of selecting.
    c->setSelected(1);
    a->setSelected(1);
    TavActor** chosen = stage.theater->selections(count);
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(chosen[0], a) << "in drawing order";
    EXPECT_EQ(chosen[1], c);
    unsigned long draws = stage.scene->drawCount();
    // Reads the array, so it has to come before the delete[]. Both actors go in one call, which
    // costs one drawing and not two.
    stage.theater->remove(chosen, count, 1);
    // The caller owns the array of pointers that selections returned; this frees the array, not
    // the actors.
    delete[] chosen;
    EXPECT_EQ(stage.theater->cardinal(), 1u);
    EXPECT_EQ(stage.theater->object("b"), b);
    EXPECT_EQ(stage.scene->drawCount(), draws + 1) << "drawn once";
}

TEST(Theater, HooksHearOfEveryActorThatLeavesAndOfContentsWithoutADrawing)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    Listener listener;
    stage.theater->install(&listener);
    Tav3dShape* a = tile(stage.director, 0, 0, "a");
    Tav3dShape* b = tile(stage.director, 0, 0, "b");
    stage.theater->append(a, 0);
    stage.theater->append(b, 0);
    stage.theater->remove(a, 1);
    ASSERT_EQ(listener.removed.size(), 1u);
    EXPECT_EQ(listener.removed[0], a);
    stage.theater->empty(1);
    ASSERT_EQ(listener.removed.size(), 2u);
    EXPECT_EQ(listener.removed[1], b);

    // Both counters are read just before the call, as the appends and removals above may have
    // moved them too.
    unsigned long draws = stage.scene->drawCount();
    int before = listener.contentsCount;
    stage.theater->contentsChanged();
    EXPECT_EQ(listener.contentsCount, before + 1);
    EXPECT_EQ(stage.scene->drawCount(), draws);

    // A theater that goes takes its actors with it: the hook hears of them.
    auto* other = new TavTheater(stage.director);
    Tav3dShape* c = tile(stage.director, 0, 0, "c");
    other->append(c, 0);
    // The same listener now hears two theaters, so the last entry of its list has to be the actor
    // of the one deleted next.
    other->install(&listener);
    delete other;
    EXPECT_EQ(listener.removed.back(), c);
    // The listener is declared after the stage and so is destroyed first. It is taken off here,
    // while both exist, so that the theater does not keep a pointer to it.
    stage.theater->remove(&listener);
}

TEST(Theater, KeepsOneProducerForEachScene)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    ASSERT_TRUE(stage.exclusive());
    tavtest::lookDown(stage.scene);
    SecondScene second(stage);
    Tav3dShape* shape = tile(stage.director, 0, 0);
    stage.theater->append(shape, 0);
    TavSelectProducer main(stage.scene, nullptr), other(&second.scene, nullptr);
    TavTrackBallProducer anyScene(nullptr, nullptr);
    stage.theater->setProducer(&main);
    // This one names another scene, so it is kept beside main and does not replace it.
    stage.theater->setProducer(&other);
    EXPECT_EQ(stage.theater->getProducer(stage.scene), &main);
    EXPECT_EQ(stage.theater->getProducer(&second.scene), &other);
    EXPECT_EQ(stage.theater->producer(), &main) << "the first scene's";

    // Taking one scene's producer away leaves the other scene's.
    stage.theater->remove(&other);
    EXPECT_EQ(stage.theater->getProducer(&second.scene), nullptr);
    EXPECT_EQ(stage.theater->getProducer(stage.scene), &main);
    // A producer for no scene serves the scenes without one of their own.
    stage.theater->setProducer(&anyScene);
    EXPECT_EQ(stage.theater->getProducer(&second.scene), &anyScene);
    EXPECT_EQ(stage.theater->getProducer(stage.scene), &main);
    // Another for the same scene replaces it.
    TavSelectProducer replacement(stage.scene, nullptr);
    stage.theater->setProducer(&replacement);
    EXPECT_EQ(stage.theater->getProducer(stage.scene), &replacement);

    // A click in the main scene selects through its producer only.
    stage.scene->render();
    // The tile covers the world's origin, so the origin's place in the window is a point where a
    // click hits it.
    Tav2dPoint at = stage.project(Tav3dPoint(0, 0, 0));
    stage.pointerTo(at.x, at.y);
    stage.button(1, true);
    stage.button(1, false);
    EXPECT_TRUE(shape->isSelected());

    // Null clears everything at once: the main scene's producer and the one without a scene that
    // served the second. The producers are locals that go before the stage, so the theater must
    // not hold them past this test.
    stage.theater->setProducer(nullptr);
    EXPECT_EQ(stage.theater->getProducer(stage.scene), nullptr);
    EXPECT_EQ(stage.theater->getProducer(&second.scene), nullptr);
}

TEST(Theater, FilesLeaveOutActorsThatAreNotPersistent)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    stagetest::TempDir dir;
    Tav3dShape* kept = tile(stage.director, 0, 0, "kept");
    Tav3dShape* helper = tile(stage.director, 0.5f, 0, "helper");
    helper->setPersistent(0);
    stage.theater->append(kept, 0);
    stage.theater->append(helper, 0);
    std::string file = dir.file("scene.tav");
    ASSERT_TRUE(stage.theater->save(file.c_str()));
    // A theater of its own, so whatever it holds came from the file and not from the appends
    // above.
    TavTheater back(stage.director);
    ASSERT_TRUE(back.read(file.c_str()));
    EXPECT_EQ(back.cardinal(), 1u);
    EXPECT_NE(back.object("kept"), nullptr);
    EXPECT_EQ(back.object("helper"), nullptr);
}

TEST(Theater, AnActorOffTheDepthBufferShowsOverWhatIsNearer)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    tavtest::lookDown(stage.scene);
    // Two tiles, the red one below the white one as seen from above.
    Tav3dShape* top = tile(stage.director, 0, 0);
    Tav3dShape* below = tile(stage.director, 0, 0, "", red);
    // Composed after the scale, so the red tile sits a full 0.5 lower and the grey one hides it
    // while both use the depth buffer.
    below->translate(0, -0.5f, 0, 1);
    stage.theater->append(top, 0);
    stage.theater->append(below, 0);
    stage.scene->render();
    Tav2dPoint at = stage.project(Tav3dPoint(0, 0, 0));
    EXPECT_EQ(stage.pixel(int(at.x), int(at.y)), (RGB{204, 204, 204}));
    below->setZBuffer(0);
    // The flag shows in the picture only once the scene is drawn again, so the pixel is read after
    // this.
    stage.scene->render();
    EXPECT_EQ(stage.pixel(int(at.x), int(at.y)), (RGB{255, 0, 0}))
        << "drawn last and without the depth test";
    // Turning the depth buffer off for one actor leaves the other's setting alone.
    EXPECT_EQ(top->hasZBuffer(), 1);
}

TEST(Theater, TheTrackBallTurnsTheActorsThatAskForIt)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    ASSERT_TRUE(stage.exclusive());
    tavtest::lookDown(stage.scene);
    Tav3dShape* turned = tile(stage.director, 0.5f, 0);
    stage.theater->append(turned, 0);
    TavTrackBallProducer producer(stage.scene, nullptr);
    stage.theater->setProducer(&producer);
    turned->trackBallSelection(1);
    Tav3dPoint eye = stage.scene->currentCamera()->eye();
    // Copies the matrix by value; keeping the pointer would compare the matrix with itself after
    // the drag.
    Tav3dMatrix before = *turned->to3dWorld();
    stage.drag(3, Tav2dPoint(60, 80), Tav2dPoint(120, 80));
    Tav3dPoint after = stage.scene->currentCamera()->eye();
    EXPECT_FLOAT_EQ(after.x, eye.x);
    EXPECT_FLOAT_EQ(after.y, eye.y);
    EXPECT_FLOAT_EQ(after.z, eye.z);
    float change = 0;
    // Adds up the absolute changes of nine entries, so turns in opposite directions cannot cancel
    // out.
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++)
            change += std::fabs(turned->to3dWorld()->m[r][c] - before.m[r][c]);
    EXPECT_GT(change, 0.1f) << "the actor turned in place of the view";

    turned->trackBallSelection(0);
    // The same drag with the flag off moves the eye instead, which shows that the flag alone
    // decides what the producer turns.
    stage.drag(3, Tav2dPoint(60, 80), Tav2dPoint(120, 80));
    EXPECT_GT(std::fabs(stage.scene->currentCamera()->eye().x - eye.x) +
                  std::fabs(stage.scene->currentCamera()->eye().z - eye.z),
              0.1f);
    // The producer is destroyed before the stage, so the theater lets go of it first.
    stage.theater->remove(&producer);
}

}  // namespace theater_test
