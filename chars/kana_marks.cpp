// Composing a half-width katakana with its sound mark: the voiced form is the code after
// the plain full-width katakana, the semi-voiced form the one after that (ハ バ パ).
#include "chars/kana_marks.h"

#include "chars/codepage.h"

namespace vorlex {

uint16_t composeHalfWidthKana(unsigned kana, unsigned mark) {
  if (mbCodePage() != 932) return 0;
  const bool voiced = mark == kHalfWidthVoicedMark;
  if (!voiced && mark != kHalfWidthSemiVoicedMark) return 0;
  const unsigned plain = _mbbtombc(kana);
  unsigned composed = 0;
  if (kana == 0xB3 && voiced) composed = 0x8394;                          // ｳ: ヴ
  if (kana >= 0xB6 && kana <= 0xC4 && voiced) composed = plain + 1;       // ｶ-ﾄ: ガ-ド
  if (kana >= 0xCA && kana <= 0xCE) composed = plain + (voiced ? 1 : 2);  // ﾊ-ﾎ: バ-ボ, パ-ポ
  return static_cast<uint16_t>(composed);
}

}  // namespace vorlex
