// Allocation that never returns null.
//
// The image-processing code does not check its allocations: `mymalloc` ends
// the process with status 1 and a message on the error stream when memory
// runs out or a request exceeds the limit set with `malloclimit`.
#pragma once

#include <cstddef>

namespace orvex {

// Returns a block of at least `bytes` bytes (contents undefined).  Prints
// "malloc of %d bytes" on the error stream first when tracing is on.
void* mymalloc(std::size_t bytes);

// Releases a block from `mymalloc`; null is ignored.
void myfree(void* block);

// Largest request `mymalloc` accepts; 0 (the default) means no limit.
void malloclimit(int bytes);

// Non-zero turns on the trace of every allocation.
void mallocnoise(int flag);

}  // namespace orvex
