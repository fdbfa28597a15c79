// GoogleTest comes before the toolkit: Xlib defines None as a macro.
#include "zamkit/base/datafiles.h"
#include "zamkit/zamtest.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <zamkit/base/alist.h>
#include <zamkit/base/display.h>

#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>

namespace display_test {

namespace {

// A display number no server listens on.
const char* const nowhere = ":54321";

using ScopedEnv = datafiles::ScopedVariable;

TEST(DisplayConnection, NoServerPrintsTheMessageAndMakesNothing)
{
    testing::internal::CaptureStdout();
    ZamDisplay display("zamtest", nowhere, 0, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Can't Open Display \n");
    EXPECT_EQ(display.getXDisplay(), nullptr);
    EXPECT_EQ(display.isInitialised(), 0);
    EXPECT_EQ(display.getConnectionNumber(), -1);
    EXPECT_STREQ(display.getDisplayName(), nowhere);
    EXPECT_EQ(display.getResource("anything", "fallback"), std::string("fallback"));
}

TEST(DisplayConnection, StartingAgainAfterAFailureKeepsTheResourceTables)
{
    ScopedEnv env("DISPLAY", nowhere);
    testing::internal::CaptureStdout();
    // The cast picks the constructor that takes an open connection; handed null, it tries the
    // default server, and $DISPLAY points that nowhere.
    ZamDisplay display(static_cast<Display*>(nullptr), "zamtest");
    ZamStringHashTable* colors = display.getColorTable();
    ZamList* bitmaps = display.getBitmaps();
    EXPECT_EQ(display.init(), 0);
    testing::internal::GetCapturedStdout();
    // Callers may keep these pointers, so a second start-up must not replace the tables made by
    // the first.
    EXPECT_EQ(display.getColorTable(), colors);
    EXPECT_EQ(display.getBitmaps(), bitmaps);
}

TEST(DisplayConnection, OpensTheDefaultScreen)
{
    ZAM_REQUIRE_DISPLAY();
    // With null for both names, Xlib takes the server from $DISPLAY and the application is called
    // Zamkit. getDisplayName answers what was passed in, so it stays null.
    ZamDisplay display(nullptr, nullptr, 0, nullptr);
    Display* x = display.getXDisplay();
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(display.isInitialised(), 1);
    EXPECT_EQ(display.ownsConnection(), 1);
    EXPECT_STREQ(display.getApplicationName(), "Zamkit");
    EXPECT_EQ(display.getDisplayName(), nullptr);
    EXPECT_EQ(display.getScreenWidth(), DisplayWidth(x, DefaultScreen(x)));
    EXPECT_EQ(display.getScreenHeight(), DisplayHeight(x, DefaultScreen(x)));
    EXPECT_EQ(display.getScreenDepth(), DefaultDepth(x, DefaultScreen(x)));
    EXPECT_EQ(display.getRootWindow(), DefaultRootWindow(x));
    EXPECT_EQ(display.getConnectionNumber(), ConnectionNumber(x));
    EXPECT_NE(display.getBitmapGC(), nullptr);
    EXPECT_NE(display.getViews(), nullptr);
    EXPECT_EQ(display.topShell(), nullptr);
    EXPECT_EQ(ZamGetDisplay(x), &display);
    // A second start-up changes nothing.
    EXPECT_EQ(display.init(), 1);
}

TEST(DisplayConnection, DisplaySwitchOfTheCommandLine)
{
    ZAM_REQUIRE_DISPLAY();
    // Copied to a string before $DISPLAY changes, since the pointer from getenv need not stay
    // valid after that.
    std::string server = std::getenv("DISPLAY");
    {
        // $DISPLAY points nowhere, so only the switch can reach the server.
        ScopedEnv env("DISPLAY", nowhere);
        char* argv[] = {const_cast<char*>("zamtest"), const_cast<char*>("-display"),
                        const_cast<char*>(server.c_str())};
        // An empty display name does not keep the switch from being used, and the stored name
        // stays empty instead of taking the switch's word.
        ZamDisplay display("zamtest", "", 3, argv);
        ASSERT_NE(display.getXDisplay(), nullptr);
        EXPECT_STREQ(display.getDisplayName(), "");
    }
    {
        // The last word is never taken as the switch: $DISPLAY is used.
        char* argv[] = {const_cast<char*>("zamtest"), const_cast<char*>("-display")};
        ZamDisplay display("zamtest", nullptr, 2, argv);
        EXPECT_NE(display.getXDisplay(), nullptr);
    }
}

TEST(DisplayConnection, HandedConnectionIsNeverClosed)
{
    ZAM_REQUIRE_DISPLAY();
    Display* x = XOpenDisplay(nullptr);
    ASSERT_NE(x, nullptr);
    {
        ZamDisplay display(x, "zamtest");
        EXPECT_EQ(display.getXDisplay(), x);
        EXPECT_EQ(display.ownsConnection(), 0);
        EXPECT_EQ(ZamGetDisplay(x), &display);
    }
    EXPECT_EQ(ZamGetDisplay(x), nullptr);
    // A round trip to the server works only on an open connection, so this shows that the display
    // left it alone. Closing it is the test's task.
    XSync(x, False);
    XCloseDisplay(x);

    // Handed no connection, the display opens the default one itself.
    ZamDisplay own(static_cast<Display*>(nullptr), nullptr);
    ASSERT_NE(own.getXDisplay(), nullptr);
    EXPECT_EQ(own.ownsConnection(), 1);
}

TEST(DisplayConnection, RegistryListsEveryStartedDisplay)
{
    ZAM_REQUIRE_DISPLAY();
    // The registry is shared by the whole process, so a display left open elsewhere would upset
    // the lengths below.
    ASSERT_EQ(ZamGetAllDisplays(), nullptr) << "a display of another test is still open";
    auto first = std::make_unique<ZamDisplay>("one", nullptr, 0, nullptr);
    auto second = std::make_unique<ZamDisplay>("two", nullptr, 0, nullptr);
    ZamAList* all = ZamGetAllDisplays();
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->length(), 2u);
    EXPECT_EQ(all->get(first->getXDisplay()), first.get());
    EXPECT_EQ(all->get(second->getXDisplay()), second.get());
    first.reset();
    // The registry is asked for afresh after each change: once the last display is gone it answers
    // null, not an empty list.
    EXPECT_EQ(ZamGetAllDisplays()->length(), 1u);
    second.reset();
    EXPECT_EQ(ZamGetAllDisplays(), nullptr);
}

TEST(DisplayConnection, ProtocolErrorsAreCountedAndTheProgramGoesOn)
{
    ZAM_REQUIRE_DISPLAY();
    ZamDisplay display("zamtest", nullptr, 0, nullptr);
    ASSERT_NE(display.getXDisplay(), nullptr);
    testing::internal::CaptureStdout();
    XFreePixmap(display.getXDisplay(), 0x1234567);
    // Xlib holds requests back and errors arrive later, so XSync sends the request and waits until
    // its error has been handled, while output is still captured. Xlib's own handler would end the
    // program.
    XSync(display.getXDisplay(), False);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("X error ["), std::string::npos) << printed;
    EXPECT_NE(printed.find("X_FreePixmap (0) BadPixmap"), std::string::npos) << printed;
    // The bad id 0x1234567 is printed in two hexadecimal parts, 0x123 above the low 16 bits and
    // 0x4567 in them.
    EXPECT_NE(printed.find("(123d . 4567d)"), std::string::npos) << printed;
}

// Resources come from a file named by XENVIRONMENT, read when a display
// first looks one up.
class DisplayResources : public testing::Test
{
protected:
    void SetUp() override
    {
        ZAM_REQUIRE_DISPLAY();
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before a display reads it. The backslash keeps Xlib from skipping the blanks
        // after it as leading space, which makes that value really consist of blanks.
        std::ofstream(path_) << "zamtest.greeting: hello   \n"
                                "zamtest.blanks: \\    \n"
                                "zamtest.empty:\n"
                                "Zamkit.classwide: for every program\n"
                                "zamtest.panel.ok.label: Press  \n"
                                "zamtest.panel.ok.nothing:\n"
                                "Zamkit.Panel.Button.tip: by class\n"
                                "zamtest.ZAMTESTVAR: from resource\n";
        env_.emplace("XENVIRONMENT", path_.c_str());
    }
    void TearDown() override { env_.reset(); }

