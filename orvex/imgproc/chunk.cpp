#include <orvex/imgproc/chunk.h>

#include <orvex/imgproc/memory.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace orvex {
namespace {

// The capacity sits in front of the address handed out, in a slot as large
// as the strictest alignment so that the buffer stays aligned for any type.
constexpr std::size_t header = alignof(std::max_align_t);
constexpr int chunks_per_block = 100;

std::size_t& capacity_of(void* buffer) {
  return *reinterpret_cast<std::size_t*>(static_cast<char*>(buffer) - header);
}

}  // namespace

void* bufalloc(void* buffer, std::size_t bytes) {
  if (buffer != nullptr && capacity_of(buffer) >= bytes) return buffer;
  buffree(buffer);
  char* block = static_cast<char*>(mymalloc(header + bytes));
  *reinterpret_cast<std::size_t*>(block) = bytes;
  return block + header;
}

void buffree(void* buffer) {
  if (buffer != nullptr) myfree(static_cast<char*>(buffer) - header);
}

chunkpool* newchunkalloc(std::size_t bytes) {
  auto* pool = new (mymalloc(sizeof(chunkpool))) chunkpool;
  // A free chunk must hold its link.
  std::size_t words = std::max((bytes + 3) / 4, sizeof(void*) / 4);
  pool->chunk_words = static_cast<int>(words);
  return pool;
}

void* chunkalloc(chunkpool* pool) {
  if (pool->free_list == nullptr) {
    std::size_t chunk_bytes = std::size_t(pool->chunk_words) * 4;
    char* block = static_cast<char*>(mymalloc(chunks_per_block * chunk_bytes));
    for (int i = 0; i < chunks_per_block; ++i) chunkfree(pool, block + i * chunk_bytes);
  }
  void* chunk = pool->free_list;
  std::memcpy(&pool->free_list, chunk, sizeof(void*));
  return chunk;
}

void chunkfree(chunkpool* pool, void* chunk) {
  // Chunks of an odd number of words are not pointer-aligned: copy the link.
  std::memcpy(chunk, &pool->free_list, sizeof(void*));
  pool->free_list = chunk;
}

}  // namespace orvex
