#!/usr/bin/env python3
"""The command's Unicode folds against their references, on UTF-8 files:

- -W: a kana followed by U+3099 or U+309A, its composed form, and the kana alone, each a
  line; every line as a term (-F -x) finds exactly the lines of its NFC form
  (Python's unicodedata), in both dialects.
- -i: every letter with a case mapping in the Latin, Greek, Cyrillic and letterlike
  blocks and the full-width Latin letters, each a line; every letter as a term (-F -x)
  finds the lines GNU grep -i -F -x finds in a UTF-8 locale. The Roman numerals
  Ⅰ-Ⅹ/ⅰ-ⅹ are told apart on this system: they are code page 932 characters, folded by
  the host's case mapping as the vorlex32 functions fold them (README.md, Code page).

Usage: unicode_reference.py VORLEX
"""
import os
import subprocess
import sys
import tempfile
import unicodedata

ENV = {"LC_ALL": "C.UTF-8", "PATH": os.environ.get("PATH", "/usr/bin:/bin")}
MARKS = ("\u3099", "\u309a")
ROMAN_NUMERALS = {chr(c) for c in list(range(0x2160, 0x216A)) + list(range(0x2170, 0x217A))}


def write(folder, name, lines):
    path = os.path.join(folder, name)
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    return path


def compositions(folder, vorlex):
    bases = [chr(c) for c in range(0x3041, 0x3097)] + [chr(c) for c in range(0x30A1, 0x30FB)]
    bases += ["ゝ", "ヽ"]
    lines = []
    for b in bases:
        for text in [b] + [b + m for m in MARKS] + [unicodedata.normalize("NFC", b + m) for m in MARKS]:
            if text not in lines:
                lines.append(text)
    path = write(folder, "kana.txt", lines)
    failures = 0
    for term in lines:
        want = [i + 1 for i, line in enumerate(lines)
                if unicodedata.normalize("NFC", line) == unicodedata.normalize("NFC", term)]
        for dialect in ("-F", "-K"):
            got = run_numbers(vorlex, ["-W", dialect, "-x", "-e", term], path)
            if got != want:
                failures += 1
                print(f"-W {dialect} {term!r}: lines {got}, NFC gives {want}")
    return len(lines), failures


def run_numbers(program, args, path):
    r = subprocess.run([program, *args, "-n", path], capture_output=True, env=ENV)
    if r.returncode not in (0, 1) or r.stderr:
        raise SystemExit(f"{program} {args}: exit {r.returncode} {r.stderr!r}")
    return sorted(int(line.split(b":", 1)[0]) for line in r.stdout.splitlines())


def cases(folder, vorlex):
    cased = set()
    with open("/usr/share/unicode/UnicodeData.txt", encoding="utf-8") as f:
        for line in f:
            fields = line.split(";")
            if fields[12] or fields[13]:
                cased.add(int(fields[0], 16))
    blocks = [(0xC0, 0x24F), (0x370, 0x3FF), (0x400, 0x52F), (0x1E00, 0x1FFF), (0x2100, 0x218F),
              (0xFF21, 0xFF5A)]
    letters = [chr(c) for a, b in blocks for c in range(a, b + 1)
               if c in cased and chr(c) not in ROMAN_NUMERALS]
    path = write(folder, "letters.txt", letters)
    failures = 0
    for letter in letters:
        args = ["-i", "-F", "-x", "-e", letter]
        got, want = run_numbers(vorlex, args, path), run_numbers("grep", args, path)
        if got != want:
            failures += 1
            print(f"-i U+{ord(letter):04X} {letter}: vorlex lines {got}, grep {want}")
    return len(letters), failures


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    with tempfile.TemporaryDirectory() as folder:
        kana, kana_failures = compositions(folder, argv[1])
        letters, letter_failures = cases(folder, argv[1])
    print(f"{kana} kana lines, {kana_failures} differ from NFC; "
          f"{letters} letters, {letter_failures} differ from grep -i")
    return 1 if kana_failures or letter_failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
