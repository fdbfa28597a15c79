/*
 * Hands out the toolkit's reusable temporary arrays, one growable buffer for each allocation
 * function. Because the buffers are separate, points from ZamAllocPoints survive a call of
 * ZamAllocInternalPoints, while a second call of the same function may move them.
 */
#include <zamkit/base/scratch.h>

namespace {

// Plain pointers, so that the buffers exist before any static constructor
// of another module asks for one, and are never torn down behind a caller.
ZamScratchBuffer<ZamPoint>* points;
ZamScratchBuffer<ZamDeltaPoint>* deltaPoints;
ZamScratchBuffer<ZamPoint>* internalPoints;
ZamScratchBuffer<void*>* internalPointers;
ZamScratchBuffer<void*>* pointers;
ZamScratchBuffer<ZamFloatPoint>* floatPoints;
ZamScratchBuffer<char>* characters;

// The pointer is taken by reference so that the buffer object made on first use is stored in the
// variable above.
template <typename T>
T* from(ZamScratchBuffer<T>*& buffer, unsigned long n)
{
    if (!buffer)
        buffer = new ZamScratchBuffer<T>;
    return buffer->get(n);
}

// Frees the array but keeps the buffer object, whose capacity is then 0, so a later request starts
// afresh. A buffer never asked for is still null.
template <typename T>
void release(ZamScratchBuffer<T>* buffer)
{
    if (buffer)
        buffer->release();
}

} // namespace

ZamPoint* ZamAllocPoints(unsigned long n) { return from(points, n); }
ZamDeltaPoint* ZamAllocDeltaPoints(unsigned long n) { return from(deltaPoints, n); }
ZamPoint* ZamAllocInternalPoints(unsigned long n) { return from(internalPoints, n); }
void** ZamAllocInternalPointers(unsigned long n) { return from(internalPointers, n); }
void** ZamAllocPointers(unsigned long n) { return from(pointers, n); }
ZamFloatPoint* ZamAllocFloatPoints(unsigned long n) { return from(floatPoints, n); }
char* ZamAllocString(unsigned long n) { return from(characters, n); }

void ZamUtilFree()
{
    release(points);
    release(deltaPoints);
    release(internalPoints);
    release(internalPointers);
    release(pointers);
    release(floatPoints);
    release(characters);
}
