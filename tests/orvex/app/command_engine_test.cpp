// GoogleTest comes before the X headers, whose macros clash with its names.
#include <gtest/gtest.h>

#include <orvex/app/color_space.h>
#include <orvex/app/command_engine.h>
#include <orvex/app/frame_buffers.h>
#include <orvex/app/frame_io.h>
#include <orvex/app/image_ops.h>
#include <orvex/app/pixel_convert.h>

#include "error_capture.h"
#include "outside_tools.h"
#include "working_folder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace command_engine_test {

namespace {

using namespace orvex;
using bytes = std::vector<unsigned char>;
using orvex_test::read_file;
using orvex_test::write_file;

// Never yields 0, since random() % 255 lies between 0 and 254 and 1 is added. Black padding can
// therefore be told from picture data. The same seed and size give the same bytes on each run.
bytes noise(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    bytes b(size);
    for (unsigned char& v : b)
        v = static_cast<unsigned char>(1 + random() % 255);
    return b;
}

// Lists one directory without descending into it; subdirectories appear by name as well. A set
// makes the comparison independent of the order in which the file system returns entries.
std::set<std::string> files_in(const std::string& directory)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.insert(entry.path().filename().string());
    return names;
}

// Commands run in a temporary working directory, with the frame buffers of
// the tool and without a window, so that messages go to standard error.
class Engine : public ::testing::Test {
protected:
    // The frame buffers are global, so they are allocated only when no earlier code has done so.
    // The variables are cleared because settings in the tester's own environment could change the
    // copy program or the scaling, and with them the expected results.
    void SetUp() override
    {
        if (inbuf == nullptr) {
            ASSERT_EQ(allocate_buffers(), 0);
        }
        in_dir.emplace(dir.path());
        ASSERT_TRUE(in_dir->entered());
        for (const char* v : {"ORVEX_RCP_COMMAND", "ORVEX_SCALE_IMAGE_XSCALE", "ORVEX_SCALE_IMAGE_YSCALE",
                              "ORVEX_SCALE_IMAGE_MODE", "ORVEX_SCALE_IMAGE_BLUR"})
            unsetenv(v);
    }
    void TearDown() override
    {
        // The working folder is given up here, while dir still exists; dir itself is destroyed
        // only with the fixture.
        in_dir.reset();
        cleanup_buffers();
    }

    // Frames start to end of 8 x 6 RGB raw files ./a<n>.raw to ./b<n>.raw.
    static command_settings raw_command(int start = 1, int end = 2)
    {
        // The values are, in order, format, first frame, last frame, increment, base, extension,
        // digits in the number, width, height and depth. With 3 digits frame 7 is named 007.
        command_settings c;
        c.from = {0, start, end, 1, "./a", ".raw", 1, 8, 6, 3};
        c.to = {0, start, end, 1, "./b", ".raw", 1, 8, 6, 3};
        return c;
    }

    // Runs one command with no window and keeps what it printed in log. Each call replaces the log
    // of the one before, so messages have to be checked before the next run.
    int run(const command_settings& command)
    {
        orvex_test::error_capture errors;
        int result = tovel_command(command, nullptr);
        log = errors.text();
        return result;
    }

    bool logged(const std::string& text) const { return log.find(text) != std::string::npos; }

    // Writes frames of the given size as raw files name<n>.raw.
    std::vector<bytes> make_frames(const std::string& name, int first, int last, std::size_t size)
    {
        // The frame number is the seed, so neighbouring frames differ and a mix-up between them
        // shows. The size is in bytes and is not checked against any command's width and height.
        std::vector<bytes> frames;
        for (int n = first; n <= last; ++n) {
            frames.push_back(noise(size, static_cast<unsigned>(n)));
            write_file(name + std::to_string(n) + ".raw", frames.back());
        }
        return frames;
    }

    orvex_test::temp_dir dir;
    std::optional<WorkingFolder> in_dir;
    std::string log;
};

