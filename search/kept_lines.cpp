// KeptLines: appending lines to the rings and letting the oldest go.
#include "search/kept_lines.h"

#include <algorithm>

namespace vorlex {

template <typename T>
uint64_t KeptLines::Ring<T>::append(const T* items, std::size_t n) {
  const uint64_t position = end_;
  items_.insert(items_.end(), items, items + n);
  end_ += n;
  return position;
}

template <typename T>
void KeptLines::Ring<T>::dropBefore(uint64_t position) {
  front_ = std::min(std::max(position, front_), end_);
  const std::size_t dead = static_cast<std::size_t>(front_ - base_);
  if (front_ == end_) {
    items_.clear();
    base_ = front_;
  } else if (dead >= 4096 && dead >= items_.size() - dead) {
    items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(dead));
    base_ = front_;
  }
}

void KeptLines::keep(const ShownLine& line) {
  Record r{};
  r.number = line.number;
  r.start = line.start;
  r.own = line.raw.bytes != nullptr;
  r.text = bytes_.append(line.text, line.length);
  r.length = line.length;
  const char end = 0;
  bytes_.append(&end, 1);
  if (r.own) {
    bytes_.append(line.raw.bytes, line.raw.length);
    r.rawLength = line.raw.length;
    r.offsets = offsets_.append(line.raw.offsets, line.length + 1);
  }
  r.matches = matches_.append(line.matches, line.matchCount);
  r.matchCount = line.matchCount;
  lines_.append(&r, 1);
}

void KeptLines::dropOldest() {
  if (empty()) return;
  const Record oldest = lines_[0];
  bytes_.dropBefore(oldest.text + oldest.length + 1 + (oldest.own ? oldest.rawLength : 0));
  if (oldest.own) offsets_.dropBefore(oldest.offsets + oldest.length + 1);
  matches_.dropBefore(oldest.matches + oldest.matchCount);
  lines_.dropBefore(lines_.front() + 1);
}

ShownLine KeptLines::at(std::size_t i) const {
  const Record& r = lines_[i];
  ShownLine line;
  line.kind = LineKind::Context;
  line.number = r.number;
  line.start = r.start;
  line.text = bytes_.at(r.text);
  line.length = r.length;
  if (r.own) {
    line.raw = RawLine{bytes_.at(r.text + r.length + 1), r.rawLength, offsets_.at(r.offsets)};
  }
  line.matches = matches_.at(r.matches);
  line.matchCount = r.matchCount;
  return line;
}

void KeptLines::clear() {
  bytes_.clear();
  offsets_.clear();
  matches_.clear();
  lines_.clear();
}

}  // namespace vorlex
