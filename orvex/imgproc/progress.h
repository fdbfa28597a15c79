// A text progress bar: "working: [" followed by up to 66 dots and "]".
#pragma once

#include <cstdio>

namespace orvex {

// Where the bar is drawn; null (the default) means the error stream.
void tpercentfile(std::FILE* stream);

// Advances the bar to `percent`.  The bar opens on a call at 1 percent or
// less, grows by dots after that and is closed past 99.9 percent; nothing is
// printed until it has been opened.
void tpercentdone(double percent);

}  // namespace orvex
