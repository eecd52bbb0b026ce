"""Searchers on threads: eight threads, each with a Searcher of its own, search the same
files at once and find what one thread finds; vorlex.grep gives the same hits with one
job and with eight."""
import threading

import vorlex

SETUPS = [
    ("灯台", {}),
    ("港\nharbor", {"ignore_case": True, "width": True}),
    ("灯台&港", {"pattern": True}),
    ("[0-9]行目", {"pattern": True, "only_matching": True}),
    ("ﾄｳﾀﾞｲ\nｶﾀｶﾅ", {"width": True, "only_matching": True}),
]


def search_all(files):
    out = []
    for terms, keywords in SETUPS:
        s = vorlex.Searcher(terms, **keywords)
        for f in files:
            out.extend(s.copy().search_file(f))
    return out


def test_eight_threads_find_what_one_finds(tree):
    files = sorted(p for p in tree.rglob("*.txt"))
    expected = search_all(files)
    assert len(expected) > 500
    results = [None] * 8
    start = threading.Barrier(8)

    def work(i):
        start.wait()
        results[i] = search_all(files)

    threads = [threading.Thread(target=work, args=(i,)) for i in range(8)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    for i, r in enumerate(results):
        assert r == expected, f"thread {i}"


def test_one_searcher_shared_by_threads_takes_turns(tree):
    files = sorted(p for p in tree.rglob("*.txt"))
    s = vorlex.Searcher("灯台")
    expected = [list(s.search_file(f)) for f in files]
    results = {}

    def work(i):
        results[i] = [list(s.search_file(f)) for f in files]

    threads = [threading.Thread(target=work, args=(i,)) for i in range(8)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert all(r == expected for r in results.values())


def test_grep_on_one_thread_and_on_eight(tree):
    for terms, keywords in SETUPS:
        one = list(vorlex.grep(terms, [tree], recursive=True, jobs=1, **keywords))
        eight = list(vorlex.grep(terms, [tree], recursive=True, jobs=8, **keywords))
        assert one == eight and one, terms
