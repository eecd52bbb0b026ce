// The fast UTF-8 scan of first blocks against a walk by decodeUtf8, on random blocks made
// of ASCII runs, valid sequences of every length, and broken, overlong, surrogate and
// cut-off ones.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "decode/unicode_map.h"
#include "decode/utf8_scan.h"

namespace vorlex::test {
namespace {

// The same by decodeUtf8, one sequence at a time.
Utf8Scan slowScan(const std::string& block) {
  Utf8Scan scan;
  for (std::size_t i = 0; i < block.size();) {
    if (static_cast<unsigned char>(block[i]) < 0x80) {
      ++i;
      continue;
    }
    std::size_t length;
    bool complete;
    if (decodeUtf8(block.data() + i, block.size() - i, &length, &complete) == kNoCharacter) {
      scan.valid = !complete;
      return scan;
    }
    scan.nonAscii = true;
    i += length;
  }
  return scan;
}

TEST(Utf8Scan, AgreesWithDecodingSequenceBySequence) {
  const char* const pieces[] = {
      "a",        "0123456789abcdefghij", "字",           "日本語のテキスト", "é",    "😀",
      "\xC0\xAF", "\xE0\x80\xAF",         "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80", "\xFF",
      "\xE5\xAD", "\xF0\x9F\x98",         "\xC3"};
  std::mt19937 rng(7);
  for (int round = 0; round < 20000; ++round) {
    std::string block;
    const int parts = static_cast<int>(rng() % 40);
    for (int k = 0; k < parts; ++k) {
      // Mostly valid text, so that the broken pieces come late as well as early.
      const std::size_t pick =
          rng() % 40 < 36 ? rng() % 6 : rng() % (sizeof pieces / sizeof *pieces);
      block += pieces[pick];
    }
    const Utf8Scan want = slowScan(block), got = scanUtf8(block.data(), block.size());
    ASSERT_EQ(got.valid, want.valid) << block;
    if (want.valid) {
      ASSERT_EQ(got.nonAscii, want.nonAscii) << block;
    }
  }
}

}  // namespace
}  // namespace vorlex::test
