"""The interpreter ends while daemon threads search: at exit Python releases the
searchers it still holds, and ends a daemon thread when a callback (a hit, or a read of
the file) asks for the GIL back, by unwinding the thread through the library. The
process must end as the script asks (status 0), every time: it aborted in nearly every
run while the library caught that unwinding, and corrupted the heap while exit released
searchers that daemon threads were searching with."""
import subprocess
import sys

SCRIPT = r"""
import sys, threading, vorlex
path = sys.argv[1]
searcher = vorlex.Searcher("harbor")
started = threading.Event()

def search_for_ever():
    while True:
        for _ in searcher.copy().search_file(path):
            started.set()

for _ in range(4):
    threading.Thread(target=search_for_ever, daemon=True).start()
started.wait()
"""


def test_exit_with_daemon_threads_searching(tmp_path):
    path = tmp_path / "harbor.txt"
    path.write_bytes(("港の灯台 harbor\n" * 20000).encode("cp932"))
    failed = []
    for _ in range(30):
        run = subprocess.run([sys.executable, "-c", SCRIPT, str(path)], capture_output=True,
                             timeout=60)
        if run.returncode != 0:
            failed.append((run.returncode, run.stderr.decode(errors="replace")[-200:]))
    assert failed == []
