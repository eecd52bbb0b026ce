// Case mapping of single-byte and double-byte codes. Under code page 932 both targets
// pair the full-width Latin, Greek and Cyrillic letters; the Windows host's case mapping
// also pairs the Roman numerals, whose capitals and small forms each have two codes.
#include <gtest/gtest.h>

#include <map>

#include "chars/codepage.h"
#include "test_support.h"

namespace vorlex {
namespace {

using test::hex;

struct CaseRun {
  const char* letters;
  unsigned upperFirst, lowerFirst, length;
};

// Capitals and the small letters that pair with them, in runs of consecutive codes. The
// small Cyrillic letters skip 0x847F, which is not a character.
const CaseRun kSharedRuns[] = {
    {"full-width Latin", 0x8260, 0x8281, 26},
    {"Greek", 0x839F, 0x83BF, 24},
    {"Cyrillic А-Н", 0x8440, 0x8470, 15},
    {"Cyrillic О-Я", 0x844F, 0x8480, 18},
};

// What a target maps, as code to code, for one direction.
std::map<unsigned, unsigned> expectedMapping(bool upper) {
  std::map<unsigned, unsigned> m;
  for (const CaseRun& run : kSharedRuns) {
    for (unsigned i = 0; i < run.length; ++i) {
      if (upper) m[run.lowerFirst + i] = run.upperFirst + i;
      else m[run.upperFirst + i] = run.lowerFirst + i;
    }
  }
#ifdef _WIN32
  // Ⅰ-Ⅹ are 0x8754-0x875D and 0xFA4A-0xFA53, ⅰ-ⅹ 0xEEEF-0xEEF8 and 0xFA40-0xFA49; the
  // way back from UTF-16 picks 0x8754 for the capitals and 0xFA40 for the small forms.
  for (unsigned i = 0; i < 10; ++i) {
    if (upper) {
      m[0xEEEF + i] = 0x8754 + i;
      m[0xFA40 + i] = 0x8754 + i;
    } else {
      m[0x8754 + i] = 0xFA40 + i;
      m[0xFA4A + i] = 0xFA40 + i;
    }
  }
#endif
  return m;
}

TEST(CaseMapping, SharedPairsUnder932) {
  REQUIRE_CODE_PAGE_932();
  for (const CaseRun& run : kSharedRuns) {
    SCOPED_TRACE(run.letters);
    for (unsigned i = 0; i < run.length; ++i) {
      const unsigned up = run.upperFirst + i, low = run.lowerFirst + i;
      EXPECT_EQ(hex(_mbctoupper(low)), hex(up));
      EXPECT_EQ(hex(_mbctolower(up)), hex(low));
      EXPECT_EQ(hex(_mbctoupper(up)), hex(up));
      EXPECT_EQ(hex(_mbctolower(low)), hex(low));
    }
  }
}

TEST(CaseMapping, CharactersWithoutCaseStayUnder932) {
  REQUIRE_CODE_PAGE_932();
  const unsigned unchanged[] = {
      0x82A0, 0x8341, 0x889F, 0x8ABF,  // kana and kanji
      0x8140, 0x8149, 0x818F, 0x824F,  // full-width symbols and a digit
      0x85A0, 0x8540, 0xF040, 0xF9FC,  // unassigned and user-defined codes
      0x8220, 0x827F, 0x82FD,          // a lead byte with a byte that is no trail byte
      0xA0A0, 0xFDFD,                  // high bytes that are no lead bytes
  };
  for (unsigned c : unchanged) {
    EXPECT_EQ(hex(_mbctoupper(c)), hex(c));
    EXPECT_EQ(hex(_mbctolower(c)), hex(c));
  }
}

TEST(CaseMapping, ExactlyTheExpectedDoubleBytePairsUnder932) {
  REQUIRE_CODE_PAGE_932();
  for (bool upper : {true, false}) {
    const std::map<unsigned, unsigned> expected = expectedMapping(upper);
    for (unsigned c = 0x100; c <= 0xFFFF; ++c) {
      const auto it = expected.find(c);
      const unsigned want = it == expected.end() ? c : it->second;
      ASSERT_EQ(hex(upper ? _mbctoupper(c) : _mbctolower(c)), hex(want))
          << (upper ? "_mbctoupper(" : "_mbctolower(") << hex(c) << ")";
    }
  }
}

TEST(CaseMapping, SingleByteCodesFoldOnlyAsciiLetters) {
  for (unsigned c = 0; c <= 0xFF; ++c) {
    EXPECT_EQ(_mbctoupper(c), (c >= 'a' && c <= 'z') ? c - 0x20 : c) << hex(c);
    EXPECT_EQ(_mbctolower(c), (c >= 'A' && c <= 'Z') ? c + 0x20 : c) << hex(c);
  }
}

TEST(CaseMapping, SingleByteModeHasNoDoubleByteCase) {
  REQUIRE_SINGLE_BYTE_MODE();
  for (unsigned c = 0x100; c <= 0xFFFF; ++c) {
    ASSERT_EQ(_mbctoupper(c), c) << hex(c);
    ASSERT_EQ(_mbctolower(c), c) << hex(c);
  }
}

}  // namespace
}  // namespace vorlex
