// KeptLines: the last lines not shown, kept for the context before a selected line.
// Their bytes lie end to end in a few rings (one for the text and own bytes of every
// line, one for the offsets between them, one for the matches, one for the lines'
// records), not in a string or two of each line: keeping a million short lines costs
// their bytes and a record of each, not as many allocations.
//
// With a decoder (the EncodedText the search decodes its lines with), a line that has
// own bytes is kept as those bytes alone, and decoded again when it is shown: its CP932
// form and the offsets between the two (four bytes for each byte of it) would take
// several times the room of the bytes.
//
// A ring is a block that is only appended to; the lines that fall out of the context
// leave a dead front behind, which is dropped (the live part moved down) once it is as
// large as the rest. Positions are counted from the ring's first byte ever, so that a
// record stays valid when its ring is moved down.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "search/line_sink.h"

namespace vorlex {

class EncodedText;

class KeptLines {
 public:
  // text: decodes the lines' own bytes (it must outlive the lines kept), or null: the
  // lines are kept as they are given.
  explicit KeptLines(EncodedText* text = nullptr) : decoder_(text) {}

  std::size_t size() const { return lines_.size(); }
  bool empty() const { return lines_.size() == 0; }
  // Keeps a copy of line (its text, own bytes, their offsets and its matches). The
  // copy's text is followed by a zero byte, as the engine's lines are.
  void keep(const ShownLine& line);
  // Lets the oldest line go.
  void dropOldest();
  // The line kept i-th from the oldest, as a context line; its pointers are valid until
  // the next at, keep, dropOldest or clear.
  ShownLine at(std::size_t i) const;
  // Lets every line go (the memory stays for the lines kept afterwards).
  void clear();

 private:
  // Items of a trivially copyable type in one block that grows by half at a time with
  // realloc (which remaps a large block instead of copying it, so that growing never
  // holds the old and the new block at once).
  template <typename T>
  class Ring {
   public:
    Ring() = default;
    Ring(const Ring&) = delete;
    Ring& operator=(const Ring&) = delete;
    ~Ring() { std::free(items_); }
    std::size_t size() const { return static_cast<std::size_t>(end_ - front_); }
    uint64_t front() const { return front_; }  // the position of the first live item
    // Appends n items; their position. Throws std::bad_alloc when the block cannot grow.
    uint64_t append(const T* items, std::size_t n);
    const T* at(uint64_t position) const { return items_ + (position - base_); }
    // Lets the items before position go.
    void dropBefore(uint64_t position);
    const T& operator[](std::size_t i) const { return items_[front_ - base_ + i]; }
    void clear() { dropBefore(end_); }

   private:
    T* items_ = nullptr;
    std::size_t capacity_ = 0;
    uint64_t base_ = 0;   // the position of items_[0]
    uint64_t front_ = 0;  // of the first live item
    uint64_t end_ = 0;    // past the last
  };
  enum class Own : uint8_t {
    None,     // no own bytes
    Offsets,  // the own bytes and the offsets between them and the text
    Decoded,  // the own bytes alone (no text), decoded when shown
  };
  // A line's record holds no positions: each line's bytes, offsets and matches follow
  // the line's before it in their rings, so the oldest line's begin at the rings' fronts
  // and the others' are counted on from there (a walk from the oldest line to the newest
  // counts on from the last line it read).
  struct Record {
    uint64_t number, start;
    std::size_t length, rawLength;
    std::size_t matchCount;
    Own own;
    std::size_t byteCount() const {
      return (own == Own::Decoded ? 0 : length) + 1 + (own == Own::None ? 0 : rawLength);
    }
    std::size_t offsetCount() const { return own == Own::Offsets ? length + 1 : 0; }
  };
  // Where a line's bytes, offsets and matches begin in their rings.
  struct Place {
    std::size_t line = 0;
    uint64_t bytes = 0, offsets = 0, matches = 0;
  };
  Place placeOf(std::size_t i) const;

  EncodedText* decoder_;
  // What a kept line is decoded into when it is shown.
  mutable std::vector<char> decoded_;
  mutable std::vector<uint32_t> decodedOffsets_;
  mutable Place last_;  // of the line at() read last
  mutable bool lastValid_ = false;
  Ring<char> bytes_;
  Ring<uint32_t> offsets_;
  Ring<Span> matches_;
  Ring<Record> lines_;
};

}  // namespace vorlex
