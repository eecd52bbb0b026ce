// Random Shift_JIS texts, search words and patterns for the property tests: kana,
// kanji, full-width and half-width forms, ASCII with the pattern characters, lone lead
// bytes, CR, TAB and now and then a zero byte; lines of every length around the
// 4095-byte cut. With mixed widths, half of the characters are ones whose width a fold
// can change (half-width katakana with and without sound marks, their full-width and
// voiced forms, lone marks, ASCII and full-width ASCII), and the terms taken from a text
// have some characters written in their other width (ガ as ｶﾞ, ｶﾞ as ガ, A as Ａ).
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace vorlex::test {

class SjisGenerator {
 public:
  explicit SjisGenerator(uint32_t seed, bool mixedWidths = false)
      : rng_(seed), mixedWidths_(mixedWidths) {}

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
  std::string widthCharacter();
  std::string respelled(const std::string& term);

  std::mt19937 rng_;
  bool mixedWidths_;
};

}  // namespace vorlex::test
