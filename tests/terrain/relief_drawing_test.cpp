// The relief on the screen, under Xvfb: altitude colours read back from
// the pixels, texture mode and its refusals (seen in the trace), and the
// colour map a textured relief keeps.
#include "terraintest.h"
#include "temporary_folder.h"

#include <tav/series.h>

#include <fstream>
#include <sstream>

namespace relief_drawing_test {

using tavtest::CapturedStderr;
using tavtest::RGB;
using terraintest::Stage;

namespace {

// A trace file of its own for the test's life.
class Trace
{
public:
    // Replaces whatever TAV_TRACE held, and the destructor removes the variable instead of
    // restoring it, so two of these must not live at once.
    Trace() { setenv("TAV_TRACE", path_.c_str(), 1); }
    ~Trace() { unsetenv("TAV_TRACE"); }
    // Reads the whole file afresh at each call, so it gives what has been written so far, and an
    // empty string while there is no file.
    std::string text() const
    {
        std::ifstream in(path_);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

private:
    // Must stay declared before path_, which is built from it: members are initialised in the
    // order of their declaration.
    TemporaryFolder folder_{"terraintrace-"};
    std::string path_ = folder_.file("trace");
};

// The pixel over the middle of row r's samples (of ten rows), looking down.
RGB rowPixel(Stage& stage, float row)
{
    // Rows lie 0.2 apart in z from -1 on, so row 0.5 is at -0.9 and row 9 at 0.8.
    Tav2dPoint p = stage.project(Tav3dPoint(0.1f, 0.25f, -1.0f + 0.2f * row));
    return stage.pixel(int(p.x), int(p.y));
}

} // namespace

TEST(ReliefDrawing, UnlitTwoLevelSetShowsExactlyTheFirstAndLastEntries)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    ASSERT_TRUE(stage.exclusive());
    tavtest::lookDown(stage.scene);
    VarnokTerrain* relief = stage.relief("two_level.dat", "default.map");
    relief->setCull(0);
    relief->setSmooth(1);
    // Lighting would shade the colours; without it a pixel can be compared exactly with a map
    // entry.
    relief->lightOn(0);
    stage.theater->append(relief, 0);
    stage.scene->render();
    const ColorMap* map = relief->colorMap();
    // Rows 0 to 4 hold the low level and rows 5 to 9 the high one. The places read avoid the slope
    // between rows 4 and 5, where the two colours blend.
    for (float row : {0.5f, 1.5f, 3.0f})
        EXPECT_EQ(rowPixel(stage, row), terraintest::shown(map->color(0))) << row;
    for (float row : {5.5f, 7.0f, 8.5f})
        EXPECT_EQ(rowPixel(stage, row), terraintest::shown(map->color(255))) << row;
    // Slope mode: both flat halves take entry 0.
    relief->slopeMode();
    stage.scene->render();
    // This row showed entry 255 before; a row of the low half had entry 0 already and would prove
    // nothing.
    EXPECT_EQ(rowPixel(stage, 8.5f), terraintest::shown(map->color(0)));
}

TEST(ReliefDrawing, TextureModeWithoutAUsableImageRingsAndChangesNothing)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    VarnokTerrain* relief = stage.relief("two_level.dat");
    stage.theater->append(relief, 0);
    const TavRGB before = relief->series()->colors()[99];
    for (const char* name : {"absent.tex", "short.map"}) {
        SCOPED_TRACE(name);
        // A new trace for each name, so that the bell of the first refusal cannot satisfy the
        // check of the second.
        Trace trace;
        CapturedStderr err;
        // The test holds a batch of its own open, so the one flush below ends the drawing only if
        // the relief has closed each batch it opened.
        stage.theater->beginDrawing();
        relief->setTextureName(name, 2);
        EXPECT_EQ(relief->textureMode(), 0);
        EXPECT_EQ(relief->openBatches(), 0) << "the relief's batch is closed";
        stage.theater->flushDrawing(1);
        EXPECT_FALSE(stage.theater->isDrawingOpen());
        EXPECT_NE(trace.text().find("bell 0"), std::string::npos) << trace.text();
        EXPECT_EQ(relief->mode(), VarnokTerrain::Altitude);
        EXPECT_FALSE(relief->isTextured());
        EXPECT_EQ(relief->series()->colors()[99].red, before.red);
        if (std::string(name) == "short.map") {
            EXPECT_NE(err.text().find("## Can't read the image"), std::string::npos);
        }
    }
}

TEST(ReliefDrawing, TextureModeWhitensAndAMapChangedMeanwhileWaits)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    ASSERT_TRUE(stage.exclusive());
    tavtest::lookDown(stage.scene);
    stage.scene->allowTexture(1);
    VarnokTerrain* relief = stage.relief("two_level.dat", "default.map");
    relief->setCull(0);
    relief->setSmooth(1);
    relief->lightOn(0);
    stage.theater->append(relief, 0);
    ColorMap* original = relief->colorMap();

    relief->setTextureName("levels.tex", 1);
    EXPECT_FALSE(relief->isTextured()) << "outside texture mode the name is only stored";
    relief->setTextureName("default.tex", 2);
    EXPECT_EQ(relief->mode(), VarnokTerrain::Texture);
    EXPECT_TRUE(relief->isTextured());
    for (unsigned i = 0; i < relief->series()->colorsCardinal(); i++)
        ASSERT_EQ(relief->series()->colors()[i].green, 1.0f);
    stage.scene->render();
    RGB draped = rowPixel(stage, 2);
    EXPECT_FALSE(draped == terraintest::shown(original->color(0))) << "the image shows";

    // The new map waits; altitude mode brings back the relief's own.
    ColorMap* mountain = stage.map("mountain.map");
    // In texture mode the relief goes on answering with its old map, and the return to altitude
    // mode colours from that one too, as the pixel read after it shows.
    relief->changeColorMap(mountain);
    EXPECT_EQ(relief->colorMap(), original);
    relief->altitudeMode();
    EXPECT_FALSE(relief->isTextured());
    stage.scene->render();
    EXPECT_EQ(rowPixel(stage, 2), terraintest::shown(original->color(0)));
    // Outside texture mode a change recolours at once.
    relief->changeColorMap(stage.map("mountain.map"));
    stage.scene->render();
    // The expected colour comes from the map the relief now holds, so the pointer check that
    // follows is needed to show that the map was replaced.
    EXPECT_EQ(rowPixel(stage, 2), terraintest::shown(relief->colorMap()->color(0)));
    EXPECT_NE(relief->colorMap(), original);
}

TEST(ReliefDrawing, LevelsTextureFollowsTheAltitude)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    VarnokTerrain* relief = stage.relief("two_level.dat");
    stage.theater->append(relief, 0);
    relief->setTextureName("levels.tex", 2);
    ASSERT_TRUE(relief->isTextured());
    const TavTexture* texture = relief->makeUp()->texture;
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->generation, 1);
    EXPECT_FLOAT_EQ(texture->tVector.y, 1);
    // 1 / 0.5 = 2: the lowest point gets t = 0 and the highest, at 0.5, gets t = 1, so t has no
    // need to repeat.
    EXPECT_FLOAT_EQ(texture->tScale, 2.0f) << "one band height over the relief's 0.5";
    EXPECT_EQ(texture->sRepeat, 1);
    EXPECT_EQ(texture->tRepeat, 0);
}

}  // namespace relief_drawing_test
