"""Encodings: which one a file is in, told by the library as the vorlex command tells
it, and the names of those the library reads."""
from __future__ import annotations

import codecs
import re
from typing import BinaryIO, Optional

from . import _library as L

# How much of a file the detection reads at a time once its first bytes are all ASCII,
# and how much the library looks at from the first byte that is not.
_DETECT_BLOCK = 1 << 20
_SAMPLE = 1 << 16
_TELLING = re.compile(rb"[\x80-\xff\x1b\x00]")

# The encodings the library reads, by the names Python's codecs give them.
_LIBRARY_NAMES = {
    "cp932": "CP932",
    "shift_jis": "CP932",
    "utf-8": "UTF-8",
    "utf-16": "UTF-16",
    "utf-16-le": "UTF-16LE",
    "utf-16-be": "UTF-16BE",
    "euc_jp": "EUC-JP",
    "euc_jis_2004": "EUC-JP",
    "euc_jisx0213": "EUC-JP",
    "iso2022_jp": "ISO-2022-JP",
    "iso2022_jp_1": "ISO-2022-JP",
    "iso2022_jp_2": "ISO-2022-JP",
    "iso2022_jp_3": "ISO-2022-JP",
    "iso2022_jp_2004": "ISO-2022-JP",
}


def library_encoding(encoding: str) -> Optional[str]:
    """The library's name of an encoding it reads, or None for one that only Python
    reads (LookupError for a name Python does not know)."""
    return _LIBRARY_NAMES.get(codecs.lookup(encoding).name)


def line_end(encoding: str) -> bytes:
    """The bytes that end a line in an encoding the library reads."""
    return {"UTF-16LE": b"\n\x00", "UTF-16": b"\n\x00", "UTF-16BE": b"\x00\n"}.get(
        encoding, b"\n")


def _told(block: bytes) -> Optional[str]:
    name = L.lib.vorlex_detect_encoding(block, len(block))
    return name.decode("ascii") if name else None


def detect(head: bytes, rest: Optional[BinaryIO]) -> str:
    """The encoding the library reads a file in whose first bytes are head and whose
    further bytes rest gives. When head is ASCII throughout, the first bytes after it
    that are not decide: rest is read to find them and put back where it stood (a file
    that cannot seek, or rest None, is judged by head alone). A file of ASCII alone
    reads the same in every encoding: CP932."""
    told = _told(head)
    if told is None and rest is not None and rest.seekable():
        at = rest.tell()
        try:
            while told is None:
                block = rest.read(_DETECT_BLOCK)
                if not block:
                    break
                first = _TELLING.search(block)
                if first:
                    sample = block[first.start():first.start() + _SAMPLE]
                    if len(sample) < _SAMPLE:
                        sample += rest.read(_SAMPLE - len(sample))
                    told = _told(sample) or "CP932"
        finally:
            rest.seek(at)
    return told or "CP932"


class CharIndex:
    """The library's byte offsets in one UTF-8 line as indexes of the line's str (decoded
    with errors). Offsets asked in increasing order cost one pass over the line in all,
    however many hits it holds; a smaller offset than the last starts again from the
    line's start."""

    def __init__(self, line: bytes, errors: str = "replace") -> None:
        self.line = line
        self.errors = errors
        self.byte = 0  # the last offset asked for, a character start
        self.index = 0  # the index of the character there

    def at(self, byte_offset: int) -> int:
        """The index of the character that starts at byte_offset."""
        if byte_offset < self.byte:
            self.byte = self.index = 0
        self.index += len(self.line[self.byte:byte_offset].decode("utf-8", self.errors))
        self.byte = byte_offset
        return self.index
