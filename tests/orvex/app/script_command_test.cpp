#include <orvex/app/format_table.h>
#include <orvex/app/frame_io.h>
#include <orvex/app/script_arguments.h>
#include <orvex/formats/alias_image.h>

#include "outside_tools.h"
#include "spawned_program.h"
#include "test_images.h"
#include "tests/unprivileged.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sys/stat.h>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace script_command_test {

namespace {

using namespace orvex;
using bytes = std::vector<unsigned char>;
using orvex_test::read_file;
using orvex_test::temp_dir;
using orvex_test::write_file;

std::vector<std::string> words_of(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

bool parse(const std::vector<std::string>& words, command_settings* settings, std::string* error)
{
    std::vector<const char*> values;
    for (const std::string& w : words)
        values.push_back(w.c_str());
    return parse_script_arguments(static_cast<int>(values.size()), values.data(), settings, error);
}

command_settings sample_command()
{
    command_settings c;
    c.from = {3, 1, 10, 1, "./in/img.", ".tga", 4, 720, 486, 3};
    c.to = {4, 101, 110, 1, "./out/f", "", 3, 640, 480, 4};
    c.verbose = 1;
    c.delete_source = 1;
    c.field = 3;
    c.resize = 1;
    c.rotate180 = 1;
    return c;
}

TEST(ScriptArguments, TheScriptLineReadsBackToTheSameCommand)
{
    const command_settings c = sample_command();
    std::vector<std::string> words = words_of(script_line(c));
    ASSERT_EQ(words.size(), 33u);
    EXPECT_EQ(words[0], "orvex_command");
    EXPECT_EQ(words[16], "\"\"");
    words.erase(words.begin());

    command_settings back;
    std::string error;
    ASSERT_TRUE(parse(words, &back, &error)) << error;
    EXPECT_EQ(script_line(back), script_line(c));
    EXPECT_EQ(back.to.ext, "");

    // A shell hands "" over as an empty argument.
    words[15] = "";
    ASSERT_TRUE(parse(words, &back, &error)) << error;
    EXPECT_EQ(script_line(back), script_line(c));
}

TEST(ScriptArguments, WrongCountsAndNonNumbersAreRefused)
{
    std::vector<std::string> words = words_of(script_line(sample_command()));
    words.erase(words.begin());
    command_settings settings;
    std::string error;

    std::vector<std::string> short_line(words.begin(), words.end() - 1);
    EXPECT_FALSE(parse(short_line, &settings, &error));
    EXPECT_EQ(error, "expected 32 values, got 31");
    words.push_back("0");
    EXPECT_FALSE(parse(words, &settings, &error));
    words.pop_back();

    struct bad {
        std::size_t index;
        const char* value;
        const char* message;
    };
    const bad cases[] = {
        {0, "tga", "value 1 (from_format) is not a whole number from -2147483648 to 2147483647: \"tga\""},
        {2, "10x", "value 3 (from_end) is not a whole number from -2147483648 to 2147483647: \"10x\""},
        {17, "", "value 18 (to_width) is not a whole number from -2147483648 to 2147483647: \"\""},
        {7, "4294967360", "value 8 (from_width) is not a whole number from -2147483648 to 2147483647: \"4294967360\""},
        {19, "99999999999",
         "value 20 (to_depth) is not a whole number from -2147483648 to 2147483647: \"99999999999\""},
        {16, "-2147483649", "value 17 (to_pad) is not a whole number from -2147483648 to 2147483647: \"-2147483649\""},
        {29, "1.5", "value 30 (field) is not a whole number from -2147483648 to 2147483647: \"1.5\""},
    };
    for (const bad& b : cases) {
        std::vector<std::string> changed = words;
        changed[b.index] = b.value;
        EXPECT_FALSE(parse(changed, &settings, &error));
        EXPECT_EQ(error, b.message);
    }
    // Texts may be anything, and numbers may carry a sign, up to the ends
    // of the int range.
    words[4] = "12";
    words[3] = "-1";
    words[7] = "2147483647";
    words[1] = "-2147483648";
    EXPECT_TRUE(parse(words, &settings, &error));
    EXPECT_EQ(settings.from.base, "12");
    EXPECT_EQ(settings.from.increment, -1);
    EXPECT_EQ(settings.from.width, 2147483647);
    EXPECT_EQ(settings.from.start, -2147483647 - 1);
}

// What orvex_command did: its exit status and what it wrote to each stream.
struct program_run {
    int status = -1;
    std::string out, err;
};

// orvex_command with the arguments, run in dir, where the command's
// relative names lead, its streams written to files there.
Spawn script_command(const std::string& dir, const std::vector<std::string>& arguments)
{
    std::vector<std::string> words = {std::string(ZAM_BINARY_DIR) + "/bin/orvex_command"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return Spawn(words).folder(dir).output(dir + "/.stdout").errors(dir + "/.stderr");
}

// Runs the command that script_command made for dir.
program_run run_in(const std::string& dir, const Spawn& command)
{
    program_run run;
    const int status = RunProgram(command);
    run.status = status < 1000 ? status : -1;
    const std::string out = dir + "/.stdout", err = dir + "/.stderr";
    const bytes o = read_file(out), e = read_file(err);
    run.out.assign(o.begin(), o.end());
    run.err.assign(e.begin(), e.end());
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return run;
}

// file_size_limit, when above 0, is the largest file the program may write.
program_run run_script_command(const std::string& dir, const std::vector<std::string>& arguments,
                               long file_size_limit = 0)
{
    Spawn command = script_command(dir, arguments);
    if (file_size_limit > 0)
        command.fileSizeLimit(file_size_limit);
    return run_in(dir, command);
}

std::vector<std::string> arguments_of(const command_settings& c)
{
    std::vector<std::string> words = words_of(script_line(c));
    words.erase(words.begin());
    return words;
}

TEST(ScriptCommand, RunsACommandWithoutAWindow)
{
    temp_dir dir;
    write_file(dir.file("a1.raw"), bytes(4 * 2 * 3, 200));
    write_file(dir.file("a2.raw"), bytes(4 * 2 * 3, 100));
    command_settings c;
    c.from = {0, 1, 2, 1, "./a", ".raw", 1, 4, 2, 3};
    c.to = {14, 1, 2, 1, "./y", "", 1, 4, 2, 1};
    c.verbose = 1;
    program_run run = run_script_command(dir.path(), arguments_of(c));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "To do the same command in a script, type:\n" + script_line(c) +
                           "Beginning ORVEX command. Please wait.\n./a1.raw -> ./y1\n./a2.raw -> ./y2\nDone\n"
                           "ORVEX command successfully completed.\n");
    EXPECT_EQ(read_file(dir.file("y2")).size(), 8u);

    c.from.end = 3;
    run = run_script_command(dir.path(), arguments_of(c));
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("Can't open ./a3.raw\nORVEX command stopped due to error.\n"), std::string::npos);

    run = run_script_command(dir.path(), {"0", "1"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.find("orvex_command: expected 32 values, got 2\nusage: orvex_command from_format from_start"), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir.file(".orvex_setup")));

    // A number no int holds is refused before anything runs.
    std::vector<std::string> wide = arguments_of(c);
    wide[7] = "4294967360";
    run = run_script_command(dir.path(), wide);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.find("orvex_command: value 8 (from_width) is not a whole number from -2147483648 to 2147483647: "
                           "\"4294967360\"\nusage: orvex_command"),
              0u)
        << run.err;

