// Bad input for the exports that take file names: the file chores, the program start
// and the searches. Null and empty names, guarded names and texts, names of folders and
// of files in folders that do not exist, words and texts at and beyond 32766 bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "badinput/export_rows.h"
#include "badinput/guarded_text.h"
#include "chars/codepage.h"
#include "exports/collect.h"
#include "exports/export_state.h"
#include "platform/platform.h"
#include "support/mode_words_cleared.h"
#include "support/temp_folder.h"
#include "text/in_stream.h"
#include "vorlex32.h"

using namespace vorlex;
using namespace vorlex::test;

namespace {

class BadInputFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    if (mbCodePage() != 932) GTEST_SKIP() << "the rows hold for code page 932";
  }

  TempFolder folder_;
  const std::string missingFolderFile_ = folder_.path("no-such-folder/file.txt");

 private:
  ModeWordsCleared modes_;
};

TEST_F(BadInputFiles, FileNoSizeAndFileRemove) {
  const GuardedText empty(""), missingFolder(missingFolderFile_), folder(folder_.root());
  const GuardedText created(folder_.path("created.txt")), missing(folder_.path("missing.txt"));
  const GuardedText emptyFolder(folder_.path("empty-folder"));
  const GuardedText longName(repeatedText(70000, "n"));
  std::filesystem::create_directory(emptyFolder.get());
  const std::vector<Row> rows = {
      {"FileNoSize null", [] { return FileNoSize(nullptr); }, 0},
      {"FileNoSize empty", [&] { return FileNoSize(empty.get()); }, 0},
      {"FileNoSize in a missing folder", [&] { return FileNoSize(missingFolder.get()); }, 0},
      {"FileNoSize of a folder", [&] { return FileNoSize(folder.get()); }, 0},
      {"FileNoSize of a 70000-byte name", [&] { return FileNoSize(longName.get()); }, 0},
      {"FileNoSize of a guarded name", [&] { return FileNoSize(created.get()); }, 1},
      {"FileRemove null", [] { return FileRemove(nullptr); }, 0},
      {"FileRemove empty", [&] { return FileRemove(empty.get()); }, -1},
      {"FileRemove of a missing file", [&] { return FileRemove(missing.get()); }, -1},
      {"FileRemove in a missing folder", [&] { return FileRemove(missingFolder.get()); }, -1},
      {"FileRemove of a folder", [&] { return FileRemove(folder.get()); }, -1},
      {"FileRemove of an empty folder", [&] { return FileRemove(emptyFolder.get()); }, -1},
      {"FileRemove of a 70000-byte name", [&] { return FileRemove(longName.get()); }, -1},
      {"FileRemove of a guarded name", [&] { return FileRemove(created.get()); }, 0},
      {"FileRemove of it again", [&] { return FileRemove(created.get()); }, -1},
  };
  expectRows(rows);
  EXPECT_TRUE(folderExists(folder_.root()));
  EXPECT_TRUE(folderExists(emptyFolder.get()));
  EXPECT_FALSE(fileExists(created.get()));
  EXPECT_FALSE(folderExists(folder_.path("no-such-folder")));
}

