"""Searcher and Hit: one search set up once and run over files, str and bytes.

The library's searcher takes the terms in UTF-8 and reads an input in any encoding it
knows (CP932, UTF-8, UTF-16, EUC-JP, ISO-2022-JP), which it tells as the vorlex
command does; its hits come in UTF-8. An input goes to it as it is, in chunks that end at a line end (a file's read
straight into the library's input buffer), every chunk in the encoding the library
told from the input's start; a str goes in UTF-8, and a file in an encoding only
Python knows is decoded by Python's codecs first. Either way a search hands out its
hits one chunk at a time, so it holds no more than a chunk of the input and that
chunk's hits (a selection that runs across the lines, context or a maximum count, takes
the input as one chunk). The library hands on the selected lines and those around them
through its line callback: Python selects nothing itself. file_hits, for the searches of many files, leaves the reading of a file
to the library and takes its hits at once.
"""
from __future__ import annotations

import codecs
import ctypes
import io
import os
import sys
import threading
import weakref
from typing import Callable, Iterator, List, NamedTuple, Optional, Tuple, Union

from . import _library as L
from ._folds import compare_flags
from ._terms import Terms, create, term_list
from ._text import CharIndex, detect, library_encoding, line_end

PathLike = Union[str, bytes, "os.PathLike[str]", "os.PathLike[bytes]"]

# The bytes (CP932 input) or characters (decoded text) the engine is given at a time,
# and the bytes a file search reads first (the whole of most small files).
CHUNK_SIZE = 4 << 20
HEAD_SIZE = 64 << 10


class Hit(NamedTuple):
    """One hit, or a line shown around the hits: the line it is on and where in it the
    match lies.

    path is the file's name (None for search_text and search_bytes); line_number counts
    from 1; line is the line without its line end ("\\n" or "\\r\\n"); start and end are
    str offsets in line of the match, which is line[start:end]. A hit of a whole line
    (the default) spans the first match found in it; with only_matching each match is a
    hit of its own. kind says what it is, as the command prints them:
      "selected": a line the search selects (with invert=True, or for an empty term, a
        line of no match: start == end == 0);
      "context": a line before or after a selected one (before=, after=), spanning its
        first match if it holds one;
      "break": between two groups of lines that are not adjacent (the command's "--"):
        line_number 0, line "";
      "binary": binary data met (binary_files="binary" or "without-match") on line
        line_number; line "", and the search of the input ends there.
    """

    path: Optional[str]
    line_number: int
    line: str
    start: int
    end: int
    kind: str = "selected"


# A line as the library hands it on: kind (vorlex_line's), line number (within a chunk),
# the line's bytes, the byte offset and length of each match.
_RawLine = Tuple[int, int, bytes, List[Tuple[int, int]]]

_KINDS = {L.LINE_SELECTED: "selected", L.LINE_CONTEXT: "context"}
_LINE_BREAK, _LINE_BINARY, _LINE_CONTEXT = L.LINE_BREAK, L.LINE_BINARY, L.LINE_CONTEXT
_new_tuple = tuple.__new__

# binary_files= (the command's --binary-files) as the library's binary rule.
_BINARY_FILES = {"text": L.BINARY_TEXT, "binary": L.BINARY_NOTE,
                 "without-match": L.BINARY_SKIP}


def _count(name: str, value: Optional[int]) -> int:
    """A count keyword (before, after, max_count): None or an int of at least 0."""
    if value is None:
        return 0
    if isinstance(value, bool) or not isinstance(value, int):
        raise TypeError(f"{name} must be an int, not {type(value).__name__}")
    if value < 0:
        raise ValueError(f"{name} must be at least 0, not {value}")
    return value