    // Asked for, the usage goes to standard output, with the format codes.
    run = run_script_command(dir.path(), {"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.find("usage: orvex_command from_format from_start"), 0u);
    EXPECT_NE(run.out.find("   0 Raw RGB                1 SGI RGB"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("  24 A60-Format 625        25 A66-Format 525        26 A66-Format 625\n"),
              std::string::npos);
}

// A frame "from fields" of Alias field files: the "o" file is the top field,
// whose lines are the frame's lines 0, 2, 4, and the progress names it first.
TEST(ScriptCommand, AliasFieldsAreJoinedWithTheOFileOnTop)
{
    temp_dir dir;
    // Each line of each field a grey of its own.
    auto field = [](int first_grey) {
        bytes lines;
        for (int line = 0; line < 3; ++line)
            lines.insert(lines.end(), 4 * 3, static_cast<unsigned char>(first_grey + line));
        return lines;
    };
    const bytes o = field(10), e = field(100);
    ASSERT_EQ(write_alias_image(dir.file("ev.0001o").c_str(), o.data(), 4, 3, 3), 0);
    ASSERT_EQ(write_alias_image(dir.file("ev.0001e").c_str(), e.data(), 4, 3, 3), 0);
    command_settings c;
    c.from = {10, 1, 1, 1, "./ev.", "", 4, 4, 6, 3};
    c.to = {0, 1, 1, 1, "./f.", ".raw", 4, 4, 6, 3};
    c.field = 1;
    c.verbose = 1;
    program_run run = run_script_command(dir.path(), arguments_of(c));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("\n./ev.0001o and ./ev.0001e -> ./f.0001.raw\n"), std::string::npos) << run.err;
    const bytes frame = read_file(dir.file("f.0001.raw"));
    ASSERT_EQ(frame.size(), 4u * 6 * 3);
    for (int line = 0; line < 6; ++line) {
        const bytes& from = line % 2 == 0 ? o : e;
        EXPECT_EQ(bytes(frame.begin() + line * 12, frame.begin() + line * 12 + 12),
                  bytes(from.begin() + line / 2 * 12, from.begin() + line / 2 * 12 + 12))
            << "line " << line;
    }
}

// A GIF of 2 x 1 pixels, black then white, whose raster holds the three-bit
// codes clear (4), 0, raster_code and end (5).  With 1 it is a good picture;
// with 7, past the decoder's table, it is damaged.
bytes two_pixel_gif(unsigned char raster_code)
{
    const unsigned long codes = 4u | 0u << 3 | static_cast<unsigned long>(raster_code) << 6 | 5u << 9;
    return {'G', 'I', 'F', '8', '9', 'a', 2, 0, 1, 0, 0x80, 0, 0,
            0, 0, 0, 255, 255, 255,
            ',', 0, 0, 0, 0, 2, 0, 1, 0, 0,
            2, 2, static_cast<unsigned char>(codes), static_cast<unsigned char>(codes >> 8), 0,
            ';'};
}

TEST(ScriptCommand, ADamagedGifIsNeitherConvertedNorDeleted)
{
    temp_dir dir;
    write_file(dir.file("g1.gif"), two_pixel_gif(1));
    write_file(dir.file("g2.gif"), two_pixel_gif(7));
    command_settings c;
    c.from = {6, 1, 2, 1, "./g", ".gif", 1, 2, 1, 3};
    c.to = {0, 1, 2, 1, "./r", ".raw", 1, 2, 1, 3};
    c.delete_source = 1;
    program_run run = run_script_command(dir.path(), arguments_of(c));
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("Code 7 too large for 6\n"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("ORVEX command stopped due to error.\n"), std::string::npos) << run.err;
    EXPECT_EQ(read_file(dir.file("r1.raw")), (bytes{0, 0, 0, 255, 255, 255}));
    EXPECT_FALSE(std::filesystem::exists(dir.file("g1.gif")));
    EXPECT_EQ(read_file(dir.file("g2.gif")), two_pixel_gif(7));
    EXPECT_FALSE(std::filesystem::exists(dir.file("r2.raw")));
}

// Every file format of the dispatch, into and out of through orvex_command
// as a script would convert: raw RGB frames go into the format and come back
// to raw RGB.  The file in between is read by an outside reader where one
// reads the format, and by the layout the format is known to have where
// none does; both it and what comes back are compared with the source.

// A picture the lossy formats keep well: ramps, a soft wave and a flat band
// (runs for the run-length formats), moving with the frame number n.  Grey
// for the Y family, with alpha at depth 4.
bytes picture(int width, int height, int depth, bool grey, int n)
{
    bytes frame;
    frame.reserve(static_cast<std::size_t>(width) * height * depth);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool band = (y + n) % 16 < 3;
            unsigned char v[4] = {static_cast<unsigned char>(band ? 90 : x * 2 + 30 * n),
                                  static_cast<unsigned char>(band ? 150 : y * 255 / height),
                                  static_cast<unsigned char>(128 + 100 * std::sin(x * 0.11 + n) * std::cos(y * 0.07)),
                                  static_cast<unsigned char>(x + y)};
            if (grey)
                v[1] = v[2] = v[0] = static_cast<unsigned char>((x + 3 * y + 50 * n) % 256);
            frame.insert(frame.end(), v, v + depth);
        }
    return frame;
}

// The files of a directory, each with its contents; links are left out.
std::map<std::string, bytes> contents_of(const std::string& directory)
{
    std::map<std::string, bytes> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        if (!entry.is_symlink())
            files[entry.path().filename().string()] = read_file(entry.path().string());
    return files;
}

// Frames 1 to 3 of ./img.NNNN.raw renumbered or copied by a command: each
// frame ends up under its new name, with the source removed when asked, or
// the command is refused before it writes or removes anything.
TEST(ScriptCommand, RenumberingASequenceInPlaceLosesNoFrame)
{
    struct renumbering {
        const char* name;
        const char* to_base;
        int to_start, to_increment, to_pad;
        bool delete_source;
        bool convert;  // through the frame loop, else a plain copy
        // The files afterwards, each by the frame it holds (0: all three
        // sources as they were, the command refused).
        std::map<std::string, int> files;
        const char* message;
        int from_end = 3;
    };
    const std::map<std::string, int> untouched = {{"img.0001.raw", 1}, {"img.0002.raw", 2}, {"img.0003.raw", 3}};
    const renumbering cases[] = {
        {"shifted up, copied and deleted", "./img.", 2, 1, 4, true, false,
         {{"img.0002.raw", 1}, {"img.0003.raw", 2}, {"img.0004.raw", 3}},
         "Taking the frames from the last, so that none is written over before it is read.\n"},
        {"shifted up, converted", "./img.", 2, 1, 4, false, true,
         {{"img.0001.raw", 1}, {"img.0002.raw", 1}, {"img.0003.raw", 2}, {"img.0004.raw", 3}},
         "./img.0003.raw -> ./img.0004.raw\n./img.0002.raw -> ./img.0003.raw\n./img.0001.raw -> ./img.0002.raw\n"},
        // "again" is another name of the folder.
        {"shifted up through another name of the folder", "./again/img.", 2, 1, 4, false, true,
         {{"img.0001.raw", 1}, {"img.0002.raw", 1}, {"img.0003.raw", 2}, {"img.0004.raw", 3}},
         "./img.0001.raw -> ./again/img.0002.raw\n"},
        {"shifted down, converted and deleted", "./img.", 0, 1, 4, true, true,
         {{"img.0000.raw", 1}, {"img.0001.raw", 2}, {"img.0002.raw", 3}}, "Removed ./img.0003.raw\nDone\n"},
        {"reversed in place", "./img.", 3, -1, 4, true, true, untouched,
         "./img.0003.raw would be written before it is read. Stopping.\n"},
        {"a destination increment of 0", "./c.", 2, 0, 4, true, false, untouched,
         "Both ./img.0001.raw and ./img.0002.raw would be written to ./c.0002.raw. Stopping.\n"},
        {"a padding it cannot make", "./c.", 1, 1, 12, true, true, untouched,
         "Padding not supported for 12 digits\nORVEX command stopped due to error.\n"},
        // One frame would go to ./c..raw, a name without its number.
        {"a padding it cannot make, for one frame", "./c.", 1, 1, -1, true, false, untouched,
         "Padding not supported for -1 digits\nORVEX command stopped due to error.\n", 1},
    };
    for (const renumbering& r : cases) {
        SCOPED_TRACE(r.name);
        temp_dir dir;
        std::filesystem::create_directory_symlink(".", dir.file("again"));
        std::vector<bytes> frames;
        for (int n = 1; n <= 3; ++n) {
            frames.push_back(picture(8, 4, 3, false, n));
            write_file(dir.file("img.000" + std::to_string(n) + ".raw"), frames.back());
        }
        command_settings c;
        c.from = {0, 1, r.from_end, 1, "./img.", ".raw", 4, 8, 4, 3};
        c.to = {0, r.to_start, 0, r.to_increment, r.to_base, ".raw", r.to_pad, 8, 4, 3};
        c.verbose = 1;
        c.delete_source = r.delete_source;
        // Framing to the size the frames have changes nothing in them.
        c.resize = r.convert;
        const program_run run = run_script_command(dir.path(), arguments_of(c));

        const bool refused = r.files == untouched;
        EXPECT_EQ(run.status, refused ? 1 : 0) << run.err;
        EXPECT_NE(run.err.find(r.message), std::string::npos) << run.err;
        std::map<std::string, bytes> expected;
        for (const auto& [name, frame] : r.files)
            expected[name] = frames[static_cast<std::size_t>(frame - 1)];
        EXPECT_EQ(contents_of(dir.path()), expected);
    }
}

// Writes frame n of a picture of the given size in the format, as the tool
// would; gives the picture.
bytes write_picture(format_code code, const std::string& name, int width, int height, int depth, int n)
{
    const bytes frame = picture(width, height, depth, image_type_is_y(code) != 0, n);
    bytes scratch(static_cast<std::size_t>(width) * height * 4);
    EXPECT_EQ(new_write_image(code, name.c_str(), frame.data(), width, height, depth, scratch.data()), 0) << name;
    return frame;
}

// A conversion in place whose writes fail, here past the file size a user
// allows ("ulimit -f"), stops with the writer's message and leaves every
// source as it was, with no temporary file beside it.
TEST(ScriptCommand, AConversionThatCannotWriteKeepsItsSources)
{
    {
        // Three frames of 720 x 486 made 640 x 480 under the names they
        // have, with files of at most 20 KiB.
        temp_dir dir;
        for (int n = 1; n <= 3; ++n)
            write_picture(3, dir.file("img.000" + std::to_string(n) + ".tga"), 720, 486, 3, n);
        const std::map<std::string, bytes> before = contents_of(dir.path());
        command_settings c;
        c.from = {3, 1, 3, 1, "./img.", ".tga", 4, 720, 486, 3};
        c.to = {3, 1, 3, 1, "./img.", ".tga", 4, 640, 480, 3};
        c.resize = 1;
        const program_run run = run_script_command(dir.path(), arguments_of(c), 20 * 1024);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("write_targa_image: error writing ./img.0001.tga: File too large\n"
                               "ORVEX command stopped due to error.\n"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(contents_of(dir.path()), before);
    }

    // Every writer, each in place with framing that changes nothing, with
    // files of at most 4 KiB.
    struct writer_case {
        format_code code;
        int size, depth;  // square frames
        const char* message;  // the writer's, for the frame's name ./f1 and the extension
    };
    const writer_case writers[] = {
        {0, 120, 3, "Problem writing raw input file ./f1.raw\n"},
        {1, 120, 3, "write_sgirgb_image: error writing ./f1.rgb: File too large\n"},
        {2, 120, 4, "write_sgirgb_image: error writing ./f1.rgb: File too large\n"},
        {3, 120, 3, "write_targa_image: error writing ./f1.tga: File too large\n"},
        {4, 120, 3, "write_tiff_image: error on write of scanline\n"},
        {5, 120, 3, "Unable to write data for PICT file. Not enough file space?\n"},
        {6, 120, 3, "error writing GIF file\n"},
        {8, 120, 4, "write_rla_image: write to ./f1.rla failed!\n"},
        {9, 120, 3, "Unable to write data for SOFTIMAGE file ./f1.pic. Not enough file space?\n"},
        {10, 120, 3, "write_alias_image: error writing ./f1: File too large\n"},
        {12, 120, 2, "Problem writing raw input file ./f1.yuv\n"},
        {13, 120, 2, "Problem writing raw input file ./f1.yuv\n"},
        {14, 120, 1, "Problem writing raw input file ./f1.y\n"},
        {15, 1024, 1, "Problem writing raw input file ./f1\n"},
        {16, 1024, 1, "Problem writing raw input file ./f1\n"},
    };
    for (const writer_case& w : writers) {
        SCOPED_TRACE(format_entry_of(w.code)->name);
        temp_dir dir;
        const std::string ext = format_entry_of(w.code)->extension;
        write_picture(w.code, dir.file("f1" + ext), w.size, w.size, w.depth, 1);
        const std::map<std::string, bytes> before = contents_of(dir.path());
        command_settings c;
        c.from = {w.code, 1, 1, 1, "./f", ext, 1, w.size, w.size, w.depth};
        c.to = c.from;
        c.resize = 1;
        const program_run run = run_script_command(dir.path(), arguments_of(c), 4096);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(w.message), std::string::npos) << run.err;
        EXPECT_EQ(contents_of(dir.path()), before);
    }
}

// A destination that is a symbolic link is written where the link points,
// and stays a link; a copy that cannot be written keeps both the link and
// the file it points to.
TEST(ScriptCommand, ADestinationThatIsALinkStaysALink)
{
    struct link_case {
        const char* name;
        bool convert;  // through the frame loop, else a plain copy
        long file_size_limit;
        bool written;
    };
    const link_case cases[] = {
        {"a plain copy that cannot be written", false, 4096, false},
        {"a conversion that cannot be written", true, 4096, false},
        {"a plain copy", false, 0, true},
        {"a conversion", true, 0, true},
    };
    for (const link_case& l : cases) {
        SCOPED_TRACE(l.name);
        temp_dir dir;
        std::filesystem::create_directory(dir.file("store"));
        for (int n = 1; n <= 2; ++n)
            write_picture(3, dir.file("img." + std::to_string(n) + ".tga"), 64, 48, 3, n);
        write_picture(3, dir.file("store/kept.tga"), 64, 48, 3, 3);
        // One link to a file that is there, one to a file not there yet.
        std::filesystem::create_symlink("store/kept.tga", dir.file("out.1.tga"));
        std::filesystem::create_symlink("store/new.tga", dir.file("out.2.tga"));
        const std::map<std::string, bytes> stored = contents_of(dir.file("store"));

        command_settings c;
        c.from = {3, 1, 2, 1, "./img.", ".tga", 1, 64, 48, 3};
        c.to = {3, 1, 2, 1, "./out.", ".tga", 1, 64, 48, 3};
        c.resize = l.convert;
        const program_run run = run_script_command(dir.path(), arguments_of(c), l.file_size_limit);
        EXPECT_EQ(run.status, l.written ? 0 : 1) << run.err;
        EXPECT_EQ(std::filesystem::read_symlink(dir.file("out.1.tga")), "store/kept.tga");
        EXPECT_EQ(std::filesystem::read_symlink(dir.file("out.2.tga")), "store/new.tga");
        // The frames are written as the source files hold them.
        const std::map<std::string, bytes> written = {{"kept.tga", read_file(dir.file("img.1.tga"))},
                                                      {"new.tga", read_file(dir.file("img.2.tga"))}};
        EXPECT_EQ(contents_of(dir.file("store")), l.written ? written : stored);
    }
}

// A destination that is there is replaced by a file with its owner, group
// and permission bits, by the plain copy and by a converting writer alike,
// as a file written in place would keep them.  Only root gives a file to
// another user; a user keeps a group of theirs, and a file whose owner and
// group they may not set is written all the same, as their own.
TEST(ScriptCommand, AReplacedFileKeepsItsOwnerAndGroup)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root may make files of other users";
    if (!Unprivileged::possible())
        GTEST_SKIP() << "this root cannot take the ids of another user";
    constexpr uid_t user = Unprivileged::id;
    constexpr gid_t users_group = 23456;  // a supplementary group of the user
    struct owner_case {
        const char* name;
        bool convert;       // through the frame loop, else a plain copy
        bool unprivileged;  // run as the user, a member of users_group
        uid_t uid;          // the destination's before and after
        gid_t gid;
        mode_t mode;
        uid_t kept_uid;
        gid_t kept_gid;
    };
    const owner_case cases[] = {
        {"root, a plain copy", false, false, 12345, 34567, 0640, 12345, 34567},
        {"root, a conversion", true, false, 12345, 34567, 0604, 12345, 34567},
        {"a user's group, a plain copy", false, true, user, users_group, 0660, user, users_group},
        {"a user's group, a conversion", true, true, user, users_group, 0660, user, users_group},
        {"another's file, a plain copy", false, true, 12345, 34567, 0666, user, user},
        {"another's file, a conversion", true, true, 12345, 34567, 0666, user, user},
    };
    for (const owner_case& o : cases) {
        SCOPED_TRACE(o.name);
        temp_dir dir;
        write_picture(3, dir.file("img.1.tga"), 64, 48, 3, 1);
        write_picture(3, dir.file("out.1.tga"), 64, 48, 3, 2);
        ASSERT_EQ(chown(dir.file("out.1.tga").c_str(), o.uid, o.gid), 0);
        ASSERT_EQ(chmod(dir.file("out.1.tga").c_str(), o.mode), 0);

        command_settings c;
        c.from = {3, 1, 1, 1, "./img.", ".tga", 1, 64, 48, 3};
        c.to = {3, 1, 1, 1, "./out.", ".tga", 1, 64, 48, 3};
        c.resize = o.convert;
        Spawn command = script_command(dir.path(), arguments_of(c));
        if (o.unprivileged) {
            ASSERT_EQ(chown(dir.path().c_str(), user, user), 0);
            command.user(user, user, {users_group});
        }
        const program_run run = run_in(dir.path(), command);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(read_file(dir.file("out.1.tga")), read_file(dir.file("img.1.tga")));
        struct stat replaced{};
        ASSERT_EQ(stat(dir.file("out.1.tga").c_str(), &replaced), 0);
        EXPECT_EQ(replaced.st_uid, o.kept_uid);
        EXPECT_EQ(replaced.st_gid, o.kept_gid);
        EXPECT_EQ(replaced.st_mode & 07777, o.mode);
        EXPECT_EQ(contents_of(dir.path()).size(), 2u) << "a temporary is left beside the files";
    }
}

