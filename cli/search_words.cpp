// Terms and words files to CP932 search words.
#include "cli/search_words.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "chars/normalize.h"
#include "cli/file_system.h"
#include "decode/input_encoding.h"
#include "decode/unicode_map.h"
#include "match/pattern_syntax.h"
#include "text/termlist.h"
#include "text/textbuf.h"

namespace vorlex::cli {

namespace {

// The most bytes a words file may hold: UTF-16 takes two bytes for each CP932 byte of an
// ASCII character, and no encoding takes more for a text the engine can hold.
constexpr std::size_t kMaxWordsFileBytes = 2 * TextBuf::kMaxLength + 4;
// Applied to a pattern without its leading '^', in bytes, unlike the limit below, which counts a
// two-byte character once.
constexpr std::size_t kMaxPatternBytes = 255;
constexpr std::size_t kMaxTermCharacters = 8190;  // what a character sequence of the engine holds

constexpr int kMaxParts = 60;

// Reads at most limit bytes of the file, and one more to tell that there is more.
bool readBounded(const std::string& name, std::size_t limit, std::string* bytes, bool* tooLong,
                 std::string* error) {
  int failure = 0;
  std::unique_ptr<InputFile> f = InputFile::open(name, &failure);
  const std::string shown = name == "-" ? "(standard input)" : name;
  if (!f) {
    *error = shown + ": " + errorText(failure);
    return false;
  }
  bytes->clear();
  std::vector<char> chunk(1 << 16);
  *tooLong = false;
  // Whole chunks are appended, so bytes can pass limit by up to 65536 before the loop stops and
  // the excess is cut off. A file of exactly limit bytes gets one more read, which returns 0, and
  // so does not count as too long.
  while (bytes->size() <= limit) {
    const std::ptrdiff_t got = f->read(chunk.data(), chunk.size());
    if (got < 0) {
      *error = shown + ": " + errorText(f->error());
      return false;
    }
    if (got == 0) break;
    bytes->append(chunk.data(), static_cast<std::size_t>(got));
  }
  if (bytes->size() > limit) {
    *tooLong = true;
    bytes->resize(limit);
  }
  return true;
}

// UTF-16 (after its mark) to UTF-8; false at a lone surrogate or an odd byte.
bool utf16ToUtf8(const std::string& in, bool big, std::string* out) {
  out->clear();
  if (in.size() % 2) return false;
  for (std::size_t i = 0; i < in.size(); i += 2) {
    const auto a = static_cast<unsigned char>(in[i]), b = static_cast<unsigned char>(in[i + 1]);
    uint32_t u = big ? (a << 8 | b) : (b << 8 | a);
    // A high surrogate takes the next unit with it: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200
    // = 0x1F600. One in the last unit has no partner, fails the bounds test and is refused by the
    // branch below.
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < in.size()) {
      const auto c = static_cast<unsigned char>(in[i + 2]),
                 d = static_cast<unsigned char>(in[i + 3]);
      const uint32_t low = big ? (c << 8 | d) : (d << 8 | c);
      if (low < 0xDC00 || low > 0xDFFF) return false;
      u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      return false;
    }
    appendUtf8(*out, u);
  }
  return true;
}

// Converts one words file to CP932. A byte order mark or detected UTF-16 decides the decoding;
// otherwise the user's encoding does, whatever else the detection reports.
bool wordsFile(const std::string& name, const TerminalText& text, std::string* cp932,
               std::string* error) {
  std::string bytes;
  bool tooLong = false;
  if (!readBounded(name, kMaxWordsFileBytes, &bytes, &tooLong, error)) return false;
  const std::string shown = name == "-" ? "(standard input)" : name;
  if (tooLong) {
    *error = shown + ": the search words are longer than " + std::to_string(TextBuf::kMaxLength) +
             " bytes; only that much can be searched for";
    return false;
  }
  const Detected d = detectEncoding(bytes.data(), bytes.size(), InputEncoding::Auto);
  std::string why;
  bool ok;
  if (d.encoding == InputEncoding::Utf16Le || d.encoding == InputEncoding::Utf16Be) {
    std::string utf8;
    ok = utf16ToUtf8(bytes.substr(d.markLength), d.encoding == InputEncoding::Utf16Be, &utf8) &&
         TerminalText::utf8ToCp932(utf8, cp932, &why);
    // utf16ToUtf8() gives no reason of its own, so an empty why means that the first step failed
    // and the conversion to CP932 never ran.
    if (!ok && why.empty()) why = "invalid UTF-16";
  } else if (d.markLength > 0) {
    ok = TerminalText::utf8ToCp932(bytes.substr(d.markLength), cp932, &why);
  } else {
    // The words reach the engine through c_str(), where a zero byte would silently drop everything
    // after it.
    if (std::memchr(bytes.data(), 0, bytes.size())) {
      *error = shown + ": the words file holds a zero byte (it is no text in " + text.name() + ")";
      return false;
    }
    ok = text.toCp932(bytes, cp932, &why);
  }
  if (!ok) {
    *error = shown + ": the words are not in " + text.name() + ": " + why +
             " (--encoding names the encoding of words files)";
    return false;
  }
  return true;
}

}  // namespace

