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
ALL_FOLDS = 0x17F

# What width=True folds: the composing width fold (half-width kana with their sound
# marks taken as the one full-width character they make). This is the only place that
# says so.
WIDTH_FOLD = FOLD_COMPOSING_WIDTH


def compare_flags(*, ignore_case: bool = False, width: bool = False, kana: bool = False,
                  digits: bool = False, flags: Optional[int] = None) -> int:
    """The CompareFlags bits for the fold keywords, or flags itself when it is given
    (then no fold keyword may be set: TypeError). Bits the library does not know are a
    ValueError."""
    if flags is not None:
        if ignore_case or width or kana or digits:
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
    return bits
