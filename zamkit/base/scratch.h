// Shared scratch buffers: temporary point, pointer and character arrays that
// drawing and string routines reuse from call to call instead of allocating.
//
// Each ZamAlloc... function returns a buffer of at least n elements owned by
// the toolkit.  It stays valid until the next call of the same function
// (which may move it, keeping its contents) or until ZamUtilFree.
#ifndef ZAMKIT_BASE_SCRATCH_H
#define ZAMKIT_BASE_SCRATCH_H

#include <zamkit/base/alloc.h>
#include <zamkit/base/point.h>

#include <limits>

// One growable buffer: n + 2 elements on first use, then doubling until it
// holds what is asked.  Answers null, keeping the old buffer, when the
// request cannot be met.
template <typename T>
class ZamScratchBuffer
{
public:
    ZamScratchBuffer() = default;
    ~ZamScratchBuffer() { release(); }
    ZamScratchBuffer(const ZamScratchBuffer&) = delete;
    ZamScratchBuffer& operator=(const ZamScratchBuffer&) = delete;

    T* get(unsigned long n)
    {
        constexpr unsigned long most = std::numeric_limits<unsigned long>::max() / sizeof(T);
        if (n > most - 2)
            return nullptr;
        if (capacity_ >= n && buffer_)
            return buffer_;
        unsigned long capacity = capacity_;
        if (capacity == 0)
            capacity = n + 2;
        while (capacity < n)
            capacity = capacity > most / 2 ? most : capacity * 2;
        T* grown = static_cast<T*>(ZamRealloc(buffer_, capacity * sizeof(T)));
        if (!grown)
            return nullptr;
        buffer_ = grown;
        capacity_ = capacity;
        return buffer_;
    }

    unsigned long capacity() const { return capacity_; }

    void release()
    {
        ZamFree(buffer_);
        buffer_ = nullptr;
        capacity_ = 0;
    }

private:
    T* buffer_ = nullptr;
    unsigned long capacity_ = 0;
};

ZamPoint* ZamAllocPoints(unsigned long n);
ZamDeltaPoint* ZamAllocDeltaPoints(unsigned long n);
ZamPoint* ZamAllocInternalPoints(unsigned long n);
void** ZamAllocInternalPointers(unsigned long n);
void** ZamAllocPointers(unsigned long n);
ZamFloatPoint* ZamAllocFloatPoints(unsigned long n);
char* ZamAllocString(unsigned long n);

// Frees all seven buffers; the next call of each allocates afresh.
void ZamUtilFree();

#endif
