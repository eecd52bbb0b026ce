"""vorlex.grep: the files it searches, their order, and its errors."""
import errno
import json
import os
import subprocess
import sys

import pytest

import vorlex


def test_recursive_search_in_name_order(tree):
    # Each folder's entries by name, files and folders interleaved, as the command walks.
    hits = list(vorlex.grep("港町", tree, recursive=True))
    assert [os.path.relpath(h.path, tree) for h in hits] == [
        "d0/e0/f06.txt", "d0/e1/f03.txt", "d0/e1/f09.txt", "d0/f00.txt", "d0/f12.txt",
        "d1/e0/f10.txt", "d1/e1/f01.txt", "d1/e1/f07.txt", "d1/e1/f13.txt", "d1/f04.txt",
        "d2/e0/f02.txt", "d2/e1/f05.txt", "d2/e1/f11.txt", "d2/f08.txt"]
    assert {h.line for h in hits} == {"港町図書館"}
    assert list(vorlex.grep("港町", tree, recursive=True, jobs=1)) == hits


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
    # Passed over, as vorlex -r passes over them.
    names = [os.path.relpath(h.path, tree) for h in vorlex.grep("港町", tree / "d1",
                                                                  recursive=True)]
    assert names == ["d1/e0/f10.txt", "d1/e1/f01.txt", "d1/e1/f07.txt", "d1/e1/f13.txt",
                     "d1/f04.txt"]
    # Followed, as vorlex -R follows them: the dangling one is an error in its turn.
    problems = []
    names = [os.path.relpath(h.path, tree) for h in vorlex.grep(
        "港町", tree / "d1", recursive=True, follow_links=True, on_error=problems.append)]
    assert names == ["d1/e0/f10.txt", "d1/e1/f01.txt", "d1/e1/f07.txt", "d1/e1/f13.txt",
                     "d1/f04.txt", "d1/folder-link/f10.txt", "d1/link.txt"]
    assert [(p.errno, p.filename) for p in problems] == [
        (errno.ENOENT, str(tree / "d1" / "nowhere-link.txt"))]
    hits = vorlex.grep("港町", tree / "d1", recursive=True, follow_links=True)
    assert len([next(hits) for _ in range(7)]) == 7
    with pytest.raises(FileNotFoundError):  # without on_error, raised in its turn
        next(hits)


# The walk's rules on one tree, as the C API's tests and the command have them: hidden
# files, binary files, links that lead nowhere, loop or lead back up, a FIFO, and a
# folder that cannot be listed (walked by an unprivileged process: root lists any folder).
WALK_SCRIPT = r"""
import json, sys, warnings, vorlex
warnings.simplefilter("ignore")
out = []
for options in ({}, {"follow_links": True}, {"hidden": True, "binary_files": True}):
    problems = []
    hits = vorlex.grep(["検索", "bin"], sys.argv[1], recursive=True, on_error=problems.append,
                       **options)
    out.append([[h.path, h.line_number, h.line] for h in hits] +
               [[p.filename, p.errno] for p in problems])
print(json.dumps(out))
"""


