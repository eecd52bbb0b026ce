"""vorlex.grep: the hits of files and trees, walked and searched by the library
(vorlex_search_paths) by the vorlex command's rules, on the library's threads.

The library calls back on the thread that runs the walk, a thread of this module's own,
with the files that are ready together in one batch (VORLEX_WALK_BATCHES: a call into
Python costs more than reading a file's fields), each file's lines in three blocks
(records, texts, matches; VORLEX_WALK_LINES_AT_END), the matches in characters
(VORLEX_WALK_CHARACTER_SPANS); that thread makes the batch's hits with C-level operations
on the blocks (splitting, decoding, map and zip: no Python call a hit) and hands them
over through a bounded queue, in the walk's order, so that the caller iterates while the
library searches on. search_files serves vorlex.dask, which spreads the files of a walk
over processes.
"""
from __future__ import annotations

import ctypes
import errno
import os
import queue
import struct
import threading
import warnings
from itertools import repeat
from operator import add
from typing import (Any, Callable, Iterable, Iterator, List, Optional, Sequence, Tuple,
                    Union)

from . import _library as L
from ._searcher import _KINDS, Hit, PathLike, Searcher
from ._text import library_encoding

Paths = Union[PathLike, Iterable[PathLike]]

# vorlex_walk_options' flags.
WALK_RECURSIVE = 0x01
WALK_HIDDEN = 0x02
WALK_FOLLOW_LINKS = 0x04
WALK_BINARY_FILES = 0x08
WALK_DEVICES = 0x10
WALK_LINES_AT_END = 0x40
WALK_BATCHES = 0x80
WALK_CHARACTER_SPANS = 0x100

# vorlex_file_event's kinds.
FILE_BEGIN, FILE_END, FILE_ERROR, FILE_LOOP, FILE_BATCH = 0, 1, 2, 3, 4


class _FileGlob(ctypes.Structure):
    _fields_ = [("glob", ctypes.c_char_p), ("include", ctypes.c_int32)]


class _WalkOptions(ctypes.Structure):
    _fields_ = [
        ("flags", ctypes.c_uint32),
        ("globs", ctypes.POINTER(_FileGlob)),
        ("glob_count", ctypes.c_size_t),
        ("exclude_dirs", ctypes.POINTER(ctypes.c_char_p)),
        ("exclude_dir_count", ctypes.c_size_t),
        ("threads", ctypes.c_uint32),
    ]


# vorlex_file_event: kind (padded), path, status, os_error, stats, encoding, line_count,
# lines, event_count, events; read with struct, a batch's events in one go.
_EVENT_LAYOUT = struct.Struct("@iPiiPPNPNP")

# on_file, taking the event's address.
_FILE_CALLBACK = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)

L.lib.vorlex_search_paths.argtypes = [
    ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p), ctypes.c_size_t,
    ctypes.POINTER(_WalkOptions), _FILE_CALLBACK, L.LINE_CALLBACK, ctypes.c_void_p,
    ctypes.POINTER(L.StatsStruct)]
L.lib.vorlex_search_paths.restype = ctypes.c_int


def _names(paths: Paths) -> List[str]:
    if isinstance(paths, (str, bytes, os.PathLike)):
        paths = [paths]
    return [os.fsdecode(p) for p in paths]


def walk_rules(names: List[str], recursive: bool, hidden: bool, follow_links: bool,
               binary_files: Union[bool, str], devices: bool, include: Sequence[str],
               exclude: Sequence[str]) -> Tuple[int, List[Tuple[str, int]]]:
    """The walk flags and globs (glob, include) of grep's walk keywords, shared by
    vorlex.grep and the listing; an IsADirectoryError at once for a folder among names
    without recursive."""
    if not recursive:
        for name in names:
            if os.path.isdir(name):
                raise IsADirectoryError(errno.EISDIR, os.strerror(errno.EISDIR), name)
    flags = ((WALK_RECURSIVE if recursive else 0) | (WALK_HIDDEN if hidden else 0) |
             (WALK_FOLLOW_LINKS if follow_links else 0) |
             (WALK_BINARY_FILES if binary_files in (True, "text") else 0) |
             (WALK_DEVICES if devices else 0))
    return flags, [(g, 1) for g in include] + [(g, 0) for g in exclude]


