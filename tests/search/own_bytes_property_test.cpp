// Searching a file's own bytes (FileText) against converting it whole as it is read
// (Cp932Source), on generated texts in UTF-8, UTF-16 of both byte orders and EUC-JP: under every
// fold, in both dialects (CRLF lines, an odd byte at the end of UTF-16), asked for lines or for
// every match, passing over lines or reading all of them, through read buffers small enough that
// lines straddle them, the two give the same hits on the same decoded lines; and every hit's raw
// line is the input's own line, byte for byte.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chars/normalize.h"
#include "decode/cp932_source.h"
#include "decode/file_text.h"
#include "decode/unicode_map.h"
#include "search/searcher.h"
#include "support/encoded_text.h"
#include "support/random_text.h"
#include "text/file_source.h"
#include "text/in_stream.h"

namespace vorlex::test {
namespace {

// What a search showed: each hit with its decoded line, and the raw line it came with.
struct Seen {
  uint64_t line;
  std::size_t offset, length;
  int term;
  std::string text, raw;
  bool operator==(const Seen& o) const {
    return line == o.line && offset == o.offset && length == o.length && term == o.term &&
           text == o.text;
  }
};

class Recorder : public HitSink {
 public:
  std::vector<Seen> seen;
  std::vector<uint64_t> plain;
  bool allLines = false;
  bool numbers = true;
  bool wantsLineNumbers() const override { return numbers; }
  bool onHit(const Hit& hit) override {
    seen.push_back({hit.lineNumber, hit.matchOffset, hit.matchLength, hit.term,
                    std::string(hit.line, hit.lineLength),
                    hit.raw.bytes ? std::string(hit.raw.bytes, hit.raw.length) : std::string()});
    // The offsets of the match's ends lie inside the raw line, in order.
    if (hit.raw.bytes) {
      EXPECT_LE(hit.raw.offsets[hit.matchOffset],
                hit.raw.offsets[hit.matchOffset + hit.matchLength]);
      EXPECT_EQ(hit.raw.offsets[hit.lineLength], hit.raw.length);
    }
    return true;
  }
  bool wantsAllLines() const override { return allLines; }
  bool onPlainLine(const PlainLine& line) override {
    plain.push_back(line.lineNumber);
    return true;
  }
};

// Characters the texts are made of: kana of both widths (with sound marks), letters of
// both cases and widths, kanji, the one-way WAVE DASH and MINUS SIGN and their CP932
// readings, characters CP932 lacks (one outside the BMP), characters whose UTF-16 units
// hold a 0x0A byte (上 U+4E0A, 《 U+300A), CR, blanks and pattern signs, and what the
// Unicode folds of a search that reads carried runs whole fold.
const char* const kPool[] = {"a", "B", "z", "Z", "ｱ", "ｶ", "ﾞ", "ﾟ", "ﾃ", "ア", "カ", "ガ", "デ",
                             "あ", "か", "が", "ー", "ｰ", "文", "字", "Ａ", "ａ", "～", "〜", "−",
                             "－", "😀", "é", "上", "《", " ", "[", "*", "\r", "x",
                             // The Unicode folds' characters (code page 932 lacks all but
                             // Σ, I, ・ and ‐): case, combining sound marks, dashes, dots.
                             "É", "ς", "Σ", "ı", "I", "\u3099", "\u309A", "ハ", "パ", "う", "ゔ",
                             "ヴ", "–", "‐", "·", "・"};
constexpr std::size_t kPoolSize = sizeof kPool / sizeof kPool[0];

struct Encoded {
  InputEncoding encoding;
  std::string bytes;
  std::vector<std::string> lines;  // each line's own bytes, without its line feed
};

// oddByte: UTF-16 that ends in half a unit (after its last line, which has no line feed).
Encoded encode(const std::vector<std::string>& lines, bool finalFeed, bool oddByte,
               InputEncoding e) {
  Encoded out{e, {}, {}};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string line = lines[i];
    if (e == InputEncoding::EucJp) {
      line = encodeAs(line, "EUC-JP");
    } else if (e != InputEncoding::Utf8) {
      line = utf16Of(line, e == InputEncoding::Utf16Be);
    }
    out.lines.push_back(line);
    out.bytes += line;
    if (i + 1 < lines.size() || finalFeed) {
      const bool byteFeed = e == InputEncoding::Utf8 || e == InputEncoding::EucJp;
      out.bytes += byteFeed                      ? std::string("\n")
                   : e == InputEncoding::Utf16Le ? std::string("\n\0", 2)
                                                 : std::string("\0\n", 2);
    }
  }
  if (oddByte && !finalFeed && e != InputEncoding::Utf8 && e != InputEncoding::EucJp) {
    out.bytes += 'A';
    out.lines.back() += 'A';
  }
  return out;
}

class OwnBytesProperty : public RandomTextTest {
 protected:
  OwnBytesProperty() : RandomTextTest(20270102) {}
  // Whether the pool's character c is in EUC-JP and every system's EUC-JP tables.
  static bool inEucJp(const std::string& c) {
    for (const char* lacking :
         {"😀", "é", "－", "～", "−", "É", "ς", "ı", "\u3099", "\u309A", "ゔ", "–", "·"}) {
      if (c == lacking) return false;
    }
    return true;
  }
  // n characters of the pool; for EUC-JP only those inEucJp.
  std::string chars(std::size_t n, bool euc = false) {
    std::string s;
    while (n > 0) {
      const std::string c = kPool[below(kPoolSize)];
      if (euc && !inEucJp(c)) continue;
      s += c;
      --n;
    }
    return s;
  }
};

Recorder search(Searcher& searcher, const Encoded& e, bool own, bool allLines,
                std::size_t bufferSize, bool numbers = true) {
  Recorder r;
  r.allLines = allLines;
  r.numbers = numbers;
  auto memory = std::make_unique<MemorySource>(e.bytes.data(), e.bytes.size());
  if (own) {
    FileText text(e.encoding);
    InStream in(std::move(memory), bufferSize);
    searcher.run(in, r, &text);
  } else {
    InStream in(std::make_unique<Cp932Source>(std::move(memory), e.encoding), bufferSize);
    searcher.run(in, r);
  }
  return r;
}

TEST_F(OwnBytesProperty, SameHitsAsTheConvertedText) {
  const int32_t kFlags[] = {0,
                            CF_TOLOWER,
                            CF_TONARROW | CF_TOLOWER,
                            CF_TOWIDE,
                            CF_TOHIRA,
                            CF_TOKATA | CF_TONARROW,
                            CF_COMPOSING_WIDTH,
                            CF_COMPOSING_WIDTH | CF_TOLOWER | CF_TOKATA,
                            CF_FOLD_DASHES | CF_FOLD_MIDDLE_DOTS | CF_FOLD_SOUND_MARKS,
                            kEverydayJapaneseFolds};
  const InputEncoding kEncodings[] = {InputEncoding::Utf8, InputEncoding::Utf16Le,
                                      InputEncoding::Utf16Be, InputEncoding::EucJp};
  int hits = 0;
  for (int round = 0; round < 400; ++round) {
    const InputEncoding encoding = kEncodings[below(4)];
    const bool euc = encoding == InputEncoding::EucJp;
    std::vector<std::string> lines(1 + below(round % 10 == 0 ? 200 : 20));
    for (std::string& line : lines) {
      line = chars(below(8) == 0 ? 3000 + below(3000) : below(30), euc);
    }
    const bool finalFeed = below(2) == 0;
    const bool pattern = below(3) == 0;
    std::string words;
    for (std::size_t t = 1 + below(3); t > 0; --t) {
      std::string term = chars(1 + below(3), euc);
      if (pattern && below(2) == 0) term += "[" + chars(2, euc) + "]";
      words += term + "\n";
    }
    SearchSettings settings;
    settings.compareFlags = kFlags[below(sizeof kFlags / sizeof kFlags[0])];
    settings.dialect = pattern ? Dialect::Pattern : Dialect::Literal;
    settings.form = below(2) ? HitForm::Matches : HitForm::Lines;
    settings.lineLimit = LineLimit::Whole;
    // Read whole, carried runs take the Unicode folds (text/unicode_fold.h).
    settings.carried = below(2) ? CarriedRuns::Whole : CarriedRuns::Split;
    std::string cp932;
    for (std::size_t i = 0; i < words.size();) {
      std::size_t length;
      bool complete;
      const uint32_t c = decodeUtf8(words.data() + i, words.size() - i, &length, &complete);
      appendCp932(cp932, c);
      i += length;
    }
    const Encoded e = encode(lines, finalFeed, below(4) == 0, encoding);
    const bool allLines = below(4) == 0;
    const std::size_t bufferSize = below(2) ? InStream::kMinBufferSize : InStream::kBufferSize;
    Searcher own, converting;
    own.prepare(settings, cp932.c_str());
    converting.prepare(settings, cp932.c_str());
    const Recorder want = search(converting, e, false, allLines, bufferSize);
    const Recorder got = search(own, e, true, allLines, bufferSize);
    // Passing over lines gives what reading every line gives.
    SearchSettings everyLine = settings;
    everyLine.scan = Scan::LineByLine;
    Searcher reading;
    reading.prepare(everyLine, cp932.c_str());
    EXPECT_EQ(search(reading, e, false, allLines, bufferSize).seen, want.seen)
        << "round " << round << " flags " << settings.compareFlags << " words " << words;
    SCOPED_TRACE(::testing::Message()
                 << "round " << round << " flags " << settings.compareFlags << " carried "
                 << (settings.carried == CarriedRuns::Whole) << " encoding "
                 << static_cast<int>(encoding) << " words " << words);
    ASSERT_EQ(got.seen, want.seen);
    EXPECT_EQ(got.plain, want.plain);
    for (const Seen& s : got.seen) {
      ASSERT_LE(s.line, e.lines.size());
      EXPECT_EQ(s.raw, e.lines[s.line - 1]) << "line " << s.line;
    }
    // A second run of the same searcher reuses its needles.
    EXPECT_EQ(search(own, e, true, allLines, bufferSize).seen, want.seen);
    // A sink that wants no line numbers sees the same hits, on lines whose numbers grow
    // from one line to the next.
    Recorder unnumbered = search(own, e, true, allLines, bufferSize, false);
    ASSERT_EQ(unnumbered.seen.size(), want.seen.size());
    for (std::size_t i = 1; i < want.seen.size(); ++i) {
      const bool sameLine = want.seen[i].line == want.seen[i - 1].line;
      EXPECT_EQ(unnumbered.seen[i].line == unnumbered.seen[i - 1].line, sameLine);
      EXPECT_GE(unnumbered.seen[i].line, unnumbered.seen[i - 1].line);
    }
    for (std::size_t i = 0; i < want.seen.size(); ++i) unnumbered.seen[i].line = want.seen[i].line;
    EXPECT_EQ(unnumbered.seen, want.seen);
    hits += static_cast<int>(want.seen.size());
  }
  EXPECT_GT(hits, 300);  // the texts and terms meet often enough to test something
}

}  // namespace
}  // namespace vorlex::test
