// ZamRegion: a small set of rectangles with a bounding box, carrying the
// clip of a redraw, the damaged area of a view and the clip of a palette.
// It is not a canonical pixel set: rectangles may overlap, and only
// containment between whole rectangles is folded when one is added.  The
// rectangles keep the order in which they were added, which is the order
// in which clip rectangles reach the X server.  Up to eight rectangles live
// inside the object, so regions built on the stack around a draw never
// allocate.
#ifndef ZAMKIT_RENDER_REGION_H
#define ZAMKIT_RENDER_REGION_H

#include <zamkit/render/rect.h>

class ZamTransformer;

class ZamRegion
{
public:
    explicit ZamRegion(short capacity = 8);
    ZamRegion(const ZamRect& rect, short capacity = 8);
    ZamRegion(const ZamRegion& other);
    ZamRegion& operator=(const ZamRegion& other);
    ~ZamRegion();

    // Reading the rectangles.
    unsigned short count() const { return count_; }
    unsigned short capacity() const { return capacity_; }
    const ZamRect* rects() const { return onHeap() ? heap_ : inner_; }
    const ZamRect& boundingBox() const { return box_; }

    // Tests; all false for a region without rectangles.  contains takes far
    // edges as inside and needs one single rectangle to hold all of r;
    // intersects needs a true overlap, not a touch.
    bool contains(const ZamPoint& p) const;
    bool contains(const ZamRect& r) const;
    bool intersects(const ZamRect& r) const;

    // Adds a rectangle, folding it into one that holds it or replacing the
    // ones it holds.
    void add(const ZamRect& rect);
    // Clips every rectangle and the bounding box; emptied ones stay.
    void intersection(const ZamRect& rect);
    // Null changes nothing; a pure translation moves the region by its
    // truncated offset, any other transformer maps each rectangle's corners.
    void apply(const ZamTransformer* t);
    void inverse(const ZamTransformer* t);
    // A new region, owned by the caller, built by adding each rectangle.
    ZamRegion* copy() const;
    void translate(const long dx, const long dy);
    // Widens and heightens every rectangle, never below 0.
    void grow(const long dw, const long dh);
    // One more rectangle of storage.
    void grow();
    // Drops every rectangle, keeping the storage.
    void clear()
    {
        count_ = 0;
        box_ = ZamRect();
    }

private:
    static constexpr unsigned short innerCount = 8;

    bool onHeap() const { return capacity_ > innerCount; }
    ZamRect* storage() { return onHeap() ? heap_ : inner_; }
    void removeAt(unsigned short index);

    ZamRect box_;
    unsigned short capacity_;
    unsigned short count_;
    ZamRect inner_[innerCount];
    ZamRect* heap_;
};

#endif
