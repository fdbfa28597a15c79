// TrackPoint: a point of a radar map in the map's integer coordinates.
// Tracks keep their places, trails and routes as whole units so that a
// route flown twice comes back to the same points exactly.
#ifndef DEMOS_ATC_TRACKPOINT_H
#define DEMOS_ATC_TRACKPOINT_H

struct TrackPoint
{
    TrackPoint() : x(0), y(0) {}
    TrackPoint(int x, int y) : x(x), y(y) {}
    TrackPoint operator+(const TrackPoint& o) const { return TrackPoint(x + o.x, y + o.y); }
    TrackPoint operator-(const TrackPoint& o) const { return TrackPoint(x - o.x, y - o.y); }
    bool operator==(const TrackPoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const TrackPoint& o) const { return !(*this == o); }
    int x, y;
};

#endif