def grep(terms: Union[str, Sequence[str]], paths: Paths, *, recursive: bool = False,
         hidden: bool = False, follow_links: bool = False,
         binary_files: Union[bool, str] = False,
         devices: bool = False, include: Sequence[str] = (), exclude: Sequence[str] = (),
         exclude_dir: Sequence[str] = (), jobs: Optional[int] = None,
         encoding: str = "auto", on_error: Optional[Callable[[OSError], Any]] = None,
         **folds: Any) -> Iterator[Hit]:
    """The hits of every file in paths, file after file in the walk's order: the paths in
    their order, a folder's entries (with recursive) by name, files and folders
    interleaved, as the vorlex command walks them (vorlex -r). The library walks and
    searches, on jobs threads (default: one per processor, at most eight), with the GIL
    released; the hits of each file come together.

    The walk's rules are the command's: below a folder, names beginning with '.' are
    passed over unless hidden (--hidden); symbolic links are passed over unless
    follow_links (-R), with which one that leads nowhere or loops is an error; FIFOs,
    sockets and devices are passed over unless devices (reading one may wait for ever);
    binary files (a zero byte in their first 96 KiB, other than UTF-16 text) are passed
    over unless binary_files is True or "text" (which also searches them as text; the
    other values of Searcher's binary_files, "binary" and "without-match", rule the
    files the walk takes). include and exclude are globs of file names (--include,
    --exclude: include globs first, then exclude globs, the last that matches deciding);
    exclude_dir globs of folder names (--exclude-dir). A path given is searched whatever
    it is.

    terms and the other keywords (the folds, pattern, only_matching, flags, and the
    selection: word, line, invert, before, after, max_count) are those of Searcher;
    encoding is "auto" (each file's own, told as the command tells it) or one the
    library reads. Raises ValueError for
    bad terms and an IsADirectoryError at once for a folder without recursive. A path
    that cannot be listed, opened or read (an unreadable folder, a missing file, a link
    that leads nowhere) is an OSError with its errno and name, in its turn: given to
    on_error when there is one, and the walk goes on (as the command names it and goes
    on), else raised, and the search ends there. A folder reached again through a link
    gives a RuntimeWarning.
    """
    if isinstance(binary_files, str):
        folds["binary_files"] = binary_files
    searcher = Searcher(terms, **folds)  # checks the terms before any file is opened
    names = _names(paths)
    rules, globs = walk_rules(names, recursive, hidden, follow_links, binary_files, devices,
                              include, exclude)
    if jobs is not None and jobs < 1:
        raise ValueError(f"jobs must be at least 1, not {jobs}")
    known = "auto" if encoding == "auto" else library_encoding(encoding)
    if not known:
        raise ValueError(f"grep reads the library's encodings, not {encoding!r}")
    flags = WALK_LINES_AT_END | WALK_BATCHES | WALK_CHARACTER_SPANS | rules
    return _walk_hits(searcher, names, flags, globs, list(exclude_dir), jobs or 0, known,
                      on_error)