def _selection(word: bool, line: bool, invert: bool, before: Optional[int],
               after: Optional[int], max_count: Optional[int], binary_files: str
               ) -> L.SelectionStruct:
    """The library's selection for the selection keywords; max_count 0 is left to the
    caller (no line is selected, and no search is needed)."""
    if binary_files not in _BINARY_FILES:
        raise ValueError(f"binary_files is one of {', '.join(map(repr, _BINARY_FILES))}, "
                         f"not {binary_files!r}")
    flags = ((L.SELECT_WORDS if word else 0) | (L.SELECT_LINES if line else 0)
             | (L.SELECT_INVERT if invert else 0))
    # Context asked for, even of no line, divides the groups, as -A 0 does.
    if before is not None or after is not None:
        flags |= L.SELECT_BREAKS
    limit = _count("max_count", max_count)
    return L.SelectionStruct(flags, _BINARY_FILES[binary_files], _count("before", before),
                             _count("after", after), limit)


def _destroy(handle: int, lock: threading.Lock) -> None:
    """Releases the library's searcher of a Searcher that is gone, or of any Searcher at
    exit. At exit a daemon thread may still be searching with it: that searcher is left
    to the process's end, and one that is free is released with its lock kept, so that no
    search starts on it afterwards."""
    if lock.acquire(blocking=False):
        L.lib.vorlex_searcher_destroy(handle)


