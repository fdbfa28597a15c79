// GoogleTest comes before the X headers, whose macros clash with its names.
#include <gtest/gtest.h>

#include <orvex/devices/accom_scsi.h>

#include <orvex/app/message_log.h>

#include "command_runner.h"
#include "device_simulator.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace accom_scsi_test {

namespace {

using namespace orvex;
using namespace orvex_test;

// The picture alone, 699840 bytes, as the files hold it. The recorder's window takes 699904, the
// next whole number of 512 byte blocks.
constexpr long yuv525 = 720 * 486 * 2;

// A file laid out as the recorder, all holes.
std::string sparse_recorder(const scratch_dir& dir)
{
    const std::string path = dir.file("ddr");
    int fd = open(path.c_str(), O_RDWR | O_CREAT, 0600);
    // Extending the empty file gives it the size by which a recorder is recognised without filling
    // the disk with some 670 megabytes.
    EXPECT_EQ(ftruncate(fd, accom_rest_position), 0);
    close(fd);
    return path;
}

TEST(AccomScsi, AGotoWritesTheCommandBlockAndAFrameReadsItsWindow)
{
    device_simulator sim("accom-scsi");
    using_x = 0;
    // A command travels as a block of 512 bytes written at position 0, whatever the length of its
    // text.
    ASSERT_EQ(accom_scsi_ddr_cmd(sim.socket().c_str(), "goto 12"), 0);
    std::vector<unsigned char> frame(accom_window_size_525);
    int width = 0, height = 0, depth = 0;
    ASSERT_EQ(read_ACCOM_525_DDR_image(sim.socket().c_str(), frame.data(), &width, &height, &depth), 0);
    // The frame number appears only in the goto. The read goes to a fixed window, so the goto has
    // to come first to choose what the window shows.
    EXPECT_EQ(sim.log(), (std::vector<std::string>{"write 512 at 0", "command goto 12", "read 699904 at 671907840"}));
    EXPECT_EQ(width, 720);
    EXPECT_EQ(height, 486);
    EXPECT_EQ(depth, 2);
}

TEST(AccomScsi, ASparseFileHoldsTheLastFrameInItsWindow)
{
    scratch_dir dir;
    const std::string ddr = sparse_recorder(dir);
    const std::vector<unsigned char> frame = pattern(accom_window_size_625, 3);
    // A plain file does not act on the command; the text simply stays at its start, where it is
    // looked for below.
    ASSERT_EQ(accom_scsi_ddr_cmd(ddr.c_str(), "goto 12"), 0);
    ASSERT_EQ(write_ACCOM_625_DDR_image(ddr.c_str(), frame.data(), 720, 576), 0);

    struct stat about{};
    ASSERT_EQ(stat(ddr.c_str(), &about), 0);
    // Neither the command nor the frame may be written past the end, as that would make the file
    // grow.
    EXPECT_EQ(about.st_size, accom_rest_position);
    std::vector<unsigned char> command(8), window(accom_window_size_625);
    int fd = open(ddr.c_str(), O_RDONLY);
    ASSERT_EQ(pread(fd, command.data(), command.size(), 0), 8);
    ASSERT_EQ(pread(fd, window.data(), window.size(), accom_window_625), accom_window_size_625);
    close(fd);
    // Seven characters and the closing zero make eight bytes, so the comparison also proves that
    // the text is terminated.
    EXPECT_EQ(std::memcmp(command.data(), "goto 12\0", 8), 0);
    // The whole window is compared: 829952 bytes, of which the picture takes 829440.
    EXPECT_EQ(window, frame);

    std::vector<unsigned char> back(accom_window_size_625);
    int width = 0, height = 0, depth = 0;
    ASSERT_EQ(read_ACCOM_625_DDR_image(ddr.c_str(), back.data(), &width, &height, &depth), 0);
    EXPECT_EQ(back, frame);
    EXPECT_EQ(height, 576);
}

TEST(AccomScsi, RefusesWhatIsNotARecorder)
{
    scratch_dir dir;
    const std::string small = dir.file("notes");
    write_bytes(small, std::vector<unsigned char>(1000, 'x'));
    std::vector<unsigned char> frame(accom_window_size_525);
    // One path opens but is far too small, the other can't be opened at all. Each is tried with a
    // frame and with a command, because both write to the device.
    struct {
        std::string device;
        std::string message;
    } cases[] = {
        {small, "holds 1000 bytes, fewer than the 674707456 of an Accom recorder"},
        {dir.file("missing/ddr"), "Can't open device: " + dir.file("missing/ddr")},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(xfer_to_accom_scsi(c.device.c_str(), frame.data(), accom_window_size_525, accom_window_525), -1);
        EXPECT_EQ(accom_scsi_ddr_cmd(c.device.c_str(), "goto 1"), -1);
        // The two calls share one capture, so the messages are looked for in their joint output.
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
        EXPECT_NE(log.find("Unable to open device " + c.device), std::string::npos) << log;
    }
    // The file keeps its 1000 bytes, since its size is checked before anything is written. A write
    // at the window's position would have stretched it to hundreds of megabytes.
    EXPECT_EQ(read_bytes(small).size(), 1000u);
}

TEST(AccomScsi, AShortTransferFails)
{
    device_simulator sim("accom-scsi", {"--fault", "short:read"});
    std::vector<unsigned char> frame(accom_window_size_525);
    testing::internal::CaptureStderr();
    EXPECT_EQ(xfer_from_accom_scsi(sim.socket().c_str(), frame.data(), accom_window_size_525, accom_window_525), -1);
    // The simulator delivers half of what is asked: 699904 / 2 = 349952.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("DDR read moved 349952 of 699904 bytes"),
              std::string::npos);
}

