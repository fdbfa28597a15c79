// Terrain data files: the geometry and colours of a good file, the files
// that are refused whole, bad samples, and the fractal relief.
#include "terraintest.h"
#include "temporary_folder.h"

#include <tav/series.h>

namespace relief_file_test {

using tavtest::CapturedStderr;
using terraintest::Stage;

TEST(ReliefFile, TwoByTwoIsOneCellPlacedAndColouredFromItsSamples)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    VarnokTerrain* relief = stage.relief("two_by_two.dat");
    ASSERT_TRUE(relief->isValid());
    TavSeries* s = relief->series();
    EXPECT_EQ(s->type(), 0u);
    // Rows and columns of the series count cells, one fewer than the samples each way.
    EXPECT_EQ(s->rows(), 1u);
    EXPECT_EQ(s->columns(), 1u);
    EXPECT_EQ(s->faceCardinal(), 1u);
    EXPECT_EQ(relief->pointCount(), 4u);
    EXPECT_EQ(relief->mode(), VarnokTerrain::Altitude);
    EXPECT_STREQ(relief->textureName(), "default.tex");
    EXPECT_EQ(relief->badCount(), 0);
    // Samples 0 50 / 50 100 of 0..100: x from 1 down, z from -1 up, y half
    // the fraction of the range.
    const Tav3dPoint expected[] = {{1, 0, -1}, {0, 0.25f, -1}, {1, 0.25f, 0}, {0, 0.5f, 0}};
    // The fraction of the range times 255, cut to a whole number: 50 of 100 gives 127.5 and so
    // entry 127, while 100 gives exactly 255.
    const unsigned entries[] = {0, 127, 127, 255};
    // The points keep the file's order: x changes along a row of samples, z from one row to the
    // next.
    for (unsigned i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(s->points()[i].x, expected[i].x);
        EXPECT_FLOAT_EQ(s->points()[i].y, expected[i].y);
        EXPECT_FLOAT_EQ(s->points()[i].z, expected[i].z);
        EXPECT_FLOAT_EQ(s->colors()[i].red, relief->colorMap()->color(entries[i]).red);
        // The samples lie on one plane, y = (1 - x + z + 1) / 4.
        EXPECT_NEAR(s->normals()[i].x, 0.25 / std::sqrt(1.125), 1e-6);
        // That plane has the normal (1/4, 1, -1/4), whose length is sqrt(1/16 + 1 + 1/16) =
        // sqrt(1.125); each component is divided by it.
        EXPECT_NEAR(s->normals()[i].y, 1 / std::sqrt(1.125), 1e-6);
        EXPECT_NEAR(s->normals()[i].z, -0.25 / std::sqrt(1.125), 1e-6);
    }
    // No sample is bad here, yet there is a level: 0.25 is the mean of the heights 0, 0.25, 0.25
    // and 0.5, and the middle of their range as well.
    EXPECT_NEAR(relief->badLevel(), 0.25f, 1e-6);
    // These tests delete a relief they never appended to a theater; an appended one they leave
    // alone.
    delete relief;
}

TEST(ReliefFile, BrokenFilesAreRefusedWholeWithTheirMessage)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    // Each file fails in its own way. The sizes of overflow.dat multiply to 4295032832, which
    // wraps to 65536 in 32 bits, so a limit checked on the wrapped product would let it through.
    struct Case
    {
        const char* file;
        const char* message;
    } cases[] = {
        {"missing.dat",
         "## Can't find file missing.dat.\n## Check your TAVPATH or TAVHOME variables.\n"},
        {"one_row.dat", "## Bad rows,columns data (1,4).\n"},
        {"overflow.dat", "## Bad rows,columns data (65536,65537).\n"},
        {"bad_header.dat", "bad_header.dat: the header is not five numbers.\n"},
        {"short.dat", "short.dat: sample 11 of 16 is missing or not a number.\n"},
        {"malformed.dat", "malformed.dat: sample 5 of 9 is missing or not a number.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CapturedStderr err;
        VarnokTerrain* relief = stage.relief(c.file);
        // Searched for within the output, so other lines around the message do no harm.
        EXPECT_NE(err.text().find(c.message), std::string::npos) << err.text();
        EXPECT_FALSE(relief->isValid());
        // A refused file still gives an object, but one with no series: callers must ask isValid()
        // before they use series().
        EXPECT_EQ(relief->series(), nullptr);
        EXPECT_EQ(relief->badCount(), 0) << "nothing half-read";
        EXPECT_EQ(relief->pointCount(), 0u);
        EXPECT_TRUE(relief->bbox3d(0).empty);
        // Recolouring a relief without geometry changes nothing.
        relief->altitudeMode();
        relief->slopeMode();
        relief->removeBadData();
        // The calls above must leave no batch open when they turn back for want of geometry.
        EXPECT_EQ(relief->openBatches(), 0);
        delete relief;
    }
}

TEST(ReliefFile, AllBadSamplesLieAtAltitudeZeroAndCount)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    VarnokTerrain* relief = stage.relief("all_bad.dat");
    ASSERT_TRUE(relief->isValid());
    EXPECT_EQ(relief->badCount(), 9);
    // With no good sample to take a level from, it falls back to 0.
    EXPECT_NEAR(relief->badLevel(), 0.0f, 1e-6);
    for (unsigned i = 0; i < 9; i++)
        EXPECT_EQ(relief->series()->points()[i].y, 0.0f);
    delete relief;
}

