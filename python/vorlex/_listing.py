"""The files of a walk without their search (vorlex_list_paths): exactly the files
vorlex.grep searches for the same paths and keywords, by the vorlex command's rules, for
a face that hands them to searches of its own elsewhere (vorlex.dask)."""
from __future__ import annotations

import ctypes
import fnmatch
import glob
import os
import warnings
from typing import Any, Callable, List, Optional, Sequence, Union

from . import _library as L
from ._grep import FILE_ERROR, FILE_LOOP, Paths, _FileGlob, _names, _WalkOptions, walk_rules

FILE_LISTED = 5  # vorlex_file_event_kind


class _ListedEvent(ctypes.Structure):
    """The fields of vorlex_file_event that a listing sets (its first four)."""

    _fields_ = [
        ("kind", ctypes.c_int32),
        ("path", ctypes.c_char_p),
        ("status", ctypes.c_int),
        ("os_error", ctypes.c_int),
    ]


_LISTED_CALLBACK = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.POINTER(_ListedEvent))

L.lib.vorlex_list_paths.argtypes = [
    ctypes.POINTER(ctypes.c_char_p), ctypes.c_size_t, ctypes.POINTER(_WalkOptions),
    _LISTED_CALLBACK, ctypes.c_void_p]
L.lib.vorlex_list_paths.restype = ctypes.c_int


def list_files(paths: Paths, *, recursive: bool = False, hidden: bool = False,
               follow_links: bool = False, binary_files: Union[bool, str] = False,
               devices: bool = False, include: Sequence[str] = (),
               exclude: Sequence[str] = (), exclude_dir: Sequence[str] = (),
               on_error: Optional[Callable[[OSError], Any]] = None) -> List[str]:
    """The files vorlex.grep(terms, paths, ...) searches with the same keywords, in its
    order: names beginning with '.' below a folder passed over unless hidden, links
    unless follow_links, binary files met in a folder unless binary_files is True or
    "text", FIFOs, sockets and devices unless devices; include, exclude and exclude_dir
    as grep takes them. A path given is listed as it is (a missing one fails when it is
    searched). A folder without recursive is an IsADirectoryError at once; a folder of
    the tree that cannot be listed, a link that leads nowhere (with follow_links) or a
    file that cannot be read is an OSError, given to on_error when there is one (and the
    walk goes on), else raised. A folder reached again through a link gives a
    RuntimeWarning."""
    names = _names(paths)
    flags, globs = walk_rules(names, recursive, hidden, follow_links, binary_files, devices,
                              include, exclude)
    c_paths = (ctypes.c_char_p * len(names))(*(os.fsencode(n) for n in names))
    c_globs = (_FileGlob * len(globs))(*(_FileGlob(os.fsencode(g), i) for g, i in globs))
    c_dirs = (ctypes.c_char_p * len(exclude_dir))(*(os.fsencode(d) for d in exclude_dir))
    options = _WalkOptions(flags, c_globs, len(globs), c_dirs, len(exclude_dir), 0)
    files: List[str] = []
    loops: List[str] = []
    failure: List[BaseException] = []

    def heard(_context: Optional[int], event: Any) -> int:
        e = event.contents
        try:
            path = os.fsdecode(e.path)
            if e.kind == FILE_LISTED:
                files.append(path)
            elif e.kind == FILE_LOOP:
                loops.append(path)
            elif e.kind == FILE_ERROR:
                error = OSError(e.os_error, os.strerror(e.os_error), path)
                if on_error is None:
                    failure.append(error)
                    return 1
                on_error(error)
            return 0
        except BaseException as problem:  # raised again below, out of the library
            failure.append(problem)
            return 1

    callback = _LISTED_CALLBACK(heard)
    status = L.lib.vorlex_list_paths(c_paths, len(names), ctypes.byref(options), callback,
                                     None)
    for path in loops:
        warnings.warn(f"{path}: recursive directory loop", RuntimeWarning, stacklevel=2)
    if failure:
        raise failure[0]
    if status not in (L.OK, L.E_OPEN):
        L.raise_for(status)
    return files


def glob_files(pattern: str, **walk: Any) -> List[str]:
    """The files list_files gives below the folder a glob pattern starts from (its names
    before the first one with a wildcard; the current folder when that is the first)
    whose paths the pattern matches name by name: '*', '?' and '[...]' within one name,
    and '**' as a whole name for any number of folders, none too. walk: list_files'
    keywords; the folder is walked recursively."""
    parts = pattern.split("/")
    first = next(i for i, part in enumerate(parts) if glob.has_magic(part))
    base = "/".join(parts[:first]) or ("/" if pattern.startswith("/") else "")
    prefix = base if not base or base.endswith("/") else base + "/"
    listed = list_files([base] if base else [], recursive=True, **walk)
    return [f for f in listed
            if f.startswith(prefix) and _matches(f[len(prefix):].split("/"), parts[first:])]


def _matches(names: List[str], parts: List[str]) -> bool:
    """Whether the names of a path match the parts of a glob, one by one ('**' any run
    of names)."""
    if not parts:
        return not names
    if parts[0] == "**":
        return any(_matches(names[i:], parts[1:]) for i in range(len(names) + 1))
    return bool(names) and fnmatch.fnmatchcase(names[0], parts[0]) and _matches(names[1:],
                                                                                parts[1:])
