// The forms that only ripgrep has (--json, --column, --vimgrep, --crlf) against ripgrep
// itself: the same arguments on the same files must print the same bytes and exit alike,
// but for the times in the statistics. UTF-8 and UTF-16 files are read by both as text;
// a CP932 file is printed by both as its own bytes (base64), and ripgrep is given the
// CP932 bytes of the term as a byte pattern.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"

namespace vorlex::test {
namespace {

const char* const kMemo =
    "検索エンジンの説明\n"
    "辞書と検索\n"
    "foo_bar foo-bar foo\n"
    "\n"
    "漢字 検索 ここ 検索\n"
    "xyz\n"
    "最後の行\n";

const char* const kNotes =
    "メモ\n"
    "xyz abc\n"
    "検索\n";

// The statistics' times differ from run to run; their names and types must not.
std::string withoutTimes(const std::string& out) {
  static const std::regex numbers("\"(secs|nanos)\":[0-9]+");
  static const std::regex human("\"human\":\"[0-9]+\\.[0-9]{6}s\"");
  return std::regex_replace(std::regex_replace(out, numbers, "\"$1\":0"), human,
                            "\"human\":\"0.000000s\"");
}

// A byte pattern of ripgrep for the bytes of text.
std::string bytePattern(const std::string& text) {
  std::string out = "(?-u:";
  for (unsigned char b : text) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", b);
    out += hex;
  }
  return out + ")";
}

class RipgrepForms : public ::testing::Test {
 protected:
  RipgrepForms() {
    folder_ = temp_.root();
    temp_.write("memo.txt", kMemo);
    temp_.write("notes.txt", kNotes);
    temp_.write("nolf.txt", "末尾に改行なし 検索");
    temp_.write("crlf.txt", "abc\r\nx abc y\r\nzzz\r\n表示\r\n");
    temp_.write("mixed.txt", "abc\nabc\r\nabc");
    temp_.write("escapes.txt", "\"q\" \\ \t \x01 \x1f \x7f \b\f abc\n");
    temp_.write("lacks.txt", "絵文字😀 検索 〜 ① ∥ 検索\n");  // what CP932 lacks or maps one way
    temp_.write("bom8.txt", "\xEF\xBB\xBF" + std::string(kNotes));
    temp_.write("bom16le.txt", "\xFF\xFE" + encodeAs(kNotes, "UTF-16LE"));
    temp_.write("bom16be.txt", "\xFE\xFF" + encodeAs(kNotes, "UTF-16BE"));
    temp_.write("sjis-memo.txt", sjis(kMemo));
    temp_.write("sjis-notes.txt", sjis(kNotes));
    temp_.write("sjis-crlf.txt", sjis("検索\r\n表示\r\nabc 検索\r\n"));
    temp_.write(sjis("検索結果.txt"), sjis(kNotes));  // a name that is no UTF-8
  }

  // Runs both; ripgrep reads the files in the order given (-j1) and no configuration.
  void expectSame(const std::vector<std::string>& args, const std::vector<std::string>& rgArgs) {
    RunSetting setting;
    setting.folder = folder_;
    setting.environment = {{"RIPGREP_CONFIG_PATH", ""}};
    const CommandResult ours = runCommand(args, setting);
    std::vector<std::string> theirs = {"-j1", "--no-config"};
    theirs.insert(theirs.end(), rgArgs.begin(), rgArgs.end());
    const CommandResult rg = runProgram("rg", theirs, setting);
    std::string shown;
    for (const std::string& a : args) shown += a + " ";
    SCOPED_TRACE(shown);
    ASSERT_NE(rg.status, -1);
    EXPECT_EQ(withoutTimes(ours.out), withoutTimes(rg.out));
    EXPECT_EQ(ours.status, rg.status);
    EXPECT_EQ(ours.err, "");
  }
  void expectSame(const std::vector<std::string>& args) { expectSame(args, args); }

