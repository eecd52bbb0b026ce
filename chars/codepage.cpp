// Code page 932 conversions (full and half width, kana), byte classes, Shift_JIS to JIS, case
// mapping and the multibyte string routines.
#include "chars/codepage.h"

#include <atomic>

namespace vorlex {

#if defined(__GNUC__)
#define VORLEX_FIRST_INIT __attribute__((init_priority(101)))
#else
#define VORLEX_FIRST_INIT
#endif

// Chosen from the host before any other object of the library is made.
VORLEX_FIRST_INIT CodePage g_codePage = CodePage::fromDescription(platform::hostCodePage());

namespace {

// The host's case mapping of double-byte codes, lowering [0] and raising [1].
std::atomic<uint32_t> g_caseCache[2][65536];

// The full-width forms of ASCII 0x20-0x7E.
constexpr uint16_t kWideAscii[95] = {
    0x8140, 0x8149, 0x8168, 0x8194, 0x8190, 0x8193, 0x8195, 0x8166,  // 20-27
    0x8169, 0x816A, 0x8196, 0x817B, 0x8143, 0x817C, 0x8144, 0x815E,  // 28-2F
    0x824F, 0x8250, 0x8251, 0x8252, 0x8253, 0x8254, 0x8255, 0x8256,  // 30-37
    0x8257, 0x8258, 0x8146, 0x8147, 0x8183, 0x8181, 0x8184, 0x8148,  // 38-3F
    0x8197, 0x8260, 0x8261, 0x8262, 0x8263, 0x8264, 0x8265, 0x8266,  // 40-47
    0x8267, 0x8268, 0x8269, 0x826A, 0x826B, 0x826C, 0x826D, 0x826E,  // 48-4F
    0x826F, 0x8270, 0x8271, 0x8272, 0x8273, 0x8274, 0x8275, 0x8276,  // 50-57
    0x8277, 0x8278, 0x8279, 0x816D, 0x818F, 0x816E, 0x814F, 0x8151,  // 58-5F
    0x8165, 0x8281, 0x8282, 0x8283, 0x8284, 0x8285, 0x8286, 0x8287,  // 60-67
    0x8288, 0x8289, 0x828A, 0x828B, 0x828C, 0x828D, 0x828E, 0x828F,  // 68-6F
    0x8290, 0x8291, 0x8292, 0x8293, 0x8294, 0x8295, 0x8296, 0x8297,  // 70-77
    0x8298, 0x8299, 0x829A, 0x816F, 0x8162, 0x8170, 0x8150,          // 78-7E
};

// The full-width forms of the half-width katakana 0xA1-0xDF.
constexpr uint16_t wideKana(unsigned b) {
  if (b == 0xA1) return 0x8142;
  if (b == 0xA2) return 0x8175;
  if (b == 0xA3) return 0x8176;
  if (b == 0xA4) return 0x8141;
  if (b == 0xA5) return 0x8145;
  if (b == 0xA6) return 0x8392;
  if (b <= 0xAB) return 0x8340 + 2 * (b - 0xA7);
  if (b <= 0xAE) return 0x8383 + 2 * (b - 0xAC);
  if (b == 0xAF) return 0x8362;
  if (b == 0xB0) return 0x815B;
  if (b <= 0xB5) return 0x8341 + 2 * (b - 0xB1);
  if (b <= 0xC1) return 0x834A + 2 * (b - 0xB6);
  if (b <= 0xC4) return 0x8363 + 2 * (b - 0xC2);
  if (b <= 0xC9) return 0x8369 + (b - 0xC5);
  if (b <= 0xCE) return 0x836E + 3 * (b - 0xCA);
  if (b <= 0xD0) return 0x837D + (b - 0xCF);
  if (b <= 0xD3) return 0x8380 + (b - 0xD1);
  if (b <= 0xD6) return 0x8384 + 2 * (b - 0xD4);
  if (b <= 0xDB) return 0x8389 + (b - 0xD7);
  if (b == 0xDC) return 0x838F;
  if (b == 0xDD) return 0x8393;
  if (b == 0xDE) return 0x814A;
  return 0x814B;  // 0xDF
}

// The half-width forms of katakana 0x8340-0x8396; 0 where there is no half-width form (0x837F).
constexpr uint8_t narrowKatakana(unsigned c) {
  constexpr uint8_t kSmallVowels[10] = {0xA7, 0xB1, 0xA8, 0xB2, 0xA9, 0xB3, 0xAA, 0xB4, 0xAB, 0xB5};
  constexpr uint8_t kYa[6] = {0xAC, 0xD4, 0xAD, 0xD5, 0xAE, 0xD6};
  constexpr uint8_t kLast[7] = {0xB2, 0xB4, 0xA6, 0xDD, 0xB3, 0xB6, 0xB9};  // 0x8390-0x8396
  if (c <= 0x8349) return kSmallVowels[c - 0x8340];
  if (c <= 0x8361) return 0xB6 + (c - 0x834A) / 2;
  if (c == 0x8362) return 0xAF;
  if (c <= 0x8368) return 0xC2 + (c - 0x8363) / 2;
  if (c <= 0x836D) return 0xC5 + (c - 0x8369);
  if (c <= 0x837C) return 0xCA + (c - 0x836E) / 3;
  if (c <= 0x837E) return 0xCF + (c - 0x837D);
  if (c == 0x837F) return 0;
  if (c <= 0x8382) return 0xD1 + (c - 0x8380);
  if (c <= 0x8388) return kYa[c - 0x8383];
  if (c <= 0x838D) return 0xD7 + (c - 0x8389);
  if (c <= 0x838F) return 0xDC;
  return kLast[c - 0x8390];
}

// The half-width forms of the punctuation that has one; 0 for the rest.
constexpr uint8_t narrowPunctuation(unsigned c) {
  switch (c) {
    case 0x8141: return 0xA4;
    case 0x8142: return 0xA1;
    case 0x8145: return 0xA5;
    case 0x814A: return 0xDE;
    case 0x814B: return 0xDF;
    case 0x815B: return 0xB0;
    case 0x8175: return 0xA2;
    case 0x8176: return 0xA3;
    default: return 0;
  }
}

// The full-width ASCII forms the other way round, built once: full-width code to ASCII, or 0.
struct NarrowAsciiTable {
  uint8_t ascii[0x300] = {};  // indexed by code - 0x8100 (the forms lie in 0x8140-0x829A)
  constexpr NarrowAsciiTable() {
    for (unsigned a = 0x20; a <= 0x7E; ++a) ascii[kWideAscii[a - 0x20] - 0x8100] = uint8_t(a);
  }
  unsigned lookup(unsigned c) const { return (c >= 0x8100 && c < 0x8400) ? ascii[c - 0x8100] : 0; }
};
constexpr NarrowAsciiTable kNarrowAscii;

// Double-byte case mapping through the host, asked once per code and direction and kept
// in g_caseCache: an entry is 0 until known, then 0x10000 | the mapped code. Entries are
// filled one by one, so callers on several threads at worst ask the host twice.
unsigned mapDoubleCase(unsigned c, bool upper) {
  std::atomic<uint32_t>& entry = g_caseCache[upper ? 1 : 0][c];
  uint32_t known = entry.load(std::memory_order_relaxed);
  if (known == 0) {
    uint16_t m = static_cast<uint16_t>(c);
    if (!platform::mapDoubleByteCase(g_codePage.number, static_cast<uint16_t>(c), upper, &m)) {
      m = static_cast<uint16_t>(c);
    }
    known = 0x10000u | m;
    entry.store(known, std::memory_order_relaxed);
  }
  return known & 0xFFFF;
}

}  // namespace

CodePage CodePage::fromDescription(const platform::CodePageDescription& d) {
  CodePage cp;
  cp.number = d.codePage;
  if (cp.number == 0) return cp;
  if (cp.number == 932) {
    // Shift_JIS has fixed byte classes, whatever the host reports.
    for (int b = 0x81; b <= 0x9F; ++b) cp.lead[b] = true;
    for (int b = 0xE0; b <= 0xFC; ++b) cp.lead[b] = true;
    for (int b = 0x40; b <= 0x7E; ++b) cp.trail[b] = true;
    for (int b = 0x80; b <= 0xFC; ++b) cp.trail[b] = true;
    return cp;
  }
  for (int b = 0; b < 256; ++b) cp.lead[b] = d.lead[b];
  for (int b = 0x40; b <= 0x7E; ++b) cp.trail[b] = true;
  for (int b = 0x80; b <= 0xFE; ++b) cp.trail[b] = true;
  return cp;
}

int _ismbclegal(unsigned c) {
  return (_ismbblead((c >> 8) & 0xFF) && _ismbbtrail(c & 0xFF)) ? 1 : 0;
}

unsigned _mbbtombc(unsigned c) {
  if (g_codePage.number != 932) return c;
  if (c >= 0x20 && c <= 0x7E) return kWideAscii[c - 0x20];
  if (c >= 0xA1 && c <= 0xDF) return wideKana(c);
  return c;
}

unsigned _mbctombb(unsigned c) {
  if (g_codePage.number != 932) return c;
  if (unsigned a = kNarrowAscii.lookup(c)) return a;
  if (c > 0x8396) return c;
  if (c >= 0x8340) {
    const uint8_t h = narrowKatakana(c);
    return h ? h : c;
  }
  if (c >= 0x829F && c <= 0x82F1) return narrowKatakana(_mbctokata(c));
  if (const uint8_t p = narrowPunctuation(c)) return p;
  return c;
}

int _ismbchira(unsigned c) {
  return (g_codePage.number == 932 && c >= 0x829F && c <= 0x82F1) ? 1 : 0;
}

int _ismbckata(unsigned c) {
  return (g_codePage.number == 932 && c >= 0x8340 && c <= 0x8396 && c != 0x837F) ? 1 : 0;
}

unsigned _mbctohira(unsigned c) {
  if (_ismbckata(c) && c <= 0x8393) return c < 0x837F ? c - 0xA1 : c - 0xA2;
  return c;
}

unsigned _mbctokata(unsigned c) {
  if (!_ismbchira(c)) return c;
  c += 0xA1;
  if (c >= 0x837F) c += 1;
  return c;
}

unsigned _mbctoupper(unsigned c) {
  if (c <= 0xFF) return (c >= 0x61 && c <= 0x7A) ? c - 0x20 : c;
  if (c > 0xFFFF || !_ismbblead(c >> 8)) return c;
  return mapDoubleCase(c, true);
}

unsigned _mbctolower(unsigned c) {
  if (c <= 0xFF) return (c >= 0x41 && c <= 0x5A) ? c + 0x20 : c;
  if (c > 0xFFFF || !_ismbblead(c >> 8)) return c;
  return mapDoubleCase(c, false);
}

unsigned _mbcjmstojis(unsigned c) {
  if (g_codePage.number != 932) return c;
  const unsigned hi = (c >> 8) & 0xFF, lo = c & 0xFF;
  if (!_ismbblead(hi) || !_ismbbtrail(lo)) return 0;
  const unsigned h = hi < 0xA0 ? hi - 0x81 : hi - 0xC1;
  unsigned row, column;
  if (lo >= 0x9F) {
    row = 2 * h + 0x22;
    column = lo - 0x7E;
  } else {
    row = 2 * h + 0x21;
    column = lo <= 0x7E ? lo - 0x1F : lo - 0x20;
  }
  const unsigned j = row * 256 + column;
  if (j > 0x7E7E || j < 0x2121 || column < 0x21 || column > 0x7E) return 0;
  return j;
}

const char* _mbschr(const char* text, unsigned c) {
  if (!text) return nullptr;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  if (g_codePage.number == 0) {
    const unsigned want = c & 0xFF;
    for (;; ++p) {
      if (*p == want) return reinterpret_cast<const char*>(p);
      if (*p == 0) return nullptr;
    }
  }
  for (;;) {
    if (*p == 0) return c == 0 ? reinterpret_cast<const char*>(p) : nullptr;
    if (_ismbblead(*p)) {
      if (p[1] == 0) return nullptr;
      if ((static_cast<unsigned>(p[0]) << 8 | p[1]) == c) return reinterpret_cast<const char*>(p);
      p += 2;
    } else {
      if (*p == c) return reinterpret_cast<const char*>(p);
      ++p;
    }
  }
}

namespace {

// The character at p: its code and byte length, a lead byte pairing with any
// non-terminator byte after it (the tokenizer's own rule).
inline unsigned tokenChar(const unsigned char* p, int* len) {
  if (g_codePage.number != 0 && _ismbblead(p[0]) && p[1] != 0) {
    *len = 2;
    return static_cast<unsigned>(p[0]) << 8 | p[1];
  }
  *len = 1;
  return p[0];
}

bool inSeparators(unsigned c, const unsigned char* set) {
  if (!set) return false;
  int len;
  for (const unsigned char* q = set; *q; q += len) {
    if (tokenChar(q, &len) == c) return true;
  }
  return false;
}

}  // namespace

char* mbstokWith(char* text, const char* separators, char** saved) {
  if (text) *saved = text;
  else if (!*saved) return nullptr;
  const auto* set = reinterpret_cast<const unsigned char*>(separators);
  auto* p = reinterpret_cast<unsigned char*>(*saved);
  int len;
  while (*p && inSeparators(tokenChar(p, &len), set)) p += len;
  if (*p == 0) return nullptr;
  if (g_codePage.number != 0 && _ismbblead(p[0]) && p[1] == 0) return nullptr;
  unsigned char* token = p;
  while (*p) {
    const unsigned c = tokenChar(p, &len);
    if (inSeparators(c, set)) {
      for (int i = 0; i < len; ++i) p[i] = 0;
      *saved = reinterpret_cast<char*>(p + len);
      return reinterpret_cast<char*>(token);
    }
    p += len;
  }
  *saved = nullptr;
  return reinterpret_cast<char*>(token);
}

std::size_t _mbslen(const char* text) {
  if (!text) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  std::size_t n = 0;
  if (g_codePage.number == 0) {
    while (p[n]) ++n;
    return n;
  }
  while (*p) {
    if (_ismbblead(*p)) {
      if (p[1] == 0) break;
      p += 2;
    } else {
      ++p;
    }
    ++n;
  }
  return n;
}

}  // namespace vorlex
