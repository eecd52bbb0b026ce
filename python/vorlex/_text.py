"""Text and encodings: which encoding a file is in, str to CP932 bytes for the engine,
and the engine's byte offsets back to str offsets."""
from __future__ import annotations

import codecs
import re
from typing import BinaryIO, Optional, Tuple

# A character the text holds that CP932 has no form for is searched as the geta mark
# (U+3013, CP932 0x81AC), the customary stand-in for a missing character: it keeps the
# line's other characters and offsets, and no term holds it by accident.
SUBSTITUTE = "\u3013"
SUBSTITUTE_ERRORS = "vorlex-substitute"


def _substitute(error: UnicodeError) -> Tuple[str, int]:
    if isinstance(error, UnicodeEncodeError):
        return SUBSTITUTE * (error.end - error.start), error.end
    raise error


codecs.register_error(SUBSTITUTE_ERRORS, _substitute)

# Encodings whose bytes the engine reads as they are (CP932, and the Shift_JIS it extends).
_BYTE_ENCODINGS = {"cp932", "shift_jis"}

_BOMS = (
    (codecs.BOM_UTF8, "utf-8-sig"),
    (codecs.BOM_UTF16_LE, "utf-16"),
    (codecs.BOM_UTF16_BE, "utf-16"),
)

# How much of a file the detection reads at a time once its first bytes are all ASCII,
# and how much it checks as UTF-8 from the first byte that is not ASCII.
_DETECT_BLOCK = 1 << 20
_UTF8_SAMPLE = 1 << 16
_HIGH_BYTE = re.compile(rb"[\x80-\xff]")


def is_cp932(encoding: str) -> bool:
    """Whether text in encoding goes to the engine byte for byte."""
    return codecs.lookup(encoding).name in _BYTE_ENCODINGS


def _sample(block: bytes) -> Optional[bytes]:
    """The bytes of block from its first byte beyond ASCII (at most 64 KiB), or None."""
    high = _HIGH_BYTE.search(block)
    return block[high.start():high.start() + _UTF8_SAMPLE] if high else None


def detect(head: bytes, rest: BinaryIO) -> str:
    """The encoding of a file whose first bytes are head and whose further bytes rest
    gives; rest is read only when head is ASCII throughout, and is then put back where
    it stood (a file that cannot seek is judged by head alone). A byte-order mark names
    UTF-8 or UTF-16; otherwise a text that holds bytes beyond ASCII and is valid UTF-8
    from the first of them (64 KiB are checked) is UTF-8; anything else is CP932 (ASCII
    alone reads the same in both)."""
    for bom, name in _BOMS:
        if head.startswith(bom):
            return name
    sample = _sample(head)
    if sample is None and rest.seekable():
        at = rest.tell()
        try:
            while sample is None:
                block = rest.read(_DETECT_BLOCK)
                if not block:
                    break
                sample = _sample(block)
        finally:
            rest.seek(at)
    if sample is None:
        return "cp932"
    try:
        # A sequence cut at the end of the sample is no fault (final=False).
        codecs.getincrementaldecoder("utf-8")().decode(sample, final=False)
    except UnicodeDecodeError:
        return "cp932"
    return "utf-8"


def to_cp932(text: str) -> bytes:
    """text as the engine reads it: CP932, a character without a CP932 form as the
    substitute."""
    return text.encode("cp932", SUBSTITUTE_ERRORS)


class CharIndex:
    """The engine's byte offsets in one CP932 line as indexes of the line's str (each
    character of the str is one CP932 character, a substituted one the geta mark).
    Offsets asked in increasing order cost one pass over the line in all, however many
    hits it holds; a smaller offset than the last starts again from the line's start."""

    def __init__(self, line: bytes) -> None:
        self.line = line
        self.byte = 0  # the last offset asked for, a character start
        self.index = 0  # the index of the character there

    def at(self, byte_offset: int) -> int:
        """The index of the character that starts at byte_offset."""
        if byte_offset < self.byte:
            self.byte = self.index = 0
        self.index += len(self.line[self.byte:byte_offset].decode("cp932", "replace"))
        self.byte = byte_offset
        return self.index