TEST_F(Engine, EveryCommandStartsWithItsScriptLine)
{
    // The last frame, 4, comes before the first, 5, so no frame is processed and the log holds the
    // messages of the command alone.
    command_settings c = raw_command(5, 4);
    c.to.format = 14;
    c.verbose = 1;
    c.from.base = "./.";
    // An empty extension must be printed as a pair of quotes. Left out, it would shift every later
    // word of the script line by one place.
    c.to.ext = "";
    ASSERT_EQ(run(c), 0);
    EXPECT_EQ(log, "To do the same command in a script, type:\n"
                   "orvex_command 0 5 4 1 ./. .raw 1 8 6 3 14 5 4 1 ./b \"\" 1 8 6 3 1 0 0 0 0 0 0 0 0 0 0 0\n"
                   "Beginning ORVEX command. Please wait.\nDone\n");

    // Even a command refused at once prints it.
    c = raw_command();
    // Format 0 is not Y, so a depth of 1 is refused before any frame is opened.
    c.to.depth = 1;
    c.rotate180 = 1;
    EXPECT_EQ(run(c), -1);
    EXPECT_EQ(log, "To do the same command in a script, type:\n" + script_line(c) +
                       "A Depth of 1 is only supported for image type Y. Exiting.\n");

    c = raw_command();
    // With a step of 0 the loop over frames would never end.
    c.from.increment = 0;
    EXPECT_EQ(run(c), -1);
    EXPECT_TRUE(logged("A frame increment of 0 never reaches the last frame. Stopping.\n"));
}

TEST_F(Engine, SameFormatCopiesFilesExactlyWithoutReadingThem)
{
    write_file("1.raw", {1, 2, 3, 4, 5});  // not an 8 x 6 frame: never read
    write_file("2.raw", {6});
    command_settings c = raw_command();
    // A base of "./." stands for no name at all: with a pad of 0 the frames are simply 1.raw and
    // 2.raw.
    c.from.base = "./.";
    c.from.pad = 0;
    // The source range decides how many frames there are. The destination still ends at 2, below
    // its new start of 7, and yet both files are written, as 007 and 008.
    c.to.start = 7;
    c.to.pad = 3;
    // The listing below holds only the two copies, so a plain copy removes its sources too.
    c.delete_source = 1;
    c.ddr_mode_625 = 1;  // plays no part in the choice
    ASSERT_EQ(run(c), 0);
    EXPECT_EQ(files_in("."), (std::set<std::string>{"b007.raw", "b008.raw"}));
    EXPECT_EQ(read_file("b007.raw"), (bytes{1, 2, 3, 4, 5}));
    EXPECT_EQ(read_file("b008.raw"), bytes{6});
    EXPECT_TRUE(logged(" ./. .raw 0 8 6 3 "));  // the line shows the values as given

    // Framing for high definition reads the frames, even between equal formats.
    auto frames = make_frames("a", 1, 1, 8 * 6 * 3);
    c = raw_command(1, 1);
    c.tall_hd = 1;
    ASSERT_EQ(run(c), 0) << log;
    // The 6 source rows become the last rows of a frame 1080 high, and all the rows above them are
    // black.
    bytes framed(8 * 1080 * 3, 0);
    std::copy(frames[0].begin(), frames[0].end(), framed.end() - static_cast<long>(frames[0].size()));
    EXPECT_EQ(read_file("b1.raw"), framed);
}

TEST_F(Engine, ConversionToYWritesOneBytePerPixelFrameAfterFrame)
{
    auto frames = make_frames("a", 1, 2, 8 * 6 * 3);
    command_settings c = raw_command();
    // The depth of 3 given for the Y side is ignored: each file has 8 x 6 = 48 bytes. Two frames
    // are converted because a depth changed by the first must not carry over into the second.
    c.to = {14, 1, 2, 1, "./y", ".y", 1, 8, 6, 3};
    ASSERT_EQ(run(c), 0) << log;
    for (int n = 1; n <= 2; ++n) {
        bytes luma(8 * 6);
        rgb2y(frames[n - 1].data(), luma.data(), 8, 6, 3);
        EXPECT_EQ(read_file("y" + std::to_string(n) + ".y"), luma);
    }

    // And back: every frame is read as Y again, whatever the last became,
    // and whatever depth the form gives the Y side.
    c = raw_command();
    c.from = {14, 1, 2, 1, "./y", ".y", 1, 8, 6, 3};
    c.to.depth = 4;
    ASSERT_EQ(run(c), 0) << log;
    for (int n = 1; n <= 2; ++n) {
        const bytes luma = read_file("y" + std::to_string(n) + ".y");
        bytes grey(8 * 6 * 4);
        y2rgb(luma.data(), grey.data(), 8, 6, 4);
        EXPECT_EQ(read_file("b" + std::to_string(n) + ".raw"), grey);
    }

    // From Y to Y through an operation, the frame stays one byte a pixel.
    c.to = {14, 1, 2, 1, "./z", ".y", 1, 10, 6, 3};
    // Widening from 8 to 10 puts one black column on each side, so every row is copied to an
    // offset of 1.
    c.resize = 1;
    ASSERT_EQ(run(c), 0) << log;
    const bytes luma = read_file("y1.y");
    bytes framed(10 * 6, 0);
    for (int y = 0; y < 6; ++y)
        std::copy_n(luma.begin() + 8 * y, 8, framed.begin() + 10 * y + 1);
    EXPECT_EQ(read_file("z1.y"), framed);
}

