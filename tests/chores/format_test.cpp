// The integer formatter: the recorded wsprintfA outputs, the cut at 1023 bytes, refused
// formats and the two-value form the message boxes use.
#include "chores/format.h"

#include <gtest/gtest.h>

#include <string>

#include "chores/wsprintf_cases.h"

namespace {

// Formats with one value into a full-size area; the result as the bytes stored, or
// "refused".
std::string format(const char* text, int32_t value,
                   std::size_t capacity = vorlex::kFormatAreaSize) {
  std::string area(capacity, '\x7e');
  const int n = vorlex::formatInteger(area.data(), capacity, text, value);
  if (n < 0) return area[0] == 0 ? "refused" : "refused, area not emptied";
  EXPECT_EQ(area[static_cast<std::size_t>(n)], '\0') << text;
  return area.substr(0, static_cast<std::size_t>(n));
}

}  // namespace

TEST(Format, MatchesTheRecordedOutputs) {
  for (const WsprintfCase& c : kWsprintfCases) {
    EXPECT_EQ(format(c.format, c.value), std::string(c.expected))
        << "format \"" << c.format << "\" value " << c.value;
  }
}

// The host's counters are 32 bits wide and the area holds 1023 characters: a width or a
// precision beyond the room shrinks to it.
TEST(Format, WidthAndPrecisionShrinkToTheArea) {
  const struct {
    const char* format;
    int32_t value;
    std::string expected;
  } cases[] = {
      {"%2000d", 42, std::string(1021, ' ') + "42"},
      {"%-2000d", 42, "42" + std::string(1021, ' ')},
      {"%02000d", -42, "-" + std::string(1020, '0') + "42"},
      {"%.2000d", -42, "-" + std::string(1020, '0') + "42"},
      {"%1022d", 42, std::string(1020, ' ') + "42"},
      {"%2000c", 65, std::string(1022, ' ') + "A"},
      {"%-2000c", 65, "A" + std::string(1022, ' ')},
      {"%#1021x", 42, std::string(1019, ' ') + "0x2a"},
      {"%99999999999d", 42, std::string(1021, ' ') + "42"},
      {"%4294967297d", 42, "42"},
      {"%.4294967297d", 42, "42"},
  };
  for (const auto& c : cases) EXPECT_EQ(format(c.format, c.value), c.expected) << c.format;
}

// A conversion that meets the end of the area keeps what fits: the width shrinks first,
// then the digits keep their leading part.
TEST(Format, AConversionAtTheEndOfTheAreaKeepsWhatFits) {
  const struct {
    std::size_t lead;  // bytes of literal text before the conversion
    const char* conversion;
    int32_t value;
    const char* tail;
  } cases[] = {
      {1017, "%d", -12345, "-12345"},
      {1018, "%d", -12345, "-1234"},
      {1019, "%d", -12345, "-123"},
      {1022, "%d", -12345, "-"},
      {1023, "%d", -12345, ""},
      {1018, "%6d", 42, "   42"},
      {1020, "%6d", 42, " 42"},
      {1021, "%6d", 42, "42"},
      {1022, "%6d", 42, "4"},
      {1018, "%-6d", 42, "42   "},
      {1020, "%-6d", 42, "42 "},
      {1018, "%06d", -42, "-0042"},
      {1020, "%06d", -42, "-42"},
      {1021, "%06d", -42, "-4"},
      {1019, "%5c", 65, "   A"},
      {1021, "%5c", 65, " A"},
      {1022, "%5c", 65, "A"},
      {1022, "%c", 65, "A"},
      {1023, "%c", 65, ""},
      {1022, "%%", 0, "%"},
      {1023, "%%", 0, ""},
      {1017, "%#x", 0x1234, "0x1234"},
      {1024, "", 0, ""},
      {1030, "%d", 7, ""},
  };
  for (const auto& c : cases) {
    const std::string text = std::string(c.lead, 'a') + c.conversion;
    const std::string expected = std::string(c.lead < 1023 ? c.lead : 1023, 'a') + c.tail;
    EXPECT_EQ(format(text.c_str(), c.value), expected) << c.lead << " + " << c.conversion;
  }
}

// Where the hexadecimal prefix itself meets the end of the area the output is cut at 1023
// bytes like any other. (The recorded wsprintfA wrote past its area in these cases.)
TEST(Format, AHexPrefixAtTheEndOfTheAreaIsCut) {
  EXPECT_EQ(format((std::string(1020, 'a') + "%#x").c_str(), 0x1234),
            std::string(1020, 'a') + "0x1");
  EXPECT_EQ(format("%#01023x", 42), "0x" + std::string(1021, '0'));
  EXPECT_EQ(format("%-#1023x", 42), "0x2a" + std::string(1019, ' '));
}

// '#' asks for the 0x prefix of hexadecimal numbers and changes nothing else.
TEST(Format, TheHexFlagLeavesDecimalAndCharactersAlone) {
  EXPECT_EQ(format("%#d|", 42), "42|");
  EXPECT_EQ(format("%#u|", -1), "4294967295|");
  EXPECT_EQ(format("%#5i|", -7), "   -7|");
  EXPECT_EQ(format("%#c|", 66), "B|");
}

TEST(Format, RefusesStringsPointersAndUnknownConversions) {
  for (const char* text :
       {"%s",    "%S",    "%hs", "%ls",  "%5s",  "name %s", "%n",  "%hn", "%p",   "%C",
        "%lc",   "%e",    "%f",  "%o",   "%q",   "%I64d",   "%Id", "%wd", "%lld", "%hhd",
        "%#-8x", "%0-5d", "%5%", "%-%d", "100%", "%",       "%5",  "%l",  "%.3"}) {
    EXPECT_EQ(format(text, 42), "refused") << text;
  }
  EXPECT_EQ(format(nullptr, 42), "refused");
}

TEST(Format, RefusesASecondConversion) {
  for (const char* text : {"%d%d", "%d %x", "%c%c", "%%%d=%u", "%x and %s"}) {
    EXPECT_EQ(format(text, 42), "refused") << text;
  }
}

// A refused conversion anywhere refuses the whole format, even past the end of the area.
TEST(Format, RefusalLooksAtTheWholeFormat) {
  EXPECT_EQ(format((std::string(1100, 'a') + "%s").c_str(), 42), "refused");
}

TEST(Format, UsesAtMostTheGivenCapacity) {
  EXPECT_EQ(format("%d", 123456, 4), "123");
  EXPECT_EQ(format("%-8d", 12, 6), "12   ");
  EXPECT_EQ(format("abc", 0, 1), "");
}

TEST(Format, TwoValuesForTwoConversions) {
  char area[64];
  const int32_t minusOne[] = {-1, -1};
  EXPECT_EQ(vorlex::formatIntegers(area, sizeof area, "integer =%d  =%x ", minusOne, 2), 23);
  EXPECT_STREQ(area, "integer =-1  =ffffffff ");
  const int32_t pair[] = {255, 255};
  vorlex::formatIntegers(area, sizeof area, "integer =%d  =%x ", pair, 2);
  EXPECT_STREQ(area, "integer =255  =ff ");
  EXPECT_EQ(vorlex::formatIntegers(area, sizeof area, "%d %d %d", pair, 2), -1);
  EXPECT_STREQ(area, "");
}

TEST(Format, NoAreaIsRefused) {
  EXPECT_EQ(vorlex::formatInteger(nullptr, 10, "%d", 1), -1);
  char area[1] = {'x'};
  EXPECT_EQ(vorlex::formatInteger(area, 0, "%d", 1), -1);
  EXPECT_EQ(area[0], 'x');
}
