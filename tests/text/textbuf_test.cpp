// TextBuf: the size limits, joining, assignment, bounded copies and stream output.
#include <gtest/gtest.h>

#include <string>

#include "text/byte_stream.h"
#include "text/textbuf.h"

namespace vorlex {
namespace {

// Both a missing block and a zero-filled one read as an empty string here, so tests that must tell
// them apart also check hasBlock.
std::string contentOf(const TextBuf& b) { return b.text ? std::string(b.text) : std::string(); }

// The bound is inclusive so that the terminator after the last content byte is checked too. It
// reads text[0] even when length is 0, so the buffer must have a block.
bool allZero(const TextBuf& b) {
  for (int i = 0; i <= b.length; ++i) {
    if (b.text[i] != 0) return false;
  }
  return true;
}

TEST(TextBufCapacity, AcceptsOneTo32766AndNothingElse) {
  struct Row {
    int16_t capacity;
    bool holds;
  };
  // The largest capacity plus its terminator is 32766 + 1 = 32767, the highest int16_t value.
  for (const Row& row : {Row{1, true}, Row{10, true}, Row{32766, true}, Row{32767, false},
                         Row{0, false}, Row{-1, false}, Row{-32768, false}}) {
    SCOPED_TRACE(row.capacity);
    TextBuf b(row.capacity);
    // Must stop the test on a mismatch, because allZero reads through the block pointer.
    ASSERT_EQ(b.hasBlock(), row.holds);
    if (row.holds) {
      EXPECT_EQ(b.length, row.capacity);
      EXPECT_TRUE(allZero(b));  // capacity + 1 zero bytes
    } else {
      EXPECT_EQ(b.length, 0);
    }
  }
}

TEST(TextBufFromText, KeepsTextsOfOneTo32766Bytes) {
  struct Row {
    std::size_t size;
    bool holds;
  };
  // 40000 does not fit in int16_t and would narrow to -25536, so this row covers sizes outside the
  // type as well as the one just past the limit.
  for (const Row& row :
       {Row{1, true}, Row{32766, true}, Row{32767, false}, Row{40000, false}, Row{0, false}}) {
    SCOPED_TRACE(row.size);
    const std::string text(row.size, 'x');
    TextBuf b(text.c_str());
    ASSERT_EQ(b.hasBlock(), row.holds);
    if (row.holds) {
      EXPECT_EQ(b.length, static_cast<int16_t>(row.size));
      EXPECT_EQ(contentOf(b), text);
    }
  }
  EXPECT_FALSE(TextBuf(static_cast<const char*>(nullptr)).hasBlock());
}

TEST(TextBufCopy, KeepsTheCapacityOfTheSource) {
  TextBuf zeroFilled(int16_t{10});
  TextBuf copy(zeroFilled);
  ASSERT_TRUE(copy.hasBlock());
  EXPECT_NE(copy.text, zeroFilled.text);
  // The capacity comes from the source's length, not from its text: measured up to the first zero
  // byte, this source would count as empty and the copy would get no block.
  EXPECT_EQ(copy.length, 10);
  EXPECT_EQ(contentOf(copy), "");

  TextBuf empty;
  EXPECT_FALSE(TextBuf(empty).hasBlock());
}

TEST(TextBufJoin, LengthIsTheTotalOrEmptyBeyondTheLimit) {
  struct Row {
    std::string content;  // of the left TextBuf; empty means no block
    const char* tail;
    bool holds;
    std::string joined;
  };
  // One byte more takes these to 32766, which is still held, and to 32767, which is not.
  const std::string k32765(32765, 'a');
  const std::string k32766(32766, 'a');
  const Row rows[] = {
      {"", "abc", true, "abc"},
      {"xy", "", true, "xy"},
      {"", "", false, ""},
      {"xy", nullptr, true, "xy"},
      {"\x82\xa0", "b", true,
       "\x82\xa0"
       "b"},
      {k32765, "b", true, k32765 + "b"},
      {k32766, "b", false, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.content.size());
    TextBuf left(row.content.c_str());
    TextBuf joined = left + row.tail;
    ASSERT_EQ(joined.hasBlock(), row.holds);
    if (row.holds) {
      EXPECT_EQ(contentOf(joined), row.joined);
      EXPECT_EQ(joined.length, static_cast<int16_t>(row.joined.size()));
    }
    EXPECT_EQ(contentOf(left), row.content);  // the left side is unchanged
  }
}

TEST(TextBufAssign, FromTexts) {
  TextBuf b("abc");
  // Null leaves the content alone, whereas the empty string further down releases the block.
  b.assign(static_cast<const char*>(nullptr));
  EXPECT_EQ(contentOf(b), "abc");
  b.assign("hello");
  EXPECT_EQ(contentOf(b), "hello");
  EXPECT_EQ(b.length, 5);
  b.assign("");
  EXPECT_FALSE(b.hasBlock());
  // Gives the buffer a block again, so that the oversized assignment after it is seen to drop
  // existing content.
  b.assign("again");
  b.assign(std::string(32767, 'z').c_str());
  EXPECT_FALSE(b.hasBlock());
}

TEST(TextBufAssign, FromTextBufs) {
  TextBuf b("abc");
  TextBuf empty;
  b.assign(empty);
  EXPECT_EQ(contentOf(b), "abc");  // an empty TextBuf does not empty the target
  b.assign(b);
  EXPECT_EQ(contentOf(b), "abc");
  TextBuf other("other");
  b.assign(other);
  EXPECT_EQ(contentOf(b), "other");
  EXPECT_NE(b.text, other.text);
}

TEST(TextBufAssign, FromTextInsideItsOwnBlock) {
  TextBuf b("abcdef");
  // The source lies in the block being replaced, so its bytes have to be read before that block is
  // freed or overwritten.
  b.assign(b.text + 2);
  EXPECT_EQ(contentOf(b), "cdef");
  EXPECT_EQ(b.length, 4);
}

TEST(TextBufReallocate, ToCapacityZeroFreesTheBlock) {
  TextBuf b("abc");
  EXPECT_EQ(b.reallocate(0), nullptr);
  EXPECT_FALSE(b.hasBlock());
  EXPECT_EQ(b.length, 0);
  char* block = b.reallocate(5);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(b.length, 5);
  EXPECT_TRUE(allZero(b));
}

TEST(TextBufBounded, CopyCutsAtTheCapacity) {
  TextBuf six("abcdef");
  TextBuf four(int16_t{4});
  four.copyBounded(six);
  EXPECT_EQ(contentOf(four), "abcd");
  EXPECT_EQ(four.text[4], 0);

  // Bytes, not characters: the cut may fall inside a double-byte character.
  TextBuf kana("a\x82\xa0");
  // Two bytes hold 'a' and the lead byte 0x82; the trail byte 0xA0 is dropped.
  TextBuf two(int16_t{2});
  two.copyBounded(kana);
  EXPECT_EQ(contentOf(two), "a\x82");

  // A shorter source leaves the rest of the block zero.
  TextBuf dirty("zzzz");
  TextBuf ab("ab");
  dirty.copyBounded(ab);
  // The explicit size of 5 compares all four content bytes and the terminator; a plain C string
  // would end at the first zero.
  EXPECT_EQ(std::string(dirty.text, 5), std::string("ab\0\0\0", 5));

  TextBuf empty;
  four.copyBounded(empty);
  EXPECT_EQ(contentOf(four), "abcd");  // nothing happens without a source block
}

TEST(TextBufBounded, AppendStopsAtTheCapacity) {
  TextBuf b(int16_t{4});
  b.appendBounded("ab");
  // Two of the four bytes are taken, so only "xy" still fits.
  b.appendBounded("xyz");
  EXPECT_EQ(contentOf(b), "abxy");
  EXPECT_EQ(b.text[4], 0);
  TextBuf empty;
  empty.appendBounded("abc");
  EXPECT_FALSE(empty.hasBlock());
}

TEST(TextBufOutput, WritesTheContentOrNothing) {
  char area[8] = {};
  // With no room at all, even one byte written would not fit, so a good stream shows that nothing
  // was attempted.
  MemoryOutStream out(area, 0);
  TextBuf empty;
  out << empty;
  EXPECT_TRUE(out.good());
  EXPECT_EQ(out.size(), 0u);

  MemoryOutStream roomy(area, sizeof area);
  TextBuf b("abc");
  // Its length is 3 but its text is empty, so it must add nothing between the two others; output
  // by length would need 9 bytes in an area of 8.
  TextBuf zeroFilled(int16_t{3});
  roomy << b << zeroFilled << b;
  EXPECT_TRUE(roomy.good());
  EXPECT_EQ(std::string(area, roomy.size()), "abcabc");
}

}  // namespace
}  // namespace vorlex
