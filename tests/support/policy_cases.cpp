// Reading the table of selection cases and printing the C API's lines as grep prints them.
#include "support/policy_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

namespace vorlex::test {

namespace {

std::vector<std::string> split(const std::string& text, char at) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  // Empty parts are dropped: "a||b" gives a and b, and an empty field gives no parts at all.
  while (std::getline(in, part, at)) {
    if (!part.empty()) parts.push_back(part);
  }
  return parts;
}

// The number after option name, or 0 when it is not given.
uint64_t valueOf(const PolicyCase& c, const std::string& name) {
  // The bound keeps the value's index in range, so an option standing last counts as not given.
  // Option and value must be separate words, "-m 3" and not "-m3", because names are compared
  // whole.
  for (std::size_t i = 0; i + 1 < c.options.size(); ++i) {
    if (c.options[i] == name) return std::stoull(c.options[i + 1]);
  }
  return 0;
}

}  // namespace

bool PolicyCase::has(const std::string& option) const {
  for (const std::string& o : options) {
    if (o == option) return true;
  }
  return false;
}

uint32_t PolicyCase::compareFlags() const { return has("-i") ? VORLEX_FOLD_TOLOWER : 0; }

uint32_t PolicyCase::searcherOptions() const { return has("-o") ? VORLEX_CUT_OUTS : 0; }

vorlex_selection PolicyCase::selection() const {
  vorlex_selection s{};
  if (has("-v")) s.flags |= VORLEX_SELECT_INVERT;
  if (has("-w")) s.flags |= VORLEX_SELECT_WORDS;
  if (has("-x")) s.flags |= VORLEX_SELECT_LINES;
  // The option's presence decides, not its number, so "-A 0" asks for breaks too.
  if (has("-A") || has("-B") || has("-C")) s.flags |= VORLEX_SELECT_BREAKS;
  s.binary = has("-a") ? VORLEX_BINARY_TEXT : has("-I") ? VORLEX_BINARY_SKIP : VORLEX_BINARY_NOTE;
  // -C serves both sides and -A or -B overrides its own, in whichever order they stand: "-C 2 -A
  // 1" gives 2 lines before and 1 after.
  const uint64_t both = valueOf(*this, "-C");
  s.before = has("-B") ? valueOf(*this, "-B") : both;
  s.after = has("-A") ? valueOf(*this, "-A") : both;
  s.max_count = valueOf(*this, "-m");
  return s;
}

std::vector<PolicyCase> readPolicyCases(const std::string& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  std::vector<PolicyCase> cases;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::size_t from = 0;
    // Unlike split(), this keeps empty fields, so a case without options, two tabs in a row, still
    // has its four fields.
    for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
      fields.push_back(line.substr(from, tab - from));
    fields.push_back(line.substr(from));
    EXPECT_EQ(fields.size(), 4u) << line;
    // The expectation above fails the test without leaving the function, so a malformed line must
    // be skipped before its fields are indexed.
    if (fields.size() != 4) continue;
    PolicyCase c;
    c.name = fields[0];
    c.options = split(fields[1], ' ');
    c.terms = split(fields[2], '|');
    c.input = fields[3];
    cases.push_back(c);
  }
  // Without this, a test looping over the cases of an empty table would pass having checked
  // nothing.
  EXPECT_FALSE(cases.empty()) << path;
  return cases;
}

int printPolicyLine(void* context, const vorlex_line* line) {
  PolicyPrint& p = *static_cast<PolicyPrint*>(context);
  const std::string number = std::to_string(line->line_number);
  switch (line->kind) {
    case VORLEX_LINE_SELECTED:
      if (p.onlyMatching) {
        for (std::size_t i = 0; i < line->match_count; ++i) {
          p.text += number + ":" +
                    std::string(line->text + line->matches[i].offset, line->matches[i].length) +
                    "\n";
        }
      } else {
        p.text += number + ":" + std::string(line->text, line->length) + "\n";
      }
      break;
    case VORLEX_LINE_CONTEXT:
      if (!p.onlyMatching) p.text += number + "-" + std::string(line->text, line->length) + "\n";
      break;
    case VORLEX_LINE_BREAK: p.text += "--\n"; break;
    case VORLEX_LINE_BINARY:
      if (p.noteBinary) p.text += "binary file matches\n";
      break;
    default: ADD_FAILURE() << "line kind " << line->kind;
  }
  return 0;
}

std::ptrdiff_t readBlockStream(void* context, char* buffer, std::size_t capacity) {
  auto* s = static_cast<BlockStream*>(context);
  // The rest of the data, the block size and the caller's buffer each limit a read. "abcde" in
  // blocks of 2 comes as 2, 2 and 1 bytes, then 0 for the end. A block of 0 would look like the
  // end at once, and used must go back to 0 before the stream is read again.
  const std::size_t n = std::min({s->data.size() - s->used, s->block, capacity});
  std::memcpy(buffer, s->data.data() + s->used, n);
  s->used += n;
  return static_cast<std::ptrdiff_t>(n);
}

}  // namespace vorlex::test
