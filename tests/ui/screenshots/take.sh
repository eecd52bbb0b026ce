#!/usr/bin/env bash
# Takes the pictures in docs/ (dialog.png, viewer.png, list.png) under a virtual X server:
# the stage program opens the windows in a Wine virtual desktop, the whole screen is
# captured, and each window is cut out of it.
#   tests/ui/screenshots/take.sh BUILD_DIR     (a Windows build with the stage program built)
set -eu
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
docs=$here/../../../docs
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export WINEPREFIX=${WINEPREFIX:-$build/wineprefix}

# Wine draws the caption buttons with its Marlett font (Debian's fonts-wine, in
# /usr/share/wine/fonts); this Wine looks for its own fonts elsewhere but loads every font
# in the prefix's Fonts folder, so the font goes there.
marlett=/usr/share/wine/fonts/marlett.ttf
[ -f "$marlett" ] || { echo "take.sh: no $marlett: install fonts-wine" >&2; exit 1; }
[ -d "$WINEPREFIX/drive_c/windows/Fonts" ] || "$here/../../../cmake/wine-run.sh" wineboot -i
cp "$marlett" "$WINEPREFIX/drive_c/windows/Fonts/"

# A short Japanese text in CP932 with CR LF line ends.
printf '%s\r\n' "全文検索の例です。" "検索語は一行に一つ書きます。" "This line has no hit." \
  "半角ｶﾀｶﾅと全角カタカナも検索できます。" "最後の行も検索の対象です。" |
  iconv -f UTF-8 -t CP932 > "$work/sample.txt"
printf '%s\r\n%s' "検索" "ｶﾀｶﾅ" | iconv -f UTF-8 -t CP932 > "$work/words.txt"

cd "$work"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$0" explorer /desktop=shots,1024x768 "$1" sample.txt words.txt done > rects.txt &
  for i in $(seq 100); do [ "$(wc -l < rects.txt)" -ge 4 ] && break; sleep 0.2; done
  sleep 2
  import -window root screen.png
  touch done
  wait' "$here/../../../cmake/wine-run.sh" "$build/bin/vorlex_screenshot_stage.exe"

cp screen.png "${KEEP_SCREEN:-/dev/null}"
while read -r name left top right bottom; do
  [ "$name" = file ] && continue
  convert screen.png -crop "$((right - left))x$((bottom - top))+$left+$top" +repage \
    "$docs/$name.png"
done < <(tr -d '\r' < rects.txt)
ls -l "$docs"/dialog.png "$docs"/viewer.png "$docs"/list.png
