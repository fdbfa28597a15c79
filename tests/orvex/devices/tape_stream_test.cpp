// GoogleTest comes before the X headers, whose macros clash with its names.
#include <gtest/gtest.h>

#include <orvex/devices/tape_stream.h>

#include <orvex/app/message_log.h>

#include <cstdio>
#include <vector>

namespace tape_stream_test {

namespace {

using namespace orvex;
using bytes = std::vector<unsigned char>;

// What the writer puts on a stream.
template <typename write>
bytes written(write w)
{
    // Runs the writer on a temporary file, which disappears when it is closed, and reads
    // everything back.
    std::FILE* out = std::tmpfile();
    w(out);
    std::fflush(out);
    // The position after writing serves as the length, so it must be read before the rewind.
    bytes result(static_cast<std::size_t>(std::ftell(out)));
    std::rewind(out);
    EXPECT_EQ(std::fread(result.data(), 1, result.size(), out), result.size());
    std::fclose(out);
    return result;
}

// The line number sits in bytes 6 and 7 of a line, so line_start must be the offset of the line's
// first byte.
int number_of(const bytes& stream, std::size_t line_start)
{
    return get_line_number(stream[line_start + 6], stream[line_start + 7]);
}

// A 4:2:2 frame whose every byte of row r is r modulo 251, so rows are told apart.
bytes numbered_rows(int lines)
{
    // A row is 720 pixels of two bytes, 1440 in all. Rows 251 apart share a value: 0 and 251 look
    // the same.
    bytes image(static_cast<std::size_t>(720) * 2 * lines);
    for (int r = 0; r < lines; ++r)
        std::fill(image.begin() + r * 1440, image.begin() + (r + 1) * 1440, static_cast<unsigned char>(r % 251));
    return image;
}

TEST(TapeStream, LineNumbersRoundTripModulo1024)
{
    unsigned char line[tape_line_size];
    init_line_sync(line);
    set_line_number(line, 19);
    // 19 doubled is 0x26, and with the top bit set 0xA6; in the same way 3 gives 0x86.
    EXPECT_EQ(line[6], 0xA6);
    EXPECT_EQ(line[7], 0x80);
    set_line_number(line, 3);
    EXPECT_EQ(line[6], 0x86);
    // Running to 1199 passes the wrap: 1024 reads back as 0 and 1199 as 175. The same line is
    // reused, so each number must fully replace the one before.
    for (int n = 0; n < 1200; ++n) {
        set_line_number(line, n);
        EXPECT_EQ(get_line_number(line[6], line[7]), n % 1024);
    }
}

TEST(TapeStream, HeadersByDdrAndVideoType)
{
    const bytes a60 = written([](std::FILE* out) { EXPECT_EQ(ntsc_A60_write_abk_tape_header(out), 0); });
    ASSERT_EQ(a60.size(), 1462u);
    EXPECT_EQ(bytes(a60.begin(), a60.begin() + 6), (bytes{0x80, 0x10, 0x80, 0x10, 0x80, 0x10}));
    EXPECT_EQ(number_of(a60, 6), 3);
    EXPECT_EQ(a60[6 + 11], 0x80);
    EXPECT_EQ(a60[6 + 12], 0xFE);
    EXPECT_EQ(a60.back(), 0x9D);
    // This writer returns the number of bytes it wrote, whereas the A60 one returns 0 on success.
    // FF 00 00 is the sync prefix of digital video, and the fourth byte is its code.
    EXPECT_EQ(written([](std::FILE* out) { EXPECT_EQ(ntsc_A64_write_abk_tape_header(out), 4); }),
              (bytes{0xFF, 0x00, 0x00, 0x9D}));
    EXPECT_EQ(written([](std::FILE* out) { pal_A60_write_abk_tape_header(out); }).size(), 6u);
    EXPECT_TRUE(written([](std::FILE* out) { write_abk_tape_header(out, ddr_A66, video_525); }).empty());
}

TEST(TapeStream, TheA66BlackFrameNumbersItsPrepadAcrossTheWrap)
{
    const bytes frame = written([](std::FILE* out) { write_pattern(1, tape_black_word, ddr_A66, video_525, out); });
    ASSERT_EQ(frame.size(), 2u * ((14 + 243 + 4) * tape_line_size + 912));
    std::vector<int> prepad;
    for (int l = 0; l < 14; ++l)
        prepad.push_back(number_of(frame, static_cast<std::size_t>(l) * tape_line_size));
    // Numbers go up by two and wrap at 1024: 1023 + 2 = 1025 becomes 1.
    EXPECT_EQ(prepad, (std::vector<int>{1013, 1015, 1017, 1019, 1021, 1023, 1, 3, 5, 7, 9, 11, 13, 15}));
    EXPECT_EQ(bytes(frame.begin() + 12, frame.begin() + 16), (bytes{0x80, 0x10, 0x80, 0x10}));
}

TEST(TapeStream, ImageLinesGoToTheirFieldsUnderTheImageNumbers)
{
    // In 525-line video field 1 takes the odd image lines and field 2 the even ones. With each row
    // filled with its own number, the first video byte, 12 bytes into a line, tells which row
    // landed there: 1 and, two lines on, 5.
    const bytes image = numbered_rows(486);
    const bytes frame = written([&](std::FILE* out) { EXPECT_EQ(dump_image(out, image.data(), 12, video_525, ddr_A60), 0); });
    const std::size_t field = 260 * tape_line_size + 872 + 1495;
    ASSERT_EQ(frame.size(), 2 * field);
    // Field 1's first active line is the eighth line, numbered 19, holding image line 1.
    const std::size_t f1 = 7 * tape_line_size;
    EXPECT_EQ(frame[f1 + 6], 0xA6);
    EXPECT_EQ(frame[f1 + 7], 0x80);
    EXPECT_EQ(frame[f1 + 11], 0x80);
    EXPECT_EQ(frame[f1 + 12], 1);
    EXPECT_EQ(frame[f1 + 12 + 2 * tape_line_size], 5);
    EXPECT_EQ(frame[f1 + tape_line_size - 1], 0x9D);
    const std::size_t f2 = field + 7 * tape_line_size;
    EXPECT_EQ(number_of(frame, f2), 18);
    EXPECT_EQ(frame[f2 + 11], 0xC7);
    EXPECT_EQ(frame[f2 + 12], 0);
    EXPECT_EQ(frame[f2 + 12 + tape_line_size], 2);
    // The tailer after field 1 ends with field 2's end code, after field 2 with field 1's.
    EXPECT_EQ(frame[field - 1], 0xDA);
    EXPECT_EQ(frame.back(), 0x9D);
}

TEST(TapeStream, A66ImageFieldsHaveNoTailer)
{
    const bytes image = numbered_rows(576);
    const bytes frame = written([&](std::FILE* out) { dump_image(out, image.data(), 12, video_625, ddr_A66); });
    ASSERT_EQ(frame.size(), 2u * (309 * tape_line_size + 656));
    // The first active line is the sixteenth of the field and is numbered 32.
    EXPECT_EQ(number_of(frame, 15 * tape_line_size), 32);
    EXPECT_EQ(frame[15 * tape_line_size + 12], 0);  // 625: field 1 holds line 0
}

TEST(TapeStream, RgbaConvertsAsRgbAndBlackBecomesStudioBlack)
{
    const bytes rgb(720 * 486 * 3, 0);
    bytes rgba(720 * 486 * 4, 0);
    // Sets each fourth byte, the alpha, to opaque; the colours stay zero, so both images are the
    // same black and must give identical streams.
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    const bytes from_rgb = written([&](std::FILE* out) { dump_image(out, rgb.data(), 0, video_525, ddr_A60); });
    const bytes from_rgba = written([&](std::FILE* out) { dump_image(out, rgba.data(), 31, video_525, ddr_A60); });
    EXPECT_EQ(from_rgb, from_rgba);
    const std::size_t active = 7 * tape_line_size + 12;
    // Studio black is 0x80 for colour and 0x10 for brightness, not zero. The assertion stops at
    // the first wrong group instead of repeating the failure along the line.
    for (std::size_t i = 0; i < tape_video_bytes; i += 4)
        ASSERT_EQ(bytes(from_rgb.begin() + active + i, from_rgb.begin() + active + i + 4),
                  (bytes{0x80, 0x10, 0x80, 0x10}));
}

TEST(TapeStream, RefusesUnknownFormatsAndTypesBeforeWriting)
{
    // Without a window the messages go to standard error, where the captures below can see them.
    using_x = 0;
    // Large enough for 576 lines at four bytes per pixel, so no case is short of image data.
    const bytes image(720 * 576 * 4);
    // Each case has one bad value, so the message shows which check refused it. The empty output
    // shows that the check came before the first byte was written.
    struct {
        int format, video, ddr;
        const char* message;
    } cases[] = {
        {7, video_525, ddr_A60, "Unknown data format 7.\n"},
        {12, 2, ddr_A60, "Unknown video type in dump_image. Exiting.\n"},
        {12, video_525, 3, "Unknown DDR Type\n"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        const bytes out =
            written([&](std::FILE* f) { EXPECT_EQ(dump_image(f, image.data(), c.format, c.video, c.ddr), -1); });
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        EXPECT_TRUE(out.empty());
    }
    // write_pattern has its own wording for an unknown recorder type, different from that of
    // dump_image.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(written([](std::FILE* f) { EXPECT_EQ(write_pattern(1, tape_black_word, 3, video_525, f), -1); }).empty());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unknown ddr type\n");
}

}  // namespace

}  // namespace tape_stream_test
