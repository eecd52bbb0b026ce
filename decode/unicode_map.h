// CP932 and Unicode, character by character, for the engine's conversions: files in
// UTF-8 or UTF-16 are searched as CP932, and CP932 lines are printed in UTF-8. The
// mapping is the platform's (iconv on POSIX, the Windows code page 932 tables), looked
// up once per character and kept; every thread may call these at once.
//
// A character that CP932 lacks, and a byte that is no character of its encoding, still
// has to pass through a search and come out as it went in. Such a value is carried as a
// run of three characters from the unassigned rows 0x85 and 0x86 of CP932 (no CP932 text
// holds them): chars/carried_run.h.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "chars/carried_run.h"

namespace vorlex {

constexpr uint32_t kNoCharacter = kNotCarried;

// Makes the platform's mapping ready; false with the reason (an iconv that cannot be
// opened for lack of memory, or that lacks CP932).
bool openUnicodeMap(std::string* error);

namespace detail {
// The kept answers: 0 not looked up yet, kKeptNone none, else the answer + 1, with
// kOneWay set when the code reads back as another code point.
constexpr uint32_t kKeptNone = 0xFFFFFFFF;
constexpr uint32_t kOneWay = 0x40000000;
extern std::atomic<uint32_t> g_unicodeKept[65536];
extern std::atomic<uint32_t> g_cp932Kept[65536];
uint32_t lookUpUnicode(uint16_t code);
uint32_t lookUpCp932(uint32_t codePoint);
}  // namespace detail

// Whether b begins a double-byte character of CP932.
inline bool isCp932Lead(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// The code point of a CP932 code (a byte 0x00-0xFF, or lead * 256 + trail), or
// kNoCharacter when the code is none.
inline uint32_t unicodeOf(uint16_t code) {
  const uint32_t v = detail::g_unicodeKept[code].load(std::memory_order_relaxed);
  if (v == 0) return detail::lookUpUnicode(code);
  return v == detail::kKeptNone ? kNoCharacter : v - 1;
}

// The CP932 code of a code point, or kNoCharacter when CP932 has no character for it
// (a best-fit guess such as U+00A5 for '\' counts as none). oneWay is set when the code
// reads back as another code point (U+301C WAVE DASH gives 0x8160, which reads back as
// U+FF5E FULLWIDTH TILDE).
inline uint32_t cp932Of(uint32_t codePoint, bool* oneWay) {
  *oneWay = false;
  if (codePoint < 0x80) return codePoint;
  if (codePoint > 0xFFFF) return kNoCharacter;
  uint32_t v = detail::g_cp932Kept[codePoint].load(std::memory_order_relaxed);
  if (v == 0) {
    detail::lookUpCp932(codePoint);
    v = detail::g_cp932Kept[codePoint].load(std::memory_order_relaxed);
  }
  if (v == detail::kKeptNone) return kNoCharacter;
  *oneWay = (v & detail::kOneWay) != 0;
  return (v & ~detail::kOneWay) - 1;
}
// The length of the CP932 character at p[0..n) (n >= 1): 1 or 2, or 0 when the bytes begin
// none (a lead byte that ends them included).
inline std::size_t cp932CharLength(const unsigned char* p, std::size_t n) {
  if (p[0] < 0x80) return 1;
  if (!isCp932Lead(p[0])) return unicodeOf(p[0]) != kNoCharacter ? 1 : 0;
  return n >= 2 && unicodeOf(static_cast<uint16_t>(p[0] << 8 | p[1])) != kNoCharacter ? 2 : 0;
}

inline uint32_t cp932Of(uint32_t codePoint) {
  bool oneWay;
  return cp932Of(codePoint, &oneWay);
}

// The code points whose CP932 code may read back as another code point (those for which
// cp932Of can set oneWay): *count of them. Whatever text decodes to a CP932 code is its
// unicodeOf or one of these.
const uint32_t* oneWayCodePoints(std::size_t* count);

// What a converted input read where its CP932 form reads back otherwise: the one-way
// characters (WAVE DASH and the like). The converter notes each with its line and its
// offset in the line, the printer asks for them. Notes are kept as long as the engine
// may still report their line: while they are less than two input buffers and two of
// the longest lines behind the converter.
class CharacterForms {
 public:
  // A character read as codePoint at (line, offset); position: its place in the whole
  // CP932 text.
  void note(uint64_t line, std::size_t offset, uint64_t position, uint32_t codePoint);
  // A line of length bytes has ended.
  void lineEnded(uint64_t length) {
    if (length > longestLine_) longestLine_ = length;
  }
  bool empty() const { return notes_.empty(); }
  // The code point read at (line, offset), or kNoCharacter when its code says it.
  uint32_t original(uint64_t line, std::size_t offset) const;

 private:
  struct Note {
    uint64_t line;
    std::size_t offset;
    uint64_t position;
    uint32_t codePoint;
  };
  std::deque<Note> notes_;
  uint64_t longestLine_ = 0;
};

// Where a piece of CP932 text came from, so that it prints as it was read: forms null
// for a CP932 input (nothing carried, nothing noted); else the converted input's notes,
// and the line and offset of the piece.
struct TextOrigin {
  const CharacterForms* forms = nullptr;
  uint64_t line = 0;
  std::size_t offset = 0;
};

// Appends the CP932 form of a code point or a raw byte value (kRawByteBase + byte): its
// code, or the three-character run described above.
void appendCp932(std::string& out, uint32_t value);
// Writes the same into out (at least 6 bytes of room); the number of bytes written.
std::size_t putCp932(char* out, uint32_t value);

// Appends the UTF-8 form of a code point.
void appendUtf8(std::string& out, uint32_t codePoint);

// Decodes the UTF-8 sequence at text[0..n): its code point and length, or
// kNoCharacter and length 1 for a byte that begins no valid sequence. *complete is false
// when the bytes end inside a sequence that may still be valid.
uint32_t decodeUtf8(const char* text, std::size_t n, std::size_t* length, bool* complete);

}  // namespace vorlex
