"""vorlex.grep over a tree, its hits printed as `vorlex -r -n` prints them
(PATH:LINE:TEXT), for bench/walk.sh. With --repeat N it instead times N greps inside one
interpreter and prints their median in ms (the interpreter's start and the import left
out).

    python3 bench/walk_grep.py TERM FOLDER [--repeat N]
"""
import statistics
import sys
import time

import vorlex


def main() -> None:
    term, folder = sys.argv[1], sys.argv[2]
    if len(sys.argv) > 4 and sys.argv[3] == "--repeat":
        times = []
        for _ in range(int(sys.argv[4])):
            start = time.perf_counter()
            for _hit in vorlex.grep(term, folder, recursive=True):
                pass
            times.append(time.perf_counter() - start)
        print(f"{statistics.median(times) * 1000:.1f}")
        return
    out = sys.stdout
    for h in vorlex.grep(term, folder, recursive=True):
        out.write(f"{h.path}:{h.line_number}:{h.line}\n")


main()
