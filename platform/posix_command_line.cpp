// The Windows command-line rules: after the program name, 2n backslashes before a quote
// give n backslashes and the quote opens or closes a quoted part, 2n+1 give n and a
// literal quote; inside a quoted part a doubled quote gives one quote and ends the part.
#include "platform/posix_command_line.h"

#include <cstddef>

namespace vorlex::platform {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

class Reader {
 public:
  Reader(const char* p, const bool* lead) : p_(p), lead_(lead) {}
  char peek(std::size_t ahead = 0) const { return p_[ahead]; }
  void skip(std::size_t n = 1) { p_ += n; }
  // Moves one character to out: both bytes of a double-byte character. Trail bytes are
  // 0x40 or above, so a lead byte before a quote or a blank stands alone.
  void copyCharacter(std::string& out) {
    const unsigned char first = static_cast<unsigned char>(*p_);
    out += *p_++;
    if (lead_ && lead_[first] && static_cast<unsigned char>(*p_) >= 0x40) out += *p_++;
  }

 private:
  const char* p_;
  const bool* lead_;
};

std::string readProgramName(Reader& in) {
  std::string name;
  if (in.peek() == '"') {
    in.skip();
    while (in.peek() && in.peek() != '"') in.copyCharacter(name);
    if (in.peek()) in.skip();
  } else {
    while (in.peek() && !isBlank(in.peek())) in.copyCharacter(name);
  }
  return name;
}

std::string readArgument(Reader& in) {
  std::string arg;
  bool quoted = false;
  while (in.peek() && (quoted || !isBlank(in.peek()))) {
    if (in.peek() == '\\') {
      std::size_t n = 0;
      while (in.peek(n) == '\\') ++n;
      in.skip(n);
      if (in.peek() != '"') {
        arg.append(n, '\\');
        continue;
      }
      arg.append(n / 2, '\\');
      if (n % 2) {
        arg += '"';
        in.skip();
      }
    } else if (in.peek() == '"') {
      in.skip();
      if (!quoted) {
        quoted = true;
      } else {
        quoted = false;
        if (in.peek() == '"') {
          arg += '"';
          in.skip();
        }
      }
    } else {
      in.copyCharacter(arg);
    }
  }
  return arg;
}

}  // namespace

std::vector<std::string> splitCommandLine(const char* line, const bool* lead) {
  Reader in(line ? line : "", lead);
  std::vector<std::string> args{readProgramName(in)};
  for (;;) {
    while (isBlank(in.peek())) in.skip();
    if (!in.peek()) break;
    args.push_back(readArgument(in));
  }
  return args;
}

}  // namespace vorlex::platform
