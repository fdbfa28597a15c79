// Page-aligned allocation and memory pinning, as orvex's frame buffers and
// device command blocks use them.  DMA-capable devices transfer from these
// blocks directly, so they must start on a page and stay resident.
#ifndef PLATFORM_IRIX_MEMORY_H
#define PLATFORM_IRIX_MEMORY_H

#include <cstddef>

namespace irix {

// A block of size bytes whose address is a multiple of alignment (a power of
// two, at least the size of a pointer).  Null with errno set on failure.
// Release it with std::free.
void* memalign(std::size_t alignment, std::size_t size);

// Keeps the pages holding [address, address + length) in physical memory.
// 0, or -1 with errno set (ENOMEM or EPERM when the lock limit is reached).
int mpin(void* address, std::size_t length);

// Lets those pages be paged out again.  0, or -1 with errno set.
int munpin(void* address, std::size_t length);

}  // namespace irix

#endif
