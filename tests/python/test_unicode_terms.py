"""Terms of any character: what CP932 lacks is searched for in every encoding, as one
character to both dialects, and the library tells each file's encoding."""
import codecs

import pytest

import vorlex
from vorlex import _searcher

LINES = ["前置き", "絵😀字と𠮷野家", "〓だけの行", "港の灯台"]
TEXT = "\n".join(LINES) + "\n"

ENCODED = {
    "utf-8": TEXT.encode("utf-8"),
    "utf-8-bom": codecs.BOM_UTF8 + TEXT.encode("utf-8"),
    "utf-16-le-bom": codecs.BOM_UTF16_LE + TEXT.encode("utf-16-le"),
    "utf-16-be-bom": codecs.BOM_UTF16_BE + TEXT.encode("utf-16-be"),
}


def matched(hits):
    return [(h.line_number, h.line[h.start:h.end]) for h in hits]


SEARCHES = [
    ("😀", {}, [(2, "😀")]),
    ("𠮷野", {}, [(2, "𠮷野")]),
    ("絵.字", {"pattern": True}, [(2, "絵😀字")]),
    (".野家", {"pattern": True}, [(2, "𠮷野家")]),
    ("[😀]字", {"pattern": True}, [(2, "😀字")]),
    ("〓", {}, [(3, "〓")]),
]


@pytest.mark.parametrize("name", sorted(ENCODED))
@pytest.mark.parametrize("term,keywords,expected", SEARCHES)
def test_characters_cp932_lacks_in_every_encoding(tmp_path, name, term, keywords, expected):
    p = tmp_path / f"{name}.txt"
    p.write_bytes(ENCODED[name])
    s = vorlex.Searcher(term, only_matching=True, **keywords)
    assert matched(s.copy().search_file(p)) == expected
    assert matched(s.copy().file_hits(p)) == expected
    assert matched(s.copy().search_bytes(ENCODED[name], encoding="auto")) == expected
    assert matched(s.copy().search_text(TEXT)) == expected


def test_the_hit_lines_are_the_files_lines(tmp_path):
    p = tmp_path / "t.txt"
    p.write_bytes(ENCODED["utf-16-le-bom"])
    hits = list(vorlex.Searcher(["😀", "灯台"]).search_file(p))
    assert [(h.line_number, h.line) for h in hits] == [(2, LINES[1]), (4, LINES[3])]


@pytest.mark.parametrize("encoding", ["euc-jp", "iso-2022-jp"])
def test_euc_jp_and_iso_2022_jp(tmp_path, encoding):
    p = tmp_path / "old.txt"
    p.write_bytes("前置きの行です。\n第一章　港の灯台と〓の話\n".encode(encoding))
    s = vorlex.Searcher(["😀", "灯台"])
    for named in ("auto", encoding):
        assert matched(s.copy().search_file(p, encoding=named)) == [(2, "灯台")]
        assert matched(s.copy().file_hits(p, encoding=named)) == [(2, "灯台")]
    assert matched(vorlex.Searcher("〓").search_file(p)) == [(2, "〓")]


def test_an_encoding_only_python_reads(tmp_path):
    p = tmp_path / "gb.txt"
    p.write_bytes("前言\n港口的灯塔\n".encode("gb18030"))
    assert matched(vorlex.Searcher(["😀", "灯塔"]).search_file(p, encoding="gb18030")) == [
        (2, "灯塔")]


def test_utf16_in_small_chunks(monkeypatch, tmp_path):
    # Chunks of a UTF-16 file end after a whole line-feed unit, never inside one.
    p = tmp_path / "long16.txt"
    p.write_bytes(codecs.BOM_UTF16_LE + ("x" * 333 + "\n" + TEXT).encode("utf-16-le") * 300)
    s = vorlex.Searcher("😀")
    whole = [(h.line_number, h.line) for h in s.copy().search_file(p)]
    assert len(whole) == 300
    monkeypatch.setattr(_searcher, "CHUNK_SIZE", 1001)
    assert [(h.line_number, h.line) for h in s.copy().search_file(p)] == whole
    data = p.read_bytes()
    assert [(h.line_number, h.line) for h in s.copy().search_bytes(data, "utf-16")] == whole


def test_utf8_past_an_ascii_beginning(tmp_path):
    p = tmp_path / "late.txt"
    p.write_bytes(b"x" * 100000 + "\n絵😀字\n".encode("utf-8"))
    assert matched(vorlex.Searcher("😀").search_file(p)) == [(2, "😀")]
    assert matched(vorlex.Searcher("😀").file_hits(p)) == [(2, "😀")]
