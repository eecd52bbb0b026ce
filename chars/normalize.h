// The comparison form of character codes under a CompareFlags value. Every comparison
// normalizes both sides, so the form is kept as one 65536-entry table per flags value.
#pragma once

#include <cstdint>

namespace vorlex {

enum CompareFlagBits : int32_t {
  CF_TOHIRA = 0x01,
  CF_TOKATA = 0x02,
  CF_TOUPPER = 0x04,
  CF_TOLOWER = 0x08,
  CF_TOWIDE = 0x10,
  CF_TONARROW = 0x20,
  CF_SYMBOLS = 0x40,
};

// The normalized form of one code: width, then case, kana and symbols, in that order.
uint16_t normalizeCode(uint16_t code, int32_t flags);

class Normalizer {
 public:
  // The table for flags, built on first use and kept until the library is unloaded (or
  // the process ends); any thread may ask for any table at any time.
  static const Normalizer& forFlags(int32_t flags);

  uint16_t operator()(uint16_t code) const { return table_[code]; }
  // True when no code changes (CompareFlags without an effective bit).
  bool isIdentity() const { return identity_; }

 private:
  explicit Normalizer(int32_t flags);
  uint16_t table_[65536];
  bool identity_ = true;
};

}  // namespace vorlex
