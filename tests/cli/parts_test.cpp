// The command's parts on their own: option parsing, wildcard matching, converted text
// printed back as it was read, whole words, and reading past a read error.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cli/args/options.h"
#include "cli/cli_fixture.h"
#include "cli/print/terminal_text.h"
#include "cli/run/file_search.h"
#include "decode/cp932_source.h"
#include "decode/input_encoding.h"
#include "decode/unicode_map.h"
#include "search/searcher.h"
#include "search/word_rule.h"
#include "text/file_source.h"
#include "walk/glob_match.h"

namespace vorlex::test {
namespace {

using namespace vorlex::cli;

// A failed parse is recorded but does not stop the test, so the caller then checks options that
// may be only partly filled. The parser's own error text is shown with the failure.
Options parsed(const std::vector<std::string>& args) {
  Options o;
  std::string error;
  EXPECT_TRUE(parseOptions(args, &o, &error)) << error;
  return o;
}

TEST(CommandParts, OptionsAsGetoptReadsThem) {
  // Each argument is written a different way: -inH packs three switches, -eb carries its value
  // attached, and --max-c is a shortened long name. The operand "file" does not end the options,
  // so -A2 after it still counts. After "--", -x is a file and no longer a switch.
  Options o = parsed({"-inH", "-e", "a", "-eb", "file", "-A2", "--max-c=3", "--", "-x"});
  EXPECT_EQ(o.terms, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(o.files, (std::vector<std::string>{"file", "-x"}));
  EXPECT_TRUE(o.lineNumbers);
  EXPECT_EQ(o.names, NameMode::Always);
  EXPECT_EQ(o.after, 2);
  // -A2 sets one side only, and -1 marks the other side as not given, which keeps it apart from an
  // explicit 0.
  EXPECT_EQ(o.before, -1);
  EXPECT_EQ(o.maxCount, 3);
  o = parsed({"-12", "term", "-c"});  // -NUM, and options after the operands
  EXPECT_EQ(o.after, 12);
  EXPECT_EQ(o.before, 12);
  EXPECT_TRUE(o.count);
  EXPECT_EQ(o.terms, std::vector<std::string>{"term"});
  // A bare --color must not swallow the argument after it, and of two colour options the later
  // wins, in either spelling. With no -e, the remaining operand x serves as the term.
  o = parsed({"--color", "--colour=never", "-r", "--include=*.txt", "--exclude", "b*", "x"});
  EXPECT_EQ(o.color, ColorMode::Never);
  EXPECT_EQ(o.directories, DirectoryAction::Recurse);
  // Includes and excludes share one list in the order given, so index 0 is *.txt and index 1 is
  // b*.
  ASSERT_EQ(o.fileGlobs.size(), 2u);
  EXPECT_TRUE(o.fileGlobs[0].include);
  EXPECT_EQ(o.fileGlobs[1].glob, "b*");
  int32_t flags = 0;
  EXPECT_TRUE(parseFlags("0x7F", &flags));
  EXPECT_EQ(flags, 0x7F);
  // 128 is 0x80, a single bit that lies between the two accepted runs.
  EXPECT_FALSE(parseFlags("128", &flags));
  EXPECT_FALSE(parseFlags("-1", &flags));
  EXPECT_FALSE(parseFlags("0x", &flags));
}

TEST(CommandParts, TheFlagsMessageNamesTheBitsTaken) {
  // Each bit parseFlags takes lies in a run the message names, and no other.
  const std::string text = knownFlagBitsText();
  EXPECT_EQ(text, "0x01-0x40, 0x100-0x8000");
  std::vector<std::pair<unsigned long, unsigned long>> runs;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find(", ", at);
    if (end == std::string::npos) end = text.size();
    const std::string run = text.substr(at, end - at);
    const std::size_t dash = run.find('-');
    // Base 16 lets stoul accept the 0x prefix, so "0x01-0x40" becomes the pair 1 and 64. A run
    // without a dash would stand for a single bit.
    const unsigned long low = std::stoul(run.substr(0, dash), nullptr, 16);
    runs.emplace_back(
        low, dash == std::string::npos ? low : std::stoul(run.substr(dash + 1), nullptr, 16));
    // Skips the comma and the space. After the last run this lands past the end of the text, which
    // ends the loop.
    at = end + 2;
  }
  // Bits 0 to 30 are those that give a positive int32_t.
  for (int i = 0; i < 31; ++i) {
    const unsigned long bit = 1ul << i;
    bool named = false;
    // Both ends of a run belong to it. Bit 0x80 is above 0x40 and below 0x100, so it stays unnamed
    // and parseFlags has to refuse it.
    for (const auto& r : runs) named = named || (bit >= r.first && bit <= r.second);
    int32_t flags = 0;
    EXPECT_EQ(parseFlags(std::to_string(bit), &flags), named) << bit;
  }
}

TEST(CommandParts, Wildcards) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // A question mark takes one character, not one byte: 検 is three bytes in UTF-8 and still matches
  // once. A ] placed first in a set is a member of it, and a [ that is never closed stands for
  // itself.
  const Case cases[] = {
      {"*.txt", "a.txt", true},
      {"*.txt", "a.txt.gz", false},
      {"a?c", "abc", true},
      {"a?c", "a検c", true},
      {"a?c", "a検検c", false},
      {"[ab]*", "bee", true},
      {"[!ab]*", "bee", false},
      {"[^ab]*", "cee", true},
      {"[a-c]x", "bx", true},
      {"[]]", "]", true},
      {"\\*", "*", true},
      {"\\*", "a", false},
      {"*検索*", "全文検索.md", true},
      {"[", "[", true},
      {"**a", "xxa", true},
      {"", "", true},
      {"*", "", true},
      {"?", "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(globMatches(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
  }
  EXPECT_TRUE(globMatchesSuffix("b.txt", "dir/sub/b.txt"));
  EXPECT_TRUE(globMatchesSuffix("sub/b.txt", "dir/sub/b.txt"));
  // The suffix has to begin at a folder boundary. "ub/b.txt" does end the path, but it starts
  // inside the name "sub".
  EXPECT_FALSE(globMatchesSuffix("ub/b.txt", "dir/sub/b.txt"));
}

TEST(CommandParts, ConvertedTextPrintsAsItWasRead) {
  std::string error;
  ASSERT_TRUE(openUnicodeMap(&error)) << error;
  // 😀 has no CP932 code and \xFF is never valid UTF-8, so neither can be restored from the
  // converted bytes alone.
  const std::string text = "検索 abc 😀 ¥ \xFF 〜 end\n" + std::string(3000, 'x') + "かな\n";
  Cp932Source source(std::make_unique<MemorySource>(text.data(), text.size()), InputEncoding::Utf8);
  std::string cp932;
  char buffer[4096];
  for (std::ptrdiff_t n; (n = source.read(buffer, sizeof buffer)) > 0;) cp932.append(buffer, n);
  std::string back;
  // The source's record of original forms fills that gap. The origin points into the source, which
  // therefore has to outlive the call below.
  const TextOrigin origin{&source.forms(), 1, 0};
  TerminalText::appendUtf8(back, cp932.data(), cp932.size(), &origin);
  EXPECT_EQ(back, text);
}

TEST(CommandParts, WholeWords) {
  // The rule reads CP932 characters through the map (opened by the command before a search).
  std::string error;
  ASSERT_TRUE(openUnicodeMap(&error)) << error;
  const std::string line = sjis("検索です 検索 a_検索 (検索)");
  WordRule rule(false);
  std::vector<std::size_t> starts;
  // The search moves on by one byte, not one character, so the starts are byte offsets into the
  // CP932 line.
  for (std::size_t at = line.find(sjis("検索")); at != std::string::npos;
       at = line.find(sjis("検索"), at + 1)) {
    starts.push_back(at);
  }
  ASSERT_EQ(starts.size(), 4u);
  // The first hit runs on into で and the third follows an underscore, so both are parts of longer
  // words. Spaces and parentheses bound the other two.
  const bool expected[] = {false, true, false, true};
  for (std::size_t i = 0; i < starts.size(); ++i) {
    // The length 4 is in bytes: two characters of two bytes each in CP932.
    EXPECT_EQ(rule.wholeWord(line.data(), line.size(), 1, starts[i], 4), expected[i]) << i;
  }
  EXPECT_TRUE(isWordCharacter(U'漢'));
  EXPECT_TRUE(isWordCharacter(U'_'));
  EXPECT_FALSE(isWordCharacter(U'、'));
  // 0x41 is the code of the letter A, yet as a raw byte above kRawByteBase it must not count as
  // part of a word.
  EXPECT_FALSE(isWordCharacter(kRawByteBase + 0x41));
}

// A source that gives some lines, then fails.
class Failing : public ByteSource {
 public:
  // The first call hands over the text and each later one fails. The three lines take 21 bytes;
  // with a smaller capacity the rest would be lost, since given_ is already set.
  std::ptrdiff_t read(char* buffer, std::size_t capacity) override {
    if (given_) return -1;
    given_ = true;
    const std::string first = "abc one\nnone\nabc two\n";
    const std::size_t n = std::min(capacity, first.size());
    std::memcpy(buffer, first.data(), n);
    return static_cast<std::ptrdiff_t>(n);
  }
  // The message expected at the end of the test below, "Input/output error", is the system's text
  // for this code.
  int error() const override { return EIO; }

