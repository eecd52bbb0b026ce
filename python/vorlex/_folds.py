"""The comparison folds of a search: the keyword arguments of Searcher and grep, the
command's options they mean, and the raw CompareFlags bits (VORLEX_FOLD_* of vorlex.h)
both stand for."""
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

# Every fold keyword of Searcher and grep: the command's option of the same meaning and
# the bits both stand for. The one table the keywords are read from; the package's tests
# hold it against the command's own --help, option by option.
FOLD_OPTIONS = {
    "ignore_case": ("--ignore-case", FOLD_TOLOWER),
    # Width as a reader takes it: half-width kana with their sound marks taken as the one
    # full-width character they make.
    "width": ("--fold-width", FOLD_COMPOSING_WIDTH),
    # Hiragana = katakana, by taking hiragana to katakana.
    "kana": ("--kana", FOLD_TOKATA),
    "digits": ("--digits", FOLD_SYMBOLS),
    "sound_marks": ("--fold-sound-marks", FOLD_SOUND_MARKS),
    "small_kana": ("--fold-small-kana", FOLD_SMALL_KANA),
    "dashes": ("--fold-dashes", FOLD_DASHES),
    "middle_dots": ("--fold-middle-dots", FOLD_MIDDLE_DOTS),
    "v_sounds": ("--fold-v-sounds", FOLD_V_SOUNDS),
    "variants": ("--fold-variants", FOLD_VARIANTS),
    "iteration_marks": ("--fold-iteration-marks", FOLD_ITERATION_MARKS),
    "japanese": ("--japanese", FOLDS_JAPANESE),
}

# The Japanese folds by their keyword (the command's --fold-NAME with '_' for '-', and
# japanese for -J), from FOLD_OPTIONS.
JAPANESE_FOLDS = {name: bits for name, (_, bits) in FOLD_OPTIONS.items()
                  if name not in ("ignore_case", "width", "kana", "digits")}

# What width=True folds, from FOLD_OPTIONS.
WIDTH_FOLD = FOLD_OPTIONS["width"][1]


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
    chosen = dict(japanese, ignore_case=ignore_case, width=width, kana=kana, digits=digits)
    bits = 0
    for name, on in chosen.items():
        if on:
            bits |= FOLD_OPTIONS[name][1]
    return bits