  TempFolder temp_;
  std::string folder_;
};

TEST_F(RipgrepForms, JsonOfUtf8AndUtf16Files) {
  const std::vector<std::vector<std::string>> cases = {
      {"--json", "検索", "memo.txt"},
      {"--json", "-A1", "-B1", "検索", "memo.txt", "notes.txt"},
      {"--json", "-C5", "xyz", "memo.txt"},
      {"--json", "-v", "検索", "notes.txt"},
      {"--json", "-m1", "検索", "memo.txt"},
      {"--json", "-m1", "-A1", "xyz", "memo.txt"},
      {"--json", "-v", "-C1", "xyz", "memo.txt"},  // context lines with their matches
      {"--json", "-w", "foo", "memo.txt"},
      {"--json", "-x", "xyz", "memo.txt", "notes.txt"},
      {"--json", "-e", "xyz", "-e", "辞書", "memo.txt"},
      {"--json", "-o", "検索", "memo.txt"},  // whole lines: ripgrep's records ignore -o
      {"--json", "zzz", "memo.txt", "notes.txt"},
      {"--json", "検索", "nolf.txt"},
      {"--json", "abc", "crlf.txt", "mixed.txt"},
      {"--json", "-x", "abc", "crlf.txt"},
      {"--json", "abc", "escapes.txt"},
      {"--json", "検索", "lacks.txt"},
      {"--json", "検索", "bom8.txt", "bom16le.txt", "bom16be.txt"},
      {"--json", "-n", "-H", "--column", "xyz", "notes.txt"},  // the plain forms change nothing
  };
  for (const std::vector<std::string>& args : cases) expectSame(args);
}

TEST_F(RipgrepForms, JsonOfCp932FilesIsTheirOwnBytes) {
  const std::string term = bytePattern(sjis("検索"));
  const std::string name = sjis("検索結果.txt");
  const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> cases = {
      {{"--json", "検索", "sjis-memo.txt"}, {"--json", term, "sjis-memo.txt"}},
      {{"--json", "-A1", "検索", "sjis-memo.txt", "sjis-notes.txt"},
       {"--json", "-A1", term, "sjis-memo.txt", "sjis-notes.txt"}},
      {{"--json", "-v", "検索", "sjis-notes.txt"}, {"--json", "-v", term, "sjis-notes.txt"}},
      {{"--json", "xyz", "sjis-memo.txt"}, {"--json", "xyz", "sjis-memo.txt"}},  // ASCII: text
      {{"--json", "検索", name}, {"--json", term, name}},  // the name as base64 too
      {{"--json", "--crlf", "-x", "検索", "sjis-crlf.txt"},
       {"--json", "--crlf", "-x", term, "sjis-crlf.txt"}},
  };
  for (const auto& [ours, theirs] : cases) expectSame(ours, theirs);
}

TEST_F(RipgrepForms, ColumnsAndVimgrep) {
  const std::vector<std::vector<std::string>> cases = {
      {"--column", "検索", "memo.txt"},
      {"--column", "-A1", "検索", "memo.txt"},
      {"--column", "-v", "検索", "notes.txt"},
      {"--column", "-o", "検索", "memo.txt"},
      {"--column", "検索", "memo.txt", "notes.txt"},
      {"--vimgrep", "検索", "memo.txt"},
      {"--vimgrep", "-A1", "検索", "memo.txt"},
      {"--vimgrep", "-o", "検索", "memo.txt", "notes.txt"},
      {"--vimgrep", "-m1", "検索", "memo.txt"},
      {"--vimgrep", "-w", "foo", "memo.txt"},
  };
  for (const std::vector<std::string>& args : cases) expectSame(args);
}

TEST_F(RipgrepForms, CrlfEndsLinesAtTheCarriageReturn) {
  const std::vector<std::vector<std::string>> cases = {
      {"-x", "abc", "crlf.txt"},  // without --crlf the CR is part of the line
      {"--crlf", "-x", "abc", "crlf.txt"},
      {"--crlf", "-x", "表示", "crlf.txt"},
      {"--crlf", "-x", "-n", "abc", "mixed.txt"},
      {"--crlf", "-c", "abc", "crlf.txt", "mixed.txt"},
      {"--crlf", "-o", "abc", "crlf.txt"},
      {"--crlf", "-l", "abc", "mixed.txt"},
      {"--crlf", "--vimgrep", "abc", "mixed.txt"},
      {"--crlf", "--json", "-x", "abc", "mixed.txt"},
  };
  for (const std::vector<std::string>& args : cases) expectSame(args);
  // A CP932 file with --crlf: the CR is no part of the line.
  RunSetting setting;
  setting.folder = folder_;
  EXPECT_EQ(runCommand({"--crlf", "-x", "-n", "表示", "sjis-crlf.txt"}, setting).out, "2:表示\r\n");
  EXPECT_EQ(runCommand({"-x", "-c", "表示", "sjis-crlf.txt"}, setting).out, "0\n");
}

TEST_F(RipgrepForms, JsonRefusesTheFormsWithoutLines) {
  RunSetting setting;
  setting.folder = folder_;
  for (const char* option : {"-c", "-l", "-L"}) {
    const CommandResult r = runCommand({"--json", option, "検索", "memo.txt"}, setting);
    EXPECT_EQ(r.status, 2) << option;
    EXPECT_EQ(r.out, "") << option;
    EXPECT_NE(r.err.find(std::string("--json prints lines and takes no ") + option),
              std::string::npos)
        << r.err;
  }
}

}  // namespace
}  // namespace vorlex::test
