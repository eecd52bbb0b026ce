// KFileView: shows the first 32766 bytes of a file in a viewer titled with its name.
#include <cstdio>

#include "exports/export_guard.h"
#include "platform/platform.h"
#include "text/textbuf.h"
#include "vorlex32.h"

using namespace vorlex;

static int32_t KFileViewUnguarded(const char* fileName) {
  TextBuf block(TextBuf::kMaxLength);  // zero-filled, so the text is always terminated
  if (!block.hasBlock()) return 0;
  std::FILE* file = platform::openForReading(fileName);
  if (!file) return 0;
  std::fread(block.text, 1, TextBuf::kMaxLength, file);
  const int32_t answer = KView(fileName, block.text);  // the viewer keeps its own copy
  std::fclose(file);
  return answer;
}

// No exception leaves an export or a window procedure.
int32_t VORLEX_CALL KFileView(const char* fileName) {
  return guardedWindowCall<int32_t>(0, [&] { return KFileViewUnguarded(fileName); });
}
