"""Timings of the Python package (python/): Searcher.search_file against the vorlex
command on the 100 MB corpus, vorlex.grep on 1 to 8 threads over the corpus cut into
pieces, and vorlex.dask.search over the tree of manual pages on local clusters of 1, 2
and 4 worker processes. Writes its section of
docs/benchmarks.md (replacing the one there) and prints it.

    python3 bench/python_bench.py VORLEX_COMMAND CORPUS_FOLDER

bench/python.sh runs it with the package and the library of the native build.
"""
import os
import statistics
import subprocess
import sys
import time

import distributed

import vorlex
import vorlex.dask

RUNS = 15
DASK_RUNS = 5
SECTION = "## The Python package"
LOAD = os.getloadavg()[0]


def median_ms(action, runs, warmup=3):
    for _ in range(warmup):
        action()
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        action()
        times.append(time.perf_counter() - start)
    return statistics.median(times) * 1000


def paired_ms(first, second, runs, warmup=3):
    """Medians of two actions timed in turn, run after run, so that both see the same
    load on a shared machine."""
    for _ in range(warmup):
        first()
        second()
    a, b = [], []
    for _ in range(runs):
        for action, times in ((first, a), (second, b)):
            start = time.perf_counter()
            action()
            times.append(time.perf_counter() - start)
    return statistics.median(a) * 1000, statistics.median(b) * 1000


def command(args, out):
    def run():
        with open(out, "wb") as o:
            subprocess.run(args, stdout=o, check=False)
    return run


def file_searches(vorlex_command, corpus):
    big = os.path.join(corpus, "ja-100m.txt")
    out = os.path.join(corpus, "out.txt")
    with open(os.path.join(corpus, "words60-utf8.txt"), encoding="utf-8") as f:
        sixty = [w for w in f.read().split("\n") if w]
    rare = "文字コード"
    cases = [
        ("one rare term ('文字コード'), flags 0", vorlex.Searcher(rare),
         [vorlex_command, b"--encoding", b"cp932", rare.encode("cp932"), big]),
        ("the same with ignore_case and width (`-i -W`)",
         vorlex.Searcher(rare, ignore_case=True, width=True),
         [vorlex_command, b"--encoding", b"cp932", b"-i", b"-W", rare.encode("cp932"), big]),
        ("60 terms (`-f words60.txt`)", vorlex.Searcher(sixty),
         [vorlex_command, b"--encoding", b"cp932", b"-f",
          os.path.join(corpus, "words60.txt").encode(), big]),
    ]
    rows = []
    for name, searcher, args in cases:
        hits = len(list(searcher.search_file(big)))
        py, cmd = paired_ms(lambda: list(searcher.search_file(big)), command(args, out), RUNS)
        rows.append((name, hits, py, cmd, py / cmd))
    return rows


def dask_searches(tree):
    term = "文字コード"
    files = vorlex.dask._files(tree)
    size = sum(os.path.getsize(f) for f in files)
    expected = len(list(vorlex.grep(term, tree, recursive=True, jobs=1)))
    baseline = median_ms(lambda: list(vorlex.grep(term, tree, recursive=True, jobs=1)),
                         DASK_RUNS, warmup=1)
    rows = []
    for workers in (1, 2, 4):
        start = time.perf_counter()
        with distributed.LocalCluster(n_workers=workers, threads_per_worker=1,
                                      processes=True, host="127.0.0.1",
                                      dashboard_address=None) as cluster, \
                distributed.Client(cluster) as client:
            started = (time.perf_counter() - start) * 1000
            bag = vorlex.dask.search(tree, term, client=client)
            hits = len(bag.compute())
            assert hits == expected, (hits, expected)
            ms = median_ms(lambda: vorlex.dask.search(tree, term, client=client).compute(),
                           DASK_RUNS, warmup=1)
        rows.append((workers, bag.npartitions, ms, started))
    return len(files), size, expected, baseline, rows


def thread_searches(folder):
    term = "文字コード"
    rows = []
    for jobs in (1, 2, 4, 8):
        rows.append((jobs, median_ms(
            lambda: list(vorlex.grep(term, folder, recursive=True, jobs=jobs)), RUNS)))
    return rows


