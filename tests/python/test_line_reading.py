"""Reading the library's handed-on lines: a file's lines read together give what reading
each line on its own gives, whether their texts and matches lie in one block or apart."""
import ctypes

import pytest

from vorlex import _library as L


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
