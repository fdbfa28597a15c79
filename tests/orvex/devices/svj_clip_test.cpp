/*
 * Checks the reader for clip files and the copying of clips to and from a simulated device. A clip
 * is a header, the frames' fields, a table of 16 bytes per frame and a 64-byte trailer, and it is
 * found from the back: the trailer gives the table, the table gives the fields. The tests build
 * such clips in memory, write them to the simulator's folder, and then open, damage or display
 * them. Recording goes the other way, and its result is opened with the same reader.
 */
#include <orvex/devices/svj_clip.h>

#include "svid_stderr.h"

#include <orvex/devices/sv_jpeg.h>

#include <platform/irix/simulated_device.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace svj_clip_test {

namespace {

using namespace orvex;
using bytes = std::vector<unsigned char>;
using svid_test::simulated_device;
using svid_test::stderr_capture;

// Stores the highest byte first, whatever the host's byte order. The four bytes from at must
// already exist, as the vector is not grown.
void put_word(bytes* b, std::size_t at, std::uint32_t v)
{
    (*b)[at] = static_cast<unsigned char>(v >> 24);
    (*b)[at + 1] = static_cast<unsigned char>(v >> 16);
    (*b)[at + 2] = static_cast<unsigned char>(v >> 8);
    (*b)[at + 3] = static_cast<unsigned char>(v);
}

// A clip of five frames with a 600-byte header: frame 2's first field at
// 10000, frame 3's second field at 30000 with 4000 bytes.
constexpr std::uint32_t fields[5][4] = {{1000, 1000, 2000, 1000},
                                        {5000, 1000, 6000, 1000},
                                        {10000, 5000, 20000, 5000},
                                        {25000, 5000, 30000, 4000},
                                        {34000, 1000, 35000, 1000}};
// The last field ends here: 35000 + 1000. The table follows the data without a gap.
constexpr std::uint32_t table_at = 36000;

// Builds 36000 bytes of data, 80 of table and 64 of trailer, 36144 in all.
bytes clip_bytes()
{
    bytes clip(table_at + 5 * 16 + 64);
    // The i / 251 term keeps the pattern from repeating every 256 bytes, so a piece copied from
    // the wrong offset shows up in a comparison.
    for (std::size_t i = 0; i < table_at; ++i)
        clip[i] = static_cast<unsigned char>(i * 13 + i / 251 + 1);
    // FF D8 is the JPEG start-of-image marker; it is set after the fill, which would overwrite it.
    clip[0] = 0xFF;
    clip[1] = 0xD8;
    // A row holds offset and size of the first field, then of the second. Frame 2's row starts at
    // 36000 + 32 = 36032, and its first word is 10000.
    for (int f = 0; f < 5; ++f)
        for (int k = 0; k < 4; ++k)
            put_word(&clip, table_at + 16 * f + 4 * k, fields[f][k]);
    const std::size_t e = clip.size();
    // Trailer words are placed by their distance from the end of the file. Clearing all 64 bytes
    // first leaves zeros around the six-letter id and between the words.
    std::fill(clip.begin() + static_cast<std::ptrdiff_t>(e - 64), clip.end(), 0);
    std::copy_n("DVS100", 6, clip.begin() + static_cast<std::ptrdiff_t>(e - 64));
    put_word(&clip, e - 48, 720);
    put_word(&clip, e - 44, 486);
    put_word(&clip, e - 40, 5);
    put_word(&clip, e - 36, table_at);
    put_word(&clip, e - 32, 600);
    put_word(&clip, e - 28, 0);
    return clip;
}

void write_file(const std::string& name, const bytes& data)
{
    std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(data.data()),
                                                 static_cast<std::streamsize>(data.size()));
}

bytes read_file(const std::string& name)
{
    // A file that cannot be opened gives an empty vector, which the size checks of the callers
    // then catch.
    std::ifstream in(name, std::ios::binary);
    return bytes(std::istreambuf_iterator<char>(in), {});
}

TEST(SvjClip, SizesAndInformationComeFromTheTrailerAndTable)
{
    simulated_device sim;
    const std::string name = sim.file("clip.svj");
    write_file(name, clip_bytes());
    svj_handle* clip = svj_open(name.c_str());
    ASSERT_NE(clip, nullptr);
    // Header, then frames 2 and 3 from 10000 to the end of the last field at 30000 + 4000, then
    // 260 bytes for the end marker: 24860. A count of -1 takes the frames up to the end of the
    // clip.
    EXPECT_EQ(svj_size(clip, 2, 2), 600 + 34000 - 10000 + 260);
    EXPECT_EQ(svj_size(clip, 0, -1), 600 + 36000 - 1000 + 260);
    stderr_capture errors;
    // Frame numbers start at 0, so 5 is already past the last frame; starting at 4, two frames
    // would run one too far.
    EXPECT_EQ(svj_size(clip, 5, 1), -1);
    EXPECT_EQ(svj_size(clip, 4, 2), -1);
    EXPECT_EQ(svj_info(clip, 1), 5);
    EXPECT_EQ(svj_info(clip, 6), 720);
    EXPECT_EQ(svj_info(clip, 7), 486);
    // The size of the frames at two bytes per pixel divided by the file size: 3499200 / 36144 is
    // 96 in whole numbers.
    EXPECT_EQ(svj_info(clip, 2), 2 * 720 * 486 * 5 / 36144);
    EXPECT_EQ(svj_info(clip, 4), 0);
    EXPECT_EQ(errors.text(), "svj_size(): To large start frame\nsvj_size(): To large endframe\n"
                             "svj_info(): Illegal code 4\n");
    svj_close(clip);
}

