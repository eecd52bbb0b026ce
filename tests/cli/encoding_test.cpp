// The command on files of every encoding it reads (told from the first block, or
// chosen), the terms of a UTF-8 or C locale, the encodings it prints, lines of any
// length and binary files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"

namespace vorlex::test {
namespace {

const std::string kText =
    "一行目 ＡＢＣ\n"
    "検索エンジン かな\n"
    "三行目 カナ abc\n";

class Encodings : public ::testing::Test {
 protected:
  std::string write(const std::string& name, const std::string& bytes) {
    return temp_.write(name, bytes);
  }
  TempFolder temp_;
};

struct EncodedCase {
  const char* name;
  std::string bytes;
};

TEST_F(Encodings, EveryEncodingSearchesAndPrintsAlike) {
  const EncodedCase cases[] = {
      {"CP932", sjis(kText)},
      {"UTF-8", kText},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + kText},
      {"UTF-16LE with its mark", "\xFF\xFE" + encodeAs(kText, "UTF-16LE")},
      {"UTF-16BE with its mark", "\xFE\xFF" + encodeAs(kText, "UTF-16BE")},
      {"UTF-16LE without a mark", encodeAs(kText, "UTF-16LE")},
      {"UTF-16BE without a mark", encodeAs(kText, "UTF-16BE")},
      {"EUC-JP", encodeAs(kText, "EUC-JP")},
      {"ISO-2022-JP", encodeAs(kText, "ISO-2022-JP")},
  };
  const std::vector<std::pair<std::vector<std::string>, std::string>> searches = {
      {{"-n", "検索"}, "2:検索エンジン かな\n"},
      {{"-c", "行目"}, "2\n"},
      {{"-i", "-o", "ａｂｃ"}, "ＡＢＣ\n"},
      {{"-W", "-i", "-o", "ａｂｃ"}, "ＡＢＣ\nabc\n"},
      {{"--kana", "-n", "かな"}, "2:検索エンジン かな\n3:三行目 カナ abc\n"},
      {{"-x", "-n", "三行目 カナ abc"}, "3:三行目 カナ abc\n"},
      {{"-w", "かな"}, "検索エンジン かな\n"},
  };
  for (const EncodedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = write("text.txt", c.bytes);
    for (const auto& [args, expected] : searches) {
      std::vector<std::string> a = args;
      a.push_back(file);
      const CommandResult r = runCommand(a);
      EXPECT_EQ(r.out, expected) << args[0] << " " << args[1];
      EXPECT_EQ(r.status, 0);
    }
  }
}

TEST_F(Encodings, ChosenInputEncodings) {
  const std::string le = write("le.txt", encodeAs(kText, "UTF-16LE"));  // no mark
  const std::string be = write("be.txt", encodeAs(kText, "UTF-16BE"));
  const std::string utf8 = write("utf8.txt", kText);
  EXPECT_EQ(runCommand({"--input-encoding=utf-16", "-c", "検索", le}).out, "1\n");
  EXPECT_EQ(runCommand({"--input-encoding", "UTF-16BE", "-c", "検索", be}).out, "1\n");
  EXPECT_EQ(runCommand({"--input-encoding=utf-8", "-c", "検索", utf8}).out, "1\n");
  // Read as CP932, the UTF-8 bytes are other characters.
  EXPECT_EQ(runCommand({"--input-encoding=cp932", "-c", "検索", utf8}).out, "0\n");
  const std::string euc = write("euc.txt", encodeAs("検索\n", "EUC-JP"));
  const std::string jis = write("jis.txt", encodeAs("検索\n", "ISO-2022-JP"));
  EXPECT_EQ(runCommand({"--input-encoding=euc-jp", "-c", "検索", euc}).out, "1\n");
  EXPECT_EQ(runCommand({"--input-encoding=eucJP-ms", "-c", "検索", euc}).out, "1\n");
  EXPECT_EQ(runCommand({"--input-encoding=iso-2022-jp", "-c", "検索", jis}).out, "1\n");
  EXPECT_EQ(runCommand({"--input-encoding=jis", "-c", "検索", jis}).out, "1\n");
  EXPECT_EQ(runCommand({"--input-encoding=shift_jis", "-c", "検索", euc}).out, "0\n");
  const CommandResult unknown = runCommand({"--input-encoding=klingon", "x", utf8});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("unknown input encoding 'klingon'"), std::string::npos) << unknown.err;
  EXPECT_NE(unknown.err.find("euc-jp or iso-2022-jp"), std::string::npos) << unknown.err;
}

