/*
 * Checks the setup-string parser and the open, send and receive calls of the tape transport. The
 * parser fills a plain options struct, while the other tests open a command handle and a data
 * handle together through dtm_open, mostly against a simulated device. Results are judged by
 * return values, by text on standard error and by lines counted in the simulator's log. Fatal
 * errors end the process with status 255, so those calls run as death tests in a child process and
 * the parent's handles stay usable.
 */
#include <orvex/devices/sv_transport.h>

#include "svid_stderr.h"

#include <platform/irix/simulated_device.h>

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace sv_transport_test {

namespace {

using namespace orvex;
using svid_test::simulated_device;
using svid_test::stderr_capture;

struct options_case {
    const char* text;
    const char* device;
    int level, retries, dirchange;
    bool reported;
};

TEST(SvTransport, SetupOptions)
{
    // The null text shows the defaults. "retry" works like "retries", "dirchange=yes" gives 0
    // because it is not a number, and a bare "retries" keeps 5 without complaint. The unknown key
    // "device" is reported, yet the parser still returns 0 and leaves the defaults in place.
    const options_case cases[] = {
        {nullptr, "/dev/tapens", 2048, 5, 1, false},
        {"dev=/dev/nrst1,retries=2,dirchange=0", "/dev/nrst1", 2048, 2, 0, false},
        {"retry=3", "/dev/tapens", 2048, 3, 1, false},
        {"level=4096,dirchange=yes", "/dev/tapens", 4096, 5, 0, false},
        {"retries", "/dev/tapens", 2048, 5, 1, false},
        {"device=/dev/x", "/dev/tapens", 2048, 5, 1, true},
    };
    for (const options_case& c : cases) {
        // A fresh capture for each case keeps one case's message from being found in the next.
        stderr_capture errors;
        dtm_scsi_options o;
        EXPECT_EQ(dtm_parse_scsi_options(c.text, &o), 0);
        EXPECT_EQ(o.device, c.device) << (c.text ? c.text : "null");
        EXPECT_EQ(o.level, c.level) << (c.text ? c.text : "null");
        EXPECT_EQ(o.retries, c.retries) << (c.text ? c.text : "null");
        EXPECT_EQ(o.dirchange, c.dirchange) << (c.text ? c.text : "null");
        const std::string said = errors.text();
        EXPECT_EQ(said.find("dtm_scsi_open: Error in setup string: device=/dev/x device=/dev/x\n\n"
                            "Available options for SCSI are:\n") != std::string::npos,
                  c.reported)
            << said;
    }
}

TEST(SvTransport, ADeviceNameTooLongForItsFieldIsRefusedRatherThanCut)
{
    dtm_scsi_options o;
    stderr_capture errors;
    // "/dev/" and 80 letters make a name of 85 characters, past the limit of 80 that the message
    // gives.
    EXPECT_EQ(dtm_parse_scsi_options(("dev=/dev/" + std::string(80, 'x')).c_str(), &o), -1);
    EXPECT_NE(errors.text().find("longer than 80"), std::string::npos);
}

TEST(SvTransportDeathTest, SetupThatIsNotScsiEndsTheProcessAfterThreeLines)
{
    std::unique_ptr<dtm_handle> command, data;
    EXPECT_EXIT(dtm_open(&command, &data, "TAPE,dev=/dev/null"), testing::ExitedWithCode(255),
                "dtm_open: Setup incorrect, check in manual\ndtm_open: Was     : TAPE,dev=/dev/null\n"
                "dtm_open: Example : SCSI,dev=/dev/nrst1\nAborting \n");
}

TEST(SvTransportDeathTest, APlainFileIsNotADevice)
{
    simulated_device sim;
    const std::string plain = sim.file("plain");
    // The unnamed stream closes at the end of this statement, so the file is complete before
    // dtm_open looks at it.
    std::ofstream(plain) << "frames";
    std::unique_ptr<dtm_handle> command, data;
    EXPECT_EXIT(dtm_open(&command, &data, ("SCSI,dev=" + plain).c_str()), testing::ExitedWithCode(255),
                "Failure to open SCSI device .*/plain\ndtm_scsi_open: No such device\nAborting");
}

TEST(SvTransportDeathTest, RecordsOfTheWrongSizeForTheirPathAreRefused)
{
    simulated_device sim;
    std::unique_ptr<dtm_handle> command, data;
    dtm_open(&command, &data, sim.setup().c_str());
    std::vector<unsigned char> block(2049, 0);
    // Each path refuses a size of its own: data refuses 2048 bytes and commands refuse 2049. The
    // block has 2049 bytes so that either size stays inside it.
    EXPECT_EXIT(dtm_host2isp(data.get(), block.data(), 2048), testing::ExitedWithCode(255),
                "Size for SCSI data illegal 2048");
    EXPECT_EXIT(dtm_host2isp(command.get(), block.data(), 2049), testing::ExitedWithCode(255),
                "Size for SCSI cmd illegal 2049");
}

TEST(SvTransport, RetriesRewindBeforeEachNewAttempt)
{
    simulated_device sim({"--fail-transfers", "4"});
    std::unique_ptr<dtm_handle> command, data;
    // With dirchange=0 a change of direction causes no rewind, so the four rewinds counted below
    // belong to the four failed transfers, one each.
    dtm_open(&command, &data, (sim.setup() + ",dirchange=0").c_str());
    std::vector<unsigned char> block(64512);
    EXPECT_EQ(dtm_isp2host(data.get(), block.data(), block.size()), 1);  // a data record
    EXPECT_EQ(sim.count("failed EIO"), 4);
    EXPECT_EQ(sim.count("rewind"), 4);
}

TEST(SvTransport, DirectionChangesRewindAndCommandRecordsAnswerZero)
{
    simulated_device sim;
    std::unique_ptr<dtm_handle> command, data;
    dtm_open(&command, &data, sim.setup().c_str());
    std::vector<unsigned char> block(2048, 0);
    block[15] = 1;
    EXPECT_EQ(dtm_host2isp(command.get(), block.data(), block.size()), 2048);
    EXPECT_EQ(dtm_isp2host(command.get(), block.data(), block.size()), 0);  // the reply
    EXPECT_EQ(dtm_isp2host(command.get(), block.data(), block.size()), 1);  // no reply waits: data
    // Three transfers but two rewinds: at least one transfer went ahead without one.
    EXPECT_EQ(sim.count("rewind"), 2);
    EXPECT_EQ(dtm_info(command.get(), 1), 2048);
    stderr_capture errors;
    EXPECT_EQ(dtm_info(command.get(), 2), -1);
    EXPECT_EQ(errors.text(), "dtm_info(): Illegal code 2\n");
}

TEST(SvTransportDeathTest, ADeviceThatKeepsFailingEndsTheProcessWithAFailureStatus)
{
    simulated_device sim({"--fail-transfers", "100"});
    std::unique_ptr<dtm_handle> command, data;
    dtm_open(&command, &data, sim.setup().c_str());
    std::vector<unsigned char> block(64512);
    // The pattern is a regular expression, so the parentheses are escaped and the number between
    // them may be anything.
    EXPECT_EXIT(dtm_isp2host(data.get(), block.data(), block.size()), testing::ExitedWithCode(255),
                "dtm_scsi_isp2host \\([0-9]+\\): Could not receive\n");
    EXPECT_EXIT(dtm_host2isp(data.get(), block.data(), block.size()), testing::ExitedWithCode(255),
                "dtm_scsi_host2isp \\([0-9]+\\): Could not send\n");
}

}  // namespace

}  // namespace sv_transport_test
