// The kept look-ups of the JIS planes: one atomic word per code, with the few codes of
// two code points kept in a side list.
#include "decode/jis_map.h"

#include <atomic>
#include <mutex>

namespace vorlex {

namespace {

constexpr unsigned kCells = 94 * 94;
// A kept word: 0 not looked up yet, kNone none, kPair | index into g_pairs, else the code
// point + 1.
constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr uint32_t kPair = 0x80000000;
constexpr unsigned kMostPairs = 128;

std::mutex g_lock;
std::atomic<uint32_t> g_kept[2][kCells];
JisChar g_pairs[kMostPairs];
unsigned g_pairCount = 0;

JisChar fromKept(uint32_t v) {
  JisChar c;
  if (v == kNone) return c;
  if (v & kPair) return g_pairs[v & ~kPair];
  c.codePoint[0] = v - 1;
  c.count = 1;
  return c;
}

}  // namespace

JisChar jisCharOf(int plane, unsigned row, unsigned cell) {
  if ((plane != 1 && plane != 2) || row < 1 || row > 94 || cell < 1 || cell > 94) return {};
  std::atomic<uint32_t>& slot = g_kept[plane - 1][(row - 1) * 94 + (cell - 1)];
  uint32_t v = slot.load(std::memory_order_acquire);
  if (v != 0) return fromKept(v);
  std::lock_guard<std::mutex> lock(g_lock);
  v = slot.load(std::memory_order_relaxed);
  if (v != 0) return fromKept(v);
  JisChar c;
  if (!platformJisChar(plane, row, cell, &c) || c.count < 1) {
    v = kNone;
  } else if (c.count == 1) {
    v = c.codePoint[0] + 1;
  } else if (g_pairCount < kMostPairs) {
    g_pairs[g_pairCount] = c;
    v = kPair | g_pairCount++;
  } else {
    v = kNone;
  }
  slot.store(v, std::memory_order_release);
  return fromKept(v);
}

}  // namespace vorlex
