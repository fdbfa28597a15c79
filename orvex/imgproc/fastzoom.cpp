#include <orvex/imgproc/fastzoom.h>

#include <vector>

namespace orvex {
namespace {

// The sample position of output j of n over a source of m, with the
// precision the zoom code has always used: the quotient rounded to single,
// the product in single.
int nearest(int m, int j, int n) {
  float where = static_cast<float>((j + 0.5) / n);
  return static_cast<int>(static_cast<float>(m) * where);
}

struct ColumnTable {
  int inx = -1, outx = -1;
  std::vector<int> column;  // source column of each destination column
};

ColumnTable table;

}  // namespace

void fastzoom(const std::uint32_t* source, std::uint32_t* destination, int inx, int iny, int outx,
              int outy) {
  if (inx <= 0 || iny <= 0 || outx <= 0 || outy <= 0) return;
  if (table.inx != inx || table.outx != outx) {
    table.column.resize(static_cast<std::size_t>(outx));
    for (int j = 0; j < outx; ++j) table.column[j] = nearest(inx, j, outx);
    table.inx = inx;
    table.outx = outx;
  }
  const int* column = table.column.data();
  for (int i = 0; i < outy; ++i) {
    const std::uint32_t* row = source + static_cast<long>(nearest(iny, i, outy)) * inx;
    std::uint32_t* out = destination + static_cast<long>(i) * outx;
    int j = 0;
    for (; j + 8 <= outx; j += 8)
      for (int k = 0; k < 8; ++k) out[j + k] = row[column[j + k]];
    for (; j < outx; ++j) out[j] = row[column[j]];
  }
}

}  // namespace orvex
