// Matches proven in a line's own bytes (search/proven_matches.h) against decoding the line and
// trying the terms on it: a sink that takes lines in their own bytes alone and one that does
// not must see the same hits on the same lines, with the same spans in the input's bytes, on
// generated texts made of what could break a proof - half-width kana with their sound marks,
// kana with combining ones, letters of both cases and widths, characters CP932 lacks, bytes
// that are no UTF-8, zero bytes, CR LF - under every fold, asked for lines or every match.
// UTF-16 texts are held to the same, though no proof is made for them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chars/normalize.h"
#include "decode/file_text.h"
#include "decode/unicode_map.h"
#include "search/searcher.h"
#include "support/random_text.h"
#include "text/file_source.h"
#include "text/in_stream.h"

namespace vorlex::test {
namespace {

// A hit as the input's own bytes show it.
struct OwnHit {
  uint64_t line;
  std::size_t offset, length;  // in the raw line
  std::string raw;
  bool operator==(const OwnHit& o) const {
    return line == o.line && offset == o.offset && length == o.length && raw == o.raw;
  }
};

std::ostream& operator<<(std::ostream& out, const OwnHit& h) {
  return out << "line " << h.line << " [" << h.offset << ", +" << h.length << ")";
}

class OwnRecorder : public HitSink {
 public:
  explicit OwnRecorder(bool takesOwn) : takesOwn_(takesOwn) {}
  std::vector<OwnHit> hits;
  int ownLines = 0;  // hits on lines that were not decoded
  std::vector<uint64_t> done;

  bool takesOwnLines() const override { return takesOwn_; }
  bool onHit(const Hit& hit) override {
    EXPECT_NE(hit.raw.bytes, nullptr);
    if (!hit.raw.bytes) return false;
    std::size_t offset = hit.matchOffset, length = hit.matchLength;
    if (!hit.raw.offsets) {
      // Undecoded: the line is its own bytes, and so are the offsets.
      EXPECT_TRUE(takesOwn_);
      EXPECT_EQ(hit.line, hit.raw.bytes);
      EXPECT_EQ(hit.lineLength, hit.raw.length);
      ++ownLines;
    } else {
      offset = hit.raw.offsets[hit.matchOffset];
      length = hit.raw.offsets[hit.matchOffset + hit.matchLength] - offset;
    }
    EXPECT_LE(offset + length, hit.raw.length);
    hits.push_back({hit.lineNumber, offset, length, std::string(hit.raw.bytes, hit.raw.length)});
    return true;
  }
  bool onLineDone(uint64_t lineNumber) override {
    done.push_back(lineNumber);
    return true;
  }

