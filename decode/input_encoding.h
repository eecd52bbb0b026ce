// The encoding of an input file, told from its first block, in this order: a byte order
// mark (UTF-8, UTF-16 of either order); UTF-16 without a mark (the zero bytes of its ASCII
// characters all on one side of its code units); ISO-2022-JP (its escape sequences, no
// byte above 0x7F); UTF-8 (valid, with non-ASCII characters, unless they are a few that
// read better as CP932 half-width katakana); else CP932 or EUC-JP, whichever reads the
// block better (see detection_score.h). A zero byte in a first block that is not UTF-16
// makes the file binary. A block of ASCII alone tells nothing yet: the text that follows
// decides (detectAfterAscii).
#pragma once

#include <cstddef>
#include <string>

namespace vorlex {

enum class InputEncoding { Auto, Cp932, Utf8, Utf16Le, Utf16Be, EucJp, Iso2022Jp };

struct Detected {
  InputEncoding encoding = InputEncoding::Cp932;
  std::size_t markLength = 0;  // the byte order mark at the start, dropped before searching
  bool binary = false;
  // The block is ASCII alone (no escape sequence of ISO-2022-JP either): it reads the same
  // in CP932, UTF-8, EUC-JP and ISO-2022-JP, and the first non-ASCII bytes decide.
  bool ascii = false;
  // No encoding reads the block without a byte that is no character: searched in the one
  // with the fewest such bytes (CP932 when it has no more than EUC-JP).
  bool undecodable = false;
};

// The encoding named by --input-encoding (auto; cp932, shift_jis, sjis, ms932,
// windows-31j; utf-8; utf-16, utf-16le, utf-16be; euc-jp, eucjp-ms, euc-jis-2004, ujis;
// iso-2022-jp, iso-2022-jp-1, -2, -3, -2004, jis; case and '-' or '_' as you like); false
// when the name is none of them.
bool parseInputEncoding(const std::string& name, InputEncoding* encoding);

// An encoding's name as names are compared: lower case, without '-' and '_'.
std::string normalEncodingName(const std::string& name);

// The name an encoding is shown by: "CP932", "UTF-8", "UTF-16LE", "UTF-16BE", "EUC-JP",
// "ISO-2022-JP" ("auto" for Auto). parseInputEncoding takes each of them back.
const char* encodingName(InputEncoding encoding);

// Looks at the first block of a file; chosen: what --input-encoding asked for (Auto:
// tell from the bytes; utf-16 without a mark is little-endian).
Detected detectEncoding(const char* block, std::size_t n, InputEncoding chosen);

// The encoding of the text that follows a file's ASCII beginning: sample starts at its
// first byte above 0x7F or its first escape byte. As detectEncoding with Auto, without
// the byte order marks, UTF-16 and the binary rule (zero bytes are text here). ascii is
// set when the sample still tells nothing (an escape byte that begins no designation of
// ISO-2022-JP, and no byte above 0x7F).
Detected detectAfterAscii(const char* sample, std::size_t n);

// How many bytes at the start of text[0..n) tell no encoding yet: the length up to the
// first byte above 0x7F or escape byte that begins a designation of ISO-2022-JP, or the
// start of one that n cuts off (n when there is none). Where the sample of
// detectAfterAscii begins.
std::size_t asciiPrefixLength(const char* text, std::size_t n);

}  // namespace vorlex