TEST_F(BadInputFiles, FoutputStr) {
  const GuardedText empty(""), missingFolder(missingFolderFile_), folder(folder_.root());
  const GuardedText name(folder_.path("out.txt")), leadEnd("ab\x82");
  const GuardedText longName(repeatedText(70000, "n"));
  const std::string long32767 = repeatedText(32767,
                                             "\x82\xa0"
                                             "abc",
                                             "\x82");
  const GuardedText text32767(long32767);
  const std::vector<Row> rows = {
      {"null name", [] { return FoutputStr(nullptr, "x"); }, 0},
      {"empty name", [&] { return FoutputStr(empty.get(), "x"); }, 0},
      {"name in a missing folder", [&] { return FoutputStr(missingFolder.get(), "x"); }, 0},
      {"name of a folder", [&] { return FoutputStr(folder.get(), "x"); }, 0},
      {"name of 70000 bytes", [&] { return FoutputStr(longName.get(), "x"); }, 0},
      {"null text creates the file", [&] { return FoutputStr(name.get(), nullptr); }, 1},
      {"empty text", [&] { return FoutputStr(name.get(), empty.get()); }, 1},
      {"lone lead byte at the end", [&] { return FoutputStr(name.get(), leadEnd.get()); }, 1},
      {"32767 bytes", [&] { return FoutputStr(name.get(), text32767.get()); }, 1},
  };
  expectRows(rows);
  EXPECT_EQ(readFile(name.get()), "ab\x82" + long32767);
  EXPECT_FALSE(fileExists(missingFolderFile_));
}

TEST_F(BadInputFiles, FoutputFormatStr) {
  const GuardedText name(folder_.path("format.txt")), missingFolder(missingFolderFile_);
  const GuardedText empty(""), d("%d"), s("%s"), two("%d%d"), n("%n"), percentEnd("ab%");
  const GuardedText leadEnd("x\x82"), leadBeforeD("\x82%d");
  const std::string plain2000 = repeatedText(2000, "abcdefghij");
  const GuardedText long2000(plain2000);
  const std::vector<Row> rows = {
      {"null name", [&] { return FoutputFormatStr(nullptr, d.get(), 1); }, 0},
      {"empty name", [&] { return FoutputFormatStr(empty.get(), d.get(), 1); }, 0},
      {"name in a missing folder",
       [&] { return FoutputFormatStr(missingFolder.get(), d.get(), 1); }, 0},
      {"null format", [&] { return FoutputFormatStr(name.get(), nullptr, 1); }, 0},
      {"%s is refused", [&] { return FoutputFormatStr(name.get(), s.get(), 1); }, 0},
      {"two conversions are refused", [&] { return FoutputFormatStr(name.get(), two.get(), 1); },
       0},
      {"%n is refused", [&] { return FoutputFormatStr(name.get(), n.get(), 1); }, 0},
      {"empty format", [&] { return FoutputFormatStr(name.get(), empty.get(), 7); }, 1},
      {"%d of INT32_MIN", [&] { return FoutputFormatStr(name.get(), d.get(), INT32_MIN); }, 1},
      {"lone lead byte at the end", [&] { return FoutputFormatStr(name.get(), leadEnd.get(), 0); },
       1},
      {"lone lead byte before %d",
       [&] { return FoutputFormatStr(name.get(), leadBeforeD.get(), 5); }, 1},
      {"2000 bytes without conversion",
       [&] { return FoutputFormatStr(name.get(), long2000.get(), 0); }, 1},
  };
  expectRows(rows);
  // What the refused formats did not write, and 1023 bytes of the long one: the area of
  // 1024 bytes keeps one for the terminator.
  EXPECT_EQ(readFile(name.get()),
            "-2147483648x\x82\x82"
            "5" +
                plain2000.substr(0, 1023));
  // A '%' at the very end reads nothing past the terminator, whatever it makes.
  const int32_t r = FoutputFormatStr(name.get(), percentEnd.get(), 0);
  EXPECT_TRUE(r == 0 || r == 1);
  EXPECT_FALSE(fileExists(missingFolderFile_));
}

TEST_F(BadInputFiles, OpenShellNeverStartsAnythingFromBadInput) {
  const GuardedText empty(""), noSuch("vorlex-no-such-program");
  const GuardedText long32767(repeatedText(32767, "x")), long70000(repeatedText(70000, "y"));
  const std::vector<Row> rows = {
      {"null command and arguments", [] { return OpenShell(nullptr, nullptr) <= 31; }, 1},
      {"empty command and arguments", [&] { return OpenShell(empty.get(), empty.get()) <= 31; }, 1},
      {"missing program, null arguments", [&] { return OpenShell(noSuch.get(), nullptr) <= 31; },
       1},
      {"command of 32767 bytes: empty, the arguments name a missing program",
       [&] { return OpenShell(long32767.get(), noSuch.get()) <= 31; }, 1},
      {"arguments of 70000 bytes: the missing program runs alone",
       [&] { return OpenShell(noSuch.get(), long70000.get()) <= 31; }, 1},
  };
  expectRows(rows);
}