TEST(SvjClip, TrailersThatDoNotFitTheFileAreRefused)
{
    struct bad_case {
        const char* name;
        std::size_t from_end;  // trailer word, counted from the end of the file
        std::uint32_t value;
    };
    // Each case spoils one value. A frame count of 0x10000000 times 16 bytes per row is 2^32,
    // which is zero in 32 bits; the table at 36100 would need to reach 36180 in a file of 36144
    // bytes; the header length is one more than a 64512-byte block. A from_end of 0 selects the
    // field table instead of the trailer.
    const bad_case cases[] = {
        {"id", 64, 0x44565332},          {"header length", 32, 64513}, {"frame count", 40, 0x10000000},
        {"table offset", 36, 36100},     {"field offset", 0, 0},       {"width", 48, 0x10000},
    };
    simulated_device sim;
    const std::string name = sim.file("bad.svj");
    for (const bad_case& c : cases) {
        bytes clip = clip_bytes();
        if (c.from_end != 0)
            put_word(&clip, clip.size() - c.from_end, c.value);
        else
            put_word(&clip, table_at + 16 * 4 + 8, 36100);  // frame 4's second field past the data
        write_file(name, clip);
        stderr_capture errors;
        EXPECT_EQ(svj_open(name.c_str()), nullptr) << c.name;
        EXPECT_EQ(errors.text(), "svj_open: Not svj file " + name + "\n") << c.name;
    }
    // Ten bytes cannot hold a trailer, so this fails with a different message. Only its beginning
    // is compared.
    write_file(name, bytes(10, 0xFF));
    stderr_capture errors;
    EXPECT_EQ(svj_open(name.c_str()), nullptr);
    EXPECT_EQ(errors.text().rfind("svj_open: Error reading header in ", 0), 0u);
}

