// ProvenMatches: the term's needles, each its own owner, and the checks around a needle
// found that let it stand for a match.
#include "search/proven_matches.h"

#include <cstring>

namespace vorlex {

namespace {

// Whether a character reads the same whatever follows it and leaves the character
// before it as it is under every fold a proof is made for (case, width, the composing
// width fold, the Unicode folds): the letters, kana, ideographs and punctuation of
// Japanese and Western text. Marks that join the character before them (combining and
// sound marks, half-width ones too), variation selectors, joiners, iteration and
// prolonged-sound marks, and whatever is not listed here are not.
bool standsAlone(uint32_t c) {
  if (c < 0x300) return true;                 // ASCII, Latin, spacing modifiers
  if (c >= 0x370 && c <= 0x482) return true;  // Greek, Cyrillic letters
  if (c >= 0x3000 && c <= 0x3004) return true;
  if (c >= 0x3006 && c <= 0x3029) return true;
  if (c >= 0x3036 && c <= 0x303A) return true;
  if (c >= 0x3041 && c <= 0x3096) return true;  // hiragana
  if (c >= 0x30A1 && c <= 0x30FB) return true;  // katakana, the middle dot
  if (c >= 0x3400 && c <= 0x4DBF) return true;
  if (c >= 0x4E00 && c <= 0x9FFF) return true;  // ideographs
  if (c >= 0xFF01 && c <= 0xFF5E) return true;  // full-width ASCII
  if (c >= 0xFF61 && c <= 0xFF6F) return true;  // half-width punctuation, small kana
  return c >= 0xFF71 && c <= 0xFF9D;            // half-width kana
}

// Whether the character at p (n >= 1 bytes left) stands alone.
bool standsAloneAt(const EncodedText& text, const char* p, std::size_t n) {
  std::size_t length = 0;
  const uint32_t c = text.codePointAt(p, n, &length);
  return c != EncodedText::kNoCodePoint && standsAlone(c);
}

}  // namespace

std::unique_ptr<ProvenMatches> ProvenMatches::make(
    const std::vector<std::vector<std::string>>& groups, const EncodedText& text) {
  if (groups.empty() || !text.selfSynchronizing()) return nullptr;
  std::size_t count = 1;
  for (const std::vector<std::string>& group : groups) {
    count *= group.size();
    if (count == 0 || count > kMaxNeedles) return nullptr;
    for (const std::string& form : group) {
      if (form.empty() || !standsAloneAt(text, form.data(), form.size())) return nullptr;
    }
  }
  std::unique_ptr<ProvenMatches> proof(new ProvenMatches(text));
  // Every needle: one form of each code, the choices counted like the digits of a number.
  for (std::size_t i = 0; i < count; ++i) {
    std::string needle;
    for (std::size_t k = 0, rest = i; k < groups.size(); ++k) {
      needle += groups[k][rest % groups[k].size()];
      rest /= groups[k].size();
    }
    proof->finder_.add(needle.data(), needle.size(), uint64_t{1} << i);
    proof->lengths_.push_back(static_cast<uint32_t>(needle.size()));
  }
  proof->finder_.prepare();
  return proof;
}

ProvenMatches::Verdict ProvenMatches::find(const char* line, std::size_t n, bool eachMatch,
                                           std::vector<Span>& spans, std::size_t from,
                                           uint64_t fromOwners) const {
  spans.clear();
  const char* const end = line + n;
  // A zero byte ends the text some folds read: a line with one before a match's end is
  // left to the slow way (checked up to the last match's end).
  const char* clean = line;
  for (const char* next = line + from; next < end;) {
    uint64_t owners = fromOwners;
    const char* at = owners != 0 ? next : finder_.find(next, end, &owners);
    fromOwners = 0;
    if (!at) break;
    // Two needles at one place (one the start of the other) leave the match's length open.
    if (owners == 0 || (owners & (owners - 1)) != 0) return Verdict::Unsure;
    const std::size_t length = lengths_[static_cast<std::size_t>(__builtin_ctzll(owners))];
    const char* after = at + length;
    if (after < end && !standsAloneAt(text_, after, static_cast<std::size_t>(end - after)))
      return Verdict::Unsure;
    if (std::memchr(clean, 0, static_cast<std::size_t>(after - clean))) return Verdict::Unsure;
    clean = after;
    spans.push_back(Span{static_cast<std::size_t>(at - line), length, 0});
    if (!eachMatch) break;
    next = after;
  }
  return spans.empty() ? Verdict::None : Verdict::Found;
}

}  // namespace vorlex
