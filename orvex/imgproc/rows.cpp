#include <orvex/imgproc/rows.h>

namespace orvex {

void stoc(const std::uint16_t* samples, std::uint8_t* bytes, int n) {
  for (int i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(samples[i]);
}

}  // namespace orvex