TEST_F(Engine, ResizeFramesAndScaleResamples)
{
    auto frames = make_frames("a", 1, 1, 8 * 6 * 3);
    command_settings c = raw_command(1, 1);
    // Height and depth change in one step, so the expected frame comes from a single call of
    // frame_image.
    c.to.height = 10;
    c.to.depth = 4;
    c.resize = 1;
    ASSERT_EQ(run(c), 0) << log;
    bytes framed(8 * 10 * 4);
    frame_image(frames[0].data(), framed.data(), 8, 6, 3, 8, 10, 4);
    EXPECT_EQ(read_file("b1.raw"), framed);

    c.resize = 0;
    c.scale = 1;
    c.to.depth = 3;
    c.to.width = 4;
    c.to.height = 3;
    ASSERT_EQ(run(c), 0) << log;
    bytes scaled(4 * 3 * 3);
    int w = 4, h = 3;
    // These arguments are what the command falls back on while the ORVEX_SCALE_IMAGE variables are
    // unset, as SetUp leaves them.
    scale_image(frames[0].data(), scaled.data(), 8, 6, 3, 0.0, 0.0, 5, 1.0, &w, &h);
    EXPECT_EQ(read_file("b1.raw"), scaled);

    // A size of zero must be refused before it reaches the scaling.
    c.to.width = 0;
    EXPECT_EQ(run(c), -1);
    EXPECT_TRUE(logged("Cannot scale an image of 8 x 6 pixels to 0 x 3\n"));
}

TEST_F(Engine, FieldFilesAreJoinedAndSplit)
{
    // Without "e" and "o" names a frame's second field is the next file:
    // files 1 and 2 make frame 1, files 3 and 4 frame 2.
    auto fields = make_frames("a", 1, 4, 8 * 3 * 3);
    command_settings c = raw_command(1, 4);
    // The source height is that of one field: two files of 3 lines make one frame of 6.
    c.from.height = 3;
    c.to.end = 2;
    c.field = 1;
    c.verbose = 1;
    ASSERT_EQ(run(c), 0) << log;
    EXPECT_EQ(files_in("."), (std::set<std::string>{"a1.raw", "a2.raw", "a3.raw", "a4.raw", "b1.raw", "b2.raw"}));
    EXPECT_TRUE(logged("./a1.raw and ./a2.raw -> ./b1.raw\n./a3.raw and ./a4.raw -> ./b2.raw\n"));
    for (int m = 1; m <= 2; ++m) {
        // The expected frame is built by placing the two fields one after the other and letting
        // interlace weave their lines together.
        bytes sequential = fields[2 * m - 2];
        sequential.insert(sequential.end(), fields[2 * m - 1].begin(), fields[2 * m - 1].end());
        bytes frame(sequential.size());
        interlace(sequential.data(), frame.data(), 8, 6, 3);
        EXPECT_EQ(read_file("b" + std::to_string(m) + ".raw"), frame);
    }

    // And back to fields, frame 1 to files 11 and 12.
    c = raw_command(1, 1);
    c.from.base = "./b";
    // Splitting doubles the number of files, so the one source frame needs the two destination
    // numbers 11 and 12.
    c.to = {0, 11, 12, 1, "./f", ".raw", 1, 8, 6, 3};
    c.field = 2;
    ASSERT_EQ(run(c), 0) << log;
    EXPECT_EQ(read_file("f11.raw"), fields[0]);
    EXPECT_EQ(read_file("f12.raw"), fields[1]);
}

