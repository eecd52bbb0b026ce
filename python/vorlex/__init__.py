"""vorlex: Japanese text search (Shift_JIS / CP932 and Unicode text) over the reentrant
vorlex engine (libvorlex.so.1, loaded with ctypes).

    import vorlex
    s = vorlex.Searcher(["検索", "辞書", "😀"], width=True)  # terms of any character
    for hit in s.search_file("memo.txt"):          # any Japanese encoding, told by the library
        print(hit.line_number, hit.line[hit.start:hit.end])
    for hit in vorlex.grep("東京", ["archive"], recursive=True, ignore_case=True):
        print(hit.path, hit.line_number, hit.line)

vorlex.dask.search() does the same across a Dask cluster (import vorlex.dask; it needs
dask and distributed).
"""
from __future__ import annotations

from . import _library
from ._folds import (FOLD_COMPOSING_WIDTH, FOLD_DASHES, FOLD_ITERATION_MARKS,
                     FOLD_MIDDLE_DOTS, FOLD_SMALL_KANA, FOLD_SOUND_MARKS, FOLD_SYMBOLS,
                     FOLD_TOHIRA, FOLD_TOKATA, FOLD_TOLOWER, FOLD_TONARROW, FOLD_TOUPPER,
                     FOLD_TOWIDE, FOLD_V_SOUNDS, FOLD_VARIANTS, FOLDS_JAPANESE,
                     JAPANESE_FOLDS)
from ._grep import grep
from ._searcher import Hit, Searcher
from ._terms import TermError

__all__ = [
    "Searcher", "Hit", "TermError", "grep", "library_version",
    "FOLD_TOHIRA", "FOLD_TOKATA", "FOLD_TOUPPER", "FOLD_TOLOWER", "FOLD_TOWIDE",
    "FOLD_TONARROW", "FOLD_SYMBOLS", "FOLD_COMPOSING_WIDTH", "FOLD_SOUND_MARKS",
    "FOLD_SMALL_KANA", "FOLD_DASHES", "FOLD_MIDDLE_DOTS", "FOLD_V_SOUNDS", "FOLD_VARIANTS",
    "FOLD_ITERATION_MARKS", "FOLDS_JAPANESE", "JAPANESE_FOLDS",
]

__version__ = "0.1.0"


def library_version() -> str:
    """The version of the libvorlex.so.1 this package runs on."""
    return _library.lib.vorlex_version().decode("ascii")
