// The undo store keeps the old content of each 8 x 8 tile the first time an
// operation touches it; tiles come from one library-wide pool of 256-byte
// chunks that grows and is never released.
#include <orvex/imgproc/canvas.h>
#include <orvex/imgproc/chunk.h>
#include <orvex/imgproc/memory.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace orvex {
namespace {

constexpr int tile = 8;

// Created by the first addundo. The other functions use it only when a canvas has a store, which
// implies that it exists.
chunkpool* undochunks = nullptr;

enum class direction { save, restore };

// Copies the part of tile (tx, ty) that lies inside the canvas.
void copy_tile(canvas* cv, int tx, int ty, std::uint32_t* saved, direction way) {
  // Tiles at the right and lower edges may be partial: on a canvas 20 wide, tile 2 has 4 columns.
  // Saved rows still lie 8 words apart, so saving and restoring agree on the layout.
  int columns = std::min(tile, cv->xsize - tx * tile);
  int rows = std::min(tile, cv->ysize - ty * tile);
  for (int j = 0; j < rows; ++j) {
    std::uint32_t* pixels = cv->pixels + std::size_t(ty * tile + j) * cv->xsize + tx * tile;
    std::uint32_t* words = saved + j * tile;
    if (way == direction::save)
      std::memcpy(words, pixels, std::size_t(columns) * 4);
    else
      std::memcpy(pixels, words, std::size_t(columns) * 4);
  }
}

std::uint32_t* save_tile(canvas* cv, int tx, int ty) {
  auto* saved = static_cast<std::uint32_t*>(chunkalloc(undochunks));
  copy_tile(cv, tx, ty, saved, direction::save);
  return saved;
}

}  // namespace

// An existing store is dropped first, and its saved content with it.
void addundo(canvas* cv) {
  if (undochunks == nullptr) undochunks = newchunkalloc(tile * tile * 4);
  if (cv->undo != nullptr) freeundo(cv);
  auto* store = new (mymalloc(sizeof(undotiles))) undotiles;
  // Rounds up to whole tiles: a width of 16 needs 2, a width of 20 needs 3.
  store->nx = (cv->xsize - 1) / tile + 1;
  store->ny = (cv->ysize - 1) / tile + 1;
  std::size_t n = std::size_t(store->nx) * std::size_t(store->ny);
  store->tiles = static_cast<std::uint32_t**>(mymalloc(n * sizeof(std::uint32_t*)));
  // A null entry means the tile has not been saved, which saverect, undopaint and clearundo all
  // rely on.
  std::fill(store->tiles, store->tiles + n, nullptr);
  cv->undo = store;
}

// Call this before changing pixels. A tile already saved is left alone, so everything drawn since
// the last clearundo is undone as one step.
void saverect(canvas* cv, const orvex::rect& area) {
  undotiles* store = cv->undo;
  if (store == nullptr) return;
  orvex::rect inside;
  if (!rctinter(area, cv->rect, inside)) return;
  for (int ty = inside.y1 / tile; ty <= inside.y2 / tile; ++ty)
    for (int tx = inside.x1 / tile; tx <= inside.x2 / tile; ++tx) {
      std::uint32_t*& entry = store->tiles[ty * store->nx + tx];
      if (entry == nullptr) entry = save_tile(cv, tx, ty);
    }
}

// Swaps saved and current content, so a second call brings the undone drawing back.
void undopaint(canvas* cv) {
  undotiles* store = cv->undo;
  if (store == nullptr) return;
  for (int ty = 0; ty < store->ny; ++ty)
    for (int tx = 0; tx < store->nx; ++tx) {
      std::uint32_t*& entry = store->tiles[ty * store->nx + tx];
      if (entry == nullptr) continue;
      orvex::rect area{tx * tile, tx * tile + tile, ty * tile, ty * tile + tile};
      markdirty(cv, &area, 1);
      // The current pixels must be taken before the restore overwrites them; the old chunk can be
      // freed only after it has been copied back.
      std::uint32_t* current = save_tile(cv, tx, ty);
      copy_tile(cv, tx, ty, entry, direction::restore);
      chunkfree(undochunks, entry);
      entry = current;
    }
  flushcanvas(cv);
}

// Forgets the saved content but keeps the tile array, so the next saverect starts a new undo step.
void clearundo(canvas* cv) {
  undotiles* store = cv->undo;
  if (store == nullptr) return;
  for (int i = 0; i < store->nx * store->ny; ++i)
    if (store->tiles[i] != nullptr) {
      chunkfree(undochunks, store->tiles[i]);
      store->tiles[i] = nullptr;
    }
}

void freeundo(canvas* cv) {
  if (cv->undo == nullptr) return;
  // Chunks must go back to the pool while the array that points to them still exists.
  clearundo(cv);
  myfree(cv->undo->tiles);
  myfree(cv->undo);
  cv->undo = nullptr;
}

}  // namespace orvex
