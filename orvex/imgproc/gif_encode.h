// GIF87a files of one image with a global colour table, compressed by a
// variable-code-width LZW encoder.
//
// The file holds the logical screen, a table of 2^bits colours, one image
// descriptor at (0, 0), the code size (bits, at least 2) and the codes in
// sub-blocks of at most 254 bytes.  Codes start one bit wider than the code
// size and grow to 12 bits; the table is cleared when 4096 codes are used.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>

namespace orvex {

// Colour indices of picture row y (0 is the top), width bytes long.  Rows are
// asked for in file order: top to bottom, or the four passes of interlacing.
using gif_row_source = std::function<const std::uint8_t*(int y)>;

// Writes the whole file to the open stream.  bits is 1 to 8 and each colour
// table holds at least 2^bits entries.  Returns 0, or -1 when the sizes are
// outside 1..65535 or bits outside 1..8 (nothing written) and when the stream
// reports a write error.
int GIFEncode(std::FILE* stream, int width, int height, int interlace, int background, int bits,
              const std::uint8_t* red, const std::uint8_t* green, const std::uint8_t* blue,
              const gif_row_source& row);

}  // namespace orvex
