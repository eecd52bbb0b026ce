"""vorlex.Searcher: its hits on files in every encoding, on str and on bytes, every
fold, both dialects and both hit forms, and every error."""
import errno
import os
import shutil
import subprocess
from pathlib import Path

import pytest

import vorlex
from vorlex import _searcher

from conftest import TEXT, TEXT_LINES


def spans(hits):
    """(line number, line, matched text) of each hit."""
    return [(h.line_number, h.line, h.line[h.start:h.end]) for h in hits]


def test_the_same_hits_in_every_encoding(text_files):
    s = vorlex.Searcher(["灯台", "abc"])
    expected = spans(s.copy().search_text(TEXT))
    assert [m for _, _, m in expected] == ["abc", "灯台", "灯台"]
    assert [n for n, _, _ in expected] == [4, 5, 6]
    for name, path in text_files.items():
        hits = list(s.copy().search_file(path))
        assert {h.path for h in hits} == {str(path)}, name
        got = spans(hits)
        if name == "cp932":
            # The one character CP932 has no form for was written as '?'.
            got = [(n, line.replace("?", "😀"), m) for n, line, m in got]
        assert got == expected, name


def test_lines_keep_no_line_end_and_count_from_one():
    hits = list(vorlex.Searcher("行").search_text("一行目\r\n二行目\n\n最後の行"))
    assert [(h.line_number, h.line) for h in hits] == [(1, "一行目"), (2, "二行目"), (4, "最後の行")]


@pytest.mark.parametrize("encoding", ["cp932", "shift_jis", "utf-8", "utf-8-sig", "utf-16"])
def test_encoding_named(tmp_path, encoding):
    p = tmp_path / "t.txt"
    p.write_bytes("前置き\n港の灯台\n".encode(encoding))
    hits = list(vorlex.Searcher("灯台").search_file(p, encoding=encoding))
    assert spans(hits) == [(2, "港の灯台", "灯台")]


def test_a_wrong_encoding_gives_replacement_characters_not_an_error(text_files):
    hits = list(vorlex.Searcher("abc").search_file(text_files["cp932"], encoding="utf-8"))
    assert len(hits) == 1 and "\ufffd" in hits[0].line


def test_auto_takes_ascii_and_invalid_utf8_as_cp932(tmp_path):
    ascii_file = tmp_path / "a.txt"
    ascii_file.write_bytes(b"plain ascii\nmore abc\n")
    assert spans(vorlex.Searcher("abc").search_file(ascii_file)) == [(2, "more abc", "abc")]
    sjis = tmp_path / "s.txt"
    sjis.write_bytes(b"x" * 100000 + "\n港の灯台\n".encode("cp932"))
    assert spans(vorlex.Searcher("灯台").search_file(sjis)) == [(2, "港の灯台", "灯台")]


FOLDS = [
    # keywords, term, a line it finds only with them
    ({"ignore_case": True}, "abc", "xxABCxx", "ABC"),
    ({"width": True}, "ABC", "全角のＡＢＣ", "ＡＢＣ"),
    ({"width": True}, "カタカナ", "ｶﾀｶﾅで書く", "ｶﾀｶﾅ"),
    ({"kana": True}, "かな", "カタカナのカナ", "カナ"),
    ({"digits": True}, "0123", "電話は０１２３", "０１２３"),
    ({"flags": vorlex.FOLD_TOKATA}, "かな", "カタカナのカナ", "カナ"),
    ({"flags": vorlex.FOLD_TOUPPER}, "abc", "xABC", "ABC"),
    ({"flags": vorlex.FOLD_TOWIDE}, "ｶﾅ", "カナ", "カナ"),
    ({"ignore_case": True, "width": True}, "abc", "ＡＢＣ", "ＡＢＣ"),
]


@pytest.mark.parametrize("keywords,term,line,match", FOLDS)
def test_every_fold(keywords, term, line, match):
    text = f"nothing here\n{line}\n"
    assert list(vorlex.Searcher(term).search_text(text)) == []
    for pattern in (False, True):
        hits = list(vorlex.Searcher(term, pattern=pattern, **keywords).search_text(text))
        assert spans(hits) == [(2, line, match)], (keywords, pattern)