// A small file to search: three lines, the last without a line end and ending in a lone
// lead byte.
class BadInputSearch : public BadInputFiles {
 protected:
  void SetUp() override {
    BadInputFiles::SetUp();
    writeFile(input_, "abc\nxyz\r\nabd\x82");
  }
  const std::string input_ = folder_.path("input.txt");
};

TEST_F(BadInputSearch, xIncMult) {
  const GuardedText name(input_), empty(""), folder(folder_.root()), missing(folder_.path("none"));
  const GuardedText ab("ab"), leadEnd("d\x82"), onlyBreaks("\r\n\r\n");
  const GuardedText longName(repeatedText(70000, "n"));
  const GuardedText words32766(repeatedText(32766, "\r\n", "\r\nab"));
  const GuardedText words32767(repeatedText(32767, "\r\n", "\r\nab"));
  const auto hits = [](const char* r) { return r ? std::string(r) : std::string("(null)"); };
  EXPECT_EQ(xIncMult(nullptr, ab.get()), nullptr);
  EXPECT_EQ(xIncMult(empty.get(), ab.get()), nullptr);
  EXPECT_EQ(xIncMult(missing.get(), ab.get()), nullptr);
  EXPECT_EQ(xIncMult(folder.get(), ab.get()), nullptr);
  EXPECT_EQ(xIncMult(longName.get(), ab.get()), nullptr);
  EXPECT_EQ(xIncMult(name.get(), nullptr), nullptr);
  EXPECT_EQ(xIncMult(name.get(), empty.get()), nullptr);
  EXPECT_EQ(hits(xIncMult(name.get(), ab.get())), "abc\nabd\x82\n");
  EXPECT_EQ(hits(xIncMult(name.get(), leadEnd.get())), "abd\x82\n");
  EXPECT_EQ(hits(xIncMult(name.get(), onlyBreaks.get())), "");
  EXPECT_EQ(hits(xIncMult(name.get(), words32766.get())), "abc\nabd\x82\n");
  // Words beyond 32766 bytes give null and leave the empty text in the result buffer.
  EXPECT_EQ(xIncMult(name.get(), words32767.get()), nullptr);
  EXPECT_EQ(g_exports.resultBuffer[0], 0);
}

TEST_F(BadInputSearch, LinexIncMult) {
  const GuardedText empty(""), line("xxabc"), ab("ab"), leadEnd("c\x82");
  const GuardedText words32766(repeatedText(32766, "\r\n", "\r\nab"));
  const GuardedText words32767(repeatedText(32767, "\r\n", "\r\nab"));
  std::string sixtyOne;
  for (int i = 0; i < 60; ++i) sixtyOne += "q" + std::to_string(i) + "\r\n";
  const GuardedText words61(sixtyOne + "ab");
  const std::vector<Row> rows = {
      {"null line", [&] { return LinexIncMult(nullptr, ab.get()); }, 0},
      {"null words", [&] { return LinexIncMult(line.get(), nullptr); }, 0},
      {"empty line", [&] { return LinexIncMult(empty.get(), ab.get()); }, 0},
      {"empty words", [&] { return LinexIncMult(line.get(), empty.get()); }, 0},
      {"guarded line and words", [&] { return LinexIncMult(line.get(), ab.get()); }, 3},
      {"term ending in a lone lead byte", [&] { return LinexIncMult(line.get(), leadEnd.get()); },
       5},
      {"words of 32766 bytes", [&] { return LinexIncMult(line.get(), words32766.get()); }, 3},
      {"words of 32767 bytes", [&] { return LinexIncMult(line.get(), words32767.get()); }, 0},
      {"the 61st term is not used", [&] { return LinexIncMult(line.get(), words61.get()); }, 0},
  };
  expectRows(rows);
}

