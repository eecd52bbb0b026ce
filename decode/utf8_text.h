// Whole texts between UTF-8 and the CP932 the engine searches: search words given in
// UTF-8, and lines of the engine's CP932 (carried runs and all) given back in UTF-8 with
// where each of their bytes went, for the faces that speak UTF-8 (the C API's UTF-8
// searchers, and through them Python). Every thread may call these at once; they need
// openUnicodeMap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "decode/unicode_map.h"

namespace vorlex {

// The CP932 form of UTF-8 text[0..n): each character its code, or the carried run of a
// character that CP932 lacks. false at the first byte that begins no valid UTF-8
// sequence (*badOffset is set to its offset), out then holding the text before it.
bool utf8ToCp932(const char* text, std::size_t n, std::string* out, std::size_t* badOffset);

// How a byte that begins no CP932 character is written.
enum class LoneByte {
  AsItStands,  // the byte itself (the C API's lines)
  Escaped,     // \xNN (what the command prints)
};

// Appends the UTF-8 form of CP932 text[0..n) to out: a carried run gives the character
// or the byte it stands for, a one-way character the code point origin noted (origin
// null: nothing carried, nothing noted), and a byte that begins no CP932 character is
// written as lone says. starts, when not null, receives for each byte of text the
// offset from out's old end where its character begins, and one more entry for the end.
void cp932ToUtf8(const char* text, std::size_t n, const TextOrigin* origin, std::string& out,
                 std::vector<uint32_t>* starts, LoneByte lone = LoneByte::AsItStands);

}  // namespace vorlex
