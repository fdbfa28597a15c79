// Grow-only scratch buffers and pools of equal-sized chunks.
//
// Both come from `mymalloc`, so they never return null.  A chunk pool carves
// blocks of 100 chunks and never gives memory back; freed chunks are reused
// first.
#pragma once

#include <cstddef>

namespace orvex {

// Returns `buffer` when it holds at least `bytes`, otherwise releases it and
// returns a new buffer of exactly that capacity (contents undefined).  A null
// buffer is simply allocated.
void* bufalloc(void* buffer, std::size_t bytes);

// Releases a buffer of `bufalloc`; null is ignored.
void buffree(void* buffer);

struct chunkpool {
  void* free_list = nullptr;  // each free chunk starts with the link to the next
  int chunk_words = 0;        // chunk size in 32-bit words
};

// A new empty pool of chunks of at least `bytes` bytes.
chunkpool* newchunkalloc(std::size_t bytes);

// A chunk with undefined contents; a pool that has none left first grows
// by a block of 100.
void* chunkalloc(chunkpool* pool);

// Returns a chunk to its pool; it is the next one handed out.
void chunkfree(chunkpool* pool, void* chunk);

}  // namespace orvex
