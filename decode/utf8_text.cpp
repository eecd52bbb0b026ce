// UTF-8 to CP932 character by character through the kept mapping, and back.
#include "decode/utf8_text.h"

#include <cstdio>

namespace vorlex {

bool utf8ToCp932(const char* text, std::size_t n, std::string* out, std::size_t* badOffset) {
  out->clear();
  for (std::size_t i = 0; i < n;) {
    std::size_t length;
    bool complete;
    const uint32_t c = decodeUtf8(text + i, n - i, &length, &complete);
    if (c == kNoCharacter) {
      *badOffset = i;
      return false;
    }
    appendCp932(*out, c);
    i += length;
  }
  return true;
}

void cp932ToUtf8(const char* text, std::size_t n, const TextOrigin* origin, std::string& out,
                 std::vector<uint32_t>* starts, LoneByte lone) {
  const bool noted = origin && origin->forms && !origin->forms->empty();
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  const std::size_t base = out.size();
  if (starts) starts->assign(n + 1, 0);
  // Bytes [from, from + length) of text make one character, written from at on.
  const auto mark = [&](std::size_t from, std::size_t length, std::size_t at) {
    if (!starts) return;
    for (std::size_t k = from; k < from + length; ++k) (*starts)[k] = static_cast<uint32_t>(at);
  };
  for (std::size_t i = 0; i < n;) {
    const std::size_t start = i;
    while (i < n && s[i] < 0x80) ++i;
    if (starts) {
      for (std::size_t k = start; k < i; ++k)
        (*starts)[k] = static_cast<uint32_t>(out.size() - base + k - start);
    }
    out.append(text + start, i - start);
    if (i >= n) break;
    const std::size_t at = out.size() - base;
    if (origin) {
      const uint32_t value = carriedValue(text + i, n - i);
      if (value != kNoCharacter) {
        if (value >= kRawByteBase) out += static_cast<char>(value - kRawByteBase);
        else appendUtf8(out, value);
        mark(i, kCarriedRunSize, at);
        i += kCarriedRunSize;
        continue;
      }
    }
    const bool pair = isCp932Lead(s[i]) && i + 1 < n;
    const std::size_t length = pair ? 2 : 1;
    const uint32_t c = pair || !isCp932Lead(s[i])
                           ? unicodeOf(static_cast<uint16_t>(pair ? s[i] << 8 | s[i + 1] : s[i]))
                           : kNoCharacter;
    if (c == kNoCharacter) {
      // The byte alone; the next starts afresh.
      if (lone == LoneByte::Escaped) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\x%02X", s[i]);
        out += escape;
      } else {
        out += text[i];
      }
      mark(i, 1, at);
      ++i;
      continue;
    }
    const uint32_t read =
        noted ? origin->forms->original(origin->line, origin->offset + i) : kNoCharacter;
    appendUtf8(out, read != kNoCharacter ? read : c);
    mark(i, length, at);
    i += length;
  }
  if (starts) (*starts)[n] = static_cast<uint32_t>(out.size() - base);
}

}  // namespace vorlex
