// Selections and the clipboard of stages and theaters: the n-th selected
// actor, deselecting, and cut, copy and paste, which keep copies apart from
// the actors they came from; and a theater file read onto one layer.
#include "stagetest.h"

#include <tav/actor2d.h>
#include <tav/theater.h>

namespace clipboard_test {

using stagetest::Panel;
using stagetest::TempDir;

namespace {

TavButton* button(Panel& w, const char* name, int y)
{
    auto* b = new TavButton(w.director, Tav2dRect(10, y, 80, 26), name);
    b->setName(name);
    return b;
}

Tav3dActor* box(TavDirector* director, const char* name)
{
    auto red = [](unsigned, unsigned) { return TavRGB(1, 0, 0); };
    auto* actor = new Tav3dShape(director, nullptr, tavtest::flatGrid(1, 1, red, false));
    actor->setName(name);
    return actor;
}

} // namespace

TEST(Clipboard, StageCutCopyAndPasteKeepCopiesOnTheirLayers)
{
    ZAM_REQUIRE_DISPLAY();
    Panel w;
    TavButton* a = button(w, "a", 10);
    TavButton* b = button(w, "b", 50);
    w.stage->append(a, 2);
    w.stage->append(b, 0);
    EXPECT_EQ(w.stage->selection(0), nullptr);
    // The flag and the selection are one.
    b->setFlag(TavSelected, 1);
    a->setSelected(1);
    EXPECT_TRUE(b->isSelected());
    EXPECT_TRUE(a->hasFlag(TavSelected));
    EXPECT_EQ(w.stage->selection(0), a);
    EXPECT_EQ(w.stage->selection(1), b);
    EXPECT_EQ(w.stage->selection(2), nullptr);

    w.stage->copy();
    w.stage->deSelect();
    EXPECT_EQ(w.stage->selection(0), nullptr);
    EXPECT_FALSE(b->hasFlag(TavSelected));
    // Copying nothing keeps what the clipboard holds.  The copies' box
    // has its corner at the point, each copy where it lay in the box.
    w.stage->copy();
    w.stage->paste(Tav2dPoint(5, 7), 1);
    ASSERT_EQ(w.stage->cardinal(), 4u);
    auto* pasted = dynamic_cast<Tav2dActor*>(w.stage->selection(0));
    auto* second = dynamic_cast<Tav2dActor*>(w.stage->selection(1));
    ASSERT_NE(pasted, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(pasted->getName(), "a");
    EXPECT_EQ(pasted->layer(), 2);
    EXPECT_EQ(pasted->bbox2d().x, 5);
    EXPECT_EQ(pasted->bbox2d().y, 7);
    EXPECT_EQ(second->layer(), 0);
    EXPECT_EQ(second->bbox2d().x, 5);
    EXPECT_EQ(second->bbox2d().y, 47);
    EXPECT_FALSE(a->isSelected());

    // The point is one of the window: on a zoomed stage, half as far.
    w.stage->cut();
    EXPECT_EQ(w.stage->cardinal(), 2u);
    EXPECT_EQ(w.stage->object("a"), a);
    Tav2dMatrix zoom(2, 0, 0, 2, 0, 0);
    w.stage->setTransformer(&zoom);
    w.stage->paste(Tav2dPoint(120, 80), 0);
    EXPECT_EQ(w.stage->cardinal(), 4u);
    EXPECT_EQ(w.stage->selection(0), nullptr);
    unsigned count = 0;
    TavActor** all = w.stage->objects(count);
    ASSERT_EQ(count, 4u);
    EXPECT_EQ(dynamic_cast<Tav2dActor*>(all[2])->bbox2d().x, 60);
    EXPECT_EQ(dynamic_cast<Tav2dActor*>(all[2])->bbox2d().y, 40);
    EXPECT_EQ(dynamic_cast<Tav2dActor*>(all[3])->bbox2d().y, 80);
    delete[] all;
}

TEST(Clipboard, TheaterCutCopyAndPastePutTheCopiesMiddleAtThePoint)
{
    ZAM_REQUIRE_DISPLAY();
    tavtest::Stage s;
    Tav3dActor* a = box(s.director, "a");
    Tav3dActor* b = box(s.director, "b");
    s.theater->append(a, 1);
    s.theater->append(b, 0);
    a->translate(3, 1, 0, 1);
    b->translate(5, 1, 0, 1);
    a->setSelected(1);
    b->setSelected(1);
    s.theater->copy();
    s.theater->deSelect();
    s.theater->paste(Tav3dPoint(0, 0, 2), 1);
    ASSERT_EQ(s.theater->cardinal(), 4u);
    TavActor* copy = s.theater->selection(0);
    TavActor* other = s.theater->selection(1);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(copy->layer(), 1);
    // The two grids span x from 2 to 6: from -2 to 2 once pasted.
    EXPECT_FLOAT_EQ(copy->bbox3d(1).x, -2);
    EXPECT_FLOAT_EQ(other->bbox3d(1).x, 0);
    EXPECT_FLOAT_EQ(copy->bbox3d(1).y, 0);
    EXPECT_FLOAT_EQ(copy->bbox3d(1).z, 1);
    EXPECT_FLOAT_EQ(a->bbox3d(1).x, 2);

    s.theater->cut();
    EXPECT_EQ(s.theater->cardinal(), 2u);
    EXPECT_EQ(s.theater->object("b"), b);
    s.theater->cut();
    EXPECT_EQ(s.theater->cardinal(), 2u);
    s.theater->paste(Tav3dPoint(), 0);
    EXPECT_EQ(s.theater->cardinal(), 4u);
    EXPECT_EQ(s.theater->selection(0), nullptr);
}

TEST(Clipboard, ATheaterFileReadsOntoTheLayerAsked)
{
    ZAM_REQUIRE_DISPLAY();
    TempDir dir;
    tavtest::Stage s;
    s.theater->append(box(s.director, "a"), 3);
    std::string file = dir.file("scene.tav");
    ASSERT_TRUE(s.theater->save(file.c_str()));
    TavTheater other(s.director);
    ASSERT_TRUE(other.read(file.c_str()));
    EXPECT_EQ(other.object("a")->layer(), 3);
    other.empty(1);
    ASSERT_TRUE(other.read(file.c_str(), 5));
    EXPECT_EQ(other.object("a")->layer(), 5);
}

}  // namespace clipboard_test
