/*
 * Measures elapsed time in system clock ticks and provides two ways of waiting: one sleeps, the
 * other polls the tick counter in a busy loop. Elapsed seconds count from a shared base tick,
 * where 0 means not yet set, so the first reading sets it. Clearing the timer resets that base,
 * and the first timer reading clears it if nobody has. State is process-wide, so timing a function
 * restarts any measurement under way.
 */
#include <orvex/imgproc/clock.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <sys/times.h>
#include <unistd.h>

namespace orvex {
namespace {

long base_tick = 0;
float zero_time = 0.0f;
bool cleared = false;

long ticks_per_second() {
  static const long rate = sysconf(_SC_CLK_TCK) > 0 ? sysconf(_SC_CLK_TCK) : 100;
  return rate;
}

}  // namespace

void delay(double seconds) {
  if (seconds < 0) return;
  long ticks = static_cast<long>(seconds * 100 + 0.5);
  long nanos = ticks * (1000000000L / ticks_per_second());
  timespec wait{nanos / 1000000000L, nanos % 1000000000L};
  // An interrupted nanosleep writes the remaining time back into wait, so the loop resumes without
  // starting over.
  while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
  }
}

long getltime() {
  struct tms unused;
  return static_cast<long>(times(&unused));
}

long waittill(long tick) {
  long now;
  while ((now = getltime()) <= tick) {
  }
  return now;
}

float uptime() {
  long now = getltime();
  if (base_tick == 0) base_tick = now;
  // The tick counter may wrap: the difference is taken as unsigned 32 bits.
  std::uint32_t elapsed = static_cast<std::uint32_t>(now - base_tick);
  return static_cast<float>(elapsed) / static_cast<float>(ticks_per_second());
}

void cleartime() {
  base_tick = 0;
  zero_time = uptime();
  cleared = true;
}

float gettime() {
  if (!cleared) cleartime();
  return uptime() - zero_time;
}

void timefunc(void (*function)(), int count) {
  cleartime();
  for (int i = 0; i < count; ++i) function();
  float seconds = gettime();
  std::fprintf(stderr, "timefunc: %f seconds per call\n", seconds / static_cast<float>(count));
}

}  // namespace orvex
