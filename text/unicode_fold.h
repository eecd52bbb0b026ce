// The Unicode folds of a search: a rewrite of a term and of each line tried, before the
// composing width fold and the context folds see them, of the characters a line carries
// because code page 932 lacks them (chars/carried_run.h) into what they read as
// (chars/unicode_fold.h): under -i é reads é whether it was É or é, ς reads σ; under the
// composing width fold a kana followed by the combining sound mark U+3099 or U+309A reads
// as the composed kana (カ + U+3099 is ガ, ｶ + U+3099 too), and a mark after anything
// else as ゛ or ゜, as the half-width marks do; the dashes and middle dots that code page
// 932 lacks read as ‐ and ・, which the per-code table and the context folds then fold
// with the others.
//
// The folded text is code page 932 text again (with carried runs). Each byte of it
// remembers where in the text read its character began, so that a match found in it is
// reported in the text's own bytes. Only CF_CARRIED_FOLDS searches (the ones that read a
// run as one character) fold here, under code page 932. Pure functions of their
// arguments: any thread may call them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vorlex {

// Whether a search under flags rewrites its terms and lines here.
bool unicodeFoldApplies(int32_t flags);

// False when folding text would give text itself: it holds no carried run (one look
// for the run's first byte; true may also be said of a text the fold keeps).
bool unicodeFoldMayChange(const char* text);
// The same for the length bytes at text, a zero byte among them being a character.
bool unicodeFoldMayChange(const char* text, std::size_t length);

// The folded form of text up to its first zero byte: its bytes in out (with a zero byte
// after them; never longer than text), and in origins, for each byte of out and for its
// end, the offset in text of the character it belongs to. Returns the folded length. out
// and origins are grown as needed and may be reused from line to line.
std::size_t unicodeFoldText(const char* text, int32_t flags, std::vector<char>& out,
                            std::vector<uint32_t>& origins);

// The folded form of a run of literal characters (a term of the literal dialect, or a
// run of literals in a pattern): the same rewrite without the offsets.
std::string unicodeFoldTerm(const char* text, int32_t flags);

}  // namespace vorlex
