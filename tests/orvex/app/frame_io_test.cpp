/*
 * Exercises reading and writing of frames, from the choice of a reader or writer by format code
 * down to the bytes on disk. The first tests send codes to image formats, devices and tapes and
 * look at the message left when nothing serves them. The field tests store one frame as two files
 * and join it again, with sizes that come from the caller or from the files. Tests that use the
 * camera formats allocate the shared inbuf and outbuf first and release them at the end.
 */
#include <orvex/app/frame_io.h>

#include "error_capture.h"
#include "outside_tools.h"
#include "test_images.h"

#include <orvex/app/frame_buffers.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace frame_io_test {

namespace {

using namespace orvex;
using orvex_test::noise;
using bytes = std::vector<unsigned char>;
using orvex_test::error_capture;
using orvex_test::read_file;
using orvex_test::temp_dir;

TEST(FormatDispatch, CodesWithoutReaderOrWriterFailWithTheirMessage)
{
    temp_dir dir;
    const std::string name = dir.file("frame");
    bytes buffer(64);
    // Codes 23 and 26 are tapes, which read_tape and write_tape handle, so this pair of functions
    // refuses them just like codes it does not know.
    for (format_code code : {7, 11, 17, 23, 26, -1, 32}) {
        error_capture errors;
        int w = 2, h = 2, d = 3;
        EXPECT_EQ(new_read_image(code, name.c_str(), buffer.data(), &w, &h, &d), -1);
        EXPECT_EQ(new_write_image(code, name.c_str(), buffer.data(), 2, 2, 3, nullptr), -1);
        // The line is expected twice, once from the read and once from the write, because one
        // capture covers both calls.
        const std::string message = "Unknown image type " + std::to_string(code) + "\n";
        EXPECT_EQ(errors.text(), message + message);
    }
    // A refused write must not leave a file behind; all the codes shared this name, so one check
    // after the loop covers them.
    EXPECT_FALSE(std::filesystem::exists(name));
}

TEST(FormatDispatch, EveryImageFormatWorksOrSaysItIsNotAvailable)
{
    temp_dir dir;
    ASSERT_EQ(allocate_buffers(), 0);  // the camera readers work in the tool's frame buffers
    const bytes frame = noise(frame_buffer_size, 3);  // the Kodak writer takes a whole camera frame
    bytes back(frame_buffer_size), scratch(frame_buffer_size);
    const format_code formats[] = {1, 2, 3, 4, 5, 6, 8, 9, 10, 15, 16};
    for (format_code code : formats) {
        const char* format = format_entry_of(code)->name;
        const std::string name = dir.file(std::to_string(code) + format_entry_of(code)->extension);
        // Codes 15 and 16 are the two camera formats, whose frames are 1024 x 1024 at one byte a
        // pixel; the other formats get a small 16 x 8 image of three bytes.
        const bool camera = code >= 15;
        const int width = camera ? 1024 : 16, height = camera ? 1024 : 8, depth = camera ? 1 : 3;
        error_capture errors;
        const int written = write_frame(code, frame.data(), width, height, depth, name.c_str(), scratch.data());
        // A failed write is accepted only as a format that this build lacks: it has to give
        // exactly this message, create no file, and fail on reading too.
        if (written != 0) {
            EXPECT_EQ(errors.text(), std::string("Writing ") + format +
                                         " images is not available in this version of ORVEX.\n");
            EXPECT_FALSE(std::filesystem::exists(name));
            int w = width, h = height, d = depth;
            EXPECT_EQ(read_frame(code, back.data(), &w, &h, &d, name.c_str()), -1);
            continue;
        }
        // The sizes start at 0, so the values compared below can only have come from the read.
        int w = 0, h = 0, d = 0;
        ASSERT_EQ(read_frame(code, back.data(), &w, &h, &d, name.c_str()), 0) << format << errors.text();
        EXPECT_EQ(std::tuple(w, h), std::tuple(width, height)) << format;
        // Exact bytes are demanded of the camera formats alone; for the others this test compares
        // no more than width and height.
        if (camera) {
            EXPECT_EQ(d, 1);
            EXPECT_EQ(bytes(back.begin(), back.begin() + 1024 * 1024), bytes(frame.begin(), frame.begin() + 1024 * 1024))
                << format;
        }
    }
    cleanup_buffers();
}

TEST(FormatDispatch, DevicesAndTapesReachTheirDrivers)
{
    struct device {
        format_code code;
        bool is_device;
    };
    // The recorder codes 17 and 19 are not devices themselves, but the working codes 27 to 30 made
    // from them are. A code therefore has to go through update_working_format before is_device is
    // asked.
    const device devices[] = {
        {18, true}, {20, true}, {21, true},  {22, true},  {27, true}, {28, true},
        {29, true}, {30, true}, {17, false}, {19, false}, {23, false}, {0, false},
    };
    for (const device& d : devices)
        EXPECT_EQ(is_device(d.code), d.is_device) << d.code;

    command_settings command;
    // The values follow the order of the struct's members, so a member added or moved there
    // changes their meaning here. The path does not exist, which makes both drivers fail on
    // opening, without a tape at hand.
    command.from = {24, 1, 1, 1, "/nonexistent/tape", "", 1, 720, 576, 2};
    command.to = {25, 1, 1, 1, "/nonexistent/tape", "", 1, 720, 486, 2};
    error_capture errors;
    EXPECT_EQ(read_tape(command, 2), -1);
    EXPECT_EQ(write_tape(command, 2), -1);
    EXPECT_EQ(errors.text(), "Can't open input tape or file /nonexistent/tape\n"
                             "Cannot open output file /nonexistent/tape\n");
}

TEST(FormatDispatch, RawFamiliesTakeTheirSizeFromTheCaller)
{
    temp_dir dir;
    const std::string name = dir.file("frame");
    // These files hold bare pixels and no header, so the read depends on the width, height and
    // depth handed in; the file must equal the frame byte for byte.
    for (format_code code : {0, 31}) {
        const int depth = code == 31 ? 4 : 3;
        const bytes frame = noise(6 * 4 * depth, code);
        ASSERT_EQ(new_write_image(code, name.c_str(), frame.data(), 6, 4, depth, nullptr), 0);
        EXPECT_EQ(read_file(name), frame);
        bytes back(frame.size());
        int w = 6, h = 4, d = depth;
        ASSERT_EQ(new_read_image(code, name.c_str(), back.data(), &w, &h, &d), 0);
        EXPECT_EQ(back, frame);
        EXPECT_EQ(d, depth);
    }

    // YUV is 4:2:2 and Y one byte a pixel whatever depth is given, and the
    // read says so even when it fails.
    struct fixed {
        format_code written, read;
        int depth;
    };
    // What is written as 12 is read back as 13. Depth 4 is passed for a 6 x 4 frame, 96 bytes, yet
    // the YUV file takes 6 * 4 * 2 = 48 of them and the Y file 24.
    for (const fixed f : {fixed{12, 13, 2}, fixed{14, 14, 1}}) {
        const bytes frame = noise(6 * 4 * 4, static_cast<unsigned>(f.written));
        ASSERT_EQ(new_write_image(f.written, name.c_str(), frame.data(), 6, 4, 4, nullptr), 0);
        EXPECT_EQ(read_file(name), bytes(frame.begin(), frame.begin() + 6 * 4 * f.depth));
        int w = 6, h = 4, d = 3;
        bytes back(frame.size());
        ASSERT_EQ(new_read_image(f.read, name.c_str(), back.data(), &w, &h, &d), 0);
        EXPECT_EQ(d, f.depth);
        // The depth is set wrong again, so that the failing read has something to correct.
        d = 3;
        error_capture errors;
        EXPECT_EQ(new_read_image(f.read, dir.file("missing").c_str(), back.data(), &w, &h, &d), -1);
        EXPECT_EQ(d, f.depth);
    }
}

TEST(FieldFiles, AFrameSplitsIntoItsTwoFieldsAndBack)
{
    temp_dir dir;
    const std::string top = dir.file("top"), bottom = dir.file("bottom");
    const bytes frame = noise(4 * 6 * 3, 1);  // field-sequential: three lines, then three
    bytes scratch(frame.size());
    // The frame has 4 * 6 * 3 = 72 bytes, so each field file takes 36: the first half goes to the
    // first name, the second half to the other.
    ASSERT_EQ(write_fields(0, frame.data(), 4, 6, 3, top.c_str(), bottom.c_str(), scratch.data()), 0);
    EXPECT_EQ(read_file(top), bytes(frame.begin(), frame.begin() + 36));
    EXPECT_EQ(read_file(bottom), bytes(frame.begin() + 36, frame.end()));

    bytes back(frame.size());
    // The height goes in as that of one field, 3, and comes back as that of the whole frame, 6. A
    // caller that reuses the variable for the next frame has to set it again.
    int w = 4, h = 3, d = 3;
    ASSERT_EQ(read_fields(0, back.data(), &w, &h, &d, top.c_str(), bottom.c_str(), scratch.data()), 0);
    EXPECT_EQ(back, frame);
    EXPECT_EQ(h, 6);

    // An odd frame gives the first field the extra line.
    ASSERT_EQ(write_fields(14, frame.data(), 4, 5, 1, top.c_str(), bottom.c_str(), scratch.data()), 0);
    EXPECT_EQ(read_file(top).size(), 12u);
    EXPECT_EQ(read_file(bottom).size(), 8u);

    // The first field's failure leaves the second unwritten.
    error_capture errors;
    // The file left by the write above has to go first, or the check below could not tell whether
    // this call wrote it.
    std::filesystem::remove(bottom);
    // The folder "no" does not exist, so the first field cannot be opened.
    EXPECT_EQ(write_fields(0, frame.data(), 4, 6, 3, dir.file("no/top").c_str(), bottom.c_str(), scratch.data()), -1);
    EXPECT_FALSE(std::filesystem::exists(bottom));
}

TEST(FieldFiles, FilesThatTellTheirSizeMustMakeOneFrame)
{
    temp_dir dir;
    const std::string first = dir.file("first.tga"), second = dir.file("second.tga");
    const bytes pixels = noise(8 * 3 * 4, 5);  // enough for the deepest field written
    bytes frame(8 * 6 * 3), scratch(frame.size());
    struct pair {
        int w1, h1, w2, h2, d2;
        int result, height;
        const char* message;
    };
    // The second field may have as many lines as the first or one less, so 3 + 3 gives 6 and 3 + 2
    // gives 5. The third row turns that round, with the second field taller, and is refused.
    const pair table[] = {
        {8, 3, 8, 3, 3, 0, 6, ""},
        {8, 3, 8, 2, 3, 0, 5, ""},
        {8, 2, 8, 3, 3, -1, 0, "fields must be same height, or the second field one less.\n"},
        {8, 3, 4, 3, 3, -1, 0, "fields must have same width.\n"},
        {8, 3, 8, 3, 4, -1, 0, "fields must have same depth.\n"},
    };
    for (const pair& p : table) {
        // The first field is written at depth 3 in every row; only the second one's depth varies.
        ASSERT_EQ(write_frame(3, pixels.data(), p.w1, p.h1, 3, first.c_str(), nullptr), 0);
        ASSERT_EQ(write_frame(3, pixels.data(), p.w2, p.h2, p.d2, second.c_str(), nullptr), 0);
        error_capture errors;
        // The 1s match no size in the table, so a failing read that stored anything would be
        // noticed.
        int w = 1, h = 1, d = 1;
        EXPECT_EQ(read_fields(3, frame.data(), &w, &h, &d, first.c_str(), second.c_str(), scratch.data()), p.result);
        EXPECT_EQ(errors.text(), p.message);
        if (p.result == 0) {
            EXPECT_EQ(h, p.height);
            // Only the first field's pixels are compared; for the second, the joined height is the
            // evidence.
            EXPECT_EQ(bytes(frame.begin(), frame.begin() + p.w1 * p.h1 * 3),
                      bytes(pixels.begin(), pixels.begin() + p.w1 * p.h1 * 3));
        } else {
            EXPECT_EQ(std::tuple(w, h, d), std::tuple(1, 1, 1));  // the outputs are untouched
        }
    }
}

TEST(FieldFiles, CameraFieldsLandOneAfterTheOther)
{
    temp_dir dir;
    ASSERT_EQ(allocate_buffers(), 0);
    // The fields get different noise, so that a swap or a field stored twice would be seen.
    const bytes top = noise(1024 * 1024, 1), bottom = noise(1024 * 1024, 2);
    for (auto [code, name] : {std::pair{15, "pulnix"}, std::pair{16, "kodak"}}) {
        const std::string first = dir.file(std::string(name) + "1"), second = dir.file(std::string(name) + "2");
        ASSERT_EQ(write_frame(code, top.data(), 1024, 1024, 1, first.c_str(), outbuf), 0);
        ASSERT_EQ(write_frame(code, bottom.data(), 1024, 1024, 1, second.c_str(), outbuf), 0);
        int w = 0, h = 0, d = 0;
        // The frame goes to inbuf while outbuf serves as scratch space. Two fields of 1048576
        // bytes need 2097152, well within one frame buffer.
        ASSERT_EQ(read_fields(code, inbuf, &w, &h, &d, first.c_str(), second.c_str(), outbuf), 0) << name;
        EXPECT_EQ(std::tuple(w, h, d), std::tuple(1024, 2048, 1));
        EXPECT_TRUE(std::equal(top.begin(), top.end(), inbuf)) << name;
        EXPECT_TRUE(std::equal(bottom.begin(), bottom.end(), inbuf + top.size())) << name;
    }
    cleanup_buffers();
}

// In a process of its own: reads the order with the variable set to value,
// changes the variable, and writes a frame's fields.  Exits with 10 + the
// order when the order stayed and the top field went where it says.
[[noreturn]] void write_fields_in_order(const char* value)
{
    temp_dir dir;
    if (value != nullptr)
        setenv("ORVEX_FIRST_FIELD_ON_TOP", value, 1);
    else
        unsetenv("ORVEX_FIRST_FIELD_ON_TOP");
    // This call has to come before the setenv below: it fixes the order for the rest of the
    // process, and the opposite value set afterwards must no longer count.
    const int top_first = is_top_first();
    setenv("ORVEX_FIRST_FIELD_ON_TOP", top_first ? "no" : "yes", 1);
    // Two lines of two pixels: the top one is all 1s and the bottom one all 2s, so the first
    // file's content tells which field went there.
    const bytes frame = {1, 1, 2, 2};
    bytes scratch(4);
    write_fields(0, frame.data(), 2, 2, 1, dir.file("first").c_str(), dir.file("second").c_str(), scratch.data());
    const bool top_in_first = read_file(dir.file("first")) == bytes{1, 1};
    // A passing run exits with 10 or 11, which cannot be confused with the 1 given when the order
    // changed or the fields went to the wrong files.
    std::exit(is_top_first() == top_first && top_in_first == (top_first == 1) ? 10 + top_first : 1);
}

TEST(FieldFiles, FieldOrderFollowsTheEnvironmentReadOnce)
{
    // Each run is a fresh process, so that the order is read anew.
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(write_fields_in_order("no"), ::testing::ExitedWithCode(10), "");
    EXPECT_EXIT(write_fields_in_order(""), ::testing::ExitedWithCode(10), "");
    EXPECT_EXIT(write_fields_in_order("YES"), ::testing::ExitedWithCode(11), "");
    // With the variable unset the top field goes first, the same as for "YES".
    EXPECT_EXIT(write_fields_in_order(nullptr), ::testing::ExitedWithCode(11), "");
}

TEST(FieldFiles, WhenFramesAreInterlacedOrSplit)
{
    struct question {
        format_code from, to;
        int from_fields, to_fields;
        int interlace, de_interlace;
    };
    // A side is field-sequential when its format is, like 13, or when it is kept as two field
    // files. Work is needed only if the sides differ: 13 to 1 interlaces, 1 to 13 splits. 13 to 22
    // needs neither, nor does 20 to field files, as both sides are sequential already.
    const question table[] = {
        {13, 1, 0, 0, 1, 0}, {1, 13, 0, 0, 0, 1}, {13, 22, 0, 0, 0, 0}, {1, 1, 1, 0, 1, 0},
        {1, 1, 0, 1, 0, 1},  {1, 1, 1, 1, 0, 0},  {20, 0, 0, 1, 0, 0},  {0, 12, 0, 0, 0, 0},
    };
    for (const question& q : table) {
        EXPECT_EQ(new_need_to_interlace(q.from, q.to, q.from_fields, q.to_fields), q.interlace)
            << q.from << " -> " << q.to;
        EXPECT_EQ(new_need_to_de_interlace(q.from, q.to, q.from_fields, q.to_fields), q.de_interlace)
            << q.from << " -> " << q.to;
    }
    // The loop runs from -1 to 32, so a new code in this range that gets either property by
    // mistake is caught.
    for (format_code code = -1; code <= 32; ++code) {
        EXPECT_EQ(is_even_odd(code), code == 10);
        EXPECT_EQ(is_sequential_format(code), code == 13 || code == 20 || code == 22);
    }
}

TEST(FieldFiles, SizesAFormatGivesAnImage)
{
    // The calls share these variables and their order matters: the tape case expects the 64, 48
    // and 4 that the call before it left.
    int w = 0, h = 0, d = 0;
    // Width and height are passed on, but the depth follows the format in the fifth argument: 1
    // turns a given 4 into 3, and 2 turns a 3 into 4.
    EXPECT_EQ(set_to_dims(0, 720, 486, 4, 1, &w, &h, &d), 0);
    EXPECT_EQ(std::tuple(w, h, d), std::tuple(720, 486, 3));
    EXPECT_EQ(set_to_dims(0, 64, 48, 3, 2, &w, &h, &d), 0);
    EXPECT_EQ(std::tuple(w, h, d), std::tuple(64, 48, 4));
    EXPECT_EQ(set_to_dims(23, 8, 8, 1, 0, &w, &h, &d), 0);  // beside a tape the raw size stays
    EXPECT_EQ(std::tuple(w, h, d), std::tuple(64, 48, 4));
    EXPECT_EQ(set_to_dims(4, 8, 9, 2, 31, &w, &h, &d), 0);
    EXPECT_EQ(std::tuple(w, h, d), std::tuple(8, 9, 4));
    EXPECT_EQ(set_to_dims(0, 5, 6, 2, 12, &w, &h, &d), 0);
    EXPECT_EQ(std::tuple(w, h, d), std::tuple(5, 6, 2));
    error_capture errors;
    EXPECT_EQ(set_to_dims(0, 5, 6, 2, 6, &w, &h, &d), -1);
    EXPECT_EQ(errors.text(), "Unknown or unexpected image type 6 in set_to_dims\n");
}

}  // namespace

}  // namespace frame_io_test