 private:
  bool takesOwn_;
};

// What breaks a proof, and what it must still find: the term's characters in both widths,
// the half-width sound marks alone and after a kana, kana with combining sound marks, letters
// of both cases and widths, a character CP932 lacks, bytes that are no UTF-8, a zero byte, CR.
const char* const kPool[] = {"フ",       "ァ",       "イ",     "ル",
                             "ﾌ",        "ｧ",        "ｲ",      "ﾙ",
                             "ﾞ",        "ﾟ",        "ﾌﾞ",     "ﾌﾟ",
                             "ブ",       "プ",       "ｶﾞ",     "ガ",
                             "フ\u3099", "ル\u309A", "\u3099", "\u309A",
                             "ファイル", "ﾌｧｲﾙ",     "F",      "A",
                             "I",        "L",        "f",      "a",
                             "i",        "l",        "Ｆ",     "ａ",
                             "ＦＡＩＬ", "fail",     "😀",      "é",
                             "ー",       "ｰ",        "ゝ",     "\xEF\xB8\x8F",
                             "\xE3\x83", "\xFF",     "\x80",   "" /* a zero byte */,
                             "\r",       " ",        "文",     "x"};
constexpr std::size_t kPoolSize = sizeof kPool / sizeof kPool[0];

// Terms: the ones the pool is built around, and a few made of the pool itself.
const char* const kTerms[] = {"ファイル", "ﾌｧｲﾙ", "フ", "ル", "イル", "ブ", "fail",
                              "FAIL",     "ａｉ", "😀",  "é",  "ガ",   "ー"};
constexpr std::size_t kTermCount = sizeof kTerms / sizeof kTerms[0];

class ProvenMatchesProperty : public RandomTextTest {
 protected:
  ProvenMatchesProperty() : RandomTextTest(20270103) {}
  std::string piece() {
    const std::size_t i = below(kPoolSize);
    // The empty entry stands for the zero byte, which a C string cannot hold.
    return kPool[i][0] == 0 ? std::string(1, '\0') : std::string(kPool[i]);
  }
};

OwnRecorder searchOwn(Searcher& searcher, const std::string& bytes, InputEncoding encoding,
                      bool takesOwn, std::size_t bufferSize) {
  OwnRecorder r(takesOwn);
  FileText text(encoding);
  InStream in(std::make_unique<MemorySource>(bytes.data(), bytes.size()), bufferSize);
  searcher.run(in, r, &text);
  return r;
}

TEST_F(ProvenMatchesProperty, OwnBytesGiveTheHitsOfTheDecodedLines) {
  const int32_t kFlags[] = {0,
                            CF_TOLOWER,
                            CF_TONARROW | CF_TOLOWER,
                            CF_TOWIDE,
                            CF_TOKATA | CF_TONARROW,
                            CF_COMPOSING_WIDTH,
                            CF_COMPOSING_WIDTH | CF_TOLOWER,
                            CF_COMPOSING_WIDTH | CF_TOLOWER | CF_TOKATA,
                            CF_FOLD_DASHES | CF_FOLD_MIDDLE_DOTS | CF_FOLD_SOUND_MARKS,
                            kEverydayJapaneseFolds};
  int ownLines = 0, hits = 0;
  for (int round = 0; round < 600; ++round) {
    std::string utf8;
    for (std::size_t n = 1 + below(round % 10 == 0 ? 300 : 30); n > 0; --n) {
      for (std::size_t k = below(12); k > 0; --k) utf8 += piece();
      utf8 += below(5) == 0 ? "\r\n" : "\n";
    }
    if (below(3) == 0) utf8.pop_back();  // no line feed after the last line
    const std::string term = below(4) == 0 ? piece() + piece() : kTerms[below(kTermCount)];
    std::string cp932;
    bool whole = term.find('\0') == std::string::npos;
    for (std::size_t i = 0; whole && i < term.size();) {
      std::size_t length;
      bool complete;
      const uint32_t c = decodeUtf8(term.data() + i, term.size() - i, &length, &complete);
      whole = c != kNoCharacter;
      if (whole) appendCp932(cp932, c);
      i += length;
    }
    if (!whole) continue;  // terms are characters
    SearchSettings settings;
    settings.compareFlags = kFlags[below(sizeof kFlags / sizeof kFlags[0])];
    settings.form = below(2) ? HitForm::Matches : HitForm::Lines;
    settings.lineLimit = LineLimit::Whole;
    settings.carried = below(2) ? CarriedRuns::Whole : CarriedRuns::Split;
    settings.zeroBytes = below(2) ? ZeroBytes::Ordinary : ZeroBytes::EndText;
    const bool listed = below(2) == 0;
    const std::size_t bufferSize = below(2) ? InStream::kMinBufferSize : InStream::kBufferSize;
    const InputEncoding encoding = below(6) == 0 ? InputEncoding::Utf16Le : InputEncoding::Utf8;
    const std::string bytes = encoding == InputEncoding::Utf16Le ? utf16Of(utf8, false) : utf8;
    if (bytes.empty()) continue;
    Searcher proving, decoding;
    if (listed) {
      proving.prepare(settings, cp932.c_str());
      decoding.prepare(settings, cp932.c_str());
    } else {
      proving.prepareTerms(settings, {cp932});
      decoding.prepareTerms(settings, {cp932});
    }
    SCOPED_TRACE(::testing::Message()
                 << "round " << round << " flags " << settings.compareFlags << " term " << term
                 << " encoding " << static_cast<int>(encoding) << " form "
                 << static_cast<int>(settings.form));
    const OwnRecorder want = searchOwn(decoding, bytes, encoding, false, bufferSize);
    const OwnRecorder got = searchOwn(proving, bytes, encoding, true, bufferSize);
    ASSERT_EQ(got.hits, want.hits);
    EXPECT_EQ(got.done, want.done);
    // The searcher's second run keeps its proof and gives the same.
    EXPECT_EQ(searchOwn(proving, bytes, encoding, true, bufferSize).hits, want.hits);
    ownLines += got.ownLines;
    hits += static_cast<int>(want.hits.size());
  }
  // The texts meet the terms often enough, and the proof settles many of those lines.
  EXPECT_GT(hits, 1000);
  EXPECT_GT(ownLines, 300);
}

}  // namespace
}  // namespace vorlex::test
