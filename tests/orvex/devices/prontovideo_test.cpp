/*
 * Frames are written to numbered pages of a simulated SCSI video device and read back, first
 * through mms_write and mms_read directly, then by running the orvex_command program on YUV files.
 * Neither function takes a device argument: the device is found through the SCSIVIDEO_CMD
 * environment variable, which therefore has to be set before the first call. A failure gives -1
 * from the functions or exit status 1 from the program, and its text is read from standard error.
 */
#include <orvex/devices/prontovideo.h>

#include "svid_stderr.h"

#include <orvex/app/command_settings.h>

#include <platform/irix/simulated_device.h>
#include "spawned_program.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace prontovideo_test {

namespace {

using namespace orvex;
using bytes = std::vector<unsigned char>;
using svid_test::scoped_env;
using svid_test::simulated_device;
using svid_test::stderr_capture;

constexpr int ntsc_frame = 720 * 486 * 2;

// The frame number changes the bytes, so a page returned in place of another is noticed. With n =
// 1, byte 1441 is 1441 * 4 + 1 * 7 + 1 = 5772, which is stored as 140.
bytes yuv_frame(int n, std::size_t size = ntsc_frame)
{
    bytes frame(size);
    for (std::size_t i = 0; i < frame.size(); ++i)
        frame[i] = static_cast<unsigned char>(i * (n + 3) + i / 1440 * 7 + n);
    return frame;
}

bytes read_file(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    // The empty braces make the end-of-stream iterator. A file that cannot be opened gives an
    // empty vector, not an error.
    return bytes(std::istreambuf_iterator<char>(in), {});
}

void write_file(const std::string& name, const bytes& data)
{
    // The stream is a temporary, so it is flushed and closed at the end of this statement, and the
    // file is complete for whatever reads it next.
    std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(data.data()),
                                                 static_cast<std::streamsize>(data.size()));
}

TEST(ProntoVideo, FramesWrittenToPagesReadBackByteExact)
{
    simulated_device sim;
    scoped_env device("SCSIVIDEO_CMD", sim.setup().c_str());
    for (int page = 0; page < 3; ++page)
        ASSERT_EQ(mms_write(yuv_frame(page).data(), 720, 486, page), 0);
    // The buffer is 100 bytes larger than a frame, which mms_read accepts. The comparison below
    // therefore stops after ntsc_frame bytes.
    bytes buffer(ntsc_frame + 100, 0);
    // Reading in the reverse of the writing order shows that the page number is obeyed: a device
    // that just went on from its last page would return the wrong frame.
    for (int page = 2; page >= 0; --page) {
        int width = 0, height = 0;
        ASSERT_EQ(mms_read(buffer.data(), buffer.size(), &width, &height, page), 0);
        EXPECT_EQ(width, 720);
        EXPECT_EQ(height, 486);
        EXPECT_EQ(bytes(buffer.begin(), buffer.begin() + ntsc_frame), yuv_frame(page)) << page;
    }
}

// The width and height are inputs for a write only, since a read gets them from the device. The
// capacity is what a read is told about its buffer; for a write it only helps to size the frame.
struct failure_case {
    const char* name;
    std::vector<std::string> device;
    bool write;
    int width, height, page;
    std::size_t capacity;
    const char* log;
};

