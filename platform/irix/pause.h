// The one pause of the device drivers: retries of a busy recorder and waits
// for a tape's images all sleep here, so that tests can shorten them.
#ifndef PLATFORM_IRIX_PAUSE_H
#define PLATFORM_IRIX_PAUSE_H

namespace irix {

// Sleeps seconds, times IRIX_PAUSE_SCALE when that is set to a number from 0
// to 1 (read once per process), or hands the seconds to the hook when one is
// set.
void pause_seconds(unsigned seconds);

// A replacement for the sleep, or null for the real one.
using pause_hook = void (*)(unsigned seconds);
void set_pause_hook(pause_hook hook);

}  // namespace irix

#endif