 private:
  bool given_ = false;
};

TEST(CommandParts, HitsBeforeAReadErrorStayPrinted) {
  Options o;
  o.terms = {"abc"};
  CommandPlan plan;
  std::string error;
  ASSERT_TRUE(plan.text.open("UTF-8", &error)) << error;
  plan.options = &o;
  plan.print.options = &o;
  // The plan points at its own text member and at the local options, so it must stay in place and
  // o must live until the search is over.
  plan.print.text = &plan.text;
  Searcher searcher;
  SearchSettings settings;
  settings.lineLimit = LineLimit::Whole;
  ASSERT_EQ(searcher.prepare(settings, "abc", true), PrepareResult::Ready);
  TempFolder temp;
  std::FILE* out = std::fopen(temp.path("out.txt").c_str(), "wb");
  std::FILE* err = std::fopen(temp.path("err.txt").c_str(), "wb");
  ASSERT_TRUE(out && err);
  {
    // The inner block ends the output's life before the two files it writes to are closed.
    OrderedOutput output(out, err, false, 4);
    const FileOutcome outcome =
        searchSource(std::make_unique<Failing>(), FileStatus{}, WalkItem{"x", "x", false}, plan,
                     searcher, output.open());
    EXPECT_TRUE(outcome.failed);
    // The count keeps the two matching lines found before the failure; "none" holds no abc.
    EXPECT_EQ(outcome.selected, 2u);
    output.flush();
  }
  std::fclose(out);
  std::fclose(err);
  // Read only after fclose, which writes out what stdio still buffers.
  EXPECT_EQ(readFile(temp.path("out.txt")), "abc one\nabc two\n");
  EXPECT_EQ(readFile(temp.path("err.txt")), "vorlex: x: Input/output error\n");
}

}  // namespace
}  // namespace vorlex::test
