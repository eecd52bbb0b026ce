// A fold's table of cases for the command's tests: terms that must match a line (and what
// -o then prints) and terms that must not, each case tried on the line written in several
// encodings and in both dialects.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"

namespace vorlex::test {

struct FoldCase {
  const char* term;
  const char* line;   // the file holds this line
  const char* match;  // what -o prints, or null when the term must not match
};

struct FoldTable {
  std::vector<std::string> options;
  std::vector<FoldCase> cases;
};

// One way of writing a case's line into a file: a name for its files and the file's
// bytes for the line (with its line feed).
struct FileForm {
  std::string name;
  std::function<std::string(const std::string&)> bytes;
};

class FoldTableTest : public ::testing::Test {
 protected:
  // Runs every case of table on a file of each form, with -F and with -K.
  void checkForms(const FoldTable& table, const std::vector<FileForm>& forms) {
    for (const FoldCase& c : table.cases) {
      const std::string line = std::string(c.line) + "\n";
      std::vector<std::string> files;
      for (const FileForm& form : forms) {
        files.push_back(
            temp_.write(form.name + "-" + std::to_string(n_) + ".txt", form.bytes(line)));
      }
      ++n_;
      for (const std::string& file : files) {
        for (const char* dialect : {"-F", "-K"}) {
          SCOPED_TRACE(std::string(c.term) + " in " + c.line + " (" + file + ", " + dialect + ", " +
                       ::testing::PrintToString(table.options) + ")");
          std::vector<std::string> args = table.options;
          args.insert(args.end(), {dialect, "-o", "-e", c.term, file});
          const CommandResult r = runCommand(args);
          EXPECT_EQ(r.err, "");
          if (c.match) {
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.out, std::string(c.match) + "\n");
          } else {
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.out, "");
          }
        }
      }
    }
  }

  TempFolder temp_;
  int n_ = 0;  // the cases written so far
};

}  // namespace vorlex::test
