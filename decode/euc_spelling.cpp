// The EUC-JP forms: every code decoded once, then sorted by the code point it begins with.
#include "decode/euc_spelling.h"

#include <algorithm>
#include <utility>

#include "decode/char_decoder.h"
#include "decode/unicode_map.h"

namespace vorlex {

namespace {

struct Form {
  uint32_t codePoint;
  uint32_t bytes;  // the code's bytes, first byte highest, in length bytes
  uint8_t length;
  bool operator<(const Form& o) const { return codePoint < o.codePoint; }
};

// The forms sorted by code point, those of one code point kept in their order: two
// counting passes over 11 bits of it each (a comparison sort took as long as decoding
// every code).
std::vector<Form> sortedByCodePoint(std::vector<Form>& forms) {
  constexpr unsigned kBits = 11, kBuckets = 1u << kBits;
  std::vector<Form> other(forms.size());
  std::vector<uint32_t> at(kBuckets);
  for (unsigned shift = 0; shift < 2 * kBits; shift += kBits) {
    std::fill(at.begin(), at.end(), 0);
    for (const Form& f : forms) ++at[(f.codePoint >> shift) & (kBuckets - 1)];
    uint32_t sum = 0;
    for (uint32_t& a : at) sum += std::exchange(a, sum);
    for (const Form& f : forms) other[at[(f.codePoint >> shift) & (kBuckets - 1)]++] = f;
    forms.swap(other);
  }
  return std::move(forms);
}

std::vector<Form> makeForms() {
  std::vector<Form> forms;
  CharDecoder decoder(InputEncoding::EucJp);
  const auto add = [&](const unsigned char* bytes, std::size_t n) {
    DecodedChar c;
    decoder.next(reinterpret_cast<const char*>(bytes), n, true, &c);
    // A code of no character decodes to its bytes raw: it spells no code point.
    if (c.length != n || c.count == 0 || c.value[0] >= kRawByteBase) return;
    uint32_t packed = 0;
    for (std::size_t k = 0; k < n; ++k) packed = packed << 8 | bytes[k];
    forms.push_back({c.value[0], packed, static_cast<uint8_t>(n)});
  };
  unsigned char b[3];
  for (unsigned a = 0; a < 0x80; ++a) {
    b[0] = static_cast<unsigned char>(a);
    add(b, 1);
  }
  for (unsigned a = 0xA1; a <= 0xFE; ++a) {
    for (unsigned c = 0xA1; c <= 0xFE; ++c) {
      b[0] = static_cast<unsigned char>(a), b[1] = static_cast<unsigned char>(c);
      add(b, 2);
      b[0] = 0x8F, b[1] = static_cast<unsigned char>(a), b[2] = static_cast<unsigned char>(c);
      add(b, 3);
    }
  }
  for (unsigned c = 0xA1; c <= 0xDF; ++c) {
    b[0] = 0x8E, b[1] = static_cast<unsigned char>(c);
    add(b, 2);
  }
  return sortedByCodePoint(forms);
}

}  // namespace

void appendEucForms(uint32_t codePoint, std::vector<std::string>& out) {
  static const std::vector<Form> forms = makeForms();
  const Form key{codePoint, 0, 0};
  for (auto it = std::lower_bound(forms.begin(), forms.end(), key);
       it != forms.end() && it->codePoint == codePoint; ++it) {
    std::string s;
    for (int k = it->length - 1; k >= 0; --k) s += static_cast<char>(it->bytes >> (8 * k) & 0xFF);
    out.push_back(std::move(s));
  }
}

}  // namespace vorlex
