// Making searchers: what every kind of words and argument gives, and the names of the
// statuses.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "capi_run.h"

namespace vorlex::test {
namespace {

// The words are a std::string so that a case can hold zero bytes and pass its exact length. The
// term count is compared only where VORLEX_OK is expected.
struct CreateCase {
  const char* name;
  std::string words;
  uint32_t flags;
  uint32_t options;
  vorlex_status expected;
  int32_t terms;  // when it succeeds
};

TEST(CapiCreate, StatusOfEveryKindOfWords) {
  // The greatest length the words may have. The cases that append one more "a" reach 32767 bytes
  // and expect VORLEX_E_WORDS_TOO_LONG.
  const std::string longest(32766, 'a');
  const CreateCase cases[] = {
      {"one term", "abc", 0, 0, VORLEX_OK, 1},
      {"terms on lines of every ending", "a\r\nb\nc\rd", 0, 0, VORLEX_OK, 4},
      {"more than sixty: the first sixty",
       [] {
         std::string w;
         // Makes 61 terms, t0 to t60. The case expects success with 60 terms, so a surplus term is
         // dropped without an error.
         for (int i = 0; i < 61; ++i) w += "t" + std::to_string(i) + "\n";
         return w;
       }(),
       0, 0, VORLEX_OK, 60},
      {"a blank line ends the list", "a\r\n \r\nb", 0, 0, VORLEX_OK, 1},
      {"empty lines are passed over", "\r\n\r\nabc\n\ndef\n", 0, 0, VORLEX_OK, 2},
      {"a zero byte ends the words", std::string("abc\ndef\0ghi\n", 12), 0, 0, VORLEX_OK, 2},
      {"32766 bytes", "abc\n" + longest.substr(4), 0, 0, VORLEX_OK, 1},
      {"a term of 8190 characters", std::string(8190, 'a'), 0, 0, VORLEX_OK, 1},
      {"a term of 8191 characters is blank", std::string(8191, 'a'), 0, 0, VORLEX_E_NO_TERMS, 0},
      {"a later term of 8191 characters ends the list", "abc\n" + std::string(8191, 'a') + "\nxyz",
       0, 0, VORLEX_OK, 1},
      {"every fold and option", "abc", 0x7F, 0x07, VORLEX_OK, 1},
      {"empty", "", 0, 0, VORLEX_E_NO_TERMS, 0},
      {"only a zero byte", std::string(1, '\0'), 0, 0, VORLEX_E_NO_TERMS, 0},
      {"a blank first line", " \r\nabc", 0, 0, VORLEX_E_NO_TERMS, 0},
      {"blanks only", "  \t", 0, 0, VORLEX_E_NO_TERMS, 0},
      {"32767 bytes", longest + "a", 0, 0, VORLEX_E_WORDS_TOO_LONG, 0},
      {"long, even with a zero byte far behind", longest + "a" + std::string(1, '\0'), 0, 0,
       VORLEX_E_WORDS_TOO_LONG, 0},
      {"an unknown fold bit", "abc", 0x80, 0, VORLEX_E_ARGUMENT, 0},
      {"an unknown option bit", "abc", 0, 0x08, VORLEX_E_ARGUMENT, 0},
      {"unclosed class", "[abc", 0, VORLEX_PATTERN, VORLEX_E_PATTERN, 0},
      {"unclosed class in a later term", "abc\r\nx[^y", 0, VORLEX_PATTERN, VORLEX_E_PATTERN, 0},
      {"lone backslash at the end", "abc\\", 0, VORLEX_PATTERN, VORLEX_E_PATTERN, 0},
      {"the same words, literal", "[abc\r\nabc\\", 0, 0, VORLEX_OK, 2},
      {"a well-formed pattern", "^a.c&@[xy]\\*", 0, VORLEX_PATTERN, VORLEX_OK, 1},
  };
  for (const CreateCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The address of s itself serves as a pointer that is not null. A failed creation must
    // therefore write null for the check below to pass; leaving s alone would not do.
    vorlex_searcher* s = reinterpret_cast<vorlex_searcher*>(&s);  // must be overwritten
    const vorlex_status status =
        vorlex_searcher_create(c.words.data(), c.words.size(), c.flags, c.options, &s);
    EXPECT_EQ(status, c.expected) << vorlex_status_text(status);
    if (c.expected == VORLEX_OK) {
      // An ASSERT, since a success without a searcher leaves nothing to count terms in; it ends
      // the whole test, not just this case.
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(vorlex_searcher_term_count(s), c.terms);
    } else {
      EXPECT_EQ(s, nullptr);
    }
    // Runs for the failed cases too, where s is expected to be null; destroying null is allowed,
    // as the next test also checks.
    vorlex_searcher_destroy(s);
  }
}

// A null words pointer is an argument error only when a length comes with it. With length 0 it
// counts as empty words and gives VORLEX_E_NO_TERMS. The calls that take a searcher accept null,
// and the two that return a number give 0.
TEST(CapiCreate, NullPointers) {
  EXPECT_EQ(vorlex_searcher_create("abc", 3, 0, 0, nullptr), VORLEX_E_ARGUMENT);
  vorlex_searcher* s = nullptr;
  EXPECT_EQ(vorlex_searcher_create(nullptr, 3, 0, 0, &s), VORLEX_E_ARGUMENT);
  EXPECT_EQ(s, nullptr);
  EXPECT_EQ(vorlex_searcher_create(nullptr, 0, 0, 0, &s), VORLEX_E_NO_TERMS);
  EXPECT_EQ(s, nullptr);
  vorlex_searcher_destroy(nullptr);
  EXPECT_EQ(vorlex_searcher_term_count(nullptr), 0);
  EXPECT_EQ(vorlex_os_error(nullptr), 0);
}

TEST(CapiCreate, TheWordsAreCopied) {
  std::string words = "abc";
  SearcherPtr s = makeSearcher(words, 0, 0);
  ASSERT_TRUE(s);
  // Changes the caller's string after creation. A searcher that still looked at it would find the
  // line "xyz"; the one hit expected is "abc", from the copy taken at creation.
  words = "xyz";
  const CapiRun r = searchBuffer(s.get(), "xyz\nabc\n");
  ASSERT_EQ(r.hits.size(), 1u);
  EXPECT_EQ(r.hits[0].line, "abc");
}

TEST(CapiStatus, EveryStatusHasItsOwnName) {
  // The list is written by hand, so a status added to the API is tested only once it is added here
  // as well.
  const vorlex_status all[] = {VORLEX_OK,         VORLEX_STOPPED,          VORLEX_E_ARGUMENT,
                               VORLEX_E_NO_TERMS, VORLEX_E_WORDS_TOO_LONG, VORLEX_E_PATTERN,
                               VORLEX_E_OPEN,     VORLEX_E_READ,           VORLEX_E_NO_MEMORY,
                               VORLEX_E_INTERNAL};
  std::set<std::string> names;
  for (vorlex_status s : all) {
    const char* text = vorlex_status_text(s);
    ASSERT_NE(text, nullptr);
    // This text is the fallback for values that are no status, so a listed status that returns it
    // has no name of its own.
    EXPECT_NE(std::string(text), "unknown status");
    names.insert(text);
    // Successes are not negative, errors are.
    EXPECT_EQ(s < 0, s != VORLEX_OK && s != VORLEX_STOPPED);
  }
  // The set drops duplicates, so its size equals the length of the list only if no two statuses
  // share a name.
  EXPECT_EQ(names.size(), sizeof all / sizeof all[0]);
  // One value above and one below the listed statuses: an unknown number must still give a
  // readable text, not null.
  EXPECT_STREQ(vorlex_status_text(static_cast<vorlex_status>(42)), "unknown status");
  EXPECT_STREQ(vorlex_status_text(static_cast<vorlex_status>(-100)), "unknown status");
}

TEST(CapiStatus, VersionIsTheProjectsVersion) {
  EXPECT_STREQ(vorlex_version(), VORLEX_PROJECT_VERSION);
}

}  // namespace
}  // namespace vorlex::test
