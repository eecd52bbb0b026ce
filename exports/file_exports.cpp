// The file chores and the program start offered to hosts: FileNoSize, FileRemove,
// FoutputStr, FoutputFormatStr and OpenShell. Each opens what it needs and closes every
// file before it returns.
#include <cstdio>
#include <cstring>

#include "chores/format.h"
#include "exports/export_guard.h"
#include "platform/append_file.h"
#include "platform/platform.h"
#include "text/append_out_stream.h"
#include "text/textbuf.h"
#include "vorlex32.h"

using namespace vorlex;

namespace {

// Appends n bytes to the named file, which is created when missing. Returns 1 when it
// opened and every byte reached the file, else 0. The data is flushed before the result
// is taken, so a full disk counts as a failed write rather than surfacing at the close.
int32_t appendToFile(const char* name, const char* bytes, std::size_t n) {
  platform::AppendFile file(name);
  if (!file.isOpen()) return 0;
  AppendOutStream out(file);
  out.write(bytes, n);
  out.flush();
  return out.good() ? 1 : 0;
}

}  // namespace

int32_t VORLEX_CALL FileNoSize(const char* fileName) {
  return guardedCall<int32_t>(0, [&]() -> int32_t {
    std::FILE* file = platform::openForTruncating(fileName);
    if (!file) return 0;
    std::fclose(file);
    return 1;
  });
}

int32_t VORLEX_CALL FileRemove(const char* fileName) {
  return guardedCall<int32_t>(0, [&]() -> int32_t {
    if (!fileName) return 0;
    return platform::removeFile(fileName);
  });
}

int32_t VORLEX_CALL FoutputStr(const char* fileName, const char* text) {
  return guardedCall<int32_t>(
      0, [&] { return appendToFile(fileName, text ? text : "", std::strlen(text ? text : "")); });
}

// A format the formatter refuses (a string or pointer conversion, a second conversion)
// writes nothing and returns 0 without touching the file. The text written ends at the
// first zero byte, as a %c of 0 leaves one.
int32_t VORLEX_CALL FoutputFormatStr(const char* fileName, const char* format, int32_t value) {
  return guardedCall<int32_t>(0, [&]() -> int32_t {
    char formatted[kFormatAreaSize];
    if (formatInteger(formatted, sizeof formatted, format, value) < 0) return 0;
    return appendToFile(fileName, formatted, std::strlen(formatted));
  });
}

// The command line is the command, one space and the arguments. When the whole line does
// not fit in a TextBuf the command runs alone; a command that does not fit is empty.
int32_t VORLEX_CALL OpenShell(const char* command, const char* arguments) {
  return guardedCall<int32_t>(0, [&]() -> int32_t {
    TextBuf line(command);
    // A command too long to hold is not run: running the line without it would start the
    // first of its arguments as the program. 0 is the start-up's "out of resources".
    if (command && *command && !line.hasBlock()) return 0;
    const TextBuf withSpace = line + " ";
    if (withSpace.hasBlock()) line.assign(withSpace + arguments);
    return static_cast<int32_t>(
        platform::startProgram(line.hasBlock() ? line.text : "", g_codePage.lead));
  });
}