TEST_F(Engine, AliasFieldFilesAreNamedEvenAndOdd)
{
    auto frames = make_frames("a", 1, 1, 8 * 6 * 3);
    command_settings c = raw_command(1, 1);
    // Both fields share the frame number 7, padded to 07, and only the letter after it tells them
    // apart.
    c.to = {10, 7, 7, 1, "./x", "", 2, 8, 6, 3};
    c.field = 2;
    c.verbose = 1;
    ASSERT_EQ(run(c), 0) << log;
    EXPECT_TRUE(logged("./a1.raw -> ./x07e and ./x07o\n"));
    EXPECT_EQ(files_in("."), (std::set<std::string>{"a1.raw", "x07e", "x07o"}));
    bytes top(8 * 3 * 3);
    int w = 0, h = 0, d = 0;
    ASSERT_EQ(read_frame(10, top.data(), &w, &h, &d, "x07e"), 0);
    // The "e" file holds rows 0, 2 and 4 of the frame, each of 8 x 3 = 24 bytes.
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(bytes(top.begin() + r * 24, top.begin() + r * 24 + 24),
                  bytes(frames[0].begin() + 2 * r * 24, frames[0].begin() + 2 * r * 24 + 24));

    // Read back, the "o" file is the top field: each pair of lines of the
    // frame comes back swapped.
    c.from = {10, 7, 7, 1, "./x", "", 2, 8, 6, 3};
    c.to = {0, 1, 1, 1, "./b", ".raw", 1, 8, 6, 3};
    c.field = 1;
    ASSERT_EQ(run(c), 0) << log;
    EXPECT_TRUE(logged("./x07o and ./x07e -> ./b1.raw\n")) << log;
    bytes swapped;
    for (int r = 0; r < 6; ++r) {
        const auto line = frames[0].begin() + (r ^ 1) * 24;
        swapped.insert(swapped.end(), line, line + 24);
    }
    EXPECT_EQ(read_file("b1.raw"), swapped);
}

TEST_F(Engine, RotationIsSkippedOrRefusedForVideoSources)
{
    auto frames = make_frames("a", 1, 1, 8 * 6 * 2);
    command_settings c = raw_command(1, 1);
    c.from.format = 12;
    c.to.format = 12;
    c.to.depth = 2;
    // From format 12 to 12 the rotation is passed over without a word, and the output equals the
    // source.
    c.rotate180 = 1;
    ASSERT_EQ(run(c), 0) << log;
    EXPECT_EQ(read_file("b1.raw"), frames[0]);
    EXPECT_FALSE(logged("Rotating"));

    // The refusal is only a message. The command still returns 0 and writes the frame, unrotated
    // but with its two fields interlaced.
    c.from.format = 13;  // reaches the rotation, which refuses 4:2:2
    ASSERT_EQ(run(c), 0) << log;
    EXPECT_TRUE(logged("Rotating YUV images is not supported\n"));
    bytes interlaced(frames[0].size());
    interlace(frames[0].data(), interlaced.data(), 8, 6, 2);
    EXPECT_EQ(read_file("b1.raw"), interlaced);
}

TEST_F(Engine, IconsAndHighDefinitionFraming)
{
    auto frames = make_frames("a", 1, 1, 720 * 486 * 3);
    command_settings c = raw_command(1, 1);
    c.from.width = c.to.width = 720;
    c.from.height = c.to.height = 486;
    // The icon's letter goes before the final dot of the base, so "./b." gives b.01.raw for the
    // frame and bi.01.raw for its icon.
    c.to.base = "./b.";
    c.to.pad = 2;
    c.short_hd = 1;
    c.tall_hd = 1;
    c.make_icon = 1;
    ASSERT_EQ(run(c), 0) << log;
    const bytes hd = read_file("b.01.raw");
    ASSERT_EQ(hd.size(), 720u * 1080 * 3);
    // With both settings on, the picture starts after 45 black rows. Row 45 cannot be black by
    // chance, because noise contains no zero bytes.
    EXPECT_EQ(bytes(hd.begin(), hd.begin() + 720 * 45 * 3), bytes(720 * 45 * 3, 0));
    EXPECT_NE(bytes(hd.begin() + 720 * 45 * 3, hd.begin() + 720 * 46 * 3), bytes(720 * 3, 0));
    // The icon is a fifth of the framed picture each way: 720 x 1080 becomes 144 x 216.
    EXPECT_EQ(read_file("bi.01.raw").size(), 144u * 216 * 3);
}

