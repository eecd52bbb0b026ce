// Ending the input of a search at its own output file.
#include "search/own_output.h"

#include "platform/file_identity.h"

namespace vorlex {

void stopAtOwnOutput(InStream& in, const platform::AppendFile& output) {
  if (!platform::sameFile(in.file(), output)) return;
  const int64_t size = platform::fileSize(in.file());
  in.stopAfter(size > 0 ? static_cast<uint64_t>(size) : 0);
}

}  // namespace vorlex