def test_width_is_the_composing_width_fold():
    assert vorlex.Searcher("x", width=True).flags == vorlex.FOLD_COMPOSING_WIDTH
    text = "ﾃﾞｰﾀ\nデータ\nﾃ\nバス\nパス\n"
    hits = list(vorlex.Searcher("データ", width=True).search_text(text))
    assert [(h.line_number, h.line[h.start:h.end]) for h in hits] == [(1, "ﾃﾞｰﾀ"), (2, "データ")]
    # A composed pair is one character: ﾃ alone is not inside ﾃﾞ, and バス is not パス.
    assert [h.line_number for h in vorlex.Searcher("ﾃ", width=True).search_text(text)] == [3]
    assert [h.line_number for h in vorlex.Searcher("バス", width=True).search_text(text)] == [4]
    # Hiragana stay hiragana unless the kana fold is asked for too.
    assert list(vorlex.Searcher("でーた", width=True).search_text(text)) == []
    assert len(list(vorlex.Searcher("でーた", width=True, kana=True).search_text(text))) == 2


def test_dialects_and_hit_forms():
    text = "第一章と第二章\n第.章\n"
    assert spans(vorlex.Searcher("第.章").search_text(text)) == [(2, "第.章", "第.章")]
    assert spans(vorlex.Searcher("第.章", pattern=True).search_text(text)) == [
        (1, "第一章と第二章", "第一章"), (2, "第.章", "第.章")]
    assert spans(vorlex.Searcher("第.章", pattern=True, only_matching=True).search_text(text)) == [
        (1, "第一章と第二章", "第一章"), (1, "第一章と第二章", "第二章"), (2, "第.章", "第.章")]
    assert spans(vorlex.Searcher("章", only_matching=True).search_text(text)) == [
        (1, "第一章と第二章", "章"), (1, "第一章と第二章", "章"), (2, "第.章", "章")]
    # Parts joined by '&' and a line anchor: the match runs from the first part to the last.
    assert spans(vorlex.Searcher("^第&二", pattern=True).search_text(text)) == [
        (1, "第一章と第二章", "第一章と第二")]


def line_numbers(searcher, text):
    return [h.line_number for h in searcher.search_text(text)]


def test_terms_are_searched_for_as_written():
    text = '港\n灯台\n海\n港 町\n"引用"\nCR行\r\n灯台　 \n'
    assert line_numbers(vorlex.Searcher("港\n海"), text) == [1, 3, 4]
    assert line_numbers(vorlex.Searcher(["港", "海"]), text) == [1, 3, 4]
    # Blanks, quotes and a CR are characters of a term: nothing is trimmed.
    assert line_numbers(vorlex.Searcher("港 "), text) == [4]
    assert line_numbers(vorlex.Searcher('"'), text) == [5]
    assert line_numbers(vorlex.Searcher(["行\r"]), text) == [6]
    assert line_numbers(vorlex.Searcher("灯台　 "), text) == [7]
    assert vorlex.Searcher("灯台　 ").term_count == 1
    # A str is cut as a words file: its last line feed ends its last term.
    assert vorlex.Searcher("港\n").term_count == 1
    assert vorlex.Searcher("港\r\n海").term_count == 2
    # An empty term matches every line, as grep's does.
    assert line_numbers(vorlex.Searcher("港\n\n"), text) == [1, 2, 3, 4, 5, 6, 7]
    assert line_numbers(vorlex.Searcher(["", "海"]), text) == [1, 2, 3, 4, 5, 6, 7]


def test_any_number_of_terms_as_grep_finds_them(tmp_path):
    grep = shutil.which("grep")
    if not grep:
        pytest.skip("grep is the reference")
    terms = [f"w{i * 7919 % 100003};" for i in range(10001)]
    terms += ["港 ", '"引用"', "　", "x" * 5000]
    lines = [f"{i}行目 w{i * 37}; と w{i * 37 + 1}" for i in range(4000)]
    lines += ["港 町", "港町", '"引用"です', "全角　空白", "x" * 6000, terms[10000]]
    text = "\n".join(lines) + "\n"
    (tmp_path / "terms").write_text("\n".join(terms) + "\n", encoding="utf-8")
    (tmp_path / "text").write_text(text, encoding="utf-8")
    out = subprocess.run([grep, "-F", "-n", "-f", "terms", "text"], cwd=tmp_path,
                         capture_output=True, env={"LC_ALL": "C"}, check=True).stdout
    expected = sorted({int(line.split(b":", 1)[0]) for line in out.splitlines()})
    s = vorlex.Searcher(terms)
    assert s.term_count == 10005
    hits = list(s.search_file(tmp_path / "text"))
    assert sorted({h.line_number for h in hits}) == expected
    assert len(expected) > 10


