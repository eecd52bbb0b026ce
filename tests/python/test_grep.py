"""vorlex.grep: the files it searches, their order, and its errors."""
import errno
import os

import pytest

import vorlex


def test_recursive_search_in_name_order(tree):
    # A folder's files by name, then its folders by name.
    hits = list(vorlex.grep("港町", tree, recursive=True))
    assert [os.path.relpath(h.path, tree) for h in hits] == [
        "d0/f00.txt", "d0/f12.txt", "d0/e0/f06.txt", "d0/e1/f03.txt", "d0/e1/f09.txt",
        "d1/f04.txt", "d1/e0/f10.txt", "d1/e1/f01.txt", "d1/e1/f07.txt", "d1/e1/f13.txt",
        "d2/f08.txt", "d2/e0/f02.txt", "d2/e1/f05.txt", "d2/e1/f11.txt"]
    assert {h.line for h in hits} == {"港町図書館"}


def test_files_in_the_order_given(tree):
    files = sorted(str(p) for p in tree.rglob("*.txt"))
    backwards = list(reversed(files))
    hits = list(vorlex.grep("港町", backwards, jobs=3))
    assert [h.path for h in hits] == backwards


def test_a_single_path_and_the_folds(tree):
    f = next(tree.rglob("f03.txt"))
    hits = list(vorlex.grep("harbor", f, ignore_case=True, width=True, only_matching=True))
    assert [h.line[h.start:h.end] for h in hits][-2:] == ["ＨＡＲＢＯＲ", "ｈａｒｂｏｒ"]


def test_a_folder_without_recursive(tree):
    with pytest.raises(IsADirectoryError) as caught:
        vorlex.grep("港", tree)
    assert caught.value.errno == errno.EISDIR


def test_a_missing_file_fails_in_its_turn(tree):
    good = str(next(tree.rglob("f01.txt")))
    hits = vorlex.grep("港町", [good, str(tree / "missing.txt"), good], jobs=2)
    assert next(hits).path == good
    with pytest.raises(FileNotFoundError):
        next(hits)


def test_bad_terms_fail_at_once(tree):
    with pytest.raises(ValueError):
        vorlex.grep("😀", tree, recursive=True)
    with pytest.raises(ValueError):
        vorlex.grep("港", tree, recursive=True, jobs=0)
