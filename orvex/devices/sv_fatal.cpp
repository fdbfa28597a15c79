// Two counters: the scopes that asked for failing calls, and the frame calls
// under way.  sv_fatal unwinds only when both are non-zero, so that it never
// throws past a call that does not catch.
#include <orvex/devices/sv_fatal.h>

#include <cstdlib>

namespace orvex {

namespace {

int failing_scopes = 0;
int frame_calls = 0;

}  // namespace

sv_failures_end_calls::sv_failures_end_calls()
{
    ++failing_scopes;
}

sv_failures_end_calls::~sv_failures_end_calls()
{
    --failing_scopes;
}

bool sv_failure_ends_process()
{
    return failing_scopes == 0 || frame_calls == 0;
}

void sv_fatal(int status)
{
    if (!sv_failure_ends_process())
        throw sv_unwinding::device_lost{};
    std::exit(status);
}

namespace sv_unwinding {

frame_call::frame_call()
{
    ++frame_calls;
}

frame_call::~frame_call()
{
    --frame_calls;
}

}  // namespace sv_unwinding

}  // namespace orvex
