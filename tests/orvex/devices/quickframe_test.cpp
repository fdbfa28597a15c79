// GoogleTest comes before the X headers, whose macros clash with its names.
#include <gtest/gtest.h>

#include <orvex/devices/quickframe.h>

#include <orvex/app/message_log.h>

#include "command_runner.h"
#include "device_simulator.h"

namespace quickframe_test {

namespace {

using namespace orvex;
using namespace orvex_test;

// A frame is two fields, so a field has half its lines: 243 of 486, or 349920 bytes, and 288 of
// 576, or 414720 bytes.
constexpr std::size_t field525 = 720 * 243 * 2;
constexpr std::size_t field625 = 720 * 288 * 2;

// A field is first sent to the device in block writes and then stored under a position by a
// one-block write to block 10. The second field goes to the same blocks, so the first has to be
// stored before it is sent.
TEST(Quickframe, AFrameIsTwoFieldsAtTwoPositions)
{
    device_simulator sim("quickframe");
    using_x = 0;
    // A field of 349920 bytes is rounded up to 684 blocks of 512, 350208 bytes. The transfer of
    // the second field therefore runs 288 bytes past the end of the frame.
    const std::vector<unsigned char> frame = pattern(2 * field525 + 288, 7);
    ASSERT_EQ(xfer_to_quickframe(sim.socket().c_str(), frame.data(), 7, 1), 0);
    // 684 blocks are sent as 512 (0x200) at block 1000 (0x3E8) and the other 172 (0xAC) at block
    // 1512 (0x5E8), right behind the first part.
    const std::vector<std::string> field = {"cdb 2A 00 00 00 03 E8 00 02 00 00 out 262144",
                                            "cdb 2A 00 00 00 05 E8 00 00 AC 00 out 88064",
                                            "cdb 2A 00 00 00 00 0A 00 00 01 00 out 512"};
    std::vector<std::string> expected = field;
    expected.push_back("store position 7");
    expected.insert(expected.end(), field.begin(), field.end());
    expected.push_back("store position 8");
    EXPECT_EQ(sim.log(), expected);
    EXPECT_FALSE(qf_open);

    std::vector<unsigned char> back(2 * field525 + 288);
    ASSERT_EQ(xfer_from_quickframe(sim.socket().c_str(), back.data(), 7, 1), 0);
    EXPECT_TRUE(std::equal(frame.begin(), frame.begin() + 2 * field525, back.begin()));
}

TEST(Quickframe, A625FieldMovesAllItsBlocks)
{
    device_simulator sim("quickframe");
    dsreq* r = scsi_open_quickframe(sim.socket().c_str());
    ASSERT_NE(r, nullptr);
    std::vector<unsigned char> field(field625);
    EXPECT_EQ(qf_scsi_rd_field(3, field.data(), 1, r), 0);
    qf_scsi_close(r);
    // 414720 bytes are exactly 810 blocks, moved as 512 and then 298 (0x12A). With nothing to
    // round up, the field buffer needs no spare bytes.
    EXPECT_EQ(sim.lines("cdb 28"), (std::vector<std::string>{"cdb 28 00 00 00 03 E8 00 02 00 00 in 262144",
                                                             "cdb 28 00 00 00 05 E8 00 01 2A 00 in 152576"}));
}

TEST(Quickframe, OneOpenAtATimeAndAFailedOneLeavesItClosed)
{
    device_simulator sim("quickframe");
    dsreq* r = scsi_open_quickframe(sim.socket().c_str());
    ASSERT_NE(r, nullptr);
    testing::internal::CaptureStdout();
    EXPECT_EQ(scsi_open_quickframe(sim.socket().c_str()), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Quickframe already open!\n");
    // The refused second open leaves the first request usable, and it still has to be closed here:
    // the open flag is global, and the transfer at the end of the test needs it clear.
    qf_scsi_close(r);

    std::vector<unsigned char> frame(2 * field525 + 288);
    testing::internal::CaptureStderr();
    EXPECT_EQ(xfer_from_quickframe("/nonexistent/qf", frame.data(), 1, 1), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Could not open QuickFrame /nonexistent/qf for reading\n");
    EXPECT_FALSE(qf_open);
    // This transfer would be refused as already open if the failed open before it had left qf_open
    // set.
    EXPECT_EQ(xfer_from_quickframe(sim.socket().c_str(), frame.data(), 1, 1), 0);
}

TEST(Quickframe, OrvexCommandWritesAndReadsBackFramesFieldByField)
{
    scratch_dir dir;
    device_simulator sim("quickframe");
    const std::size_t size = 720 * 486 * 2;
    for (int n = 1; n <= 3; ++n)
        write_bytes(dir.file("in.00" + std::to_string(n) + ".yuv"), pattern(size, n));
    command_settings out;
    out.from = side(12, 1, 3, dir.file("in."), ".yuv");
    out.to = side(20, 10, 14, sim.socket());
    // A frame fills its own position and the next one, so frames go to 10, 12 and 14. With a step
    // of 1, the first field of a frame would replace the second field of the one before.
    out.to.increment = 2;
    command_result r = run_orvex_command(out);
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(sim.lines("store"), (std::vector<std::string>{"store position 10", "store position 11",
                                                            "store position 12", "store position 13",
                                                            "store position 14", "store position 15"}));
    command_settings back;
    back.from = out.to;
    back.to = side(12, 1, 3, dir.file("back."), ".yuv");
    r = run_orvex_command(back);
    ASSERT_EQ(r.status, 0) << r.errors;
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(read_bytes(dir.file("back.00" + std::to_string(n) + ".yuv")),
                  read_bytes(dir.file("in.00" + std::to_string(n) + ".yuv")))
            << n;
}

TEST(Quickframe, OrvexCommandFailsWhenAFieldCannotBeWritten)
{
    scratch_dir dir;
    // 2A is the opcode of the block write, so the fault hits the data of the first field, and the
    // message names field1.
    device_simulator sim("quickframe", {"--fault", "short:2a"});
    write_bytes(dir.file("in.001.yuv"), pattern(720 * 486 * 2, 1));
    command_settings out;
    out.from = side(12, 1, 1, dir.file("in."), ".yuv");
    out.to = side(20, 1, 1, sim.socket());
    command_result r = run_orvex_command(out);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.errors.find("Write error on quickframe scsi target field1"), std::string::npos) << r.errors;
}

}  // namespace

}  // namespace quickframe_test
