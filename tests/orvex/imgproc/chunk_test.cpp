// Grow-only buffers, chunk pools and the nearest-pixel zoom.
#include <orvex/imgproc/chunk.h>
#include <orvex/imgproc/fastzoom.h>
#include <orvex/imgproc/memory.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace chunk_test {

namespace {

TEST(Bufalloc, GrowsOnlyWhenAsked) {
  void* buffer = orvex::bufalloc(nullptr, 100);
  std::memset(buffer, 7, 100);
  EXPECT_EQ(orvex::bufalloc(buffer, 50), buffer);
  EXPECT_EQ(orvex::bufalloc(buffer, 100), buffer);
  void* bigger = orvex::bufalloc(buffer, 1000);
  std::memset(bigger, 7, 1000);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bigger) % alignof(std::max_align_t), 0u);
  orvex::buffree(bigger);
  orvex::buffree(nullptr);
}

TEST(ChunkPool, CarvesBlocksOfAHundredAndReusesFreedChunks) {
  // A pool is never released: like the tool's own, these live in statics,
  // and every chunk taken goes back, so that each block stays reachable.
  static orvex::chunkpool* const pool = orvex::newchunkalloc(256);
  testing::internal::CaptureStderr();
  orvex::mallocnoise(1);
  void* first = orvex::chunkalloc(pool);
  orvex::mallocnoise(0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "malloc of 25600 bytes\n");

  // The last chunk of a block is handed out first, then the ones below it.
  void* second = orvex::chunkalloc(pool);
  EXPECT_EQ(static_cast<char*>(first) - static_cast<char*>(second), 256);
  std::memset(first, 0xAB, 256);
  orvex::chunkfree(pool, second);
  EXPECT_EQ(orvex::chunkalloc(pool), second);

  std::vector<void*> taken = {first, second};
  for (int i = 0; i < 98; ++i) taken.push_back(orvex::chunkalloc(pool));
  testing::internal::CaptureStderr();
  orvex::mallocnoise(1);
  taken.push_back(orvex::chunkalloc(pool));
  orvex::mallocnoise(0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "malloc of 25600 bytes\n") << "the 101st chunk";
  for (void* chunk : taken) orvex::chunkfree(pool, chunk);

  // Chunks smaller than a link still hold one.
  static orvex::chunkpool* const tiny = orvex::newchunkalloc(1);
  void* a = orvex::chunkalloc(tiny);
  void* b = orvex::chunkalloc(tiny);
  EXPECT_GE(static_cast<char*>(a) - static_cast<char*>(b), static_cast<long>(sizeof(void*)));
  orvex::chunkfree(tiny, a);
  orvex::chunkfree(tiny, b);
}

TEST(Fastzoom, PicksTheNearestSourcePixel) {
  const std::uint32_t source[4] = {1, 2, 3, 4};  // 2 x 2
  std::uint32_t big[16];
  orvex::fastzoom(source, big, 2, 2, 4, 4);
  const std::uint32_t expected[16] = {1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4};
  EXPECT_EQ(std::vector<std::uint32_t>(big, big + 16), std::vector<std::uint32_t>(expected, expected + 16));

  std::uint32_t one = 0;
  orvex::fastzoom(source, &one, 2, 2, 1, 1);
  EXPECT_EQ(one, 4u) << "source pixel (1, 1)";

  // Wide rows go through the eight-at-a-time copy; the table follows the widths.
  std::vector<std::uint32_t> row(20), wide(10);
  for (std::uint32_t i = 0; i < 20; ++i) row[i] = i;
  orvex::fastzoom(row.data(), wide.data(), 20, 1, 10, 1);
  for (std::uint32_t j = 0; j < 10; ++j) EXPECT_EQ(wide[j], 2 * j + 1);
  orvex::fastzoom(row.data(), wide.data(), 10, 1, 10, 1);
  for (std::uint32_t j = 0; j < 10; ++j) EXPECT_EQ(wide[j], j);
}

}  // namespace

}  // namespace chunk_test
