/*
 * The control calls of the SCSI video library are run against a simulated device: timecodes,
 * synchronisation, options, live output, display, record and firmware download. A test starts a
 * simulator, often with some answers pinned, opens a handle on it and checks the returned code. It
 * then counts entries in the simulator's log to see which commands were sent. An argument that is
 * out of range gives 1, and other refusals have codes of their own.
 */
#include <orvex/devices/sv_control.h>

#include "svid_stderr.h"

#include <platform/irix/simulated_device.h>

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace sv_control_test {

namespace {

using namespace orvex;
using bytes = std::vector<unsigned char>;
using svid_test::simulated_device;
using svid_test::stderr_capture;

// Holds a handle for the length of a scope. It has to be declared after its simulator, because
// members of a scope are destroyed in reverse order and sv_close should still find the device
// there.
struct opened {
    explicit opened(const simulated_device& sim) : h(sv_open(sim.setup().c_str())) {}
    ~opened() { sv_close(h); }
    sv_handle* h;
};

TEST(SvControl, TimecodesConvertBetweenTextAndPackedForm)
{
    struct text_case {
        const char* text;
        int result;
        std::uint32_t packed;
    };
    // The packed form has two decimal digits to a byte, with hours in the lowest byte and frames
    // in the highest: 23:59:59:24 becomes 0x24595923. A colon or a point may stand before the
    // frames. A refused text leaves the result at 0.
    const text_case cases[] = {
        {"01:02:03:04", 0, 0x04030201}, {"01:02:03.04", 0, 0x04030201}, {"23:59:59:24", 0, 0x24595923},
        {"01-02-03-04", 21, 0},         {"1:00:00:00", 21, 0},          {"01:02:03:0x", 21, 0},
        {nullptr, 1, 0},
    };
    for (const text_case& c : cases) {
        std::uint32_t packed = 0;
        EXPECT_EQ(sv_asc2tc(c.text, &packed), c.result) << (c.text ? c.text : "null");
        EXPECT_EQ(packed, c.packed) << (c.text ? c.text : "null");
    }
    char text[12];
    EXPECT_EQ(sv_tc2asc(0x24595923, text, 12), 0);
    EXPECT_STREQ(text, "23:59:59:24");
    // The text has 11 characters and its closing null, so 12 is the smallest size accepted.
    EXPECT_EQ(sv_tc2asc(0x24595923, text, 11), 1);
    EXPECT_EQ(sv_tc2asc(0x24595923, nullptr, 12), 1);
}

TEST(SvControl, SynchronisationNeedsTheGenlockOptionOnNewerFirmware)
{
    simulated_device without({"--genlock", "0"});
    opened device(without);
    EXPECT_EQ(sv_sync(device.h, 2), 28);
    EXPECT_EQ(sv_sync(device.h, 5), 1);
    // This count comes before the valid call below, so it shows that neither the missing genlock
    // (28) nor the value out of range (1) sent a command.
    EXPECT_EQ(without.count("cmd 02:0014"), 0);
    EXPECT_EQ(sv_sync(device.h, 1), 0);
    EXPECT_EQ(without.count("cmd 02:0014 = 1"), 1);

    simulated_device older({"--genlock", "0", "--firmware", "8"});
    opened old_device(older);
    // With firmware 8, mode 3 is accepted although the genlock option is absent.
    EXPECT_EQ(sv_sync(old_device.h, 3), 0);
}

TEST(SvControl, OptionsAndModesAreCheckedBeforeTheyAreSent)
{
    // The pin fixes the device's answer to one query at 2, so reading the mode back after setting
    // 3 shows a difference, and the call gives 34.
    simulated_device sim({"--pin", "2:1=2"});
    opened device(sim);
    EXPECT_EQ(sv_videomode(device.h, 3), 34);  // the device kept mode 2
    EXPECT_EQ(sv_videomode(device.h, 6), 1);
    EXPECT_EQ(sv_option(device.h, 2, 3), 1);
    EXPECT_EQ(sv_option(device.h, 12, 0), 1);
    EXPECT_EQ(sv_option(device.h, 7, -1), 0);
    // The command number is not the option number: option 7 goes out as 0008 and option 8 as 000a.
    EXPECT_EQ(sim.count("cmd 01:0008 = -1"), 1);
    EXPECT_EQ(sv_option(device.h, 8, 1), 0);
    EXPECT_EQ(sim.count("cmd 01:000a = 1"), 1);
    EXPECT_EQ(sv_position(device.h, 12, 0, 4), 0);
    EXPECT_EQ(sim.count("cmd 00:0022 = 12"), 1);
    EXPECT_EQ(sim.count("cmd 01:0004"), 0);
}

TEST(SvControl, LiveOutputThatNeverStartsMeansNoInput)
{
    // Both pinned queries keep answering 1 whatever is sent, so sv_live does not see the output
    // start and gives 27. The same handle still accepts sv_black.
    simulated_device sim({"--pin", "0:0x13=1", "--pin", "0:0x21=1"});
    opened device(sim);
    EXPECT_EQ(sv_live(device.h), 27);
    EXPECT_EQ(sv_black(device.h), 0);
}

TEST(SvControl, DisplayingBackwardsPlaysTheRangeEndingAtTheFirstPage)
{
    for (int speed : {-1, 1}) {
        simulated_device sim({"--pin", "1:8=" + std::to_string(speed)});
        opened device(sim);
        EXPECT_EQ(sv_display(device.h, nullptr, 0, 720, 486, 100, 10, 0), 0);
        // The second value is one past the last page. Forward, 10 pages from 100 are 100 up to
        // 110; backward, they end at page 100, so the range is 91 up to 101.
        EXPECT_EQ(sim.count(speed < 0 ? "cmd 01:0002 = 91" : "cmd 01:0002 = 100"), 1);
        EXPECT_EQ(sim.count(speed < 0 ? "cmd 01:0003 = 101" : "cmd 01:0003 = 110"), 1);
        EXPECT_EQ(sim.count("cmd 00:0010 = 0"), 1);
        EXPECT_EQ(sv_display(device.h, nullptr, 0, 720, 576, 100, 10, 0), 6);
    }
}

TEST(SvControl, FramesThroughAHostBufferMustFitIt)
{
    simulated_device sim({"--dram", "0"});
    opened device(sim);
    bytes frame(720 * 486 * 2);
    int width = 0, height = 0;
    // 600000 bytes are fewer than the 699840 of a frame. The call gives 4 and moves no data, but
    // still reports the frame size, from which a caller can work out the buffer it needs.
    EXPECT_EQ(sv_record(device.h, frame.data(), 600000, &width, &height, 0, 1, 0), 4);
    EXPECT_EQ(width, 720);
    EXPECT_EQ(height, 486);
    EXPECT_EQ(sim.count("transfer"), 0);
    EXPECT_EQ(sv_record(device.h, frame.data(), frame.size(), &width, &height, 0, 1, 0), 0);
    // 699840 / 64512 is about 10.8, so a frame takes 11 blocks, and the last one is as long as the
    // others.
    EXPECT_EQ(sim.count("record receive 64512"), 11);
    EXPECT_EQ(sv_display(device.h, frame.data(), 600000, 720, 486, 0, 1, 0), 4);
    EXPECT_EQ(sv_display(device.h, frame.data(), frame.size(), 720, 486, 0, 1, 0), 0);
    EXPECT_EQ(sim.count("record send 64512"), 11);
    // Pages need the page memory.
    EXPECT_EQ(sv_record(device.h, nullptr, 0, &width, &height, 0, 5, 0), 29);
    EXPECT_EQ(sv_display(device.h, nullptr, 0, 720, 486, 0, 5, 0), 29);
}

TEST(SvControl, FirmwareFilesGoDownInOneBuffer)
{
    simulated_device sim;
    opened device(sim);
    const std::string a = sim.file("a.bin"), b = sim.file("b.bin"), missing = sim.file("missing");
    std::ofstream(a) << std::string(100000, 'a');
    std::ofstream(b) << std::string(58048, 'b');
    const char* names[] = {a.c_str(), missing.c_str(), b.c_str()};
    stderr_capture errors;
    // The missing file is logged and skipped without failing the download: the total of 158048 is
    // 100000 + 58048. The device still receives the whole buffer of 258048 bytes.
    EXPECT_EQ(sv_download(device.h, 3, names), 0);
    EXPECT_NE(errors.text().find("SCSI/Video download: Couldn't open file "), std::string::npos);
    EXPECT_NE(errors.text().find("size 58048 total 158048"), std::string::npos) << errors.text();
    EXPECT_EQ(sim.count("firmware bytes 258048"), 1);
}

TEST(SvControlDeathTest, TooMuchFirmwareEndsTheProcessBeforeTheBufferOverflows)
{
    simulated_device sim;
    const std::string a = sim.file("a.bin"), b = sim.file("b.bin");
    std::ofstream(a) << std::string(200000, 'a');
    // 200000 + 58049 is 258049, one byte more than the buffer holds.
    std::ofstream(b) << std::string(58049, 'b');
    const char* names[] = {a.c_str(), b.c_str()};
    // The temporary handle lives until the end of the full expression, so it stays open during the
    // download. The call ends the process, which is why it runs as a death test.
    EXPECT_EXIT(sv_download(opened(sim).h, 2, names), testing::ExitedWithCode(255), "SCSI/Video download: To much data for download\n");
}

}  // namespace

}  // namespace sv_control_test
