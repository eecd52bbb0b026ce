// NeedleFinder against a plain search: on random texts over a small alphabet (so that
// needles occur often and overlap), for one needle and for many, with needles of one
// byte among them, with probes tuned to the text or not, and thousands, the leftmost
// occurrence lying wholly in the range is found, with the owners of the needles found
// there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/simd.h"
#include "skip/needle_finder.h"

namespace vorlex::test {
namespace {

bool occursAt(const std::string& text, std::size_t i, std::size_t end, const std::string& n) {
  return i + n.size() <= end && text.compare(i, n.size(), n) == 0;
}

// The leftmost start of a needle lying wholly in text[from, end), or npos; *owners gets
// the bits of the needles (needle k owns bit k) that occur there.
std::size_t plainFind(const std::string& text, std::size_t from, std::size_t end,
                      const std::vector<std::string>& needles, uint64_t* owners) {
  for (std::size_t i = from; i < end; ++i) {
    *owners = 0;
    for (std::size_t k = 0; k < needles.size(); ++k) {
      if (occursAt(text, i, end, needles[k])) *owners |= uint64_t{1} << k;
    }
    if (*owners) return i;
  }
  return std::string::npos;
}

uint64_t plainOwnersIn(const std::string& text, std::size_t from, std::size_t end,
                       const std::vector<std::string>& needles) {
  uint64_t all = 0;
  for (std::size_t i = from; i < end; ++i) {
    for (std::size_t k = 0; k < needles.size(); ++k) {
      if (occursAt(text, i, end, needles[k])) all |= uint64_t{1} << k;
    }
  }
  return all;
}

TEST(NeedleFinder, FindsTheLeftmostOccurrenceOfAnyNeedle) {
  std::mt19937 rng(5);
  const std::string alphabet = "ab\x82\xa0\n";
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const int length = pick(300);
    for (int i = 0; i < length; ++i) text += alphabet[pick(5)];
    std::vector<std::string> needles;
    const int count = round % 3 == 0 ? 1 : 1 + pick(12);
    const int longest = 1 + pick(12);
    for (int k = 0; k < count; ++k) {
      std::string n;
      const int len = round % 5 == 0 ? 1 + pick(longest) : 2 + pick(longest);
      for (int i = 0; i < len; ++i) n += alphabet[pick(5)];
      needles.push_back(n);
    }
    NeedleFinder finder;
    for (std::size_t k = 0; k < needles.size(); ++k) {
      finder.add(needles[k].data(), needles[k].size(), uint64_t{1} << k);
    }
    finder.prepare();
    if (round % 2) finder.tune(text.data(), text.size());  // probes chosen by the text
    const std::size_t from =
        text.empty() ? 0 : static_cast<std::size_t>(pick(static_cast<int>(text.size()) + 1));
    const std::size_t end =
        from + static_cast<std::size_t>(pick(static_cast<int>(text.size() - from) + 1));
    uint64_t expectedOwners = 0, owners = 0;
    const std::size_t expected = plainFind(text, from, end, needles, &expectedOwners);
    const char* got = finder.find(text.data() + from, text.data() + end, &owners);
    SCOPED_TRACE("round " + std::to_string(round));
    if (expected == std::string::npos) {
      EXPECT_EQ(got, nullptr);
    } else {
      ASSERT_NE(got, nullptr);
      EXPECT_EQ(static_cast<std::size_t>(got - text.data()), expected);
      EXPECT_EQ(owners, expectedOwners);
    }
    EXPECT_EQ(finder.ownersIn(text.data() + from, text.data() + end),
              plainOwnersIn(text, from, end, needles));
  }
}

// Texts long enough for whole blocks of samples at every stride (the shortest needle's
// length less one, from 1 to 8 and past it), every occurrence found in turn as the line
// search asks for them: from just after the last one.
TEST(NeedleFinder, FindsEveryOccurrenceInLongTextsAtEveryStride) {
  std::mt19937 rng(11);
  const std::string alphabet = "ab\x82\xa0\n";
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  for (int shortest = 2; shortest <= 11; ++shortest) {
    for (int round = 0; round < 20; ++round) {
      std::vector<std::string> needles;
      const int count = 2 + pick(6);
      for (int k = 0; k < count; ++k) {
        std::string n;
        const int len = k == 0 ? shortest : shortest + pick(4);
        for (int i = 0; i < len; ++i) n += alphabet[pick(5)];
        needles.push_back(n);
      }
      std::string text;
      const int length = 1000 + pick(3000);
      while (static_cast<int>(text.size()) < length) {
        if (pick(40) == 0) {
          text += needles[static_cast<std::size_t>(pick(count))];
        } else {
          text += alphabet[pick(5)];
        }
      }
      NeedleFinder finder;
      for (std::size_t k = 0; k < needles.size(); ++k) {
        finder.add(needles[k].data(), needles[k].size(), uint64_t{1} << k);
      }
      finder.prepare();
      SCOPED_TRACE("shortest " + std::to_string(shortest) + ", round " + std::to_string(round));
      const std::size_t end = text.size() - static_cast<std::size_t>(pick(3));
      std::size_t from = static_cast<std::size_t>(pick(3));
      for (;;) {
        uint64_t expectedOwners = 0, owners = 0;
        const std::size_t expected = plainFind(text, from, end, needles, &expectedOwners);
        const char* got = finder.find(text.data() + from, text.data() + end, &owners);
        if (expected == std::string::npos) {
          EXPECT_EQ(got, nullptr);
          break;
        }
        ASSERT_NE(got, nullptr);
        ASSERT_EQ(static_cast<std::size_t>(got - text.data()), expected);
        EXPECT_EQ(owners, expectedOwners);
        from = expected + 1;
      }
    }
  }
}

// Needles of one length whose bytes at each offset are few: every way of writing a few
// characters that each have two or three forms of three bytes (as UTF-8 has the full- and
// half-width forms of a kana), in texts made of those forms and of others that share most
// of their bytes, so that the probes' byte sets are met often. Every occurrence is found
// in turn, tuned or not, from every start up to near the end.
TEST(NeedleFinder, FindsEveryOccurrenceOfNeedlesOfOneLength) {
  std::mt19937 rng(23);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  const std::vector<std::string> forms = {"\xE3\x83\x95", "\xEF\xBE\x8C", "\xE3\x82\xA1",
                                          "\xEF\xBD\xA7", "\xE3\x82\xA4", "\xEF\xBD\xB2",
                                          "\xE3\x83\xAB", "\xE3\x82\x95", "\xEF\xBD\x8C"};
  for (int round = 0; round < 200; ++round) {
    // Each of chars characters has one to three forms; the needles are every spelling.
    const int chars = 1 + pick(3);
    std::vector<std::string> needles = {""};
    for (int c = 0; c < chars; ++c) {
      std::vector<std::string> choices;
      for (int f = 1 + pick(3); f > 0; --f) choices.push_back(forms[pick(9)]);
      std::vector<std::string> longer;
      for (const std::string& n : needles) {
        for (const std::string& choice : choices) longer.push_back(n + choice);
      }
      needles.swap(longer);
    }
    std::sort(needles.begin(), needles.end());
    needles.erase(std::unique(needles.begin(), needles.end()), needles.end());
    std::string text;
    const int length = pick(2) ? 20 + pick(100) : 500 + pick(3000);
    while (static_cast<int>(text.size()) < length) {
      if (pick(30) == 0) {
        text += needles[static_cast<std::size_t>(pick(static_cast<int>(needles.size())))];
      } else if (pick(4) == 0) {
        text += static_cast<char>("ab\n\x83\xBD"[pick(5)]);
      } else {
        text += forms[pick(9)];
      }
    }
    NeedleFinder finder;
    for (std::size_t k = 0; k < needles.size(); ++k) {
      finder.add(needles[k].data(), needles[k].size(), uint64_t{1} << k);
    }
    finder.prepare();
    if (round % 2) finder.tune(text.data(), text.size());
    SCOPED_TRACE("round " + std::to_string(round));
    const std::size_t end = text.size() - static_cast<std::size_t>(pick(3));
    for (std::size_t from = static_cast<std::size_t>(pick(3));;) {
      uint64_t expectedOwners = 0, owners = 0;
      const std::size_t expected = plainFind(text, from, end, needles, &expectedOwners);
      const char* got = finder.find(text.data() + from, text.data() + end, &owners);
      if (expected == std::string::npos) {
        EXPECT_EQ(got, nullptr);
        break;
      }
      ASSERT_NE(got, nullptr);
      ASSERT_EQ(static_cast<std::size_t>(got - text.data()), expected);
      EXPECT_EQ(owners, expectedOwners);
      from = expected + 1;
    }
    EXPECT_EQ(finder.ownersIn(text.data(), text.data() + end),
              plainOwnersIn(text, 0, end, needles));
  }
}

// Thousands of needles (found by the filter of their grams) over texts of a small
// alphabet, the shortest needle from two bytes to past the longest stride: every
// occurrence is found in turn, with the owners of the needles found there.
TEST(NeedleFinder, FindsThousandsOfNeedles) {
  std::mt19937 rng(17);
  const std::string alphabet = "abcdefg\x82\xa0\n";
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  for (int shortest : {2, 3, 4, 5, 7, 12}) {
    std::vector<std::string> needles;
    std::set<std::string> seen;
    while (needles.size() < 5000) {
      std::string n;
      const int len = shortest + pick(4);
      for (int i = 0; i < len; ++i) n += alphabet[pick(10)];
      if (seen.insert(n).second) needles.push_back(n);
    }
    std::string text;
    while (text.size() < 20000) {
      if (pick(30) == 0) {
        text += needles[static_cast<std::size_t>(pick(5000))];
      } else {
        text += alphabet[pick(10)];
      }
    }
    NeedleFinder finder;
    for (std::size_t k = 0; k < needles.size(); ++k) {
      finder.add(needles[k].data(), needles[k].size(), uint64_t{1} << (k % 64));
    }
    finder.prepare();
    SCOPED_TRACE("shortest " + std::to_string(shortest));
    // The plain search: the needles by length, looked up at each position.
    const auto plainAt = [&](std::size_t i, std::size_t end, uint64_t* owners) {
      *owners = 0;
      for (std::size_t k = 0; k < needles.size(); ++k) {
        if (occursAt(text, i, end, needles[k])) *owners |= uint64_t{1} << (k % 64);
      }
      return *owners != 0;
    };
    std::set<std::size_t> lengths;
    for (const std::string& n : needles) lengths.insert(n.size());
    const std::size_t end = text.size() - static_cast<std::size_t>(pick(3));
    std::size_t from = 0;
    for (;;) {
      std::size_t expected = from;
      uint64_t expectedOwners = 0;
      while (expected < end) {
        bool any = false;
        for (std::size_t len : lengths) {
          any = any || (expected + len <= end && seen.count(text.substr(expected, len)));
        }
        if (any && plainAt(expected, end, &expectedOwners)) break;
        ++expected;
      }
      uint64_t owners = 0;
      const char* got = finder.find(text.data() + from, text.data() + end, &owners);
      if (expected >= end) {
        EXPECT_EQ(got, nullptr);
        break;
      }
      ASSERT_NE(got, nullptr);
      ASSERT_EQ(static_cast<std::size_t>(got - text.data()), expected);
      EXPECT_EQ(owners, expectedOwners);
      from = expected + 1 + static_cast<std::size_t>(pick(3));
      if (from >= end) break;
    }
  }
}

// A needle that occurs at every position, and others that occur once, far on, or not at
// all: the owners are still exactly those of the needles that occur.
TEST(NeedleFinder, OwnersBesideANeedleThatOccursEverywhere) {
  const std::string text = std::string(500, 'x') + "yz" + std::string(500, 'x') + "ab";
  const std::vector<std::string> needles = {"xxxx", "xyz", "zxx", "xab", "abc", "yzy"};
  NeedleFinder finder;
  for (std::size_t k = 0; k < needles.size(); ++k) {
    finder.add(needles[k].data(), needles[k].size(), uint64_t{1} << k);
  }
  finder.prepare();
  for (std::size_t from : {0, 10, 499, 501, 900}) {
    for (std::size_t end : {text.size(), text.size() - 1, std::size_t{1003}}) {
      SCOPED_TRACE("from " + std::to_string(from) + " to " + std::to_string(end));
      EXPECT_EQ(finder.ownersIn(text.data() + from, text.data() + end),
                plainOwnersIn(text, from, end, needles));
    }
  }
}

// The two trail bytes of 文 are the rarest bytes of 文字コード in UTF-8, yet they stand
// together wherever 文 does: tuned to a text where 文 is common and the term rare, the
// probes are taken from two of its characters, which the text shows together once.
TEST(NeedleFinder, TunedProbesAreBytesTheTextShowsTogetherRarely) {
  const std::string needle = "\xE6\x96\x87\xE5\xAD\x97\xE3\x82\xB3\xE3\x83\xBC\xE3\x83\x89";
  std::string text;
  for (int i = 0; i < 50; ++i) {
    // 学生がコーヒーとドーナツを買った。文学の本。字が読めない、ぐっすり。
    text +=
        "\xE5\xAD\xA6\xE7\x94\x9F\xE3\x81\x8C\xE3\x82\xB3\xE3\x83\xBC\xE3\x83\x92"
        "\xE3\x83\xBC\xE3\x81\xA8\xE3\x83\x89\xE3\x83\xBC\xE3\x83\x8A\xE3\x83\x84"
        "\xE3\x82\x92\xE8\xB2\xB7\xE3\x81\xA3\xE3\x81\x9F\xE3\x80\x82\xE6\x96\x87"
        "\xE5\xAD\xA6\xE3\x81\xAE\xE6\x9C\xAC\xE3\x80\x82\xE5\xAD\x97\xE3\x81\x8C"
        "\xE8\xAA\xAD\xE3\x82\x81\xE3\x81\xAA\xE3\x81\x84\xE3\x80\x81\xE3\x81\x90"
        "\xE3\x81\xA3\xE3\x81\x99\xE3\x82\x8A\xE3\x80\x82\n";
  }
  text += needle + "\n";
  NeedleFinder finder;
  finder.add(needle.data(), needle.size());
  finder.prepare();
  finder.tune(text.data(), text.size());
  EXPECT_LT(finder.probeA(), finder.probeB());
  EXPECT_NE(finder.probeA() / 3, finder.probeB() / 3) << finder.probeA() << " " << finder.probeB();
  EXPECT_EQ(finder.find(text.data(), text.data() + text.size()),
            text.data() + text.size() - needle.size() - 1);
}

// What the vector probes (of one needle, and of a few of one length) say they looked at
// for zero bytes holds none, and in text without one it is all but the last few bytes
// they could not load whole.
TEST(NeedleFinder, TheStretchSaidFreeOfZeroBytesHoldsNone) {
  std::mt19937 rng(31);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  for (int round = 0; round < 600; ++round) {
    const bool zeros = round % 2 == 0;
    std::string text;
    const int length = pick(4000);
    for (int i = 0; i < length; ++i) text += "ab\x82\n"[pick(4)];
    if (zeros) {
      for (int k = 1 + pick(3); k > 0 && !text.empty(); --k) {
        text[static_cast<std::size_t>(pick(static_cast<int>(text.size())))] = '\0';
      }
    }
    const int needleLength = 2 + pick(10);
    NeedleFinder finder;
    std::size_t longest = 0;
    for (int k = round % 3 == 2 ? 2 + pick(3) : 1; k > 0; --k) {
      std::string needle;
      for (int i = needleLength; i > 0; --i) needle += "ab\x82"[pick(3)];
      finder.add(needle.data(), needle.size(), uint64_t{1} << k);
      longest = std::max(longest, needle.size());
    }
    finder.prepare();
    if (round % 4 < 2) finder.tune(text.data(), text.size());
    SCOPED_TRACE("round " + std::to_string(round));
    for (const char* from = text.data(); from <= text.data() + text.size();) {
      const char* end = text.data() + text.size();
      const char* clean = nullptr;
      const char* hit = finder.find(from, end, nullptr, &clean);
      ASSERT_GE(clean, from);
      ASSERT_LE(clean, end);
      EXPECT_EQ(std::memchr(from, 0, static_cast<std::size_t>(clean - from)), nullptr);
      if (!hit) {
#if VORLEX_AVX2
        if (!zeros && haveAvx2() && finder.size() == 1) {
          EXPECT_GE(clean + 32 + longest, end);
        }
#endif
        break;
      }
      from = hit + 1;
    }
  }
}

TEST(NeedleFinder, WithoutNeedlesFindsNothing) {
  NeedleFinder finder;
  finder.prepare();
  const std::string text = "anything";
  EXPECT_EQ(finder.find(text.data(), text.data() + text.size()), nullptr);
}

TEST(NeedleFinder, MergesDuplicatesAndTheirOwners) {
  NeedleFinder finder;
  finder.add("ab", 2, 1);
  finder.add("ab", 2, 4);
  finder.add("", 0, 2);
  finder.prepare();
  EXPECT_EQ(finder.size(), 1u);
  const std::string text = "xxab";
  uint64_t owners = 0;
  EXPECT_EQ(finder.find(text.data(), text.data() + text.size(), &owners), text.data() + 2);
  EXPECT_EQ(owners, 5u);
}

}  // namespace
}  // namespace vorlex::test
