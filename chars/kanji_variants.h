// The kanji variants of code page 932 that a Japanese reader takes for one kanji: old
// and new forms (國 国, 廣 広, 藝 芸), itaiji (髙 高, 﨑 崎, 邊 辺), and the kanji that
// the NEC and IBM rows hold twice. The table (chars/kanji_variants_table.inc, 1006
// entries in 924 groups) is written by chars/generate/kanji_variants.py from
// kanjidic's cross-references and Unihan's variant fields (Debian's kanjidic and
// unicode-data); the script's comment tells which pairs it takes and which it leaves
// out (a Chinese simplified form is never a variant here: 广 stays apart from 廣 and 広).
#pragma once

#include <cstddef>
#include <cstdint>

namespace vorlex {

// The kanji that code's group is read as (code itself when it is in no group).
uint16_t kanjiVariantBase(uint16_t code);

struct KanjiVariant {
  uint16_t code;
  uint16_t base;
};
// The table, ascending by code, for tests.
const KanjiVariant* kanjiVariantTable(std::size_t* count);

}  // namespace vorlex
