#!/usr/bin/env bash
# README.ja.md carries every section of README.md: the same number of "## " sections, each
# with as many code blocks, in the same order.
#
#   readme_sections.sh SOURCE_DIR
set -uo pipefail
cd "$1" || exit 2
shape() {  # one line a section: its number of code blocks
  awk '/^## / { if (n++) print blocks; blocks = 0; next } /^```/ { fence++; if (fence % 2) blocks++ }
       END { print blocks }' "$1"
}
if [ "$(shape README.md)" != "$(shape README.ja.md)" ]; then
  echo "readme_sections: README.ja.md's sections differ from README.md's:" >&2
  diff <(grep '^## ' README.md) <(grep '^## ' README.ja.md) >&2
  diff <(shape README.md) <(shape README.ja.md) >&2
  exit 1
fi
