"""The C library under the package: libvorlex.so.1 (the public API of vorlex.h) loaded
with ctypes, its functions declared, and its statuses turned into Python exceptions.

ctypes releases the GIL for the length of every call into the library, so searches on
distinct threads run at the same time; the line callback takes the GIL back for the
moment it runs.
"""
from __future__ import annotations

import ctypes
import os
import struct
from typing import Any, List, Tuple

LIBRARY_NAME = "libvorlex.so.1"

# Statuses (vorlex_status).
OK = 0
STOPPED = 1
E_ARGUMENT = -1
E_NO_TERMS = -2
E_WORDS_TOO_LONG = -3
E_PATTERN = -4
E_OPEN = -5
E_READ = -6
E_NO_MEMORY = -7
E_INTERNAL = -8
E_ENCODING = -9
E_TERM = -10

# What a term broke (vorlex_term_limit), as the messages of TermError word it.
TERM_FINE = 0
TERM_ZERO_BYTE = 1
TERM_LINE_FEED = 2
TERM_NOT_UTF8 = 3
TERM_MALFORMED = 4
TERM_PATTERN_BYTES = 5
TERM_PATTERN_PARTS = 6
TERM_PATTERN_COUNT = 7
TERM_ROMAJI_EXPANSION = 8

# Options of a searcher.
PATTERN = 0x01
CUT_OUTS = 0x02
LINE_PIECES = 0x04
ROMAJI = 0x08


class StatsStruct(ctypes.Structure):
    """vorlex_stats: the counts of one search."""

    _fields_ = [
        ("lines", ctypes.c_uint64),
        ("hit_lines", ctypes.c_uint64),
        ("hits", ctypes.c_uint64),
    ]


class TermProblemStruct(ctypes.Structure):
    """vorlex_term_problem: which term broke which limit."""

    _fields_ = [
        ("limit", ctypes.c_int32),
        ("term", ctypes.c_size_t),
        ("bound", ctypes.c_size_t),
    ]


# Selection (vorlex_selection) and the kinds of handed-on lines (vorlex_line).
SELECT_INVERT = 0x01
SELECT_WORDS = 0x02
SELECT_LINES = 0x04
SELECT_BREAKS = 0x08
BINARY_TEXT = 0
BINARY_NOTE = 1
BINARY_SKIP = 2
LINE_SELECTED = 0
LINE_CONTEXT = 1
LINE_BREAK = 2
LINE_BINARY = 3


class SelectionStruct(ctypes.Structure):
    """vorlex_selection: which lines the line searches hand on."""

    _fields_ = [
        ("flags", ctypes.c_uint32),
        ("binary", ctypes.c_uint32),
        ("before", ctypes.c_uint64),
        ("after", ctypes.c_uint64),
        ("max_count", ctypes.c_uint64),
    ]


class SpanStruct(ctypes.Structure):
    """vorlex_span: a match on a handed-on line."""

    _fields_ = [
        ("offset", ctypes.c_size_t),
        ("length", ctypes.c_size_t),
        ("term", ctypes.c_int32),
    ]


# vorlex_line_callback. It takes the line's address: unpack_line reads the fields in one
# go, which costs less than reading a ctypes Structure's attributes one by one.
LINE_CALLBACK = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
# vorlex_line: kind (int32_t, padded), line_number, offset (uint64_t), text, length,
# match_count, matches.
_LINE_LAYOUT = struct.Struct("@iQQPNNP")


_SPAN_SIZE = ctypes.sizeof(SpanStruct)
# vorlex_span: offset, length (size_t each), term, and the padding up to its size.
_SPAN_LAYOUT = struct.Struct("@NNi" + "x" * (_SPAN_SIZE - struct.calcsize("@NNi")))


# ctypes.string_at without its Python wrapper: unpack_line calls it three times a line.
_string_at = getattr(ctypes, "_string_at", ctypes.string_at)


