// GoogleTest comes before the X headers, whose macros clash with its names.
#include <gtest/gtest.h>

#include <orvex/devices/prontovideo.h>

#include <orvex/app/message_log.h>
#include <orvex/app/widget_values.h>

#include "main_window_session.h"
#include "outside_tools.h"
#include "svid_stderr.h"

#include <platform/irix/simulated_device.h>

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

}  // namespace

}  // namespace prontovideo_window_test
