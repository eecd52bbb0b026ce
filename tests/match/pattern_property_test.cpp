// The library's pattern matcher against the reference implementation, on generated
// patterns and Shift_JIS lines, in runs of calls that share PreviousChar, reuse patterns
// (also at a new address, and changed at the same address) and change CompareFlags.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "chars/normalize.h"
#include "match/pattern_reference.h"
#include "match/pattern_run.h"
#include "support/test_modes.h"

namespace vorlex::test {
namespace {

// ASCII with the dialect's own characters, half-width katakana, full-width forms (the
// specials among them), double-byte characters whose trail byte is ASCII, lone leads.
const char* const kPieces[] = {
    "a",        "b",        "c",        "A",        "B",        "x",        "0",        "1",
    "9",        " ",        "\t",       "\r",       "-",        "^",        "*",        "#",
    "@",        "[",        "]",        "\\",       ".",        "&",        "\"",       "r",
    "t",        "\xb1",     "\xb2",     "\x82\xa0", "\x82\xa2", "\x83\x41", "\x82\x60", "\x82\x81",
    "\x82\x50", "\x81\x96", "\x81\x94", "\x81\x97", "\x81\x6d", "\x81\x6e", "\x81\x7c", "\x8a\xbf",
    "\x95\x5c", "\x81\x5d", "\x82",     "\x81"};
constexpr int kPieceCount = sizeof kPieces / sizeof kPieces[0];

const int32_t kFlags[] = {0, 0x08, 0x20, 0x28, 0x10, 0x11, 0x40, 0x50, 0x04, 0x02, 0x7F};

class Generator {
 public:
  explicit Generator(uint32_t seed) : rng_(seed) {}

  int below(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }
  const char* piece() { return kPieces[below(kPieceCount)]; }

  std::string text(int maxPieces) {
    std::string s;
    const int n = below(maxPieces + 1);
    for (int i = 0; i < n; ++i) s += piece();
    return s;
  }

  std::string element() {
    switch (below(12)) {
      case 0: return ".";
      case 1: return "#";
      case 2: return "*";
      case 3: return "&";
      case 4: return "@";
      case 5: return std::string("\\") + piece();
      case 6:
      case 7: return bracketClass();
      default: return piece();
    }
  }

  std::string bracketClass() {
    std::string s = "[";
    if (chance(25)) s += "^";
    if (chance(10)) s += "[";
    const int members = below(4);
    for (int i = 0; i < members; ++i) {
      if (chance(30)) s += "\\";
      s += piece();
      if (chance(30)) s += std::string("-") + (chance(20) ? "\\" : "") + piece();
    }
    if (!chance(10)) s += "]";
    return s;
  }

  std::string pattern() {
    std::string s;
    if (chance(5)) {  // long: past the 255-byte cut or past 60 parts
      while (s.size() < 300) s += chance(50) ? element() : std::string("&") + piece();
      return s;
    }
    const int n = 1 + below(8);
    for (int i = 0; i < n; ++i) s += element();
    return s;
  }

 private:
  std::mt19937 rng_;
};

std::string escaped(const char* s) {
  std::string out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(s); *p; ++p) {
    if (*p >= 0x20 && *p < 0x7F && *p != '\\') {
      out += static_cast<char>(*p);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", *p);
      out += hex;
    }
  }
  return out;
}

long offsetOrNone(const char* base, const char* p) { return p ? p - base : -1; }

// Holds both matchers on states of their own and checks every observable after a call.
class Pair {
 public:
  Pair() : lib_(std::make_unique<PatternState>()), refMatcher_(ref_) {}

  void presetPreviousChar(uint16_t code) {
    lib_->previousChar = MbChar(code);
    ref_.previousChar = MbChar(code);
  }

  // One call from cursor; returns false (with a failure recorded) when they differ.
  bool call(const char*& cursor, const char* pattern, const std::string& context) {
    const char* refCursor = cursor;
    ref_.partList.tokenizer = &untouched_;
    const MatchSpan want = refMatcher_.findAllParts(refCursor, pattern);
    const long refTokenizer = tokenizerIn(ref_.patternCopy, ref_.partList.tokenizer);
    lib_->partList.tokenizer = &untouched_;
    // The matcher takes the normalization of the flags in force for this call.
    TextMatcher libMatcher(*lib_, vorlex::testing::testNormalizer());
    const MatchSpan got = libMatcher.findAllParts(cursor, pattern);
    const long libTokenizer = tokenizerIn(lib_->patternCopy, lib_->partList.tokenizer);

    EXPECT_EQ(got.found, want.found) << context;
    EXPECT_EQ(got.begin, want.begin) << context;
    EXPECT_EQ(got.end, want.end) << context;
    EXPECT_EQ(libMatcher.span.found, want.found) << context;
    EXPECT_EQ(cursor, refCursor) << context;
    EXPECT_EQ(lib_->previousChar.code, ref_.previousChar.code) << context;
    EXPECT_EQ(0, std::memcmp(lib_->patternCopy, ref_.patternCopy, sizeof ref_.patternCopy))
        << context;
    for (int i = 0; i < TermList::kSlots; ++i) {
      EXPECT_EQ(offsetOrNone(lib_->patternCopy, lib_->partList.slots[i]),
                offsetOrNone(ref_.patternCopy, ref_.partList.slots[i]))
          << "slot " << i << " " << context;
    }
    EXPECT_EQ(libTokenizer, refTokenizer) << context;
    return !::testing::Test::HasFailure();
  }

