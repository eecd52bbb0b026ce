"""Fixtures of the Python package's tests: one Japanese text written to files in each
encoding the package reads, and a small tree of files for the searches of many files."""
import codecs
from pathlib import Path

import pytest

# Lines that exercise the folds and both dialects; line 4 holds a character CP932 has no
# form for, line 6 a very long run before its match.
TEXT_LINES = [
    "港町図書館だより　第１２号",
    "ｶﾀｶﾅで書いた題名も、カタカナの題名と同じように見つかります。",
    "全角の「ＡＢＣ」と半角の「ABC」、電話は０１２３です。",
    "絵文字😀のあとのabcとＡＢＣ",
    "第一章　港の灯台、第二章　海の灯台",
    "x" * 9000 + "灯台の日記",
    "ひらがなのかなとカタカナのカナ",
    "",
    "最後の行に改行はない",
]
TEXT = "\r\n".join(TEXT_LINES[:4]) + "\n" + "\n".join(TEXT_LINES[4:])

ENCODINGS = {
    "cp932": lambda t: t.encode("cp932", "replace"),
    "utf-8": lambda t: t.encode("utf-8"),
    "utf-8-bom": lambda t: codecs.BOM_UTF8 + t.encode("utf-8"),
    "utf-16-le-bom": lambda t: codecs.BOM_UTF16_LE + t.encode("utf-16-le"),
    "utf-16-be-bom": lambda t: codecs.BOM_UTF16_BE + t.encode("utf-16-be"),
}


@pytest.fixture
def text_files(tmp_path: Path) -> dict:
    """The text in every encoding: {encoding name: path}. The CP932 file has '?' where
    CP932 has no form for a character."""
    files = {}
    for name, encode in ENCODINGS.items():
        p = tmp_path / f"text-{name}.txt"
        p.write_bytes(encode(TEXT))
        files[name] = p
    return files


@pytest.fixture
def tree(tmp_path: Path) -> Path:
    """A tree of CP932, UTF-8 and UTF-16 files of unequal sizes, two folders deep."""
    root = tmp_path / "tree"
    for i in range(14):
        folder = root / f"d{i % 3}" / (f"e{i % 2}" if i % 4 else "")
        folder.mkdir(parents=True, exist_ok=True)
        lines = [f"{n}行目：灯台{'と港' * (n % 3)} Harbor {i}" for n in range(1 + 40 * i)]
        lines += ["港町図書館", "ｶﾀｶﾅのﾄｳﾀﾞｲ", "ＨＡＲＢＯＲ ｈａｒｂｏｒ"]
        data = "\n".join(lines) + "\n"
        encoding = ["cp932", "utf-8", "utf-16"][i % 3]
        (folder / f"f{i:02}.txt").write_bytes(data.encode(encoding))
    return root
