// Random Shift_JIS texts, search words and patterns for the property tests: kana,
// kanji, full-width and half-width forms, ASCII with the pattern characters, lone lead
// bytes, CR, TAB and now and then a zero byte; lines of every length around the
// 4095-byte cut.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace vorlex::test {

class SjisGenerator {
 public:
  explicit SjisGenerator(uint32_t seed) : rng_(seed) {}

  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool chance(int percent) { return below(100) < percent; }

  // One character (one or two bytes).
  std::string character();
  // A line without its line feed, of about the given length in bytes.
  std::string line(std::size_t length);
  // A whole input: lines joined by LF (some ending in CR), with or without a last LF.
  std::string text(int lines);
  // A piece of the text to search for: a stretch of one of its lines, or made up.
  std::string termFrom(const std::string& text);
  // The same with pattern elements mixed in.
  std::string patternFrom(const std::string& text);
  // Search words: terms on separate lines (CR LF or LF), now and then with trailing
  // blanks or a double quote.
  std::string words(const std::vector<std::string>& terms);

 private:
  std::mt19937 rng_;
};

}  // namespace vorlex::test