TEST_F(BadInputSearch, FileLinexIncMult) {
  const GuardedText in(input_), empty(""), folder(folder_.root()), ab("ab");
  const GuardedText missing(folder_.path("none")), missingFolder(missingFolderFile_);
  const GuardedText out(folder_.path("out.txt")), notCreated(folder_.path("not-created.txt"));
  const GuardedText words32767(repeatedText(32767, "\r\n", "\r\nab"));
  const GuardedText longName(repeatedText(70000, "n"));
  const std::vector<Row> rows = {
      {"null input", [&] { return FileLinexIncMult(nullptr, notCreated.get(), ab.get()); }, 0},
      {"input of 70000 bytes",
       [&] { return FileLinexIncMult(longName.get(), notCreated.get(), ab.get()); }, 0},
      {"output of 70000 bytes",
       [&] { return FileLinexIncMult(in.get(), longName.get(), ab.get()); }, 0},
      {"empty input", [&] { return FileLinexIncMult(empty.get(), notCreated.get(), ab.get()); }, 0},
      {"missing input", [&] { return FileLinexIncMult(missing.get(), notCreated.get(), ab.get()); },
       0},
      {"folder as input",
       [&] { return FileLinexIncMult(folder.get(), notCreated.get(), ab.get()); }, 0},
      {"null output", [&] { return FileLinexIncMult(in.get(), nullptr, ab.get()); }, 0},
      {"empty output", [&] { return FileLinexIncMult(in.get(), empty.get(), ab.get()); }, 0},
      {"folder as output", [&] { return FileLinexIncMult(in.get(), folder.get(), ab.get()); }, 0},
      {"output in a missing folder",
       [&] { return FileLinexIncMult(in.get(), missingFolder.get(), ab.get()); }, 0},
      {"null words create the output",
       [&] { return FileLinexIncMult(in.get(), out.get(), nullptr); }, 0},
      {"words of 32767 bytes",
       [&] { return FileLinexIncMult(in.get(), out.get(), words32767.get()); }, 0},
      {"guarded names and words", [&] { return FileLinexIncMult(in.get(), out.get(), ab.get()); },
       2},
  };
  expectRows(rows);
  EXPECT_FALSE(fileExists(notCreated.get()));
  EXPECT_FALSE(fileExists(missingFolderFile_));
  EXPECT_EQ(readFile(out.get()), "abc\nabd\x82\n");
}

// Zero bytes inside a file end a line's text early. A line made only of a zero byte
// tries nothing, so the last character a pattern looked at stays the one before it; the
// next search's '*' repeats that character.
TEST_F(BadInputSearch, AZeroByteLineLeavesThePreviousCharacterAsItWas) {
  writeFile(input_, std::string("a\n\0\n", 4));
  const std::string other = folder_.path("other.txt");
  writeFile(other, "aaa\n");
  const PatternState saved = g_exports.searcher.patternState();
  g_exports.searcher.patternState() = PatternState();
  {
    InStream in(platform::openForReading(input_.c_str()));
    const char* result = collectHits(in, "x", Dialect::Pattern);
    ASSERT_NE(result, nullptr);
    EXPECT_STREQ(result, "");
  }
  EXPECT_EQ(g_exports.searcher.patternState().previousChar.code, 'a');
  {
    InStream in(platform::openForReading(other.c_str()));
    const char* result = collectHits(in, ".*", Dialect::Pattern);
    ASSERT_NE(result, nullptr);
    EXPECT_STREQ(result, "aaa\r\n");
  }
  g_exports.searcher.patternState() = saved;
}

}  // namespace
