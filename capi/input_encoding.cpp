// The encoding of a UTF-8 searcher's inputs: chosen by name, and shown after a search.
#include <string>

#include "capi/boundary.h"
#include "capi/encoding_names.h"
#include "capi/searcher_handle.h"

using namespace vorlex;

const char* capi::encodingName(InputEncoding encoding) {
  switch (encoding) {
    case InputEncoding::Auto: break;
    case InputEncoding::Cp932: return "CP932";
    case InputEncoding::Utf8: return "UTF-8";
    case InputEncoding::Utf16Le: return "UTF-16LE";
    case InputEncoding::Utf16Be: return "UTF-16BE";
  }
  return nullptr;
}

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
  const auto* b = reinterpret_cast<const unsigned char*>(data);
  bool tells = false;
  for (std::size_t i = 0; i < size && !tells; ++i)
    tells = b[i] >= 0x80 || b[i] == 0x1B || b[i] == 0;
  if (!tells) return nullptr;
  return capi::encodingName(detectEncoding(data, size, InputEncoding::Auto).encoding);
}
