// Bad-data removal on the 5 by 5 fixtures (32 faces as a grid): the
// triangles left, the samples kept, their normals and colours, and the
// shared index buffer.
#include "terraintest.h"

#include <tav/series.h>

namespace baddata_test {

using terraintest::Stage;

TEST(BadData, CellsKeepTheTrianglesOfTheirGoodCorners)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    struct Case
    {
        const char* file;
        int bad;
        unsigned faces, points;
    } cases[] = {
        {"five_centre.dat", 1, 28, 24},
        {"five_corner.dat", 1, 31, 24},
        {"five_row.dat", 5, 16, 20},
        // No bad sample: two triangles a cell, every sample kept.
        {"two_level.dat", 0, 162, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        VarnokTerrain* relief = stage.relief(c.file);
        ASSERT_TRUE(relief->isValid());
        EXPECT_EQ(relief->badCount(), c.bad);
        relief->removeBadData();
        TavSeries* s = relief->series();
        EXPECT_EQ(s->type(), 4u);
        EXPECT_EQ(s->vertexPerFace(), 3u);
        EXPECT_TRUE(s->isIndexed());
        EXPECT_EQ(s->faceCardinal(), c.faces);
        EXPECT_EQ(relief->pointCount(), c.points);
        EXPECT_EQ(s->pointsCardinal(), c.points);
        EXPECT_EQ(s->colorsCardinal(), c.points);
        EXPECT_EQ(s->normalsCardinal(), c.points);
        EXPECT_TRUE(s->isComplete());
        for (unsigned i = 0; i < c.points; i++) {
            EXPECT_GT(std::fabs(s->points()[i].y - relief->badLevel()), 1e-6) << "no bad sample kept";
            EXPECT_GT(s->normals()[i].y, 0) << "normals point up";
        }
        for (unsigned f = 0; f < s->faceCardinal(); f++)
            EXPECT_GT(s->faceNormals()[f].y, -1e-6) << "faces turned to the normals' side";
        EXPECT_EQ(relief->openBatches(), 0);
        delete relief;
    }
}

TEST(BadData, SamplesAreRenumberedInFirstUseOrderAndColouredByAltitude)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    VarnokTerrain* relief = stage.relief("five_corner.dat");
    const Tav3dPoint* grid = relief->series()->points();
    // The first cell is whole: its corners come D, B, A, C.
    Tav3dPoint a = grid[0], b = grid[1], c = grid[5], d = grid[6];
    relief->removeBadData();
    TavSeries* s = relief->series();
    const Tav3dPoint* p = s->points();
    const Tav3dPoint want[] = {d, b, a, c};
    for (unsigned i = 0; i < 4; i++) {
        EXPECT_EQ(p[i].x, want[i].x) << i;
        EXPECT_EQ(p[i].z, want[i].z) << i;
    }
    // Triangles (A, C, D) and (D, B, A) in the new numbers.
    const unsigned first[] = {2, 3, 0, 0, 1, 2};
    for (unsigned i = 0; i < 6; i++)
        EXPECT_EQ(s->index()[i], first[i]) << i;
    // Altitude colouring is y * 2 * 255 over the kept samples.
    for (unsigned i = 0; i < s->colorsCardinal(); i++) {
        const TavRGB& want = relief->colorMap()->entry(double(p[i].y) * 255.0 * 2.0);
        EXPECT_EQ(s->colors()[i].red, want.red) << i;
    }
    delete relief;
}

TEST(BadData, SlopeModeIsKeptAndTheFlatStripShowsTheFirstEntry)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    VarnokTerrain* relief = stage.relief("five_centre.dat");
    relief->slopeMode();
    // Columns 0 and 1 are flat: the samples of column 0 lean on no slope.
    EXPECT_EQ(relief->series()->colors()[0].red, 0.0f);
    relief->removeBadData();
    EXPECT_EQ(relief->mode(), VarnokTerrain::Slope);
    TavSeries* s = relief->series();
    unsigned flat = 0;
    for (unsigned i = 0; i < s->pointsCardinal(); i++)
        if (s->points()[i].x > 0.8f) {
            flat++;
            EXPECT_EQ(s->colors()[i].red, 0.0f) << i;
        }
    EXPECT_EQ(flat, 5u);
    delete relief;
}

TEST(BadData, IndexBufferGrowsByDoublingAndKeepsItsContents)
{
    unsigned* buffer = AllocIndexes(4);
    for (unsigned i = 0; i < 4; i++)
        buffer[i] = 100 + i;
    EXPECT_EQ(AllocIndexes(2), buffer) << "a smaller request keeps the buffer";
    unsigned* grown = AllocIndexes(1000);
    for (unsigned i = 0; i < 4; i++)
        EXPECT_EQ(grown[i], 100 + i);
    grown[999] = 7;
    EXPECT_EQ(AllocIndexes(1000)[999], 7u);
}

}  // namespace baddata_test
