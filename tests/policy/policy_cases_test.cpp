// The table of selection cases (tests/support/policy_cases.tsv) through the command and
// through the C API's line search: the same lines, context lines, breaks and binary notes;
// and, where GNU grep reads the input alike (UTF-8 text), the same as grep prints.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cli/command_run.h"
#include "support/policy_cases.h"
#include "vorlex.h"

namespace vorlex::test {
namespace {

const std::string kFolder = VORLEX_POLICY_FOLDER;

std::vector<std::string> commandArguments(const PolicyCase& c) {
  std::vector<std::string> args{"-n"};
  args.insert(args.end(), c.options.begin(), c.options.end());
  for (const std::string& term : c.terms) {
    args.push_back("-e");
    args.push_back(term);
  }
  args.push_back(kFolder + "/policy/" + c.input);
  return args;
}

// The command's standard output, and its note of a binary file as the C API's is printed.
std::string printed(const CommandResult& r) {
  std::string text = r.out;
  if (r.err.find("binary file matches") != std::string::npos) text += "binary file matches\n";
  return text;
}

std::string throughCapi(const PolicyCase& c, vorlex_stats* stats) {
  std::string words;
  for (const std::string& term : c.terms) words += term + "\n";
  vorlex_searcher* made = nullptr;
  EXPECT_EQ(vorlex_searcher_create_utf8(words.data(), words.size(), c.compareFlags(),
                                        c.searcherOptions(), &made),
            VORLEX_OK);
  std::unique_ptr<vorlex_searcher, void (*)(vorlex_searcher*)> searcher(made,
                                                                        &vorlex_searcher_destroy);
  const vorlex_selection selection = c.selection();
  EXPECT_EQ(vorlex_searcher_set_selection(made, &selection), VORLEX_OK);
  PolicyPrint print;
  print.onlyMatching = c.has("-o");
  print.noteBinary = !c.has("-I");
  const std::string path = kFolder + "/policy/" + c.input;
  EXPECT_EQ(vorlex_search_file_lines(made, path.c_str(), printPolicyLine, &print, stats),
            VORLEX_OK);
  return print.text;
}

TEST(PolicyCases, TheCommandAndTheCapiSelectTheSameLines) {
  for (const PolicyCase& c : readPolicyCases(kFolder + "/policy_cases.tsv")) {
    SCOPED_TRACE(c.name);
    const CommandResult r = runCommand(commandArguments(c));
    vorlex_stats stats{};
    const std::string capi = throughCapi(c, &stats);
    EXPECT_EQ(printed(r), capi);
    // Exit status 0 exactly when a line was selected (a binary note is one).
    EXPECT_EQ(r.status, stats.hit_lines > 0 ? 0 : 1) << r.err;
  }
}

TEST(PolicyCases, TheCommandPrintsWhatGrepPrintsForText) {
  for (const PolicyCase& c : readPolicyCases(kFolder + "/policy_cases.tsv")) {
    // grep reads only UTF-8 here, and says what it says of binary files in words of its own.
    if (c.input.find("sjis") != std::string::npos || c.input.find(".bin") != std::string::npos)
      continue;
    SCOPED_TRACE(c.name);
    RunSetting setting;
    const CommandResult grep = runGrep(commandArguments(c), setting);
    const CommandResult vorlex = runCommand(commandArguments(c), setting);
    EXPECT_EQ(vorlex.out, grep.out);
    EXPECT_EQ(vorlex.status, grep.status);
  }
}

}  // namespace
}  // namespace vorlex::test
