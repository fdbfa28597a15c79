// Edges are recorded as they arrive (horizontal ones are dropped: they never
// cross a scanline), bucket-sorted once by their lower end at the end of the
// scan, and then walked down the scanlines in an active list kept sorted by
// its crossing x.  From one scanline to the next the active list is nearly in
// order, so passes of adjacent swaps restore it cheaply.
//
// Edges come from a pool refilled 40 at a time and are never given back to
// the system: scans of the same drawing reuse them.
#include <orvex/imgproc/polyscan.h>

#include <orvex/imgproc/memory.h>
#include <orvex/imgproc/raster.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace orvex {
namespace {

struct scanedge {
  scanedge* next;
  float uppery;  // the larger y
  float lowery;
  float x;       // at lowery; once active, at the current scanline
  float dxdy;
};

struct vertex {
  float x, y;
};

constexpr int bucket_count = 20;
constexpr int pool_block = 40;

scanspanfunc spanfunc = printspan;
float outlinewidth = 0.0f;

scanedge* pending = nullptr;
scanedge* active = nullptr;
scanedge* freeedges = nullptr;

vertex firstvertex, prevvertex;
int vertexcount = 0;
float bbymin, bbymax;  // the scan's vertices' extent; x is not needed

scanedge* newedge() {
  if (freeedges == nullptr) {
    auto* block = static_cast<scanedge*>(mymalloc(sizeof(scanedge) * pool_block));
    for (int i = 0; i < pool_block; ++i) {
      block[i].next = freeedges;
      freeedges = &block[i];
    }
  }
  scanedge* e = freeedges;
  freeedges = e->next;
  return e;
}

void freeedge(scanedge* e) {
  e->next = freeedges;
  freeedges = e;
}

void freelist(scanedge*& list) {
  while (list != nullptr) {
    scanedge* next = list->next;
    freeedge(list);
    list = next;
  }
}

void spanpixel(int x, int y) { spanfunc(y, x, x); }

void addedge(const vertex& a, const vertex& b) {
  if (outlinewidth > 0.0f) {
    trappixel_callback(spanpixel);
    subpixline(a.x - 1.0f, a.y, b.x - 1.0f, b.y, outlinewidth);
  }
  const vertex& upper = a.y > b.y ? a : b;
  const vertex& lower = a.y > b.y ? b : a;
  float dy = upper.y - lower.y;
  if (dy < 1e-7f) return;
  scanedge* e = newedge();
  e->uppery = upper.y;
  e->lowery = lower.y;
  e->x = lower.x;
  e->dxdy = (upper.x - lower.x) / dy;
  e->next = pending;
  pending = e;
}

// Inserts e into list before the first edge whose key is not smaller.
template <class Key>
void insert_sorted(scanedge*& list, scanedge* e, Key key) {
  scanedge** at = &list;
  while (*at != nullptr && key(*at) < key(e)) at = &(*at)->next;
  e->next = *at;
  *at = e;
}

void sort_pending() {
  scanedge* buckets[bucket_count] = {};
  float range = bbymax - bbymin + 0.1f;
  auto lowery = [](const scanedge* e) { return e->lowery; };
  while (pending != nullptr) {
    scanedge* e = pending;
    pending = e->next;
    int b = static_cast<int>((e->lowery - bbymin) * 19.0f / range);
    insert_sorted(buckets[std::clamp(b, 0, bucket_count - 1)], e, lowery);
  }
  scanedge** tail = &pending;
  for (scanedge* bucket : buckets) {
    *tail = bucket;
    while (*tail != nullptr) tail = &(*tail)->next;
  }
}

void sort_active() {
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (scanedge** at = &active; *at != nullptr && (*at)->next != nullptr; at = &(*at)->next) {
      scanedge* a = *at;
      scanedge* b = a->next;
      if (b->x < a->x) {
        a->next = b->next;
        b->next = a;
        *at = b;
        swapped = true;
      }
    }
  }
}

void fill_scanline(int y) {
  float fy = static_cast<float>(y);
  for (scanedge** at = &active; *at != nullptr;) {
    if ((*at)->uppery <= fy) {
      scanedge* gone = *at;
      *at = gone->next;
      freeedge(gone);
    } else {
      at = &(*at)->next;
    }
  }
  while (pending != nullptr && pending->lowery <= fy) {
    scanedge* e = pending;
    pending = e->next;
    if (e->uppery > fy) {
      e->x += e->dxdy * (fy - e->lowery);
      insert_sorted(active, e, [](const scanedge* edge) { return edge->x; });
    } else {
      freeedge(e);  // starts and ends between two scanlines
    }
  }
  sort_active();
  for (scanedge* e = active; e != nullptr && e->next != nullptr; e = e->next->next) {
    int xl = static_cast<int>(e->x);
    int xr = static_cast<int>(e->next->x);
    if (xl < xr) spanfunc(y, xl, xr - 1);
  }
  for (scanedge* e = active; e != nullptr; e = e->next) e->x += e->dxdy;
}

}  // namespace

void printspan(int y, int first_x, int last_x) {
  std::printf("fillspan y: %d x range: %d to %d inclusive\n", y, first_x, last_x);
}

void scanoutspan(scanspanfunc span) { spanfunc = span != nullptr ? span : printspan; }

void scanoutlinewidth(double width) { outlinewidth = static_cast<float>(width); }

void scanbeginscan() {
  freelist(pending);
  freelist(active);
  scanbeginfacet();
}

void scanbeginfacet() { vertexcount = 0; }

void scanvertex(double x, double y) {
  vertex v{static_cast<float>(x) + 1.0f, static_cast<float>(y)};
  if (vertexcount == 0) {
    firstvertex = v;
  } else {
    addedge(prevvertex, v);
  }
  prevvertex = v;
  ++vertexcount;
  if (pending == nullptr) {
    bbymin = bbymax = v.y;
  } else {
    bbymin = std::min(bbymin, v.y);
    bbymax = std::max(bbymax, v.y);
  }
}

void scanendfacet() {
  if (vertexcount > 0) addedge(prevvertex, firstvertex);
  vertexcount = 0;
}

void scanendscan() {
  scanendfacet();
  if (pending == nullptr) return;
  sort_pending();
  int last = static_cast<int>(std::floor(bbymax));
  for (int y = static_cast<int>(std::floor(bbymin)); y <= last; ++y) fill_scanline(y);
  freelist(active);
  freelist(pending);
}

}  // namespace orvex
