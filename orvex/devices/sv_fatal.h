// How the SCSI/Video library gives up.  A device that cannot be opened or is
// lost in mid-transfer, or a reply out of protocol, leaves the library's
// batches out of step with the device, and the library ends the process: a
// script's command stops there.  A program with a window would lose the
// user's form that way, so while it runs a command it holds an
// sv_failures_end_calls: then the calls that move frames (sv_open, sv_status,
// sv_host2sv, sv_sv2host) unwind to their caller instead and fail as a
// failed transfer does, with the handle and buffers they hold released.
//
// The unwinding is an exception private to the library, thrown by sv_fatal
// and caught only in sv_guarded: the failure points lie deep inside command
// batches whose many callers take no result from a flush, and nothing
// outside the library ever sees it.  Any other call ends the process as
// before, scope or not.
#ifndef ORVEX_DEVICES_SV_FATAL_H
#define ORVEX_DEVICES_SV_FATAL_H

namespace orvex {

// While one lives, the frame calls fail rather than end the process.
class sv_failures_end_calls {
public:
    sv_failures_end_calls();
    ~sv_failures_end_calls();
    sv_failures_end_calls(const sv_failures_end_calls&) = delete;
    sv_failures_end_calls& operator=(const sv_failures_end_calls&) = delete;
};

// Whether a failure met now would end the process.
bool sv_failure_ends_process();

// Gives up: ends the process with status, or unwinds to the frame call under
// way.  The caller has printed why.
[[noreturn]] void sv_fatal(int status);

// The library's side of the unwinding.
namespace sv_unwinding {

struct device_lost {};

// Marks a frame call under way, so that sv_fatal may unwind to it.
class frame_call {
public:
    frame_call();
    ~frame_call();
    frame_call(const frame_call&) = delete;
    frame_call& operator=(const frame_call&) = delete;
};

}  // namespace sv_unwinding

// Runs body, a frame call's work; answers lost when a failure unwound it.
template <typename result, typename work>
result sv_guarded(result lost, work&& body)
{
    sv_unwinding::frame_call call;
    try {
        return body();
    } catch (const sv_unwinding::device_lost&) {
        return lost;
    }
}

}  // namespace orvex

#endif
