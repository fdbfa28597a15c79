// Nearest-pixel resampling of 32-bit pictures, for quick previews.
#pragma once

#include <cstdint>

namespace orvex {

// Resamples an inx x iny picture into outx x outy: destination pixel (j, i)
// is source pixel (trunc(inx (j + 0.5) / outx), trunc(iny (i + 0.5) / outy)).
// The column table is kept while the widths stay the same.
void fastzoom(const std::uint32_t* source, std::uint32_t* destination, int inx, int iny, int outx,
              int outy);

}  // namespace orvex