class Searcher:
    """A search: terms and settings, prepared once, for any number of inputs.

    terms is a str (cut into terms at each line feed, as the command cuts a words file:
    "a\nb\n" is two terms) or a sequence of str (one term each): any number of terms,
    each searched for as it is written (blanks, quotes and a CR are characters of the
    term; an empty term matches every line, as grep's does). The keywords mean what the
    vorlex command's options of the same names mean (vorlex --help), through the one
    table of vorlex._folds.FOLD_OPTIONS: ignore_case (-i: upper and lower case), width
    (-W: full-width and half-width forms as a reader takes them: ﾃﾞｰﾀ = データ,
    ABC = ＡＢＣ), kana (--kana: hiragana = katakana, by taking hiragana to katakana),
    digits (--digits: full-width digits and symbols as ASCII), and the Japanese folds
    named in JAPANESE_FOLDS (sound_marks, small_kana, dashes, middle_dots, v_sounds,
    variants, iteration_marks: the command's --fold-* options; japanese: its -J set);
    flags gives the raw bits instead (FOLD_* of this package, the command's --flags).
    Hits are spans of the text's own bytes (variants=True finds 髙橋 for 高橋). pattern
    (-K) selects the pattern dialect ('*', '@', '[...]', '\\', '&', '#', '^');
    only_matching (-o) makes every match a hit of its own instead of one hit a line.
    romaji (--romaji) reads each term written in romaji as the command does: kensaku also
    finds けんさく, ケンサク, ｹﾝｻｸ, ｋｅｎｓａｋｕ and, with Debian's skkdic installed, 検索
    (a hit's term index is the romaji term's); not with pattern.

    The selection keywords are the command's too, and the library applies them: word
    (-w: a match counts only as a whole word), line (-x: only when it spans its line),
    invert (-v: select the lines without a match), before and after (-B, -A: that many
    context lines around each selected line, as Hits of kind "context", with a "break"
    Hit between groups apart; giving either, 0 too, divides the groups as -A 0 does),
    max_count (-m: select at most that many lines of an input; 0 selects none) and
    binary_files (--binary-files: "text", the default, searches input holding a zero
    byte as any text; "binary" notes it with a Hit of kind "binary" instead of the first
    line selected in its binary part and ends its search, as the command says "binary
    file matches"; "without-match" ends the search where the binary part begins). With
    any of them but word and line, an input's lines are searched in one piece (its hits
    are then held at once), since context and counts run across it.
    encoding (the command's --input-encoding) is the encoding search_file and file_hits
    read files in when they are not told one: "auto" (the default) or a name they take.

    Terms may hold any character, those CP932 lacks (𠮷, 😀) too: they are found in
    UTF-8 and UTF-16 text. In the pattern dialect '.' and a class take such a character
    whole and '*' repeats it; 〓 (U+3013) matches only itself.

    Raises TermError (a ValueError) for a term the library cannot search for, naming it
<<<<<<< HEAD
    and the limit it broke: a line break in it, a lone surrogate, a zero character
    where the library ends a line's text at one (the pattern dialect, the width fold),
    and in the pattern dialect a malformed pattern (an unclosed '[' or a lone '\\' at
=======
    and the limit it broke: a line break or a lone surrogate in it, a zero character
    in it under the pattern dialect or the width and Japanese folds (a literal term
    may hold one), and in the pattern dialect a malformed pattern (an unclosed '[' or a lone '\\' at
>>>>>>> main
    the end), one of more than 255 bytes or 60 parts, or more than 60 patterns;
    ValueError for no terms at all.

    Threads: a Searcher may be shared, but its searches take turns; for searches at the
    same time give each thread a Searcher of its own (copy() makes one). In the pattern
    dialect the character a leading '*' repeats carries over from one search of a
    Searcher to its next, as it does in the library; copy() starts afresh.
    """

    def __init__(self, terms: Terms, *, ignore_case: bool = False, width: bool = False,
                 kana: bool = False, digits: bool = False, pattern: bool = False,
                 word: bool = False, line: bool = False, invert: bool = False,
                 before: Optional[int] = None, after: Optional[int] = None,
                 max_count: Optional[int] = None, only_matching: bool = False,
                 binary_files: str = "text", encoding: str = "auto",
                 flags: Optional[int] = None, romaji: bool = False,
                 **japanese_folds: bool) -> None:
        bits = compare_flags(ignore_case=ignore_case, width=width, kana=kana, digits=digits,
                             flags=flags, **japanese_folds)
        options = (L.PATTERN if pattern else 0) | (L.CUT_OUTS if only_matching else 0)
        if romaji:
            if pattern:
                raise ValueError("romaji=True takes literal terms, not pattern=True")
            options |= L.ROMAJI
        selection = _selection(word, line, invert, before, after, max_count, binary_files)
        if encoding != "auto":
            library_encoding(encoding)  # LookupError now for a name Python does not know
        self.encoding = encoding
        self._setup(term_list(terms), bits, options, selection, max_count == 0)

    def _setup(self, terms: List[str], bits: int, options: int,
               selection: L.SelectionStruct, nothing: bool) -> None:
        self._handle = ctypes.c_void_p()
        self._terms, self._flags, self._options = terms, bits, options
        self._selection, self._nothing = selection, nothing
        # A selection of more than each line's own matches (context, a maximum count,
        # inverting, binary input) spans the whole input: it is searched in one piece.
        self._whole = bool(selection.flags & (L.SELECT_INVERT | L.SELECT_BREAKS)
                           or selection.before or selection.after or selection.max_count
                           or selection.binary != L.BINARY_TEXT)
        self._lock = threading.Lock()
        create(terms, bits, options, self._handle)
        # The library's searcher goes with this object (or at exit, while the library is
        # still loaded).
        weakref.finalize(self, _destroy, self._handle.value, self._lock)
        L.raise_for(L.lib.vorlex_searcher_set_selection(self._handle, ctypes.byref(selection)))

    def copy(self) -> "Searcher":
        """A new Searcher with the same terms and settings and no carried-over state."""
        other = Searcher.__new__(Searcher)
        other.encoding = self.encoding
        other._setup(self._terms, self._flags, self._options, self._selection, self._nothing)
        return other

    def _chunk_size(self) -> int:
        """The most of an input searched in one call: CHUNK_SIZE, or all of it."""
        return sys.maxsize if self._whole else CHUNK_SIZE

    @property
    def term_count(self) -> int:
        """The number of terms searched for."""
        return L.lib.vorlex_searcher_term_count(self._handle)

    @property
    def carries_state(self) -> bool:
        """Whether a search leaves state that the next search of this Searcher starts
        from (the pattern dialect does)."""
        return bool(self._options & L.PATTERN)

    @property
    def flags(self) -> int:
        """The CompareFlags bits in force."""
        return self._flags

    # The searches.

    def search_file(self, path: PathLike, encoding: Optional[str] = None) -> Iterator[Hit]:
        """The hits of a file. encoding (None: the Searcher's) "auto" has the library tell the file's encoding
        as the vorlex command does (a byte-order mark, UTF-16 without one, ISO-2022-JP,
        UTF-8, else CP932 or EUC-JP, whichever reads better; past an ASCII beginning, the
        first bytes that are not ASCII decide); "cp932" (or "shift_jis"), "utf-8",
        "utf-16", "utf-16-le", "utf-16-be", "euc-jp" and "iso-2022-jp" name one the
        library reads; any other encoding Python knows is decoded by Python. Bytes the encoding cannot read become U+FFFD.
        The file is opened now (OSError, such as FileNotFoundError, when it cannot be)
        and read as the hits are taken."""
        name = os.fsdecode(path)
        encoding = self.encoding if encoding is None else encoding
        f = open(path, "rb", buffering=0)
        try:
            head = f.read(HEAD_SIZE)  # the whole of a small file
            known = detect(head, f) if encoding == "auto" else library_encoding(encoding)
            if known:
                return self._file_chunks(f, head, name, known)
            decoder = codecs.getincrementaldecoder(encoding)(errors="replace")
        except BaseException:
            f.close()
            raise
        return self._text_chunks(_text_file_chunks(f, head, decoder), name)

    def search_text(self, text: str) -> Iterator[Hit]:
        """The hits of a str (lines end at "\\n"); path is None."""
        if not isinstance(text, str):
            raise TypeError(f"search_text takes a str, not {type(text).__name__}")
        return self._text_chunks(
            (text[a:b] for a, b in _spans(text, "\n", 1, self._chunk_size())), None)

    def search_bytes(self, data: Union[bytes, bytearray, memoryview],
                     encoding: str = "cp932") -> Iterator[Hit]:
        """The hits of bytes (lines end at a line feed) in encoding: "cp932" (the
        default), "auto" to tell it as search_file does, or another the library reads;
        path is None."""
        data = bytes(data) if not isinstance(data, bytes) else data
        known = detect(data[:HEAD_SIZE], None) if encoding == "auto" else library_encoding(
            encoding)
        if not known:
            raise ValueError(f"search_bytes reads the library's encodings, not {encoding!r}")
        return self._bytes_hits(data, known)

    # The engine's runs.

    def _collect(self, search: Callable[[L.LineCallback, "ctypes._Pointer[L.StatsStruct]"], int],
                 encoding: str) -> Tuple[List[_RawLine], int, int]:
        """Runs search(callback, stats) on the library, the input read in encoding (a name
        the library knows): the lines handed on, the number of lines read and the status
        (errors in the words raised, those of the input returned)."""
        lines: List[_RawLine] = []
        failure: List[BaseException] = []

        def on_line(_context: Optional[int], address: int) -> int:
            try:
                lines.append(L.unpack_line(address))
                return 0
            except BaseException as e:  # handed back to the caller below
                failure.append(e)
                return 1

        stats = L.StatsStruct()
        if self._nothing:  # max_count=0: no line is selected
            return lines, 0, L.OK
        callback = L.LINE_CALLBACK(on_line)
        with self._lock:
            L.raise_for(L.lib.vorlex_searcher_set_input_encoding(self._handle,
                                                                 encoding.encode("ascii")))
            status = search(callback, ctypes.byref(stats))
        if failure:
            raise failure[0]
        if status not in (L.E_OPEN, L.E_READ):
            L.raise_for(status)
        return lines, stats.lines, status

    def _run(self, address: int, size: int, encoding: str) -> Tuple[List[_RawLine], int]:
        """Searches size bytes at address in encoding: the lines handed on and the number
        of lines read."""
        lines, read, _ = self._collect(lambda callback, stats: L.lib.vorlex_search_buffer_lines(
            self._handle, address, size, callback, None, stats), encoding)
        return lines, read

    def file_hits(self, path: PathLike, encoding: Optional[str] = None) -> List[Hit]:
        """All the hits of a file at once, as search_file finds them. For searches of many
        files: a file in an encoding the library reads is opened, read and searched by
        the library in one call that holds no GIL, where search_file reads it chunk by
        chunk in Python."""
        name = os.fsdecode(path)
        encoding = self.encoding if encoding is None else encoding
        if encoding == "auto":
            with open(path, "rb", buffering=0) as f:
                known = detect(f.read(HEAD_SIZE), f)
        else:
            known = library_encoding(encoding)
        if not known:
            return list(self.search_file(path, encoding))
        encoded = os.fsencode(path)
        hits, _, status = self._collect(lambda callback, stats: L.lib.vorlex_search_file_lines(
            self._handle, encoded, callback, None, stats), known)
        if status in (L.E_OPEN, L.E_READ):
            code = L.lib.vorlex_os_error(self._handle)
            raise OSError(code, os.strerror(code), name)
        return _utf8_hits(hits, 0, name)

    def _bytes_hits(self, data: bytes, encoding: str, name: Optional[str] = None
                    ) -> Iterator[Hit]:
        base = ctypes.cast(ctypes.c_char_p(data), ctypes.c_void_p).value or 0
        line_base = 0
        for start, end in _spans(data, line_end(encoding), _unit(encoding), self._chunk_size()):
            hits, lines = self._run(base + start, end - start, encoding)
            yield from _utf8_hits(hits, line_base, name)
            line_base += lines

    def _file_chunks(self, f: io.RawIOBase, head: bytes, name: str, encoding: str
                     ) -> Iterator[Hit]:
        with f:
            more = f.read(HEAD_SIZE)
            if not more:  # head was all of it
                yield from self._bytes_hits(head, encoding, name)
                return
            reader = _ChunkReader(f, head + more, encoding, self._chunk_size())
            del head, more
            line_base = 0
            while not reader.at_end:
                reader.start_chunk()
                hits, lines, _ = self._collect(
                    lambda callback, stats: L.lib.vorlex_search_stream_lines(
                        self._handle, reader.callback, None, callback, None, stats), encoding)
                if reader.failure:  # the reader answers -1 only with a failure
                    raise reader.failure
                yield from _utf8_hits(hits, line_base, name)
                line_base += lines

    def _text_chunks(self, chunks: Iterator[str], name: Optional[str]) -> Iterator[Hit]:
        line_base = 0
        if self._whole:
            chunks = iter(["".join(chunks)])
        for chunk in chunks:
            # A lone surrogate goes as the bytes surrogatepass gives it and comes back
            # as it went.
            data = chunk.encode("utf-8", "surrogatepass")
            base = ctypes.cast(ctypes.c_char_p(data), ctypes.c_void_p).value or 0
            hits, lines = self._run(base, len(data), "UTF-8")
            yield from _utf8_hits(hits, line_base, name, "surrogatepass")
            line_base += lines


