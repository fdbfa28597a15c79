// Colour-map files, the entry chosen for a value, and the legend that
// shows a map.
#include "terraintest.h"

#include <terrain/legend.h>

namespace colormap_test {

using tavtest::CapturedStderr;
using terraintest::Stage;

TEST(ColorMapFile, GreyRampReadsEvenStepsFromBlackToWhite)
{
    ColorMap map(ZAM_FIXTURES "/grey_ramp.map");
    ASSERT_TRUE(map.isValid());
    EXPECT_STREQ(map.getName(), ZAM_FIXTURES "/grey_ramp.map");
    EXPECT_FLOAT_EQ(map.color(0).red, 0);
    // Entry i of the ramp holds i / 255 in each channel, so entry 128 is about 0.502. The three
    // checks read a different channel each.
    EXPECT_NEAR(map.color(128).green, 128 / 255.0, 1e-6);
    EXPECT_FLOAT_EQ(map.color(255).blue, 1);
}

TEST(ColorMapFile, ShortMalformedAndMissingFilesAreRefusedNamingTheFile)
{
    struct Case
    {
        const char* path;
        const char* message;
    } cases[] = {
        {ZAM_FIXTURES "/short.map",
         "## Bad colormap " ZAM_FIXTURES "/short.map: entry 101 of 256 is missing"},
        {ZAM_FIXTURES "/malformed.map",
         "## Bad colormap " ZAM_FIXTURES "/malformed.map: entry 11 of 256 is missing or not a number"},
        {ZAM_FIXTURES "/none.map", "## Can't read the colormap " ZAM_FIXTURES "/none.map."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The capture has to be in place before the map is built, because the constructor reads
        // the file and reports what it refuses.
        CapturedStderr err;
        ColorMap map(c.path);
        EXPECT_FALSE(map.isValid());
        EXPECT_NE(err.text().find(c.message), std::string::npos) << err.text();
    }
    // A search that found nothing hands over no path.
    EXPECT_FALSE(ColorMap(nullptr).isValid());
}

TEST(ColorMapFile, FindThroughThePathGivesNullForWhatCannotBeUsed)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    CapturedStderr err;
    EXPECT_EQ(ColorMap::find(stage.director, "nowhere.map"), nullptr);
    EXPECT_NE(err.text().find("## Can't find file nowhere.map.\n"), std::string::npos);
    // This file is found but holds too few entries, so null covers a failed read as well as a
    // failed search.
    EXPECT_EQ(ColorMap::find(stage.director, "short.map"), nullptr);
    ColorMap* mountain = ColorMap::find(stage.director, "mountain.map");
    ASSERT_NE(mountain, nullptr);
    EXPECT_TRUE(mountain->isValid());
    delete mountain;
}

// Fractions are cut, not rounded: 127.5 gives 127. A negative value does not clamp to 0 but goes
// to 255, even -0.01, which a plain cast would turn into 0; NaN goes there too.
TEST(ColorMapFile, ValuesOutsideTheRangeTakeTheLastEntry)
{
    struct Case
    {
        double scaled;
        unsigned entry;
    } cases[] = {{0, 0}, {0.99, 0}, {127.5, 127}, {254.99, 254}, {255, 255},
                 {300, 255}, {-0.01, 255}, {-40, 255}, {std::nan(""), 255}};
    for (const Case& c : cases)
        EXPECT_EQ(ColorMap::indexOf(c.scaled), c.entry) << c.scaled;
}

TEST(LegendStrip, ShowsTheMapBlackAtTheBottomAndFollowsAChange)
{
    ZAM_REQUIRE_DISPLAY();
    Stage stage;
    ASSERT_TRUE(stage.exclusive());
    // On blue, equal red and blue in a pixel prove that it shows the grey strip and not what lies
    // behind it.
    stage.scene->setBackground(stage.director->color("blue", 0));
    ColorMap* grey = stage.map("grey_ramp.map");
    auto* legend = new Legend(stage.director, nullptr);
    legend->init(grey);
    legend->lightOn(0);
    legend->setSmooth(1);
    stage.theater->append(legend, 0);
    EXPECT_TRUE(legend->isInvariant());
    // One face spans each pair of neighbouring entries, so 256 entries make 255 faces.
    EXPECT_EQ(legend->series()->faceCardinal(), 255u);
    stage.scene->render();
    // The strip's middle column, from its bottom to its top.
    const Tav3dMatrix* frame = stage.scene->invariantMatrix();
    // Each call reads the pixel afresh, so the same lambda serves the second map once the scene is
    // rendered again.
    auto at = [&](float y) {
        Tav3dPoint p = frame->apply(Tav3dPoint(-0.875f, y, 1.0f));
        return stage.pixel(int(p.x), int(p.y));
    };
    tavtest::RGB bottom = at(-0.49f), middle = at(0.0f), top = at(0.49f);
    EXPECT_LT(bottom.sum(), 3 * 12);
    EXPECT_EQ(bottom.r, bottom.b) << "grey, not the background";
    EXPECT_NEAR(middle.r, 128, 6);
    EXPECT_GT(top.sum(), 3 * 243);
    // Starting below any channel value lets the first sample pass. The loop then takes 20 samples,
    // from -0.49 to about 0.46, and none may be darker than the one before.
    int previous = -1;
    for (float y = -0.49f; y < 0.49f; y += 0.05f) {
        int v = at(y).g;
        EXPECT_GE(v, previous) << y;
        previous = v;
    }

    ColorMap* mountain = stage.map("mountain.map");
    legend->changeColorMap(mountain);
    EXPECT_EQ(legend->colorMap(), mountain);
    stage.scene->render();
    // Within a cell the strip blends two neighbouring entries.
    EXPECT_TRUE(terraintest::near(at(-0.499f), terraintest::shown(mountain->color(0)), 3));
    EXPECT_TRUE(terraintest::near(at(0.499f), terraintest::shown(mountain->color(255)), 3));
    EXPECT_STREQ(legend->classInfo()->getName(), "Legend");
    // The test owns both maps: changing the legend's map did not delete the grey one.
    delete grey;
    delete mountain;
}

}  // namespace colormap_test
