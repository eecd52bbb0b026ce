"""Searcher's selection keywords (word, line, invert, before, after, max_count,
binary_files): what the library hands on across the chunks a large input is searched in,
through grep too, and the keywords' errors."""
import pytest

import vorlex
from vorlex import _searcher


def shown(hits):
    return [(h.kind, h.line_number, h.line[h.start:h.end]) for h in hits]


def test_context_and_the_maximum_count_span_the_chunks(monkeypatch, tmp_path):
    lines = [f"{i} 灯台" if i % 50 == 0 else f"{i} 海" for i in range(1, 2001)]
    text = "\n".join(lines) + "\n"
    path = tmp_path / "long.txt"
    path.write_bytes(text.encode("cp932"))
    s = vorlex.Searcher("灯台", before=1, after=1, max_count=30)
    whole = list(s.search_file(path))
    assert [h.line_number for h in whole if h.kind == "selected"] == list(range(50, 1501, 50))
    assert sum(h.kind == "break" for h in whole) == 29
    assert whole[0] == vorlex.Hit(str(path), 49, "49 海", 0, 0, "context")
    assert whole[-1].kind == "context" and whole[-1].line_number == 1501
    for chunk in (100, 1000, 7777):  # the selection does not start afresh in each chunk
        monkeypatch.setattr(_searcher, "CHUNK_SIZE", chunk)
        assert list(s.search_file(path)) == whole
        assert [h[1:] for h in s.search_text(text)] == [h[1:] for h in whole]
        assert list(s.file_hits(path)) == whole


def test_each_keyword():
    text = "cat\nconcat\nthe cat sat\nCAT\ndog\n"
    cases = [
        ({"word": True}, [("selected", 1, "cat"), ("selected", 3, "cat")]),
        ({"line": True, "ignore_case": True}, [("selected", 1, "cat"), ("selected", 4, "CAT")]),
        ({"invert": True}, [("selected", 4, ""), ("selected", 5, "")]),
        ({"max_count": 1}, [("selected", 1, "cat")]),
        ({"max_count": 0}, []),
        ({"word": True, "after": 0}, [("selected", 1, "cat"), ("break", 0, ""),
                                      ("selected", 3, "cat")]),
        ({"line": True, "before": 1, "after": 1},
         [("selected", 1, "cat"), ("context", 2, "")]),  # concat is no whole line
    ]
    for keywords, expected in cases:
        assert shown(vorlex.Searcher("cat", **keywords).search_text(text)) == expected, keywords


def test_binary_files():
    data = b"text cat\nmore cat\0\nlast cat\n"
    hits = lambda **k: shown(vorlex.Searcher("cat", **k).search_bytes(data))  # noqa: E731
    assert hits() == [("selected", 1, "cat"), ("selected", 2, "cat"), ("selected", 3, "cat")]
    # The binary part begins with the block that holds the zero byte: here all of it.
    assert hits(binary_files="binary") == [("binary", 1, "")]
    assert hits(binary_files="without-match") == [("binary", 1, "")]
    late = b"cat\n" + b"x" * (1 << 17) + b"\n\0cat\n"
    assert shown(vorlex.Searcher("cat", binary_files="binary").search_bytes(late)) == [
        ("selected", 1, "cat"), ("binary", 4, "")]  # a zero byte there ends a line


def test_grep_takes_the_same_keywords(tree):
    plain = list(vorlex.grep("港町", tree, recursive=True))
    inverted = list(vorlex.grep("港町", tree, recursive=True, invert=True, max_count=2))
    assert plain and all(h.kind == "selected" for h in plain)
    assert len(inverted) == 2 * len({h.path for h in plain})
    assert not any("港町" in h.line for h in inverted)
    around = list(vorlex.grep("港町", tree, recursive=True, before=1))
    assert [h for h in around if h.kind == "selected"] == plain
    assert sum(h.kind == "context" for h in around) == len(plain)


@pytest.mark.parametrize("keywords,error", [
    ({"before": -1}, ValueError),
    ({"after": 1.5}, TypeError),
    ({"max_count": True}, TypeError),
    ({"binary_files": "skip"}, ValueError),
    ({"context": 2}, TypeError),
])
def test_bad_keywords(keywords, error):
    with pytest.raises(error):
        vorlex.Searcher("x", **keywords)
