// ZamGHGlue: one piece of the guide-based layout, the space between
// objects.  A size change is shared among the pieces of a handler by their
// weights (0 keeps the size); a limit of 0 or more is the smallest size
// the piece may take, a negative one the largest.  The size is that of the
// initial layout, from which every resize starts afresh.
#ifndef ZAMKIT_GRAPHICS_GHGLUE_H
#define ZAMKIT_GRAPHICS_GHGLUE_H

#include <initializer_list>
#include <iosfwd>

class ZamDisplay;
class ZamInputFile;
class ZamOutputFile;

class ZamGHGlue
{
public:
    ZamGHGlue(long weight, long limit, long size) : _weight(weight), _limit(limit), _size(size) {}
    // "weight limit size".
    ZamGHGlue(ZamInputFile& file, ZamDisplay* display);
    virtual ~ZamGHGlue() = default;
    ZamGHGlue(const ZamGHGlue&) = delete;
    ZamGHGlue& operator=(const ZamGHGlue&) = delete;

    // Records the piece's place in the current layout; plain glue has none.
    virtual void setValue(long, long) {}
    // " weight limit size".
    virtual void write(ZamOutputFile& file) const;

    long getWeight() const { return _weight; }
    void setWeight(long weight) { _weight = weight; }
    long getLimit() const { return _limit; }
    void setLimit(long limit) { _limit = limit; }
    long getSize() const { return _size; }
    void setSize(long size) { _size = size; }
    // The size for a change of delta shared by a total weight, within the
    // limit.
    long sizeFor(long delta, long totalWeight) const;
    // Brings the limit within the size: a smallest size above it, or a
    // largest below it, becomes the size.
    void clampLimit();

protected:
    long _weight;
    long _limit;
    long _size;
};

// Reads the numbers in turn; one beyond 32 bits fails the stream.
void ZamGHReadCoordinates(std::istream& in, std::initializer_list<long*> values);

#endif
