// The command's parts on their own: option parsing, wildcard matching, the detection of
// encodings, the conversion to CP932 block by block and back, whole words, and reading
// past a read error.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"
#include "cli/cp932_source.h"
#include "cli/file_search.h"
#include "cli/glob_match.h"
#include "cli/input_encoding.h"
#include "cli/options.h"
#include "cli/terminal_text.h"
#include "cli/unicode_map.h"
#include "cli/word_rule.h"
#include "search/searcher.h"
#include "text/file_source.h"

namespace vorlex::test {
namespace {

using namespace vorlex::cli;

// A refused command line shows the parser's own message, and the options are returned anyway, so
// the caller's checks still run.
Options parsed(const std::vector<std::string>& args) {
  Options o;
  std::string error;
  EXPECT_TRUE(parseOptions(args, &o, &error)) << error;
  return o;
}

TEST(CommandParts, OptionsAsGetoptReadsThem) {
  // -inH bundles three flags, -e takes its value from the next argument or from the rest of its
  // own, --max-c is enough to set maxCount, options may follow the operand file, and -- turns the
  // later -x into an operand.
  Options o = parsed({"-inH", "-e", "a", "-eb", "file", "-A2", "--max-c=3", "--", "-x"});
  EXPECT_EQ(o.terms, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(o.files, (std::vector<std::string>{"file", "-x"}));
  EXPECT_TRUE(o.lineNumbers);
  EXPECT_EQ(o.names, NameMode::Always);
  EXPECT_EQ(o.after, 2);
  EXPECT_EQ(o.before, -1);
  EXPECT_EQ(o.maxCount, 3);
  o = parsed({"-12", "term", "-c"});  // -NUM, and options after the operands
  EXPECT_EQ(o.after, 12);
  EXPECT_EQ(o.before, 12);
  EXPECT_TRUE(o.count);
  // Without -e the first operand becomes the term, while above, with -e, the operands were all
  // files.
  EXPECT_EQ(o.terms, std::vector<std::string>{"term"});
  o = parsed({"--color", "--colour=never", "-r", "--include=*.txt", "--exclude", "b*", "x"});
  EXPECT_EQ(o.color, ColorMode::Never);
  EXPECT_EQ(o.directories, DirectoryAction::Recurse);
  ASSERT_EQ(o.fileGlobs.size(), 2u);
  EXPECT_TRUE(o.fileGlobs[0].include);
  EXPECT_EQ(o.fileGlobs[1].glob, "b*");
  int32_t flags = 0;
  EXPECT_TRUE(parseFlags("0x7F", &flags));
  EXPECT_EQ(flags, 0x7F);
  EXPECT_FALSE(parseFlags("128", &flags));
  EXPECT_FALSE(parseFlags("-1", &flags));
  EXPECT_FALSE(parseFlags("0x", &flags));
}

TEST(CommandParts, Wildcards) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // A ? stands for one character, not one byte: 検 is three bytes in UTF-8 and still fits a?c,
  // while two of them do not. A ] directly after the opening bracket is a member of the set, and a
  // [ that is not closed matches itself.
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
  // The pattern may match a tail of the path, but only one that begins at a path component:
  // sub/b.txt fits, while ub/b.txt starts inside sub and does not.
  EXPECT_TRUE(globMatchesSuffix("b.txt", "dir/sub/b.txt"));
  EXPECT_TRUE(globMatchesSuffix("sub/b.txt", "dir/sub/b.txt"));
  EXPECT_FALSE(globMatchesSuffix("ub/b.txt", "dir/sub/b.txt"));
}

TEST(CommandParts, EncodingOfTheFirstBlock) {
  struct Case {
    const char* name;
    std::string block;
    InputEncoding encoding;
    std::size_t mark;
    bool binary;
  };
  // CP932 is the answer when nothing proves UTF-8. After a whole 検 the unfinished sequence
  // \xE6\xA4 at the end is forgiven; with only ab before it, it proves nothing. A zero byte means
  // binary unless a UTF-16 mark comes first. Blocks with a zero byte carry an explicit length,
  // because the string would otherwise end there.
  const Case cases[] = {
      {"ASCII", "plain text\n", InputEncoding::Cp932, 0, false},
      {"CP932", sjis("検索\n"), InputEncoding::Cp932, 0, false},
      {"half-width katakana", "\xB1\xB2\n", InputEncoding::Cp932, 0, false},
      {"UTF-8", "検索\n", InputEncoding::Utf8, 0, false},
      {"UTF-8 cut at the end of the block", "検ab\xE6\xA4", InputEncoding::Utf8, 0, false},
      {"only a cut sequence is no proof", "ab\xE6\xA4", InputEncoding::Cp932, 0, false},
      {"UTF-8 mark", "\xEF\xBB\xBFx", InputEncoding::Utf8, 3, false},
      {"UTF-16LE mark", std::string("\xFF\xFEx\0", 4), InputEncoding::Utf16Le, 2, false},
      {"UTF-16BE mark", std::string("\xFE\xFF\0x", 4), InputEncoding::Utf16Be, 2, false},
      {"a zero byte", std::string("GIF\0", 4), InputEncoding::Cp932, 0, true},
      {"UTF-8 with a zero byte", std::string("検\0", 4), InputEncoding::Cp932, 0, true},
      {"an overlong form is no UTF-8", "\xC0\xAF", InputEncoding::Cp932, 0, false},
      {"a surrogate is no UTF-8", "\xED\xA0\x80", InputEncoding::Cp932, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Detected d = detectEncoding(c.block.data(), c.block.size(), InputEncoding::Auto);
    EXPECT_EQ(d.encoding, c.encoding);
    EXPECT_EQ(d.markLength, c.mark);
    EXPECT_EQ(d.binary, c.binary);
  }
  const Detected chosen = detectEncoding("x", 1, InputEncoding::Utf16Be);
  EXPECT_EQ(chosen.encoding, InputEncoding::Utf16Be);
  InputEncoding e;
  EXPECT_TRUE(parseInputEncoding("UTF_16be", &e));
  EXPECT_EQ(e, InputEncoding::Utf16Be);
  EXPECT_FALSE(parseInputEncoding("latin1", &e));
}

TEST(CommandParts, EveryCarriedValueComesBack) {
  // Every value below 0x3000 is tried, then every 97th. That step is smaller than the 256 raw byte
  // values at the end, so some of those are reached too.
  for (uint32_t v = 0; v < kRawByteBase + 256; v += (v < 0x3000 ? 1 : 97)) {
    char bytes[6];
    const std::size_t n = putCp932(bytes, v);
    // Six bytes is the length of the carried form, which must give back the exact value. For
    // another length the answer has to be kNoCharacter, so that ordinary CP932 text is not
    // mistaken for a carried value.
    if (n == 6) {
      EXPECT_EQ(carriedValue(bytes, n), v);
    } else {
      EXPECT_EQ(carriedValue(bytes, n), kNoCharacter);
    }
  }
}

// A source that gives its bytes a few at a time.
class Trickle : public ByteSource {
 public:
  Trickle(std::string bytes, std::size_t step) : bytes_(std::move(bytes)), step_(step) {}
  std::ptrdiff_t read(char* buffer, std::size_t capacity) override {
    // At the end the remainder is 0, and that 0 tells the reader that the input is over; a step of
    // 0 would do the same.
    const std::size_t n = std::min({capacity, step_, bytes_.size() - at_});
    std::memcpy(buffer, bytes_.data() + at_, n);
    at_ += n;
    return static_cast<std::ptrdiff_t>(n);
  }

 private:
  std::string bytes_;
  std::size_t step_, at_ = 0;
};

std::string drain(ByteSource& s, std::size_t capacity) {
  std::string out;
  std::vector<char> buffer(capacity);
  for (std::ptrdiff_t n; (n = s.read(buffer.data(), buffer.size())) > 0;)
    out.append(buffer.data(), n);
  return out;
}

TEST(CommandParts, ConversionDoesNotDependOnTheBlocks) {
  std::string error;
  ASSERT_TRUE(openUnicodeMap(&error)) << error;
  const std::string text = "検索 abc 😀 ¥ \xFF end\n" + std::string(3000, 'x') + "かな\n";
  const struct {
    InputEncoding encoding;
    std::string bytes;
  } inputs[] = {
      {InputEncoding::Utf8, text},
      {InputEncoding::Utf16Le, encodeAs("検索 abc 😀 ¥ end\nかな\n", "UTF-16LE")},
      {InputEncoding::Utf16Be, encodeAs("検索 abc 😀 ¥ end\nかな\n", "UTF-16BE")},
  };
  for (const auto& input : inputs) {
    Cp932Source whole(std::make_unique<MemorySource>(input.bytes.data(), input.bytes.size()),
                      input.encoding);
    const std::string expected = drain(whole, 1 << 16);
    for (std::size_t step : {1u, 2u, 3u, 5u, 4096u}) {
      // A capacity of 1 is less than one double-byte character, so the source has to keep the rest
      // for the next read, and a step of 1 splits each multi-byte sequence of the input.
      for (std::size_t capacity : {1u, 7u, 8192u}) {
        Cp932Source trickled(std::make_unique<Trickle>(input.bytes, step), input.encoding);
        EXPECT_EQ(drain(trickled, capacity), expected) << step << " " << capacity;
      }
    }
    std::string back;
    // origin points into whole, which has to stay alive until appendUtf8 returns; it has been read
    // to its end by now.
    const TextOrigin origin{&whole.forms(), 1, 0};
    TerminalText::appendUtf8(back, expected.data(), expected.size(), &origin);
    if (input.encoding == InputEncoding::Utf8) {
      EXPECT_EQ(back, text);
    }
  }
}

TEST(CommandParts, WholeWords) {
  const std::string line = sjis("検索です 検索 a_検索 (検索)");
  WordRule rule(false);
  std::vector<std::size_t> starts;
  for (std::size_t at = line.find(sjis("検索")); at != std::string::npos;
       at = line.find(sjis("検索"), at + 1)) {
    starts.push_back(at);
  }
  ASSERT_EQ(starts.size(), 4u);
  // A hit is whole when no word character touches it: in 検索です kana follow, in a_検索 the underscore
  // precedes, while spaces and parentheses end a word.
  const bool expected[] = {false, true, false, true};
  for (std::size_t i = 0; i < starts.size(); ++i) {
    EXPECT_EQ(rule.wholeWord(line.data(), line.size(), 1, starts[i], 4), expected[i]) << i;
  }
  EXPECT_TRUE(isWordCharacter(U'漢'));
  EXPECT_TRUE(isWordCharacter(U'_'));
  EXPECT_FALSE(isWordCharacter(U'、'));
  // The value that stands for the raw byte 0x41 is no word character, although 0x41 is A in ASCII.
  EXPECT_FALSE(isWordCharacter(kRawByteBase + 0x41));
}

// A source that gives some lines, then fails.
class Failing : public ByteSource {
 public:
  std::ptrdiff_t read(char* buffer, std::size_t capacity) override {
    // Everything comes in the first call and each later call fails. No position is kept, so a
    // capacity under 21 bytes would lose the rest of the lines.
    if (given_) return -1;
    given_ = true;
    const std::string first = "abc one\nnone\nabc two\n";
    const std::size_t n = std::min(capacity, first.size());
    std::memcpy(buffer, first.data(), n);
    return static_cast<std::ptrdiff_t>(n);
  }
  int error() const override { return EIO; }

 private:
  bool given_ = false;
};

TEST(CommandParts, HitsBeforeAReadErrorStayPrinted) {
  Options o;
  o.terms = {"abc"};
  TerminalText text;
  std::string error;
  ASSERT_TRUE(text.open("UTF-8", &error)) << error;
  SearchPlan plan;
  // plan keeps pointers, so o and text have to live until the search is over.
  plan.options = &o;
  plan.print.options = &o;
  plan.print.text = &text;
  Searcher searcher;
  SearchSettings settings;
  settings.lineLimit = LineLimit::Whole;
  ASSERT_EQ(searcher.prepare(settings, "abc", true), PrepareResult::Ready);
  TempFolder temp;
  std::FILE* out = std::fopen(temp.path("out.txt").c_str(), "wb");
  std::FILE* err = std::fopen(temp.path("err.txt").c_str(), "wb");
  ASSERT_TRUE(out && err);
  {
    // The inner block ends the life of output before its two files are closed.
    OrderedOutput output(out, err, false, 4);
    const FileOutcome outcome =
        searchSource(std::make_unique<Failing>(), FileStatus{}, WalkItem{"x", "x", false}, plan,
                     searcher, output.open());
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.selected, 2u);
    output.flush();
  }
  std::fclose(out);
  std::fclose(err);
  EXPECT_EQ(readFile(temp.path("out.txt")), "abc one\nabc two\n");
  // The name x comes from the WalkItem and the message from the EIO that error() returns.
  EXPECT_EQ(readFile(temp.path("err.txt")), "vorlex: x: Input/output error\n");
}

}  // namespace
}  // namespace vorlex::test
