// KeptLines: appending lines to the rings and letting the oldest go.
#include "search/kept_lines.h"

#include "text/encoded_text.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>

namespace vorlex {

// Returns the position of the first item added, counted over the ring's whole life rather than
// from the block's start. The items must not lie in this ring, as realloc may free the block they
// are in.
template <typename T>
uint64_t KeptLines::Ring<T>::append(const T* items, std::size_t n) {
  const uint64_t position = end_;
  if (n == 0) return position;
  const std::size_t used = static_cast<std::size_t>(end_ - base_);
  if (capacity_ - used < n) {
    // Capacity goes 0, 256, 384, 576; a request that still does not fit gets exactly used + n.
    std::size_t grown = std::max(capacity_ + capacity_ / 2, std::size_t{256});
    if (grown - used < n) grown = used + n;
    if (grown > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
    T* larger = static_cast<T*>(std::realloc(items_, grown * sizeof(T)));
    if (!larger) throw std::bad_alloc();
    items_ = larger;
    capacity_ = grown;
  }
  std::memcpy(items_ + used, items, n * sizeof(T));
  end_ += n;
  return position;
}

template <typename T>
void KeptLines::Ring<T>::dropBefore(uint64_t position) {
  // Clamped so that the front never moves back and never passes the end.
  front_ = std::min(std::max(position, front_), end_);
  const std::size_t dead = static_cast<std::size_t>(front_ - base_);
  const std::size_t live = static_cast<std::size_t>(end_ - front_);
  if (live == 0) {
    base_ = front_;
  } else if (dead >= 4096 && dead >= live) {
    // Moving no more items than have died keeps the cost in proportion to what was dropped. With
    // 5000 dead and 3000 live, 3000 move down and base_ rises by 5000, so each position still
    // finds its item.
    std::memmove(items_, items_ + dead, live * sizeof(T));
    base_ = front_;
  }
}

static_assert(std::is_trivially_copyable_v<Span>, "matches are kept as bytes");

// The order written here (text, zero byte, own bytes) is the one at() reads back, and the total
// must equal Record::byteCount(): text of 5 and own bytes of 7 take 13, or 8 when Decoded.
void KeptLines::keep(const ShownLine& line) {
  Record r{};
  r.number = line.number;
  r.start = line.start;
  r.own = !line.raw.bytes ? Own::None : decoder_ ? Own::Decoded : Own::Offsets;
  r.length = line.length;
  if (r.own != Own::Decoded) bytes_.append(line.text, line.length);
  const char end = 0;
  bytes_.append(&end, 1);
  if (r.own != Own::None) {
    bytes_.append(line.raw.bytes, line.raw.length);
    r.rawLength = line.raw.length;
  }
  if (r.own == Own::Offsets) offsets_.append(line.raw.offsets, line.length + 1);
  matches_.append(line.matches, line.matchCount);
  r.matchCount = line.matchCount;
  lines_.append(&r, 1);
}

void KeptLines::dropOldest() {
  if (empty()) return;
  const Record oldest = lines_[0];
  bytes_.dropBefore(bytes_.front() + oldest.byteCount());
  offsets_.dropBefore(offsets_.front() + oldest.offsetCount());
  matches_.dropBefore(matches_.front() + oldest.matchCount);
  lines_.dropBefore(lines_.front() + 1);
  // Every remaining line's index has shifted by one, so the remembered place no longer fits its
  // index.
  lastValid_ = false;
}

// Sums record sizes up to line i, from the remembered place if it is not past i, otherwise from
// the rings' fronts. Reading upwards costs one step a line; going back starts over.
KeptLines::Place KeptLines::placeOf(std::size_t i) const {
  Place place;
  if (lastValid_ && last_.line <= i) {
    place = last_;
  } else {
    place.bytes = bytes_.front();
    place.offsets = offsets_.front();
    place.matches = matches_.front();
  }
  for (; place.line < i; ++place.line) {
    const Record& r = lines_[place.line];
    place.bytes += r.byteCount();
    place.offsets += r.offsetCount();
    place.matches += r.matchCount;
  }
  last_ = place;
  lastValid_ = true;
  return place;
}

ShownLine KeptLines::at(std::size_t i) const {
  const Record& r = lines_[i];
  const Place place = placeOf(i);
  ShownLine line;
  line.kind = LineKind::Context;
  line.number = r.number;
  line.start = r.start;
  line.text = bytes_.at(place.bytes);
  line.length = r.length;
  if (r.own == Own::Decoded) {
    // No text was stored, so the own bytes follow the lone zero byte.
    const char* raw = bytes_.at(place.bytes + 1);
    line.length = decoder_->decodeLine(raw, r.rawLength, 0, decoded_, decodedOffsets_);
    line.text = decoded_.data();
    line.raw = RawLine{raw, r.rawLength, decodedOffsets_.data()};
  } else if (r.own == Own::Offsets) {
    line.raw =
        RawLine{bytes_.at(place.bytes + r.length + 1), r.rawLength, offsets_.at(place.offsets)};
  }
  line.matches = matches_.at(place.matches);
  line.matchCount = r.matchCount;
  return line;
}

void KeptLines::clear() {
  lastValid_ = false;
  bytes_.clear();
  offsets_.clear();
  matches_.clear();
  lines_.clear();
}

}  // namespace vorlex