TEST_F(Engine, AMissingSourceFrameStopsTheCommand)
{
    // Frames 1 and 3 exist and 2 does not. Frame 1 must be finished and its source removed, while
    // frame 3 must be left alone rather than processed after the gap.
    make_frames("a", 1, 1, 8 * 6 * 3);
    make_frames("a", 3, 3, 8 * 6 * 3);
    command_settings c = raw_command(1, 3);
    c.rotate180 = 1;
    c.delete_source = 1;
    EXPECT_EQ(run(c), -1);
    EXPECT_TRUE(logged("Can't open ./a2.raw\n"));
    EXPECT_EQ(files_in("."), (std::set<std::string>{"a3.raw", "b1.raw"}));
}

TEST_F(Engine, SourcesAreRemovedOnlyAfterTheirFrameWasWritten)
{
    auto frames = make_frames("a", 1, 1, 8 * 6 * 3);
    command_settings c = raw_command(1, 1);
    c.rotate180 = 1;
    c.delete_source = 1;
    // The folder does not exist, so the write fails after the source has been read. Deleting the
    // source then would lose the only copy.
    c.to.base = "./missing/b";
    EXPECT_EQ(run(c), -1);
    EXPECT_TRUE(logged("Can't open ./missing/b1.raw for writing\n"));
    EXPECT_EQ(read_file("a1.raw"), frames[0]);

    // A source written over as its own destination is the result now.
    c.to.base = "./a";
    c.verbose = 1;
    ASSERT_EQ(run(c), 0) << log;
    EXPECT_TRUE(logged("Not removing ./a1.raw: it was written as the destination\n"));
    bytes turned(frames[0].size());
    rotate_image_180(frames[0].data(), turned.data(), 8, 6, 3);
    EXPECT_EQ(read_file("a1.raw"), turned);

    c.to.base = "./b";
    ASSERT_EQ(run(c), 0) << log;
    EXPECT_TRUE(logged("Removed ./a1.raw\n"));
    EXPECT_EQ(files_in("."), (std::set<std::string>{"b1.raw"}));
}

// Adds a temporary folder inside the working one, so that a test can see whether a transfer left
// files behind. The copy program is a local one named through ORVEX_RCP_COMMAND, so no network is
// needed.
class RemoteCopy : public Engine {
protected:
    void SetUp() override
    {
        // Has to come first, because it enters the working directory in which tmp is then created.
        Engine::SetUp();
        std::filesystem::create_directory("tmp");
        const char* old = std::getenv("TMPDIR");
        // A variable that was not set is remembered apart from an empty one, so that TearDown can
        // restore either state. The value is copied because setenv may invalidate the pointer that
        // getenv returned.
        had_tmpdir = old != nullptr;
        old_tmpdir = old ? old : "";
        setenv("TMPDIR", (dir.path() + "/tmp").c_str(), 1);
    }
    void TearDown() override
    {
        if (had_tmpdir)
            setenv("TMPDIR", old_tmpdir.c_str(), 1);
        else
            unsetenv("TMPDIR");
        unsetenv("ORVEX_RCP_COMMAND");
        Engine::TearDown();
    }
    bool had_tmpdir = false;
    std::string old_tmpdir;
};

TEST_F(RemoteCopy, SendsThroughTemporaryFilesWithoutAShell)
{
    // The variable may hold options as well as the program's name.
    setenv("ORVEX_RCP_COMMAND", "cp -p", 1);
    auto frames = make_frames("a", 1, 2, 8 * 6 * 3);
    std::filesystem::create_directory("far away");
    command_settings c = raw_command();
    // Spaces, a semicolon and $( ) all have a meaning to a shell. If one saw this name, it would
    // split it or run the touch commands; here the whole text must end up as the name of a file.
    c.to.base = "./far away/b;touch pwned $(touch pwned2) ";
    c.use_rcp = 1;
    c.verbose = 1;
    ASSERT_EQ(run(c), 0) << log;
    EXPECT_EQ(read_file("far away/b;touch pwned $(touch pwned2) 1.raw"), frames[0]);
    EXPECT_EQ(read_file("far away/b;touch pwned $(touch pwned2) 2.raw"), frames[1]);
    // Neither pwned nor pwned2 is listed, so no part of the name was run as a command.
    EXPECT_EQ(files_in("."), (std::set<std::string>{"a1.raw", "a2.raw", "far away", "tmp"}));
    EXPECT_TRUE(files_in("tmp").empty());
    EXPECT_TRUE(logged(dir.path() + "/tmp/ORVEX"));
}

