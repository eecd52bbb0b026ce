"""Reading the library's handed-on lines: a file's lines read together give what reading
each line on its own gives, whether their texts and matches lie in one block or apart."""
import ctypes

import pytest

from vorlex import _library as L
from vorlex._text import CharIndex


def _buffer(data: bytes):
    keep = ctypes.create_string_buffer(data, len(data) or 1)
    return keep, ctypes.addressof(keep)


def _spans(pairs):
    return b"".join(L._SPAN_LAYOUT.pack(o, n, 0) for o, n in pairs)


# kind, number, text (None: no text), matches
LINES = [
    (L.LINE_SELECTED, 3, "港町の図書館".encode(), [(0, 6)]),
    (L.LINE_CONTEXT, 4, b"", []),
    (L.LINE_BREAK, 0, None, []),
    (L.LINE_SELECTED, 9, "abc 港町 港町\r".encode(), [(4, 6), (11, 6)]),
    (L.LINE_SELECTED, 10, b"no match, inverted", []),
    (L.LINE_BINARY, 12, None, []),
]


@pytest.mark.parametrize("texts_together", [True, False])
@pytest.mark.parametrize("spans_together", [True, False])
def test_lines_read_together_equal_lines_read_one_by_one(texts_together, spans_together):
    keep = []

    def place(parts, together):
        """The address of each part, in one block or each in a buffer of its own (with a
        gap before it, so that no two are adjacent)."""
        if together:
            block, base = _buffer(b"".join(parts))
            keep.append(block)
            at, out = base, []
            for p in parts:
                out.append(at)
                at += len(p)
            return out
        out = []
        for p in parts:
            block, base = _buffer(b"gap!" + p)
            keep.append(block)
            out.append(base + 4)
        return out

    text_at = place([t or b"" for _, _, t, _ in LINES], texts_together)
    span_at = place([_spans(m) for _, _, _, m in LINES], spans_together)
    packed = b"".join(
        L._LINE_LAYOUT.pack(kind, number, 0, text_at[i] if text is not None else 0,
                            len(text or b""), len(matches), span_at[i] if matches else 0)
        for i, (kind, number, text, matches) in enumerate(LINES))
    block, address = _buffer(packed)
    size = L._LINE_LAYOUT.size
    one_by_one = [L.unpack_line(address + i * size) for i in range(len(LINES))]
    assert one_by_one == [(k, n, t or b"", m) for k, n, t, m in LINES]
    assert L.unpack_lines(address, len(LINES)) == one_by_one
    assert L.unpack_lines(address, 0) == []


def _in_characters(lines):
    """lines with their matches' byte offsets and lengths turned into characters of the
    text decoded with errors="replace", as VORLEX_WALK_CHARACTER_SPANS gives them."""
    out = []
    for kind, number, text, matches in lines:
        index = CharIndex(text or b"")
        spans = []
        for offset, size in matches:
            start = index.at(offset)
            spans.append((start, index.at(offset + size) - start))
        out.append((kind, number, text, spans))
    return out


def _file_block(lines):
    """lines (kind, number, text, matches) laid out as the library lays out a file's lines
    at its end: the records, the texts each followed by a line feed, the matches; the
    buffers kept and the records' address."""
    texts = b"".join(t + b"\n" for _, _, t, _ in lines if t is not None)
    spans = b"".join(_spans(m) for _, _, _, m in lines)
    keep_texts, text_base = _buffer(texts)
    keep_spans, span_base = _buffer(spans)
    records, at_text, at_span = [], text_base, span_base
    for kind, number, text, matches in lines:
        records.append(L._LINE_LAYOUT.pack(kind, number, 0, at_text if text is not None else 0,
                                           len(text or b""), len(matches),
                                           at_span if matches else 0))
        if text is not None:
            at_text += len(text) + 1
        at_span += len(matches) * L._SPAN_SIZE
    keep_records, address = _buffer(b"".join(records))
    return (keep_texts, keep_spans, keep_records), address


# Files whose lines each have one match (made over whole blocks) and files of other
# lines (made one by one), their matches in bytes and then in characters: bytes that are
# no UTF-8 before, in and after the match and at the line's end, a CR before the line
# feed (in the match too), an empty match, several matches on a line.
FILES = [
    [(L.LINE_SELECTED, 3, "港町の図書館".encode(), [(0, 6)]),
     (L.LINE_CONTEXT, 4, "a 港町".encode(), [(2, 6)]),
     (L.LINE_SELECTED, 5, b"x\xff\xfe " + "港町".encode() + b" \xe6\xb8", [(4, 6)])],
    [(L.LINE_SELECTED, 1, b"\xe6\xb8 \xe6\xb8\xaf", [(3, 3)]),
     (L.LINE_SELECTED, 2, b"ab\xc3", [(2, 1)]),
     (L.LINE_SELECTED, 7, b"tail \xf0\x9f\x98", [(0, 4)]),
     (L.LINE_SELECTED, 8, "港町\r".encode(), [(0, 6)]),
     (L.LINE_SELECTED, 9, "港町\r".encode(), [(3, 4)]),
     (L.LINE_CONTEXT, 10, b"\r", [(0, 0)]),
     (L.LINE_SELECTED, 11, b"", [(0, 0)])],
    [(L.LINE_SELECTED, 3, "港町".encode(), [(0, 6)])],
    LINES,
    [(L.LINE_SELECTED, 1, "港町 港町".encode(), [(0, 6), (7, 6)]),
     (L.LINE_CONTEXT, 2, b"plain", [])],
]


@pytest.mark.parametrize("lines", FILES)
def test_a_files_hits_from_blocks_in_characters_equal_those_from_bytes(lines):
    from vorlex._grep import _file_hits
    from vorlex._searcher import _utf8_hits

    keep, address = _file_block(lines)
    assert L.unpack_lines(address, len(lines)) == [(k, n, t or b"", m) for k, n, t, m in lines]
    expected = _utf8_hits(L.unpack_lines(address, len(lines)), 0, "f")
    assert len(expected) >= len(lines) - 2
    keep, address = _file_block(_in_characters(lines))
    assert _file_hits("f", address, len(lines)) == expected
