// Splitting a pattern into literal runs and the rest, character by character, with the
// class ends the matcher finds (findClassEnd).
#include "match/pattern_context_fold.h"

#include <cstring>

#include "chars/mbchar.h"
#include "match/pattern_syntax.h"
#include "text/context_fold.h"
#include "text/termlist.h"
#include "text/unicode_fold.h"

namespace vorlex {

namespace {

// Copies a pattern, passing only its plain text through the fold the caller chooses.
// foldLiteralRuns gathers literal characters in run; a pattern character, class or escape first
// flushes that run through the fold, then is copied byte for byte. '[' and '\' are handled before
// isPatternCharacter is asked, hence their absence from its list.
bool isPatternCharacter(uint16_t c) {
  return c == '^' || c == '&' || c == '@' || c == '#' || c == '*' || c == '.' || c == SeparatorMark;
}

// term with each run of literal characters replaced by fold(run, flags).
std::string foldLiteralRuns(const char* term, int32_t flags,
                            std::string (*fold)(const char*, int32_t)) {
  std::string out, run;
  if (!term) return out;
  const auto flush = [&] {
    out += fold(run.c_str(), flags);
    run.clear();
  };
  for (const char* q = term; *q;) {
    int w;
    const uint16_t c = decodeAt(reinterpret_cast<const unsigned char*>(q), &w);
    if (c == '[') {
      // A doubled '[' counts as one opening, as in matchClass, so the search for the ']' starts
      // after both.
      const char* close = findClassEnd(q + 1 + (q[1] == '[' ? 1 : 0));
      // An unclosed class never matches, so the rest of the pattern is copied unfolded.
      const char* end = close ? close + 1 : q + std::strlen(q);
      flush();
      out.append(q, end);
      q = end;
      continue;
    }
    if (c == '\\') {
      flush();
      const char* end = q + 1;
      if (*end) {
        int ew;
        decodeAt(reinterpret_cast<const unsigned char*>(end), &ew);
        // Takes the escaped character whole, both bytes of a double-byte one, so that its trail
        // byte is not read as a character of its own. A '\' at the very end is copied alone.
        end += ew;
      }
      out.append(q, end);
      q = end;
      continue;
    }
    if (isPatternCharacter(c)) {
      flush();
      out.append(q, static_cast<std::size_t>(w));
    } else {
      run.append(q, static_cast<std::size_t>(w));
    }
    q += w;
  }
  // The last run has no pattern character after it to flush it: in a#b, this folds the b.
  flush();
  return out;
}

}  // namespace

std::string contextFoldPattern(const char* term, int32_t flags) {
  return foldLiteralRuns(term, flags, contextFoldTerm);
}

std::string unicodeFoldPattern(const char* term, int32_t flags) {
  return foldLiteralRuns(term, flags, unicodeFoldTerm);
}

}  // namespace vorlex