def test_characters_without_a_cp932_form_keep_the_offsets():
    hits = list(vorlex.Searcher("abc").search_text("x😀¥abc😀"))
    assert spans(hits) == [(1, "x😀¥abc😀", "abc")]
    assert hits[0].start == 3


def test_search_bytes():
    data = "一行目\r\n港の灯台\n灯台".encode("cp932")
    hits = list(vorlex.Searcher("灯台").search_bytes(data))
    assert spans(hits) == [(2, "港の灯台", "灯台"), (3, "灯台", "灯台")]
    assert hits[0].path is None
    assert spans(vorlex.Searcher("灯台").search_bytes(bytearray(data))) == spans(hits)
    assert spans(vorlex.Searcher("灯台").search_bytes(memoryview(data))) == spans(hits)
    # Bytes that are no CP932 character: the line shows U+FFFD, the offsets still fit.
    odd = list(vorlex.Searcher("abc").search_bytes(b"\x81\x20\xff abc\n"))
    assert spans(odd) == [(1, "\ufffd \ufffd abc", "abc")]


@pytest.mark.parametrize("chunk", [16, 100, 4097])
def test_chunks_of_any_size_give_the_same_hits(monkeypatch, text_files, chunk):
    # Pieces of the input end at line feeds; a line longer than a piece is kept whole.
    terms = [("灯台", False), ("*台", True), ("第.章&灯", True), ("abc", False)]
    for term, pattern in terms:
        for only in (False, True):
            s = vorlex.Searcher(term, pattern=pattern, only_matching=only)
            whole = {name: list(s.copy().search_file(p)) for name, p in text_files.items()}
            text = list(s.copy().search_text(TEXT))
            data = list(s.copy().search_bytes(text_files["cp932"].read_bytes()))
            with monkeypatch.context() as m:
                m.setattr(_searcher, "CHUNK_SIZE", chunk)
                for name, p in text_files.items():
                    assert list(s.copy().search_file(p)) == whole[name], (term, name)
                assert list(s.copy().search_text(TEXT)) == text
                assert list(s.copy().search_bytes(text_files["cp932"].read_bytes())) == data


def test_a_long_line_in_whole():
    line = TEXT_LINES[5]
    hits = list(vorlex.Searcher("灯台").search_text(line))
    assert spans(hits) == [(1, line, "灯台")] and hits[0].start == 9000


def test_hits_are_taken_as_the_file_is_read(tmp_path, monkeypatch):
    p = tmp_path / "big.txt"
    p.write_bytes(("港の灯台\n" * 10000).encode("cp932"))
    monkeypatch.setattr(_searcher, "CHUNK_SIZE", 1024)
    it = vorlex.Searcher("灯台").search_file(p)
    first = next(it)
    assert first.line_number == 1
    it.close()  # the file is closed with the iterator
    assert sum(1 for _ in vorlex.Searcher("灯台").search_file(p)) == 10000


ERRORS = [
    ("missing", lambda d: d / "none.txt", FileNotFoundError, errno.ENOENT),
    ("a folder", lambda d: d, IsADirectoryError, errno.EISDIR),
    ("below a file", lambda d: d / "f.txt" / "x", NotADirectoryError, errno.ENOTDIR),
]


@pytest.mark.parametrize("name,path,error,code", ERRORS)
def test_files_that_cannot_be_read(tmp_path, name, path, error, code):
    (tmp_path / "f.txt").write_text("abc")
    with pytest.raises(error) as caught:
        vorlex.Searcher("abc").search_file(path(tmp_path))
    assert isinstance(caught.value, OSError)
    assert caught.value.errno == code


@pytest.mark.skipif(os.geteuid() == 0, reason="root reads any file")
def test_a_file_without_read_permission(tmp_path):
    p = tmp_path / "locked.txt"
    p.write_text("abc")
    p.chmod(0)
    with pytest.raises(PermissionError):
        vorlex.Searcher("abc").search_file(p)


