/*
 * Keeps a list of rectangles with a box around them, which lets the tests reject most misses
 * without a scan of the list. The rectangles sit in inner_ or in heap_, and capacity_ alone
 * decides which, so code that switches between them must keep capacity_ and heap_ in step. add
 * folds by containment, calls grow when the storage is full and removeAt when a new rectangle
 * swallows later ones. Moving, clipping and resizing treat box_ like another rectangle instead of
 * computing it again from the list.
 */
#include <zamkit/render/region.h>

#include <zamkit/render/transformer.h>

#include <algorithm>
#include <limits>

// A negative capacity counts as 0, and up to innerCount no heap block is made.
ZamRegion::ZamRegion(short capacity)
    : capacity_(static_cast<unsigned short>(std::max<short>(capacity, 0))), count_(0), heap_(nullptr)
{
    if (onHeap())
        heap_ = new ZamRect[capacity_];
}

ZamRegion::ZamRegion(const ZamRect& rect, short capacity)
    : ZamRegion(capacity)
{
    // Gives the rectangle a slot, so that count_ never exceeds capacity_.
    if (capacity_ == 0)
        grow();
    storage()[0] = rect;
    count_ = 1;
    box_ = rect;
}

// Starting from capacity 0 lets the assignment see no old block to free.
ZamRegion::ZamRegion(const ZamRegion& other)
    : capacity_(0), count_(0), heap_(nullptr)
{
    *this = other;
}

ZamRegion& ZamRegion::operator=(const ZamRegion& other)
{
    if (this == &other)
        return *this;
    // This must run while capacity_ still describes the old storage, since onHeap reads it.
    if (onHeap())
        delete[] heap_;
    heap_ = nullptr;
    box_ = other.box_;
    count_ = other.count_;
    // The capacity shrinks to the rectangles in use: a source with capacity 20 and 5 rectangles is
    // copied into inner_.
    capacity_ = other.count_;
    if (onHeap())
        heap_ = new ZamRect[capacity_];
    std::copy(other.rects(), other.rects() + count_, storage());
    return *this;
}

ZamRegion::~ZamRegion()
{
    if (onHeap())
        delete[] heap_;
}

bool ZamRegion::contains(const ZamPoint& p) const
{
    if (count_ == 0 || !box_.containsPoint(p))
        return false;
    return std::any_of(rects(), rects() + count_, [&](const ZamRect& r) { return r.containsPoint(p); });
}

bool ZamRegion::contains(const ZamRect& rect) const
{
    if (count_ == 0 || !box_.containsRect(rect))
        return false;
    return std::any_of(rects(), rects() + count_, [&](const ZamRect& r) { return r.containsRect(rect); });
}

bool ZamRegion::intersects(const ZamRect& rect) const
{
    if (count_ == 0 || !box_.overlaps(rect))
        return false;
    return std::any_of(rects(), rects() + count_, [&](const ZamRect& r) { return r.overlaps(rect); });
}

void ZamRegion::add(const ZamRect& rect)
{
    if (count_ == 0) {
        box_ = rect;
    } else if (intersects(rect)) {
        box_.add(rect);
        ZamRect* rs = storage();
        // A rectangle that overlaps none of the others cannot hold one or be held, unless empty,
        // so only this branch scans.
        for (unsigned short i = 0; i < count_; i++) {
            if (rs[i].containsRect(rect))
                return;
            if (rect.containsRect(rs[i])) {
                rs[i] = rect;
                // The new rectangle took the place of the first one it holds; later ones it holds
                // are dropped. If it holds A and C of A, B, C, the list becomes the new one, then
                // B. After a removal j stays, as the next rectangle has moved into its slot, and
                // storage() is asked again because removeAt may have freed the heap block.
                for (unsigned short j = i + 1; j < count_;) {
                    if (rect.containsRect(storage()[j]))
                        removeAt(j);
                    else
                        j++;
                }
                return;
            }
        }
    } else {
        box_.add(rect);
    }
    if (count_ == capacity_) {
        // One more would wrap the unsigned short to 0, so the rectangle is not stored.
        if (capacity_ == std::numeric_limits<unsigned short>::max())
            return;
        grow();
    }
    storage()[count_++] = rect;
}

