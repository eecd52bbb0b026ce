"""The fold keywords of Searcher against the vorlex command: each keyword stands for the
bits its option's --help paragraph names (vorlex._folds.FOLD_OPTIONS is the one table
both are read from), and finds the lines the option finds."""
import os
import re
import subprocess
from pathlib import Path

import pytest

import vorlex
from vorlex import _folds

HERE = Path(__file__).resolve().parent


@pytest.fixture(scope="module")
def command():
    """The vorlex command of this tree's build (VORLEX_COMMAND names another)."""
    named = os.environ.get("VORLEX_COMMAND")
    path = Path(named) if named else HERE.parent.parent / "build" / "native" / "bin" / "vorlex"
    if not path.is_file():
        if named:
            pytest.fail(f"VORLEX_COMMAND={named} is no file")
        pytest.skip("the command is not built (cmake --build --preset native --target vorlex)")
    return str(path)


def help_paragraphs(command):
    """{option: text of its paragraph} of `vorlex --help`, under each of its spellings."""
    text = subprocess.run([command, "--help"], capture_output=True, check=True,
                          env={"LC_ALL": "C.UTF-8"}).stdout.decode("utf-8")
    paragraphs = {}
    names = []
    for line in text.splitlines():
        start = re.match(r"^ {2,6}(-\S.*?)(?:  |$)", line)
        if start:
            names = re.findall(r"(--?[A-Za-z][\w-]*)", start.group(1))
            for n in names:
                paragraphs[n] = line[start.end():]
        elif line.startswith(" " * 20) and names:
            for n in names:
                paragraphs[n] += " " + line.strip()
        else:
            names = []
    return paragraphs


def option_bits(paragraphs, option):
    """The bits an option's paragraph names: (CF_NAME) or (0xN), or for -J the union of
    the options its paragraph lists."""
    text = paragraphs[option]
    named = re.search(r"\(CF_([A-Z]+)\)", text)
    if named:
        return getattr(vorlex, "FOLD_" + named.group(1))
    number = re.search(r"\((0x[0-9A-Fa-f]+)\b", text)
    if number:
        return int(number.group(1), 16)
    listed = re.findall(r"(--?[A-Za-z][\w-]*)", text.split("(")[0])
    assert listed, f"{option} names no bits: {text}"
    bits = 0
    for other in listed:
        bits |= option_bits(paragraphs, other)
    return bits


def test_each_keyword_stands_for_its_options_bits(command):
    paragraphs = help_paragraphs(command)
    for keyword, (option, bits) in _folds.FOLD_OPTIONS.items():
        assert option in paragraphs, option
        assert option_bits(paragraphs, option) == bits, (keyword, option)
        assert vorlex.Searcher("x", **{keyword: True}).flags == bits, keyword
    # --kana takes hiragana to katakana, as the command's does.
    assert vorlex.Searcher("x", kana=True).flags == vorlex.FOLD_TOKATA


LINES = ["ABC", "ａｂｃ", "ﾃﾞｰﾀ", "データ", "でーた", "かな", "カナ", "ｶﾅ", "０１２３", "バス",
         "ハス", "ァイ", "サ─バ", "中・点", "中･点", "ヴァイオリン", "髙橋", "佐々木", "何も"]
TERMS = {
    "ignore_case": "abc", "width": "データ", "kana": "かな", "digits": "0123",
    "sound_marks": "ハス", "small_kana": "アイ", "dashes": "サーバ", "middle_dots": "中・点",
    "v_sounds": "バイオリン", "variants": "高橋", "iteration_marks": "佐佐木",
    "japanese": "ｶﾅ",
}


@pytest.mark.parametrize("keyword", sorted(_folds.FOLD_OPTIONS))
def test_each_keyword_finds_the_lines_its_option_finds(command, tmp_path, keyword):
    text = "\n".join(LINES) + "\n"
    path = tmp_path / "folds.txt"
    path.write_text(text, encoding="utf-8")
    option = _folds.FOLD_OPTIONS[keyword][0]
    term = TERMS[keyword]
    run = subprocess.run([command, "-n", option, "-e", term, str(path)], capture_output=True,
                         env={"LC_ALL": "C.UTF-8"})
    assert run.returncode in (0, 1), run.stderr
    expected = [int(line.split(b":", 1)[0]) for line in run.stdout.splitlines()]
    got = [h.line_number for h in vorlex.Searcher(term, **{keyword: True}).search_file(path)]
    assert got == expected
    plain = [h.line_number for h in vorlex.Searcher(term).search_file(path)]
    assert len(got) > len(plain), "the fold finds more than the plain search"
