// The inverse of the JIS planes: code point -> EUC-JP codes, made once.
#include "decode/euc_spelling.h"

#include <mutex>
#include <unordered_map>

#include "decode/jis_map.h"

namespace vorlex {

namespace {

// The EUC-JP codes of each code point of the planes, as bytes.
const std::unordered_map<uint32_t, std::vector<std::string>>& inverse() {
  static std::unordered_map<uint32_t, std::vector<std::string>> table;
  static std::once_flag made;
  std::call_once(made, [] {
    for (int plane = 1; plane <= 2; ++plane) {
      for (unsigned row = 1; row <= 94; ++row) {
        for (unsigned cell = 1; cell <= 94; ++cell) {
          const JisChar c = jisCharOf(plane, row, cell);
          if (c.count != 1) continue;
          std::string bytes;
          if (plane == 2) bytes += static_cast<char>(0x8F);
          bytes += static_cast<char>(0xA0 + row);
          bytes += static_cast<char>(0xA0 + cell);
          table[c.codePoint[0]].push_back(bytes);
        }
      }
    }
  });
  return table;
}

}  // namespace

void eucJpSpellings(uint32_t codePoint, std::vector<std::string>& out) {
  if (codePoint < 0x80) {
    out.emplace_back(1, static_cast<char>(codePoint));
    return;
  }
  if (codePoint >= 0xFF61 && codePoint <= 0xFF9F) {
    out.push_back({static_cast<char>(0x8E), static_cast<char>(0xA1 + (codePoint - 0xFF61))});
    return;
  }
  const auto& table = inverse();
  const auto found = table.find(codePoint);
  if (found != table.end()) out.insert(out.end(), found->second.begin(), found->second.end());
}

}  // namespace vorlex
