#include <platform/irix/memory.h>

#include <cerrno>
#include <cstdlib>
#include <sys/mman.h>

namespace irix {

void* memalign(std::size_t alignment, std::size_t size)
{
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) {
        errno = EINVAL;
        return nullptr;
    }
    void* block = nullptr;
    // posix_memalign reports through its result and leaves errno alone;
    // callers of the IRIX call look at errno.
    int error = posix_memalign(&block, alignment, size);
    if (error != 0) {
        errno = error;
        return nullptr;
    }
    return block;
}

int mpin(void* address, std::size_t length)
{
    return mlock(address, length);
}

int munpin(void* address, std::size_t length)
{
    return munlock(address, length);
}

}  // namespace irix
