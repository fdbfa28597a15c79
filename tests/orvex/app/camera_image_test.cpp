/*
 * Checks the Kodak and Pulnix camera files by writing frames, looking at the bytes on disk and
 * reading them back. The tests cover the order in which Kodak files interleave their rows, how
 * each writer treats the size it is given, and what is returned and logged when a file is short,
 * missing or cannot be written. Frames are of one byte a pixel, and every test works in a
 * temporary directory of its own. The Kodak calls and the Pulnix reader also take a scratch
 * buffer, which the tests supply from frame_store.
 */
#include <orvex/formats/camera_image.h>

#include "image_files.h"
#include "outside_tools.h"

#include <gtest/gtest.h>

namespace camera_image_test {

namespace {

using namespace orvex;
using namespace orvex_test;

// The literal sizes of 1024 and 2048 in the tests rely on camera_size being 1024.
constexpr std::size_t frame_bytes = camera_size * camera_size;

TEST(CameraImage, KodakStoresRowPairsInterleavedLowerRowFirst)
{
    temp_dir dir;
    bytes frame(frame_bytes, 0);
    // Row 0 is all 10 and row 1 all 20, so the file must begin 20, 10, 20, 10.
    std::fill(frame.begin(), frame.begin() + camera_size, 10);
    std::fill(frame.begin() + camera_size, frame.begin() + 2 * camera_size, 20);
    bytes scratch = frame_store();
    ASSERT_EQ(write_kodak_image(dir.file("k").c_str(), frame.data(), 1024, 1024, 1, scratch.data()), 0);
    bytes file = read_file(dir.file("k"));
    ASSERT_EQ(file.size(), frame_bytes);
    EXPECT_EQ(bytes(file.begin(), file.begin() + 6), (bytes{20, 10, 20, 10, 20, 10}));
    // The second line of the file comes from rows 2 and 3, which are still zero.
    EXPECT_EQ(file[2 * camera_size], 0);

    // Written and read back, any frame comes back exactly.
    frame = noise(frame_bytes, 1);
    ASSERT_EQ(write_kodak_image(dir.file("k").c_str(), frame.data(), 1024, 1024, 1, scratch.data()), 0);
    bytes back = frame_store();
    ASSERT_EQ(read_kodak_image(dir.file("k").c_str(), back.data(), 1024, 1024, 1, scratch.data()), 0);
    EXPECT_EQ(head(back, frame_bytes), frame);
    // Line k of the file holds rows 2k + 1 and 2k.
    file = read_file(dir.file("k"));
    EXPECT_EQ(file[2048 * 7 + 2 * 5], frame[1024 * 15 + 5]);
    EXPECT_EQ(file[2048 * 7 + 2 * 5 + 1], frame[1024 * 14 + 5]);
}

TEST(CameraImage, WritersTakeTheirSizesAsTheFormatsSay)
{
    temp_dir dir;
    bytes scratch = frame_store();
    // A Kodak file is always a camera frame from the start of the buffer.
    bytes frame = noise(frame_bytes, 2);
    // The size given would make 1,049,760 bytes, more than the frame holds, so the file's length
    // of frame_bytes shows that it was ignored.
    ASSERT_EQ(write_kodak_image(dir.file("k").c_str(), frame.data(), 720, 486, 3, scratch.data()), 0);
    EXPECT_EQ(read_file(dir.file("k")).size(), frame_bytes);
    // A Pulnix file is the buffer of the size given, byte for byte.
    ASSERT_EQ(write_pulnix_image(dir.file("p").c_str(), frame.data(), 100, 20, 1), 0);
    // 100 x 20 pixels of one byte are 2000 bytes.
    EXPECT_EQ(read_file(dir.file("p")), head(frame, 2000));
    ASSERT_EQ(write_pulnix_image(dir.file("p").c_str(), frame.data(), 1024, 1024, 1), 0);
    bytes back = frame_store();
    ASSERT_EQ(read_pulnix_image(dir.file("p").c_str(), back.data(), 1024, 1024, 1, scratch.data()), 0);
    EXPECT_EQ(head(back, frame_bytes), frame);
}

TEST(CameraImage, ShortAndMissingFilesFail)
{
    temp_dir dir;
    bytes scratch = frame_store();
    bytes back = frame_store();
    // One byte too few is enough to make either read fail.
    write_file(dir.file("short"), bytes(frame_bytes - 1, 7));
    using reader = int (*)(const char*, unsigned char*, int, int, int, unsigned char*);
    // The two readers share a signature, so one loop can hold both to the same messages and
    // results.
    for (reader read : {read_kodak_image, read_pulnix_image}) {
        const std::string name = dir.file("short");
        int result = 0;
        EXPECT_EQ(logged([&] { result = read(name.c_str(), back.data(), 1024, 1024, 1, scratch.data()); }),
                  "Problem reading raw input file " + name + ": not enough data\n");
        EXPECT_EQ(result, -1);
        const std::string missing = dir.file("missing");
        EXPECT_EQ(logged([&] { result = read(missing.c_str(), back.data(), 1024, 1024, 1, scratch.data()); }),
                  "Can't open " + missing + "\n");
        EXPECT_EQ(result, -1);
    }
    int result = 0;
    EXPECT_EQ(logged([&] { result = write_kodak_image("/dev/full", back.data(), 1024, 1024, 1, scratch.data()); }),
              "Problem writing raw input file /dev/full\n");
    EXPECT_EQ(result, -1);
}

}  // namespace

}  // namespace camera_image_test
