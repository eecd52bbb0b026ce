// The composing width fold: code page 932 text rewritten into the full-width forms a
// reader takes it for, so that ﾃﾞｰﾀ reads as データ, ﾊﾟｽ as パス and ABC as ＡＢＣ. A
// half-width katakana followed by its sound mark (ﾞ 0xDE, ﾟ 0xDF) is one character where
// code page 932 has the voiced or semi-voiced katakana (chars/kana_marks.h), and two
// (the katakana and ゛ or ゜) where it has none; any other half-width katakana or mark,
// and every printable ASCII character, becomes its full-width form (_mbbtombc); a
// double-byte character stays as it is. Hiragana are left alone.
//
// The folded text is code page 932 text again, so the matchers read it as any text. Its
// spelling of the bytes that stand alone without being characters of their own - a lead
// byte with no trail byte after it, and the undefined 0x80 and 0xA0 - differs from the
// text's: a lead byte there would pair up with the full-width form after it. They are
// spelt with the half-width katakana bytes, which the fold leaves free: 0x80-0xA0 as
// 0xA1-0xC1 and 0xE0-0xFC as 0xC2-0xDE, in their order, so that a range of codes keeps
// its members. Control bytes and 0xFD-0xFF stay. No per-code normalization changes
// these spellings, and none gives them to another code.
//
// Under any other code page the fold changes nothing. Everything here is a pure
// function of its arguments (and of the code page fixed at load): any thread may call it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vorlex {

// Whether a search under searchFlags folds its terms and text: CF_COMPOSING_WIDTH
// (chars/normalize.h) under code page 932.
bool composingFoldApplies(int32_t searchFlags);

// One character of the folded text: its code, and the bytes it took in the text read.
struct FoldedChar {
  uint16_t code;  // above 0xFF a double-byte character, written high byte first
  int width;      // 1 or 2
};

// The folded character at p, which is not at a terminator.
FoldedChar foldedCharAt(const unsigned char* p);

// The folded code of a character the text holds on its own: a single byte (taken as a
// byte that stands alone) or a legal double-byte code. The sound marks are folded as
// lone marks here; composed pairs come from composeHalfWidthKana.
uint16_t foldedCodeOf(uint16_t code);

// The bytes a folded code takes in the folded text.
inline int foldedWidth(uint16_t code) { return code > 0xFF ? 2 : 1; }

// Appends the folded spelling of code to out (one or two bytes).
inline char* writeFolded(char* out, uint16_t code) {
  if (code > 0xFF) *out++ = static_cast<char>(code >> 8);
  *out++ = static_cast<char>(code & 0xFF);
  return out;
}

// Folds text up to its first zero byte into out, which is grown as needed and receives
// the folded bytes and a zero byte after them; returns the folded length. The folded
// text is at most twice as long as the text.
std::size_t foldText(const char* text, std::vector<char>& out);
// The same for a text whose length (strlen) the caller knows.
std::size_t foldText(const char* text, std::size_t length, std::vector<char>& out);

// Offsets of a folded text taken back to the text it was folded from. Holds text (which
// must outlive it) and a position reached, so that offsets asked in increasing order,
// as the matches of one line come, cost one walk over the text in all.
class FoldedOffsets {
 public:
  explicit FoldedOffsets(const char* text) : text_(reinterpret_cast<const unsigned char*>(text)) {}
  // length: strlen(text), which lets the walk pass over runs of double-byte characters
  // several at a time.
  FoldedOffsets(const char* text, std::size_t length)
      : text_(reinterpret_cast<const unsigned char*>(text)), length_(length) {}

  // The offset in the text of the character that begins at foldedOffset in the folded
  // text (the text's length for the folded text's end). An offset inside a folded
  // character gives the end of that character.
  std::size_t originOf(std::size_t foldedOffset);

 private:
  const unsigned char* text_;
  std::size_t length_ = 0;  // 0: not known
  std::size_t origin_ = 0;
  std::size_t folded_ = 0;
};

}  // namespace vorlex
