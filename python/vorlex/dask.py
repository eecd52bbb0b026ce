"""vorlex.dask: search files across a Dask cluster (the distributed scheduler).

search() gives a dask.bag.Bag whose partitions are groups of files of about equal total
size; each partition is searched where it runs, by a worker that reads its files by
their names, so every worker must see the files under the same names (a shared or
copied file tree) and have this package installed. The files are listed here by the
library's walk (vorlex_list_paths), by the rules of vorlex.grep and the vorlex command.
"""
from __future__ import annotations

import glob
import heapq
import os
import typing
from typing import Any, Callable, Dict, Iterable, List, Optional, Sequence, Tuple, Union

import dask
import dask.bag

from ._grep import search_files
from ._listing import glob_files, list_files
from ._searcher import Hit, Searcher


class HitBag(dask.bag.Bag):
    """The Bag search() gives: a dask.bag.Bag of hit dicts whose to_dataframe() knows
    their columns and types without being told (meta=), even when the first partition
    holds no hit and nothing could be learnt from it."""

    def to_dataframe(self, meta: Any = None, columns: Any = None,
                     optimize_graph: bool = True) -> Any:
        if meta is None and columns is None:
            meta = hit_frame()
        return super().to_dataframe(meta=meta, columns=columns, optimize_graph=optimize_graph)


def hit_frame() -> Any:
    """An empty pandas.DataFrame of the columns of vorlex.Hit, with their types: int64
    for the numbers, object for the texts (path is None for hits of no file)."""
    import pandas

    kinds = {name: "int64" if kind is int else object
             for name, kind in typing.get_type_hints(Hit).items()}
    return pandas.DataFrame({name: pandas.Series(dtype=kinds[name]) for name in Hit._fields})


def _files(paths_or_glob: Union[str, "os.PathLike[str]", Iterable[Union[str, "os.PathLike[str]"]]],
           **walk: Any) -> List[str]:
    """The files named, listed by the library's walk with walk's keywords (those of
    list_files): each str that holds a glob character is matched against the files
    below the folder it starts from ("**" reaching into folders), a folder gives every
    file below it, and the list is sorted with no name twice."""
    if isinstance(paths_or_glob, (str, os.PathLike)):
        paths_or_glob = [paths_or_glob]
    names: List[str] = []
    for p in paths_or_glob:
        name = os.fspath(p)
        if glob.has_magic(name):
            names.extend(glob_files(name, **walk))
        else:
            names.extend(list_files(name, recursive=True, **walk))
    return sorted(set(names))


def groups_by_size(files: Sequence[str], count: int) -> List[List[str]]:
    """files in at most count groups of about equal total size (the largest file first
    into the lightest group); each group sorted by name, the groups by their first name.
    A file whose size cannot be read here counts as empty."""
    def size(name: str) -> int:
        try:
            return os.path.getsize(name)
        except OSError:
            return 0

    count = max(1, min(count, len(files)))
    heap: List[Tuple[int, int]] = [(0, i) for i in range(count)]
    groups: List[List[str]] = [[] for _ in range(count)]
    for s, name in sorted(((size(n), n) for n in files), key=lambda e: (-e[0], e[1])):
        total, i = heapq.heappop(heap)
        groups[i].append(name)
        heapq.heappush(heap, (total + s, i))
    return sorted((sorted(g) for g in groups if g), key=lambda g: g[0])


def _search_group(files: List[str], terms: Union[str, Sequence[str]], folds: Dict[str, Any],
                  encoding: str) -> List[Dict[str, Any]]:
    """The hits of a group of files as dicts; runs on a worker."""
    return [hit._asdict() for hit in search_files(Searcher(terms, **folds), files, encoding)]


def _threads(client: Any) -> int:
    """The number of threads the cluster computes on: the client's workers, else the
    default client's, else this machine's processors."""
    if client is None:
        try:
            from distributed import get_client
            client = get_client()
        except (ImportError, ValueError):
            return os.cpu_count() or 1
    return max(1, sum(client.nthreads().values()))


def search(paths_or_glob: Union[str, "os.PathLike[str]", Iterable[Union[str, "os.PathLike[str]"]]],
           terms: Union[str, Sequence[str]], *, client: Optional[Any] = None,
           partitions: Optional[int] = None, encoding: str = "auto",
           hidden: bool = False, follow_links: bool = False,
           binary_files: Union[bool, str] = False, devices: bool = False,
           include: Sequence[str] = (), exclude: Sequence[str] = (),
           exclude_dir: Sequence[str] = (),
           on_error: Optional[Callable[[OSError], Any]] = None, **folds: Any) -> HitBag:
    """A Bag of the hits of the files, one dict per hit with the fields of vorlex.Hit
    (path, line_number, line, start, end); bag.to_dataframe() needs no meta=.

    paths_or_glob: a glob pattern ("archive/**/*.txt"), a file or folder name, or a list
    of them, walked here as vorlex.grep walks them with recursive=True: hidden,
    follow_links, binary_files, devices, include, exclude and exclude_dir mean what they
    mean there, and a problem met in the walk (a folder that cannot be listed, a link
    that leads nowhere) goes to on_error, or is raised here, before anything is sent.
    terms and the fold keywords are those of vorlex.Searcher (checked here, before
    anything is sent: ValueError). The files are split into partitions groups of
    about equal total size (default: twice the threads of client, or of the default
    client, or of this machine); within a partition the hits come file by file in name
    order. Nothing is read until the bag is computed (bag.compute() on the default
    client, or client.compute(bag)); a file that cannot be read then raises its OSError.
    """
    if isinstance(binary_files, str):
        folds["binary_files"] = binary_files
    Searcher(terms, **folds)  # raises ValueError for bad terms now
    files = _files(paths_or_glob, hidden=hidden, follow_links=follow_links,
                   binary_files=binary_files, devices=devices, include=include,
                   exclude=exclude, exclude_dir=exclude_dir, on_error=on_error)
    count = partitions if partitions is not None else 2 * _threads(client)
    if count < 1:
        raise ValueError(f"partitions must be at least 1, not {count}")
    groups = groups_by_size(files, count)
    parts = [dask.delayed(_search_group, pure=True)(g, terms, dict(folds), encoding)
             for g in groups]
    bag = dask.bag.from_delayed(parts) if parts else dask.bag.from_sequence([], npartitions=1)
    return HitBag(bag.dask, bag.name, bag.npartitions)
