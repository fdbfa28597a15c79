// The air-traffic program's windows in the process: the map under its
// tracks, the steps of the timer, clicks on tracks and the toggles.
#include "atctest.h"

using atctest::Atc;

TEST(AtcProgram, MapShowsTracksOverTheMapOnMidnightBlue)
{
    ZAM_REQUIRE_DISPLAY();
    Atc atc;
    atc.start();
    std::vector<tavtest::RGB> pixels = atc.mapPixels();
    ASSERT_EQ(pixels.size(), 400u * 400u);
    atctest::dump(pixels, 400, "/tmp/atc-map.ppm");
    int blue = 0;
    for (const auto& c : pixels)
        blue += atctest::midnightBlue(c);
    EXPECT_GT(blue, 400 * 400 / 2);
    EXPECT_LT(blue, 400 * 400);
    EXPECT_EQ(atc.simulator().trackCount(), 30u);
}