class _ChunkReader:
    """The read callback of a file's searches: the file is read straight into the
    library's input buffer, and each search (a chunk) ends at the first line end (of
    the file's encoding) after chunk_size bytes; the bytes after it are kept for the
    next chunk."""

    def __init__(self, f: io.RawIOBase, first: bytes, encoding: str, chunk_size: int) -> None:
        self.f = f
        self.chunk_size = chunk_size
        self.newline = line_end(encoding)
        self.unit = _unit(encoding)
        self.read_before = 0  # the bytes of the file given before the latest block
        self.held = first  # bytes read from the file and not yet given
        self.at_end = False
        self.failure: Optional[BaseException] = None
        self.callback = L.READ_CALLBACK(self._read)
        self.start_chunk()

    def start_chunk(self) -> None:
        self.given = 0
        self.chunk_done = False

    def _read(self, _context: Optional[int], buffer: int, capacity: int) -> int:
        try:
            if self.chunk_done:
                return 0
            if self.held:
                got = min(capacity, len(self.held))
                ctypes.memmove(buffer, self.held, got)
                self.held = self.held[got:]
            else:
                area = (ctypes.c_char * capacity).from_address(buffer)
                got = self.f.readinto(memoryview(area).cast("B"))
                if not got:
                    self.at_end = True
                    return 0
            at = self.read_before
            self.read_before += got
            self.given += got
            if self.given >= self.chunk_size:
                # End the chunk after the block's last line end, if it has one.
                if self.unit == 1:
                    end = L.last_line_feed(buffer, got)
                else:
                    end = _last_unit_end(ctypes.string_at(buffer, got), self.newline, at)
                if end:
                    self.held = ctypes.string_at(buffer + end, got - end) + self.held
                    self.read_before -= got - end
                    got = end
                    self.chunk_done = True
            return got
        except BaseException as e:  # handed back to the search's caller
            self.failure = e
            return -1