    TemporaryFolder folder_{"zamtest-resources-"};
    std::string path_ = folder_.file("resources");
    // Optional because the variable is to be set only once SetUp has written the file.
    std::optional<ScopedEnv> env_;
};

TEST_F(DisplayResources, ValuesLoseTrailingBlanksAndBlankValuesGiveTheDefault)
{
    ZamDisplay display("zamtest", nullptr, 0, nullptr);
    ASSERT_NE(display.getXDisplay(), nullptr);
    struct Case
    {
        const char* name;
        const char* expected;
    };
    // classwide is found through the class name Zamkit, although the program is called zamtest.
    for (Case c : {Case{"greeting", "hello"}, Case{"blanks", "default"}, Case{"empty", "default"},
                   Case{"unset", "default"}, Case{"classwide", "for every program"}}) {
        const char* value = display.getResource(c.name, "default");
        ASSERT_NE(value, nullptr) << c.name;
        EXPECT_STREQ(value, c.expected) << c.name;
    }
    EXPECT_EQ(display.getResource("unset", nullptr), nullptr);
}

TEST_F(DisplayResources, NullApplicationNameLooksUpAsZamkit)
{
    ZamDisplay display(nullptr, nullptr, 0, nullptr);
    ASSERT_NE(display.getXDisplay(), nullptr);
    EXPECT_STREQ(display.getResource("greeting", "default"), "default");
    EXPECT_STREQ(display.getResource("classwide", "default"), "for every program");
}

TEST_F(DisplayResources, ThreeLevelLookup)
{
    ZamDisplay display("zamtest", nullptr, 0, nullptr);
    ASSERT_NE(display.getXDisplay(), nullptr);
    // The arguments after the resource are name and class of the widget, then of its parent. label
    // is found by names as zamtest.panel.ok.label, tip by classes as Zamkit.Panel.Button.tip.
    EXPECT_STREQ(display.getResource("label", "ok", "Button", "panel", "Panel"), "Press");
    EXPECT_STREQ(display.getResource("tip", "ok", "Button", "panel", "Panel"), "by class");
    // Here a blank value comes back as an empty string, where the two-argument lookup would give
    // the default.
    EXPECT_STREQ(display.getResource("nothing", "ok", "Button", "panel", "Panel"), "");
    EXPECT_EQ(display.getResource("label", "cancel", nullptr, "panel", nullptr), nullptr);
}

TEST_F(DisplayResources, EnvironmentComesBeforeResources)
{
    ZamDisplay display("zamtest", nullptr, 0, nullptr);
    ASSERT_NE(display.getXDisplay(), nullptr);
    {
        ScopedEnv unset("ZAMTESTVAR", nullptr);
        // With null for the resource, the variable's own name is looked up. A resource name that
        // is given takes its place entirely, so unset leads to the default and not to the
        // ZAMTESTVAR entry.
        EXPECT_STREQ(display.getEnvOrResource("ZAMTESTVAR", nullptr, "default"), "from resource");
        EXPECT_STREQ(display.getEnvOrResource("ZAMTESTVAR", "greeting", "default"), "hello");
        EXPECT_STREQ(display.getEnvOrResource("ZAMTESTVAR", "unset", "default"), "default");
    }
    // A variable that is set counts even when empty, so neither greeting nor the default is used.
    ScopedEnv empty("ZAMTESTVAR", "");
    EXPECT_STREQ(display.getEnvOrResource("ZAMTESTVAR", "greeting", "default"), "");
}

} // namespace

}  // namespace display_test