@pytest.mark.skipif(not Path("/proc/self/mem").exists(), reason="needs Linux's /proc")
def test_a_file_that_fails_while_it_is_read():
    with pytest.raises(OSError) as caught:
        list(vorlex.Searcher("abc").search_file("/proc/self/mem", encoding="cp932"))
    assert caught.value.errno == errno.EIO


BAD_TERMS = [
    ("a lone surrogate", "\ud800", {}, ValueError, "surrogate"),
    ("a lone surrogate in a list", ["ok", "\udfff"], {}, ValueError, "surrogate"),
    ("empty", "", {}, ValueError, "no search terms"),
    ("no terms in a list", [], {}, ValueError, "no search terms"),
    ("a line break in a list's term", ["港\n海"], {}, ValueError, "line break"),
    ("a zero character in a pattern", "a\0b", {"pattern": True}, ValueError, "zero character"),
    ("unclosed class", "[abc", {"pattern": True}, ValueError, "pattern"),
    ("a lone backslash at the end", "abc\\", {"pattern": True}, ValueError, "pattern"),
    ("a pattern of 256 bytes", "a" * 256, {"pattern": True}, ValueError, "255 bytes"),
    ("61 patterns", [f"p{i}" for i in range(61)], {"pattern": True}, ValueError,
     "more than 60 patterns"),
    ("unknown flag bits", "abc", {"flags": 0x80}, ValueError, "flags"),
    ("flags and folds", "abc", {"flags": 1, "kana": True}, TypeError, "flags"),
    ("a term that is no str", [b"abc"], {}, TypeError, "str"),
    ("bytes for terms", b"abc", {}, TypeError, "str"),
    ("an encoding Python does not know", "abc", {"encoding": "no-such-codec"}, LookupError,
     "no-such-codec"),
]


@pytest.mark.parametrize("name,terms,keywords,error,text", BAD_TERMS)
def test_bad_terms(name, terms, keywords, error, text):
    with pytest.raises(error, match=text):
        vorlex.Searcher(terms, **keywords)


def test_the_same_words_as_literal_terms_are_fine():
    assert vorlex.Searcher("[abc\nabc\\").term_count == 2
    assert vorlex.Searcher(["a"] * 61 + ["港" * 20000]).term_count == 62


@pytest.mark.parametrize("terms,keywords,term,limit,bound", [
    (["ok", "a\nb"], {}, 1, "line break", 0),
    (["ok", "ok", "x\ud800"], {}, 2, "lone surrogate", 0),
    (["ok", "[ab"], {"pattern": True}, 1, "malformed pattern", 0),
    (["", "ok", "a" * 256], {"pattern": True}, 2, "pattern bytes", 255),
    (["&".join("x" * 61)], {"pattern": True}, 0, "pattern parts", 60),
    ([f"p{i}" for i in range(61)], {"pattern": True}, 60, "pattern count", 60),
])
def test_a_term_error_names_the_term_and_the_limit(terms, keywords, term, limit, bound):
    with pytest.raises(vorlex.TermError) as caught:
        vorlex.Searcher(terms, **keywords)
    assert (caught.value.term, caught.value.limit, caught.value.bound) == (term, limit, bound)


def test_an_unknown_encoding(text_files):
    with pytest.raises(LookupError):
        vorlex.Searcher("abc").search_file(text_files["utf-8"], encoding="no-such-codec")


def test_search_text_takes_str_only():
    with pytest.raises(TypeError):
        vorlex.Searcher("abc").search_text(b"abc")


def test_file_hits_are_the_hits_of_search_file(text_files, tree):
    for terms, keywords in [("灯台", {}), ("harbor", {"ignore_case": True, "width": True}),
                            ("*台", {"pattern": True, "only_matching": True})]:
        s = vorlex.Searcher(terms, **keywords)
        for p in list(text_files.values()) + sorted(tree.rglob("*.txt")):
            assert s.copy().file_hits(p) == list(s.copy().search_file(p)), (terms, p)