// Joins the terms and then the words files, in the order given, into one CP932 text with a line
// for each term. The terms "a", "" and "b" become "a\nb" with everyLine set. On failure words may
// hold what was joined so far.
bool buildSearchWords(const Options& o, const TerminalText& text, SearchWords* words,
                      std::string* error, bool* stdinUsed) {
  words->cp932.clear();
  words->everyLine = false;
  *stdinUsed = false;
  std::string converted, why;
  for (const std::string& term : o.terms) {
    if (term.empty()) {
      words->everyLine = true;  // a blank line would end the words: kept out of them
      continue;
    }
#ifdef _WIN32
    const bool ok = TerminalText::utf8ToCp932(term, &converted, &why);  // the wide command line
#else
    const bool ok = text.toCp932(term, &converted, &why);
#endif
    if (!ok) {
      *error = "the term '" + term + "' cannot be read: " + why;
      return false;
    }
    if (!words->cp932.empty()) words->cp932 += '\n';
    words->cp932 += converted;
  }
  for (const std::string& name : o.wordFiles) {
    if (name == "-") *stdinUsed = true;
    if (!wordsFile(name, text, &converted, error)) return false;
    // The line feed goes in only between two non-empty texts, so an empty words file adds no blank
    // line.
    if (!words->cp932.empty() && !converted.empty()) words->cp932 += '\n';
    words->cp932 += converted;
  }
  // Checked after joining, because several inputs that each fit can together be too long.
  if (words->cp932.size() > static_cast<std::size_t>(TextBuf::kMaxLength)) {
    *error = "the search words are longer than " + std::to_string(TextBuf::kMaxLength) + " bytes";
    return false;
  }
  return true;
}

// Refuses terms the engine could not take as given, first by length and then, for patterns, by
// syntax, bytes and parts. Too many terms only set warning, and the search goes on.
bool checkTerms(const std::string& words, int32_t flags, bool patternDialect,
                const TerminalText& text, std::string* error, std::string* warning) {
  // The engine's split leaves a term of too many characters empty: they are counted here.
  for (std::size_t at = 0; at < words.size();) {
    std::size_t end = words.find_first_of("\r\n", at);
    if (end == std::string::npos) end = words.size();
    std::size_t characters = 0;
    // A lead byte and the byte after it count as one character, so 82 A0 41 is two. A lead byte at
    // the very end of the term steps by one, which keeps the scan from running past the line
    // break.
    for (std::size_t i = at; i < end; ++characters)
      i += isCp932Lead(static_cast<unsigned char>(words[i])) && i + 1 < end ? 2 : 1;
    if (characters > kMaxTermCharacters) {
      std::string shown;
      const TextOrigin carried;
      text.append(shown, words.data() + at, std::min<std::size_t>(end - at, 40), &carried);
      *error = "the term '" + shown + "...' is longer than " + std::to_string(kMaxTermCharacters) +
               " characters";
      return false;
    }
    // Steps over one break character; the LF of a CR LF then forms an empty term of 0 characters,
    // which passes. After the last term this moves past the size and ends the loop.
    at = end + 1;
  }
  std::vector<char> copy(words.begin(), words.end());
  copy.push_back(0);
  TermList terms;
  terms.clear();
  // The split works on a zero-terminated copy, with the same flags that build() hands to the
  // engine's settings, and the checks below see the terms as it leaves them.
  terms.splitLines(copy.data(), Normalizer::forFlags(flags));
  // An empty last slot means the table had room to spare, so no line can have been dropped for
  // lack of it.
  if (terms.slots[TermList::kSlots - 1]) {
    // A full table: tell when the words held more lines than it keeps.
    int lines = 0;
    bool inLine = false;
    // Counts runs of characters between breaks, so "a\r\n\nb" is two lines and blank ones don't
    // count. Exactly kSlots lines fill the table without a warning.
    for (char c : words) {
      const bool breaks = c == '\r' || c == '\n';
      if (!breaks && !inLine) ++lines;
      inLine = !breaks;
    }
    if (lines > TermList::kSlots) *warning = "only the first 60 search terms are used";
  }
  // The table ends at its first null or empty slot.
  for (int i = 0; i < TermList::kSlots && terms.slots[i] && *terms.slots[i]; ++i) {
    const char* term = terms.slots[i];
    std::string shown;
    const TextOrigin carried;
    const std::size_t length = std::strlen(term);
    text.append(shown, term, std::min<std::size_t>(length, 40), &carried);
    if (length > 40) shown += "...";
    if (!patternDialect) continue;
    if (const char* why = patternSyntaxError(term)) {
      *error = "the pattern '" + shown + "' is malformed: " + why;
      return false;
    }
    // A leading '^' is left out of both limits: a pattern of 256 bytes that starts with it still
    // passes.
    const char* pattern = term[0] == '^' ? term + 1 : term;
    if (std::strlen(pattern) > kMaxPatternBytes) {
      *error = "the pattern '" + shown + "' is longer than 255 bytes";
      return false;
    }
    // The separators are marked in a copy, so that the term itself stays as it was split.
    std::string parts(pattern);
    markSeparators(&parts[0], '&');
    int count = 0;
    bool inPart = false;
    // A part begins where a character other than a mark follows a mark or the start. Two marks in
    // a row therefore add no empty part, and neither does one at either end; 60 parts pass and 61
    // are refused.
    for (char c : parts) {
      const bool separator = static_cast<unsigned char>(c) == SeparatorMark;
      if (!separator && !inPart) ++count;
      inPart = !separator;
    }
    if (count > kMaxParts) {
      *error = "the pattern '" + shown + "' has more than 60 parts";
      return false;
    }
  }
  return true;
}

}  // namespace vorlex::cli
