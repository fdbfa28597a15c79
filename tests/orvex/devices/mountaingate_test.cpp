// GoogleTest comes before the X headers, whose macros clash with its names.
#include <gtest/gtest.h>

#include <orvex/devices/mountaingate.h>

#include "command_runner.h"
#include "device_simulator.h"

namespace mountaingate_test {

namespace {

using namespace orvex;
using namespace orvex_test;

// One 720x486 frame is written and read back, then a 720x576 frame is read, and the log shows
// which commands went to the device. A second argument of 0 chooses 486 lines, and 1 chooses 576.
TEST(MountainGate, FramesGoAsOneFixedBlockTransfer)
{
    device_simulator sim("mountaingate");
    // 720 * 486 * 2 is 699840 bytes, or 1366.875 blocks of 512. The transfer is rounded up to 1367
    // blocks, 699904 bytes, so the buffer needs 64 bytes beyond the frame.
    const std::vector<unsigned char> frame = pattern(720 * 486 * 2 + 64, 9);
    ASSERT_EQ(d1wrvdr(frame.data(), 0, sim.socket().c_str()), 0);
    std::vector<unsigned char> back(720 * 576 * 2);
    ASSERT_EQ(d1rdvdr(back.data(), 0x10000, sim.socket().c_str()), 0);  // only the low 16 bits count
    ASSERT_EQ(d1rdvdr(back.data(), 1, sim.socket().c_str()), 0);
    // Bytes 2 to 4 of a transfer command hold the block count, high byte first: 0x557 is 1367
    // blocks, and 0x654 is 1620 blocks or 829440 bytes. An all-zero command, the SCSI test for
    // readiness, goes ahead of each transfer.
    EXPECT_EQ(sim.lines("cdb"), (std::vector<std::string>{
                                    "cdb 00 00 00 00 00 00 none 0", "cdb 0A 01 00 05 57 00 out 699904",
                                    "cdb 00 00 00 00 00 00 none 0", "cdb 08 01 00 05 57 00 in 699904",
                                    "cdb 00 00 00 00 00 00 none 0", "cdb 08 01 00 06 54 00 in 829440"}));
}

TEST(MountainGate, FailuresHaveTheirCodes)
{
    // The number after the colon is the opcode that fails: 00 is the readiness test, 08 the read.
    // A short transfer gives the same code as an error status.
    struct {
        std::vector<std::string> fault;
        int code;
    } cases[] = {
        {{"--fault", "notready:00"}, vdr_not_ready},
        {{"--fault", "error:08"}, vdr_bad_status},
        {{"--fault", "short:08"}, vdr_bad_status},
        {{"--fault", "nosel:08"}, vdr_request_failed},
    };
    std::vector<unsigned char> frame(720 * 486 * 2 + 64);
    for (const auto& c : cases) {
        device_simulator sim("mountaingate", c.fault);
        EXPECT_EQ(d1rdvdr(frame.data(), 0, sim.socket().c_str()), c.code) << c.fault[1];
    }
    EXPECT_EQ(d1rdvdr(frame.data(), 0, "/nonexistent/vdr"), vdr_open_failed);
    EXPECT_EQ(rci_vdr_error(vdr_bad_status), "Device returned invalid status.");
    EXPECT_EQ(rci_vdr_error(-7), "Invalid error argument -7 was returned.");
}

TEST(MountainGate, OrvexCommandWritesAndReadsBackAFrame)
{
    scratch_dir dir;
    device_simulator sim("mountaingate");
    write_bytes(dir.file("in.001.yuv"), pattern(720 * 576 * 2, 1));
    command_settings out;
    out.from = side(12, 1, 1, dir.file("in."), ".yuv", 720, 576);
    // The base of a device side is the path of its socket, where a file side has the start of a
    // file name.
    out.to = side(21, 1, 1, sim.socket());
    out.ddr_mode_625 = 1;
    command_result r = run_orvex_command(out);
    ASSERT_EQ(r.status, 0) << r.errors;
    // Copying the settings keeps ddr_mode_625 set for the read as well, so both directions handle
    // 576 lines.
    command_settings back = out;
    back.from = out.to;
    back.to = side(12, 1, 1, dir.file("back."), ".yuv", 720, 576);
    r = run_orvex_command(back);
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(read_bytes(dir.file("back.001.yuv")), read_bytes(dir.file("in.001.yuv")));

    device_simulator busy("mountaingate", {"--fault", "busy"});
    back.from.base = busy.socket();
    r = run_orvex_command(back);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.errors.find("Error in reading from MountainGate VDR connected at " + busy.socket() +
                            ": Device was not ready."),
              std::string::npos)
        << r.errors;
}

}  // namespace

}  // namespace mountaingate_test
