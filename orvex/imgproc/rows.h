// Operations on rows of pixels.
//
// Sample rows hold n 16-bit samples of one channel (0..255 in practice).
#pragma once

#include <cstdint>

namespace orvex {

// Narrows samples to bytes: byte i = the low 8 bits of sample i, i < n.
void stoc(const std::uint16_t* samples, std::uint8_t* bytes, int n);

}  // namespace orvex
