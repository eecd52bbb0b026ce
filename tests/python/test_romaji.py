"""romaji=True: a romaji term finds its kana in every form, its full-width form and, with
Debian's skkdic installed, its dictionary words; the refusals."""
import os

import pytest

import vorlex

TEXT = "本文 けんさく\n本文 ケンサク\n本文 ｹﾝｻｸ\n本文 ｋｅｎｓａｋｕ\n本文 検索\n本文 タと\n本文 none\n"
DICTIONARY = os.path.exists("/usr/share/skk/SKK-JISYO.L")


@pytest.fixture(autouse=True)
def own_cache(tmp_path, monkeypatch):
    """The reading index is cached in a folder of the test's own."""
    monkeypatch.setenv("XDG_CACHE_HOME", str(tmp_path / "cache"))


def test_romaji_terms_find_their_kana_and_words():
    hits = list(vorlex.Searcher(["kensaku", "tato"], romaji=True, only_matching=True)
                .search_text(TEXT))
    found = [(h.line_number, h.line[h.start:h.end]) for h in hits]
    want = [(1, "けんさく"), (2, "ケンサク"), (3, "ｹﾝｻｸ"), (4, "ｋｅｎｓａｋｕ")]
    if DICTIONARY:
        want.append((5, "検索"))
    want.append((6, "タと"))
    assert found == want


def test_without_romaji_the_term_is_itself():
    assert list(vorlex.Searcher("kensaku").search_text(TEXT)) == []


def test_refusals():
    with pytest.raises(ValueError):
        vorlex.Searcher("kensaku", romaji=True, pattern=True)
    with pytest.raises(vorlex.TermError) as refused:
        vorlex.Searcher(["abc", "nna" * 12], romaji=True)
    assert refused.value.limit == "romaji expansion"
    assert refused.value.term == 1
    assert refused.value.bound == 2000
