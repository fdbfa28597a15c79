// GoogleTest comes before the X headers, whose macros clash with its names.
#include <gtest/gtest.h>

#include <orvex/devices/tape_reader.h>
#include <orvex/devices/tape_writer.h>

#include <orvex/app/frame_buffers.h>
#include <orvex/app/message_log.h>
#include <orvex/formats/alias_image.h>
#include <orvex/formats/targa_image.h>
#include <platform/irix/pause.h>

#include "command_runner.h"
#include "device_simulator.h"
#include "working_folder.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tape_test {

namespace {

using namespace orvex;
using namespace orvex_test;
using bytes = std::vector<unsigned char>;

// Bytes in one 720 by 486 image at two bytes a pixel: 699840. The tests compare it with file sizes
// and use it to tell 486-line images from 576-line ones.
constexpr std::size_t yuv525 = 720 * 486 * 2;
// Bytes one 486-line frame takes on a format 23 tape, more than the 699840 of its picture. The
// expected tape sizes below are 1462 bytes plus a whole number of these.
constexpr long a60_525_frame = 761854;

// Answers -1 when stat fails, so comparing with -1 is how the tests check that a file was not made
// or has been deleted. An empty file answers 0 and stays distinct from a missing one.
long size_of(const std::string& path)
{
    struct stat about{};
    return stat(path.c_str(), &about) == 0 ? static_cast<long>(about.st_size) : -1;
}

// The tape commands work in the frame buffers; messages go to standard error.
class Tape : public testing::Test {
protected:
    // Runs before each test and puts back process-wide state that an earlier test may have
    // changed.
    void SetUp() override
    {
        using_x = 0;
        // The frame buffers are global and outlive a test, so only the first test in the process
        // allocates them. A failed allocation ends the test here, before its body can use them.
        if (inbuf == nullptr) {
            ASSERT_EQ(allocate_buffers(), 0);
        }
        // Some tests set these variables and leave them set. Without this, a later test's tape
        // could lack a black frame, and its frame numbers and sizes would be off.
        for (const char* name : {"ORVEX_NO_INITIAL_BLACK_FRAME", "ORVEX_NO_FINAL_BLACK_FRAME"})
            unsetenv(name);
    }

    // YUV images in.001.yuv ... with a pattern each.
    void make_images(int count, std::size_t size = yuv525)
    {
        // The image number also goes in as the pattern's second argument, so that a frame taken
        // from the wrong place on the tape shows up as a difference in the bytes.
        for (int n = 1; n <= count; ++n)
            write_bytes(image(n), pattern(size, static_cast<unsigned>(n)));
    }
    // Pads to three digits for 1 to 99, so 3 gives in.003.yuv. The name has to agree with the one
    // the commands build from the base and extension in to_tape.
    std::string image(int n) const { return dir.file("in." + std::string(n < 10 ? "00" : "0") + std::to_string(n) + ".yuv"); }
    // The number here is the tape frame number that was read, not the number of the source image.
    // With an initial black frame on the tape, back(2) holds image(1).
    std::string back(int n) const { return dir.file("back." + std::string(n < 10 ? "00" : "0") + std::to_string(n) + ".yuv"); }

    // Settings for images first to last going onto one tape. The tape is a single file, so its
    // side has the range 1 to 1 and no extension.
    command_settings to_tape(int format, int first, int last, const std::string& tape) const
    {
        command_settings c;
        c.from = side(12, first, last, dir.file("in."), ".yuv");
        c.to = side(format, 1, 1, tape);
        return c;
    }
    // The mirror of to_tape. Here first and last choose the tape frames and also number the output
    // files, so frames 2 to 4 become back.002.yuv to back.004.yuv.
    command_settings from_tape(int format, int first, int last, const std::string& tape) const
    {
        command_settings c;
        c.from = side(format, 1, 1, tape);
        c.to = side(12, first, last, dir.file("back."), ".yuv");
        return c;
    }

