// The strokes are kept as paths of pixels, so that pulling an end back is
// dropping pixels from it; every count starts again from a grid of the
// pixels still drawn, a glyph's grid being a few hundred cells.
#include "core/strokeraster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tavkit {

StrokeRaster::StrokeRaster(const std::vector<std::vector<Point>>& strokes)
{
    float left = 0, right = 0, bottom = 0, top = 0;
    bool any = false;
    for (const auto& stroke : strokes)
        for (const Point& p : stroke) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
                return;
            left = any ? std::min(left, p.x) : p.x, right = any ? std::max(right, p.x) : p.x;
            bottom = any ? std::min(bottom, p.y) : p.y, top = any ? std::max(top, p.y) : p.y;
            any = true;
        }
    if (right - left > largest || top - bottom > largest)
        return;
    fits_ = true;
    if (!any)
        return;
    originX_ = std::floor(left), originY_ = std::floor(bottom);
    width_ = int(std::floor(right) - originX_) + 1;
    height_ = int(std::floor(top) - originY_) + 1;
    for (const auto& stroke : strokes) {
        Path path;
        for (std::size_t i = 0; i < stroke.size(); i++) {
            const Point& p = stroke[i];
            const Pixel at{int(std::floor(p.x) - originX_), int(std::floor(p.y) - originY_)};
            if (path.pixels.empty())
                path.pixels.push_back(at);
            else
                line(path.pixels.back(), at, path.pixels);
            if (i > 0 && i + 1 < stroke.size() && turnsBack(stroke[i - 1], p, stroke[i + 1])) {
                paths_.push_back(std::move(path));
                path = Path();
                path.pixels.push_back(at);
            }
        }
        if (!path.pixels.empty())
            paths_.push_back(std::move(path));
    }
}

// A stroke that turns by more than a right angle is two ends meeting: the
// way back, rounded to the grid, may close a pocket against the way there,
// as the stem of a '5' does against its bowl.
bool StrokeRaster::turnsBack(const Point& before, const Point& at, const Point& after)
{
    return (at.x - before.x) * (after.x - at.x) + (at.y - before.y) * (after.y - at.y) < 0;
}

// Appends the pixels after `from` up to `to`.  Each is the one nearest
// the segment on its column (or row, for a steep one), halves rounding
// up from the lower end, so that a segment drawn either way takes the
// same pixels.
void StrokeRaster::line(Pixel from, Pixel to, std::vector<Pixel>& path)
{
    const bool reversed = to.x < from.x || (to.x == from.x && to.y < from.y);
    const Pixel low = reversed ? to : from;
    const int dx = (reversed ? from.x : to.x) - low.x, dy = (reversed ? from.y : to.y) - low.y;
    const int steps = std::max(std::abs(dx), std::abs(dy));
    // floor((2 * a + n) / (2 * n)), for a of either sign.
    auto nearest = [steps](int a) {
        const int num = 2 * a + steps, den = 2 * steps;
        return num >= 0 ? num / den : -((-num + den - 1) / den);
    };
    for (int i = 1; i <= steps; i++) {
        const int k = reversed ? steps - i : i;
        path.push_back({low.x + nearest(k * dx), low.y + nearest(k * dy)});
    }
}

std::vector<unsigned char> StrokeRaster::grid() const
{
    const int w = width_ + 2;
    std::vector<unsigned char> cells(std::size_t(w * (height_ + 2)), 0);
    for (const Path& path : paths_)
        for (std::size_t i = path.fromFront; i < path.pixels.size() - path.fromBack; i++)
            cells[std::size_t((path.pixels[i].y + 1) * w + path.pixels[i].x + 1)] = 1;
    return cells;
}

void StrokeRaster::count(int& pieces, int& counters) const
{
    pieces = counters = 0;
    if (paths_.empty())
        return;
    const int w = width_ + 2, h = height_ + 2;
    std::vector<unsigned char> cells = grid();
    // Marks cells of the kind (0 background, 1 ink) reached from the
    // start as 2, through sides only or through corners too.
    std::vector<int> todo;
    auto fill = [&](int start, unsigned char kind, bool corners) {
        todo.assign(1, start);
        cells[std::size_t(start)] = 2;
        while (!todo.empty()) {
            const int at = todo.back(), x = at % w, y = at / w;
            todo.pop_back();
            for (int ny = y - 1; ny <= y + 1; ny++)
                for (int nx = x - 1; nx <= x + 1; nx++) {
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h || (!corners && nx != x && ny != y))
                        continue;
                    unsigned char& cell = cells[std::size_t(ny * w + nx)];
                    if (cell == kind) {
                        cell = 2;
                        todo.push_back(ny * w + nx);
                    }
                }
        }
    };
    // The border is clear, and all of it one piece of background.
    fill(0, 0, false);
    for (int at = 0; at < w * h; at++) {
        if (cells[std::size_t(at)] == 2)
            continue;
        const unsigned char kind = cells[std::size_t(at)];
        (kind ? pieces : counters)++;
        fill(at, kind, kind != 0);
    }
}

int StrokeRaster::counters() const
{
    int pieces, counters;
    count(pieces, counters);
    return counters;
}

void StrokeRaster::openCounters(int designed, int reach)
{
    int pieces, now;
    count(pieces, now);
    while (now > designed) {
        // The shortest pull that opens a counter, the one that opens most
        // at that length.
        Path* best = nullptr;
        bool bestFront = false;
        std::size_t bestLength = 0;
        int bestCounters = now;
        for (std::size_t length = 1; length <= std::size_t(reach) && !best; length++)
            for (Path& path : paths_)
                for (bool front : {true, false}) {
                    std::size_t& pulled = front ? path.fromFront : path.fromBack;
                    if (!path.free() || pulled + length > std::size_t(reach) ||
                        path.drawn() <= length)
                        continue;
                    pulled += length;
                    int p, c;
                    count(p, c);
                    pulled -= length;
                    if (c < bestCounters && p <= pieces)
                        best = &path, bestFront = front, bestLength = length, bestCounters = c;
                }
        if (!best)
            return;
        (bestFront ? best->fromFront : best->fromBack) += bestLength;
        now = bestCounters;
    }
}

std::vector<StrokeRaster::Point> StrokeRaster::pixels() const
{
    std::vector<Point> centres;
    std::vector<unsigned char> cells = grid();
    const int w = width_ + 2;
    for (int y = 0; y < height_; y++)
        for (int x = 0; x < width_; x++)
            if (cells[std::size_t((y + 1) * w + x + 1)])
                centres.push_back({originX_ + float(x) + 0.5f, originY_ + float(y) + 0.5f});
    return centres;
}

} // namespace tavkit
