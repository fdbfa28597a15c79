// A stage's view: the part of the stage its window shows under pans,
// zooms and matrices, and the selection taken as an array.
#include "stagetest.h"

namespace stageview_test {

using stagetest::Panel;

namespace {

struct TransformCounter : TavStageHook
{
    void transformer(TavStage*) override { count++; }
    int deletedByStage() const override { return 0; }
    int count = 0;
};

void expectRect(const Tav2dRect& r, int x, int y, int width, int height)
{
    EXPECT_EQ(r.x, x);
    EXPECT_EQ(r.y, y);
    EXPECT_EQ(r.width, width);
    EXPECT_EQ(r.height, height);
}

} // namespace

TEST(StageView, PansZoomsAndTurnsShowAnotherPartOfTheStage)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w(200, 100);
    TransformCounter hook;
    w.stage->install(&hook);
    expectRect(w.stage->bboxVisible(), 0, 0, 200, 100);

    // The drawing moves right by 20: the window shows from -20.
    w.stage->translate(20, 10);
    expectRect(w.stage->bboxVisible(), -20, -10, 200, 100);
    w.stage->setTransformer(nullptr);
    expectRect(w.stage->bboxVisible(), 0, 0, 200, 100);

    // Twice as large about the centre, which stays where it was.
    w.stage->zoom(Tav2dPoint(100, 50), 2, 2);
    expectRect(w.stage->bboxVisible(), 50, 25, 100, 50);
    w.stage->zoom(Tav2dPoint(100, 50), 0.5f, 0.5f);
    expectRect(w.stage->bboxVisible(), 0, 0, 200, 100);

    // A quarter turn about the centre, four times, is no turn at all.
    const Tav2dMatrix quarter(0, -1, 1, 0, 100 - 50, 100 + 50);
    w.stage->addTransformer(quarter);
    expectRect(w.stage->bboxVisible(), 50, -50, 100, 200);
    for (int i = 0; i < 3; i++)
        w.stage->addTransformer(quarter);
    expectRect(w.stage->bboxVisible(), 0, 0, 200, 100);
    EXPECT_EQ(hook.count, 8);
    w.stage->remove(&hook);
}

TEST(StageView, TheSelectionComesAsAnArrayAndGoesInOneBatch)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    unsigned count = 7;
    EXPECT_EQ(w.stage->selections(count), nullptr);
    EXPECT_EQ(count, 0u);
    std::vector<TavReliefRectangle*> boxes;
    for (int i = 0; i < 3; i++) {
        boxes.push_back(new TavReliefRectangle(w.director, Tav2dRect(10 + 50 * i, 10, 40, 30), 2));
        w.stage->append(boxes.back(), 0);
    }
    boxes[0]->setFlag(TavSelected, 1);
    boxes[2]->setFlag(TavSelected, 1);
    TavActor** chosen = w.stage->selections(count);
    ASSERT_EQ(count, 2u);
    EXPECT_EQ(chosen[0], boxes[0]);
    EXPECT_EQ(chosen[1], boxes[2]);
    w.stage->remove(chosen, count, 1);
    delete[] chosen;
    EXPECT_EQ(w.stage->cardinal(), 1u);
    EXPECT_EQ(w.stage->selection(0), nullptr);
}

}  // namespace stageview_test
