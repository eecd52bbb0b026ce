// Reading UTF-8 and UTF-16 as CP932: the carried runs of what CP932 lacks, and the same
// text whatever blocks the input comes in and the reader asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "decode/cp932_source.h"
#include "decode/unicode_map.h"
#include "support/encoded_text.h"
#include "text/file_source.h"

namespace vorlex::test {
namespace {

TEST(Conversion, EveryCarriedValueComesBack) {
  for (uint32_t v = 0; v < kRawByteBase + 256; v += (v < 0x3000 ? 1 : 97)) {
    char bytes[6];
    const std::size_t n = putCp932(bytes, v);
    if (n == 6) {
      EXPECT_EQ(carriedValue(bytes, n), v);
    } else {
      EXPECT_EQ(carriedValue(bytes, n), kNoCharacter);
    }
  }
}

// A source that gives its bytes a few at a time.
class Trickle : public ByteSource {
 public:
  Trickle(std::string bytes, std::size_t step) : bytes_(std::move(bytes)), step_(step) {}
  std::ptrdiff_t read(char* buffer, std::size_t capacity) override {
    const std::size_t n = std::min({capacity, step_, bytes_.size() - at_});
    std::memcpy(buffer, bytes_.data() + at_, n);
    at_ += n;
    return static_cast<std::ptrdiff_t>(n);
  }

 private:
  std::string bytes_;
  std::size_t step_, at_ = 0;
};

std::string drain(ByteSource& s, std::size_t capacity) {
  std::string out;
  std::vector<char> buffer(capacity);
  for (std::ptrdiff_t n; (n = s.read(buffer.data(), buffer.size())) > 0;)
    out.append(buffer.data(), n);
  return out;
}

TEST(Conversion, DoesNotDependOnTheBlocks) {
  std::string error;
  ASSERT_TRUE(openUnicodeMap(&error)) << error;
  const std::string text = "検索 abc 😀 ¥ \xFF end\n" + std::string(3000, 'x') + "かな\n";
  const struct {
    InputEncoding encoding;
    std::string bytes;
  } inputs[] = {
      {InputEncoding::Utf8, text},
      {InputEncoding::Utf16Le, encodeAs("検索 abc 😀 ¥ end\nかな\n", "UTF-16LE")},
      {InputEncoding::Utf16Be, encodeAs("検索 abc 😀 ¥ end\nかな\n", "UTF-16BE")},
  };
  for (const auto& input : inputs) {
    Cp932Source whole(std::make_unique<MemorySource>(input.bytes.data(), input.bytes.size()),
                      input.encoding);
    const std::string expected = drain(whole, 1 << 16);
    for (std::size_t step : {1u, 2u, 3u, 5u, 4096u}) {
      for (std::size_t capacity : {1u, 7u, 8192u}) {
        Cp932Source trickled(std::make_unique<Trickle>(input.bytes, step), input.encoding);
        EXPECT_EQ(drain(trickled, capacity), expected) << step << " " << capacity;
      }
    }
  }
}

}  // namespace
}  // namespace vorlex::test