class _Walk:
    """One run of vorlex_search_paths on a thread of its own, its results put in a queue:
    ("batch", [...]) for each batch of files, holding ("hits", [Hit...]), ("error",
    OSError) and ("loop", path) in the walk's order, and at the end ("done", status) or
    ("failed", exception)."""

    def __init__(self, searcher: Searcher, names: List[str], flags: int,
                 globs: List[Tuple[str, int]], exclude_dirs: List[str], threads: int,
                 encoding: str) -> None:
        self.results: "queue.Queue[Tuple[str, Any]]" = queue.Queue(maxsize=64)
        self.stop = threading.Event()
        self._searcher, self._encoding = searcher, encoding
        self._paths = (ctypes.c_char_p * len(names))(*(os.fsencode(n) for n in names))
        self._count = len(names)
        self._globs = (_FileGlob * len(globs))(
            *(_FileGlob(os.fsencode(g), i) for g, i in globs))
        self._dirs = (ctypes.c_char_p * len(exclude_dirs))(*(os.fsencode(d)
                                                             for d in exclude_dirs))
        self._options = _WalkOptions(flags, self._globs, len(globs), self._dirs,
                                     len(exclude_dirs), threads)
        self._file_callback = _FILE_CALLBACK(self._on_file)
        self._no_line_callback = L.LINE_CALLBACK(0)
        self.thread = threading.Thread(target=self._run, daemon=True)

    def _put(self, item: Tuple[str, Any]) -> bool:
        """Puts item in the queue, waiting for room; False when the reader has gone."""
        while not self.stop.is_set():
            try:
                self.results.put(item, timeout=0.1)
                return True
            except queue.Full:
                continue
        return False

    def _on_file(self, _context: Optional[int], event: int) -> int:
        """A batch of files' ends and problems: their hits and errors, in their order, put
        in the queue as one item ("batch", [(kind, value), ...])."""
        try:
            string_at, size = L._string_at, _EVENT_LAYOUT.size
            count, events = _EVENT_LAYOUT.unpack(string_at(event, size))[8:]
            out: List[Tuple[str, Any]] = []
            hits: List[Hit] = []
            for kind, path, status, os_error, _, _, line_count, lines, _, _ in \
                    _EVENT_LAYOUT.iter_unpack(string_at(events, count * size)):
                name = os.fsdecode(string_at(path, -1))
                if kind == FILE_END:
                    if line_count:
                        hits.extend(_file_hits(name, lines, line_count))
                    if status != L.E_READ:
                        continue
                    problem: Tuple[str, Any] = ("error", _os_error(os_error, name))
                elif kind == FILE_LOOP:
                    problem = ("loop", name)
                else:
                    problem = ("error", _os_error(os_error, name))
                if hits:
                    out.append(("hits", hits))
                    hits = []
                out.append(problem)
            if hits:
                out.append(("hits", hits))
            return 0 if not out or self._put(("batch", out)) else 1
        except BaseException as failure:  # handed to the reader
            self._put(("failed", failure))
            return 1

    def _run(self) -> None:
        try:
            handle = self._searcher._handle
            stats = L.StatsStruct()
            with self._searcher._lock:
                L.raise_for(L.lib.vorlex_searcher_set_input_encoding(
                    handle, self._encoding.encode("ascii")))
                status = L.lib.vorlex_search_paths(
                    handle, self._paths, self._count, ctypes.byref(self._options),
                    self._file_callback, self._no_line_callback, None, ctypes.byref(stats))
            self._put(("done", status))
        except BaseException as failure:
            self._put(("failed", failure))


_LINE_SIZE = L._LINE_LAYOUT.size
_SPAN_SIZE = L._SPAN_SIZE


def _file_hits(name: str, address: int, count: int, errors: str = "replace") -> List[Hit]:
    """The Hits of a file's count lines (vorlex_line records at address, their texts and
    matches each in one block, the matches in characters, as the library lays them out at
    a file's end with VORLEX_WALK_CHARACTER_SPANS), as _utf8_hits makes them from the
    lines' bytes and byte offsets.

    This runs for every file with hits, so the lines that are the most common case (each
    a selected or context line with text and one match) are made with C-level operations
    over whole blocks: the texts' block split at its line feeds and decoded at once, the
    Hits made by tuple.__new__ over zip (no Python function called a hit). Other lines
    (several matches or none, breaks, binary notes) go one by one."""
    string_at = L._string_at
    kinds, numbers, _, texts, lengths, matches, found = zip(
        *L._LINE_LAYOUT.iter_unpack(string_at(address, count * _LINE_SIZE)))
    first_text, first_span = texts[0], found[0]
    size = texts[-1] + lengths[-1] + 1 - first_text
    if (max(kinds) > L.LINE_CONTEXT or min(matches) != 1 or max(matches) != 1
            or not min(texts) or size != sum(lengths) + count
            or found[-1] != first_span + (count - 1) * _SPAN_SIZE):
        return _spanned_hits(L.unpack_lines(address, count), name, errors)
    block = string_at(first_text, size)
    text = block.decode("utf-8", errors).split("\n")
    text.pop()  # after the last line feed
    starts, sizes, _ = zip(*L._SPAN_LAYOUT.iter_unpack(string_at(first_span,
                                                                 count * _SPAN_SIZE)))
    ends = list(map(add, starts, sizes))
    if b"\r" in block:
        # A line's CR before its line feed is no part of it; a match is cut at its end.
        starts = list(starts)
        for i, line in enumerate(text):
            if line[-1:] == "\r":
                line = text[i] = line[:-1]
                n = len(line)
                if ends[i] > n:
                    ends[i] = n
                    if starts[i] > n:
                        starts[i] = n
    return list(map(tuple.__new__, repeat(Hit), zip(
        repeat(name), numbers, text, starts, ends, map(_KINDS.__getitem__, kinds))))


