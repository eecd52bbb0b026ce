// TextBuf construction, copying, bounded copies and appends, joining and output.
#include "text/textbuf.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "text/byte_stream.h"

namespace vorlex {

// Owns a zero-filled block one byte larger than its capacity, so text that fills it still ends in
// a zero. Constructors and reallocate get their block here, and a refused size or failed calloc
// leaves the buffer empty. The capacity arrives as a long and is checked before it is narrowed to
// 16 bits. An existing block is not freed here, so reallocate calls release first.
bool TextBuf::allocate(long capacity) {
  if (capacity <= 0 || capacity > kMaxLength) return false;
  text = static_cast<char*>(std::calloc(static_cast<std::size_t>(capacity) + 1, 1));
  if (!text) return false;
  length = static_cast<int16_t>(capacity);
  return true;
}

TextBuf::TextBuf(int16_t capacity) { allocate(capacity); }

TextBuf::TextBuf(const char* source) {
  if (!source) return;
  const std::size_t n = std::strlen(source);
  if (n == 0 || n > static_cast<std::size_t>(kMaxLength)) return;
  if (allocate(static_cast<long>(n))) std::memcpy(text, source, n);
}

// Keeps the capacity of other, not just its string length: "abc" in a block of 10 gives another
// block of 10.
TextBuf::TextBuf(const TextBuf& other) {
  if (!other.text || other.length <= 0) return;
  if (!allocate(other.length)) return;
  std::strncpy(text, other.text, static_cast<std::size_t>(length));
}

void TextBuf::release() {
  std::free(text);
  text = nullptr;
  length = 0;
}

char* TextBuf::reallocate(int16_t capacity) {
  release();
  allocate(capacity);
  return text;
}

TextBuf& TextBuf::copyBounded(const TextBuf& other) {
  if (!text || !other.text) return *this;
  const std::size_t n = static_cast<std::size_t>(length);
  std::size_t i = 0;
  for (; i < n && other.text[i]; ++i) text[i] = other.text[i];
  // Clears the tail and the terminator: with length 5 and "ab" copied, i is 2 and 4 bytes are
  // zeroed.
  std::memset(text + i, 0, n + 1 - i);
  return *this;
}

TextBuf& TextBuf::appendBounded(const char* source) {
  if (!text) return *this;
  const std::size_t n = static_cast<std::size_t>(length);
  std::size_t used = std::strlen(text);
  if (source) {
    while (used < n && *source) text[used++] = *source++;
  }
  // used is at most length, so this stays inside the block; "defg" appended to "abc" with length 5
  // gives "abcde".
  text[used] = 0;
  return *this;
}

TextBuf& TextBuf::assign(const char* source) {
  if (!source) return *this;
  // The copy is made before the old block goes, so source may point into that block.
  TextBuf fresh(source);
  // After the swap, fresh holds the old block and its destructor frees it.
  std::swap(text, fresh.text);
  std::swap(length, fresh.length);
  return *this;
}

TextBuf& TextBuf::assign(const TextBuf& other) {
  if (&other == this) return *this;
  return assign(other.text);
}

TextBuf operator+(const TextBuf& a, const char* t) {
  const std::size_t total = (a.text ? std::strlen(a.text) : 0) + (t ? std::strlen(t) : 0);
  // An oversized total becomes -1, which allocate refuses, so the result is empty rather than cut;
  // narrowed directly, 65546 would pass as 10.
  TextBuf joined(static_cast<int16_t>(
      total > static_cast<std::size_t>(TextBuf::kMaxLength) ? -1 : static_cast<long>(total)));
  joined.copyBounded(a).appendBounded(t);
  return TextBuf(joined);
}

OutStream& operator<<(OutStream& out, const TextBuf& b) {
  if (b.text) out << b.text;
  return out;
}

}  // namespace vorlex
