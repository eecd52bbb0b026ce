// ReadingIndex: the words of a reading dictionary by their kana reading, in a compact
// form that is made once from the dictionary and then kept (in a cache file, or in
// memory) and looked up without parsing anything again.
//
// The dictionary is SKK's format in EUC-JP: comment lines begin with ';', an entry is
// "reading /word/word;annotation/.../". Only entries whose reading is all kana are kept
// (the okuri-ari entries, whose readings end in a Latin letter, are inflected stems, no
// words); annotations are dropped, and so are words written as Lisp expressions and
// words with a character code page 932 lacks (JIS X 0212).
//
// The index bytes: "VXRI0001", the entry count (4 bytes, little-endian), the offset of
// each entry (4 bytes each) in ascending order of reading, then the entries, each the
// reading, a zero byte, each word and a zero byte, and a zero byte more; all code page
// 932. Lookups are binary searches. An index is read-only once made: any number of
// threads may look words up at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vorlex {

// The index bytes of the SKK dictionary text [data, data + n).
std::string buildReadingIndex(const char* data, std::size_t n);

class ReadingIndex {
 public:
  // Takes index bytes (from buildReadingIndex, or read back from a cache); bytes that do
  // not make a whole index give an index that is not valid() and finds nothing.
  explicit ReadingIndex(std::string bytes);

  bool valid() const { return valid_; }
  std::size_t entries() const { return count_; }
  std::size_t bytes() const { return bytes_.size(); }
  // Appends the words whose reading is reading (code page 932 hiragana).
  void wordsFor(const std::string& reading, std::vector<std::string>& out) const;

 private:
  const char* entry(std::size_t i) const;

  std::string bytes_;
  std::size_t count_ = 0;
  bool valid_ = false;
};

}  // namespace vorlex
