/*
 * Puts a size limit, an optional trace and an exit on failure around malloc, steered by two
 * process-wide settings that apply from the next request on.
 */
#include <orvex/imgproc/memory.h>

#include <cstdio>
#include <cstdlib>

namespace orvex {
namespace {

int maxmalloc = 0;
int mnoise = 0;

}  // namespace

void* mymalloc(std::size_t bytes) {
  if (maxmalloc != 0 && bytes > static_cast<std::size_t>(maxmalloc)) {
    std::fprintf(stderr, "attemt to malloc %zu bytes max is %d\n", bytes, maxmalloc);
    std::exit(1);
  }
  // A zero-byte request still yields a distinct block, never null.
  void* block = std::malloc(bytes != 0 ? bytes : 1);
  // Traced before the null test, so a request that fails shows up too.
  if (mnoise != 0) std::fprintf(stderr, "malloc of %zu bytes\n", bytes);
  if (block == nullptr) {
    std::fprintf(stderr, "malloc can't get %zu bytes\n", bytes);
    std::exit(1);
  }
  return block;
}

void myfree(void* block) { std::free(block); }

void malloclimit(int bytes) { maxmalloc = bytes; }

void mallocnoise(int flag) { mnoise = flag; }

}  // namespace orvex
