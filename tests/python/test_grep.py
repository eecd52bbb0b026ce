"""vorlex.grep: the files it searches, their order, and its errors."""
import errno
import os
import subprocess
import sys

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
        vorlex.grep("\ud800", tree, recursive=True)
    with pytest.raises(ValueError):
        vorlex.grep("港", tree, recursive=True, jobs=0)


def test_a_fifo_in_the_tree_is_passed_over(tree):
    # In a process of its own: a walk that opened the FIFO would wait for ever.
    os.mkfifo(tree / "d1" / "e0" / "a-fifo.txt")
    script = ("import sys, vorlex; "
              "print(len(list(vorlex.grep('港町', sys.argv[1], recursive=True))))")
    try:
        run = subprocess.run([sys.executable, "-c", script, str(tree)], capture_output=True,
                             timeout=60)
    except subprocess.TimeoutExpired:
        pytest.fail("the walk waits on the FIFO")
    assert (run.returncode, run.stdout) == (0, b"14\n"), run.stderr


def test_links_in_the_tree(tree):
    os.symlink("f04.txt", tree / "d1" / "link.txt")
    os.symlink("nowhere.txt", tree / "d1" / "nowhere-link.txt")
    os.symlink("e0", tree / "d1" / "folder-link")
    hits = vorlex.grep("港町", tree / "d1", recursive=True)
    assert [os.path.basename(next(hits).path) for _ in range(2)] == ["f04.txt", "link.txt"]
    with pytest.raises(FileNotFoundError):  # the dangling link, in its turn
        next(hits)


def test_an_unreadable_folder_raises_at_once(tree, monkeypatch):
    locked = tree / "d1" / "e1"
    locked.chmod(0)
    try:
        if os.geteuid() == 0:  # root reads any folder: the system's refusal is made here
            real = os.scandir

            def refusing(path="."):
                if os.fsdecode(path) == str(locked):
                    raise PermissionError(errno.EACCES, os.strerror(errno.EACCES), str(locked))
                return real(path)

            monkeypatch.setattr(os, "scandir", refusing)
        with pytest.raises(PermissionError) as caught:
            vorlex.grep("港町", tree, recursive=True)
        assert caught.value.filename == str(locked)
    finally:
        locked.chmod(0o755)


@pytest.mark.parametrize("terms", [["abc", "x\x00y", "def"], "abc\nx\x00y\ndef", ["\x00"]])
def test_a_zero_character_in_the_terms_is_refused(terms):
    with pytest.raises(ValueError, match="zero character"):
        vorlex.Searcher(terms)
