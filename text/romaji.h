// Romaji read as kana, the way Japanese input methods read it: Hepburn and the other
// common spellings (shi/si, chi/ti, tsu/tu, fu/hu, ji/zi, sha/sya, cha/tya, ja/zya/jya),
// n, nn and n' for ん, a doubled consonant for っ (kk, tt, tch), x or l before a small
// kana (xa, ltu), '-' for ー, and v-sounds as katakana (va = ヴァ). A romaji text may
// read more than one way, and the readings list each way: nn before a vowel is ん as
// typed (kanni: かんい) and ん then な行 as Hepburn writes it (konnichiha: こんにちは); a
// last n is ん or the start of な行. A trailing consonant that begins no whole syllable
// yet (kensak) reads as every syllable it may begin (けんさか, けんさき, けんさく, ...,
// けんさきゃ, ...), so that the readings find what the text begins with.
//
// Readings are code page 932 hiragana (katakana for the v-sounds, which hiragana has no
// form for in code page 932). Pure functions: any thread may call them.
#pragma once

#include <string>
#include <vector>

namespace vorlex {

// Whether text looks like romaji: ASCII letters, with '-' and '\'' between them.
bool isRomaji(const std::string& text);

// The readings of romaji (lower or upper case), each once, in the order met; none when
// some letter begins no syllable (q, x at the end). At most limit readings are made; more
// sets *overLimit.
std::vector<std::string> romajiReadings(const std::string& romaji, std::size_t limit,
                                        bool* overLimit);

}  // namespace vorlex
