#!/usr/bin/env bash
# Checks that every source folder (with the folders inside it, such as cli/'s rooms)
# includes only the folders below it (and itself), so that the include graph follows the
# build layers and has no cycle. Prints each include that breaks the order and exits 1
# when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

# Each folder with the folders it may include, lowest layer first.
declare -A allowed=(
  [platform]="platform"
  [chars]="platform chars"
  [text]="platform chars text"
  [decode]="platform chars text decode"
  [match]="platform chars text decode match"
  [skip]="platform chars text decode match skip"
  [search]="platform chars text decode match skip search"
  [walk]="platform chars text decode match skip search walk"
  [chores]="platform chars chores"
  [capi]="platform chars text decode match skip search walk capi"
  [exports]="platform chars text match skip search chores exports"
  [ui]="platform chars text match skip search chores exports ui"
  [library]="exports ui library"
  [cli]="platform chars text decode match skip search walk cli"
)

status=0
for folder in "${!allowed[@]}"; do
  [ -d "$folder" ] || continue
  while IFS=: read -r file _ include; do
    target=${include#*\"}
    target=${target%%/*}
    [[ " ${allowed[$folder]} " == *" $target "* ]] && continue
    echo "layers: $file includes $target/, which $folder/ may not"
    status=1
  done < <(grep -rHn -E --include='*.h' --include='*.cpp' '^#include "[a-z_]+/' "$folder" 2>/dev/null || true)
done
[ $status -eq 0 ] && echo "layers: every include follows the layer order"
exit $status
