// Making and releasing searchers: the words (or the list of terms) and options of
// vorlex_searcher_create and its kin become the engine's SearchSettings and prepared
// terms.
#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "capi/boundary.h"
#include "capi/searcher_handle.h"
#include "chars/japanese_fold.h"
#include "decode/utf8_text.h"
#include "text/romaji_terms.h"
#include "text/textbuf.h"

using namespace vorlex;

namespace {

// Plain argument checks come first. The rest runs inside guarded(), so a thrown failure comes back
// as a status with *searcher still null. UTF-8 input is converted to CP932, an engine is prepared
// inside a new vorlex_searcher, and the handle is released to the caller only once that
// preparation has been accepted. Each handle also carries a prepareCopy closure that prepares
// another engine from the same settings and text. The asserts matter because settingsFor hands the
// caller's flag word to the engine untranslated, so the bits must agree.
static_assert(VORLEX_FOLD_SOUND_MARKS == CF_FOLD_SOUND_MARKS &&
                  VORLEX_FOLD_SMALL_KANA == CF_FOLD_SMALL_KANA &&
                  VORLEX_FOLD_DASHES == CF_FOLD_DASHES &&
                  VORLEX_FOLD_MIDDLE_DOTS == CF_FOLD_MIDDLE_DOTS &&
                  VORLEX_FOLD_V_SOUNDS == CF_FOLD_V_SOUNDS &&
                  VORLEX_FOLD_VARIANTS == CF_FOLD_VARIANTS &&
                  VORLEX_FOLD_ITERATION_MARKS == CF_FOLD_ITERATION_MARKS,
              "the C API's fold bits are the engine's");
static_assert(VORLEX_FOLDS_JAPANESE == kEverydayJapaneseFolds, "the C API's -J is the command's");
// A bit outside this mask makes both creations return VORLEX_E_ARGUMENT, so a new fold must be
// added here before callers can use it.
constexpr uint32_t kKnownFlags =
    VORLEX_FOLD_TOHIRA | VORLEX_FOLD_TOKATA | VORLEX_FOLD_TOUPPER | VORLEX_FOLD_TOLOWER |
    VORLEX_FOLD_TOWIDE | VORLEX_FOLD_TONARROW | VORLEX_FOLD_SYMBOLS | VORLEX_FOLD_COMPOSING_WIDTH |
    VORLEX_FOLD_SOUND_MARKS | VORLEX_FOLD_SMALL_KANA | VORLEX_FOLD_DASHES |
    VORLEX_FOLD_MIDDLE_DOTS | VORLEX_FOLD_V_SOUNDS | VORLEX_FOLD_VARIANTS |
    VORLEX_FOLD_ITERATION_MARKS;
// VORLEX_ROMAJI is absent, so create() refuses it, while createTerms() checks against this mask
// joined with kListOptions.
constexpr uint32_t kKnownOptions = VORLEX_PATTERN | VORLEX_CUT_OUTS | VORLEX_LINE_PIECES;
// The options of the lists of terms alone.
constexpr uint32_t kListOptions = VORLEX_ROMAJI;

// Carried runs are not set here: the UTF-8 branches of both creations set them afterwards.
SearchSettings settingsFor(uint32_t compareFlags, uint32_t options) {
  SearchSettings s;
  s.compareFlags = static_cast<int32_t>(compareFlags);
  s.dialect = (options & VORLEX_PATTERN) ? Dialect::Pattern : Dialect::Literal;
  s.form = (options & VORLEX_CUT_OUTS) ? HitForm::Matches : HitForm::Lines;
  s.lineLimit = (options & VORLEX_LINE_PIECES) ? LineLimit::Pieces : LineLimit::Whole;
  // Pieces are the vorlex32 functions' reading, where a zero byte ends a line's text.
  s.zeroBytes = (options & VORLEX_LINE_PIECES) ? ZeroBytes::EndText : ZeroBytes::Ordinary;
  return s;
}

// Only create() uses this overload, and it merges the two pattern failures. createTerms() tells
// them apart through its TermProblem.
vorlex_status statusOf(PrepareResult result) {
  switch (result) {
    case PrepareResult::Ready: return VORLEX_OK;
    case PrepareResult::BadPattern:
    case PrepareResult::OverLimit: return VORLEX_E_PATTERN;
    case PrepareResult::NoTerms:
    case PrepareResult::NoWords: break;
  }
  return VORLEX_E_NO_TERMS;  // the length was checked before: no words means no terms
}

// Both creations: the checks of the arguments, the words up to their first zero byte,
// and the prepared searcher. utf8: the words are UTF-8, made CP932 (with carried runs
// for what CP932 lacks) before the engine splits them; the limit of their length holds
// for that form.
vorlex_status create(const char* words, size_t words_length, uint32_t compare_flags,
                     uint32_t options, bool utf8, vorlex_searcher** searcher) {
  if (!searcher) return VORLEX_E_ARGUMENT;
  *searcher = nullptr;
  // Null words are accepted with length 0 and then count as empty text.
  if ((!words && words_length) || (compare_flags & ~kKnownFlags) || (options & ~kKnownOptions)) {
    return VORLEX_E_ARGUMENT;
  }
  return capi::guarded([&]() -> vorlex_status {
    // The words end at their first zero byte, as the engine reads them.
    const void* zero = words_length ? std::memchr(words, 0, words_length) : nullptr;
    // For the five bytes "ab", zero, "cd" the length becomes 2.
    const std::size_t length = zero ? static_cast<const char*>(zero) - words : words_length;
    std::string text(words ? words : "", length);
    SearchSettings settings = settingsFor(compare_flags, options);
    if (utf8) {
      std::string error;
      if (!openUnicodeMap(&error)) return VORLEX_E_INTERNAL;
      std::string cp932;
      std::size_t bad;
      // Text that does not convert is the caller's error, unlike a character map that fails to
      // open, which is reported as internal.
      if (!utf8ToCp932(text.data(), text.size(), &cp932, &bad)) return VORLEX_E_ENCODING;
      text = std::move(cp932);
      settings.carried = CarriedRuns::Whole;
    }
    if (text.size() > static_cast<std::size_t>(TextBuf::kMaxLength)) {
      return VORLEX_E_WORDS_TOO_LONG;
    }
    // Words whose first byte is zero also end here, since their length was cut to 0.
    if (text.empty()) return VORLEX_E_NO_TERMS;
    auto made = std::make_unique<vorlex_searcher>();
    made->utf8 = utf8;
    const vorlex_status status = statusOf(made->engine.prepare(settings, text.c_str(), true));
    if (status != VORLEX_OK) return status;
    // Settings and text are captured by value, so the closure still works after this call has
    // returned and the caller has freed the words.
    made->prepareCopy = [settings, text](Searcher& engine) {
      engine.prepare(settings, text.c_str(), true);
    };
    *searcher = made.release();
    return VORLEX_OK;
  });
}

// The C API's name of each limit of the engine.
vorlex_term_limit limitOf(TermLimit limit) {
  // Line feeds, bad UTF-8 and romaji expansion have no engine counterpart, because createTerms()
  // finds them before the engine sees the list.
  switch (limit) {
    case TermLimit::None: break;
    case TermLimit::ZeroByte: return VORLEX_TERM_ZERO_BYTE;
    case TermLimit::Malformed: return VORLEX_TERM_MALFORMED;
    case TermLimit::PatternBytes: return VORLEX_TERM_PATTERN_BYTES;
    case TermLimit::PatternParts: return VORLEX_TERM_PATTERN_PARTS;
    case TermLimit::PatternCount: return VORLEX_TERM_PATTERN_COUNT;
  }
  return VORLEX_TERM_FINE;
}

// The number given to the caller beside the broken limit; 0 means that the limit has no size to
// report, as with a zero byte.
std::size_t boundOf(vorlex_term_limit limit) {
  switch (limit) {
    case VORLEX_TERM_PATTERN_BYTES: return Searcher::kMaxPatternBytes;
    case VORLEX_TERM_PATTERN_PARTS: return static_cast<std::size_t>(Searcher::kMaxPatternParts);
    case VORLEX_TERM_PATTERN_COUNT: return Searcher::kMaxPatterns;
    case VORLEX_TERM_ROMAJI_EXPANSION: return kMaxRomajiExpansion;
    default: return 0;
  }
}

// The default takes in the malformed pattern and the three pattern sizes, so a new limit that is
// not about patterns needs its own case.
vorlex_status statusOf(vorlex_term_limit limit) {
  switch (limit) {
    case VORLEX_TERM_FINE: return VORLEX_OK;
    case VORLEX_TERM_ZERO_BYTE:
    case VORLEX_TERM_LINE_FEED:
    case VORLEX_TERM_ROMAJI_EXPANSION: return VORLEX_E_TERM;
    case VORLEX_TERM_NOT_UTF8: return VORLEX_E_ENCODING;
    default: return VORLEX_E_PATTERN;
  }
}

// Both creations from a list of terms. The empty terms stay out of the engine's list
// (the searcher's WrittenTerms gives them their meaning and the other terms their
// indexes); utf8: each term is UTF-8, made CP932 with carried runs as the words of
// vorlex_searcher_create_utf8 are.
vorlex_status createTerms(const char* const* terms, const size_t* lengths, size_t count,
                          uint32_t compare_flags, uint32_t options, bool utf8,
                          vorlex_term_problem* problem, vorlex_searcher** searcher) {
  // Cleared before any check, so that after VORLEX_E_ARGUMENT too the caller reads
  // VORLEX_TERM_FINE and not stale data.
  if (problem) *problem = vorlex_term_problem{VORLEX_TERM_FINE, 0, 0};
  if (!searcher) return VORLEX_E_ARGUMENT;
  *searcher = nullptr;
  const bool romaji = (options & VORLEX_ROMAJI) != 0;
  // The count is held to INT32_MAX because the term indexes and termCount are stored as int32_t.
  if ((!terms && count) || count > static_cast<size_t>(INT32_MAX) ||
      (compare_flags & ~kKnownFlags) || (options & ~(kKnownOptions | kListOptions)) ||
      (romaji && (options & VORLEX_PATTERN))) {
    return VORLEX_E_ARGUMENT;
  }
  for (size_t i = 0; i < count; ++i) {
    // A null term passes only with an explicit length of 0; without lengths, strlen would have to
    // read it.
    if (!terms[i] && (!lengths || lengths[i])) return VORLEX_E_ARGUMENT;
  }
  if (count == 0) return VORLEX_E_NO_TERMS;
  // Records the problem and returns its status in one step. The term must be the caller's index,
  // not the engine's: a pattern too long at index 3 gives VORLEX_TERM_PATTERN_BYTES, 3 and
  // kMaxPatternBytes.
  const auto broken = [&](vorlex_term_limit limit, size_t term) {
    if (problem) *problem = vorlex_term_problem{limit, term, boundOf(limit)};
    return statusOf(limit);
  };
  return capi::guarded([&]() -> vorlex_status {
    SearchSettings settings = settingsFor(compare_flags, options);
    if (utf8) {
      std::string error;
      if (!openUnicodeMap(&error)) return VORLEX_E_INTERNAL;
      settings.carried = CarriedRuns::Whole;
    }
    std::unique_ptr<ReadingIndex> readings;
    if (romaji) {
      std::string error;
      if (!loadReadingIndex(kDefaultRomajiDictionary, false, &readings, &error)) {
        return VORLEX_E_READ;
      }
      // Added to the caller's folds before the settings are used or captured, so the engine and
      // its later copies search alike.
      settings.compareFlags |= romajiSearchFlags();
    }
    std::vector<std::string> list;
    list.reserve(count);
    capi::WrittenTerms written;
    for (size_t i = 0; i < count; ++i) {
      const char* text = terms[i] ? terms[i] : "";
      const size_t length = lengths ? lengths[i] : std::strlen(text);
      // With lengths given, zero bytes stay in the term, whereas create() would cut its words
      // there.
      std::string term(text, length);
      if (term.find('\n') != std::string::npos) return broken(VORLEX_TERM_LINE_FEED, i);
      if (utf8) {
        std::string cp932;
        std::size_t bad;
        if (!utf8ToCp932(term.data(), term.size(), &cp932, &bad)) {
          return broken(VORLEX_TERM_NOT_UTF8, i);
        }
        term = std::move(cp932);
      }
      if (term.empty()) {
        // Only the first empty term is remembered: for "", "a", "" the index is 0.
        if (written.emptyTerm < 0) written.emptyTerm = static_cast<int32_t>(i);
        continue;
      }
      if (romaji) {
        const std::size_t before = list.size();
        if (!expandRomajiTerm(term, readings.get(), &list)) {
          return broken(VORLEX_TERM_ROMAJI_EXPANSION, i);
        }
        // One romaji term may add several entries, and each needs the same caller index to keep
        // index parallel to list. If term 4 grows the list from 2 to 5 entries, three 4s are
        // appended.
        written.index.insert(written.index.end(), list.size() - before, static_cast<int32_t>(i));
        continue;
      }
      // For "a", "", "b" the list holds "a" and "b" and the index holds 0 and 2.
      written.index.push_back(static_cast<int32_t>(i));
      list.push_back(std::move(term));
    }
    auto made = std::make_unique<vorlex_searcher>();
    made->utf8 = utf8;
    // This copy must be made before the list is moved into the engine below. Copies of the closure
    // share it.
    const auto kept = std::make_shared<const std::vector<std::string>>(list);
    TermProblem found;
    const PrepareResult result = made->engine.prepareTerms(settings, std::move(list), &found);
    // Other results go on: a list of nothing but empty terms leaves the engine without terms, yet
    // still yields a searcher, with emptyTerm set.
    if (result == PrepareResult::BadPattern || result == PrepareResult::OverLimit) {
      // found.term counts in the engine's list, so it is mapped back here, before the index may be
      // cleared. With the index 0, 2, engine term 1 is the caller's term 2.
      return broken(limitOf(found.limit), static_cast<std::size_t>(written.index[found.term]));
    }
    // Without empty or romaji terms the engine's indexes are the caller's.
    if (written.emptyTerm < 0 && !romaji) written.index.clear();
    made->written = std::move(written);
    // Counts the terms as the caller gave them, with empty ones included and romaji expansions
    // not.
    made->termCount = static_cast<int32_t>(count);
    made->prepareCopy = [settings, kept](Searcher& engine) {
      engine.prepareTerms(settings, *kept);
    };
    *searcher = made.release();
    return VORLEX_OK;
  });
}

}  // namespace

