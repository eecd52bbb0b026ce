// The code page routines on tables of chosen cases: byte classes, width conversions, kana,
// case and Shift_JIS to JIS, under code page 932 and in single-byte mode.
#include <gtest/gtest.h>

#include "chars/codepage.h"
#include "test_support.h"

namespace vorlex {
namespace {

using test::hex;

// One expectation: the code passed to a routine and the code it must return.
struct CodeCase {
  unsigned in;
  unsigned out;
};

// Calls the routine on each pair in the table. Both sides are compared as hex text so that a
// failure prints the codes in the form used in the tables, and EXPECT rather than ASSERT lets the
// remaining pairs run after a mismatch.
void checkAll(unsigned (*routine)(unsigned), const char* name,
              std::initializer_list<CodeCase> cases) {
  for (const CodeCase& c : cases) {
    EXPECT_EQ(hex(routine(c.in)), hex(c.out)) << name << "(" << hex(c.in) << ")";
  }
}

TEST(ByteClasses, Under932) {
  REQUIRE_CODE_PAGE_932();
  struct ByteCase {
    unsigned byte;
    int lead, trail;
  };
  // The bytes sit on both sides of each range edge: 0x7F is the gap inside the trail range, 0xA0
  // to 0xDF are trail bytes but not lead bytes, and 0x100 is no byte at all and must be neither.
  const ByteCase cases[] = {
      {0x00, 0, 0}, {0x3F, 0, 0}, {0x40, 0, 1}, {0x7E, 0, 1}, {0x7F, 0, 0},  {0x80, 0, 1},
      {0x81, 1, 1}, {0x9F, 1, 1}, {0xA0, 0, 1}, {0xA1, 0, 1}, {0xDF, 0, 1},  {0xE0, 1, 1},
      {0xFC, 1, 1}, {0xFD, 0, 0}, {0xFE, 0, 0}, {0xFF, 0, 0}, {0x100, 0, 0},
  };
  for (const ByteCase& c : cases) {
    // Only zero or nonzero matters for the two byte class routines, so both sides are reduced to
    // bool; _ismbclegal below must return exactly 1 or 0.
    EXPECT_EQ(_ismbblead(c.byte) != 0, c.lead != 0) << hex(c.byte);
    EXPECT_EQ(_ismbbtrail(c.byte) != 0, c.trail != 0) << hex(c.byte);
  }
  // Legality depends on the two byte ranges alone: 0xF040 and 0xFCFC count as legal here although
  // the JIS test below expects 0 for them.
  for (unsigned c : {0x8140u, 0x82A0u, 0x9FFCu, 0xE040u, 0xFCFCu, 0xF040u}) {
    EXPECT_EQ(_ismbclegal(c), 1) << hex(c);
  }
  // Each code breaks one rule: 0x8120, 0x827F and 0x82FD have a bad trail byte, 0xA040 and 0xFD40
  // a bad lead byte, and 0x41 and 0x0082 have a zero high byte, so even a lead byte standing alone
  // is not legal.
  for (unsigned c : {0x41u, 0x8120u, 0x827Fu, 0x82FDu, 0xA040u, 0xFD40u, 0x0082u}) {
    EXPECT_EQ(_ismbclegal(c), 0) << hex(c);
  }
}

TEST(ByteClasses, SingleByteModeHasNoLeadBytes) {
  REQUIRE_SINGLE_BYTE_MODE();
  for (unsigned b = 0; b < 256; ++b) EXPECT_EQ(_ismbblead(b), 0) << hex(b);
  // This pair is legal under 932, but without lead bytes no pair can be.
  EXPECT_EQ(_ismbclegal(0x82A0), 0);
}

TEST(WidthConversions, ToFullWidthUnder932) {
  REQUIRE_CODE_PAGE_932();
  // 0x1F, 0x7F, 0x80, 0xA0 and 0xE0 lie just outside the two converted ranges, 0x20 to 0x7E and
  // 0xA1 to 0xDF, and come back unchanged, as does 0x8260, which is already full-width.
  checkAll(_mbbtombc, "_mbbtombc",
           {{0x41, 0x8260}, {0x5C, 0x818F},  {0x7E, 0x8150}, {0x22, 0x8168}, {0x27, 0x8166},
            {0x60, 0x8165}, {0x20, 0x8140},  {0x30, 0x824F}, {0x61, 0x8281}, {0x7A, 0x829A},
            {0xB6, 0x834A}, {0xDC, 0x838F},  {0xDE, 0x814A}, {0xDF, 0x814B}, {0xA6, 0x8392},
            {0x7F, 0x7F},   {0xA0, 0xA0},    {0x1F, 0x1F},   {0x80, 0x80},   {0xE0, 0xE0},
            {0x00, 0x00},   {0x8260, 0x8260}});
}

TEST(WidthConversions, ToSingleByteUnder932) {
  REQUIRE_CODE_PAGE_932();
  // Several codes share one result, so this direction cannot always be undone: 0x834B and 0x8395
  // both give 0xB6. Codes without a single-byte form, such as 0x837F, 0x8397 and 0x889F, stay as
  // they are, and so do codes that are already one byte.
  checkAll(
      _mbctombb, "_mbctombb",
      {{0x8140, 0x20},   {0x818F, 0x5C},   {0x834B, 0xB6},   {0x82CF, 0xCA},   {0x838E, 0xDC},
       {0x8394, 0xB3},   {0x837F, 0x837F}, {0x8167, 0x8167}, {0x815C, 0x815C}, {0x815D, 0x815D},
       {0x889F, 0x889F}, {0x41, 0x41},     {0xB1, 0xB1},     {0x8395, 0xB6},   {0x8396, 0xB9},
       {0x8390, 0xB2},   {0x8391, 0xB4},   {0x82F1, 0xDD},   {0x8397, 0x8397}, {0x8168, 0x22},
       {0x8150, 0x7E},   {0x815B, 0xB0},   {0x8175, 0xA2}});
}

TEST(KanaConversions, Under932) {
  REQUIRE_CODE_PAGE_932();
  // The katakana range skips 0x837F, so the distance between the two kana ranges changes there:
  // 0x837E is 0x3E past 0x8340 and gives 0x829F + 0x3E = 0x82DD, while 0x8380 is 0x40 past it and
  // gives 0x82DE. The codes 0x8394 to 0x8396 have no hiragana partner and stay.
  checkAll(_mbctohira, "_mbctohira",
           {{0x8394, 0x8394},
            {0x8340, 0x829F},
            {0x837E, 0x82DD},
            {0x8380, 0x82DE},
            {0x8393, 0x82F1},
            {0x8395, 0x8395},
            {0x8396, 0x8396},
            {0x837F, 0x837F},
            {0x82A0, 0x82A0},
            {0xB1, 0xB1}});
  // The way back must step over the same gap: 0x82DE is 0x3F past 0x829F, which would land on
  // 0x837F, so the result is 0x8380.
  checkAll(_mbctokata, "_mbctokata",
           {{0x82DE, 0x8380},
            {0x829F, 0x8340},
            {0x82DD, 0x837E},
            {0x82F1, 0x8393},
            {0x829E, 0x829E},
            {0x82F2, 0x82F2},
            {0x8341, 0x8341}});
  struct ClassCase {
    unsigned code;
    int hira, kata;
  };
  // The katakana class runs to 0x8396, three codes further than the ones that convert to hiragana.
  const ClassCase classes[] = {{0x829E, 0, 0}, {0x829F, 1, 0}, {0x82F1, 1, 0}, {0x82F2, 0, 0},
                               {0x833F, 0, 0}, {0x8340, 0, 1}, {0x837F, 0, 0}, {0x8380, 0, 1},
                               {0x8396, 0, 1}, {0x8397, 0, 0}, {0xB1, 0, 0}};
  for (const ClassCase& c : classes) {
    EXPECT_EQ(_ismbchira(c.code), c.hira) << hex(c.code);
    EXPECT_EQ(_ismbckata(c.code), c.kata) << hex(c.code);
  }
}

TEST(CaseConversions, LettersChangeAndOthersStayUnder932) {
  REQUIRE_CODE_PAGE_932();
  // Full-width letters differ by 0x21 between the cases, as in 0x8281 and 0x8260, and ASCII
  // letters by 0x20; both kinds are converted by the same routine.
  checkAll(_mbctoupper, "_mbctoupper",
           {{0x8281, 0x8260},
            {0x829A, 0x8279},
            {0xB1, 0xB1},
            {0x82A0, 0x82A0},
            {0x61, 0x41},
            {0x41, 0x41},
            {0x8260, 0x8260},
            {0x889F, 0x889F}});
  checkAll(_mbctolower, "_mbctolower",
           {{0x8260, 0x8281}, {0x8279, 0x829A}, {0x41, 0x61}, {0xB1, 0xB1}, {0x8281, 0x8281}});
}

TEST(JisConversion, RangeEndsAndCodesWithoutJisUnder932) {
  REQUIRE_CODE_PAGE_932();
  // Two JIS rows share one lead byte. For 0x889F the lead is 7 past 0x81, giving rows 0x2F and
  // 0x30; a trail byte from 0x9F up selects the second, and 0x9F - 0x7E is column 0x21, hence
  // 0x3021. Codes that are no legal pair, or whose lead byte is 0xF0 or higher, give 0.
  checkAll(_mbcjmstojis, "_mbcjmstojis",
           {{0x8140, 0x2121},
            {0x82A0, 0x2422},
            {0x889F, 0x3021},
            {0x9FFC, 0x5E7E},
            {0xE040, 0x5F21},
            {0xEAA4, 0x7426},
            {0xEFFC, 0x7E7E},
            {0x41, 0},
            {0xB1, 0},
            {0x00, 0},
            {0xF040, 0},
            {0xFCFC, 0},
            {0x827F, 0},
            {0x8220, 0},
            {0xA040, 0},
            {0xFFFF, 0}});
}

TEST(Conversions, SingleByteModeLeavesEverythingButAsciiCase) {
  REQUIRE_SINGLE_BYTE_MODE();
  for (unsigned c : {0x20u, 0x41u, 0x61u, 0xB1u, 0x8140u, 0x8260u, 0x8281u, 0x82A0u, 0x8341u,
                     0x889Fu, 0xFFFFu}) {
    EXPECT_EQ(_mbbtombc(c), c) << hex(c);
    EXPECT_EQ(_mbctombb(c), c) << hex(c);
    EXPECT_EQ(_mbctohira(c), c) << hex(c);
    EXPECT_EQ(_mbctokata(c), c) << hex(c);
    // The result here is the code itself, not the 0 that _mbcjmstojis returns for unconvertible
    // codes under 932.
    EXPECT_EQ(_mbcjmstojis(c), c) << hex(c);
    EXPECT_EQ(_ismbchira(c), 0) << hex(c);
    EXPECT_EQ(_ismbckata(c), 0) << hex(c);
  }
  // 0xE1 and 0xC1 show that the case change stops at ASCII and does not reach accented letters of
  // a single-byte character set.
  checkAll(_mbctoupper, "_mbctoupper", {{0x61, 0x41}, {0x8281, 0x8281}, {0xE1, 0xE1}});
  checkAll(_mbctolower, "_mbctolower", {{0x41, 0x61}, {0x8260, 0x8260}, {0xC1, 0xC1}});
}

}  // namespace
}  // namespace vorlex
