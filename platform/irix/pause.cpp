/*
 * Sleeps for a number of seconds scaled by a factor from the environment, unless a hook takes over
 * and gets the unscaled count.
 */
#include <platform/irix/pause.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace irix {

namespace {

pause_hook current_hook = nullptr;

double pause_scale()
{
    static const double scale = [] {
        const char* text = std::getenv("IRIX_PAUSE_SCALE");
        if (text == nullptr)
            return 1.0;
        char* end = nullptr;
        double value = std::strtod(text, &end);
        return end != text && value >= 0.0 && value <= 1.0 ? value : 1.0;
    }();
    return scale;
}

}  // namespace

void pause_seconds(unsigned seconds)
{
    if (current_hook != nullptr) {
        current_hook(seconds);
        return;
    }
    double total = seconds * pause_scale();
    // A total of 1.5 becomes 1 second and 500000000 nanoseconds.
    timespec wanted{static_cast<time_t>(total), static_cast<long>((total - static_cast<time_t>(total)) * 1e9)};
    // Interrupted by a signal, nanosleep writes back the time left, so the loop sleeps only the
    // rest.
    while (nanosleep(&wanted, &wanted) != 0 && errno == EINTR) {
    }
}

void set_pause_hook(pause_hook hook)
{
    current_hook = hook;
}

}  // namespace irix
