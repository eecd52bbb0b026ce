// Normalization of MbChar under CompareFlags: the order of the conversions, the tables, and the
// normalized operations of MbChar.
#include "chars/normalize.h"

#include <vector>

#include "chars/kept_tables.h"
#include "chars/mbchar.h"

namespace vorlex {

namespace {

// The sixteen full-width symbols that CF_SYMBOLS narrows besides the full-width digits.
const char kWideSymbolSet[] =
    "\x81\x43\x81\x44\x81\x7B\x81\x7C\x81\x5E\x81\x96\x81\x81\x81\x94"
    "\x81\x90\x81\x93\x81\x8F\x81\x97\x81\x69\x81\x6A\x81\x6D\x81\x6E";

// One table per effective flags value, built on first use and kept until the library is
// unloaded.
KeptTables<Normalizer, kTableSlots> g_normalizerTables;

}  // namespace

uint16_t normalizeCode(uint16_t code, int32_t flags) {
  if (code == NoChar) return NoChar;
  unsigned v = foldJapaneseCode(code, flags);
  if (flags != 0) {
    if (!(flags & CF_TONARROW) && (flags & CF_TOWIDE)) v = _mbbtombc(v) & 0xFFFF;
    if (flags & CF_TONARROW) v = _mbctombb(v) & 0xFFFF;
    if (!(flags & CF_TOWIDE)) {
      if (!(flags & CF_TOUPPER) && (flags & CF_TOLOWER)) v = _mbctolower(v) & 0xFFFF;
      if (flags & CF_TOUPPER) v = _mbctoupper(v) & 0xFFFF;
    }
    if (!(flags & CF_TOKATA) && (flags & CF_TOHIRA)) v = _mbctohira(v) & 0xFFFF;
    if (flags & CF_TOKATA) v = _mbctokata(v) & 0xFFFF;
    if (flags & CF_SYMBOLS) v = MbChar(static_cast<uint16_t>(v)).narrowSymbols().code;
  }
  if (MbChar(static_cast<uint16_t>(v)).isIgnorable()) v = 0;
  return static_cast<uint16_t>(v);
}

Normalizer::Normalizer(int32_t flags) {
  std::vector<bool> reachedByOther(65536, false);
  for (unsigned c = 0; c < 65536; ++c) {
    table_[c] = normalizeCode(static_cast<uint16_t>(c), flags);
    if (table_[c] != c) {
      identity_ = false;
      reachedByOther[table_[c]] = true;
    }
  }
  for (unsigned c = 0; c < 65536; ++c) {
    if (table_[c] == c && !reachedByOther[c]) onlyItself_[c >> 6] |= uint64_t{1} << (c & 63);
  }
}

const Normalizer& Normalizer::forFlags(int32_t flags) {
  const int32_t effective = flags & kTableFlagBits;
  // Without a fold, a code changes only when it is ignorable, and no code is: the table
  // is the identity, kept in the program's read-only data rather than built at start.
  static constexpr Normalizer kIdentity{Identity{}};
  if (effective == 0 && !*MbChar::IgnoreSet) return kIdentity;
  return g_normalizerTables.get(tableSlot(effective),
                                [effective] { return new Normalizer(effective); });
}

MbChar MbChar::normalized(const Normalizer& n) const { return MbChar(n(code)); }

MbChar& MbChar::narrowSymbols() {
  // Narrowing is limited to the ten digits and the listed symbols, so full-width letters and kana
  // keep their width under CF_SYMBOLS alone.
  if ((code >= 0x824F && code <= 0x8258) || inSet(kWideSymbolSet)) {
    code = static_cast<uint16_t>(_mbctombb(code));
  }
  return *this;
}

int MbChar::inSetNormalized(const char* setText, const Normalizer& n) const {
  const uint16_t mine = n(code);
  if (code == 0 || !setText || !*setText) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(setText);
  while (*p) {
    int w;
    const uint16_t c = decodeAt(p, &w);
    // Members are normalized too: under CF_TOUPPER a set holding 'a' matches the code of 'A'.
    if (n(c) == mine) return 1;
    p += w;
  }
  return 0;
}

int MbChar::isIgnorableNormalized(const Normalizer& n) const {
  return code == 0 ? 1 : inSetNormalized(IgnoreSet, n);
}

}  // namespace vorlex
