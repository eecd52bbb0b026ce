// The Japanese folds that look at a character's neighbours, done by rewriting a term and
// each line tried before the per-code table compares them (chars/japanese_fold.h has the
// folds of one character):
//
//   CF_FOLD_ITERATION_MARKS  々 repeats the kanji before it (佐々木 reads 佐佐木), ゝ and ヽ
//                            the kana before it without its sound mark, ゞ and ヾ with it
//                            (いすゞ reads いすず); a mark after anything else stays.
//   CF_FOLD_V_SOUNDS         ヴ and the small vowel after it are one character: ヴァ ヴィ
//                            ヴゥ ヴェ ヴォ read バ ビ ブ ベ ボ.
//   CF_FOLD_DASHES           a dash (the characters the per-code fold reads as ー but
//                            ー and ｰ themselves, and '-') between two Latin letters or
//                            digits is a hyphen and reads '-' (e-mail, Ａ－Ｂ, 1‐2);
//                            elsewhere '-' reads ー.
//
// The folded text is code page 932 text again. Each character of it remembers where in
// the text read it began, so that a match found in it is reported in the text's own
// bytes. Under another code page than 932 nothing changes. Pure functions of their
// arguments: any thread may call them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vorlex {

// The bits of flags whose folds rewrite text here.
constexpr int32_t kContextFoldBits = 0x8000 | 0x2000 | 0x800;

// Whether a search under flags rewrites its terms and lines here.
bool contextFoldApplies(int32_t flags);

// The folded form of text up to its first zero byte: its bytes in out (with a zero byte
// after them; at most twice as long as text), and in origins, for each byte of out and for its end,
// the offset in text of the character it belongs to. Returns the folded length. out and origins are
// grown as needed and may be reused from line to line.
std::size_t contextFoldText(const char* text, int32_t flags, std::vector<char>& out,
                            std::vector<uint32_t>& origins);

// False when folding text under flags would give text itself: it holds no byte that
// begins an iteration mark, ヴ or a dash (true may also be said of a text the fold keeps,
// when such bytes stand inside other characters). One quick look at each byte.
bool contextFoldMayChange(const char* text, int32_t flags);

// The folded form of a run of literal characters (a term of the literal dialect, or a
// run of literals in a pattern): the same rewrite without the offsets.
std::string contextFoldTerm(const char* text, int32_t flags);

}  // namespace vorlex