TEST(SvjClip, DisplayingAClipSendsItsHeaderFramesAndEndMarker)
{
    simulated_device device({"--jpeg-sink", "{dir}/sent"});
    const std::string name = device.file("clip.svj"), sent = device.file("sent");
    const bytes clip = clip_bytes();
    write_file(name, clip);
    sv_handle* h = sv_open(device.setup().c_str());
    EXPECT_EQ(sv_jpeg_display_file(h, name.c_str(), 2, 2, 0), 0);
    bytes expected(clip.begin(), clip.begin() + 600);
    // The frames go as one stretch of the file, including the unused bytes from 15000 to 20000
    // between the two fields of frame 2.
    expected.insert(expected.end(), clip.begin() + 10000, clip.begin() + 34000);
    expected.insert(expected.end(), svj_end_marker.begin(), svj_end_marker.end());
    const bytes got = read_file(sent);
    // The 24860 bytes travel in one full block; what fills the rest of it is not checked.
    ASSERT_EQ(got.size(), 64512u);
    EXPECT_EQ(bytes(got.begin(), got.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
    EXPECT_EQ(device.count("cmd 00:0010 = 0"), 1);

    // Beyond the clip nothing is sent.
    stderr_capture errors;
    svj_handle* opened = svj_open(name.c_str());
    EXPECT_EQ(svj_host2isp(h, opened, 5, 1), 18);
    EXPECT_EQ(errors.text(), "svj_host2isp(): First frame 5, max 5\n");
    svj_close(opened);
    EXPECT_EQ(sv_jpeg_display_file(h, device.file("missing").c_str(), 0, 1, 0), 7);
    sv_close(h);
}

TEST(SvjClip, ALongClipGoesInWholeBlocks)
{
    // Frames of 100000 bytes: header and all five frames make several blocks.
    const bytes clip = clip_bytes();
    simulated_device device({"--jpeg-sink", "{dir}/sent"});
    const std::string sent = device.file("sent");
    bytes big(600 + 5 * 100000 + 5 * 16 + 64);
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<unsigned char>(i * 7 + 3);
    for (int f = 0; f < 5; ++f) {
        // Two fields of 50000 bytes lie side by side in each frame. Frame 4 starts at 400600 and
        // ends at 500600, where the table begins.
        const std::uint32_t at = 600 + 100000 * static_cast<std::uint32_t>(f);
        put_word(&big, 500600 + 16 * static_cast<std::size_t>(f), at);
        put_word(&big, 500600 + 16 * static_cast<std::size_t>(f) + 4, 50000);
        put_word(&big, 500600 + 16 * static_cast<std::size_t>(f) + 8, at + 50000);
        put_word(&big, 500600 + 16 * static_cast<std::size_t>(f) + 12, 50000);
    }
    // The small clip's trailer also fits here, with the same frame count and header length; only
    // the table offset has to be replaced.
    std::copy(clip.end() - 64, clip.end(), big.end() - 64);
    put_word(&big, big.size() - 36, 500600);
    const std::string name = device.file("big.svj");
    write_file(name, big);
    sv_handle* h = sv_open(device.setup().c_str());
    EXPECT_EQ(sv_jpeg_display_file(h, name.c_str(), 0, -1, 0), 0);
    sv_close(h);
    const bytes got = read_file(sent);
    const std::size_t stream = 600 + 500000 + 260;
    // Rounds up to whole blocks: 500860 bytes need 8 blocks, or 516096 bytes.
    EXPECT_EQ(got.size(), (stream + 64511) / 64512 * 64512);
    EXPECT_EQ(bytes(got.begin(), got.begin() + 500600), bytes(big.begin(), big.begin() + 500600));
    EXPECT_TRUE(std::equal(svj_end_marker.begin(), svj_end_marker.end(), got.begin() + 500600));
}

TEST(SvjClip, RecordingMakesAClipTheReaderAccepts)
{
    simulated_device sim({"--jpeg-frames", "3"});
    sv_handle* h = sv_open(sim.setup().c_str());
    const std::string name = sim.file("recorded.svj");
    EXPECT_EQ(sv_jpeg_record_file(h, name.c_str(), 0, 3, 0), 0);
    // A start of 1 gives error 1, and the file still opens afterwards as a clip of three frames.
    EXPECT_EQ(sv_jpeg_record_file(h, name.c_str(), 1, 3, 0), 1);
    sv_close(h);
    svj_handle* clip = svj_open(name.c_str());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(svj_info(clip, 1), 3);
    EXPECT_EQ(svj_info(clip, 6), 720);
    // Each recorded frame is two fields of 30006 bytes followed by 260 more. The size stops at the
    // last field, which takes off one 260, and the end marker adds it back.
    EXPECT_EQ(svj_size(clip, 0, -1), 600 + 3 * (2 * 30006 + 260) - 260 + 260);
    svj_close(clip);
}

// The first block of 64512 bytes ends 34 bytes into the trailer, so neither block alone holds it.
TEST(SvjClip, ATrailerSplitAcrossTheLastTwoBlocksIsReadWhole)
{
    // 4190 + 60272 + 16 + 64 = 64542 bytes: the last block holds 30 of them.
    simulated_device sim({"--jpeg-frames", "1", "--jpeg-header", "4190"});
    sv_handle* h = sv_open(sim.setup().c_str());
    const std::string name = sim.file("split.svj");
    EXPECT_EQ(sv_jpeg_record_file(h, name.c_str(), 0, 1, 0), 0);
    sv_close(h);
    svj_handle* clip = svj_open(name.c_str());
    ASSERT_NE(clip, nullptr);
    // The file keeps its exact length, not the 129024 bytes of two whole blocks.
    EXPECT_EQ(clip->file_size, 64542);
    EXPECT_EQ(svj_info(clip, 1), 1);
    EXPECT_EQ(svj_size(clip, 0, 1), 4190 + 60012 + 260);
    svj_close(clip);
}

TEST(SvjClip, RecordedStreamsThatAreNotClipsAreReported)
{
    struct stream_case {
        std::vector<std::string> device;
        int result;
        const char* message;
    };
    // The first stream begins with FF D9, the JPEG end-of-image marker, in place of FF D8. In the
    // second the simulator's count of 3 comes back in the message.
    const stream_case cases[] = {
        {{"--jpeg-start", "FFD9"}, 9, "svj_isp2host: Not SCSIVideo JPEG file\n"},
        {{"--jpeg-ac", "3"}, 31, "svj_isp2host: AC components lost during compression 3\n"},
    };
    for (const stream_case& c : cases) {
        simulated_device sim(c.device);
        sv_handle* h = sv_open(sim.setup().c_str());
        stderr_capture errors;
        EXPECT_EQ(sv_jpeg_record_file(h, sim.file("clip").c_str(), 0, 1, 0), c.result);
        EXPECT_EQ(errors.text(), c.message);
        sv_close(h);
    }
}

}  // namespace

}  // namespace svj_clip_test
