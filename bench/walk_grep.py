"""vorlex.grep over a tree, its hits printed as `vorlex -r -n` prints them
(PATH:LINE:TEXT), for bench/walk.sh. With --repeat N it instead times N greps inside one
interpreter and prints their median in ms (the interpreter's start and the import left
out); with --repeat N --bare it times the library's walk alone (vorlex_search_paths with
no callbacks, as vorlex.grep calls it), which is what the Python side adds to.

    python3 bench/walk_grep.py TERM FOLDER [--repeat N [--bare]]
"""
import ctypes
import statistics
import sys
import time

import vorlex
from vorlex import _grep
from vorlex import _library as L


def bare_walk(term: str, folder: str) -> None:
    """vorlex_search_paths over folder with vorlex.grep's flags and no callbacks."""
    searcher = vorlex.Searcher(term)
    paths = (ctypes.c_char_p * 1)(folder.encode())
    options = _grep._WalkOptions(_grep.WALK_RECURSIVE | _grep.WALK_LINES_AT_END |
                                 _grep.WALK_BATCHES, None, 0, None, 0, 0)
    L.raise_for(L.lib.vorlex_search_paths(searcher._handle, paths, 1, ctypes.byref(options),
                                          _grep._FILE_CALLBACK(0), L.LINE_CALLBACK(0), None,
                                          None))


def main() -> None:
    term, folder = sys.argv[1], sys.argv[2]
    if len(sys.argv) > 4 and sys.argv[3] == "--repeat":
        bare = sys.argv[5:6] == ["--bare"]
        times = []
        for _ in range(int(sys.argv[4])):
            start = time.perf_counter()
            if bare:
                bare_walk(term, folder)
            else:
                for _hit in vorlex.grep(term, folder, recursive=True):
                    pass
            times.append(time.perf_counter() - start)
        print(f"{statistics.median(times) * 1000:.1f}")
        return
    out = sys.stdout
    for h in vorlex.grep(term, folder, recursive=True):
        out.write(f"{h.path}:{h.line_number}:{h.line}\n")


main()
