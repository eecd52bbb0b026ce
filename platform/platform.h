// The few host services the core needs, with one side for Win32 and one for POSIX:
// the code page in force, double-byte case mapping, files and program start.
#pragma once

#include <cstdint>
#include <cstdio>

namespace vorlex::platform {

// Describes the host's multibyte code page. codePage is 932, another double-byte
// code page number, or 0 for single-byte mode; lead[b] is true for a lead byte.
struct CodePageDescription {
  int codePage = 0;
  bool lead[256] = {};
};

// Chooses the code page once at load: on Windows from GetACP/GetCPInfo, on POSIX from
// the setting VORLEX_CODEPAGE (default 932, 0 for single-byte mode).
CodePageDescription hostCodePage();

// Case-maps one double-byte character (lead byte in the high byte) through the host's
// case mapping for codePage. Returns false when the character has no other case or the
// host cannot map it to exactly two bytes; then the caller keeps the code unchanged.
bool mapDoubleByteCase(int codePage, uint16_t code, bool upper, uint16_t* mapped);

// Files, opened in binary mode. Every open allows other processes to keep the file
// open for reading and writing. Each returns null on failure. (Appending goes through
// AppendFile, platform/append_file.h.) On Windows these, removeFile and AppendFile take
// names longer than MAX_PATH too, through their "\\?\" form; shorter names go to the
// system as they are.
std::FILE* openForReading(const char* name);     // must exist
std::FILE* openForTruncating(const char* name);  // created when missing, cut to zero length
// Deletes a file; 0 on success, -1 on failure.
int removeFile(const char* name);

// Starts a program from a command line without waiting for it. Returns a value above
// 31 when it started, or an error code from 0 to 31 (2: the program was not found).
// leadBytes[b] tells whether byte b begins a double-byte character of the command
// line's code page (the line is split into arguments by the Windows rules, where a
// trail byte is never a quote or a backslash; Windows does its own splitting).
uint32_t startProgram(const char* commandLine, const bool leadBytes[256]);

}  // namespace vorlex::platform
