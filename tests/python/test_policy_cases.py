"""The table of selection cases every face answers alike (tests/support/policy_cases.tsv)
through Python's Searcher: the same lines, context lines, breaks and binary notes as the
vorlex command prints for the same options."""
import subprocess
from pathlib import Path

import pytest

import vorlex

from test_fold_options import command  # noqa: F401  (the fixture)

SUPPORT = Path(__file__).resolve().parent.parent / "support"


def cases():
    """(name, options, terms, input) of each line of the table."""
    found = []
    for line in (SUPPORT / "policy_cases.tsv").read_text(encoding="utf-8").splitlines():
        if not line or line.startswith("#"):
            continue
        name, options, terms, input_name = line.split("\t")
        found.append((name, options.split(), terms.split("|"), input_name))
    return found


def keywords(options):
    """Searcher's keywords for the table's grep options."""
    k = {"binary_files": "binary"}
    flags = {"-v": "invert", "-w": "word", "-x": "line", "-i": "ignore_case",
             "-o": "only_matching"}
    counts = {"-A": ("after",), "-B": ("before",), "-C": ("before", "after"), "-m": ("max_count",)}
    i = 0
    while i < len(options):
        o = options[i]
        if o in flags:
            k[flags[o]] = True
        elif o == "-a":
            k["binary_files"] = "text"
        elif o == "-I":
            k["binary_files"] = "without-match"
        elif o in counts:
            i += 1
            for name in counts[o]:
                k[name] = int(options[i])
        else:
            raise AssertionError(f"an option the table should not hold: {o}")
        i += 1
    return k


def printed(hits, only_matching, note_binary):
    """The hits as `grep -n` prints one file (the table's form)."""
    out = []
    for h in hits:
        if h.kind == "selected":
            if not only_matching:
                out.append(f"{h.line_number}:{h.line}")
            elif h.end > h.start:
                out.append(f"{h.line_number}:{h.line[h.start:h.end]}")
        elif h.kind == "context":
            if not only_matching:
                out.append(f"{h.line_number}-{h.line}")
        elif h.kind == "break":
            out.append("--")
        elif h.kind == "binary" and note_binary:
            out.append("binary file matches")
    return "".join(line + "\n" for line in out)


def command_printed(command, options, terms, path):
    args = [command, "-n", *options]
    for t in terms:
        args += ["-e", t]
    run = subprocess.run(args + [str(path)], capture_output=True, env={"LC_ALL": "C.UTF-8"})
    assert run.returncode in (0, 1), run.stderr
    # A Hit's line goes without its line end, a CR before the line feed too.
    text = run.stdout.decode("utf-8", "replace").replace("\r\n", "\n")
    if b"binary file matches" in run.stderr:
        text += "binary file matches\n"
    return text


@pytest.mark.parametrize("name,options,terms,input_name", cases(), ids=[c[0] for c in cases()])
def test_the_same_lines_as_the_command(command, name, options, terms, input_name):
    path = SUPPORT / "policy" / input_name
    s = vorlex.Searcher(terms, **keywords(options))
    expected = command_printed(command, options, terms, path)
    only, note = "-o" in options, "-I" not in options
    assert printed(s.search_file(path), only, note) == expected
    assert printed(s.file_hits(path), only, note) == expected
    assert printed(s.search_bytes(path.read_bytes(), encoding="auto"), only, note) == expected
