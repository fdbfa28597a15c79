/*
 * Default filling of several paths for devices: they are joined into one point list, which the
 * derived class's own fillPolyLine then draws.
 */
#include <zamkit/render/device.h>

#include <zamkit/base/scratch.h>
#include <zamkit/render/pathjoin.h>

ZamDevice::~ZamDevice() = default;

void ZamDevice::fillPaths(const ZamPalette* palette, unsigned long count,
                          const ZamPointArray* paths) const
{
    unsigned long capacity = ZamJoinedPathsCapacity(count, paths);
    if (!capacity)
        return;
    ZamPoint* points = ZamAllocPoints(capacity);
    if (!points)
        return;
    unsigned long appended = ZamJoinPaths(
        count, paths, points, [](ZamPoint& out, const ZamPoint& p) { out = p; },
        [](const ZamPoint& written, const ZamPoint& p) { return written == p; });
    // A join that leaves fewer than two points draws nothing.
    if (appended >= 2)
        fillPolyLine(palette, appended, points);
}
