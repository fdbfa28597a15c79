// Helpers shared by the toolkit's tests: X servers, captured messages and
// checks that need a process of their own.
#ifndef TESTS_ZAMKIT_ZAMTEST_H
#define TESTS_ZAMKIT_ZAMTEST_H

#include <zamkit/base/error.h>
#include <zamkit/base/point.h>
#include <zamkit/render/rect.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

// Readable values in failure messages.
inline void PrintTo(const ZamPoint& p, std::ostream* out)
{
    *out << "(" << p.x << ", " << p.y << ")";
}

inline void PrintTo(const ZamRect& r, std::ostream* out)
{
    *out << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}

// Tests that talk to X use $DISPLAY (tools/test starts a 24-bit server);
// without one they skip.
#define ZAM_REQUIRE_DISPLAY()                                                  \
    do {                                                                       \
        const char* display = std::getenv("DISPLAY");                          \
        if (!display || !*display)                                             \
            GTEST_SKIP() << "no DISPLAY set";                                  \
    } while (0)

namespace zamtest {

// Collects every fatal error and warning while it lives, in place of the
// default handler.
class Messages
{
public:
    Messages() { ZamSetErrorHandler(new Handler(this)); }
    ~Messages() { ZamSetErrorHandler(nullptr); }
    Messages(const Messages&) = delete;
    Messages& operator=(const Messages&) = delete;

    std::vector<std::string> fatals;
    std::vector<std::string> warnings;

private:
    class Handler : public ZamError
    {
    public:
        explicit Handler(Messages* owner) : owner_(owner) {}
        void fatal(const char* text) const override { owner_->fatals.push_back(text); }
        void warning(const char* text) const override { owner_->warnings.push_back(text); }

    private:
        Messages* owner_;
    };
};

// Runs the check in a process started afresh for this one test, so that
// process-wide registries and counters are as a program finds them at its
// start.  The check answers an empty text, or what went wrong.
template <typename Check>
void InFreshProcess(Check check)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::string failure = check();
            std::fputs(failure.c_str(), stderr);
            std::fflush(stderr);
            std::_Exit(failure.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace zamtest

#endif
