// The small-block allocator keeps no bookkeeping in the blocks it hands out:
// a free block's first word links it to the next free block of its class,
// and a block's class is recomputed from the size the caller passes back.
#include <zamkit/base/alloc.h>

#include <cassert>
#include <cstdlib>
#include <cstring>

namespace {

constexpr unsigned int ZAM_MLK_ALIGNMENT = 8;
constexpr unsigned int largestSmallBlock = 64;
constexpr unsigned long firstChunkSize = 4096;

ZamMemoryManager* ZamGlobalMemoryManager = nullptr;

unsigned int sizeClass(unsigned long size)
{
    return static_cast<unsigned int>((size + ZAM_MLK_ALIGNMENT - 1) / ZAM_MLK_ALIGNMENT - 1);
}

void*& nextFree(void* block)
{
    return *static_cast<void**>(block);
}

} // namespace

void* ZamMalloc(unsigned long size)
{
    return std::malloc(size);
}

void ZamFree(void* block)
{
    std::free(block);
}

void* ZamRealloc(void* block, unsigned long size)
{
    return std::realloc(block, size);
}

void* ZamMemMove(void* to, const void* from, unsigned long size)
{
    return std::memmove(to, from, size);
}

ZamMemoryManager::ZamMemoryManager()
    : cursor_(nullptr), end_(nullptr), chunkSize_(firstChunkSize)
{
    for (void*& head : freeLists_)
        head = nullptr;
    cursor_ = static_cast<char*>(ZamMalloc(chunkSize_));
    if (cursor_) {
        chunks_.push_back(cursor_);
        end_ = cursor_ + chunkSize_;
    }
}

ZamMemoryManager::~ZamMemoryManager()
{
    for (void* chunk : chunks_)
        ZamFree(chunk);
}

void* ZamMemoryManager::alloc(unsigned int size)
{
    if (size > largestSmallBlock)
        return ZamMalloc(size);
    if (size == 0)
        size = 1;
    void*& head = freeLists_[sizeClass(size)];
    if (head) {
        void* block = head;
        head = nextFree(block);
        return block;
    }
    return carve((size + ZAM_MLK_ALIGNMENT - 1) / ZAM_MLK_ALIGNMENT * ZAM_MLK_ALIGNMENT);
}

void* ZamMemoryManager::carve(unsigned int rounded)
{
    if (static_cast<unsigned long>(end_ - cursor_) < rounded) {
        keepRemainder();
        unsigned long size = chunkSize_ * 2;
        char* chunk = static_cast<char*>(ZamMalloc(size));
        if (!chunk)
            return nullptr;
        chunks_.push_back(chunk);
        chunkSize_ = size;
        cursor_ = chunk;
        end_ = chunk + size;
    }
    char* location = cursor_;
    assert(location != 0);
    cursor_ += rounded;
    return location;
}

// The unused tail of an exhausted chunk becomes one free block of its own
// class rather than being lost.
void ZamMemoryManager::keepRemainder()
{
    unsigned long left = static_cast<unsigned long>(end_ - cursor_);
    if (left == 0)
        return;
    assert(!(left % ZAM_MLK_ALIGNMENT));
    void*& head = freeLists_[sizeClass(left)];
    nextFree(cursor_) = head;
    head = cursor_;
    cursor_ = end_;
}

void ZamMemoryManager::release(void* block, unsigned int size)
{
    if (!block)
        return;
    if (size > largestSmallBlock) {
        ZamFree(block);
        return;
    }
    if (size == 0)
        size = 1;
    void*& head = freeLists_[sizeClass(size)];
    nextFree(block) = head;
    head = block;
}

ZamMemoryManager* ZamGetMemoryManager()
{
    if (!ZamGlobalMemoryManager)
        ZamGlobalMemoryManager = new ZamMemoryManager;
    return ZamGlobalMemoryManager;
}