TEST_F(Encodings, ShortAndLateTexts) {
  // ﾃｽ in CP932 is C3 BD, valid UTF-8 too (ý): it stays half-width katakana.
  const std::string kana = write("kana.txt", "\xC3\xBD\n");
  EXPECT_EQ(runCommand({"ﾃｽ", kana}).out, "ﾃｽ\n");
  // Japanese only past the first block: the first non-ASCII bytes tell the encoding, in a
  // file read block by block and in one large enough to be mapped.
  for (const std::size_t ascii : {70000u, 1200000u}) {
    SCOPED_TRACE(ascii);
    const std::string head = std::string(ascii, 'a') + "\n";
    const struct {
      const char* name;
      std::string rest;
    } late[] = {
        {"UTF-8", "日本語の行\n"},
        {"EUC-JP", encodeAs("日本語の行\n", "EUC-JP")},
        {"ISO-2022-JP", encodeAs("日本語の行\n", "ISO-2022-JP")},
        {"CP932", sjis("日本語の行\n")},
    };
    for (const auto& c : late) {
      SCOPED_TRACE(c.name);
      const std::string file = write("late.txt", head + "b\n" + c.rest);
      EXPECT_EQ(runCommand({"-n", "日本語", file}).out, "3:日本語の行\n");
      EXPECT_EQ(runCommand({"--show-encoding", file}).out, file + ": " + c.name + "\n");
      // Standard input is read alike.
      RunSetting setting;
      setting.stdinFile = file;
      EXPECT_EQ(runCommand({"-c", "日本語"}, setting).out, "1\n");
    }
  }
}

TEST_F(Encodings, ShowEncoding) {
  const std::string text = "日本語のテキスト、検索する。\n";
  std::filesystem::create_directories(temp_.path("tree"));
  write("tree/cp932.txt", sjis(text));
  write("tree/euc.txt", encodeAs(text, "EUC-JP"));
  write("tree/jis.txt", encodeAs(text, "ISO-2022-JP"));
  write("tree/utf8.txt", text);
  write("tree/utf8bom.txt", "\xEF\xBB\xBF" + text);
  write("tree/utf16.txt", "\xFF\xFE" + encodeAs(text, "UTF-16LE"));
  write("tree/utf16be.txt", encodeAs(text + "abc\n", "UTF-16BE"));
  write("tree/ascii.txt", "abc\n");
  write("tree/image.bin", std::string("GIF\0\0", 5));
  write("tree/odd.txt", "\x80\xFF\x80\n");
  const std::string tree = temp_.path("tree");
  // No term is read: every operand is a file; one line a file, in the walk's order.
  CommandResult r = runCommand({"--show-encoding", "-r", tree});
  EXPECT_EQ(r.out, tree + "/ascii.txt: ASCII\n" + tree + "/cp932.txt: CP932\n" + tree +
                       "/euc.txt: EUC-JP\n" + tree + "/image.bin: binary\n" + tree +
                       "/jis.txt: ISO-2022-JP\n" + tree + "/odd.txt: CP932 (invalid bytes)\n" +
                       tree + "/utf16.txt: UTF-16LE (BOM)\n" + tree + "/utf16be.txt: UTF-16BE\n" +
                       tree + "/utf8.txt: UTF-8\n" + tree + "/utf8bom.txt: UTF-8 (BOM)\n");
  EXPECT_EQ(r.status, 0);
  // --input-encoding names what the files are read as.
  r = runCommand({"--show-encoding", "--input-encoding=euc-jp", tree + "/cp932.txt"});
  EXPECT_EQ(r.out, tree + "/cp932.txt: EUC-JP\n");
  r = runCommand({"--show-encoding"}, sjis(text));
  EXPECT_EQ(r.out, "(standard input): CP932\n");
  r = runCommand({"--show-encoding", "-Z", tree + "/euc.txt"});
  EXPECT_EQ(r.out, tree + "/euc.txt" + std::string(1, '\0') + "EUC-JP\n");
  r = runCommand({"--show-encoding", tree + "/ascii.txt", tree + "/missing.txt"});
  EXPECT_EQ(r.out, tree + "/ascii.txt: ASCII\n");
  EXPECT_EQ(r.err, "vorlex: " + tree + "/missing.txt: No such file or directory\n");
  EXPECT_EQ(r.status, 2);
}

