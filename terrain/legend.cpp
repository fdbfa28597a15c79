// The strip's two rows of points sit at x -0.85 and -0.9 of the invariant
// frame and climb from y -0.5 in steps of 1/256 (accumulated in single
// precision, which is exact for this step); point i of either row takes
// entry i of the map.
#include "legend.h"

#include "colormap.h"

#include <tav/series.h>

namespace {

void paint(TavRGB* colors, const ColorMap* map)
{
    if (!map)
        return;
    for (unsigned i = 0; i < ColorMap::Size; i++)
        colors[i] = colors[ColorMap::Size + i] = map->color(i);
}

} // namespace

tavinitLegend::tavinitLegend()
{
    static int counter = 0;
    if (counter++ < 1)
        TavInsertNewType("Legend", new TavClassInfo("Legend", "Tav3dShape", &Legend::read));
}

TavClassInfo* Legend::classInfo() const
{
    static TavClassInfo* info = TavFindType("Legend");
    return info;
}

void Legend::init(ColorMap* map)
{
    map_ = map;
    const unsigned n = ColorMap::Size;
    auto* points = new Tav3dPoint[2 * n];
    auto* colors = new TavRGB[2 * n];
    float y = -0.5f;
    for (unsigned i = 0; i < n; i++, y += 0.00390625f) {
        points[i] = Tav3dPoint(-0.85f, y, 1.0f);
        points[n + i] = Tav3dPoint(-0.9f, y, 1.0f);
    }
    paint(colors, map);
    auto* series = new TavSeries(0, 1, n - 1);
    series->setNonIndexed(new TavShare(2 * n, points, 1, 1), new TavShare(2 * n, colors, 1, 1),
                          nullptr, nullptr, nullptr);
    series->complete();
    setSeries(series);
    setInvariant(1);
}

void Legend::changeColorMap(ColorMap* map)
{
    map_ = map;
    if (!series() || !series()->sharedColors())
        return;
    beginDrawing(1);
    paint(series()->sharedColors()->colorsToBeChanged(), map);
    takeAPicture();
    flushDrawing(1);
}
