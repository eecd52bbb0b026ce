// The shared pieces of the search tests: a string output stream.
#include "support/search_fixture.h"

namespace vorlex::test {

bool StringOutStream::write(const char* bytes, std::size_t n) {
  if (failed_) return false;
  const std::size_t room = limit_ - text_.size();
  const std::size_t take = n < room ? n : room;
  text_.append(bytes, take);
  if (take < n) failed_ = true;
  return !failed_;
}

}  // namespace vorlex::test
