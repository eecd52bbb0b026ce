// TextBuf: the library's owning byte string with a 16-bit capacity of 1 to 32766 bytes.
// Every construction that would need more, or nothing, gives an empty TextBuf.
#pragma once

#include <cstdint>

namespace vorlex {

class OutStream;

class TextBuf {
 public:
  static constexpr int kMaxLength = 32766;

  int16_t length = 0;    // capacity in bytes; 0 when empty
  char* text = nullptr;  // block of length + 1 bytes, or null when empty

  TextBuf() = default;
  explicit TextBuf(int16_t capacity);
  explicit TextBuf(const char* source);
  TextBuf(const TextBuf& other);
  TextBuf& operator=(const TextBuf&) = delete;
  ~TextBuf() { release(); }

  void release();
  char* reallocate(int16_t capacity);
  TextBuf& copyBounded(const TextBuf& other);
  TextBuf& appendBounded(const char* source);  // only tests append
  TextBuf& assign(const char* source);
  TextBuf& assign(const TextBuf& other);
  bool hasBlock() const { return text != nullptr; }

 private:
  bool allocate(long capacity);
};

TextBuf operator+(const TextBuf& a, const char* t);
OutStream& operator<<(OutStream& out, const TextBuf& b);

}  // namespace vorlex
