"""The comparison folds of a search: the keyword arguments of Searcher and the raw
CompareFlags bits (VORLEX_FOLD_* of vorlex.h) they stand for."""
from __future__ import annotations

from typing import Optional

FOLD_TOHIRA = 0x01  # katakana to hiragana
FOLD_TOKATA = 0x02  # hiragana to katakana
FOLD_TOUPPER = 0x04  # lower case to upper case
FOLD_TOLOWER = 0x08  # upper case to lower case
FOLD_TOWIDE = 0x10  # half-width to full-width, one character at a time
FOLD_TONARROW = 0x20  # full-width to half-width, one character at a time
FOLD_SYMBOLS = 0x40  # full-width digits and symbols to ASCII
FOLD_COMPOSING_WIDTH = 0x100  # width as a reader takes it: ﾃﾞｰﾀ = データ
FOLD_SOUND_MARKS = 0x200  # ハ = バ = パ
FOLD_SMALL_KANA = 0x400  # ァ = ア, っ = つ, ヶ = ケ
FOLD_DASHES = 0x800  # ー = ─ = － = ‐ (a hyphen between Latin letters or digits stays one)
FOLD_MIDDLE_DOTS = 0x1000  # ・ = ･
FOLD_V_SOUNDS = 0x2000  # ヴァ = バ, ヂ = ジ, ヅ = ズ, ヲ = オ
FOLD_VARIANTS = 0x4000  # kanji variants: 髙 = 高, 﨑 = 崎, 國 = 国 (never 广 = 広)
FOLD_ITERATION_MARKS = 0x8000  # 佐々木 = 佐佐木, いすゞ = いすず
ALL_FOLDS = 0xFF7F
# The everyday Japanese set (the command's -J, japanese=True): case, the composing width
# fold, kana, full-width digits and symbols, dashes, middle dots, iteration marks and
# kanji variants; sound marks, small kana and v-sounds stay apart.
FOLDS_JAPANESE = (FOLD_TOLOWER | FOLD_COMPOSING_WIDTH | FOLD_TOKATA | FOLD_SYMBOLS | FOLD_DASHES
                  | FOLD_MIDDLE_DOTS | FOLD_ITERATION_MARKS | FOLD_VARIANTS)

# The Japanese folds by their keyword (the command's --fold-NAME with '_' for '-', and
# japanese for -J): the one table Searcher, grep and compare_flags read them from.
JAPANESE_FOLDS = {
    "sound_marks": FOLD_SOUND_MARKS,
    "small_kana": FOLD_SMALL_KANA,
    "dashes": FOLD_DASHES,
    "middle_dots": FOLD_MIDDLE_DOTS,
    "v_sounds": FOLD_V_SOUNDS,
    "variants": FOLD_VARIANTS,
    "iteration_marks": FOLD_ITERATION_MARKS,
    "japanese": FOLDS_JAPANESE,
}

# What width=True folds: the composing width fold (half-width kana with their sound
# marks taken as the one full-width character they make). This is the only place that
# says so.
WIDTH_FOLD = FOLD_COMPOSING_WIDTH


def compare_flags(*, ignore_case: bool = False, width: bool = False, kana: bool = False,
                  digits: bool = False, flags: Optional[int] = None,
                  **japanese: bool) -> int:
    """The CompareFlags bits for the fold keywords (those above and the JAPANESE_FOLDS
    names), or flags itself when it is given (then no fold keyword may be set:
    TypeError). An unknown keyword is a TypeError, bits the library does not know a
    ValueError."""
    unknown = sorted(set(japanese) - set(JAPANESE_FOLDS))
    if unknown:
        raise TypeError(f"unknown fold keyword: {unknown[0]}")
    if flags is not None:
        if ignore_case or width or kana or digits or any(japanese.values()):
            raise TypeError("give either flags or fold keywords, not both")
        if isinstance(flags, bool) or not isinstance(flags, int):
            raise TypeError(f"flags must be an int, not {type(flags).__name__}")
        if flags < 0 or flags & ~ALL_FOLDS:
            raise ValueError(f"unknown compare flags: {flags:#x}")
        return flags
    bits = 0
    if ignore_case:
        bits |= FOLD_TOLOWER
    if width:
        bits |= WIDTH_FOLD
    if kana:
        bits |= FOLD_TOHIRA
    if digits:
        bits |= FOLD_SYMBOLS
    for name, on in japanese.items():
        if on:
            bits |= JAPANESE_FOLDS[name]
    return bits