TEST_F(RemoteCopy, FetchesSourcesNamedWithAHost)
{
    setenv("ORVEX_RCP_COMMAND", "cp", 1);
    // The colon marks the source as remote. A local directory of that very name lets cp stand in
    // for the network copy.
    std::filesystem::create_directory("host:");
    auto frames = make_frames("host:/a", 1, 2, 8 * 6 * 3);
    command_settings c = raw_command();
    c.from.base = "./host:/a";
    c.use_rcp = 1;
    c.rotate180 = 1;
    ASSERT_EQ(run(c), 0) << log;
    // The second frame is the one compared, which shows that the fetch is repeated for each frame.
    bytes turned(frames[1].size());
    rotate_image_180(frames[1].data(), turned.data(), 8, 6, 3);
    EXPECT_EQ(read_file("b2.raw"), turned);
    EXPECT_TRUE(files_in("tmp").empty());
}

// Names that a copy program would take for its options arrive as files, in
// both directions.  The stand-in program records its words, then copies.
TEST_F(RemoteCopy, NamesThatLookLikeOptionsStayNames)
{
    const std::string words = dir.path() + "/words";
    const std::string program = dir.path() + "/record_and_copy";
    // Appends each argument on a line of its own and then hands the same arguments to cp. The
    // quoted "$@" keeps a name containing spaces as one word.
    const std::string script = "#!/bin/sh\nprintf '%s\\n' \"$@\" >>" + words + "\nexec /bin/cp \"$@\"\n";
    write_file(program, bytes(script.begin(), script.end()));
    // The program is started directly, so the script must be executable.
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);
    setenv("ORVEX_RCP_COMMAND", (program + " -p").c_str(), 1);

    // Sending to -oProxyCommand=...; then fetching from a host named -far.
    auto frames = make_frames("a", 1, 1, 8 * 6 * 3);
    command_settings send = raw_command(1, 1);
    // Without protection, a copy program would take a name with this leading dash as an option.
    send.to.base = "-oProxyCommand=touch pwned;b";
    send.use_rcp = 1;
    ASSERT_EQ(run(send), 0) << log;
    EXPECT_EQ(read_file("-oProxyCommand=touch pwned;b1.raw"), frames[0]);

    std::filesystem::create_directory("-far:");
    frames = make_frames("-far:/c", 1, 1, 8 * 6 * 3);
    command_settings fetch = raw_command(1, 1);
    fetch.from.base = "-far:/c";
    fetch.to.base = "d";
    fetch.use_rcp = 1;
    fetch.rotate180 = 1;
    ASSERT_EQ(run(fetch), 0) << log;
    bytes turned(frames[0].size());
    rotate_image_180(frames[0].data(), turned.data(), 8, 6, 3);
    EXPECT_EQ(read_file("d1.raw"), turned);

    // Each call: the program's own word, then two names.
    const bytes recorded = read_file(words);
    std::istringstream lines(std::string(recorded.begin(), recorded.end()));
    std::vector<std::string> seen;
    for (std::string line; std::getline(lines, line);)
        seen.push_back(line);
    // Two transfers were made, one out and one in, with three words for each.
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[0], "-p");
    // The "./" put in front keeps the meaning of the path and hides the dash. When sending, the
    // remote name is the last word; when fetching, it is the middle one, at index 4.
    EXPECT_EQ(seen[2], "./-oProxyCommand=touch pwned;b1.raw");
    EXPECT_EQ(seen[3], "-p");
    EXPECT_EQ(seen[4], "./-far:/c1.raw");
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // Indexes 0 and 3 are the program's own -p, the only words that may begin with a dash.
        if (i % 3 != 0) {
            EXPECT_NE(seen[i][0], '-') << seen[i];
        }
    }
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_TRUE(files_in("tmp").empty());
}