def _spanned_hits(lines: List[Tuple[int, int, bytes, List[Tuple[int, int]]]], name: str,
                  errors: str) -> List[Hit]:
    """_utf8_hits of lines whose matches are in characters: one Hit for each match of a
    selected line (one for a selected line of none), one for a context line, one for
    each break and binary note."""
    hits: List[Hit] = []
    add_hit = hits.append
    new = tuple.__new__
    for kind, number, line, spans in lines:
        if kind == L.LINE_BREAK:
            add_hit(new(Hit, (name, 0, "", 0, 0, "break")))
            continue
        if kind == L.LINE_BINARY:
            add_hit(new(Hit, (name, number, "", 0, 0, "binary")))
            continue
        text = line.decode("utf-8", errors)
        if text[-1:] == "\r":
            text = text[:-1]
        n = len(text)
        shown = _KINDS[kind]
        if not spans:
            add_hit(new(Hit, (name, number, text, 0, 0, shown)))
            continue
        if kind == L.LINE_CONTEXT:
            spans = spans[:1]
        for start, size in spans:
            end = start + size
            add_hit(new(Hit, (name, number, text, start if start < n else n,
                              end if end < n else n, shown)))
    return hits


def _os_error(code: int, name: str) -> OSError:
    return OSError(code, os.strerror(code), name)


def _walk_hits(searcher: Searcher, names: List[str], flags: int, globs: List[Tuple[str, int]],
               exclude_dirs: List[str], threads: int, encoding: str,
               on_error: Optional[Callable[[OSError], Any]]) -> Iterator[Hit]:
    walk = _Walk(searcher, names, flags, globs, exclude_dirs, threads, encoding)
    walk.thread.start()
    try:
        while True:
            kind, value = walk.results.get()
            if kind == "batch":
                for kind, value in value:
                    if kind == "hits":
                        yield from value
                    elif kind == "error":
                        if on_error is None:
                            raise value
                        on_error(value)
                    else:
                        warnings.warn(f"{value}: recursive directory loop", RuntimeWarning,
                                      stacklevel=2)
            elif kind == "failed":
                raise value
            else:
                if value not in (L.OK, L.STOPPED, L.E_OPEN, L.E_READ):
                    L.raise_for(value)
                return
    finally:
        # A reader that stops early (or fails) ends the walk: the callbacks then ask the
        # library to stop.
        walk.stop.set()
        walk.thread.join()


def search_files(searcher: Searcher, files: Sequence[str], encoding: str) -> List[Hit]:
    """All the hits of files, one after the other, with copies of searcher of this call's
    own: one for all of them in the literal dialect, a fresh one for each file in the
    pattern dialect (whose state carries over from search to search), so that a file's
    hits never depend on the files searched before it."""
    hits: List[Hit] = []
    own = searcher.copy()
    for i, name in enumerate(files):
        if i and searcher.carries_state:
            own = searcher.copy()
        hits.extend(own.file_hits(name, encoding))
    return hits
