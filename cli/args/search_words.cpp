// Terms and words files to CP932 search words.
#include "cli/args/search_words.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "chars/normalize.h"
#include "cli/args/messages.h"
#include "decode/input_encoding.h"
#include "decode/unicode_map.h"
#include "match/pattern_syntax.h"
#include "text/termlist.h"
#include "text/textbuf.h"
#include "walk/file_system.h"

namespace vorlex::cli {

namespace {

// The most bytes the words files may hold in all: some hundred thousand terms, and far
// short of the memory their prepared form takes (an endless input such as /dev/zero
// stops here instead of at the end of memory).
constexpr std::size_t kMaxWordsBytes = std::size_t{8} << 20;

// Reads the whole file, refusing one past the words' bound.
bool readAll(const std::string& name, std::string* bytes, std::string* error) {
  int failure = 0;
  std::unique_ptr<InputFile> f = InputFile::open(name, &failure);
  const std::string shown = name == "-" ? _("(standard input)") : name;
  if (!f) {
    *error = shown + ": " + errorText(failure);
    return false;
  }
  bytes->clear();
  std::vector<char> chunk(1 << 16);
  // Room for the bound and one chunk from the start: only the pages written are taken, and
  // no growth holds two copies of megabytes of words at once.
  bytes->reserve(kMaxWordsBytes + chunk.size());
  while (bytes->size() <= kMaxWordsBytes) {
    const std::ptrdiff_t got = f->read(chunk.data(), chunk.size());
    if (got < 0) {
      *error = shown + ": " + errorText(f->error());
      return false;
    }
    if (got == 0) break;
    bytes->append(chunk.data(), static_cast<std::size_t>(got));
  }
  if (bytes->size() > kMaxWordsBytes) {
    *error = translatedFormat("%s: the search words are longer than 8 MiB", shown.c_str());
    return false;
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

bool wordsFile(const std::string& name, const TerminalText& text, std::string* cp932,
               std::string* error) {
  std::string bytes;
  if (!readAll(name, &bytes, error)) return false;
  const std::string shown = name == "-" ? _("(standard input)") : name;
  const Detected d = detectEncoding(bytes.data(), bytes.size(), InputEncoding::Auto);
  std::string why;
  bool ok;
  if (d.encoding == InputEncoding::Utf16Le || d.encoding == InputEncoding::Utf16Be) {
    std::string utf8;
    ok = utf16ToUtf8(bytes.substr(d.markLength), d.encoding == InputEncoding::Utf16Be, &utf8) &&
         TerminalText::utf8ToCp932(utf8, cp932, &why);
    if (!ok && why.empty()) why = "invalid UTF-16";
  } else if (d.markLength > 0) {
    ok = TerminalText::utf8ToCp932(bytes.substr(d.markLength), cp932, &why);
  } else {
    ok = text.toCp932(bytes, cp932, &why);
  }
  if (!ok) {
    *error = translatedFormat(
        "%s: the words are not in %s: %s (--encoding names the encoding of "
        "words files)",
        shown.c_str(), text.name().c_str(), why.c_str());
    return false;
  }
  return true;
}

// Cuts text into terms at its line feeds, as grep cuts its patterns: a words file's last
// line feed ends its last term; the value of -e is one term more than its line feeds.
void addTerms(const std::string& text, bool fromFile, SearchWords* words) {
  if (fromFile && text.empty()) return;
  std::size_t at = 0;
  for (;;) {
    const std::size_t end = text.find('\n', at);
    if (end == std::string::npos && fromFile && at == text.size()) return;
    std::string term = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
#ifdef _WIN32
    // Windows text files end their lines in CR LF, which grep there reads as a line feed.
    if (fromFile && !term.empty() && term.back() == '\r') term.pop_back();
#endif
    if (term.empty()) {
      words->everyLine = true;
    } else {
      words->terms.push_back(std::move(term));
    }
    if (end == std::string::npos) return;
    at = end + 1;
  }
}

}  // namespace

std::string SearchWords::joined() const {
  std::string out;
  for (const std::string& term : terms) {
    if (!out.empty()) out += '\n';
    out += term;
  }
  return out;
}

bool buildSearchWords(const Options& o, const TerminalText& text, SearchWords* words,
                      std::string* error, bool* stdinUsed) {
  words->terms.clear();
  words->everyLine = false;
  *stdinUsed = false;
  std::string converted, why;
  for (const std::string& term : o.terms) {
#ifdef _WIN32
    const bool ok = TerminalText::utf8ToCp932(term, &converted, &why);  // the wide command line
#else
    const bool ok = text.toCp932(term, &converted, &why);
#endif
    if (!ok) {
      *error = translatedFormat("the term '%s' cannot be read: %s", term.c_str(), why.c_str());
      return false;
    }
    addTerms(converted, false, words);
  }
  for (const std::string& name : o.wordFiles) {
    if (name == "-") *stdinUsed = true;
    if (!wordsFile(name, text, &converted, error)) return false;
    addTerms(converted, true, words);
  }
  return true;
}

std::string termProblemText(const SearchWords& words, const TermProblem& problem,
                            const TerminalText& text) {
  std::string term = problem.term < words.terms.size() ? words.terms[problem.term] : "";
  term = term.substr(0, term.find('\0'));  // a message ends at a zero byte
  std::string shown;
  const TextOrigin carried;
  text.append(shown, term.data(), std::min<std::size_t>(term.size(), 40), &carried);
  if (term.size() > 40) shown += "...";
  const char* quoted = shown.c_str();
  switch (problem.limit) {
    case TermLimit::ZeroByte: return translatedFormat("the term '%s' holds a zero byte", quoted);
    case TermLimit::Malformed: {
      const char* why = patternSyntaxError(term.c_str());
      return translatedFormat("the pattern '%s' is malformed: %s", quoted, why ? why : "");
    }
    case TermLimit::PatternBytes:
      return translatedFormat("the pattern '%s' is longer than %d bytes", quoted,
                              static_cast<int>(Searcher::kMaxPatternBytes));
    case TermLimit::PatternParts:
      return translatedFormat("the pattern '%s' has more than %d parts", quoted,
                              static_cast<int>(Searcher::kMaxPatternParts));
    case TermLimit::PatternCount:
      return translatedFormat("more than %d patterns (-K takes at most that many)",
                              static_cast<int>(Searcher::kMaxPatterns));
    case TermLimit::None: break;
  }
  return translatedFormat("the term '%s' cannot be searched for", quoted);
}

}  // namespace vorlex::cli
