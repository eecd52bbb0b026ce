"""The terms of a Searcher: a str or a list of str made into the library's list of
UTF-8 terms (vorlex_searcher_create_terms_utf8), each as it is written, and TermError,
which names the term the library refused and the limit it broke."""
from __future__ import annotations

import ctypes
from typing import List, Sequence, Union

from . import _library as L

Terms = Union[str, Sequence[str]]


class TermError(ValueError):
    """A term the library cannot search for. term is its index in the list of terms
    (a str's lines counted from 0), limit what it broke: "line break", "zero
    character", "lone surrogate", "malformed pattern", "pattern bytes" (255),
    "pattern parts" (60), "pattern count" (60) or "romaji expansion" (2000: a romaji
    term of romaji=True that stands for more terms), bound that figure (else 0)."""

    def __init__(self, message: str, term: int, limit: str, bound: int = 0) -> None:
        super().__init__(message)
        self.term = term
        self.limit = limit
        self.bound = bound


def term_list(terms: Terms) -> List[str]:
    """The terms, each as it is written: a str is cut at each "\\n" as the command cuts
    a words file (the last "\\n" ends the last term, so "" gives none and "\\n" one
    empty term); a sequence gives one term each. Nothing is trimmed: blanks, quotes and
    a CR are characters of a term. TypeError for a term that is no str."""
    if isinstance(terms, str):
        pieces = terms.split("\n")
        if pieces[-1] == "":
            pieces.pop()
        return pieces
    if isinstance(terms, (bytes, bytearray)):
        raise TypeError(f"terms must be a str or a list of str, not {type(terms).__name__}")
    listed = list(terms)
    for term in listed:
        if not isinstance(term, str):
            raise TypeError(f"a term must be a str, not {type(term).__name__}")
    return listed


def _shown(term: str) -> str:
    return repr(term if len(term) <= 40 else term[:40] + "...")


def _refusal(terms: List[str], problem: L.TermProblemStruct) -> TermError:
    """The TermError for the library's report."""
    i = problem.term
    term = terms[i] if i < len(terms) else ""
    shown = _shown(term)
    words = {
        L.TERM_ZERO_BYTE: ("zero character", f"the term {shown} holds a zero character"),
        L.TERM_LINE_FEED: ("line break", f"the term {shown} holds a line break"),
        L.TERM_NOT_UTF8: ("lone surrogate", f"the term {shown} holds a lone surrogate"),
        L.TERM_MALFORMED: ("malformed pattern", f"the pattern {shown} is malformed"),
        L.TERM_PATTERN_BYTES: ("pattern bytes",
                               f"the pattern {shown} is longer than {problem.bound} bytes"),
        L.TERM_PATTERN_PARTS: ("pattern parts",
                               f"the pattern {shown} has more than {problem.bound} parts"),
        L.TERM_ROMAJI_EXPANSION: ("romaji expansion",
                                  f"the romaji term {shown} stands for more than "
                                  f"{problem.bound} terms; write more of it"),
        L.TERM_PATTERN_COUNT: ("pattern count",
                               f"more than {problem.bound} patterns (pattern=True takes at "
                               "most that many)"),
    }
    limit, message = words.get(problem.limit, ("term", f"the term {shown} cannot be searched for"))
    return TermError(message, i, limit, problem.bound)


def create(terms: List[str], flags: int, options: int, handle: ctypes.c_void_p) -> None:
    """Makes the library's searcher of terms into handle. TermError for a term the
    library refuses (a lone surrogate included), ValueError for no terms or unknown
    bits."""
    encoded: List[bytes] = []
    for i, term in enumerate(terms):
        try:
            encoded.append(term.encode("utf-8"))
        except UnicodeEncodeError as e:
            raise TermError(f"the term {_shown(term)} holds a lone surrogate: "
                            f"{term[e.start:e.end]!r}", i, "lone surrogate") from None
    count = len(encoded)
    texts = (ctypes.c_char_p * max(count, 1))(*encoded)
    lengths = (ctypes.c_size_t * max(count, 1))(*(len(t) for t in encoded))
    problem = L.TermProblemStruct()
    status = L.lib.vorlex_searcher_create_terms_utf8(texts, lengths, count, flags, options,
                                                     ctypes.byref(problem),
                                                     ctypes.byref(handle))
    if problem.limit != L.TERM_FINE:
        raise _refusal(terms, problem)
    L.raise_for(status)