vorlex_status vorlex_searcher_create(const char* words, size_t words_length, uint32_t compare_flags,
                                     uint32_t options, vorlex_searcher** searcher) {
  return create(words, words_length, compare_flags, options, false, searcher);
}

vorlex_status vorlex_searcher_create_utf8(const char* words, size_t words_length,
                                          uint32_t compare_flags, uint32_t options,
                                          vorlex_searcher** searcher) {
  return create(words, words_length, compare_flags, options, true, searcher);
}

vorlex_status vorlex_searcher_create_terms(const char* const* terms, const size_t* lengths,
                                           size_t count, uint32_t compare_flags, uint32_t options,
                                           vorlex_term_problem* problem,
                                           vorlex_searcher** searcher) {
  return createTerms(terms, lengths, count, compare_flags, options, false, problem, searcher);
}

vorlex_status vorlex_searcher_create_terms_utf8(const char* const* terms, const size_t* lengths,
                                                size_t count, uint32_t compare_flags,
                                                uint32_t options, vorlex_term_problem* problem,
                                                vorlex_searcher** searcher) {
  return createTerms(terms, lengths, count, compare_flags, options, true, problem, searcher);
}

// Null is allowed, as delete ignores it.
void vorlex_searcher_destroy(vorlex_searcher* searcher) { delete searcher; }

int32_t vorlex_searcher_term_count(const vorlex_searcher* searcher) {
  if (!searcher) return 0;
  // Only createTerms() sets termCount; a negative value means that the engine's own count applies.
  return searcher->termCount >= 0 ? searcher->termCount : searcher->engine.termCount();
}

int vorlex_os_error(const vorlex_searcher* searcher) { return searcher ? searcher->osError : 0; }