// Frames 1 and 2 of ./imgi.NNNN.tga converted with icons: each frame's icon
// is its destination's name with an "i" before the number.  A command whose
// icons would be written over a source, a frame or another icon is refused
// before it writes anything.
TEST(ScriptCommand, IconsAreNeverWrittenOverSourcesFramesOrIcons)
{
    struct icon_case {
        const char* name;
        const char* to_base;
        int to_start;
        // Links made first: each name, and where it leads.
        std::map<std::string, std::string> links;
        const char* message;  // empty when the command runs
    };
    const icon_case cases[] = {
        {"the icons of img.* are the sources", "./img.", 1, {},
         "The icon of ./img.0001.tga would be written over the source ./imgi.0001.tga. Stopping.\n"},
        {"an icon is the next frame's source", "./img.", 2, {},
         "The icon of ./img.0002.tga would be written over the source ./imgi.0002.tga. Stopping.\n"},
        {"an icon is another frame", "./out.", 1, {{"outi.0001.tga", "out.0002.tga"}},
         "The icon of ./out.0001.tga would be written over ./out.0002.tga. Stopping.\n"},
        {"an icon is another icon", "./out.", 1, {{"outi.0002.tga", "outi.0001.tga"}},
         "The icon of ./out.0002.tga would be written over ./outi.0001.tga. Stopping.\n"},
        {"icons beside their frames", "./out.", 1, {}, ""},
    };
    for (const icon_case& i : cases) {
        SCOPED_TRACE(i.name);
        temp_dir dir;
        for (int n = 1; n <= 2; ++n)
            write_picture(3, dir.file("imgi.000" + std::to_string(n) + ".tga"), 100, 60, 3, n);
        for (const auto& [name, target] : i.links)
            std::filesystem::create_symlink(target, dir.file(name));
        const std::map<std::string, bytes> before = contents_of(dir.path());
        command_settings c;
        c.from = {3, 1, 2, 1, "./imgi.", ".tga", 4, 100, 60, 3};
        c.to = {3, i.to_start, 0, 1, i.to_base, ".tga", 4, 100, 60, 3};
        c.make_icon = 1;
        const program_run run = run_script_command(dir.path(), arguments_of(c));
        if (*i.message == '\0') {
            EXPECT_EQ(run.status, 0) << run.err;
            std::map<std::string, bytes> after = contents_of(dir.path());
            EXPECT_EQ(after.size(), 6u);
            for (const auto& [name, content] : before)
                EXPECT_EQ(after[name], content) << name;
            // 20 x 12 pixels: an icon a fifth of its frame's size.
            EXPECT_EQ(read_file(dir.file("outi.0002.tga")).size(), 18u + 20 * 12 * 3);
            continue;
        }
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(i.message), std::string::npos) << run.err;
        EXPECT_EQ(contents_of(dir.path()), before);
        for (const auto& [name, target] : i.links)
            EXPECT_EQ(std::filesystem::read_symlink(dir.file(name)), target);
    }
}

