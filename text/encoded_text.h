// EncodedText: what the engine needs of an input in an encoding other than CP932 to search
// the input's own bytes instead of a converted copy. The line search passes over lines in
// the raw bytes with needles spelt in the encoding (each byte form of each character that
// decodes to a term's character), and decodes only the lines it stops at, one at a time,
// into the CP932 form its line loop compares; the decoded lines are the same as a
// conversion of the whole input would give, and so are the hits.
//
// An implementation knows one encoding (and whatever the decoded lines must remember,
// such as the characters that CP932 reads back otherwise). It is used by one search at a
// time, on the searcher's thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vorlex {

// How an encoding writes the line feed that ends a line.
enum class LineFeed : uint8_t {
  Byte,     // the byte 0x0A (CP932, UTF-8, EUC-JP)
  Utf16Le,  // the 16-bit unit 0x000A, low byte first (0A 00), at an even offset
  Utf16Be,  // the same, high byte first (00 0A)
};

class EncodedText {
 public:
  virtual ~EncodedText() = default;

  // The line feed of the encoding.
  virtual LineFeed lineFeed() const = 0;
  // A number that stands for the spelling rule (the same for two texts that spell every
  // code alike), so that a searcher can keep the needles it planned for it.
  virtual int spellingKey() const = 0;
  // Appends to forms every byte string of the encoding that decodes to the CP932 code
  // (a byte 0x00-0xFF, or lead * 256 + trail). False when the forms are not all known
  // (no needle may then rest on the code); true with nothing added when no input can
  // decode to it.
  virtual bool spell(uint16_t code, std::vector<std::string>& forms) const = 0;
  // Appends to forms every byte string of the encoding that decodes to the code point
  // (one that CP932 lacks, which a decoded line carries as a run). False when the forms
  // are not all known.
  virtual bool spellCodePoint(uint32_t codePoint, std::vector<std::string>& forms) const = 0;
  // Writes the CP932 form of the raw line [raw, raw + n) (without its line feed) and a
  // terminating zero to the start of out (grown as needed); returns its length L without
  // the zero. rawOffsets (grown as needed) receives, for each i <= L, where the
  // character that CP932 byte i belongs to begins in the raw line (rawOffsets[L] == n).
  // lineNumber: the line's number in the input (1-based), for what the implementation
  // notes about it; 0 for a line decoded only for the state it leaves (the pattern
  // dialect's), which notes nothing.
  virtual std::size_t decodeLine(const char* raw, std::size_t n, uint64_t lineNumber,
                                 std::vector<char>& out, std::vector<uint32_t>& rawOffsets) = 0;

  // Whether a byte string that begins with a character's first byte, found anywhere in
  // a line, begins a character there when the line is decoded (no character of the line
  // holds that byte inside it): so in UTF-8, whose lead bytes are no other byte.
  virtual bool selfSynchronizing() const { return false; }
  // What codePointAt gives for bytes that are no character.
  static constexpr uint32_t kNoCodePoint = 0xFFFFFFFF;
  // The character at p (n >= 1 bytes of the line left) as decodeLine reads it: its code
  // point, and its length in *length; kNoCodePoint for bytes that are no character (or
  // that decode to more than one).
  virtual uint32_t codePointAt(const char* /*p*/, std::size_t /*n*/, std::size_t* length) const {
    *length = 1;
    return kNoCodePoint;
  }
};

}  // namespace vorlex
