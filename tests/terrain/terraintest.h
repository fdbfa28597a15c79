// Helpers of the terrain tests: the 3D toolkit's test stage with the
// fixtures folder first in the search path, and reliefs made from it.
#ifndef TESTS_TERRAIN_TERRAINTEST_H
#define TESTS_TERRAIN_TERRAINTEST_H

#include <platform/tavkit/tavtest.h>

#include <terrain/colormap.h>
#include <terrain/varnokterrain.h>

#include <cmath>

namespace terraintest {

// A stage whose search path finds the fixtures, then the data folder.
struct Stage : tavtest::Stage
{
    Stage() { setenv("TAVPATH", ZAM_FIXTURES, 1); }
    ~Stage() { unsetenv("TAVPATH"); }

    ColorMap* map(const char* name) { return new ColorMap(director->findInPath(name)); }
    VarnokTerrain* relief(const char* file, const char* mapName = "grey_ramp.map")
    {
        return new VarnokTerrain(director, map(mapName), file, nullptr);
    }
};

// The 8-bit value a colour component shows as.
inline int shown(float component)
{
    return int(std::lround(component * 255));
}

inline tavtest::RGB shown(const TavRGB& c)
{
    return {shown(c.red), shown(c.green), shown(c.blue)};
}

inline ::testing::AssertionResult near(const tavtest::RGB& a, const tavtest::RGB& b, int tolerance)
{
    if (std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
        std::abs(a.b - b.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " is not within " << tolerance << " of " << b;
}

} // namespace terraintest

#endif
