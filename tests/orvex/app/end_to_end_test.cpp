// Whole commands of the tool as a user gives them: a setup file restored in
// the window, Start pressed, and the same command repeated by orvex_command,
// with the files checked by outside tools.
#include "main_window_session.h"

#include <orvex/app/command_settings.h>
#include <orvex/app/frame_io.h>

#include "error_capture.h"
#include "outside_tools.h"
#include "spawned_program.h"
#include "temporary_folder.h"

#include <Xm/MessageB.h>

#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace end_to_end_test {

namespace {

using bytes = std::vector<unsigned char>;
using orvex_test::read_file;
using orvex_test::tool_exists;
using orvex_test::write_file;

// Runs a program by full path under timeout, in the working directory; gives
// its exit status and everything it wrote.
struct tool_run {
    // Stays -1 when the run gives no usable exit status, so a check for 0 cannot pass by default.
    int status = -1;
    std::string output;
};

// The output goes through a temporary file, with standard output and error together, because some
// tools report on one and some on the other. A command running longer than 120 seconds is ended by
// timeout, which then exits with 124.
tool_run run_capturing(const std::vector<std::string>& command)
{
    std::vector<std::string> words = {"/usr/bin/timeout", "120"};
    words.insert(words.end(), command.begin(), command.end());
    std::string name = TemporaryName("orvex_tool_");
    // mkstemp creates the file and writes its final name into the buffer. Only the name is needed
    // from here on, so the descriptor is closed at once.
    close(mkstemp(name.data()));
    tool_run run;
    const int status = RunProgram(Spawn(words).outputAndErrors(name));
    // Results from 1000 up are not taken as exit statuses and become -1.
    run.status = status < 1000 ? status : -1;
    const bytes text = read_file(name);
    unlink(name.c_str());
    run.output.assign(text.begin(), text.end());
    return run;
}

const char* const convert = "/usr/bin/convert";
const char* const compare = "/usr/bin/compare";
const char* const tiffinfo = "/usr/bin/tiffinfo";

// The window, with ten Targa frames ./in/img.0001.tga to img.0010.tga made
// by ImageMagick from the pictures ./ref/img.0001.ppm ..., and the setup file
// that converts them to TIFF.  ImageMagick stores Targa rows in the order it
// holds them and only labels the origin, so the bottom-up frames (the odd
// ones) are made of the flipped picture and the others are labelled top-down.
class EndToEnd : public orvex_test::main_window_session {
protected:
    void SetUp() override
    {
        main_window_session::SetUp();
        // A skip or failure in the base class returns only from its own SetUp, so it has to be
        // looked for here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char* tool : {convert, compare, tiffinfo})
            if (!tool_exists(tool))
                GTEST_SKIP() << tool << " is not installed";
        for (const char* directory : {"in", "out", "ref"})
            std::filesystem::create_directory(directory);
        for (int n = 1; n <= 10; ++n) {
            bytes rgb(720 * 486 * 3);
            for (int y = 0; y < 486; ++y)
                for (int x = 0; x < 720; ++x) {
                    unsigned char* p = &rgb[(static_cast<std::size_t>(y) * 720 + x) * 3];
                    // Red rises from 0 at the left edge to 255 at x = 719, green moves on by 20
                    // from frame to frame, and blue is a checkerboard of 30 pixel squares that
                    // swaps with each frame. The top left pixel of frame 1 is 0, 20, 230 and that
                    // of frame 2 is 0, 40, 25, so mixed-up frames, flipped rows and swapped
                    // channels show up as differences.
                    p[0] = static_cast<unsigned char>(x * 255 / 719);
                    p[1] = static_cast<unsigned char>((y + 20 * n) % 256);
                    p[2] = ((x / 30 + y / 30 + n) % 2) ? 230 : 25;
                }
            ASSERT_TRUE(orvex_test::write_ppm(picture(n), 720, 486, rgb));
            ASSERT_EQ(orvex_test::run_tool({convert, picture(n), n % 2 ? "-flip" : "-orient", n % 2 ? "+repage" : "TopLeft",
                                            source(n)}),
                      0);
            // Byte 17 of a Targa header is the image descriptor, whose bit 0x20 means that the
            // first row stored is the top one. This makes sure the frames really cover both
            // origins before a test relies on it.
            ASSERT_EQ(read_file(source(n))[17] & 0x20, n % 2 ? 0 : 0x20);
        }
        write_setup(setup_text(command()));
    }

