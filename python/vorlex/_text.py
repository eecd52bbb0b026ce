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


def str_offset(line: str, byte_offset: int) -> int:
    """The index in line of the character whose CP932 form (as to_cp932 makes it) starts
    at byte_offset; a byte inside a character counts as that character."""
    if line.isascii():
        return min(byte_offset, len(line))
    low, high = 0, len(line)
    while low < high:  # the first index whose prefix is at least byte_offset bytes long
        middle = (low + high) // 2
        if len(to_cp932(line[:middle])) < byte_offset:
            low = middle + 1
        else:
            high = middle
    if low > 0 and len(to_cp932(line[:low])) > byte_offset:
        low -= 1
    return low
