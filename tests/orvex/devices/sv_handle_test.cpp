/*
 * Opening, status, frame transfer and error reporting of the SCSI video handle are tested against
 * a simulated device. sv_open takes a setup string, or with a null argument the SCSIVIDEO_CMD
 * variable, and reads the device status once. sv_host2sv and sv_sv2host then move frames to and
 * from pages, converting between host and device samples on the way. Calls check the handle first,
 * and their integer result is 0 or an error code that sv_errorprint turns into text.
 */
#include <orvex/devices/sv_handle.h>

#include "svid_stderr.h"

#include <orvex/devices/isp_command.h>

#include <platform/irix/simulated_device.h>

#include <gtest/gtest.h>

#include <vector>

namespace sv_handle_test {

namespace {

using namespace orvex;
using bytes = std::vector<unsigned char>;
using svid_test::scoped_env;
using svid_test::simulated_device;
using svid_test::stderr_capture;

// The mask applies to odd bytes, the low halves of 16-bit samples. It clears bits that the device
// cannot store: 0xC0 keeps the two that 10-bit video has, and 0 keeps none for 8-bit video.
// Without it a frame could not come back unchanged.
bytes test_frame(int width, int height, int bytes_per_pixel, unsigned mask = 0xFF)
{
    bytes frame(static_cast<std::size_t>(width) * height * bytes_per_pixel);
    for (std::size_t i = 0; i < frame.size(); ++i)
        frame[i] = static_cast<unsigned char>((i * 37 + i / 1440) & (i % 2 ? mask : 0xFF));
    return frame;
}

TEST(SvHandle, OpensTheDeviceNamedInTheEnvironmentAndReadsTheDebugWord)
{
    simulated_device sim;
    scoped_env command("SCSIVIDEO_CMD", sim.setup().c_str());
    for (const char* debug : {"136", "0"}) {
        scoped_env level("SCSIVIDEO_DEBUG", debug);
        stderr_capture errors;
        sv_handle* h = sv_open(nullptr);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(sv_debug, std::atoi(debug));
        // Searching backwards from position 0 tests whether the log starts with this text. It must
        // for the value 0 and must not for 136.
        EXPECT_EQ(errors.text().rfind("sv_debug set to", 0) == 0, debug[0] == '0') << errors.text();
        EXPECT_EQ(sv_close(h), 0);
    }
    // sv_debug is a global, so it is reset to keep debug output out of tests that run later in
    // this process.
    sv_debug = 0;
    EXPECT_EQ(sim.count("block 1 commands"), 2);  // the status read at each open
}

TEST(SvHandle, StatusReadsEveryField)
{
    simulated_device sim({"--firmware", "10", "--pin", "1:0x0B=-5", "--pin", "5:0x1B=1", "--size", "720x576"});
    sv_handle* h = sv_open(sim.setup().c_str());
    sv_status_info s{};
    EXPECT_EQ(sv_status(h, &s), 0);
    EXPECT_EQ(s.xsize, 720);
    EXPECT_EQ(s.ysize, 576);
    EXPECT_EQ(s.video_bits, 8);  // not asked below firmware 12
    // The device is pinned to answer -5 here, and the status reports it as 5.
    EXPECT_EQ(s.position_0b, 5);
    EXPECT_EQ(s.option_4, 1);
    EXPECT_EQ(s.drop_frame, 1);
    EXPECT_EQ(s.no_astc, 1);
    EXPECT_EQ(s.genlock_option, 1);
    EXPECT_EQ(sim.count("query 02:0027"), 1);  // at open, before the firmware code was known
    sv_close(h);
}

TEST(SvHandle, CallsCheckTheirHandle)
{
    sv_status_info s{};
    EXPECT_EQ(sv_status(nullptr, &s), 10);
    // A null handle gives 10, and one whose magic is wrong gives 11. This one was not opened, so
    // the check has to come before the handle is used to reach a device.
    sv_handle stale;
    stale.magic = 0;
    EXPECT_EQ(sv_status(&stale, &s), 11);
    bytes frame(16);
    EXPECT_EQ(sv_host2sv(&stale, frame.data(), frame.size(), 4, 2, 0, 1, 0), 11);
    EXPECT_EQ(sv_close(nullptr), 10);
    char text[4];
    int count = 0;
    EXPECT_EQ(sv_debugprint(nullptr, text, 3, &count), 10);
}

TEST(SvHandle, FramesRoundTripThroughAPage)
{
    for (int bits : {8, 10}) {
        simulated_device sim({"--bits", std::to_string(bits)});
        sv_handle* h = sv_open(sim.setup().c_str());
        for (int format : {0, 1}) {
            // Format 0 takes 2 bytes a pixel and format 1 takes 4, since its samples are 16 bits
            // wide.
            const bytes frame = test_frame(720, 486, 2 * (format + 1), format == 1 ? (bits == 10 ? 0xC0 : 0) : 0xFF);
            bytes copy = frame;
            EXPECT_EQ(sv_host2sv(h, copy.data(), copy.size(), 720, 486, 7, 1, format), 0);
            bytes back(frame.size());
            EXPECT_EQ(sv_sv2host(h, back.data(), back.size(), 720, 486, 7, 1, format), 0);
            EXPECT_EQ(back, frame) << bits << " bits, format " << format;
        }
        // 10-bit video takes 720 x 2 x 486 x 4 / 3 = 933120 bytes, 15 blocks,
        // in either host format.
        if (bits == 10) {
            EXPECT_EQ(sim.count("record send 64512"), 15 + 15);
        }
        sv_close(h);
    }
}

struct refusal_case {
    const char* name;
    std::vector<std::string> device;
    int width, height, page;
    std::size_t size;
    int mode;
    int code;
};

TEST(SvHandle, RefusedTransfersSendNoData)
{
    // A 720x486 frame is 699840 bytes in format 0, so 699839 is one byte short, and format 1 needs
    // twice as much. Pages count from 0, which makes page 10 the first one past the end of a
    // device with 10.
    const refusal_case cases[] = {
        {"wrong video mode", {"--size", "720x576"}, 720, 486, 0, 699840, 0, 6},
        {"page -1", {}, 720, 486, -1, 699840, 0, 25},
        {"page past the last", {"--pages", "10"}, 720, 486, 10, 699840, 0, 25},
        {"old firmware", {"--firmware", "4"}, 720, 486, 0, 699840, 0, 30},
        {"no page memory", {"--pages", "0"}, 720, 486, 0, 699840, 0, 29},
        {"buffer too small", {}, 720, 486, 0, 699839, 0, 4},
        {"16-bit buffer too small", {}, 720, 486, 0, 699840 * 2 - 1, 1, 4},
        {"format 2", {}, 720, 486, 0, 699840 * 2, 2, 3},
        {"key device unset", {}, 720, 486, 0, 699840, sv_kind_key << 16, 1},
    };
    for (const refusal_case& c : cases) {
        simulated_device sim(c.device);
        sv_handle* h = sv_open(sim.setup().c_str());
        bytes frame(c.size);
        EXPECT_EQ(sv_host2sv(h, frame.data(), frame.size(), c.width, c.height, c.page, 1, c.mode), c.code) << c.name;
        // Format 2 is left out for reading, because sv_sv2host finds out that it has no conversion
        // after the page has already been moved.
        if (c.code != 3) {
            EXPECT_EQ(sv_sv2host(h, frame.data(), frame.size(), c.width, c.height, c.page, 1, c.mode), c.code)
                << c.name;
        }
        // The count is taken after both calls, so it covers the refused read as well as the
        // refused write.
        EXPECT_EQ(sim.count("transfer"), 0) << c.name;
        sv_close(h);
    }
}

TEST(SvHandle, ReadingInAFormatWithoutConversionMovesThePageThenGivesThree)
{
    simulated_device sim({"--bits", "10"});
    sv_handle* h = sv_open(sim.setup().c_str());
    // At 4 bytes a pixel the buffer is large enough to pass the size check, so the 3 comes from
    // the conversion.
    bytes frame(720 * 486 * 4);
    EXPECT_EQ(sv_sv2host(h, frame.data(), frame.size(), 720, 486, 0, 1, 2), 3);
    EXPECT_EQ(sim.count("transfer to host"), 1);
    sv_close(h);
}

TEST(SvHandle, ErrorTextsGoToTheMessageLog)
{
    sv_handle h;
    stderr_capture errors;
    // Code 35 has no text of its own, so its number is printed. A null handle, as in the last
    // call, adds a line saying so, and the text of the code still follows.
    sv_errorprint(&h, 35);
    sv_errorprint(&h, 2);
    sv_errorprint(&h, 25);
    sv_errorprint(nullptr, 0);
    EXPECT_EQ(errors.text(),
              "VideoDevice Error code 35\nProgram: Memory allocation\tfailed\n"
              "VideoDevice: Non excisting video page\nsv_errorprint: NULL sv handle\nOK\n");
}

TEST(SvHandle, DebugTextComesACharacterAQuery)
{
    simulated_device sim({"--debug-text", "firmware 3.1"});
    sv_handle* h = sv_open(sim.setup().c_str());
    // Eight characters are asked for and the ninth byte is for the closing null, which the call
    // writes itself, as the array starts uninitialised. The device has 12 characters, so the text
    // is cut after the first word.
    char text[9];
    int count = -1;
    EXPECT_EQ(sv_debugprint(h, text, 8, &count), 0);
    EXPECT_EQ(count, 8);
    EXPECT_STREQ(text, "firmware");
    sv_close(h);
}

}  // namespace

namespace {

TEST(SvHandleDeathTest, WithoutASetupTheDefaultScsiDeviceIsOpened)
{
    svid_test::scoped_env command("SCSIVIDEO_CMD", nullptr);
    // When the device cannot be opened, sv_open ends the process with 255 and does not return
    // null, so the call has to run in the child process of a death test.
    EXPECT_EXIT(orvex::sv_open(nullptr), testing::ExitedWithCode(255),
                "dtm_scsi_open: Failure to open SCSI device /dev/tapens\n");
}

}  // namespace

}  // namespace sv_handle_test
