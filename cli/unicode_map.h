// CP932 and Unicode, character by character, for the command's conversions: files in
// UTF-8 or UTF-16 are searched as CP932, and CP932 lines are printed in UTF-8. The
// mapping is the platform's (iconv on POSIX, the Windows code page 932 tables), looked
// up once per character and kept; every thread may call these at once.
//
// A character that CP932 lacks, and a byte that is no character of its encoding, still
// has to pass through a search and come out as it went in. Such a value is carried as a
// run of three characters from the unassigned rows 0x85 and 0x86 of CP932 (no CP932 text
// holds them): 0x85 t1, 0x86 t2, 0x86 t3, the three digits of the value in base 188.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vorlex::cli {

constexpr uint32_t kNoCharacter = 0xFFFFFFFF;
// Values above the last code point: a byte that is no character of its encoding.
constexpr uint32_t kRawByteBase = 0x110000;

// Makes the platform's mapping ready; false with the reason (an iconv that cannot be
// opened for lack of memory, or that lacks CP932).
bool openUnicodeMap(std::string* error);

// The code point of a CP932 code (a byte 0x00-0xFF, or lead * 256 + trail), or
// kNoCharacter when the code is none.
uint32_t unicodeOf(uint16_t code);
// The CP932 code of a code point, or kNoCharacter when CP932 has no character for it
// (a best-fit guess such as U+00A5 for '\' counts as none).
uint32_t cp932Of(uint32_t codePoint);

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

// The value carried by a three-character run at text[0..n), or kNoCharacter when none
// begins there.
uint32_t carriedValue(const char* text, std::size_t n);

// Seven characters have two code points, one in text made from JIS tables (WAVE DASH
// U+301C, ...) and one in text made from CP932 (FULLWIDTH TILDE U+FF5E, ...); both are
// searched as the one CP932 code. CharacterForms remembers which of the two an input
// held first, so that its lines print with the form it holds. An input that holds both
// prints the first one for all.
class CharacterForms {
 public:
  // Notes a code point read from the input (any; only the seven pairs are kept).
  void saw(uint32_t codePoint);
  // The code point to print for a CP932 code whose platform mapping is canonical.
  uint32_t printed(uint16_t code, uint32_t canonical) const;

 private:
  enum : uint8_t { kUnseen, kAlternateFirst, kCanonicalFirst };
  uint8_t state_[7] = {};
};

}  // namespace vorlex::cli
