// Making and releasing searchers: the words and options of vorlex_searcher_create become
// the engine's SearchSettings and prepared terms.
#include <cstring>
#include <memory>
#include <string>

#include "capi/boundary.h"
#include "capi/searcher_handle.h"
#include "chars/japanese_fold.h"
#include "decode/utf8_text.h"
#include "text/textbuf.h"

using namespace vorlex;

namespace {

static_assert(VORLEX_FOLD_SOUND_MARKS == CF_FOLD_SOUND_MARKS &&
                  VORLEX_FOLD_SMALL_KANA == CF_FOLD_SMALL_KANA &&
                  VORLEX_FOLD_DASHES == CF_FOLD_DASHES &&
                  VORLEX_FOLD_MIDDLE_DOTS == CF_FOLD_MIDDLE_DOTS &&
                  VORLEX_FOLD_V_SOUNDS == CF_FOLD_V_SOUNDS &&
                  VORLEX_FOLD_VARIANTS == CF_FOLD_VARIANTS &&
                  VORLEX_FOLD_ITERATION_MARKS == CF_FOLD_ITERATION_MARKS,
              "the C API's fold bits are the engine's");
static_assert(VORLEX_FOLDS_JAPANESE == kEverydayJapaneseFolds, "the C API's -J is the command's");
constexpr uint32_t kKnownFlags =
    VORLEX_FOLD_TOHIRA | VORLEX_FOLD_TOKATA | VORLEX_FOLD_TOUPPER | VORLEX_FOLD_TOLOWER |
    VORLEX_FOLD_TOWIDE | VORLEX_FOLD_TONARROW | VORLEX_FOLD_SYMBOLS | VORLEX_FOLD_COMPOSING_WIDTH |
    VORLEX_FOLD_SOUND_MARKS | VORLEX_FOLD_SMALL_KANA | VORLEX_FOLD_DASHES |
    VORLEX_FOLD_MIDDLE_DOTS | VORLEX_FOLD_V_SOUNDS | VORLEX_FOLD_VARIANTS |
    VORLEX_FOLD_ITERATION_MARKS;
constexpr uint32_t kKnownOptions = VORLEX_PATTERN | VORLEX_CUT_OUTS | VORLEX_LINE_PIECES;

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
  if ((!words && words_length) || (compare_flags & ~kKnownFlags) || (options & ~kKnownOptions)) {
    return VORLEX_E_ARGUMENT;
  }
  return capi::guarded([&]() -> vorlex_status {
    // The words end at their first zero byte, as the engine reads them.
    const void* zero = words_length ? std::memchr(words, 0, words_length) : nullptr;
    const std::size_t length = zero ? static_cast<const char*>(zero) - words : words_length;
    std::string text(words ? words : "", length);
    SearchSettings settings = settingsFor(compare_flags, options);
    if (utf8) {
      std::string error;
      if (!openUnicodeMap(&error)) return VORLEX_E_INTERNAL;
      std::string cp932;
      std::size_t bad;
      if (!utf8ToCp932(text.data(), text.size(), &cp932, &bad)) return VORLEX_E_ENCODING;
      text = std::move(cp932);
      settings.carried = CarriedRuns::Whole;
    }
    if (text.size() > static_cast<std::size_t>(TextBuf::kMaxLength)) {
      return VORLEX_E_WORDS_TOO_LONG;
    }
    if (text.empty()) return VORLEX_E_NO_TERMS;
    auto made = std::make_unique<vorlex_searcher>();
    made->utf8 = utf8;
    const vorlex_status status = statusOf(made->engine.prepare(settings, text.c_str(), true));
    if (status != VORLEX_OK) return status;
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

void vorlex_searcher_destroy(vorlex_searcher* searcher) { delete searcher; }

int32_t vorlex_searcher_term_count(const vorlex_searcher* searcher) {
  return searcher ? searcher->engine.termCount() : 0;
}

int vorlex_os_error(const vorlex_searcher* searcher) { return searcher ? searcher->osError : 0; }