double psnr(const bytes& a, const bytes& b)
{
    if (a.size() != b.size() || a.empty())
        return 0;
    double squares = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        squares += (a[i] - b[i]) * (a[i] - b[i]);
    return squares == 0 ? INFINITY : 10 * std::log10(255.0 * 255.0 * a.size() / squares);
}

// What an outside reader makes of a file of width x height pixels: the
// pixels in the source's layout, or nothing when the reader fails.
using outside_reader = std::function<bytes(const std::string& file, int width, int height)>;

outside_reader magick(const std::string& coder, const std::string& map)
{
    return [=](const std::string& file, int, int) {
        return orvex_test::magick_pixels(coder + file, map, {"-auto-orient"});
    };
}

// GIF files carry the writer's gamma of 1 / 1.7, which the tool's reader
// undoes: so does this one.
bytes gif_pixels(const std::string& file, int, int)
{
    bytes pixels = orvex_test::magick_pixels(file, "rgb");
    for (unsigned char& v : pixels)
        v = static_cast<unsigned char>(std::floor(std::pow(v / 255.0, 1.7) * 255.0 + 0.5));
    return pixels;
}

// netpbm's reader of 4:2:2 files (Cb Y Cr Y); the frame's lines may be held
// field after field, the top field first.
outside_reader netpbm_yuv(bool fields)
{
    return [=](const std::string& file, int width, int height) -> bytes {
        temp_dir dir;
        orvex_test::netpbm_image image;
        if (orvex_test::run_tool({"/usr/bin/yuvtoppm", std::to_string(width), std::to_string(height), file},
                                 dir.file("yuv.ppm")) != 0 ||
            !orvex_test::read_netpbm(dir.file("yuv.ppm"), &image))
            return {};
        if (!fields)
            return image.samples;
        bytes lines(image.samples.size());
        const std::size_t row = static_cast<std::size_t>(width) * 3;
        const int first_field = (height + 1) / 2;
        for (int r = 0; r < height; ++r) {
            const int line = r < first_field ? 2 * r : 2 * (r - first_field) + 1;
            std::copy_n(image.samples.begin() + static_cast<long>(r * row), row,
                        lines.begin() + static_cast<long>(line * row));
        }
        return lines;
    };
}