    static orvex::command_settings command()
    {
        orvex::command_settings c;
        // The values follow the order of the keys in setup_text: format, start, end, increment,
        // base, extension, pad, width, height, depth. Frames 1 to 10 with four digits become 101
        // to 110 with three, so source frame n is written as frame 100 + n.
        c.from = {3, 1, 10, 1, "./in/img.", ".tga", 4, 720, 486, 3};
        c.to = {4, 101, 110, 1, "./out/f", ".tif", 3, 720, 486, 3};
        c.verbose = 1;
        return c;
    }

    // The setup file of a command, as Save Setup writes it.
    static std::string setup_text(const orvex::command_settings& c)
    {
        // Pairs the words of the script line with the keys by position alone. The keys must
        // therefore keep the order in which script_line prints the settings, and no value may
        // contain a blank.
        std::istringstream words(orvex::script_line(c));
        std::string word;
        words >> word;  // the program's name
        static const char* const keys[] = {
            "from_format", "from_start", "from_end", "from_increment", "from_base", "from_ext", "from_pad",
            "from_width", "from_height", "from_depth", "to_format", "to_start", "to_end", "to_increment",
            "to_base", "to_ext", "to_pad", "to_width", "to_height", "to_depth", "verbose", "delete", "wait",
            "make_icon", "rotate180", "use_rcp", "ddr_mode_625", "short_hd", "tall_hd", "field", "scale",
            "resize"};
        std::string text;
        for (const char* key : keys) {
            words >> word;
            text += std::string(key) + " " + word + "\n";
        }
        return text;
    }

    void write_setup(const std::string& text) { write_file(".orvex_setup", bytes(text.begin(), text.end())); }

