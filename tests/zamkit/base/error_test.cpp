/*
 * Checks the way of a message from the reporting calls to the installed handler. The default
 * handler writes to standard error, with "--" before a warning and "##" before a fatal error,
 * while zamtest::Messages collects the bare text. There is one handler for the whole program, so a
 * test that needs the default one must first clear the slot with null.
 */
#include <zamkit/base/error.h>

#include "zamkit/zamtest.h"

#include <gtest/gtest.h>

#include <string>

namespace error_test {

namespace {

TEST(ErrorReporting, DefaultHandlerWritesOnStandardError)
{
    ZamSetErrorHandler(nullptr);
    testing::internal::CaptureStderr();
    ZamWarning("value %d", 3);
    ZamFatalError("cannot read %s", "a.gif");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "-- value 3\n## cannot read a.gif\n");
}

TEST(ErrorReporting, PrintWritesBetweenBlanksOnStandardOutput)
{
    testing::internal::CaptureStdout();
    ZamPrint("%s=%d", "depth", 24);
    // Standard output may be buffered, so the text is pushed out before the capture is read.
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), " depth=24 \n");
}

TEST(ErrorReporting, ApplicationHandlerGetsTheTextAndTheProgramGoesOn)
{
    zamtest::Messages messages;
    ZamFatalError("no %s font", "default");
    // The format is expanded before the handler sees it: "%d%%" with 50 arrives as "50%".
    ZamWarning("%d%%", 50);
    ASSERT_EQ(messages.fatals.size(), 1u);
    EXPECT_EQ(messages.fatals[0], "no default font");
    ASSERT_EQ(messages.warnings.size(), 1u);
    EXPECT_EQ(messages.warnings[0], "50%");
}

TEST(ErrorReporting, LongMessagesArriveWhole)
{
    zamtest::Messages messages;
    // The name has 3010 characters, so the finished message has 3022 and must not be cut.
    std::string name = "/data/" + std::string(3000, 'x') + ".gif";
    ZamWarning("cannot open %s", name.c_str());
    ZamFatalError("cannot open %s", name.c_str());
    ASSERT_EQ(messages.warnings.size(), 1u);
    EXPECT_EQ(messages.warnings[0], "cannot open " + name);
    EXPECT_EQ(messages.fatals[0], "cannot open " + name);
}

// Adds one to a counter owned by the test when it is destroyed, so the deletion can be seen after
// the object is gone.
class CountedHandler : public ZamError
{
public:
    explicit CountedHandler(int* destroyed) : destroyed_(destroyed) {}
    ~CountedHandler() override { ++*destroyed_; }

private:
    int* destroyed_;
};

TEST(ErrorReporting, InstallingAHandlerDestroysThePreviousOne)
{
    int first = 0, second = 0;
    // The handler must come from new, because installing it hands over ownership and the next call
    // to ZamSetErrorHandler deletes it.
    ZamSetErrorHandler(new CountedHandler(&first));
    ZamSetErrorHandler(new CountedHandler(&second));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    ZamSetErrorHandler(nullptr);
    EXPECT_EQ(second, 1);

    // With none installed, the next message makes a default handler again.
    testing::internal::CaptureStderr();
    ZamWarning("back");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "-- back\n");
    EXPECT_NE(ZamGetErrorHandler(), nullptr);
}

} // namespace

}  // namespace error_test
