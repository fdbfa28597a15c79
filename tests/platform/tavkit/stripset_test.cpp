// Triangle strip sets: a shape of strips only, whose strips are counted,
// drawn like any shape's, saved and read as their own class; a series of
// another kind is refused when made and fails the read.
#include "tavtest.h"

#include <tav/actors3d.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace stripset_test {

using tavtest::RGB;
using tavtest::Stage;
using tavtest::readAll;

namespace {

// Rows of strips of point pairs, each strip three pairs wide, over the
// square from (-1, -1) to (1, 1) of the floor, the plane y = 0.
TavSeries* strips(unsigned type, unsigned count)
{
    unsigned rows = type == 1 ? 1 : count, n = rows * 6;
    auto* points = new Tav3dPoint[n];
    for (unsigned i = 0; i < n; i++) {
        unsigned row = i / 6, column = i % 6 / 2;
        float step = 2.0f / float(rows);
        points[i] = Tav3dPoint(float(column) - 1, 0, -1 + step * float(row + (i % 2 ? 0 : 1)));
    }
    auto* series = new TavSeries(type, count, 0, 0);
    series->setNonIndexed(new TavShare(n, points, 1, 1), nullptr, nullptr, nullptr, nullptr);
    series->complete();
    return series;
}

TavSeries* grid()
{
    auto* points = new Tav3dPoint[4]{{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}};
    auto* series = new TavSeries(0, 1, 1, 0);
    series->setNonIndexed(new TavShare(4, points, 1, 1), nullptr, nullptr, nullptr, nullptr);
    series->complete();
    return series;
}

} // namespace

TEST(TriangleStripSet, HoldsStripsOnlyAndCountsThem)
{
    struct Case
    {
        const char* what;
        TavSeries* series;
        bool held;
        unsigned strips;
    };
    const Case cases[] = {
        {"one strip", strips(1, 0), true, 1},
        {"rows of strips", strips(2, 3), true, 3},
        {"a grid", grid(), false, 0},
        {"none", nullptr, false, 0},
    };
    for (const Case& c : cases) {
        Tav3dTriangleStripSet set(nullptr, nullptr, c.series);
        EXPECT_EQ(set.series() != nullptr, c.held) << c.what;
        EXPECT_EQ(set.strips(), c.strips) << c.what;
    }
}

TEST(TriangleStripSet, DrawsItsStripsAndComesBackFromTheFile)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    ASSERT_TRUE(stage.exclusive());
    tavtest::lookDown(stage.scene);
    stage.scene->render();
    RGB background = stage.pixel(stage.scene->width() / 2, stage.scene->height() / 2);
    auto* set = new Tav3dTriangleStripSet(stage.director, nullptr, strips(2, 2));
    set->setName("strips");
    set->lightOn(0);
    set->setCull(0);
    set->setForeground(stage.director->color("white", 0));
    stage.theater->append(set, 0);
    stage.scene->render();
    EXPECT_FALSE(stage.pixel(stage.scene->width() / 2, stage.scene->height() / 2) == background);

    const tavtest::TempDir folder;
    const std::string first = folder.file("first.tav"), second = folder.file("second.tav");
    ASSERT_EQ(stage.theater->save(first.c_str()), 1);
    TavTheater copy(stage.director);
    ASSERT_EQ(copy.read(first.c_str()), 1);
    auto* read = dynamic_cast<Tav3dTriangleStripSet*>(copy.object("strips"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->strips(), 2u);
    EXPECT_EQ(read->series()->faceCardinal(), 8u);
    ASSERT_EQ(copy.save(second.c_str()), 1);
    EXPECT_EQ(readAll(second), readAll(first));

    // The same record holding a grid fails the read.
    std::string text = readAll(first);
    std::size_t at = text.find("\"TavSeries\" 2 2");
    ASSERT_NE(at, std::string::npos) << text;
    std::ofstream(first) << text.replace(at, 15, "\"TavSeries\" 0 1");
    {
        tavtest::CapturedStderr errors;
        TavTheater bad(stage.director);
        EXPECT_FALSE(bad.read(first.c_str()));
        EXPECT_EQ(bad.count(), 0u);
    }
}

}  // namespace stripset_test