def section(file_rows, thread_rows, pieces, trees):
    lines = [
        SECTION,
        "",
        "`bash bench/python.sh` (also run by bench/run.sh); Debian's Python "
        f"{sys.version.split()[0]}, the package over libvorlex.so.1 with ctypes; "
        f"{os.cpu_count()} CPUs, load average {LOAD:.1f} when the timings began.",
        "",
        "### Searcher.search_file against the command",
        "",
        f"The 100 MB corpus; medians of {RUNS} runs, the two taking turns. The Python time "
        "is the whole `list(searcher.search_file(path))` in a running interpreter (the "
        "encoding told, the file read in 4 MiB chunks, the hits made into `Hit`s); the "
        "command's is its whole run, output to a file.",
        "",
        "| search | hits | search_file [ms] | command [ms] | ratio | target |",
        "|:---|---:|---:|---:|---:|---:|",
    ]
    for name, n, py, cmd, ratio in file_rows:
        lines.append(f"| {name} | {n} | {py:.1f} | {cmd:.1f} | {ratio:.2f} | <= 1.3 |")
    _, many, py, cmd, _ = file_rows[-1]
    lines += [
        "",
        "The target is the one-term search's. Where hits are many, each costs Python time "
        f"the command does not spend: about {(py - cmd) / many * 1000:.1f} µs a hit in the "
        "sixty-term row (the library's call back into Python, the copy of the line, its "
        "decoding, the Hit). On this shared machine the timings move by a quarter from run "
        "to run.",
    ]
    lines += [
        "",
        "### vorlex.grep on threads",
        "",
        f"The corpus cut into {pieces} files at line ends, searched for '文字コード'; medians "
        f"of {RUNS} runs. The library searches each file in one call that holds no GIL.",
        "",
        "| jobs | grep [ms] | speed-up |",
        "|---:|---:|---:|",
    ]
    for jobs, ms in thread_rows:
        lines.append(f"| {jobs} | {ms:.1f} | {thread_rows[0][1] / ms:.2f} |")
    lines += [
        "",
        "On many small files threads gain nothing: the Python work around each file holds "
        "the GIL longer than the library's search lets go of it (see the manual pages below, "
        "which vorlex.dask.search spreads over processes instead).",
        "",
        "### vorlex.dask.search over the manual pages",
        "",
        "Every Japanese manual page in CP932, one file each, searched for '文字コード'; "
        "also the same pages ten times over in ten folders. Local clusters of worker "
        "processes with one thread each, on loopback; the bag has two partitions a worker, "
        f"balanced by size. Medians of {DASK_RUNS} computes of a new bag with the cluster "
        "already running (its start is the last column); `vorlex.grep(..., jobs=1)` in one "
        "process for comparison.",
        "",
        "| files | workers | partitions | compute [ms] | speed-up | cluster start [ms] |",
        "|:---|---:|---:|---:|---:|---:|",
    ]
    for tree, (count, size, hits, baseline, rows) in trees:
        what = f"{tree}: {count} files, {size / 1e6:.0f} MB, {hits} hits"
        lines.append(f"| {what} | grep, jobs=1 | | {baseline:.0f} | | |")
        one = rows[0][2]
        for workers, parts, ms, started in rows:
            lines.append(f"| | {workers} | {parts} | {ms:.0f} | {one / ms:.2f} | {started:.0f} |")
    rate = 103.2 / (file_rows[0][2] / 1000) / 1000  # GB/s of one search_file
    count, size, _, baseline, _ = trees[-1][1]
    per_file = baseline / count * 1000  # µs a file in one process
    small_rate = size / count / (per_file / 1e6) / 1e6  # MB/s of one thread on small files
    lines += [
        "",
        "What a cluster would add, on paper. One worker thread searches a large CP932 file at "
        f"about {rate:.1f} GB/s for a rare term; on the manual pages (about "
        f"{size / count / 1000:.0f} kB each) it spends about {per_file:.0f} µs a file, mostly "
        f"Python around the library's call, which makes some {small_rate:.0f} MB/s a thread. A "
        "compute also costs a fixed 50 to 100 ms: the graph with every file name goes to the "
        "scheduler and the hits come back. On one machine the workers share its processors "
        "and memory bandwidth with everything else running there, so the speed-up above stays "
        "under the number of workers. On a cluster each worker reads the files where they "
        "are, so an archive of S bytes on k nodes takes about S / (k × r), where r is the "
        "lesser of what a node reads from its disk or the shared file system and what its "
        "worker processes search: with 500 MB/s disks and small files that is three or four "
        "single-threaded workers a node, and 1 TB on ten such nodes takes some 200 s plus the "
        "fixed cost; the hits, a few bytes each, hardly load the network. The file names are "
        "listed where search() is called, so that machine must see the tree (a shared file "
        "system); files on the nodes' own disks would have to be listed on each worker "
        "(client.run) and their partitions pinned there, which search() does not do.",
        "",
    ]
    return "\n".join(lines)


def replace_section(doc, text):
    try:
        with open(doc, encoding="utf-8") as f:
            old = f.read()
    except FileNotFoundError:
        old = "# Benchmarks\n"
    start = old.find(SECTION + "\n")
    if start < 0:
        new = old.rstrip("\n") + "\n\n" + text
    else:
        end = old.find("\n## ", start + len(SECTION))
        new = old[:start] + text + ("" if end < 0 else old[end + 1:])
    with open(doc, "w", encoding="utf-8") as f:
        f.write(new)


def main():
    vorlex_command, corpus = sys.argv[1].encode(), sys.argv[2]
    trees = [os.path.join(corpus, name) for name in ("man-cp932", "man-cp932-x10")]
    pieces = os.path.join(corpus, "pieces")
    file_rows = file_searches(vorlex_command, corpus)
    thread_rows = thread_searches(pieces)
    text = section(file_rows, thread_rows, len(os.listdir(pieces)),
                   [(os.path.relpath(t), dask_searches(t)) for t in trees])
    replace_section(os.path.join("docs", "benchmarks.md"), text)
    print(text)


if __name__ == "__main__":
    main()
