// A text progress bar: "working: [" followed by up to 66 dots and "]".
#pragma once

#include <cstdio>

namespace orvex {

// Where the bar is drawn; null (the default) means the error stream.
void tpercentfile(std::FILE* stream);

// Advances the bar to `percent`.  A call at 1 percent or less opens the bar,
// later calls add dots, a call above 99.9 percent closes it.  A first call
// above 1 percent prints nothing.
void tpercentdone(double percent);

}  // namespace orvex