// OpenImageIO's reading of the colour channels.
bytes openimageio_rgb(const std::string& file, int, int)
{
    temp_dir dir;
    orvex_test::netpbm_image image;
    if (orvex_test::run_tool({"/usr/bin/oiiotool", "--threads", "1", file, "--ch", "R,G,B", "-o", dir.file("o.ppm")}) !=
            0 ||
        !orvex_test::read_netpbm(dir.file("o.ppm"), &image))
        return {};
    return image.samples;
}

// Video-range luma (16 to 235) of a Y-family file, one byte a pixel, widened
// to the full range as grey RGB; a Kodak file holds its rows in pairs,
// pixel by pixel, the lower row first.
outside_reader luma_as_grey(bool row_pairs)
{
    return [=](const std::string& file, int width, int height) -> bytes {
        const bytes luma = read_file(file);
        if (luma.size() != static_cast<std::size_t>(width) * height)
            return {};
        bytes grey;
        grey.reserve(luma.size() * 3);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::size_t at = row_pairs ? static_cast<std::size_t>(y / 2) * 2 * width + 2 * x + (y % 2 == 0)
                                                 : static_cast<std::size_t>(y) * width + x;
                const long v = std::lround((luma[at] - 16) * 255.0 / 219.0);
                grey.insert(grey.end(), 3, static_cast<unsigned char>(std::clamp(v, 0L, 255L)));
            }
        return grey;
    };
}