def _utf8_hits(lines: List[_RawLine], line_base: int, name: Optional[str],
               errors: str = "replace") -> List[Hit]:
    """The Hits of the lines the library handed on, whose text is UTF-8 (a byte that was
    no character of the input's encoding stands as it was, and reads as U+FFFD): one for
    each match of a selected line (one for a selected line of none), one for a context
    line, and one for each break and binary note.

    This runs once for every hit of a search, so it makes each Hit as a tuple straight
    away (Hit's own constructor costs a Python call more) into a list (a generator
    costs a resumption a hit)."""
    hits: List[Hit] = []
    add = hits.append
    new = _new_tuple
    kinds = _KINDS
    for kind, number, line, matches in lines:
        if kind == _LINE_BREAK:
            add(new(Hit, (name, 0, "", 0, 0, "break")))
            continue
        if kind == _LINE_BINARY:
            add(new(Hit, (name, line_base + number, "", 0, 0, "binary")))
            continue
        text = line.decode("utf-8", errors)
        if text[-1:] == "\r":
            text = text[:-1]
        n = len(text)
        shown = kinds[kind]
        if not matches:
            add(new(Hit, (name, line_base + number, text, 0, 0, shown)))
            continue
        if kind == _LINE_CONTEXT or len(matches) == 1:
            offset, length = matches[0]
            start = len(line[:offset].decode("utf-8", errors))
            end = start + len(line[offset:offset + length].decode("utf-8", errors))
            if end > n:
                end = n
                if start > n:
                    start = n
            add(new(Hit, (name, line_base + number, text, start, end, shown)))
            continue
        # Each offset found from the one before: many matches on a long line cost one pass.
        index = CharIndex(line, errors)
        for offset, length in matches:
            start = index.at(offset)
            end = index.at(offset + length)
            add(new(Hit, (name, line_base + number, text, min(start, n), min(end, n), shown)))
    return hits