    // GoogleTest builds a new fixture object for each test, so this member is constructed anew
    // each time. The paths made by image() and back() depend on it.
    scratch_dir dir;
};

// Writes three images, checks the size of the whole tape and compares each picture byte for byte
// after reading it back.
TEST_F(Tape, ImagesRoundTripThroughAnA60File)
{
    make_images(3);
    const std::string tape = dir.file("tape");
    ASSERT_EQ(write_abekas_tape(to_tape(23, 1, 3, tape), 2), 0);
    // Five frames come from three images plus a black frame at each end: 1462 + 5 x 761854 =
    // 3810732 bytes.
    EXPECT_EQ(size_of(tape), 1462 + 5 * a60_525_frame);
    // The initial black frame is tape frame 1.
    ASSERT_EQ(read_abekas_tape(from_tape(23, 2, 4, tape), 2), 0);
    // Tape frame n holds image n - 1, because the black frame has taken number 1.
    for (int n = 2; n <= 4; ++n)
        EXPECT_EQ(read_bytes(back(n)), read_bytes(image(n - 1))) << n;
}

// Runs one image through each of the three other tape formats. Image 1 is rewritten at the size
// the format needs on each pass, and each format has a tape of its own.
TEST_F(Tape, EveryFormatRoundTripsAndA66HasNoHeader)
{
    struct {
        int format;
        std::size_t size;
        long tape_size;  // -1: not checked
    } cases[] = {
        {24, 720 * 576 * 2, -1},
        {25, yuv525, 2288480},
        {26, 720 * 576 * 2, -1},
    };
    for (const auto& c : cases) {
        make_images(1, c.size);
        const std::string tape = dir.file("tape" + std::to_string(c.format));
        command_settings out = to_tape(c.format, 1, 1, tape);
        // The images are raw and carry no size, so the height has to be set by hand to match the
        // byte count: 486 lines for yuv525, otherwise 576.
        out.from.height = c.size == yuv525 ? 486 : 576;
        ASSERT_EQ(write_abekas_tape(out, 2), 0) << c.format;
        if (c.tape_size > 0) {
            EXPECT_EQ(size_of(tape), c.tape_size);
        }
        // Frame 2 is the picture, since the environment is clear and frame 1 is the black one.
        ASSERT_EQ(read_abekas_tape(from_tape(c.format, 2, 2, tape), 2), 0) << c.format;
        EXPECT_EQ(read_bytes(back(2)), read_bytes(image(1))) << c.format;
    }
}

// Checks the two ways of choosing frames: starting part of the way into the tape, and taking every
// second frame.
TEST_F(Tape, ReadingSkipsToTheFirstFrameAndStepsByTheIncrement)
{
    make_images(5);
    const std::string tape = dir.file("tape");
    // With no black frame in front, tape frame n is image n, which keeps the comparisons below
    // free of an offset. The variable stays set until the next SetUp clears it.
    setenv("ORVEX_NO_INITIAL_BLACK_FRAME", "YES", 1);
    ASSERT_EQ(write_abekas_tape(to_tape(25, 1, 5, tape), 2), 0);
    // Frames 1 and 2 must be passed over without being taken for output. If the skip were short by
    // one, back(3) would hold image 2.
    ASSERT_EQ(read_abekas_tape(from_tape(25, 3, 4, tape), 2), 0);
    EXPECT_EQ(read_bytes(back(3)), read_bytes(image(3)));
    EXPECT_EQ(read_bytes(back(4)), read_bytes(image(4)));

    command_settings odd = from_tape(25, 1, 5, tape);
    // An increment of 2 over 1 to 5 selects frames 1, 3 and 5. A separate base keeps these files
    // apart from the ones just read.
    odd.to.increment = 2;
    odd.to.base = dir.file("odd.");
    ASSERT_EQ(read_abekas_tape(odd, 2), 0);
    for (int n : {1, 3, 5})
        EXPECT_EQ(read_bytes(dir.file("odd.00" + std::to_string(n) + ".yuv")), read_bytes(image(n))) << n;
    // The skipped frame must leave no file behind, not even an empty one.
    EXPECT_EQ(size_of(dir.file("odd.002.yuv")), -1);
}

// Running out of tape between frames answers 1, which callers can tell from success (0) and from a
// broken stream (-1).
TEST_F(Tape, ATapeThatEndsFirstAnswersOne)
{
    make_images(2);
    const std::string tape = dir.file("tape");
    ASSERT_EQ(write_abekas_tape(to_tape(23, 1, 2, tape), 2), 0);
    testing::internal::CaptureStderr();
    // The tape holds four frames (black, image 1, image 2, black) while nine are asked for, so the
    // end comes when frame 5 is wanted.
    EXPECT_EQ(read_abekas_tape(from_tape(23, 1, 9, tape), 2), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Found end of tape.\n"), std::string::npos);
    EXPECT_EQ(read_bytes(back(3)), read_bytes(image(2)));
    EXPECT_EQ(size_of(back(4)), static_cast<long>(yuv525));  // the final black frame
    // Nothing was read for frame 5, so no output file for it may exist.
    EXPECT_EQ(size_of(back(5)), -1);
}

// Puts a hand-made black image on tape and reads it back as four-byte pixels, which takes the
// conversion from YUV to RGB.
TEST_F(Tape, RgbOutputIsConvertedAndRgbaHasNoAlpha)
{
    const std::string tape = dir.file("tape");
    bytes black(yuv525);
    // Each group of four bytes covers two pixels. The even bytes are colour, where 0x80 is
    // neutral, and the odd ones are Y, where 0x10 is black.
    for (std::size_t i = 0; i < black.size(); i += 4) {
        black[i] = black[i + 2] = 0x80;
        black[i + 1] = black[i + 3] = 0x10;
    }
    write_bytes(image(1), black);
    ASSERT_EQ(write_abekas_tape(to_tape(23, 1, 1, tape), 2), 0);
    command_settings rgba = from_tape(23, 2, 2, tape);
    // Replaces the whole output side, with the size and the four channels given in full. The range
    // 2 to 2 still names the tape frame to read.
    rgba.to = side(31, 2, 2, dir.file("rgba."), ".raw", 720, 486, 4);
    ASSERT_EQ(read_abekas_tape(rgba, 2), 0);
    // Black turns into three zero colour bytes, and the fourth byte is expected to be zero as
    // well, so the whole file must be zeros.
    EXPECT_EQ(read_bytes(dir.file("rgba.002.raw")), bytes(720 * 486 * 4, 0));
}

// Counts frames by tape size for several settings of the two variables. One image is always
// written, so the count is 1 plus the black frames that remain.
TEST_F(Tape, BlackFramesFollowTheEnvironment)
{
    make_images(1);
    // The two variables are read differently. The initial frame is dropped for "YES" and "yes" but
    // kept for "1"; the final one is dropped for "1" and "x" but kept for "No". A null pointer
    // means the variable is unset.
    struct {
        const char* initial;
        const char* final;
        int frames;
    } cases[] = {
        {nullptr, nullptr, 3}, {"YES", nullptr, 2}, {"1", nullptr, 3}, {nullptr, "1", 2},
        {nullptr, "No", 3},    {"yes", "x", 1},
    };
    for (const auto& c : cases) {
        // std::pair deduces its types by value, so both names decay to const char* although the
        // literals differ in length. The list needs both elements to have one type.
        for (const auto& [name, value] : {std::pair{"ORVEX_NO_INITIAL_BLACK_FRAME", c.initial},
                                          std::pair{"ORVEX_NO_FINAL_BLACK_FRAME", c.final}})
            value != nullptr ? setenv(name, value, 1) : unsetenv(name);
        const std::string tape = dir.file("tape");
        ASSERT_EQ(write_abekas_tape(to_tape(23, 1, 1, tape), 2), 0);
        // With "YES" and no second variable, for example, two frames remain: 1462 + 2 x 761854 =
        // 1525170 bytes.
        EXPECT_EQ(size_of(tape), 1462 + c.frames * a60_525_frame)
            << (c.initial ? c.initial : "-") << " " << (c.final ? c.final : "-");
    }
}

// A 640-pixel image is refused unless scaling is on. The refusal must still leave a complete tape,
// and the same settings must work once scale is set.
TEST_F(Tape, AnImageOfTheWrongWidthEndsTheTapeCleanly)
{
    const std::string targa = dir.file("wide.001.tga");
    ASSERT_EQ(write_targa_image(targa.c_str(), pattern(640 * 486 * 3, 1).data(), 640, 486, 3), 0);
    const std::string tape = dir.file("tape");
    command_settings c = to_tape(23, 1, 1, tape);
    // Format 3 is paired here with the Targa file just written, and the size and channel count
    // match the arguments given to write_targa_image.
    c.from = side(3, 1, 1, dir.file("wide."), ".tga", 640, 486, 3);
    testing::internal::CaptureStderr();
    EXPECT_EQ(write_abekas_tape(c, 2), -1);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("Input image must be 720 pixels wide, but image " + targa + " is 640 pixels wide."),
              std::string::npos)
        << errors;
    // This is 1462 + 2 x 761854, the two black frames without a picture. The final black frame is
    // therefore still written after the image is refused.
    EXPECT_EQ(size_of(tape), 1525170);

    // Now the image is accepted, and the tape has its usual three frames.
    c.scale = 1;
    EXPECT_EQ(write_abekas_tape(c, 2), 0);
    EXPECT_EQ(size_of(tape), 1462 + 3 * a60_525_frame);
}

// Passing 0 as the last argument, where the file tests pass 2, sends the stream through dd. The
// path /dev/fd/3 stands for the drive, so descriptor 3 has to be open on the tape file before each
// command.
TEST_F(Tape, DdCarriesTheStreamToAndFromADrive)
{
    make_images(2);
    const std::string tape = dir.file("tape");
    // Keeps whatever the test process had on descriptor 3 so that it can be put back. The result
    // is -1 if nothing was open there.
    const int saved = dup(3);
    // Moves an open descriptor to number 3. If it already is 3 it must be left alone, because
    // closing it would lose the file. Otherwise dup2 replaces what was on 3 and the spare copy is
    // closed.
    auto as_fd3 = [](int fd) {
        if (fd != 3) {
            dup2(fd, 3);
            close(fd);
        }
    };
    as_fd3(open(tape.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600));
    EXPECT_EQ(write_abekas_tape(to_tape(23, 1, 2, "/dev/fd/3"), 0), 0);
    // A fresh open starts at offset 0 and is read-only, so the read does not begin where the write
    // left off.
    as_fd3(open(tape.c_str(), O_RDONLY));
    EXPECT_EQ(read_abekas_tape(from_tape(23, 2, 2, "/dev/fd/3"), 0), 0);
    close(3);
    // Skipped when descriptor 3 was closed at the start, so it ends up closed again.
    if (saved >= 0)
        as_fd3(saved);
    EXPECT_EQ(size_of(tape), 1462 + 4 * a60_525_frame);
    EXPECT_EQ(read_bytes(back(2)), read_bytes(image(1)));
}

// The tape name would run touch if it were handed to a shell unquoted. The commands must fail with
// a message from dd and must not create the file.
TEST_F(Tape, AFailingDdFailsTheCommandAndNoShellReadsTheName)
{
    make_images(1);
    int written = 0, read = 0;
    std::string errors;
    {
        // A touch run by a shell would make x in the working directory, so the test moves into its
        // own directory, where the check at the end looks for it.
        WorkingFolder in_dir(dir.path());
        ASSERT_TRUE(in_dir.entered());
        testing::internal::CaptureStderr();
        // The results are kept in variables outside the block and checked after the captured
        // output has been collected.
        written = write_abekas_tape(to_tape(23, 1, 1, "/dev/none/t; touch x"), 0);
        read = read_abekas_tape(from_tape(23, 1, 1, "/dev/none/t; touch x"), 0);
        errors = testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(written, -1);
    EXPECT_EQ(read, -1);
    EXPECT_NE(errors.find("dd failed"), std::string::npos) << errors;
    EXPECT_EQ(size_of(dir.file("x")), -1);
}

// Runs the same round trip through the orvex command instead of direct calls, writing to an open
// descriptor and reading back from the plain file.
TEST_F(Tape, OrvexCommandWritesAndReadsATape)
{
    make_images(3);
    const std::string tape = dir.file("tape");
    int fd = open(tape.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The descriptor is handed over together with the name /dev/fd/3, so its number in this
    // process does not have to be 3.
    command_result r = run_orvex_command(to_tape(25, 1, 3, "/dev/fd/3"), {}, fd);
    close(fd);
    ASSERT_EQ(r.status, 0) << r.errors;
    r = run_orvex_command(from_tape(25, 2, 4, tape));
    ASSERT_EQ(r.status, 0) << r.errors;
    for (int n = 2; n <= 4; ++n)
        EXPECT_EQ(read_bytes(back(n)), read_bytes(image(n - 1))) << n;
}

}  // namespace

namespace {

// Creates "stop" in the working directory at the first pause: the user gives
// up the wait.
void stop_at_first_pause(unsigned)
{
    // The name is relative, so the file lands where the waiting command looks only while the test
    // has its scratch directory as working directory.
    write_bytes("stop", {});
}

// Images 1 and 2 exist but 1 to 4 are asked for with wait on. The wait for image 3 pauses, the
// hook creates the stop file, and the command finishes with what it already has.
TEST_F(Tape, AWaitGivenUpDumpsTheImageInHand)
{
    make_images(2);
    int result = 0;
    std::string errors;
    {
        WorkingFolder in_dir(dir.path());
        ASSERT_TRUE(in_dir.entered());
        irix::set_pause_hook(stop_at_first_pause);
        command_settings c = to_tape(23, 1, 4, dir.file("tape"));
        c.wait = 1;
        testing::internal::CaptureStderr();
        result = write_abekas_tape(c, 2);
        errors = testing::internal::GetCapturedStderr();
        // The hook is global, so it has to be removed or later tests that pause would create stop
        // files too.
        irix::set_pause_hook(nullptr);
    }
    // Giving up this way counts as success, since the tape was finished properly.
    EXPECT_EQ(result, 0);
    EXPECT_NE(errors.find("waiting for " + image(3) + "  Create a file named stop to abort gracefully.\n" + image(3) +
                          " isn't there. Stopping\nBut will attempt to dump " + image(2) + "\n"),
              std::string::npos)
        << errors;
    // Four frames: black, image 1, image 2, black. Image 2 was still in hand when the wait ended
    // and must not be lost.
    EXPECT_EQ(size_of(dir.file("tape")), 1462 + 4 * a60_525_frame);
}

// Covers three options on one tape name: pairing files as fields, writing an icon and deleting the
// source.
TEST_F(Tape, FieldFilesIconsAndDeletion)
{
    make_images(4);
    command_settings c = to_tape(23, 1, 4, dir.file("tape"));
    c.field = 1;
    c.verbose = 1;
    testing::internal::CaptureStderr();
    ASSERT_EQ(write_abekas_tape(c, 2), 0);
    const std::string errors = testing::internal::GetCapturedStderr();
    // With field set, two files make one frame, and the message names only the first of each pair:
    // 1 for files 1 and 2, then 3 for files 3 and 4.
    EXPECT_NE(errors.find("Converted and dumped " + image(1) + "\nConverted and dumped " + image(3) + "\n"),
              std::string::npos)
        << errors;
    // Two picture frames from four files, plus the two black ones.
    EXPECT_EQ(size_of(dir.file("tape")), 1462 + 4 * a60_525_frame);

    // Assigning fresh settings drops the field and verbose options of the first part.
    c = to_tape(23, 1, 1, dir.file("tape"));
    c.make_icon = 1;
    c.delete_source = 1;
    ASSERT_EQ(write_abekas_tape(c, 2), 0);
    EXPECT_EQ(size_of(image(1)), -1);
    // 720 / 5 = 144 and 486 / 5 = 97 with the fraction dropped, at two bytes a pixel. The icon's
    // name has an "i" put in before the dot of the base.
    EXPECT_EQ(size_of(dir.file("ini.001.yuv")), 144L * 97 * 2);  // a fifth of 720 x 486
}

// Alias field files are read as the command engine reads them: the "o"
// file is the first field, which the tape gets as the frame's upper half.
TEST_F(Tape, AliasFieldFilesAreReadWithTheOFileFirst)
{
    const std::string base = dir.file("ev.");
    // Each field has half of the 486 lines. Opposite colours make it plain which file ended up in
    // which half.
    bytes black(720 * 243 * 3, 0), white(720 * 243 * 3, 255);
    ASSERT_EQ(write_alias_image((base + "001o").c_str(), black.data(), 720, 243, 3), 0);
    ASSERT_EQ(write_alias_image((base + "001e").c_str(), white.data(), 720, 243, 3), 0);
    command_settings c = to_tape(23, 1, 1, dir.file("tape"));
    c.from = side(10, 1, 1, base, "", 720, 486, 3);
    c.field = 1;
    c.verbose = 1;
    testing::internal::CaptureStderr();
    const int result = write_abekas_tape(c, 2);
    const std::string errors = testing::internal::GetCapturedStderr();
    ASSERT_EQ(result, 0) << errors;
    EXPECT_NE(errors.find("Converted and dumped " + base + "001o\n"), std::string::npos) << errors;

    ASSERT_EQ(read_abekas_tape(from_tape(23, 2, 2, dir.file("tape")), 2), 0);
    const bytes frame = read_bytes(back(2));
    ASSERT_EQ(frame.size(), yuv525);
    int upper_dark = 0, lower_light = 0;
    // The upper half has 349920 bytes, of which every second one is Y, so 174960 = 720 x 243
    // samples are counted. The limits 40 and 200 leave room for rounding in the conversion.
    for (std::size_t i = 1; i < yuv525 / 2; i += 2)  // the Y bytes
        upper_dark += frame[i] < 40;
    for (std::size_t i = yuv525 / 2 + 1; i < yuv525; i += 2)
        lower_light += frame[i] > 200;
    EXPECT_EQ(upper_dark, 720 * 243);
    EXPECT_EQ(lower_light, 720 * 243);
}

// Writes the same YUV image with and without rotate180 and expects two identical tapes, black
// frames included.
TEST_F(Tape, RotationLeavesYuvAlone)
{
    make_images(1);
    command_settings c = to_tape(23, 1, 1, dir.file("plain"));
    ASSERT_EQ(write_abekas_tape(c, 2), 0);
    c.to.base = dir.file("rotated");
    c.rotate180 = 1;
    ASSERT_EQ(write_abekas_tape(c, 2), 0);
    EXPECT_EQ(read_bytes(dir.file("plain")), read_bytes(dir.file("rotated")));
}

// Feeds the reader a stream cut off inside a frame and then streams of pattern bytes. It has to
// report failure each time and return.
TEST_F(Tape, ABrokenStreamStopsTheReadWithoutHarm)
{
    make_images(2);
    const std::string tape = dir.file("tape");
    ASSERT_EQ(write_abekas_tape(to_tape(23, 1, 2, tape), 2), 0);
    bytes stream = read_bytes(tape);
    // The cut falls 145600 bytes into the second frame. Frame 1 is whole and must still be
    // delivered.
    stream.resize(1462 + a60_525_frame + 100 * 1456);  // into tape frame 2's first field
    write_bytes(tape, stream);
    testing::internal::CaptureStderr();
    EXPECT_EQ(read_abekas_tape(from_tape(23, 1, 3, tape), 2), -1);
    const std::string errors = testing::internal::GetCapturedStderr();
    // Ending inside a frame is an error with its own message and -1, unlike the clean end of tape
    // that answers 1.
    EXPECT_NE(errors.find("Error in getting image on tape.  Exiting.\n"), std::string::npos) << errors;
    EXPECT_EQ(size_of(back(1)), static_cast<long>(yuv525));
    // A partly read frame must not leave an output file.
    EXPECT_EQ(size_of(back(2)), -1);

    for (unsigned seed = 1; seed <= 5; ++seed) {
        write_bytes(tape, pattern(2 * a60_525_frame, seed));
        testing::internal::CaptureStderr();
        // Either failure answer is accepted, since what the reader makes of pattern bytes depends
        // on the seed.
        EXPECT_NE(read_abekas_tape(from_tape(23, 1, 2, tape), 2), 0);
        // Ends the capture started in this pass; the messages themselves are not checked.
        testing::internal::GetCapturedStderr();
    }
}

}  // namespace

}  // namespace tape_test