struct format_round_trip {
    format_code code;
    int depth;  // of the raw frames on both sides
    outside_reader outside;  // null where no outside reader reads the format
    // Infinite where the pixels must come back exactly; else the least PSNR
    // in dB (the picture gives about 32 for GIF, 40 for YUV and 51 for Y).
    double least_psnr;
    const char* needs;  // the outside reader's program
};

TEST(ScriptCommand, EveryFileFormatConvertsInAndOut)
{
    const double exact = INFINITY;
    const format_round_trip formats[] = {
        {1, 3, magick("sgi:", "rgb"), exact, "/usr/bin/convert"},
        {2, 4, magick("sgi:", "rgba"), exact, "/usr/bin/convert"},
        {3, 3, magick("tga:", "rgb"), exact, "/usr/bin/convert"},
        {3, 4, magick("tga:", "rgba"), exact, "/usr/bin/convert"},
        {4, 3, magick("tiff:", "rgb"), exact, "/usr/bin/convert"},
        {5, 3, magick("pict:", "rgb"), exact, "/usr/bin/convert"},
        {6, 3, gif_pixels, 30, "/usr/bin/convert"},
        // The outside readers of RLA decode pixels only with the bit counts
        // that this layout leaves zero, and ImageMagick's reader of Alias
        // files reads none (the Alias tests use ffmpeg's where installed).
        {8, 3, nullptr, exact, ""},
        {8, 4, nullptr, exact, ""},
        {9, 3, openimageio_rgb, exact, "/usr/bin/oiiotool"},
        {9, 4, nullptr, exact, ""},
        {10, 3, nullptr, exact, ""},
        {12, 3, netpbm_yuv(false), 36, "/usr/bin/yuvtoppm"},
        {13, 3, netpbm_yuv(true), 36, "/usr/bin/yuvtoppm"},
        {14, 3, luma_as_grey(false), 45, ""},
        {15, 3, luma_as_grey(false), 45, ""},
        {16, 3, luma_as_grey(true), 45, ""},
    };
    for (const format_round_trip& f : formats) {
        const char* name = format_entry_of(f.code)->name;
        SCOPED_TRACE(std::string(name) + " at depth " + std::to_string(f.depth));
        const bool camera = f.code == 15 || f.code == 16;
        const bool grey = image_type_is_y(f.code);
        const int width = camera ? 1024 : 80, height = camera ? 1024 : 48;
        temp_dir dir;
        std::vector<bytes> sources;
        for (int n = 1; n <= 2; ++n) {
            sources.push_back(picture(width, height, f.depth, grey, n));
            write_file(dir.file("src" + std::to_string(n) + ".raw"), sources.back());
        }
        const std::string ext = format_entry_of(f.code)->extension;
        const std::string w = std::to_string(width), h = std::to_string(height), d = std::to_string(f.depth);
        const std::vector<std::string> modes(12, "0");
        std::vector<std::string> into = {"0", "1", "2", "1", "./src", ".raw", "1", w, h, d,
                                         std::to_string(f.code), "1", "2", "1", "./f", ext, "1", w, h, d};
        into.insert(into.end(), modes.begin(), modes.end());
        program_run run = run_script_command(dir.path(), into);
        ASSERT_EQ(run.status, 0) << run.err;

        std::vector<std::string> back = {std::to_string(f.code), "1", "2", "1", "./f", ext, "1", w, h, d,
                                         "0", "1", "2", "1", "./back", ".raw", "1", w, h, d};
        back.insert(back.end(), modes.begin(), modes.end());
        run = run_script_command(dir.path(), back);
        ASSERT_EQ(run.status, 0) << run.err;

        for (int n = 1; n <= 2; ++n) {
            const bytes& source = sources[n - 1];
            const bytes returned = read_file(dir.file("back" + std::to_string(n) + ".raw"));
            if (f.least_psnr == exact)
                EXPECT_TRUE(returned == source) << "frame " << n << " came back changed";
            else
                EXPECT_GE(psnr(returned, source), f.least_psnr) << "frame " << n;

            if (!f.outside || (*f.needs != '\0' && !orvex_test::tool_exists(f.needs)))
                continue;
            const bytes seen = f.outside(dir.file("f" + std::to_string(n) + ext), width, height);
            if (f.least_psnr == exact)
                EXPECT_TRUE(seen == source) << "the outside reader sees other pixels in frame " << n;
            else
                EXPECT_GE(psnr(seen, returned), 45) << "the outside reader decodes frame " << n << " otherwise";
        }
    }
}

}  // namespace

}  // namespace script_command_test