// Removing down to eight rectangles brings the storage back inside.
void ZamRegion::removeAt(unsigned short index)
{
    ZamRect* rs = storage();
    std::copy(rs + index + 1, rs + count_, rs + index);
    count_--;
    // The move happens only as the count reaches innerCount, just when the rest fits inside.
    if (count_ == innerCount && onHeap()) {
        std::copy(heap_, heap_ + count_, inner_);
        delete[] heap_;
        heap_ = nullptr;
        capacity_ = innerCount;
    }
}

void ZamRegion::grow()
{
    unsigned short capacity = capacity_ + 1;
    if (capacity > innerCount) {
        ZamRect* heap = new ZamRect[capacity];
        std::copy(rects(), rects() + count_, heap);
        if (onHeap())
            delete[] heap_;
        heap_ = heap;
    }
    // Set last, because rects() and onHeap() above must still find the old storage.
    capacity_ = capacity;
}

void ZamRegion::intersection(const ZamRect& rect)
{
    if (count_ == 0)
        return;
    ZamRect* rs = storage();
    for (unsigned short i = 0; i < count_; i++)
        rs[i].intersection(rect);
    // The box is clipped on its own and may stay larger than what is left: spans 0 to 10 and 90 to
    // 100 clipped to 20 to 80 are both empty, yet the box spans 20 to 80.
    box_.intersection(rect);
}

void ZamRegion::apply(const ZamTransformer* t)
{
    if (!t)
        return;
    if (t->translationOnly()) {
        float x0, y0;
        t->getValues(x0, y0);
        // The casts cut toward zero, so an offset of -1.5 moves the region by -1.
        translate(static_cast<long>(x0), static_cast<long>(y0));
        return;
    }
    ZamRect* rs = storage();
    for (unsigned short i = 0; i < count_; i++)
        t->apply(rs[i]);
    t->apply(box_);
}

void ZamRegion::inverse(const ZamTransformer* t)
{
    if (!t)
        return;
    ZamRect* rs = storage();
    for (unsigned short i = 0; i < count_; i++)
        t->inverse(rs[i]);
    t->inverse(box_);
}

ZamRegion* ZamRegion::copy() const
{
    // The constructor takes a short, so a larger capacity is cut to 32767; add grows the storage
    // when more is needed. Since add folds, two equal rectangles left by a clip become one here,
    // unlike in the copy constructor.
    ZamRegion* region = new ZamRegion(static_cast<short>(std::min<unsigned short>(capacity_, 32767)));
    for (unsigned short i = 0; i < count_; i++)
        region->add(rects()[i]);
    return region;
}

void ZamRegion::translate(const long dx, const long dy)
{
    ZamRect* rs = storage();
    for (unsigned short i = 0; i < count_; i++) {
        rs[i].x += static_cast<int>(dx);
        rs[i].y += static_cast<int>(dy);
    }
    box_.x += static_cast<int>(dx);
    box_.y += static_cast<int>(dy);
}

void ZamRegion::grow(const long dw, const long dh)
{
    auto widen = [dw, dh](ZamRect& r) {
        // Signed arithmetic lets a shrink pass below 0 before it is clamped: width 5 with dw -8
        // gives -3, stored as 0. The origin stays, so only the right and bottom edges move.
        long w = static_cast<long>(r.width) + dw;
        long h = static_cast<long>(r.height) + dh;
        r.width = static_cast<unsigned int>(std::max(w, 0L));
        r.height = static_cast<unsigned int>(std::max(h, 0L));
    };
    ZamRect* rs = storage();
    for (unsigned short i = 0; i < count_; i++)
        widen(rs[i]);
    widen(box_);
}
