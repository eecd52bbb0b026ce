"""vorlex.grep: the hits of many files, searched on a pool of threads."""
from __future__ import annotations

import collections
import concurrent.futures
import errno
import os
from typing import Any, Deque, Iterable, Iterator, List, Sequence, Union

from ._searcher import Hit, PathLike, Searcher

Paths = Union[PathLike, Iterable[PathLike]]


def expand_paths(paths: Paths, recursive: bool) -> List[str]:
    """The files paths name, in order: a folder gives the files below it when recursive
    (its files by name, then its folders by name, not following the symbolic links met
    on the way), and is an IsADirectoryError otherwise. Other names are kept as they are, to fail when they are
    searched if they do not exist."""
    if isinstance(paths, (str, bytes, os.PathLike)):
        paths = [paths]
    files: List[str] = []
    for p in paths:
        name = os.fsdecode(p)
        if not os.path.isdir(name):
            files.append(name)
        elif not recursive:
            raise IsADirectoryError(errno.EISDIR, os.strerror(errno.EISDIR), name)
        else:
            for root, dirs, names in os.walk(name):
                dirs.sort()
                files.extend(os.path.join(root, n) for n in sorted(names))
    return files


def search_one(searcher: Searcher, path: str, encoding: str) -> List[Hit]:
    """All the hits of one file, by a fresh copy of searcher (so that a file's hits never
    depend on the files searched before it)."""
    return list(searcher.copy().search_file(path, encoding))


def grep(terms: Union[str, Sequence[str]], paths: Paths, *, recursive: bool = False,
         jobs: int | None = None, encoding: str = "auto", **folds: Any) -> Iterator[Hit]:
    """The hits of every file in paths, file after file in the order of paths (a folder's
    in the order of expand_paths), searched on jobs threads at once (default: the number of
    processors). The threads search with the GIL released, so they run in parallel.

    terms and the fold keywords (ignore_case, width, kana, digits, pattern,
    only_matching, flags) are those of Searcher; encoding is that of
    Searcher.search_file. Raises ValueError for bad terms at once, and the OSError of a
    file that cannot be read when its turn comes (the files after it are not searched).
    """
    searcher = Searcher(terms, **folds)  # checks the terms before any file is opened
    files = expand_paths(paths, recursive)
    workers = jobs if jobs is not None else (os.cpu_count() or 1)
    if workers < 1:
        raise ValueError(f"jobs must be at least 1, not {workers}")
    return _hits_in_order(searcher, files, workers, encoding)


def _hits_in_order(searcher: Searcher, files: List[str], workers: int,
                   encoding: str) -> Iterator[Hit]:
    # A window of files in progress keeps the finished lists waiting to be handed out
    # to about twice the number of threads.
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        pending: Deque["concurrent.futures.Future[List[Hit]]"] = collections.deque()
        queue = iter(files)
        try:
            for path in queue:
                pending.append(pool.submit(search_one, searcher, path, encoding))
                if len(pending) >= 2 * workers:
                    yield from pending.popleft().result()
            while pending:
                yield from pending.popleft().result()
        finally:
            for f in pending:
                f.cancel()
