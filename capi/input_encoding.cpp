// The encoding of a UTF-8 searcher's inputs: chosen by name, told from a first block, and
// shown after a search.
#include <string>

#include "capi/boundary.h"
#include "capi/searcher_handle.h"
#include "decode/input_encoding.h"

using namespace vorlex;

vorlex_status vorlex_searcher_set_input_encoding(vorlex_searcher* searcher, const char* name) {
  if (!searcher || !searcher->utf8) return VORLEX_E_ARGUMENT;
  return capi::guarded([&]() -> vorlex_status {
    InputEncoding encoding = InputEncoding::Auto;
    if (name && !parseInputEncoding(name, &encoding)) return VORLEX_E_ENCODING;
    searcher->inputEncoding = encoding;
    return VORLEX_OK;
  });
}

const char* vorlex_input_encoding(const vorlex_searcher* searcher) {
  return searcher ? searcher->lastEncoding : nullptr;
}

const char* vorlex_detect_encoding(const char* data, size_t size) {
  if (!data || size == 0) return nullptr;
  const Detected d = detectEncoding(data, size, InputEncoding::Auto);
  return d.ascii ? nullptr : encodingName(d.encoding);
}
