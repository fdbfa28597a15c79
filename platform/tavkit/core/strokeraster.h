// Strokes drawn one pixel wide on the pixel grid, and the counters their
// pixels close: the pockets of background that an 'o' has one of and a
// '8' two.  A glyph a few pixels high is told from its neighbours by its
// counters more than by anything else: a '6' whose hook, rounded to the
// grid, touches its bowl reads as an '8'.  So a glyph drawn small gets no
// counter it lacks drawn at its design size: a free end of a stroke that
// closes one is pulled back along its stroke, a pixel or two, what
// rounding can have moved it.  A sharp turn counts as two ends meeting.
//
// Pixels touching at a side or a corner are one stroke; background runs
// only between pixels side by side, so a diagonal line is a wall.  A
// stroke runs from point to point through the pixels nearest the segments
// between them, the same pixels whichever way it is drawn.
#ifndef TAVKIT_STROKERASTER_H
#define TAVKIT_STROKERASTER_H

#include <cstddef>
#include <vector>

namespace tavkit {

class StrokeRaster
{
public:
    // In pixels: a point lies in the pixel below and left of it, the
    // pixel (0, 0) from (0, 0) to (1, 1).
    struct Point
    {
        float x, y;
    };
    // Strokes wider or taller than this are left to the caller to draw;
    // rounding closes no counter at such a size.
    static constexpr float largest = 128;

    explicit StrokeRaster(const std::vector<std::vector<Point>>& strokes);

    // Whether the strokes lie within the largest size, and so are drawn
    // here.
    bool fits() const { return fits_; }
    // The counters of the pixels drawn; 0 when they do not fit.
    int counters() const;
    // Pulls free ends back, each at most `reach` pixels, while there are
    // more counters than `designed`, never breaking a stroke off the rest.
    void openCounters(int designed, int reach);
    // The centre of every pixel drawn, once each.
    std::vector<Point> pixels() const;

private:
    struct Pixel
    {
        int x, y;
        bool operator==(const Pixel& o) const { return x == o.x && y == o.y; }
    };
    // A stroke's pixels in order and how many are pulled back from either
    // end.
    struct Path
    {
        std::vector<Pixel> pixels;
        std::size_t fromFront = 0, fromBack = 0;
        bool free() const { return pixels.size() > 1 && !(pixels.front() == pixels.back()); }
        std::size_t drawn() const { return pixels.size() - fromFront - fromBack; }
    };
    static void line(Pixel from, Pixel to, std::vector<Pixel>& path);
    static bool turnsBack(const Point& before, const Point& at, const Point& after);
    // The drawn pixels as a grid with a clear border, 1 where drawn.
    std::vector<unsigned char> grid() const;
    // The pieces of ink (8-connected) and the counters (background,
    // 4-connected, out of reach of the border).
    void count(int& pieces, int& counters) const;

    bool fits_ = false;
    float originX_ = 0, originY_ = 0;
    int width_ = 0, height_ = 0;
    std::vector<Path> paths_;
};

} // namespace tavkit

#endif
