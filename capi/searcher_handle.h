// vorlex_searcher: what a handle of the C API holds. The engine's searcher does the
// work; the handle adds the system error code of its last failed search.
#pragma once

#include "search/searcher.h"
#include "vorlex.h"

struct vorlex_searcher {
  vorlex::Searcher engine;
  int osError = 0;  // errno behind the last VORLEX_E_OPEN or VORLEX_E_READ; 0 after any other end
};