// A write cut short is no system error: the message says how short.
TEST(AccomScsi, ACommandCutShortSaysHowMuchTheDeviceTook)
{
    scratch_dir dir;
    device_simulator sim("accom-scsi", {"--fault", "short:write"});
    // The input file has to be there and complete, so that the run gets as far as the recorder and
    // fails on the goto.
    write_bytes(dir.file("in.001.yuv"), pattern(yuv525, 1));
    command_settings out;
    out.from = side(12, 1, 1, dir.file("in."), ".yuv", 720, 486);
    out.to = side(17, 5, 5, sim.socket());
    const command_result r = run_orvex_command(out);
    EXPECT_EQ(r.status, 1);
    // Half of the 512 byte block was taken. The goto is the first write, so the run ends before
    // any of the picture goes out.
    EXPECT_NE(r.errors.find("Unable to send the command goto 5 to " + sim.socket() +
                            ": the device took 256 of its 512 bytes\nunable to go to frame 5 on the DDR\n"),
              std::string::npos)
        << r.errors;
}

TEST(AccomScsi, OrvexCommandWritesAndReadsBackFrames)
{
    scratch_dir dir;
    device_simulator sim("accom-scsi");
    const std::string ddr = sparse_recorder(dir);
    for (int mode_625 : {0, 1}) {
        const int lines = mode_625 ? 576 : 486;
        const long size = 720L * lines * 2;
        // The seeds are 1 and 2 for 525 lines and 11 and 12 for 625, so a frame left over from the
        // first standard can't pass for one of the second.
        for (int n = 1; n <= 2; ++n)
            write_bytes(dir.file("in.00" + std::to_string(n) + ".yuv"), pattern(size, n + 10 * mode_625));
        for (const std::string& device : {sim.socket(), ddr}) {
            // A file has one window for each standard and ignores the goto, so a second frame
            // would overwrite the first. The simulator keeps frames by number and gets 5 and 6,
            // the file only 5.
            const int frames = device == ddr ? 1 : 2;  // a file holds one frame
            command_settings out;
            out.from = side(12, 1, frames, dir.file("in."), ".yuv", 720, lines);
            out.to = side(17, 5, 4 + frames, device);
            out.ddr_mode_625 = mode_625;
            command_result r = run_orvex_command(out);
            ASSERT_EQ(r.status, 0) << r.errors;
            // The copy keeps the line standard, which has to be the same for reading, because the
            // two standards use windows at different positions.
            command_settings back = out;
            back.from = out.to;
            back.to = side(12, 1, frames, dir.file("back."), ".yuv", 720, lines);
            r = run_orvex_command(back);
            ASSERT_EQ(r.status, 0) << r.errors;
            for (int n = 1; n <= frames; ++n)
                EXPECT_EQ(read_bytes(dir.file("back.00" + std::to_string(n) + ".yuv")),
                          read_bytes(dir.file("in.00" + std::to_string(n) + ".yuv")))
                    << device << " frame " << n << " mode " << mode_625;
        }
    }
    // These two lines show that the second frame was asked for by number and that the 625 line
    // pass used its own window, not the one at 671907840.
    EXPECT_FALSE(sim.lines("command goto 6").empty());
    EXPECT_FALSE(sim.lines("read 829952 at 663961600").empty());
}

TEST(AccomScsi, OrvexCommandFailsWhenTheRecorderDoesNot)
{
    scratch_dir dir;
    device_simulator sim("accom-scsi", {"--fault", "error:write"});
    write_bytes(dir.file("in.001.yuv"), pattern(yuv525, 1));
    command_settings c;
    c.from = side(12, 1, 1, dir.file("in."), ".yuv");
    c.to = side(17, 3, 3, sim.socket());
    command_result r = run_orvex_command(c);
    EXPECT_EQ(r.status, 1);
    // The goto is itself a write, so the fault already strikes there, and the message names the
    // recorder's frame 3 and not the file's frame 1.
    EXPECT_NE(r.errors.find("unable to go to frame 3 on the DDR"), std::string::npos) << r.errors;
    EXPECT_NE(r.errors.find("ORVEX command stopped due to error."), std::string::npos);
}

}  // namespace

}  // namespace accom_scsi_test
