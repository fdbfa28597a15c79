/*
 * Exercises the device calls on ordinary pipes and temporary files, so no real device is needed,
 * and checks that failures return -1. The pause test swaps in a hook that records the requested
 * seconds, so it finishes without waiting.
 */
#include <platform/irix/device_file.h>
#include <platform/irix/dsreq.h>
#include <platform/irix/pause.h>

#include <gtest/gtest.h>

#include "temporary_folder.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace device_file_test {

namespace {

TEST(DeviceFile, ReadsLoopUntilTheFullCountOrTheEnd)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // The pauses between pieces make short reads likely, so a count of 6 has to be gathered from
    // "abc" and "def".
    std::thread writer([&] {
        const char pieces[][4] = {"abc", "def", "gh"};
        for (const char* piece : pieces) {
            EXPECT_GT(write(ends[1], piece, std::strlen(piece)), 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Closing the write end is what ends the second read at 2 of 10 bytes; left open, that
        // read would keep waiting.
        close(ends[1]);
    });
    char buffer[16] = {};
    EXPECT_EQ(irix::device_read(ends[0], buffer, 6), 6);
    EXPECT_EQ(std::string(buffer, 6), "abcdef");
    EXPECT_EQ(irix::device_read(ends[0], buffer, 10), 2);  // the end comes first
    writer.join();
    close(ends[0]);
    EXPECT_EQ(irix::device_read(-1, buffer, 1), -1);
    EXPECT_EQ(errno, EBADF);
}

TEST(DeviceFile, FilesSeekAndMoveAtThePosition)
{
    std::string name = TemporaryName("irixdev");
    int fd = mkstemp(name.data());
    ASSERT_GE(fd, 0);
    close(fd);
    fd = irix::device_open(name.c_str(), O_RDWR);
    // The open descriptor keeps the file usable after its name is gone, so nothing is left behind
    // even if a later check fails.
    unlink(name.c_str());
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(irix::is_simulator(fd));
    // Seeking past the end of the empty file is allowed. The write then fills offsets 100 to 102,
    // so reading from 101 gives "yz".
    EXPECT_EQ(irix::device_seek(fd, 100), 100);
    EXPECT_EQ(irix::device_write(fd, "xyz", 3), 3);
    EXPECT_EQ(irix::device_seek(fd, 101), 101);
    char back[2] = {};
    EXPECT_EQ(irix::device_read(fd, back, 2), 2);
    EXPECT_EQ(std::string(back, 2), "yz");
    irix::device_close(fd);
    EXPECT_EQ(irix::device_open("/nonexistent/device", O_RDWR), -1);
}

TEST(DeviceFile, OnlyTheEnterRequestIsCarried)
{
    irix::dsreq request{};
    EXPECT_EQ(irix::ds_ioctl(0, 0x1234, &request), -1);
    EXPECT_EQ(errno, EINVAL);
    EXPECT_EQ(irix::ds_ioctl(0, irix::DS_ENTER, nullptr), -1);
}

std::vector<unsigned> asked;

TEST(Pause, AHookReplacesTheSleep)
{
    irix::set_pause_hook([](unsigned seconds) { asked.push_back(seconds); });
    irix::pause_seconds(30);
    irix::pause_seconds(2);
    // Removed before the check so that later pauses in this process no longer append to the list.
    irix::set_pause_hook(nullptr);
    EXPECT_EQ(asked, (std::vector<unsigned>{30, 2}));
}

}  // namespace

}  // namespace device_file_test
