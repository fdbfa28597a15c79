// GoogleTest comes before the X headers, whose macros clash with its names.
#include <gtest/gtest.h>

#include <orvex/devices/accom_gio.h>

#include <orvex/app/message_log.h>

#include "command_runner.h"
#include "device_simulator.h"

#include <cstring>

namespace accom_gio_test {

namespace {

using namespace orvex;
using namespace orvex_test;
using bytes = std::vector<unsigned char>;

TEST(AccomGio, CommandsPackTwoCharactersToAWord)
{
    unsigned char block[accom_gio_block];
    // The filler shows where packing stops, as a byte that still holds AA was not written.
    std::memset(block, 0xAA, sizeof block);
    ASSERT_TRUE(pack_accom_gio_command("goto 7\n", block));
    // Each four byte word is 5F 5F and then two characters. The seven characters and their closing
    // zero fill four words, and the seventeenth byte keeps its filler.
    EXPECT_EQ(bytes(block, block + 17), (bytes{0x5F, 0x5F, 0x67, 0x6F, 0x5F, 0x5F, 0x74, 0x6F, 0x5F, 0x5F, 0x20,
                                               0x37, 0x5F, 0x5F, 0x0A, 0x00, 0xAA}));
    ASSERT_TRUE(pack_accom_gio_command("ab", block));
    // With an even number of characters the closing zero comes straight after the last full word,
    // with no 5F 5F before it.
    EXPECT_EQ(bytes(block, block + 5), (bytes{0x5F, 0x5F, 0x61, 0x62, 0x00}));
    // At two characters to four bytes, 2048 of them take 4096 bytes, which leaves no room in the
    // block for the closing zero.
    EXPECT_FALSE(pack_accom_gio_command(std::string(2048, 'x').c_str(), block));
}

TEST(AccomGio, PixelsGoOnTheBusBackwards)
{
    const bytes rgb = {10, 20, 30, 1, 2, 3};
    bytes bus(8);
    interleave(rgb.data(), bus.data(), 2, 1, 3);
    // A pixel of three bytes still takes four on the bus: a zero first, then its bytes from last
    // to first, so 10, 20, 30 becomes 0, 30, 20, 10.
    EXPECT_EQ(bus, (bytes{0x00, 0x1E, 0x14, 0x0A, 0, 3, 2, 1}));
    const bytes rgba = {10, 20, 30, 40};
    bytes back(4);
    interleave(rgba.data(), bus.data(), 1, 1, 4);
    // With four bytes to a pixel the fourth takes the place of the zero. Only one pixel was
    // converted, so the second half of the buffer is left out of the comparison.
    EXPECT_EQ(bytes(bus.begin(), bus.begin() + 4), (bytes{40, 30, 20, 10}));
    uninterleave(bus.data(), back.data(), 1, 1, 4);
    EXPECT_EQ(back, rgba);
}

TEST(AccomGio, OneDeviceStaysOpenUntilCleanup)
{
    device_simulator sim("accom-gio");
    using_x = 0;
    ASSERT_EQ(accom_gio_cmd(sim.socket().c_str(), "goto 7\n"), 0);
    // The open device is kept in a global, where 0 means that none is open.
    const int fd = wsd_gio;
    EXPECT_GT(fd, 0);
    bytes frame(accom_gio_frame_625), bus(accom_gio_frame_625);
    int width = 0, height = 0, depth = 0;
    // Another name reaches the open device.
    ASSERT_EQ(read_gio_ACCOM_625_image("/nonexistent/gio", frame.data(), bus.data(), &width, &height, &depth), 0);
    EXPECT_EQ(wsd_gio, fd);
    EXPECT_EQ(width, 720);
    EXPECT_EQ(height, 576);
    EXPECT_EQ(depth, 4);
    // The frame read asks for 1662976 bytes, 4096 more than the 720 * 576 * 4 = 1658880 of the
    // picture, so both buffers are sized by the frame constant and not by the picture.
    EXPECT_EQ(sim.log(), (std::vector<std::string>{"write 4096 at 0", "command goto 7", "read 4096 at 4096",
                                                   "read 1662976 at 8192"}));
    cleanup_accom_gio();
    EXPECT_EQ(wsd_gio, 0);
}

TEST(AccomGio, AFailedTransferClosesTheDevice)
{
    device_simulator sim("accom-gio", {"--fault", "short:read"});
    bytes frame(accom_gio_frame_525), bus(accom_gio_frame_525);
    int width = 0, height = 0, depth = 0;
    testing::internal::CaptureStderr();
    EXPECT_EQ(read_gio_ACCOM_525_image(sim.socket().c_str(), frame.data(), bus.data(), &width, &height, &depth), -1);
    // The simulator's short read hands over half: 1400832 / 2 = 700416.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "GIO read requested 1400832 bytes; 700416 actually read\n");
    EXPECT_EQ(wsd_gio, 0);
    testing::internal::CaptureStderr();
    // While a device is open its name is ignored, so an error about this path proves that the
    // failed read really closed the first one.
    EXPECT_EQ(accom_gio_cmd("/nonexistent/gio", "goto 1\n"), -1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Can't open device: /nonexistent/gio; errno 2"),
              std::string::npos);
    cleanup_accom_gio();
}

TEST(AccomGio, OrvexCommandWritesAndReadsBackRgbaFrames)
{
    scratch_dir dir;
    device_simulator sim("accom-gio");
    // The files hold the bare picture, 1399680 bytes, less than the 1400832 that a frame read
    // moves; the extra bytes must not reach the file.
    const std::size_t size = 720 * 486 * 4;
    for (int n = 1; n <= 2; ++n)
        write_bytes(dir.file("in.00" + std::to_string(n) + ".raw"), pattern(size, n));
    command_settings out;
    out.from = side(0, 1, 2, dir.file("in."), ".raw", 720, 486, 4);
    out.to = side(18, 4, 5, sim.socket(), "", 720, 486, 4);
    // The progress lines checked below are printed only when the command is verbose.
    out.verbose = 1;
    command_result r = run_orvex_command(out);
    ASSERT_EQ(r.status, 0) << r.errors;
    // The progress names the recorder's frames, not files of its name.
    EXPECT_NE(r.errors.find(dir.file("in.001.raw") + " -> " + sim.socket() + " frame 4\n"), std::string::npos)
        << r.errors;
    command_settings back;
    back.from = out.to;
    back.to = side(0, 1, 2, dir.file("back."), ".raw", 720, 486, 4);
    back.verbose = 1;
    r = run_orvex_command(back);
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_NE(r.errors.find(sim.socket() + " frame 5 -> " + dir.file("back.002.raw") + "\n"), std::string::npos)
        << r.errors;
    for (int n = 1; n <= 2; ++n)
        EXPECT_EQ(read_bytes(dir.file("back.00" + std::to_string(n) + ".raw")),
                  read_bytes(dir.file("in.00" + std::to_string(n) + ".raw")))
            << n;
    // The simulator serves both commands and its log is not cleared between them, so the count
    // covers the two runs.
    EXPECT_EQ(sim.lines("command goto 5").size(), 3u);  // written once, read twice
}

}  // namespace

}  // namespace accom_gio_test
