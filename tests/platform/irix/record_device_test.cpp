/*
 * Drives irix::record_device through open, send, receive and rewind against a simulator process
 * that each test starts for itself. Results are checked from two sides: the return values and
 * errno the caller sees, and the simulator's log of what reached it.
 */
#include <platform/irix/record_device.h>

#include <platform/irix/simulated_device.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <vector>

namespace record_device_test {

namespace {

using svid_test::simulated_device;

TEST(RecordDevice, RefusesWhatIsNeitherADeviceNodeNorASocket)
{
    simulated_device sim;
    const std::string plain = sim.file("plain");
    std::ofstream(plain) << "not a device";
    errno = 0;
    EXPECT_EQ(irix::record_device::open(plain.c_str()), nullptr);
    EXPECT_EQ(errno, ENODEV);
    // errno still holds ENODEV here, so ENOENT can only come from this second call.
    EXPECT_EQ(irix::record_device::open(sim.file("missing").c_str()), nullptr);
    EXPECT_EQ(errno, ENOENT);
}

TEST(RecordDevice, RecordsKeepTheirSizeAndRewindsReachTheDevice)
{
    simulated_device sim;
    auto device = irix::record_device::open(sim.socket().c_str());
    ASSERT_NE(device, nullptr);
    std::vector<unsigned char> block(2048, 0);
    block[3] = 12;
    block[15] = 1;  // block id 1, no commands
    EXPECT_EQ(device->send(block.data(), block.size()), 2048);
    // The buffer is larger than the record and filled with 0xAA, so a return of 2048 is the
    // record's own length, and bytes 3 and 15 must have been written by the receive.
    std::vector<unsigned char> reply(64512, 0xAA);
    EXPECT_EQ(device->receive(reply.data(), reply.size()), 2048);
    EXPECT_EQ(reply[15], 1);  // the block id answered
    EXPECT_EQ(reply[3], 12);  // the firmware code
    EXPECT_EQ(device->rewind(), 0);
    // A data record with no transfer started still arrives whole.
    std::vector<unsigned char> data(64512, 7);
    EXPECT_EQ(device->send(data.data(), data.size()), 64512);
    EXPECT_EQ(sim.count("record send 2048"), 1);
    EXPECT_EQ(sim.count("record receive 2048"), 1);
    EXPECT_EQ(sim.count("rewind"), 1);
    EXPECT_EQ(sim.count("record send 64512"), 1);
}

TEST(RecordDevice, TransferFailuresComeBackAsEio)
{
    // The first two transfers fail whichever way they go; the third succeeds on the same open
    // device.
    simulated_device sim({"--fail-transfers", "2"});
    auto device = irix::record_device::open(sim.socket().c_str());
    ASSERT_NE(device, nullptr);
    std::vector<unsigned char> block(2048, 0);
    errno = 0;
    EXPECT_EQ(device->send(block.data(), block.size()), -1);
    EXPECT_EQ(errno, EIO);
    EXPECT_EQ(device->receive(block.data(), block.size()), -1);
    EXPECT_EQ(errno, EIO);
    EXPECT_EQ(device->send(block.data(), block.size()), 2048);
}

}  // namespace

}  // namespace record_device_test
