// GoogleTest comes before the X headers, whose macros clash with its names.
#include <gtest/gtest.h>

#include <orvex/devices/prontovideo.h>

#include <orvex/app/message_log.h>
#include <orvex/app/widget_values.h>

#include "main_window_session.h"
#include "outside_tools.h"
#include "svid_stderr.h"

#include <platform/irix/simulated_device.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace prontovideo_window_test {

namespace {

using namespace orvex;
using bytes = std::vector<unsigned char>;
using orvex_test::write_file;
using svid_test::scoped_env;
using svid_test::simulated_device;

using ProntoVideoWindow = orvex_test::main_window_session;

bytes yuv_frame(int n, std::size_t size)
{
    bytes frame(size);
    for (std::size_t i = 0; i < frame.size(); ++i)
        frame[i] = static_cast<unsigned char>(i * (n + 5) + i / 1440 + n);
    return frame;
}

TEST_F(ProntoVideoWindow, StartWritesYuvFramesToPagesOfTheDevice)
{
    // The program with a window logs to its pane, whatever tests that ran
    // before in this process chose.
    using_x = 1;
    simulated_device sim;
    scoped_env device("SCSIVIDEO_CMD", sim.setup().c_str());
    const std::size_t ntsc = 720 * 486 * 2;
    for (int n = 1; n <= 3; ++n)
        write_file("in000" + std::to_string(n) + ".yuv", yuv_frame(n, ntsc));
    // Field-sequential files, as the device keeps its pages: no interlacing
    // on the way.
    click("*from_format*YUV Non-interlaced");
    set_value(shell, "*from_file*base", "./in");
    set_value(shell, "*from_file*end", "3");
    click("*to_format*MMS Prontvideo");
    set_value(shell, "*to_file*start", "0");
    set_value(shell, "*to_size*depth", "2");
    start();
    EXPECT_NE(pane().find("ORVEX command successfully completed.\n"), std::string::npos) << pane();

    bytes page(ntsc);
    for (int n = 1; n <= 3; ++n) {
        int width = 0, height = 0;
        ASSERT_EQ(mms_read(page.data(), page.size(), &width, &height, n - 1), 0);
        EXPECT_EQ(page, yuv_frame(n, ntsc)) << n;
    }

    // A PAL frame is refused by the NTSC device; the window says why.
    write_file("pal0001.yuv", yuv_frame(1, 720 * 576 * 2));
    set_value(shell, "*from_file*base", "./pal");
    set_value(shell, "*from_file*end", "1");
    set_value(shell, "*from_size*height", "576");
    set_value(shell, "*to_size*height", "576");
    start();
    EXPECT_NE(pane().find("VideoDevice: Wrong video mode\nError in writing to ProntoVideo\n"
                          "ERROR in writing to ProntoVideo. Giving up.\nORVEX command stopped due to error.\n"),
              std::string::npos)
        << pane();
}

// What a command adds to the pane.
std::string added(const std::string& before, const std::string& after)
{
    return after.substr(std::min(before.size(), after.size()));
}

// A device that cannot be reached, answers out of protocol or is lost in the
// middle of a frame would end the whole program through the library; the
// window ends only the command, says so, and runs the next one.
TEST_F(ProntoVideoWindow, ALostDeviceStopsTheCommandAndTheWindowGoesOn)
{
    using_x = 1;
    const std::size_t ntsc = 720 * 486 * 2;
    write_file("in0001.yuv", yuv_frame(1, ntsc));
    set_value(shell, "*from_file*base", "./in");
    set_value(shell, "*to_file*base", "./out");
    set_value(shell, "*to_file*start", "0");
    set_value(shell, "*to_file*end", "0");
    set_value(shell, "*from_size*depth", "2");
    set_value(shell, "*to_size*depth", "2");

    struct lost_device {
        const char* name;
        std::vector<std::string> simulator;  // none: no device at all
        bool to_device;
        const char* pane;
    };
    const lost_device cases[] = {
        {"no device", {}, true,
         "Failure to open SCSI/Video\nERROR in writing to ProntoVideo. Giving up.\n"
         "ORVEX command stopped due to error.\n"},
        {"a reply to another block", {"--wrong-block-id"}, false,
         "Failure to open SCSI/Video\n returning -1\nORVEX command stopped due to error.\n"},
        // Open, status and the transfer's two batches go through; the frame's
        // data blocks find the device gone.
        {"lost during the frame", {"--fail-after", "8", "--fail-transfers", "1000"}, true,
         "Host: SCSI transfer error\nError in writing to ProntoVideo\n"
         "ERROR in writing to ProntoVideo. Giving up.\nORVEX command stopped due to error.\n"},
    };
    for (const lost_device& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<simulated_device> sim;
        std::string setup = "SCSI,dev=" + dir.file("no-device");
        if (!c.simulator.empty()) {
            sim = std::make_unique<simulated_device>(c.simulator);
            setup = sim->setup();
        }
        scoped_env device("SCSIVIDEO_CMD", setup.c_str());
        click(c.to_device ? "*from_format*YUV Non-interlaced" : "*from_format*MMS Prontvideo");
        click(c.to_device ? "*to_format*MMS Prontvideo" : "*to_format*YUV Non-interlaced");
        const std::string before = pane();
        start();
        EXPECT_EQ(added(before, pane()), c.pane);
    }

    simulated_device sim;
    scoped_env device("SCSIVIDEO_CMD", sim.setup().c_str());
    click("*from_format*YUV Non-interlaced");
    click("*to_format*MMS Prontvideo");
    const std::string before = pane();
    start();
    EXPECT_EQ(added(before, pane()), "ORVEX command successfully completed.\n");
    bytes page(ntsc);
    int width = 0, height = 0;
    ASSERT_EQ(mms_read(page.data(), page.size(), &width, &height, 0), 0);
    EXPECT_EQ(page, yuv_frame(1, ntsc));
}

}  // namespace

}  // namespace prontovideo_window_test