def _unit(encoding: str) -> int:
    """The bytes of a code unit of an encoding the library reads: 2 for UTF-16, else 1."""
    return 2 if encoding.startswith("UTF-16") else 1


def _last_unit_end(block: bytes, newline: bytes, at: int) -> int:
    """The offset in block just after its last line end of 16-bit units; at: the block's
    offset in the file, whose units begin at even offsets. 0 when it holds none."""
    end = len(block)
    while True:
        found = block.rfind(newline, 0, end)
        if found < 0:
            return 0
        if (at + found) % 2 == 0:
            return found + 2
        end = found + 1


def _spans(data: Union[bytes, str], newline: Union[bytes, str],
           unit: int = 1, size: int = 0) -> Iterator[Tuple[int, int]]:
    """Spans of data (bytes or str) of about size items (0: CHUNK_SIZE), each ending after a line
    end (the last at the end of data); unit 2: data is 16-bit units, whose line ends
    begin at even offsets."""
    start = 0
    while start < len(data):
        end = start + (size or CHUNK_SIZE)
        if end >= len(data):
            end = len(data)
        elif unit == 1:
            cut = data.rfind(newline, start, end)  # type: ignore[arg-type]
            end = cut + 1 if cut >= 0 else (data.find(newline, end) + 1  # type: ignore[arg-type]
                                            or len(data))
        else:
            cut = _last_unit_end(data[start:end], newline, start)  # type: ignore[arg-type]
            end = start + cut if cut else len(data)
        yield start, end
        start = end


def _text_file_chunks(f: io.RawIOBase, head: bytes,
                      decoder: codecs.IncrementalDecoder) -> Iterator[str]:
    """The text of a file, whose first bytes are head, decoded and cut into pieces that
    each end after a "\\n" (the last at the end)."""
    with f:
        held: List[str] = []  # the pieces of a line not yet ended
        data = head
        while True:
            piece = decoder.decode(data, final=not data)
            cut = piece.rfind("\n") + 1
            if cut:
                held.append(piece[:cut])
                yield "".join(held)
                held = [piece[cut:]] if cut < len(piece) else []
            elif piece:
                held.append(piece)
            if not data:
                if held:
                    yield "".join(held)
                return
            data = f.read(CHUNK_SIZE)
