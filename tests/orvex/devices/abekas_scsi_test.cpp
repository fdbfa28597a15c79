// GoogleTest comes before the X headers, whose macros clash with its names.
#include <gtest/gtest.h>

#include <orvex/devices/abekas_scsi.h>

#include <orvex/app/message_log.h>

#include "command_runner.h"
#include "device_simulator.h"

#include <fcntl.h>

namespace abekas_scsi_test {

namespace {

using namespace orvex;
using namespace orvex_test;

// One 525 line picture is 699840 bytes, or 1366.875 blocks of 512. A transfer moves whole blocks,
// 1367 of them or 699904 bytes, so a buffer handed to the transfer calls needs at least 64 bytes
// beyond the picture.
constexpr std::size_t yuv525 = 720 * 486 * 2;

// The window the recorder holds now: x, y, width, height.
std::vector<int> recorder_window(const std::string& device)
{
    // The window is asked for over a fresh connection, so the answer is what the device itself
    // kept, not what the transfer code remembers.
    dsreq* r = seScsiInit(device.c_str(), nullptr, nullptr);
    EXPECT_NE(r, nullptr);
    // A fatal assertion can't be used in a function that returns a value, so a failed open is
    // recorded above and an empty list returned, which equals no window of four numbers.
    if (r == nullptr)
        return {};
    unsigned char page[25] = {};
    modesense1a(r, page, sizeof page, 0, 0, 0);
    dsclose(r);
    // Each number is two bytes, high byte first: 02 D0 gives 2 * 256 + 208 = 720.
    return {page[8] << 8 | page[9], page[10] << 8 | page[11], page[12] << 8 | page[13], page[14] << 8 | page[15]};
}

TEST(AbekasScsi, AFrameGoesAsItsRunOfBlocksAndComesBack)
{
    device_simulator sim("abekas");
    using_x = 0;
    const std::vector<unsigned char> frame = pattern(yuv525 + 64, 5);
    ASSERT_EQ(xfer_to_abekas_scsi(sim.socket().c_str(), frame.data(), 5, 720, 486, 1), 0);
    // Frame 5 starts at block 5 * 1367 = 6835, which is 1AB3 in the command, and its length of
    // 1367 blocks is 0557.
    EXPECT_EQ(sim.lines("cdb 2A"), std::vector<std::string>{"cdb 2A 00 00 00 1A B3 00 05 57 00 out 699904"});
    EXPECT_EQ(standard525, 1);

    std::vector<unsigned char> back(yuv525 + 64);
    ASSERT_EQ(xfer_from_abekas_scsi(sim.socket().c_str(), back.data(), 5, 1), 0);
    // Only the picture is compared; the last 64 bytes just fill up the final block.
    EXPECT_TRUE(std::equal(frame.begin(), frame.begin() + yuv525, back.begin()));
    EXPECT_EQ(recorder_window(sim.socket()), (std::vector<int>{0, 0, 720, 486}));
}

TEST(AbekasScsi, ASmallerFrameIsCentredAndATooWideOneRefused)
{
    device_simulator sim("abekas");
    const std::vector<unsigned char> frame(640 * 480 * 2 + 512);
    ASSERT_EQ(xfer_to_abekas_scsi(sim.socket().c_str(), frame.data(), 0, 640, 480, 1), 0);
    // The margins are split evenly: (720 - 640) / 2 = 40 and (486 - 480) / 2 = 3.
    EXPECT_EQ(recorder_window(sim.socket()), (std::vector<int>{40, 3, 640, 480}));

    // The accepted frame set its window with a mode select, command 15, so the log is emptied
    // before checking that the refused frame sends none.
    sim.clear_log();
    std::vector<unsigned char> wide(721 * 486 * 2 + 512);
    testing::internal::CaptureStderr();
    EXPECT_EQ(xfer_to_abekas_scsi(sim.socket().c_str(), wide.data(), 0, 721, 486, 1), -1);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("seModeSelect: illegal window specified, 721x486+0+0"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Abekas mode select failed"), std::string::npos) << errors;
    // The window is checked before anything goes to the device, so a refusal leaves the recorder's
    // window alone.
    EXPECT_TRUE(sim.lines("cdb 15").empty());
}

TEST(AbekasScsi, LongTransfersGoInCommandsOfTenThousandBlocks)
{
    device_simulator sim("abekas");
    dsreq* r = seScsiInit(sim.socket().c_str(), nullptr, nullptr);
    ASSERT_NE(r, nullptr);
    // Opening sends commands of its own, such as read capacity and mode sense, which would
    // otherwise stand ahead of the writes in the log.
    sim.clear_log();
    std::vector<unsigned char> data(25000 * 512);
    EXPECT_EQ(abkwriteextended2a(r, data.data(), 25000, 100, 2, 512), 0);
    // A transfer of no blocks succeeds without sending a command: the log below holds the three
    // writes and nothing else.
    EXPECT_EQ(abkreadextended28(r, data.data(), 0, 0, 0, 512), 0);
    dsclose(r);
    // The 25000 blocks from block 100 split into 10000, 10000 and 5000, starting at 100 (64),
    // 10100 (2774) and 20100 (4E84). The counts are 2710 and 1388 in hexadecimal, and each command
    // moves its count times 512 bytes.
    EXPECT_EQ(sim.lines("cdb"), (std::vector<std::string>{"cdb 2A 00 00 00 00 64 00 27 10 80 out 5120000",
                                                          "cdb 2A 00 00 00 27 74 00 27 10 80 out 5120000",
                                                          "cdb 2A 00 00 00 4E 84 00 13 88 80 out 2560000"}));
}

TEST(AbekasScsi, RefusesBlockSizesThatCannotMoveAFrame)
{
    // Both ends are tried: a block of no bytes, which can't divide a frame, and one of 2 to the
    // 24th bytes, far larger than a frame. The device reports the size, so it has to be checked
    // before it is used.
    for (const char* size : {"0", "16777216"}) {
        device_simulator sim("abekas", {"--block-size", size});
        std::vector<unsigned char> frame(yuv525 + 512);
        testing::internal::CaptureStderr();
        EXPECT_EQ(xfer_from_abekas_scsi(sim.socket().c_str(), frame.data(), 1, 1), -1) << size;
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find(std::string("blocks of ") + size), std::string::npos) << errors;
        // No read command may go out, since the refusal comes before any data moves.
        EXPECT_TRUE(sim.lines("cdb 28").empty()) << size;
    }
}

TEST(AbekasScsi, FramesOutsideTheBlockNumbersAreRefused)
{
    device_simulator sim("abekas");
    std::vector<unsigned char> frame(yuv525 + 512);
    // Frame -1 would start before block 0. Frame 3200000 would start at block 3200000 * 1367 =
    // 4374400000, past the 4294967295 that the four address bytes of a command can hold.
    for (int n : {-1, 3200000}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(xfer_from_abekas_scsi(sim.socket().c_str(), frame.data(), n, 1), -1);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("Frame " + std::to_string(n) +
                                                              " is outside the Abekas recorder's blocks."),
                  std::string::npos);
    }
    EXPECT_TRUE(sim.lines("cdb 28").empty());
}

TEST(AbekasScsi, The625StandardComesFromTheModePage)
{
    device_simulator sim("abekas", {"--standard", "625"});
    // A 625 line picture is 829440 bytes, exactly 1620 blocks, so this buffer needs no room for a
    // part block.
    std::vector<unsigned char> frame(720 * 576 * 2);
    ASSERT_EQ(xfer_from_abekas_scsi(sim.socket().c_str(), frame.data(), 2, 0), 0);
    EXPECT_EQ(standard525, 0);
    // Frame 2 starts at block 2 * 1620 = 3240, or 0CA8, and runs for 0654 blocks. With the 525
    // length of 1367 it would start at 2734 instead.
    EXPECT_EQ(sim.lines("cdb 28"), std::vector<std::string>{"cdb 28 00 00 00 0C A8 00 06 54 00 in 829440"});
}

TEST(AbekasScsi, OpeningRetriesAndThenSaysWhy)
{
    // A case with an empty name opens the simulator's socket. The bare name shows that /dev/scsi/
    // is put in front of it. A failed open pauses five times for 5 seconds, and a device not ready
    // or without a capacity five times for 3, while a short mode sense fails at once.
    struct {
        std::string name;
        std::vector<std::string> fault;
        std::string message;
        std::vector<unsigned> pauses;
    } cases[] = {
        {"sc0d3l0", {}, "seScsiInit: failed to open SCSI device driver, '/dev/scsi/sc0d3l0'", {5, 5, 5, 5, 5}},
        {"", {"--fault", "notready"}, "seScsiInit: device not ready", {3, 3, 3, 3, 3}},
        {"", {"--fault", "error:25"}, "seScsiInit: read capacity failed", {3, 3, 3, 3, 3}},
        {"", {"--fault", "short:1a"}, "seScsiInit: mode sense returned insufficient information, only 12 bytes",
         {}},
    };
    for (const auto& c : cases) {
        device_simulator sim("abekas", c.fault);
        // This has to exist before the open: it empties the list left by the case before and keeps
        // the pauses from being slept, 25 seconds in the first case.
        recorded_pauses pauses;
        const std::string name = c.name.empty() ? sim.socket() : c.name;
        testing::internal::CaptureStderr();
        EXPECT_EQ(seScsiInit(name.c_str(), nullptr, nullptr), nullptr);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        EXPECT_EQ(recorded_pauses::seconds(), c.pauses) << c.message;
    }
}

TEST(AbekasScsi, OrvexCommandWritesAndReadsBackFrames)
{
    scratch_dir dir;
    device_simulator sim("abekas");
    // Each file gets its own seed, so frames that came back in the wrong order would not match.
    for (int n = 1; n <= 3; ++n)
        write_bytes(dir.file("in.00" + std::to_string(n) + ".yuv"), pattern(yuv525, n));
    command_settings out;
    out.from = side(12, 1, 3, dir.file("in."), ".yuv");
    out.to = side(19, 11, 13, sim.socket());
    command_result r = run_orvex_command(out);
    ASSERT_EQ(r.status, 0) << r.errors;
    command_settings back;
    // Reading starts from the very side that was written, recorder frames 11 to 13, while the file
    // numbers run from 1 to 3.
    back.from = out.to;
    back.to = side(12, 1, 3, dir.file("back."), ".yuv");
    r = run_orvex_command(back);
    ASSERT_EQ(r.status, 0) << r.errors;
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(read_bytes(dir.file("back.00" + std::to_string(n) + ".yuv")),
                  read_bytes(dir.file("in.00" + std::to_string(n) + ".yuv")));
}

TEST(AbekasScsi, OrvexCommandFailsOnBusyNotReadyOrShortAnswers)
{
    // The faults strike at different stages: the first two while the connection is opened, the
    // last in the read command 28, after opening has succeeded.
    struct {
        std::vector<std::string> fault;
        const char* message;
    } cases[] = {
        {{"--fault", "busy"}, "Unable to initialize SCSI connection to"},
        {{"--fault", "notready"}, "seScsiInit: device not ready"},
        {{"--fault", "short:28"}, "Abekas SCSI read failed"},
    };
    for (const auto& c : cases) {
        device_simulator sim("abekas", c.fault);
        scratch_dir dir;
        command_settings read;
        read.from = side(19, 1, 1, sim.socket());
        read.to = side(12, 1, 1, dir.file("out."), ".yuv");
        command_result r = run_orvex_command(read);
        EXPECT_EQ(r.status, 1) << c.message;
        EXPECT_NE(r.errors.find(c.message), std::string::npos) << r.errors;
    }
}

}  // namespace

}  // namespace abekas_scsi_test
