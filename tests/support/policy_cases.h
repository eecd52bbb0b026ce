// The table of selection cases every face answers alike (tests/support/policy_cases.tsv),
// read for the tests, with the C API's form of each case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vorlex.h"

namespace vorlex::test {

struct PolicyCase {
  std::string name;
  std::vector<std::string> options;  // as grep takes them
  std::vector<std::string> terms;
  std::string input;  // the file's name in tests/support/policy/

  // The C API's settings for the options.
  uint32_t compareFlags() const;
  uint32_t searcherOptions() const;
  vorlex_selection selection() const;
  bool has(const std::string& option) const;
};

// The cases of the table at path; fails the test calling it when the table is malformed.
std::vector<PolicyCase> readPolicyCases(const std::string& path);

// What a search of the C API hands on, as `grep -n` prints one file (see the table's
// header); null callback context: a std::string to append to.
struct PolicyPrint {
  std::string text;
  bool onlyMatching = false;
  bool noteBinary = true;  // binary data is noted (not passed over)
};
int printPolicyLine(void* print, const vorlex_line* line);

// A stream handed to the C API's stream searches (a vorlex_read_callback's context) in
// blocks of at most block bytes.
struct BlockStream {
  std::string data;
  std::size_t block = 1;
  std::size_t used = 0;
};
std::ptrdiff_t readBlockStream(void* stream, char* buffer, std::size_t capacity);

}  // namespace vorlex::test
