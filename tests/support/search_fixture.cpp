// The shared pieces of the search tests: mode words through their setters, a string
// output stream.
#include "support/search_fixture.h"
#include "exports/export_state.h"

namespace vorlex::test {

ModeScope::ModeScope(int32_t compareFlags, int32_t lineNumbers, int32_t logicalLines)
    : saved_(g_exports.modes) {
  setCompareFlags(compareFlags);
  setLineNumberMode(lineNumbers);
  setLogicalLineMode(logicalLines);
}

ModeScope::~ModeScope() {
  setCompareFlags(saved_.compareFlags);
  setLineNumberMode(saved_.lineNumberMode);
  setLogicalLineMode(saved_.logicalLineMode);
}

bool StringOutStream::write(const char* bytes, std::size_t n) {
  if (failed_) return false;
  const std::size_t room = limit_ - text_.size();
  const std::size_t take = n < room ? n : room;
  text_.append(bytes, take);
  if (take < n) failed_ = true;
  return !failed_;
}

}  // namespace vorlex::test