TEST(ReliefFile, MinimumAndMaximumTakeTheFirstAndLastEntries)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    VarnokTerrain* relief = stage.relief("two_level.dat", "default.map");
    ASSERT_TRUE(relief->isValid());
    const ColorMap* map = relief->colorMap();
    // This pointer is read again after the two recolourings below, so the test relies on their
    // writing into the same array.
    const TavRGB* colors = relief->series()->colors();
    for (unsigned i = 0; i < 100; i++) {
        // Of the ten rows of ten samples, the first five are at the minimum and the others at the
        // maximum, whose fraction 1 gives 255, the last entry.
        const TavRGB& want = map->color(i < 50 ? 0 : 255);
        ASSERT_EQ(colors[i].blue, want.blue) << i;
        ASSERT_EQ(colors[i].green, want.green) << i;
    }
    // Recolouring by altitude gives the same entries from the geometry.
    relief->slopeMode();
    // Slope mode comes first so that altitude mode has something to undo: on flat ground it gives
    // entry 0, also to sample 99, which must get entry 255 back.
    relief->altitudeMode();
    EXPECT_EQ(colors[0].blue, map->color(0).blue);
    EXPECT_EQ(colors[99].green, map->color(255).green);
    delete relief;
}

TEST(ReliefFile, FractalOfTheCoarsestSizeAndEachOneDiffers)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    // An unsigned size in place of a file name asks for a fractal relief, here with no map given.
    auto make = [&] { return new VarnokTerrain(stage.director, nullptr, 4u, nullptr); };
    VarnokTerrain* first = make();
    VarnokTerrain* second = make();
    for (VarnokTerrain* r : {first, second}) {
        ASSERT_TRUE(r->isValid());
        // 15 by 15 samples make 14 by 14 = 196 cells, and with two triangles to a cell 392 faces.
        EXPECT_EQ(r->pointCount(), 225u);
        EXPECT_EQ(r->series()->rows(), 14u);
        EXPECT_EQ(r->series()->columns(), 14u);
        EXPECT_EQ(2 * r->series()->faceCardinal(), 392u);
        Tav3dBox box = r->bbox3d(0);
        EXPECT_NEAR(box.y + box.height, 0.5f, 1e-6) << "the highest point is at half a unit";
        EXPECT_NEAR(box.x + box.width, 1.0f, 1e-6);
    }
    // One differing height is enough. The comparison is exact, since two reliefs from the same
    // random heights would agree to the last bit.
    bool differ = false;
    for (unsigned i = 0; i < 225; i++)
        differ |= first->series()->points()[i].y != second->series()->points()[i].y;
    EXPECT_TRUE(differ);
    // Without a map the relief coloured itself with the grey ramp.
    EXPECT_STREQ(first->colorMap()->getName(), "");
    delete first;
    delete second;
}

TEST(ReliefFile, RegisteredSoTheToolkitCanCopyAndReadIt)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    VarnokTerrain* relief = stage.relief("two_by_two.dat");
    TavClassInfo* info = relief->classInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->getName(), "VarnokTerrain");
    EXPECT_TRUE(info->isA("Tav3dShape"));
    TavActor* copy = relief->copy();
    // The cast shows that the toolkit made a VarnokTerrain and not just a plain Tav3dShape.
    auto* shape = dynamic_cast<VarnokTerrain*>(copy);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->pointCount(), 0u) << "a copy carries the shape part only";
    EXPECT_EQ(shape->series()->pointsCardinal(), 4u);
    EXPECT_EQ(shape->colorMap(), nullptr);
    delete copy;

    // Saved in a .tav file and read back as a relief with the same geometry.
    relief->setName("terrain");
    stage.theater->append(relief, 0);
    const TemporaryFolder folder("terrainsave-");
    const std::string path = folder.file("terrain.tav");
    ASSERT_TRUE(stage.theater->save(path.c_str()));
    // A second theater, so that the object found can only have come from the file. Declared after
    // the stage, it is destroyed first, while the director it was given still exists.
    TavTheater other(stage.director);
    ASSERT_TRUE(other.read(path.c_str()));
    auto* back = dynamic_cast<VarnokTerrain*>(other.object("terrain"));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->series(), nullptr);
    EXPECT_EQ(back->series()->pointsCardinal(), 4u);
    // Point 3 is the highest sample, so its height shows that the values were read back and not
    // just their number.
    EXPECT_FLOAT_EQ(back->series()->points()[3].y, 0.5f);
}

TEST(ReliefFile, EveryInstalledDataSetLoadsAndTheFirstStaysBelowTheFeedbackLimit)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    for (const char* set : {"nice", "monde", "mesim", "cratere"})
        for (const char* resolution : {"1", "2", "5", "10", "20"}) {
            std::string name = std::string(set) + "." + resolution;
            SCOPED_TRACE(name);
            VarnokTerrain* relief = stage.relief(name.c_str(), "default.map");
            ASSERT_TRUE(relief->isValid());
            // faceCardinal() counts cells, while the limit is in triangles, two to a cell.
            unsigned faces = 2 * relief->series()->faceCardinal();
            // The viewer opens with this set, and its altitude read-out works only with fewer
            // faces than the limit; an equal number already turns it off.
            if (name == "nice.20") {
                EXPECT_LT(faces, 16000u);
            }
            // The finest resolution of each set must lie beyond the limit.
            if (std::string(resolution) == "1") {
                EXPECT_GT(faces, 16000u);
            }
            Tav3dBox box = relief->bbox3d(0);
            EXPECT_FLOAT_EQ(box.y, 0) << "the lowest sample at altitude 0";
            // Only an upper bound: a set's highest sample need not reach half a unit, but none may
            // pass it.
            EXPECT_LE(box.y + box.height, 0.5f + 1e-6);
            delete relief;
        }
}

}  // namespace relief_file_test
