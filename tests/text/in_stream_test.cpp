// InStream's lines read where its buffer holds them: lines across the buffer's refills,
// lines longer than the buffer (which grows for them), a last line without its line end,
// another line end byte, a source's view, which is never written, and a line whose end the
// caller has seen.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "support/trickle_source.h"
#include "text/file_source.h"
#include "text/in_stream.h"

namespace vorlex {
namespace {

using test::TrickleSource;

std::vector<std::string> linesOf(InStream& in, bool expectTerminated) {
  std::vector<std::string> lines;
  std::size_t length = 0;
  bool terminated = false;
  while (const char* line = in.readLineInPlace(&length, &terminated)) {
    EXPECT_EQ(terminated, expectTerminated);
    if (terminated) {
      EXPECT_EQ(line[length], '\0');
    }
    lines.emplace_back(line, length);
  }
  EXPECT_TRUE(in.failed());
  return lines;
}

TEST(InStreamInPlace, LinesOfEveryLengthAroundTheBuffersSize) {
  const std::size_t size = InStream::kMinBufferSize;
  std::vector<std::string> expected;
  std::string text;
  for (const std::size_t n : {std::size_t{0}, size - 1, size, size + 1, std::size_t{5}, 3 * size,
                              std::size_t{100000}, std::size_t{1}}) {
    expected.push_back(std::string(n, static_cast<char>('a' + expected.size())));
    text += expected.back() + "\n";
  }
  expected.push_back("last, without its line end");
  text += expected.back();
  for (const std::size_t step : {std::size_t{1000}, size, std::size_t{1} << 20}) {
    SCOPED_TRACE(step);
    InStream in(std::make_unique<TrickleSource>(text, step), size);
    EXPECT_EQ(linesOf(in, true), expected);
  }
}

TEST(InStreamInPlace, AnotherLineEndAndTheOffsets) {
  InStream in(std::make_unique<TrickleSource>(std::string("ab\ncd\0ef\0", 9), 2));
  in.setLineEnd('\0');
  std::size_t length = 0;
  bool terminated = false;
  ASSERT_NE(in.readLineInPlace(&length, &terminated), nullptr);
  EXPECT_EQ(length, 5u);
  EXPECT_EQ(in.offset(), 6u);
  ASSERT_NE(in.readLineInPlace(&length, &terminated), nullptr);
  EXPECT_EQ(in.offset(), 9u);
  EXPECT_EQ(in.readLineInPlace(&length, &terminated), nullptr);
}

TEST(InStreamInPlace, AViewIsReadWithoutAWrite) {
  const std::string text = std::string(50000, 'x') + "\nshort\nlast";
  const std::string kept = text;
  InStream in(std::make_unique<MemorySource>(text.data(), text.size()));
  EXPECT_EQ(linesOf(in, false),
            (std::vector<std::string>{std::string(50000, 'x'), "short", "last"}));
  EXPECT_EQ(text, kept);
}

// A line whose end the caller has seen is taken at once where that byte is the line end;
// a length that points at another byte, or past the window, or a stream whose line end is
// another byte, reads the line as readLineInPlace does.
TEST(InStreamInPlace, ALineEndingWhereTheCallerSawItsEnd) {
  const std::string text("abc\nde\0f\nlast", 13);
  for (const bool view : {false, true}) {
    SCOPED_TRACE(view);
    std::unique_ptr<ByteSource> source =
        view ? std::unique_ptr<ByteSource>(std::make_unique<MemorySource>(text.data(), text.size()))
             : std::make_unique<TrickleSource>(text, 1 << 20);
    InStream in(std::move(source));
    in.fetchMore();
    std::size_t length = 0;
    bool terminated = false;
    const char* line = in.readLineInPlaceEndingAt(3, &length, &terminated);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(std::string(line, length), "abc");
    EXPECT_EQ(terminated, !view);
    EXPECT_EQ(in.offset(), 4u);
    // Byte 1 of "de\0f" is no line end: the line is looked for.
    line = in.readLineInPlaceEndingAt(1, &length, &terminated);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(std::string(line, length), std::string("de\0f", 4));
    // Past the window: the last line, without its line end.
    line = in.readLineInPlaceEndingAt(100, &length, &terminated);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(std::string(line, length), "last");
    EXPECT_EQ(in.readLineInPlaceEndingAt(0, &length, &terminated), nullptr);
  }
  InStream zeroEnded(std::make_unique<TrickleSource>(text, 1 << 20));
  zeroEnded.setLineEnd('\0');
  zeroEnded.fetchMore();
  std::size_t length = 0;
  bool terminated = false;
  const char* line = zeroEnded.readLineInPlaceEndingAt(3, &length, &terminated);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(std::string(line, length), "abc\nde");
}

}  // namespace
}  // namespace vorlex