    // Adds no leading zeros, which agrees with the pad of 3 only for frame numbers of three
    // digits.
    static std::string destination(int m) { return "out/f" + std::to_string(m) + ".tif"; }
    static std::string numbered(const char* format, int n)
    {
        char name[32];
        std::snprintf(name, sizeof name, format, n);
        return name;
    }
    static std::string source(int n) { return numbered("in/img.%04d.tga", n); }
    static std::string picture(int n) { return numbered("ref/img.%04d.ppm", n); }
};

// Follows one command all the way: settings restored from the setup file, the script line printed
// at the start, the log, the pixels and TIFF tags of the results, and finally the same line run as
// a program.
TEST_F(EndToEnd, RestoredSetupConvertsTargaToTiff)
{
    click("*commands*Restore Setup");
    EXPECT_EQ(orvex::script_line(orvex::collect_command_settings().value()), orvex::script_line(command()));
    const std::string errors = start();

    const std::string line = orvex::script_line(command());
    // Position 0 means that the script line comes before anything else on standard error.
    EXPECT_EQ(errors.find("To do the same command in a script, type:\n" + line), 0u) << errors;
    std::istringstream words(line);
    int count = 0;
    for (std::string w; words >> w;)
        ++count;
    // The program's name and the 32 settings listed in setup_text.
    EXPECT_EQ(count, 33);

    const std::string log = pane();
    const std::string done = "ORVEX command successfully completed.\n";
    // Must hold before the next line, where the subtraction would wrap around for a shorter log.
    ASSERT_GE(log.size(), done.size());
    EXPECT_EQ(log.substr(log.size() - done.size()), done) << log;
    EXPECT_NE(log.find("./in/img.0010.tga -> ./out/f110.tif\n"), std::string::npos);

    for (int n = 1; n <= 10; ++n) {
        const std::string written = destination(100 + n);
        ASSERT_TRUE(std::filesystem::exists(written)) << written;
        // The AE metric counts the pixels that differ, and null: discards the difference picture,
        // so an output of exactly 0 means equal pixels and no warnings.
        const tool_run metric = run_capturing({compare, "-metric", "AE", picture(n), written, "null:"});
        EXPECT_EQ(metric.output, "0") << written;
        // Only the top-down frames are compared with their Targa source as well, since the odd
        // ones hold their rows flipped against the picture.
        if (n % 2 == 0) {
            const tool_run direct = run_capturing({compare, "-metric", "AE", source(n), written, "null:"});
            EXPECT_EQ(direct.output, "0") << written;
        }
    }
    const tool_run info = run_capturing({tiffinfo, destination(101)});
    EXPECT_NE(info.output.find("Compression Scheme: LZW"), std::string::npos) << info.output;
    // Three rows take 6480 bytes, while a fourth would make 8640 and exceed the 8192.
    EXPECT_NE(info.output.find("Rows/Strip: 3"), std::string::npos) << info.output;  // 8192 / 2160 bytes a row
    EXPECT_NE(info.output.find("Image Width: 720 Image Length: 486"), std::string::npos) << info.output;

    // The line printed repeats the command in a script.
    std::vector<bytes> from_window;
    // Read into memory before the folder is emptied, so that the second run has to write every
    // file anew and cannot pass on leftovers.
    for (int m = 101; m <= 110; ++m)
        from_window.push_back(read_file(destination(m)));
    std::filesystem::remove_all("out");
    std::filesystem::create_directory("out");
    std::istringstream again(line);
    std::vector<std::string> argv;
    for (std::string w; again >> w;)
        argv.push_back(w);
    // The printed line starts with a bare program name, but run_capturing needs a full path.
    argv[0] = std::string(ZAM_BINARY_DIR) + "/bin/orvex_command";
    const tool_run script = run_capturing(argv);
    EXPECT_EQ(script.status, 0) << script.output;
    for (int m = 101; m <= 110; ++m)
        EXPECT_EQ(read_file(destination(m)), from_window[m - 101]) << destination(m);
}

// With Targa on both sides the files must agree byte for byte, header and row order included, for
// bottom-up and top-down frames alike.
TEST_F(EndToEnd, TheSameFormatIsCopiedExactly)
{
    orvex::command_settings c = command();
    c.to.format = 3;
    c.to.ext = ".tga";
    write_setup(setup_text(c));
    click("*commands*Restore Setup");
    start();
    // 38 is the length of the closing message with its newline.
    EXPECT_EQ(pane().substr(pane().size() - 38), "ORVEX command successfully completed.\n");
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(read_file("out/f" + std::to_string(100 + n) + ".tga"), read_file(source(n)));
}

// Frames are handled in order, so with frame 5 missing frame 104 is already written, while 105
// must not be left behind, not even empty.
TEST_F(EndToEnd, AMissingSourceFrameStopsTheCommand)
{
    std::filesystem::remove(source(5));
    click("*commands*Restore Setup");
    start();
    const std::string log = pane();
    EXPECT_NE(log.find("Can't open targa input file ./in/img.0005.tga\n"), std::string::npos) << log;
    // 36 is the length of this message with its newline.
    EXPECT_EQ(log.substr(log.size() - 36), "ORVEX command stopped due to error.\n");
    EXPECT_TRUE(std::filesystem::exists(destination(104)));
    EXPECT_FALSE(std::filesystem::exists(destination(105)));
}

TEST_F(EndToEnd, ConfirmationIsAskedFirst)
{
    setenv("ORVEX_CONFIRM_OPERATIONS", "YES", 1);
    click("*commands*Restore Setup");
    orvex_test::answerer perform{shell, XmDIALOG_OK_BUTTON, ""};
    // Armed before start(), because the question comes up while start() is running.
    perform.arm();
    start();
    EXPECT_EQ(perform.question,
              "ORVEX will convert from images from Targa format to TIFF format. Please confirm or abort this "
              "operation.");
    EXPECT_TRUE(std::filesystem::exists(destination(110)));
}

}  // namespace

}  // namespace end_to_end_test
