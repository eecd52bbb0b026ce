// NeedleFinder against a plain search: on random texts over a small alphabet (so that
// needles occur often and overlap), for one needle and for many, with needles of one
// byte among them, the leftmost occurrence lying wholly in the range is found.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "search/needle_finder.h"

namespace vorlex::test {
namespace {

// The leftmost start of a needle lying wholly in text[from, end), or npos.
std::size_t plainFind(const std::string& text, std::size_t from, std::size_t end,
                      const std::vector<std::string>& needles) {
  for (std::size_t i = from; i < end; ++i) {
    for (const std::string& n : needles) {
      if (i + n.size() <= end && text.compare(i, n.size(), n) == 0) return i;
    }
  }
  return std::string::npos;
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
    for (const std::string& n : needles) finder.add(n.data(), n.size());
    finder.prepare();
    const std::size_t from = text.empty() ? 0 : static_cast<std::size_t>(pick(static_cast<int>(text.size()) + 1));
    const std::size_t end = from + static_cast<std::size_t>(pick(static_cast<int>(text.size() - from) + 1));
    const std::size_t expected = plainFind(text, from, end, needles);
    const char* got = finder.find(text.data() + from, text.data() + end);
    SCOPED_TRACE("round " + std::to_string(round));
    if (expected == std::string::npos) {
      EXPECT_EQ(got, nullptr);
    } else {
      ASSERT_NE(got, nullptr);
      EXPECT_EQ(static_cast<std::size_t>(got - text.data()), expected);
    }
  }
}

TEST(NeedleFinder, WithoutNeedlesFindsNothing) {
  NeedleFinder finder;
  finder.prepare();
  const std::string text = "anything";
  EXPECT_EQ(finder.find(text.data(), text.data() + text.size()), nullptr);
}

TEST(NeedleFinder, DropsDuplicates) {
  NeedleFinder finder;
  finder.add("ab", 2);
  finder.add("ab", 2);
  finder.add("", 0);
  finder.prepare();
  EXPECT_EQ(finder.size(), 1u);
}

}  // namespace
}  // namespace vorlex::test
