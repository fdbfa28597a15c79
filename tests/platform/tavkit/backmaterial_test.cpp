// The material of the back of faces: kept by make-ups made from one that
// has it, saved and read back with the theater, and rejected when a file
// marks a material kind that does not exist.
#include "stagetest.h"

namespace backmaterial_test {

using stagetest::TempDir;

TEST(BackMaterial, MakeUpsKeepItAndTheaterFilesSaveIt)
{
    ZAM_REQUIRE_DISPLAY();
    tavtest::Stage stage;
    TavDirector* director = stage.director;
    TavMaterial* front = director->material(TavRGB(0.2f, 0.2f, 0.2f), TavRGB(0.8f, 0.8f, 0.8f),
                                            TavRGB(0, 0, 0), TavRGB(0, 0, 0), 0.2f, 1);
    TavMaterial* back = director->material(TavRGB(0.2f, 0.13f, 0.02f), TavRGB(0.8f, 0.5f, 0.09f),
                                           TavRGB(0.9f, 0.4f, 0.01f), TavRGB(0, 0, 0), 0.2f, 1);
    auto* shape = new Tav3dShape(director, nullptr, new TavCube(Tav3dPoint(0, 0, 0),
                                                               Tav3dVector(1, 1, 1)));
    static_cast<TavCube*>(shape->series())->make();
    shape->setName("box");
    shape->setForeground(front);
    shape->setBackground(back);
    shape->setDistinguish(1);
    EXPECT_EQ(shape->makeUp()->material, front);
    EXPECT_EQ(shape->makeUp()->backMaterial, back);
    // A later change of the front keeps the back.
    shape->setForeground(director->color("red", 0));
    EXPECT_EQ(shape->makeUp()->backMaterial, back);
    stage.theater->append(shape, 0);

    TempDir dir;
    std::string first = dir.file("first.tav"), second = dir.file("second.tav");
    ASSERT_EQ(stage.theater->save(first.c_str()), 1);
    TavTheater copy(director);
    ASSERT_EQ(copy.read(first.c_str()), 1);
    TavMakeUp* read = copy.object("box")->makeUp();
    ASSERT_NE(read->backMaterial, nullptr);
    EXPECT_FLOAT_EQ(read->backMaterial->diffuse.green, 0.5f);
    EXPECT_FLOAT_EQ(read->material->diffuse.red, 0.8f);
    ASSERT_EQ(copy.save(second.c_str()), 1);
    EXPECT_EQ(stagetest::readAll(first), stagetest::readAll(second));

    // Only the kinds 0, 1 and 2 exist.
    std::string text = stagetest::readAll(first);
    std::size_t mark = text.find(" 2 0.2");
    ASSERT_NE(mark, std::string::npos);
    text.replace(mark, 2, " 3");
    stagetest::writeAll(second, text);
    TavTheater bad(director);
    EXPECT_EQ(bad.read(second.c_str()), 0);
    EXPECT_EQ(bad.count(), 0u);
}

}  // namespace backmaterial_test