def _raw_line(kind: int, number: int, text: int, length: int, count: int,
              matches: int) -> Tuple[int, int, bytes, List[Tuple[int, int]]]:
    if count == 1:
        offset, size, _ = _SPAN_LAYOUT.unpack(_string_at(matches, _SPAN_SIZE))
        spans = [(offset, size)]
    else:
        spans = [(offset, size) for offset, size, _ in _SPAN_LAYOUT.iter_unpack(
            _string_at(matches, count * _SPAN_SIZE))] if count else []
    return kind, number, _string_at(text, length) if text else b"", spans


def unpack_line(address: int) -> Tuple[int, int, bytes, List[Tuple[int, int]]]:
    """kind, line_number, the text's bytes and the (offset, length) of each match of the
    vorlex_line at address."""
    kind, number, _, text, length, count, matches = _LINE_LAYOUT.unpack(
        _string_at(address, _LINE_LAYOUT.size))
    return _raw_line(kind, number, text, length, count, matches)


def unpack_lines(address: int, count: int) -> List[Tuple[int, int, bytes, List[Tuple[int, int]]]]:
    """unpack_line of each of the count vorlex_line from address on.

    It runs once for every line a search hands on, and a read of the library's memory
    costs a foreign call, so texts (and matches) that lie one after another, each
    starting where the one before ends (as a walk's stored lines do), are read in one
    go and cut apart here; the bytes read are exactly those of the lines. Lines apart
    are read one by one."""
    if not count:
        return []
    string_at = _string_at
    span_size = _SPAN_SIZE
    fields = list(_LINE_LAYOUT.iter_unpack(string_at(address, count * _LINE_LAYOUT.size)))
    texts = spans = None
    text_at = span_at = 0  # where the next text (span) starts if they lie together
    text_start = span_start = 0
    together_texts = together_spans = True
    for _, _, _, text, length, matches, found in fields:
        if text:
            if not text_at:
                text_start = text
            elif text != text_at:
                together_texts = False
            text_at = text + length
        if matches:
            if not span_at:
                span_start = found
            elif found != span_at:
                together_spans = False
            span_at = found + matches * span_size
    if together_texts and text_at:
        texts = string_at(text_start, text_at - text_start)
    if together_spans and span_at:
        spans = [(offset, size) for offset, size, _ in _SPAN_LAYOUT.iter_unpack(
            string_at(span_start, span_at - span_start))]
    out = []
    add = out.append
    unpack_span = _SPAN_LAYOUT.unpack
    for kind, number, _, text, length, matches, found in fields:
        if not text:
            line = b""
        elif texts is not None:
            line = texts[text - text_start:text - text_start + length]
        else:
            line = string_at(text, length)
        if not matches:
            add((kind, number, line, []))
        elif spans is not None:
            first = (found - span_start) // span_size
            add((kind, number, line, spans[first:first + matches]))
        elif matches == 1:
            offset, size, _ = unpack_span(string_at(found, span_size))
            add((kind, number, line, [(offset, size)]))
        else:
            read = string_at(found, matches * span_size)
            add((kind, number, line,
                 [(offset, size) for offset, size, _ in _SPAN_LAYOUT.iter_unpack(read)]))
    return out


LineCallback = Any  # an instance of LINE_CALLBACK
# vorlex_read_callback: fills a buffer (address, capacity); the bytes given, 0, or -1.
READ_CALLBACK = ctypes.CFUNCTYPE(ctypes.c_ssize_t, ctypes.c_void_p, ctypes.c_void_p,
                                 ctypes.c_size_t)


def _library_path() -> str:
    """The library file: VORLEX_LIBRARY when set (a build tree's copy, for development),
    else the copy installed inside the package."""
    named = os.environ.get("VORLEX_LIBRARY")
    if named:
        return named
    return os.path.join(os.path.dirname(os.path.abspath(__file__)), LIBRARY_NAME)


