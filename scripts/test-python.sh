#!/usr/bin/env bash
# Builds libvorlex.so.1, installs the Python package (python/) into a scratch virtual
# environment of Debian's Python that also sees Debian's python3 packages (pytest, dask,
# distributed, pandas), with nothing downloaded, and runs its tests (tests/python/).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
python=/usr/bin/python3
venv=$root/build/python-venv
unset VORLEX_LIBRARY

cmake --preset native >/dev/null
# The command too: the tests hold the fold keywords against its options.
cmake --build --preset native --target vorlex_capi_shared vorlex >/dev/null
export VORLEX_COMMAND=$root/build/native/bin/vorlex
rm -rf "$venv"
"$python" -m venv --system-site-packages "$venv"
# Built through pyproject.toml's backend: pip has nothing to say about a legacy install.
pip_log=$("$venv/bin/python" -m pip install --no-index --no-build-isolation ./python 2>&1) ||
  { echo "$pip_log" >&2; exit 1; }
if grep -iE 'deprecat|legacy|setup\.py install' <<<"$pip_log" >&2; then
  echo "test-python: pip warned about the build" >&2
  exit 1
fi

# From the tests' own folder, so that the installed package is the one imported.
cd tests/python
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
"$venv/bin/python" -m pytest -q -p no:cacheprovider 2>&1 | tee "$log" || status=$?
# pytest exits 5 when it collected no test: that is a failure too.
if ! grep -qE '[0-9]+ passed' "$log"; then
  echo "test-python: no test passed" >&2
  [ $status = 0 ] && status=1
fi
exit $status
