#include <zamkit/base/alloc.h>
#include <zamkit/base/scratch.h>

#include <gtest/gtest.h>

#include <cstring>

namespace alloc_test {

namespace {

char* at(void* block) { return static_cast<char*>(block); }

TEST(MemoryManager, SizesShareTheirEightByteClass)
{
    struct Case
    {
        unsigned int released;
        unsigned int asked;
    };
    // A released block comes back for any size of the same class.
    for (Case c : {Case{1, 8}, Case{24, 20}, Case{64, 57}, Case{9, 16}}) {
        ZamMemoryManager manager;
        void* block = manager.alloc(c.released);
        manager.release(block, c.released);
        EXPECT_EQ(manager.alloc(c.asked), block) << c.released << " then " << c.asked;
    }
}

TEST(MemoryManager, LargeBlocksBypassTheChunks)
{
    ZamMemoryManager manager;
    void* before = manager.alloc(8);
    void* large = manager.alloc(65);
    void* after = manager.alloc(8);
    EXPECT_EQ(at(after), at(before) + 8);
    std::memset(large, 0xAB, 65);
    manager.release(large, 65);
}

TEST(MemoryManager, FreedBlocksComeBackLastInFirstOut)
{
    ZamMemoryManager manager;
    void* a = manager.alloc(16);
    void* b = manager.alloc(16);
    manager.release(a, 16);
    manager.release(b, 16);
    EXPECT_EQ(manager.alloc(16), b);
    EXPECT_EQ(manager.alloc(16), a);
    manager.release(nullptr, 16);
}

TEST(MemoryManager, ChunksDoubleAndFillExactly)
{
    ZamMemoryManager manager;
    char* first = at(manager.alloc(64));
    for (int i = 1; i < 64; i++)
        ASSERT_EQ(at(manager.alloc(64)), first + 64 * i) << "block " << i;
    // The 65th block starts a chunk of 8192 bytes, with nothing left over
    // from the first: the next small block follows it directly.
    char* second = at(manager.alloc(64));
    EXPECT_TRUE(second < first || second >= first + 4096);
    EXPECT_EQ(at(manager.alloc(8)), second + 64);
    // The second chunk holds 8192 bytes: 72 are used, 126 blocks of 64 and
    // one of 56 fill it, and the next block starts a third chunk.
    for (int i = 0; i < 126; i++)
        manager.alloc(64);
    EXPECT_EQ(at(manager.alloc(56)), second + 8136);
    char* third = at(manager.alloc(8));
    EXPECT_TRUE(third < second || third >= second + 8192);
}

TEST(MemoryManager, RemainderOfAChunkIsKept)
{
    ZamMemoryManager manager;
    char* first = at(manager.alloc(64));
    for (int i = 1; i < 63; i++)
        manager.alloc(64);
    manager.alloc(48);
    // 16 bytes are left: a 24-byte block needs a new chunk, and the 16 bytes
    // go to the 16-byte list.
    char* fresh = at(manager.alloc(24));
    EXPECT_TRUE(fresh < first || fresh >= first + 4096);
    EXPECT_EQ(at(manager.alloc(16)), first + 4080);
}

TEST(ScratchBuffer, GrowsFromNPlusTwoByDoubling)
{
    ZamScratchBuffer<ZamPoint> buffer;
    ZamPoint* points = buffer.get(10);
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(buffer.capacity(), 12u);
    for (int i = 0; i < 12; i++)
        points[i] = ZamPoint(i, -i);
    points = buffer.get(30);
    EXPECT_EQ(buffer.capacity(), 48u);
    for (int i = 0; i < 12; i++)
        EXPECT_EQ(points[i], ZamPoint(i, -i)) << "kept across growth";
    EXPECT_EQ(buffer.get(5), points);
    EXPECT_EQ(buffer.capacity(), 48u);
}

TEST(ScratchBuffer, ReleaseStartsAfresh)
{
    ZamScratchBuffer<char> buffer;
    buffer.get(100);
    buffer.release();
    EXPECT_EQ(buffer.capacity(), 0u);
    EXPECT_NE(buffer.get(0), nullptr);
    EXPECT_EQ(buffer.capacity(), 2u);
}

TEST(ScratchBuffer, RefusesRequestsBeyondMemory)
{
    ZamScratchBuffer<ZamPoint> buffer;
    EXPECT_EQ(buffer.get(static_cast<unsigned long>(-1)), nullptr);
    EXPECT_EQ(buffer.capacity(), 0u);
}

TEST(ScratchBuffer, SharedBuffersAreReusedUntilFreed)
{
    ZamPoint* points = ZamAllocPoints(40);
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(ZamAllocPoints(5), points);
    void** pointers = ZamAllocPointers(3);
    EXPECT_NE(static_cast<void*>(pointers), static_cast<void*>(points));
    ZamUtilFree();
    char* text = ZamAllocString(0);
    ASSERT_NE(text, nullptr);
    text[0] = 'a';
    text[1] = '\0';
    EXPECT_NE(ZamAllocDeltaPoints(4), nullptr);
    EXPECT_NE(ZamAllocFloatPoints(4), nullptr);
    EXPECT_NE(ZamAllocInternalPoints(4), nullptr);
    EXPECT_NE(ZamAllocInternalPointers(4), nullptr);
}

} // namespace

}  // namespace alloc_test
