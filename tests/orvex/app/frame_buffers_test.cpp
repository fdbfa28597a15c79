/*
 * Follows the two shared frame buffers through their life: allocated together, filled, pinned,
 * kept over a second allocation and released. A separate table checks frame_fits, which decides
 * whether a frame's width, height and depth stay within one buffer.
 */
#include <orvex/app/frame_buffers.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>

namespace frame_buffers_test {

namespace {

using namespace orvex;

TEST(FrameBuffers, TwoAlignedBuffersWithTheirFirstFramePinned)
{
    ASSERT_EQ(allocate_buffers(), 0);
    ASSERT_NE(inbuf, nullptr);
    ASSERT_NE(outbuf, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(inbuf) % 4096, 0u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(outbuf) % 4096, 0u);
    // Filling both buffers to the last byte with different values shows that each has its full
    // size and that they do not overlap: inbuf must still end in 1 after outbuf was filled with 2.
    std::memset(inbuf, 1, frame_buffer_size);
    std::memset(outbuf, 2, frame_buffer_size);
    ASSERT_EQ(pin_buffers(), 0) << std::strerror(errno);

    // Allocating again keeps the pair and what it holds.
    unsigned char* const in = inbuf;
    unsigned char* const out = outbuf;
    ASSERT_EQ(allocate_buffers(), 0);
    EXPECT_EQ(inbuf, in);
    EXPECT_EQ(outbuf, out);
    EXPECT_EQ(inbuf[frame_buffer_size - 1], 1);
    EXPECT_EQ(outbuf[frame_buffer_size - 1], 2);

    cleanup_buffers();
    EXPECT_EQ(inbuf, nullptr);
    EXPECT_EQ(outbuf, nullptr);
}

TEST(FrameBuffers, OnlyValidFramesWithinTheBufferFit)
{
    struct size_case {
        long width, height, depth;
        bool fits;
    };
    // The product of the three must not pass 14336000: 3584000 pixels of 4 bytes just fit, one
    // pixel more does not. In the last case a plain product would wrap round to 4 and look tiny,
    // so the check has to guard against overflow.
    const size_case cases[] = {
        {720, 576, 4, true},        {1, 3584000, 4, true},      {1, 3584001, 4, false},
        {14336000, 1, 1, true},     {14336001, 1, 1, false},    {1024, 1024, 4, true},
        {2048, 2048, 4, false},     {0, 10, 1, false},          {10, -1, 1, false},
        {10, 10, 0, false},         {10, 10, 5, false},         {LONG_MAX, LONG_MAX, 4, false},
    };
    for (const size_case& c : cases)
        EXPECT_EQ(frame_fits(c.width, c.height, c.depth), c.fits) << c.width << " x " << c.height << " x " << c.depth;
}

}  // namespace

}  // namespace frame_buffers_test
