// Pauses and clocks counted in the ticks of the process-times call
// (100 a second on the usual systems).
#pragma once

namespace orvex {

// Sleeps trunc(seconds x 100 + 0.5) ticks; a negative time does nothing.
void delay(double seconds);

// The current tick count of the process-times call.
long getltime();

// Busy-waits until the tick count exceeds `tick`; returns that count.
long waittill(long tick);

// Seconds since the first call (or since the last `cleartime`).
float uptime();

// Starts the `gettime` clock at zero.
void cleartime();

// Seconds since the last `cleartime`; the first call starts the clock.
float gettime();

// Times `count` calls of `function` and prints the time of one call as
// "timefunc: %f seconds per call" on the error stream.
void timefunc(void (*function)(), int count);

}  // namespace orvex