TEST(ProntoVideo, FailuresAreLoggedWithTheLibrarysText)
{
    // The 10-bit case has twice the capacity of an 8-bit frame, so the buffer size cannot be the
    // cause. A 2000x1000 frame at 2 bytes a pixel needs 4000000 bytes against the 699840 offered.
    const failure_case cases[] = {
        {"PAL frame to an NTSC device", {}, true, 720, 576, 0, 0,
         "VideoDevice: Wrong video mode\nError in writing to ProntoVideo\n"},
        {"page past the last", {"--pages", "50"}, true, 720, 486, 50, 0,
         "VideoDevice: Non excisting video page\nError in writing to ProntoVideo\n"},
        {"10-bit device", {"--bits", "10"}, false, 0, 0, 0, ntsc_frame * 2,
         "Program: Not implemented function called\nError in reading from ProntoVideo\n"},
        {"frame larger than the buffer", {"--size", "2000x1000"}, false, 0, 0, 0, ntsc_frame,
         "Program: Buffer to small\nError in reading from ProntoVideo\n"},
    };
    for (const failure_case& c : cases) {
        simulated_device sim(c.device);
        scoped_env device("SCSIVIDEO_CMD", sim.setup().c_str());
        // At least 829440 bytes are allocated, a whole 720x576 frame, so the PAL write has valid
        // memory behind it even though its capacity is 0.
        bytes frame = yuv_frame(1, std::max<std::size_t>(c.capacity, 720 * 576 * 2));
        stderr_capture errors;
        int width = 0, height = 0;
        const int result = c.write ? mms_write(frame.data(), c.width, c.height, c.page)
                                   : mms_read(frame.data(), c.capacity, &width, &height, c.page);
        EXPECT_EQ(result, -1) << c.name;
        EXPECT_EQ(errors.text(), c.log) << c.name;
    }
}

// Runs orvex_command with the command's 32 values; its exit status.
int run_script_command(const command_settings& c, const std::string& dir)
{
    // The words are split at white space, so a directory or file name containing a space would
    // shift all the values after it.
    std::istringstream line(script_line(c));
    std::vector<std::string> words;
    for (std::string w; line >> w;)
        words.push_back(w);
    words[0] = std::string(ZAM_BINARY_DIR) + "/bin/orvex_command";
    const int status = RunProgram(Spawn(words).errors(dir + "/stderr", true));
    // A status of 1000 or more becomes -1, which matches neither of the exit codes expected below.
    return status < 1000 ? status : -1;
}

TEST(ProntoVideo, TheScriptCommandMovesYuvFilesThroughTheDevice)
{
    simulated_device sim;
    scoped_env device("SCSIVIDEO_CMD", sim.setup().c_str());
    for (int n = 1; n <= 3; ++n)
        write_file(sim.file("in." + std::to_string(n)), yuv_frame(n));

    command_settings to_device;
    // Files 1 to 3 go to pages 0 to 2: the two ranges start at different numbers but have the same
    // length.
    to_device.from = {12, 1, 3, 1, sim.file("in."), "", 1, 720, 486, 2};
    to_device.to = {22, 0, 2, 1, "pronto", "", 1, 720, 486, 2};
    ASSERT_EQ(run_script_command(to_device, sim.file("")), 0) << read_file(sim.file("stderr")).size();

    command_settings from_device;
    from_device.from = {22, 0, 2, 1, "pronto", "", 1, 720, 486, 2};
    from_device.to = {12, 1, 3, 1, sim.file("out."), "", 1, 720, 486, 2};
    ASSERT_EQ(run_script_command(from_device, sim.file("")), 0);
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(read_file(sim.file("out." + std::to_string(n))), yuv_frame(n)) << n;

    // A PAL frame stops the command with the driver's messages.
    write_file(sim.file("pal.1"), yuv_frame(1, 720 * 576 * 2));
    command_settings pal = to_device;
    pal.from = {12, 1, 1, 1, sim.file("pal."), "", 1, 720, 576, 2};
    // Both sides get the PAL size and a range of one frame, so that they still agree with each
    // other and the refusal comes from the device's video mode.
    pal.to.width = 720;
    pal.to.height = 576;
    pal.to.end = 0;
    // The earlier runs sent their errors to the same file, and removing it leaves the text of this
    // run alone.
    std::remove(sim.file("stderr").c_str());
    EXPECT_EQ(run_script_command(pal, sim.file("")), 1);
    const bytes said = read_file(sim.file("stderr"));
    const std::string text(said.begin(), said.end());
    EXPECT_NE(text.find("VideoDevice: Wrong video mode\nError in writing to ProntoVideo\n"
                        "ERROR in writing to ProntoVideo. Giving up.\n"),
              std::string::npos)
        << text;
}

}  // namespace

}  // namespace prontovideo_test
