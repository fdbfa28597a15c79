/*
 * Pins down the numeric format codes and what the program derives from them: table rows, colour
 * families, tape properties, texts and the words a user may type. The codes are written as plain
 * numbers, so renumbering a format breaks these tests at once. Working codes, which
 * update_working_format produces from a recorder's code, can lie past the table's last row, yet
 * the family functions still have to know them.
 */
#include <orvex/app/format_table.h>

#include <gtest/gtest.h>

#include <string>

namespace format_table_test {

namespace {

using namespace orvex;

TEST(FormatTable, RowsRunInCodeOrderToTheEndRow)
{
    int rows = 0;
    // The first row holds code -1, so a code sits at index code + 1: code 0 is in row 1. A row
    // inserted out of order would break that relation.
    for (const format_entry* e = format_table; e->code != format_table_end; ++e, ++rows) {
        EXPECT_EQ(e->code, rows - 1);
        EXPECT_EQ(format_entry_of(e->code), e);
    }
    // The 28 rows hold codes -1 to 26; the end row is not counted, and rows is now its index.
    EXPECT_EQ(rows, 28);
    EXPECT_STREQ(format_table[rows].name, "");
    EXPECT_STREQ(format_table[rows].extension, "");
    EXPECT_STREQ(format_entry_of(0)->name, "Raw RGB");
    EXPECT_STREQ(format_entry_of(14)->extension, ".y");
    EXPECT_STREQ(format_entry_of(-1)->extension, ".unknown");
    EXPECT_EQ(format_entry_of(-2), nullptr);
    // Code 27 is in use as a working code but has no row, so a caller that may hold one has to
    // expect a null pointer.
    EXPECT_EQ(format_entry_of(27), nullptr);
}

TEST(FormatTable, EveryCodeBelongsToAtMostOneFamily)
{
    struct family_case {
        format_code code;
        int rgb, yuv, y;
    };
    // The cases sit at the edges of the families: 11 is still RGB and 12 already YUV, while 17 to
    // 19 belong to none. Codes past the table count too, as 27 and 30 are YUV.
    const family_case cases[] = {
        {-1, 0, 0, 0}, {0, 1, 0, 0},  {11, 1, 0, 0}, {12, 0, 1, 0}, {13, 0, 1, 0}, {14, 0, 0, 1},
        {16, 0, 0, 1}, {17, 0, 0, 0}, {18, 0, 0, 0}, {19, 0, 0, 0}, {20, 0, 1, 0}, {26, 0, 1, 0},
        {27, 0, 1, 0}, {30, 0, 1, 0}, {31, 0, 0, 0}, {32, 0, 0, 0}, {-99, 0, 0, 0},
    };
    for (const family_case& c : cases) {
        EXPECT_EQ(image_type_is_rgb(c.code), c.rgb) << c.code;
        EXPECT_EQ(image_type_is_yuv(c.code), c.yuv) << c.code;
        EXPECT_EQ(image_type_is_y(c.code), c.y) << c.code;
    }
    // The answer is 1 for one YUV and one Y code. Two of the same family do not count as mixed,
    // nor does a code outside both, such as 0 or 18.
    EXPECT_EQ(yuv_and_y_mixed(12, 14), 1);
    EXPECT_EQ(yuv_and_y_mixed(16, 27), 1);
    EXPECT_EQ(yuv_and_y_mixed(12, 13), 0);
    EXPECT_EQ(yuv_and_y_mixed(0, 14), 0);
    EXPECT_EQ(yuv_and_y_mixed(18, 14), 0);
}

TEST(FormatTable, WorkingCodesSplitOnlyTheScsiRecorders)
{
    EXPECT_EQ(update_working_format(17, 0), 27);
    EXPECT_EQ(update_working_format(17, 1), 28);
    EXPECT_EQ(update_working_format(19, 0), 29);
    // Any nonzero second argument picks the higher code of the pair, so 5 turns 19 into 30 just as
    // 1 would.
    EXPECT_EQ(update_working_format(19, 5), 30);
    EXPECT_EQ(update_working_format(18, 1), 18);
    EXPECT_EQ(update_working_format(0, 1), 0);
}

TEST(FormatTable, TapeCodes)
{
    struct tape_case {
        format_code code;
        int tape, video, ddr;
    };
    // Across 23 to 26 the video type alternates between 0 for NTSC and 1 for PAL, while the
    // recorder type is 0 for the first two and 2 for the last two. The neighbours 22 and 27 are no
    // tapes and get -1, since 0 is a real answer.
    const tape_case cases[] = {
        {22, 0, -1, -1}, {23, 1, 0, 0}, {24, 1, 1, 0}, {25, 1, 0, 2}, {26, 1, 1, 2}, {27, 0, -1, -1},
    };
    for (const tape_case& c : cases) {
        EXPECT_EQ(reading_abekas_tape(c.code), c.tape) << c.code;
        EXPECT_EQ(writing_abekas_tape(c.code), c.tape) << c.code;
        EXPECT_EQ(get_video_type(c.code), c.video) << c.code;
        EXPECT_EQ(get_ddr_type(c.code), c.ddr) << c.code;
    }
}

TEST(FormatTable, OnlyEqualFileFormatsCopyUnchanged)
{
    EXPECT_EQ(copying_images(12, 12), 1);
    EXPECT_EQ(copying_images(11, 11), 1);
    EXPECT_EQ(copying_images(31, 31), 1);
    // Equal codes are not enough: 20, 27 and 17 are each paired with themselves and still may not
    // be copied unchanged.
    EXPECT_EQ(copying_images(20, 20), 0);
    EXPECT_EQ(copying_images(27, 27), 0);
    EXPECT_EQ(copying_images(17, 17), 0);
    EXPECT_EQ(copying_images(1, 2), 0);
}

TEST(FormatTable, Texts)
{
    struct text_case {
        format_code code;
        const char* english;
        const char* extension;
    };
    // These texts are separate from the table's own: code 0 is "Raw" here but "Raw RGB" in its
    // row. Name and extension are also independent, as code 31 is "Unknown" and still gets ".raw".
    const text_case cases[] = {
        {0, "Raw", ".raw"},          {1, "SGI RGB", ".rgb"},      {2, "SGI RGB", ".rgb"},
        {5, "Pict", ".pic"},         {6, "Unknown", ".unknown"},  {9, "SOFTIMAGE", ".pic"},
        {10, "Alias", ""},           {12, "YUV", ".yuv"},         {13, "Unknown", ".unknown"},
        {21, "Unknown", ""},         {23, "NTSC A60-Format Tape", ""}, {26, "PAL A66-Format Tape", ""},
        {30, "Unknown", ""},         {31, "Unknown", ".raw"},     {-1, "Unknown", ".unknown"},
    };
    for (const text_case& c : cases) {
        EXPECT_STREQ(file_format_in_english(c.code), c.english) << c.code;
        EXPECT_STREQ(make_file_extension(c.code), c.extension) << c.code;
    }
}

TEST(FormatTable, FormatWordsIgnoreCase)
{
    EXPECT_EQ(get_image_format("RGB"), 1);
    // The whole word has to match: "rgba" gives 0 and is not taken for "rgb", which gives 1.
    EXPECT_EQ(get_image_format("rgba"), 0);
    EXPECT_EQ(get_image_format("Pal_Abekas"), 24);
    EXPECT_EQ(get_image_format("pic"), 9);
    EXPECT_EQ(get_image_format("gif"), -1);
    EXPECT_EQ(get_image_format(""), -1);
    EXPECT_EQ(parse_ddr_and_video_type("NTSC_ABEKAS"), 23);
    // Only tape words count here, so "rgb" is refused although get_image_format knows it.
    EXPECT_EQ(parse_ddr_and_video_type("rgb"), -1);
}

}  // namespace

}  // namespace format_table_test