def test_file_hits_errors(tmp_path):
    s = vorlex.Searcher("abc")
    with pytest.raises(FileNotFoundError) as caught:
        s.file_hits(tmp_path / "none.txt", encoding="cp932")
    assert caught.value.filename == str(tmp_path / "none.txt")
    with pytest.raises(IsADirectoryError):
        s.file_hits(tmp_path)
    if Path("/proc/self/mem").exists():
        with pytest.raises(OSError) as caught:
            s.file_hits("/proc/self/mem", encoding="cp932")
        assert caught.value.errno == errno.EIO


class FailingFile:
    """A file that gives its bytes and then fails to read (as a disk that goes bad)."""

    def __init__(self, data, error):
        self.data, self.error, self.closed = data, error, False

    def read(self, n):
        piece, self.data = self.data[:n], self.data[n:]
        return piece

    def readinto(self, view):
        if not self.data:
            raise self.error
        n = min(len(view), len(self.data))
        view[:n] = self.data[:n]
        self.data = self.data[n:]
        return n

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.closed = True


@pytest.mark.parametrize("error", [OSError(errno.EIO, "I/O error"), KeyboardInterrupt()])
def test_a_read_that_fails_mid_file(monkeypatch, error):
    monkeypatch.setattr(_searcher, "CHUNK_SIZE", 1000)
    data = ("港の灯台\n" * 30000).encode("cp932")  # more than the two first reads
    f = FailingFile(data, error)
    hits = vorlex.Searcher("灯台")._file_chunks(f, f.read(_searcher.HEAD_SIZE), "x.txt", "CP932")
    taken = []
    with pytest.raises(type(error)):
        for h in hits:
            taken.append(h)
    # The chunks read before the failure gave their hits, in order, and the file was closed.
    assert [h.line_number for h in taken] == list(range(1, len(taken) + 1))
    assert f.closed


def test_the_offsets_of_many_hits_on_long_lines_against_str_find():
    # Each hit's str offsets are found from the offsets before it on its line; they must
    # be where str.find puts every occurrence, on lines of one- and two-byte characters
    # and characters CP932 lacks (searched as the geta mark), and a term of both sizes.
    import random
    rng = random.Random(23)
    alphabet = "aあｱ😀b漢 ｶ"
    for _ in range(40):
        lines = ["".join(rng.choice(alphabet) for _ in range(rng.randrange(0, 400)))
                 for _ in range(rng.randrange(1, 6))]
        text = "\n".join(lines)
        for term in ("a", "あ", "aあ", "漢ｱ", " b"):
            expected = []
            for number, line in enumerate(lines, 1):
                at = line.find(term)
                while at >= 0:
                    expected.append((number, at, at + len(term)))
                    at = line.find(term, at + len(term))
            s = vorlex.Searcher(term, only_matching=True)
            got = [(h.line_number, h.start, h.end) for h in s.search_text(text)]
            assert got == expected, (term, text)
            if "😀" not in text:
                data = text.encode("cp932")
                got = [(h.line_number, h.start, h.end) for h in s.search_bytes(data)]
                assert got == expected, (term, text)


def test_japanese_folds_are_keywords_from_one_table():
    names = {"sound_marks", "small_kana", "dashes", "middle_dots", "v_sounds", "variants",
             "iteration_marks", "japanese"}
    assert set(vorlex.JAPANESE_FOLDS) == names
    for name, bit in vorlex.JAPANESE_FOLDS.items():
        assert vorlex.Searcher("x", **{name: True}).flags == bit
    with pytest.raises(TypeError):
        vorlex.Searcher("x", sound_mark=True)
    with pytest.raises(TypeError):
        vorlex.Searcher("x", flags=0, variants=True)


def test_japanese_folds_hit_the_texts_own_characters():
    text = "名簿 髙橋\n佐々木\nヴァイオリン\nサ─バ\n"
    cases = [("高橋", {"variants": True}, "髙橋"), ("佐佐木", {"iteration_marks": True}, "佐々木"),
             ("バイオリン", {"v_sounds": True}, "ヴァイオリン"), ("サーバ", {"dashes": True}, "サ─バ"),
             ("さーば", {"japanese": True}, "サ─バ")]
    for term, folds, found in cases:
        hits = list(vorlex.Searcher(term, only_matching=True, **folds).search_text(text))
        assert [h.line[h.start:h.end] for h in hits] == [found], (term, folds)
