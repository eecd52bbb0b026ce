// vorlex_searcher: what a handle of the C API holds. The engine's searcher does the
// work; the handle adds the system error code of its last failed search and, for a
// searcher of UTF-8 words, the encoding of its inputs, for one of a list of terms
// where each of the engine's terms stands in that list, the selection of its line
// searches, and how to make a copy of it.
#pragma once

#include <functional>

#include "capi/written_terms_sink.h"
#include "decode/input_encoding.h"
#include "search/searcher.h"
#include "search/selection.h"
#include "vorlex.h"

struct vorlex_searcher {
  vorlex::Searcher engine;
  int osError = 0;  // errno behind the last VORLEX_E_OPEN or VORLEX_E_READ; 0 after any other end
  // Made by vorlex_searcher_create_utf8: the inputs are decoded and the hits given in UTF-8.
  bool utf8 = false;
  vorlex::InputEncoding inputEncoding = vorlex::InputEncoding::Auto;  // the caller's choice
  const char* lastEncoding = nullptr;  // the name of what the last search read
  // Made by vorlex_searcher_create_terms: the caller's indexes of the terms, and its empty
  // term.
  vorlex::capi::WrittenTerms written;
  int32_t termCount = -1;       // the number of terms in that list (-1: made from words)
  vorlex::Selection selection;  // vorlex_searcher_set_selection
  // Prepares another engine as this one was prepared (the same terms and settings), for
  // the searchers of vorlex_search_paths' threads; set by every way of making a handle.
  std::function<void(vorlex::Searcher&)> prepareCopy;
};
