/*
 * Checks the SCSI request routines against a simulated device whose socket path is given to dsopen
 * in place of a device file. A test opens a request, sends a command with it and compares the
 * return value, the fields left in the dsreq and the simulator's own log. Faults such as busy or
 * not ready are chosen when the simulator is built. dsreqflags and dsdebug are globals shared by
 * the whole process, so a test that depends on one sets it before opening. The last two tests use
 * /dev/null to reach failures that need no simulator.
 */
#include <orvex/devices/devscsi.h>

#include "device_simulator.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <unistd.h>

namespace devscsi_test {

namespace {

using namespace orvex;
using orvex_test::device_simulator;
using orvex_test::recorded_pauses;

struct routine_case {
    const char* name;
    std::function<int(dsreq*, unsigned char*)> call;
    const char* logged;  // the simulator's line: block, direction, length
    std::uint32_t timeout;
    // Commands that move no data are expected to carry DSRQ_READ too, so this flag does not prove
    // that data comes back.
    std::uint32_t direction;
};

TEST(Devscsi, RoutinesSendTheirBlocksWithDirectionAndTimeout)
{
    // The blocks show how arguments are packed. reservunit16's 0x1B is 1 << 4 | 5 << 1 | 1, and
    // its length 0x102 is split into 01 02. modesense1a's 0x81 is 2 << 6 with only the low six
    // bits of 0x41; unmasked it would be 0xC1. A final 1, 2 or 3 lands in the top two bits of the
    // last byte, as 40, 80 or C0.
    const routine_case cases[] = {
        {"testunitready00", [](dsreq* r, unsigned char*) { return testunitready00(r); },
         "cdb 00 00 00 00 00 00 none 0", 10000, irix::DSRQ_READ},
        {"rewind01", [](dsreq* r, unsigned char*) { return rewind01(r); }, "cdb 01 00 00 00 00 00 none 0", 10000,
         irix::DSRQ_READ},
        {"requestsense03", [](dsreq* r, unsigned char* d) { return requestsense03(r, d, 18, 1); },
         "cdb 03 00 00 00 12 40 in 18", 10000, irix::DSRQ_READ},
        {"read08", [](dsreq* r, unsigned char* d) { return read08(r, d, 200, 0x1234, 3); },
         "cdb 08 00 12 34 C8 C0 in 200", 30000, irix::DSRQ_READ},
        {"write0a", [](dsreq* r, unsigned char* d) { return write0a(r, d, 100, 7, 0); },
         "cdb 0A 00 00 07 64 00 out 100", 30000, irix::DSRQ_WRITE},
        {"inquiry12", [](dsreq* r, unsigned char* d) { return inquiry12(r, d, 255, 0); },
         "cdb 12 00 00 00 FF 00 in 255", 10000, irix::DSRQ_READ},
        {"modeselect15", [](dsreq* r, unsigned char* d) { return modeselect15(r, d, 25, 3, 0); },
         "cdb 15 01 00 00 19 00 out 25", 10000, irix::DSRQ_WRITE},
        {"reservunit16", [](dsreq* r, unsigned char* d) { return reservunit16(r, d, 0x102, 1, 5, 1, 9, 0); },
         "cdb 16 1B 09 01 02 00 out 258", 10000, irix::DSRQ_WRITE},
        {"releaseunit17", [](dsreq* r, unsigned char*) { return releaseunit17(r, 1, 2, 0, 4, 2); },
         "cdb 17 14 04 00 00 80 none 0", 10000, irix::DSRQ_READ},
        {"modesense1a", [](dsreq* r, unsigned char* d) { return modesense1a(r, d, 64, 2, 0x41, 0); },
         "cdb 1A 00 81 00 40 00 in 64", 10000, irix::DSRQ_READ},
        {"senddiagnostic1d", [](dsreq* r, unsigned char* d) { return senddiagnostic1d(r, d, 4, 1, 1, 1, 0); },
         "cdb 1D 07 00 00 04 00 out 4", 10000, irix::DSRQ_WRITE},
        {"readcapacity25", [](dsreq* r, unsigned char* d) { return readcapacity25(r, d, 8, 16909060, 0, 0); },
         "cdb 25 00 01 02 03 04 00 00 00 00 in 8", 10000, irix::DSRQ_READ},
        {"readextended28", [](dsreq* r, unsigned char* d) { return readextended28(r, d, 512, 0x0A0B0C0D, 1); },
         "cdb 28 00 0A 0B 0C 0D 00 02 00 40 in 512", 10000, irix::DSRQ_READ},
        {"writeextended2a", [](dsreq* r, unsigned char* d) { return writeextended2a(r, d, 300, 5, 0); },
         "cdb 2A 00 00 00 00 05 00 01 2C 00 out 300", 10000, irix::DSRQ_WRITE},
    };
    dsreqflags = 0;  // the Abekas driver's open sets flags for every request
    device_simulator sim("abekas");
    std::vector<unsigned char> data(4096);
    for (const routine_case& c : cases) {
        // The cases share one simulator, so earlier lines must go before the next command is
        // compared.
        sim.clear_log();
        dsreq* r = dsopen(sim.socket().c_str(), O_RDWR);
        ASSERT_NE(r, nullptr);
        c.call(r, data.data());
        // The whole list is compared, so a repeated send fails here as surely as a wrong block.
        EXPECT_EQ(sim.lines("cdb"), std::vector<std::string>{c.logged}) << c.name;
        EXPECT_EQ(r->ds_time, c.timeout) << c.name;
        EXPECT_EQ(r->ds_flags, c.direction | irix::DSRQ_SENSE) << c.name;
        dsclose(r);
    }
}

TEST(Devscsi, AReadyDeviceAnswersGoodAndAReadReturnsItsData)
{
    device_simulator sim("abekas");
    dsreq* r = dsopen(sim.socket().c_str(), O_RDWR);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(testunitready00(r), 0);
    unsigned char capacity[8] = {};
    EXPECT_EQ(readcapacity25(r, capacity, sizeof capacity, 0, 0, 0), 0);
    EXPECT_EQ(r->ds_datasent, 8u);
    // The block length comes high byte first: 02 00 in the last two bytes is 2 << 8 | 0 = 512.
    EXPECT_EQ(capacity[6] << 8 | capacity[7], 512);
    dsclose(r);
}

TEST(Devscsi, RetriesBusyWithPausesAndNoSelectAtOnce)
{
    // A result of -1 means the tries ran out; 2 is the check status, handed back without another
    // try.
    struct {
        const char* fault;
        std::vector<unsigned> pauses;
        int result;
    } cases[] = {
        {"busy", {2, 2}, -1},
        {"nosel", {}, -1},
        {"notready", {}, 2},
    };
    for (const auto& c : cases) {
        device_simulator sim("abekas", {"--fault", c.fault});
        recorded_pauses pauses;
        dsreq* r = dsopen(sim.socket().c_str(), O_RDWR);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(testunitready00(r), c.result) << c.fault;
        EXPECT_EQ(recorded_pauses::seconds(), c.pauses) << c.fault;
        // A busy or unselected device is sent the command once and then twice more, which is why
        // busy leaves two pauses. A check condition is sent once.
        EXPECT_EQ(sim.lines("cdb").size(), c.result == 2 ? 1u : 3u) << c.fault;
        dsclose(r);
    }
}

TEST(Devscsi, BusyOnceThenGoodSucceeds)
{
    // The first send uses up the fault, so one pause and one more send reach the good status.
    device_simulator sim("abekas", {"--fault", "busy", "--fault-count", "1"});
    recorded_pauses pauses;
    dsreq* r = dsopen(sim.socket().c_str(), O_RDWR);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(testunitready00(r), 0);
    EXPECT_EQ(recorded_pauses::seconds(), std::vector<unsigned>{2});
    dsclose(r);
}

TEST(Devscsi, CheckConditionBringsTheSenseBack)
{
    device_simulator sim("abekas", {"--fault", "notready"});
    dsreq* r = dsopen(sim.socket().c_str(), O_RDWR);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(testunitready00(r), irix::STA_CHECK);
    EXPECT_EQ(r->ds_ret, irix::DSRT_SENSE);
    // Byte 2 is read next, so at least three sense bytes must have arrived. Its low four bits hold
    // the sense key, where 2 is Not Ready.
    ASSERT_GE(r->ds_sensesent, 3);
    EXPECT_EQ(r->ds_sensebuf[2] & 0x0F, 2);
    dsclose(r);
}

TEST(Devscsi, TraceIsSilentUnlessAskedAndAddsItsFlags)
{
    dsreqflags = 0;
    device_simulator sim("abekas");
    unsigned char data[64];
    testing::internal::CaptureStderr();
    dsreq* r = dsopen(sim.socket().c_str(), O_RDWR);
    ASSERT_NE(r, nullptr);
    modesense1a(r, data, sizeof data, 0, 0, 0);
    dsclose(r);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // Level 3 puts both DSRQ_TRACE and DSRQ_PRINT into the request's flags, on top of printing the
    // trace.
    dsdebug = 3;
    testing::internal::CaptureStderr();
    r = dsopen(sim.socket().c_str(), O_RDWR);
    modesense1a(r, data, sizeof data, 0, 0, 0);
    // Copied out first, because the request must not be read once dsclose has had it.
    const std::uint32_t flags = r->ds_flags;
    dsclose(r);
    // Reset before the checks so that later tests in this process stay silent.
    dsdebug = 0;
    const std::string trace = testing::internal::GetCapturedStderr();
    EXPECT_EQ(flags, irix::DSRQ_READ | irix::DSRQ_SENSE | irix::DSRQ_TRACE | irix::DSRQ_PRINT);
    EXPECT_NE(trace.find("---- Mode Sense"), std::string::npos) << trace;
    EXPECT_NE(trace.find("cmdbuf   =  1A 00 00 00  40 00"), std::string::npos) << trace;
    EXPECT_NE(trace.find("sbyte=0 GOOD"), std::string::npos) << trace;
}

TEST(Devscsi, DumpsBytesInGroupsOfFour)
{
    const unsigned char bytes[] = {1, 2, 3, 4, 5};
    testing::internal::CaptureStderr();
    // With a last argument of 1 the bytes are spaced, groups of four get a second space and the
    // dump ends in a newline. With 0, as below, they run together and a short last row gets no
    // newline.
    bprint(bytes, 5, 16, 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "01 02 03 04  05 \n");
    testing::internal::CaptureStderr();
    bprint(bytes, 5, 2, 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "0102\n0304\n05");
}

TEST(Devscsi, NameTablesGiveTheFirstRowOrNothing)
{
    EXPECT_STREQ(ds_vtostr(0x0B, cmdnametab), "Seek");
    EXPECT_STREQ(ds_vtostr(0x1B, cmdnametab), "Start/Stop Unit");
    EXPECT_STREQ(ds_vtostr(0x36, dsrtnametab), "no response to select");
    EXPECT_STREQ(ds_vtostr(0x18, cmdstatustab), "RESERV CONFL");
    EXPECT_STREQ(ds_ctostr(5, sensekeytab), "Illegal Request");
    // A value without a row gives an empty string, not null; EXPECT_STREQ tells the two apart.
    EXPECT_STREQ(ds_vtostr(0x99, cmdnametab), "");
}

TEST(Devscsi, AnUnopenableDeviceGivesNoRequestAndADeviceWithoutScsiFails)
{
    EXPECT_EQ(dsopen("/nonexistent/sc0d1l0", O_RDWR), nullptr);
    // /dev/null can be opened, so a request is made; the failure only appears when a command is
    // sent.
    dsreq* r = dsopen("/dev/null", O_RDWR);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(testunitready00(r), -1);
    EXPECT_EQ(r->ds_ret, irix::DSRT_DEVSCSI);
    dsclose(r);
}

TEST(DevscsiDeathTest, ADescriptorRegisteredTwiceEndsTheProcess)
{
    // Closing the descriptor directly leaves it registered, and the next open gets the same lowest
    // free number, so it is registered twice. EXPECT_EXIT runs this in a child process, which
    // takes the exit instead of the test program.
    EXPECT_EXIT(
        {
            dsreq* r = dsopen("/dev/null", O_RDWR);
            close(getfd(r));
            dsopen("/dev/null", O_RDWR);
        },
        testing::ExitedWithCode(1), "dsopen: fd already in use");
}

}  // namespace

}  // namespace devscsi_test