TEST_F(RemoteCopy, AFailedTransferStopsAndLeavesNoTemporaryFile)
{
    // The program false does nothing and exits with 1. The raw wait status keeps the exit code in
    // its high byte, so one message shows 256 and the other shows 1.
    setenv("ORVEX_RCP_COMMAND", "false", 1);
    make_frames("a", 1, 1, 8 * 6 * 3);
    command_settings c = raw_command(1, 1);
    c.use_rcp = 1;
    EXPECT_EQ(run(c), -1);
    EXPECT_TRUE(logged("Attempted to perform the following command which transfers a local image to a remote "
                       "machine, but it failed with a return value of 256:\n\tfalse " +
                       dir.path() + "/tmp/ORVEX"));
    EXPECT_TRUE(logged("Error in transfer from SGI to remote machine: false exited with status 1\n")) << log;
    EXPECT_TRUE(files_in("tmp").empty());

    // The source is now remote, so the same failure is met while fetching, before there is any
    // frame to process.
    c.from.base = "far:a";
    EXPECT_EQ(run(c), -1);
    EXPECT_TRUE(logged("The command returned the value 256.\n\tfalse far:a1.raw " + dir.path() + "/tmp/ORVEX"));
    EXPECT_TRUE(logged("Error in transfer from remote device to SGI: false exited with status 1\n")) << log;
    EXPECT_TRUE(files_in("tmp").empty());

    // A copy program ended by a signal says so.
    const std::string script = "#!/bin/sh\nkill $$\n";
    write_file("killed", bytes(script.begin(), script.end()));
    chmod("killed", 0755);
    setenv("ORVEX_RCP_COMMAND", (dir.path() + "/killed").c_str(), 1);
    // The command still has the remote source set above, so this failure too belongs to the
    // fetching side.
    EXPECT_EQ(run(c), -1);
    EXPECT_TRUE(logged("Error in transfer from remote device to SGI: " + dir.path() +
                       "/killed was ended by signal 15 (Terminated)\n"))
        << log;
}

TEST_F(Engine, WaitingForFilesEndsWhenTheUserAsksToStop)
{
    make_frames("a", 1, 2, 8 * 6 * 3);
    // The file is there before the command starts, so the wait for frame 3 ends instead of lasting
    // until a file appears.
    write_file("stop", {});
    command_settings c = raw_command(1, 5);
    c.to.format = 14;
    c.to.ext = ".y";
    c.wait = 1;
    // Stopping on request counts as success. Frame 2, already present when the wait ended, is
    // still converted, and the stop file itself is not removed.
    ASSERT_EQ(run(c), 0) << log;
    EXPECT_TRUE(logged("waiting for ./a3.raw  Create a file named stop to abort gracefully.\n"
                       "./a3.raw isn't there. Stopping, but first ORVEX will try to process ./a2.raw\n"));
    EXPECT_EQ(files_in("."), (std::set<std::string>{"a1.raw", "a2.raw", "b1.y", "b2.y", "stop"}));
}

TEST_F(Engine, DevicesAndTapesThatCannotBeReachedFailTheCommand)
{
    command_settings c = raw_command();
    // Nothing named ./a exists in the fresh working directory, so both this open and the device
    // open below must fail.
    c.from.format = 23;
    EXPECT_NE(run(c), 0);
    EXPECT_TRUE(logged("Can't open input tape or file ./a\n"));

    c = raw_command();
    c.from.format = 17;
    c.ddr_mode_625 = 1;
    EXPECT_NE(run(c), 0);
    EXPECT_TRUE(logged("Can't open device: ./a\nUnable to open device ./a\nunable to go to frame 1 on the DDR\n"));
    EXPECT_TRUE(logged(" 17 1 2 1 ./a "));  // the line keeps the code the window shows

    // The source frame exists this time, which leaves the destination as the part that cannot be
    // reached.
    make_frames("a", 1, 1, 8 * 6 * 3);
    c = raw_command(1, 1);
    c.to.format = 20;
    EXPECT_NE(run(c), 0);
    EXPECT_TRUE(logged("Could not open QuickFrame at ./b\n"));
}

}  // namespace

}  // namespace command_engine_test