TEST_F(Encodings, WhatCp932LacksComesBackAsItWas) {
  // An emoji, the yen sign (not '\'), the wave dash of JIS text, a byte that is no
  // UTF-8 (after the first block, which makes the file UTF-8), and a lone surrogate.
  const std::string line = "😀 ¥100 a\\b 〜";
  std::string text = line + "\n" + std::string(100000, 'x') + "\n" + "raw \xFF byte 検索\n";
  const std::string file = write("odd.txt", text);
  EXPECT_EQ(runCommand({"¥", file}).out, line + "\n");
  EXPECT_EQ(runCommand({"-o", "😀", file}).out, "😀\n");
  EXPECT_EQ(runCommand({"-c", "\\", file}).out, "1\n");
  // WAVE DASH and FULLWIDTH TILDE are one CP932 character (so are the six other pairs
  // of JIS and CP932 text); each prints as the file holds it.
  EXPECT_EQ(runCommand({"-o", "～", file}).out, "〜\n");
  const std::string twins = "全角 ～ 波 〜 ‖ ∥ − － ¢ ￠ £ ￡ ¬ ￢ — ―\n波 〜\n";
  const std::string mixed = write("mixed.txt", twins + std::string(300000, 'y') + "\n" + twins);
  EXPECT_EQ(runCommand({"-n", "-o", "[〜‖]", "-K", mixed}).out,
            "1:～\n1:〜\n1:‖\n1:∥\n2:〜\n4:～\n4:〜\n4:‖\n4:∥\n5:〜\n");
  EXPECT_EQ(runCommand({"-v", "y", mixed}).out, twins + twins);
  EXPECT_EQ(runCommand({"検索", file}).out, "raw \xFF byte 検索\n");
  const std::string utf16 = write("odd16.txt", "\xFF\xFE" + encodeAs("😀 検索\n", "UTF-16LE") +
                                                   std::string("\x00\xD8\x20\x00\x0A\x00", 6));
  EXPECT_EQ(runCommand({"-n", "", utf16}).out, "1:😀 検索\n2:\xEF\xBF\xBD \n");
  // A last byte that is half of a UTF-16 unit is no character: it is U+FFFD, as iconv
  // finds it incomplete, not the byte as if it were ASCII.
  for (const char* bom : {"\xFF\xFE", "\xFE\xFF"}) {
    const bool little = bom[0] == '\xFF';
    const std::string odd = write(little ? "odd16le.txt" : "odd16be.txt",
                                  bom + encodeAs("検索\n", little ? "UTF-16LE" : "UTF-16BE") + "X");
    SCOPED_TRACE(odd);
    EXPECT_EQ(runCommand({"-n", "", odd}).out, "1:検索\n2:\xEF\xBF\xBD\n");
    EXPECT_EQ(runCommand({"-c", "X", odd}).out, "0\n");
  }
}