 private:
  // Where the tokenizer stands in copy: an offset, -1 for none, -2 when the call left it.
  long tokenizerIn(const char* copy, const char* tokenizer) const {
    return tokenizer == &untouched_ ? -2 : offsetOrNone(copy, tokenizer);
  }

  char untouched_ = 0;
  std::unique_ptr<PatternState> lib_;
  ReferencePatternState ref_;
  ReferencePatternMatcher refMatcher_;
};

constexpr int kPoolSize = 4;
constexpr int kPatternRoom = 512;

void runTrials(uint32_t seed, int trials) {
  Generator gen(seed);
  for (int trial = 0; trial < trials; ++trial) {
    ScopedCompareFlags flags(kFlags[gen.below(sizeof kFlags / sizeof kFlags[0])]);
    Pair pair;
    if (gen.chance(30)) pair.presetPreviousChar(MbChar().fromText(gen.piece()).code);

    // Fixed buffers, so that a pattern can change while its address stays.
    char pool[kPoolSize][kPatternRoom];
    auto store = [&](int slot, std::string p) {
      // As a search term: trimmed and normalized under the flags in force, which turns
      // full-width specials into the dialect's own under CF_TONARROW and CF_SYMBOLS.
      p.resize(kPatternRoom - 1 < p.size() ? kPatternRoom - 1 : p.size());
      std::strcpy(pool[slot], p.c_str());
      if (gen.chance(50)) trimTerm(pool[slot], vorlex::testing::testNormalizer());
    };
    for (int i = 0; i < kPoolSize; ++i) store(i, gen.pattern());

    const int calls = 1 + gen.below(8);
    for (int c = 0; c < calls; ++c) {
      switch (gen.below(10)) {
        case 0: store(gen.below(kPoolSize), gen.pattern()); break;  // same address, new text
        case 1: {  // the same text at another address
          const int from = gen.below(kPoolSize);
          std::memcpy(pool[(from + 1) % kPoolSize], pool[from], kPatternRoom);
          break;
        }
        case 2:
          vorlex::testing::testModes().compareFlags =
              kFlags[gen.below(sizeof kFlags / sizeof kFlags[0])];
          break;
        default: break;
      }
      const char* pattern = pool[gen.below(kPoolSize)];
      const std::string text = gen.chance(5) ? gen.text(400) : gen.text(24);
      const std::string context =
          "seed " + std::to_string(seed) + " trial " + std::to_string(trial) + " flags " +
          std::to_string(vorlex::testing::testModes().compareFlags) + " pattern '" +
          escaped(pattern) + "' text '" + escaped(text.c_str()) + "'";
      // As the cut-out search does: again from the cursor while matches move it.
      const char* cursor = text.c_str();
      for (int round = 0; round < 4; ++round) {
        const char* from = cursor;
        if (!pair.call(cursor, pattern, context + " round " + std::to_string(round))) return;
        if (cursor == from || !*cursor) break;
      }
    }
  }
}

TEST(PatternProperty, MatchesTheReferenceOnGeneratedPatterns) {
  for (uint32_t seed = 1; seed <= 4; ++seed) runTrials(seed, 1500);
}

TEST(PatternProperty, SamePatternManyTimes) {
  // One pattern over many lines: the kept split is put back every time.
  Generator gen(99);
  for (int trial = 0; trial < 200; ++trial) {
    ScopedCompareFlags flags(kFlags[gen.below(sizeof kFlags / sizeof kFlags[0])]);
    Pair pair;
    const std::string pattern = gen.pattern();
    for (int line = 0; line < 10; ++line) {
      const std::string text = gen.text(16);
      const char* cursor = text.c_str();
      if (!pair.call(
              cursor, pattern.c_str(),
              "pattern '" + escaped(pattern.c_str()) + "' text '" + escaped(text.c_str()) + "'"))
        return;
    }
  }
}

TEST(PatternProperty, LongRunsOfOneCharacter) {
  // Texts of long runs of one character and patterns that repeat those characters with
  // '*': the attempts at successive starts meet the same runs, which the matcher
  // measures once per search.
  Generator gen(2027);
  for (int trial = 0; trial < 3000; ++trial) {
    ScopedCompareFlags flags(kFlags[gen.below(sizeof kFlags / sizeof kFlags[0])]);
    Pair pair;
    if (gen.chance(30)) pair.presetPreviousChar(MbChar().fromText(gen.piece()).code);
    std::vector<std::string> used;
    std::string text;
    for (int r = 1 + gen.below(4); r > 0; --r) {
      used.push_back(gen.piece());
      for (int k = 1 + gen.below(80); k > 0; --k) text += used.back();
      if (gen.chance(20)) text += gen.piece();
    }
    std::string pattern;
    for (int e = 1 + gen.below(5); e > 0; --e) {
      const std::string& run = used[gen.below(static_cast<int>(used.size()))];
      switch (gen.below(4)) {
        case 0: pattern += run; break;
        case 1: pattern += "*"; break;
        case 2: pattern += gen.element(); break;
        default: pattern += run + "*"; break;
      }
    }
    const std::string context = "trial " + std::to_string(trial) + " pattern '" +
                                escaped(pattern.c_str()) + "' text '" + escaped(text.c_str()) + "'";
    const char* cursor = text.c_str();
    for (int round = 0; round < 4; ++round) {
      const char* from = cursor;
      if (!pair.call(cursor, pattern.c_str(), context + " round " + std::to_string(round))) return;
      if (cursor == from || !*cursor) break;
    }
  }
}

}  // namespace
}  // namespace vorlex::test
