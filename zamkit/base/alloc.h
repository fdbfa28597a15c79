// Memory services of the toolkit: thin wrappers over the standard allocator,
// and a small-block allocator for the toolkit's most numerous little objects
// (list cells, association cells, hash-table entries).
#ifndef ZAMKIT_BASE_ALLOC_H
#define ZAMKIT_BASE_ALLOC_H

#include <cstddef>
#include <vector>

// Exactly malloc, free, realloc and memmove; every module allocates plain
// storage through them.
void* ZamMalloc(unsigned long size);
void ZamFree(void* block);
void* ZamRealloc(void* block, unsigned long size);
void* ZamMemMove(void* to, const void* from, unsigned long size);

// Hands out blocks of up to 64 bytes without a per-block header: eight free
// lists of 8, 16, ... 64 bytes, refilled from chunks that double in size.
// Larger requests go to ZamMalloc.  Blocks are reused last-in first-out and
// never merged; the caller gives a block back with the size it asked for.
class ZamMemoryManager
{
public:
    ZamMemoryManager();
    ~ZamMemoryManager();
    ZamMemoryManager(const ZamMemoryManager&) = delete;
    ZamMemoryManager& operator=(const ZamMemoryManager&) = delete;

    // A block of at least size bytes, or null when no new chunk can be had.
    void* alloc(unsigned int size);
    // Gives back a block obtained with alloc(size); null is ignored.
    void release(void* block, unsigned int size);

private:
    static constexpr unsigned int classCount = 8;

    void* carve(unsigned int rounded);
    void keepRemainder();

    void* freeLists_[classCount];
    char* cursor_;
    char* end_;
    unsigned long chunkSize_;
    std::vector<void*> chunks_;
};

// The process-wide manager, made on the first call and never released.
ZamMemoryManager* ZamGetMemoryManager();

// Gives a class an allocation pair that draws from the process-wide manager.
// operator new answers null when memory runs out, so a new-expression does too.
#define ZAM_SMALL_BLOCK_ALLOCATION(Class)                                      \
public:                                                                        \
    static void* operator new(std::size_t size) noexcept                       \
    {                                                                          \
        return ZamGetMemoryManager()->alloc(static_cast<unsigned int>(size));  \
    }                                                                          \
    static void operator delete(void* block, std::size_t size)                 \
    {                                                                          \
        ZamGetMemoryManager()->release(block, static_cast<unsigned int>(size));\
    }

#endif
