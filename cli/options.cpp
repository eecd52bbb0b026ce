// Parsing the command line: short options alone or bundled (-in), with their values
// attached or following (-eTERM, -e TERM), long options with = or a following value,
// and "--" before operands that begin with '-'.
#include "cli/options.h"

#include <cerrno>
#include <cstdlib>

#include "chars/normalize.h"

namespace vorlex::cli {

namespace {

// Long options: the short option each stands for, and whether it takes a value.
struct LongOption {
  const char* name;
  char shortName;  // 0: long only
  bool takesValue;
};

// Names are matched whole, so an abbreviation such as --reg is not recognized. An entry with a
// short name is carried out by apply(), one with 0 by the branch of applyLong() that compares its
// name; without such a branch the option would be accepted and do nothing.
const LongOption kLongOptions[] = {
    {"regexp", 'e', true},         {"file", 'f', true},       {"with-filename", 'H', false},
    {"no-filename", 'h', false},   {"line-number", 'n', false}, {"count", 'c', false},
    {"ignore-case", 'i', false},   {"fold-width", 'W', false}, {"pattern", 'P', false},
    {"only-matching", 'o', false}, {"flags", 0, true},        {"encoding", 0, true},
    {"append-to", 0, true},        {"help", 0, false},        {"version", 0, false},
};

// Has to agree with the takesValue column above for the same letters, since bundled options ask
// here and long ones ask the table.
bool takesValue(char c) { return c == 'e' || c == 'f'; }

// value is empty for the letters that take none. Terms and word files add up over repeated
// options, while of -H and -h the last one given wins.
bool apply(char c, const std::string& value, Options* o, std::string* error) {
  switch (c) {
    case 'e': o->terms.push_back(value); return true;
    case 'f': o->wordFiles.push_back(value); return true;
    case 'H': o->fileNames = true; o->noFileNames = false; return true;
    case 'h': o->noFileNames = true; o->fileNames = false; return true;
    case 'n': o->lineNumbers = true; return true;
    case 'c': o->count = true; return true;
    case 'i': o->flags |= CF_TOLOWER; return true;
    case 'W': o->flags |= CF_TONARROW; return true;
    case 'P': o->pattern = true; return true;
    case 'o': o->onlyMatching = true; return true;
    default: *error = std::string("invalid option -- '") + c + "'"; return false;
  }
}

bool applyLong(const std::string& name, const std::string& value, Options* o, std::string* error) {
  if (name == "flags") {
    int32_t flags;
    if (!parseFlags(value, &flags)) {
      *error = "invalid --flags value '" + value + "' (a number, decimal or 0x hexadecimal)";
      return false;
    }
    // Flags are only ever added: --flags 0 does not undo an earlier -i or -W.
    o->flags |= flags;
  } else if (name == "encoding") {
    o->encoding = value;
  } else if (name == "append-to") {
    o->appendTo = value;
  } else if (name == "help") {
    o->help = true;
  } else if (name == "version") {
    o->version = true;
  }
  return true;
}

}  // namespace

// *flags is written only on success.
bool parseFlags(const std::string& text, int32_t* flags) {
  if (text.empty()) return false;
  // A bare "0x" is too short to count as hexadecimal; read as decimal it stops at the x and is
  // refused below.
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const char* digits = text.c_str() + (hex ? 2 : 0);
  // strtoull would accept a sign and negate the value in unsigned arithmetic.
  if (*digits == '-' || *digits == '+') return false;
  char* end = nullptr;
  errno = 0;
  const unsigned long long v = std::strtoull(digits, &end, hex ? 16 : 10);
  // The whole text must be digits and fit 32 bits: "12a" leaves end at the a, and 0x100000000 is
  // too large, while 0xFFFFFFFF passes and is stored as -1.
  if (errno != 0 || !end || *end != 0 || end == digits || v > 0xFFFFFFFFull) return false;
  *flags = static_cast<int32_t>(static_cast<uint32_t>(v));
  return true;
}

// Operands are gathered first and divided at the end, because a later -e or -f decides whether the
// first one is a term or a file. On failure *o keeps what was applied before the error.
bool parseOptions(const std::vector<std::string>& args, Options* o, std::string* error) {
  std::vector<std::string> operands;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--") {
      operands.insert(operands.end(), args.begin() + static_cast<long>(i) + 1, args.end());
      break;
    }
    if (a.size() > 2 && a[0] == '-' && a[1] == '-') {
      const std::size_t eq = a.find('=');
      // For "--file=w.txt" eq is 6, so four characters from offset 2 give "file".
      const std::string name = a.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
      const LongOption* found = nullptr;
      for (const LongOption& l : kLongOptions) {
        if (name == l.name) found = &l;
      }
      if (!found) {
        *error = "unrecognized option '" + a + "'";
        return false;
      }
      std::string value;
      if (found->takesValue) {
        // An attached value may be empty: "--regexp=" adds an empty term and leaves the next
        // argument alone.
        if (eq != std::string::npos) {
          value = a.substr(eq + 1);
        } else if (i + 1 < args.size()) {
          // Moving i on keeps the value from being read again as an option or operand, even when
          // it is "--" or begins with '-'.
          value = args[++i];
        } else {
          *error = "option '--" + name + "' requires an argument";
          return false;
        }
      } else if (eq != std::string::npos) {
        *error = "option '--" + name + "' doesn't allow an argument";
        return false;
      }
      if (found->shortName ? !apply(found->shortName, value, o, error)
                           : !applyLong(name, value, o, error)) {
        return false;
      }
      continue;
    }
    // A lone "-" fails this test and becomes an operand.
    if (a.size() > 1 && a[0] == '-') {
      for (std::size_t k = 1; k < a.size(); ++k) {
        const char c = a[k];
        std::string value;
        if (takesValue(c)) {
          // In "-ieTERM" the i is applied first, then e takes the rest, "TERM".
          if (k + 1 < a.size()) {
            value = a.substr(k + 1);
          } else if (i + 1 < args.size()) {
            value = args[++i];
          } else {
            *error = std::string("option requires an argument -- '") + c + "'";
            return false;
          }
          // Ends the loop over the bundle once this option is applied, as the remaining letters
          // were its value.
          k = a.size();
        }
        if (!apply(c, value, o, error)) return false;
      }
      continue;
    }
    operands.push_back(a);
  }
  // Help and version need no term, but a wrong option anywhere before "--" has already failed.
  if (o->help || o->version) return true;
  std::size_t next = 0;
  if (o->terms.empty() && o->wordFiles.empty()) {
    if (operands.empty()) {
      *error = "no search term given";
      return false;
    }
    o->terms.push_back(operands[next++]);
  }
  // With "foo a b" and no -e or -f, next is 1 and the files are a and b; with -e it stays 0 and
  // all three are files.
  o->files.assign(operands.begin() + static_cast<long>(next), operands.end());
  // Checked after all arguments, so -o may come before -P.
  if (o->onlyMatching && !o->pattern) {
    *error = "-o (--only-matching) needs -P (--pattern): the literal dialect writes whole lines";
    return false;
  }
  return true;
}

}  // namespace vorlex::cli
