"""vorlex.grep: the hits of many files, searched on a pool of threads."""
from __future__ import annotations

import collections
import concurrent.futures
import errno
import os
from typing import Any, Deque, Iterable, Iterator, List, Optional, Sequence, Union

from ._searcher import Hit, PathLike, Searcher

Paths = Union[PathLike, Iterable[PathLike]]


def expand_paths(paths: Paths, recursive: bool) -> List[str]:
    """The files paths name, in order: a folder gives the files below it when recursive
    (its files by name, then its folders by name, not following the symbolic links met
    on the way), and is an IsADirectoryError otherwise. Other names are kept as they are,
    to fail when they are searched if they do not exist.

    Below a folder only regular files (and links to them) are taken: a FIFO, a socket
    or a device there is passed over, as the vorlex command passes over them, since
    reading one could wait for ever. A folder of the tree that cannot be listed raises
    its OSError (PermissionError, say, with its name) at once, before anything is
    searched, where the command names it and goes on to exit 2: a search that silently
    left out part of the tree would look complete."""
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
            _walk(name, files)
    return files


def _walk(folder: str, files: List[str]) -> None:
    """Appends the files below folder to files, in expand_paths' order."""
    with os.scandir(folder) as listing:
        entries = sorted(listing, key=lambda e: e.name)
    folders = []
    for e in entries:
        if e.is_dir():
            if not e.is_symlink():
                folders.append(e.path)
        elif e.is_file() or (e.is_symlink() and not os.path.exists(e.path)):
            files.append(e.path)  # a dangling link fails in its turn, as a missing file
    for f in folders:
        _walk(f, files)


def search_files(searcher: Searcher, files: Sequence[str], encoding: str) -> List[Hit]:
    """All the hits of files, one after the other, with copies of searcher of this call's
    own: one for all of them in the literal dialect, a fresh one for each file in the
    pattern dialect (whose state carries over from search to search), so that a file's
    hits never depend on the files searched before it."""
    hits: List[Hit] = []
    own = searcher.copy()
    for i, name in enumerate(files):
        if i and searcher.carries_state:
            own = searcher.copy()
        hits.extend(own.file_hits(name, encoding))
    return hits


def grep(terms: Union[str, Sequence[str]], paths: Paths, *, recursive: bool = False,
         jobs: Optional[int] = None, encoding: str = "auto", **folds: Any) -> Iterator[Hit]:
    """The hits of every file in paths, file after file in the order of paths (a folder's
    in the order of expand_paths), searched on jobs threads at once (default: four, or
    fewer processors). The library searches with the GIL released, so large files are
    searched in parallel; but the Python work around each file (opening it, telling its
    encoding, making the hits) takes the GIL, and with many small files the threads
    spend more time handing it over than they gain: search those with jobs=1, or spread
    them over processes with vorlex.dask.search.

    terms and the keywords (the folds, pattern, only_matching, flags, and the
    selection: word, line, invert, before, after, max_count, binary_files) are those
    of Searcher; encoding is that of
    Searcher.search_file. Raises ValueError for bad terms and the OSError of a folder of
    the tree that cannot be listed at once, and the OSError of a file that cannot be
    read when its turn comes (the files after it are not searched). FIFOs, sockets and
    devices met below a folder are passed over.
    """
    searcher = Searcher(terms, **folds)  # checks the terms before any file is opened
    files = expand_paths(paths, recursive)
    workers = jobs if jobs is not None else min(4, os.cpu_count() or 1)
    if workers < 1:
        raise ValueError(f"jobs must be at least 1, not {workers}")
    return _hits_in_order(searcher, files, workers, encoding)


def _hits_in_order(searcher: Searcher, files: List[str], workers: int,
                   encoding: str) -> Iterator[Hit]:
    # Runs of consecutive files go to the threads as one task each (a task per small
    # file would cost more than its search), about eight tasks a thread. A window of
    # tasks in progress keeps the finished lists waiting to be handed out to about twice
    # the number of threads.
    size = max(1, min(64, len(files) // (8 * workers)))
    runs = [files[i:i + size] for i in range(0, len(files), size)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        pending: Deque["concurrent.futures.Future[List[Hit]]"] = collections.deque()
        try:
            for run in runs:
                pending.append(pool.submit(search_files, searcher, run, encoding))
                if len(pending) >= 2 * workers:
                    yield from pending.popleft().result()
            while pending:
                yield from pending.popleft().result()
        finally:
            for f in pending:
                f.cancel()
