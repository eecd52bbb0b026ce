// A text placed so that its terminator is the last readable byte: the page after it has
// no access, so any read past the terminator faults at once instead of going unnoticed.
#pragma once

#include <cstddef>
#include <string>

namespace vorlex::test {

class GuardedText {
 public:
  // Copies bytes (which should hold no zero byte) and a terminator.
  explicit GuardedText(const std::string& bytes);
  ~GuardedText();
  GuardedText(const GuardedText&) = delete;
  GuardedText& operator=(const GuardedText&) = delete;

  char* get() const { return text_; }
  std::size_t size() const { return size_; }
  // The first byte of the page that faults.
  const char* guard() const { return text_ + size_ + 1; }

 private:
  void* region_ = nullptr;
  std::size_t regionSize_ = 0;
  char* text_ = nullptr;
  std::size_t size_ = 0;
};

// n bytes made of unit repeated, ending with tail (n counts the tail).
std::string repeatedText(std::size_t n, const std::string& unit, const std::string& tail = "");

}  // namespace vorlex::test
