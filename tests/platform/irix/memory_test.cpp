#include <platform/irix/memory.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace memory_test {

namespace {

// Kilobytes the process has locked, from the kernel's own account.
long locked_kilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmLck:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

TEST(IrixMemory, BlocksStartOnTheRequestedBoundary)
{
    for (std::size_t alignment : {sizeof(void*), std::size_t{64}, std::size_t{4096}, std::size_t{65536}}) {
        for (std::size_t size : {std::size_t{1}, std::size_t{4095}, std::size_t{14336000}}) {
            void* block = irix::memalign(alignment, size);
            ASSERT_NE(block, nullptr) << alignment << " " << size;
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignment, 0u);
            std::memset(block, 0xA5, size);  // the whole block is ours to write
            std::free(block);
        }
    }
}

TEST(IrixMemory, RefusalsSetErrno)
{
    errno = 0;
    EXPECT_EQ(irix::memalign(3000, 4096), nullptr);  // not a power of two
    EXPECT_EQ(errno, EINVAL);
    errno = 0;
    EXPECT_EQ(irix::memalign(4, 4096), nullptr);  // smaller than a pointer
    EXPECT_EQ(errno, EINVAL);
#ifndef ZAM_SANITIZED  // the sanitizer's allocator aborts instead
    errno = 0;
    EXPECT_EQ(irix::memalign(4096, SIZE_MAX - 4096), nullptr);
    EXPECT_EQ(errno, ENOMEM);
#endif
}

TEST(IrixMemory, PinningKeepsPagesResidentUntilUnpinned)
{
    const std::size_t size = 14336000, pinned = 1658880;
    void* block = irix::memalign(4096, size);
    ASSERT_NE(block, nullptr);
    long before = locked_kilobytes();
    ASSERT_GE(before, 0);

    ASSERT_EQ(irix::mpin(block, pinned), 0) << std::strerror(errno);
#ifndef ZAM_SANITIZED  // the sanitizer makes locking a no-op
    EXPECT_EQ(locked_kilobytes() - before, long(pinned / 1024));
#endif

    ASSERT_EQ(irix::munpin(block, pinned), 0);
    EXPECT_EQ(locked_kilobytes(), before);
    std::free(block);
}

}  // namespace

}  // namespace memory_test
