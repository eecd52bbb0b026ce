// The multibyte code page routines every character operation rests on: byte classes,
// width and kana conversions, case mapping, Shift_JIS to JIS, and three string routines.
// They act on the code page fixed at load; the Japanese conversions only under 932.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

namespace vorlex {

// A code page and its byte classes.
struct CodePage {
  int number = 0;  // 932, another double-byte code page, or 0 for single-byte mode
  bool lead[256] = {};
  bool trail[256] = {};

  static CodePage fromDescription(const platform::CodePageDescription& d);
};

// The process's code page, chosen once at load before anything else and never changed
// after: every thread may read it.
extern CodePage g_codePage;

inline int mbCodePage() { return g_codePage.number; }
inline int _ismbblead(unsigned b) { return b < 256 && g_codePage.lead[b]; }
inline int _ismbbtrail(unsigned b) { return b < 256 && g_codePage.trail[b]; }
int _ismbclegal(unsigned c);
unsigned _mbbtombc(unsigned c);
unsigned _mbctombb(unsigned c);
int _ismbchira(unsigned c);
int _ismbckata(unsigned c);
unsigned _mbctohira(unsigned c);
unsigned _mbctokata(unsigned c);
unsigned _mbctoupper(unsigned c);
unsigned _mbctolower(unsigned c);
unsigned _mbcjmstojis(unsigned c);
const char* _mbschr(const char* text, unsigned c);
// Splits text in place at the separators; *saved keeps the position between calls
// (text null: go on from *saved).
char* mbstokWith(char* text, const char* separators, char** saved);
std::size_t _mbslen(const char* text);

}  // namespace vorlex
