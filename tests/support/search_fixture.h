// Shared pieces of the search tests: the test modes set for one test and put back, an
// output stream into a string, and a test with a folder of fixture files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/temp_folder.h"
#include "support/test_modes.h"
#include "text/byte_stream.h"

namespace vorlex::test {

using vorlex::testing::ModeScope;

// Collects everything written; with a limit it behaves as a memory stream of that size:
// the write that does not fit is cut and the stream fails.
class StringOutStream : public OutStream {
 public:
  explicit StringOutStream(std::size_t limit = SIZE_MAX) : limit_(limit) {}
  bool write(const char* bytes, std::size_t n) override;
  const std::string& text() const { return text_; }

 private:
  std::size_t limit_;
  std::string text_;
};

// A test whose modes start at 0 and are put back afterwards.
class SearchTest : public ::testing::Test {
 protected:
  ModeScope modes_{0, 0, 0};
  TempFolder folder_;
};

}  // namespace vorlex::test
