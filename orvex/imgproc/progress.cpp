/*
 * Prints the bar piece by piece: the opening call draws no dots, later calls add just the dots
 * still missing, and the closing call lets a later low percentage open a new bar.
 */
#include <orvex/imgproc/progress.h>

namespace orvex {
namespace {

constexpr int bar_width = 66;

std::FILE* bar_stream = nullptr;
bool bar_active = false;
int dots_printed = 0;

}  // namespace

void tpercentfile(std::FILE* stream) { bar_stream = stream; }

void tpercentdone(double percent) {
  std::FILE* out = bar_stream != nullptr ? bar_stream : stderr;
  float fraction = static_cast<float>(percent / 100);
  if (!bar_active) {
    if (fraction <= 0.01f) {
      std::fputs("working: [", out);
      std::fflush(out);
      bar_active = true;
      dots_printed = 0;
    }
    return;
  }
  // 50 percent gives 33 dots; without the forced full width, 99.9 percent would truncate to 65.
  int target = fraction >= 0.999f ? bar_width : static_cast<int>(bar_width * fraction);
  if (dots_printed < target) {
    for (; dots_printed < target; ++dots_printed) std::fputc('.', out);
    std::fflush(out);
  }
  if (fraction > 0.999f) {
    std::fputs("]\n", out);
    std::fflush(out);
    bar_active = false;
  }
}

}  // namespace orvex
