// How well a block reads as CP932 and as EUC-JP, to choose between the two. Each character
// counts by how often Japanese text holds its kind: the most frequent kanji, kana and the
// first level of kanji most, the second level and the symbols less, rows that no text
// uses against; a byte that
// begins no character counts heavily against. Half-width katakana (single bytes A1-DF of
// CP932) count as letters, but not the half-width comma and middle dot (A4, A5: the first
// bytes of the kana rows of EUC-JP), nor a sound mark that follows no kana: so
// "ﾃｽ" (C3 BD) reads as CP932 and "テスト" in EUC-JP (A5C6 A5B9 A5C8) as EUC-JP. A
// character cut off by the end of the block counts neither way.
#pragma once

#include <cstddef>

namespace vorlex {

struct ReadingScore {
  long score = 0;
  std::size_t invalid = 0;  // bytes that begin no character
  std::size_t next = 0;     // where the reading goes on: the first byte not read yet
  unsigned char prev = 0;   // CP932: the half-width katakana just read, 0 when none
};

// Reads block on from r->next up to end, adding to r. A character that end cuts off is
// left for the next call (at the end of the block it counts neither way).
void scoreCp932(const unsigned char* block, std::size_t end, ReadingScore* r);
void scoreEucJp(const unsigned char* block, std::size_t end, ReadingScore* r);

}  // namespace vorlex