TEST_F(Encodings, StandardInputAndTheLocales) {
  EXPECT_EQ(runCommand({"検索"}, "検索です\n").out, "検索です\n");
  EXPECT_EQ(runCommand({"検索"}, sjis("検索です\n")).out, "検索です\n");
  const std::string file = write("memo.txt", sjis(kText));
  // A C or POSIX locale counts as UTF-8.
  for (const char* locale : {"C", "POSIX"}) {
    SCOPED_TRACE(locale);
    const CommandResult r = runCommand({"-n", "検索", file}, "", locale);
    EXPECT_EQ(r.out, "2:検索エンジン かな\n");
    EXPECT_EQ(r.status, 0);
  }
  const CommandResult invalid = runCommand({"\xE6\xA4", file});
  EXPECT_EQ(invalid.status, 2);
  EXPECT_NE(invalid.err.find("invalid UTF-8"), std::string::npos) << invalid.err;
}

TEST_F(Encodings, OutputEncodings) {
  const std::string file = write("memo.txt", sjis(kText) + std::string("bad \x80\xA0 byte\n"));
  EXPECT_EQ(runCommand({"--encoding", "cp932", sjis("検索"), file}).out,
            sjis("検索エンジン かな\n"));
  EXPECT_EQ(runCommand({"--encoding", "cp932", "bad", file}).out, "bad \x80\xA0 byte\n");
  EXPECT_EQ(runCommand({"bad", file}).out, "bad \\x80\\xA0 byte\n");
  EXPECT_EQ(runCommand({"--encoding", "EUC-JP", encodeAs("検索", "EUC-JP"), file}).out,
            encodeAs("検索エンジン かな\n", "EUC-JP"));
  const CommandResult unknown = runCommand({"--encoding", "NO-SUCH-CODE", "abc", file});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("unknown encoding 'NO-SUCH-CODE' (iconv does not know it)"),
            std::string::npos)
      << unknown.err;
}

TEST_F(Encodings, LinesOfAnyLength) {
  // 'A' is the trail byte of ア (0x83 0x41): a line cut inside a character would show it.
  const std::string a = sjis("ア");
  for (const std::size_t length : {4095u, 4096u, 100000u}) {
    SCOPED_TRACE(length);
    std::string longLine;
    while (longLine.size() + 2 <= length - 4) longLine += a;
    longLine.resize(length - 4, 'x');
    longLine += "HIT!";
    const std::string file = write("long.txt", "first\n" + longLine + "\nnext HIT\nA\n");
    EXPECT_EQ(runCommand({"-c", "HIT", file}).out, "2\n");
    EXPECT_EQ(runCommand({"-n", "-o", "HIT", file}).out, "2:HIT\n3:HIT\n");
    EXPECT_EQ(runCommand({"-n", "A", file}).out, "4:A\n") << "no A inside ア";
    EXPECT_EQ(runCommand({"-c", "", file}).out, "4\n");
    const CommandResult whole = runCommand({"--encoding", "cp932", "HIT!", file});
    EXPECT_EQ(whole.out, longLine + "\n");
  }
}

TEST_F(Encodings, BinaryFiles) {
  const std::string bin = write("image.bin", std::string("GIF\0\0 abc\n", 10) + "abc again\n");
  const std::string text = write("text.txt", "abc\n");
  CommandResult r = runCommand({"abc", bin, text});
  EXPECT_EQ(r.out, text + ":abc\n");
  EXPECT_EQ(r.err, "vorlex: " + bin + ": binary file matches\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(runCommand({"-c", "abc", bin}).out, "2\n");
  EXPECT_EQ(runCommand({"-a", "again", bin}).out, "abc again\n");
  EXPECT_EQ(runCommand({"-I", "abc", bin}).status, 1);
  EXPECT_EQ(runCommand({"--binary-files=without-match", "-l", "abc", bin, text}).out, text + "\n");
  // In a tree, binary files are passed over unless -a asks for them.
  EXPECT_EQ(runCommand({"-r", "-l", "abc", temp_.root()}).out, text + "\n");
  EXPECT_EQ(runCommand({"-r", "-l", "-a", "abc", temp_.root()}).out, bin + "\n" + text + "\n");
}

}  // namespace
}  // namespace vorlex::test
