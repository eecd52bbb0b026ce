// NeedlePlan: stretch choice and the spelling of every raw form of the chosen stretch.
#include "skip/needle_plan.h"

#include <algorithm>
#include <string>

#include "chars/carried_run.h"
#include "chars/mbchar.h"
#include "chars/unicode_fold.h"

namespace vorlex {

namespace {

// Needles of this length are rare enough in CP932 text (two double-byte characters);
// past it, fewer needles count for more (one needle is searched far faster than several),
// and then longer ones. In another encoding a character takes up to three bytes and may
// have forms that CP932 text has not (an EUC-JP kana with its combining mark), so that
// a short stretch of one needle would stand before a longer one of two: there enough is
// eight bytes, about three characters. So it is when the search rewrites each line it
// tries (the composing width fold, the context folds): a line a needle stops at costs a
// rewrite, and two characters (文字 for 文字コード) stop at a line in thirty of Japanese
// text where three (文字コ) stop at one in ten thousand.
constexpr std::size_t kEnoughBytes = 4;
constexpr std::size_t kEnoughEncodedBytes = 8;
constexpr std::size_t kLongest = 16;

void appendCode(std::string& s, uint16_t code) {
  if (code > 0xFF) s.push_back(static_cast<char>(code >> 8));
  s.push_back(static_cast<char>(code & 0xFF));
}

}  // namespace

bool NeedlePlan::spellGroup(const std::vector<uint16_t>& spellings, Group& group) const {
  group.clear();
  std::vector<std::string> first, second;
  for (uint16_t s : spellings) {
    if (!text_) {
      group.emplace_back();
      appendCode(group.back(), s);
      continue;
    }
    // A spelling is one character, or (under the composing fold) a half-width kana and
    // its sound mark written as one code: each character in the text's own forms.
    const bool pair = s > 0xFF && !_ismbclegal(s);
    first.clear();
    second.clear();
    if (!text_->spell(pair ? s >> 8 : s, first)) return false;
    if (pair && !text_->spell(s & 0xFF, second)) return false;
    if (!pair) second.emplace_back();
    for (const std::string& a : first) {
      for (const std::string& b : second) group.push_back(a + b);
    }
  }
  std::sort(group.begin(), group.end());
  group.erase(std::unique(group.begin(), group.end()), group.end());
  return true;
}

bool NeedlePlan::formsOf(uint32_t c, std::vector<std::string>& forms) const {
  if (isCp932Char(c)) {
    const auto code = static_cast<uint16_t>(c);
    if (text_) return text_->spell(code, forms);
    forms.emplace_back();
    appendCode(forms.back(), code);
    return true;
  }
  if (text_) return text_->spellCodePoint(c, forms);
  char run[kCarriedRunSize];
  putCarriedRun(run, c);
  forms.emplace_back(run, kCarriedRunSize);
  return true;
}

bool NeedlePlan::spellCarried(uint16_t code, const std::vector<uint16_t>& spellings,
                              Group& group) const {
  std::vector<uint32_t> carried, composed;
  index_.carriedFor(code, carried);
  for (uint32_t c : carried) {
    if (!formsOf(c, group)) return false;
  }
  // What the text may also write decomposed: the spellings that are characters, and the
  // carried characters.
  for (uint16_t s : spellings) {
    if (s <= 0xFF || _ismbclegal(s)) composed.push_back(cp932Char(s));
  }
  composed.insert(composed.end(), carried.begin(), carried.end());
  std::vector<Composition> pairs;
  std::vector<std::string> bases, marks;
  for (uint32_t c : composed) {
    index_.decomposedFor(c, pairs);
    for (const Composition& pair : pairs) {
      bases.clear();
      marks.clear();
      if (!formsOf(pair.base, bases) || !formsOf(pair.mark, marks)) return false;
      for (const std::string& base : bases) {
        for (const std::string& mark : marks) group.push_back(base + mark);
      }
    }
  }
  std::sort(group.begin(), group.end());
  group.erase(std::unique(group.begin(), group.end()), group.end());
  return true;
}

bool NeedlePlan::spellCode(const uint16_t* codes, std::size_t k, Group& group) const {
  std::vector<uint16_t> spellings;
  index_.codesFor(codes[k], spellings);
  index_.appendRepeatSpellings(k > 0 ? codes[k - 1] : NoChar, codes[k], spellings);
  return spellGroup(spellings, group) && spellCarried(codes[k], spellings, group);
}

bool NeedlePlan::spellEvery(const uint16_t* codes, std::size_t n,
                            std::vector<Group>& groups) const {
  groups.assign(n, Group());
  for (std::size_t k = 0; k < n; ++k) {
    if (!spellCode(codes, k, groups[k]) || !index_.spellable(codes[k])) return false;
  }
  return n > 0;
}

bool NeedlePlan::addTerm(const uint16_t* codes, std::size_t n, uint64_t owners) {
  if (n == 0) return false;
  std::vector<Group> groups(n);
  std::vector<char> known(n, 1);
  for (std::size_t k = 0; k < n; ++k) {
    known[k] = spellCode(codes, k, groups[k]);
    if (known[k] && groups[k].empty()) return true;  // no text can show this code: never a match
    // Under the context folds the text may spell some codes in ways no group lists.
    known[k] = known[k] && index_.spellable(codes[k]);
  }
  const std::size_t kEnough = text_ || index_.rewritesLines() ? kEnoughEncodedBytes : kEnoughBytes;
  std::size_t bestStart = 0, bestEnd = 0, bestBytes = 0, bestCount = 0;
  for (std::size_t a = 0; a < n; ++a) {
    std::size_t count = 1, bytes = 0;
    for (std::size_t b = a; b < n && b - a < kMaxWindow && known[b]; ++b) {
      count *= groups[b].size();
      if (count > kMaxNeedlesPerTerm) break;
      std::size_t shortest = groups[b].front().size();
      for (const std::string& s : groups[b]) shortest = std::min(shortest, s.size());
      bytes += shortest;
      const std::size_t enough = std::min(bytes, kEnough);
      const std::size_t bestEnough = std::min(bestBytes, kEnough);
      if (enough > bestEnough || (enough == bestEnough && count < bestCount) ||
          (enough == bestEnough && count == bestCount &&
           std::min(bytes, kLongest) > std::min(bestBytes, kLongest))) {
        bestStart = a;
        bestEnd = b + 1;
        bestBytes = bytes;
        bestCount = count;
      }
    }
  }
  if (bestEnd == 0) return false;
  // The characters before the stretch show at most their longest forms.
  std::size_t termLead = 0;
  for (std::size_t k = 0; k < bestStart; ++k) {
    if (!known[k]) {
      termLead = NeedleFinder::kUnknownLead;
      break;
    }
    std::size_t longest = 0;
    for (const std::string& s : groups[k]) longest = std::max(longest, s.size());
    termLead += longest;
  }
  lead_ = std::max(lead_, termLead);
  std::vector<Group> window(groups.begin() + bestStart, groups.begin() + bestEnd);
  std::string prefix;
  spell(window, 0, prefix, owners);
  return true;
}

void NeedlePlan::spell(const std::vector<Group>& groups, std::size_t k, std::string& prefix,
                       uint64_t owners) {
  if (k == groups.size()) {
    finder_.add(prefix.data(), prefix.size(), owners);
    return;
  }
  for (const std::string& form : groups[k]) {
    const std::size_t keep = prefix.size();
    prefix += form;
    spell(groups, k + 1, prefix, owners);
    prefix.resize(keep);
  }
}

}  // namespace vorlex
