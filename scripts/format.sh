#!/usr/bin/env bash
# Formats every C and C++ file of the project with clang-format and the .clang-format at
# the root; the fuzz corpora are inputs, not code, and stay as they are. With --check it
# changes nothing: it names each file that formatting would change and fails if there is one.
# Usage: scripts/format.sh [--check]
set -euo pipefail
cd "$(dirname "$0")/.."

check=0
case "${1:-}" in
  "") ;;
  --check) check=1 ;;
  *) echo "usage: scripts/format.sh [--check]" >&2; exit 2 ;;
esac
if ! command -v clang-format >/dev/null; then
  echo "format: clang-format is missing (bash scripts/setup.sh installs it)" >&2
  exit 2
fi

files=()
while IFS= read -r -d '' file; do
  [ -f "$file" ] && files+=("$file")
done < <(git ls-files -z --cached --others --exclude-standard -- \
  '*.c' '*.cpp' '*.h' ':(exclude)fuzz/corpus/**')

if [ $check = 0 ]; then
  clang-format -i --style=file "${files[@]}"
  exit 0
fi
unformatted=0
for file in "${files[@]}"; do
  if ! clang-format --style=file "$file" | cmp -s - "$file"; then
    echo "format: $file"
    unformatted=$((unformatted + 1))
  fi
done
echo "format: $unformatted of ${#files[@]} files need formatting"
[ $unformatted = 0 ]