def _load() -> ctypes.CDLL:
    lib = ctypes.CDLL(_library_path())
    searcher_p = ctypes.c_void_p
    lib.vorlex_searcher_create.argtypes = [
        ctypes.c_char_p, ctypes.c_size_t, ctypes.c_uint32, ctypes.c_uint32,
        ctypes.POINTER(searcher_p)]
    lib.vorlex_searcher_create.restype = ctypes.c_int
    lib.vorlex_searcher_create_utf8.argtypes = lib.vorlex_searcher_create.argtypes
    lib.vorlex_searcher_create_utf8.restype = ctypes.c_int
    lib.vorlex_searcher_create_terms_utf8.argtypes = [
        ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t), ctypes.c_size_t,
        ctypes.c_uint32, ctypes.c_uint32, ctypes.POINTER(TermProblemStruct),
        ctypes.POINTER(searcher_p)]
    lib.vorlex_searcher_create_terms_utf8.restype = ctypes.c_int
    lib.vorlex_searcher_set_input_encoding.argtypes = [searcher_p, ctypes.c_char_p]
    lib.vorlex_searcher_set_input_encoding.restype = ctypes.c_int
    lib.vorlex_input_encoding.argtypes = [searcher_p]
    lib.vorlex_input_encoding.restype = ctypes.c_char_p
    lib.vorlex_detect_encoding.argtypes = [ctypes.c_char_p, ctypes.c_size_t]
    lib.vorlex_detect_encoding.restype = ctypes.c_char_p
    lib.vorlex_searcher_destroy.argtypes = [searcher_p]
    lib.vorlex_searcher_destroy.restype = None
    lib.vorlex_searcher_term_count.argtypes = [searcher_p]
    lib.vorlex_searcher_term_count.restype = ctypes.c_int32
    lib.vorlex_searcher_set_selection.argtypes = [searcher_p, ctypes.POINTER(SelectionStruct)]
    lib.vorlex_searcher_set_selection.restype = ctypes.c_int
    lib.vorlex_search_buffer_lines.argtypes = [
        searcher_p, ctypes.c_void_p, ctypes.c_size_t, LINE_CALLBACK, ctypes.c_void_p,
        ctypes.POINTER(StatsStruct)]
    lib.vorlex_search_buffer_lines.restype = ctypes.c_int
    lib.vorlex_search_file_lines.argtypes = [
        searcher_p, ctypes.c_char_p, LINE_CALLBACK, ctypes.c_void_p, ctypes.POINTER(StatsStruct)]
    lib.vorlex_search_file_lines.restype = ctypes.c_int
    lib.vorlex_search_stream_lines.argtypes = [
        searcher_p, READ_CALLBACK, ctypes.c_void_p, LINE_CALLBACK, ctypes.c_void_p,
        ctypes.POINTER(StatsStruct)]
    lib.vorlex_search_stream_lines.restype = ctypes.c_int
    lib.vorlex_os_error.argtypes = [searcher_p]
    lib.vorlex_os_error.restype = ctypes.c_int
    lib.vorlex_status_text.argtypes = [ctypes.c_int]
    lib.vorlex_status_text.restype = ctypes.c_char_p
    lib.vorlex_version.argtypes = []
    lib.vorlex_version.restype = ctypes.c_char_p
    return lib


lib = _load()

# memrchr of the C library, to find the last line feed in the library's own buffer
# without copying it; a loop over a copy where the C library has none.
try:
    _memrchr = ctypes.CDLL(None).memrchr
    _memrchr.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_size_t]
    _memrchr.restype = ctypes.c_void_p
except AttributeError:
    _memrchr = None


def last_line_feed(address: int, size: int) -> int:
    """The offset just after the last 0x0A of the size bytes at address; 0 when none."""
    if _memrchr is not None:
        found = _memrchr(address, 0x0A, size)
        return found - address + 1 if found else 0
    return ctypes.string_at(address, size).rfind(b"\n") + 1


def status_text(status: int) -> str:
    """The library's name for a status."""
    return lib.vorlex_status_text(status).decode("ascii")


def raise_for(status: int) -> None:
    """Raises the exception that stands for an error status; successes pass.

    Errors in the words (no terms, too long, a malformed pattern, an unknown fold bit,
    an unknown encoding) are ValueError, a lack of memory MemoryError, anything else
    RuntimeError.
    """
    if status >= 0:
        return
    text = status_text(status)
    if status in (E_NO_TERMS, E_WORDS_TOO_LONG, E_PATTERN, E_ARGUMENT, E_ENCODING, E_TERM):
        raise ValueError(text)
    if status == E_NO_MEMORY:
        raise MemoryError(text)
    raise RuntimeError(f"vorlex: {text}")