def test_the_walks_rules_on_one_tree(tmp_path):
    t = tmp_path / "t"
    (t / "b").mkdir(parents=True)
    (t / "locked").mkdir()
    (t / "a.txt").write_text("検索 a\n", encoding="utf-8")
    (t / ".hidden.txt").write_text("検索 hidden\n", encoding="utf-8")
    (t / "b" / "bin.dat").write_bytes(b"bin\0\n")
    (t / "b" / "c.txt").write_text("x\n検索 c\n", encoding="utf-8")
    (t / "z.txt").write_text("検索 z\n", encoding="utf-8")
    (t / "locked" / "x.txt").write_text("検索 x\n", encoding="utf-8")
    os.symlink("nowhere", t / "broken")
    os.symlink("loop", t / "loop")
    os.symlink("a.txt", t / "linked.txt")
    os.symlink("..", t / "b" / "up")
    os.mkfifo(t / "b" / "fifo")
    (t / "locked").chmod(0)
    for folder in [tmp_path, *tmp_path.parents]:
        if folder == folder.parent:
            break
        folder.chmod(folder.stat().st_mode | 0o005)
    unprivileged = (lambda: (os.setgid(65534), os.setuid(65534))) if os.geteuid() == 0 else None
    try:
        run = subprocess.run([sys.executable, "-c", WALK_SCRIPT, str(t)], capture_output=True,
                             timeout=60, preexec_fn=unprivileged,
                             env={**os.environ, "PYTHONDONTWRITEBYTECODE": "1"})
    finally:
        (t / "locked").chmod(0o755)
    assert run.returncode == 0, run.stderr
    plain, followed, everything = json.loads(run.stdout)
    a, c, z = [str(t / "a.txt"), 1, "検索 a"], [str(t / "b/c.txt"), 2, "検索 c"], [
        str(t / "z.txt"), 1, "検索 z"]
    locked = [str(t / "locked"), errno.EACCES]
    assert plain == [a, c, z, locked]
    assert followed == [a, c, [str(t / "linked.txt"), 1, "検索 a"], z,
                        [str(t / "broken"), errno.ENOENT], locked, [str(t / "loop"), errno.ELOOP]]
    assert everything == [[str(t / ".hidden.txt"), 1, "検索 hidden"], a,
                          [str(t / "b/bin.dat"), 1, "bin\0"], c, z, locked]


def test_a_reader_that_stops_early_ends_the_walk(tree):
    hits = vorlex.grep("港町", tree, recursive=True, jobs=2)
    first = next(hits)
    hits.close()
    assert first.path.endswith("f06.txt")


@pytest.mark.parametrize("terms,lines", [
    (["abc", "x\x00y", "def"], [1, 3]),
    ("abc\nx\x00y\ndef", [1, 3]),
    (["\x00"], [1]),
])
def test_a_zero_character_in_a_literal_term_is_searched_for(terms, lines):
    # As grep -F -a: the zero byte is a character of the term like any other, and the
    # list keeps its terms after it.
    text = b"x\x00y\nq\nabc def\nx y\n"
    assert [h.line_number for h in vorlex.Searcher(terms).search_bytes(text)] == lines


@pytest.mark.parametrize("keywords", [{"pattern": True}, {"width": True}])
def test_a_zero_character_is_refused_where_its_search_cannot_hold_it(keywords):
    with pytest.raises(ValueError, match="zero character"):
        vorlex.Searcher(["abc", "x\x00y"], **keywords)


def test_hits_in_ill_formed_utf8_are_those_of_a_file_searched_alone(tmp_path):
    """The walk counts a match's place in characters in the library, the search of one
    file decodes the bytes before it in Python: with bytes that are no UTF-8 around the
    matches (lead bytes cut short, stray continuation bytes, overlong and surrogate
    forms, bytes that begin nothing), several matches on a line and CRs, both agree."""
    import random
    rng = random.Random(20)
    pieces = [b"\xe3\x81", b"\x81", b"\xe0\x80", b"\xed\xa0\x80", b"\xf0\x9f\x98", b"\xf4\x90",
              b"\xff", b"\xc0\xaf", b"\xc3", "港".encode(), b"x", b" ", b"\r"]
    t = tmp_path / "t"
    t.mkdir()
    for f in range(12):
        lines = []
        for _ in range(40):
            parts = [rng.choice(pieces) for _ in range(rng.randrange(0, 6))]
            for _ in range(rng.randrange(0, 3)):
                parts.insert(rng.randrange(0, len(parts) + 1), "町".encode())
            lines.append(b"".join(parts))
        (t / f"f{f:02}.txt").write_bytes(b"\n".join(lines) + b"\n")
    for keywords in ({}, {"only_matching": True}, {"before": 1}):
        walked = list(vorlex.grep("町", t, recursive=True, encoding="UTF-8", **keywords))
        searcher = vorlex.Searcher("町", **keywords)
        alone = [h for f in sorted(t.iterdir()) for h in searcher.file_hits(f, "UTF-8")]
        assert walked == [h._replace(path=os.fsdecode(h.path)) for h in alone]
        assert len(walked) > 100
