// The table of selection cases (tests/support/policy_cases.tsv) through the command and
// through the C API's line search: the same lines, context lines, breaks and binary notes,
// natively and in the Windows build (vorlex.exe and the C API under Wine); and natively,
// where GNU grep reads the input alike (UTF-8 text), the same as grep prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "cli/command_run.h"
#include "support/policy_cases.h"
#include "support/temp_folder.h"
#include "support/windows_program.h"
#include "vorlex.h"

namespace vorlex::test {
namespace {

#ifdef _WIN32
const std::string kFolder = windowsPath(VORLEX_POLICY_FOLDER);
const std::string kSlash = "\\";
#else
const std::string kFolder = VORLEX_POLICY_FOLDER;
const std::string kSlash = "/";
#endif

std::string inputPath(const PolicyCase& c) {
  return kFolder + kSlash + "policy" + kSlash + c.input;
}

std::vector<std::string> commandArguments(const PolicyCase& c) {
  std::vector<std::string> args{"-n"};
  args.insert(args.end(), c.options.begin(), c.options.end());
  for (const std::string& term : c.terms) {
    args.push_back("-e");
    args.push_back(term);
  }
  args.push_back(inputPath(c));
  return args;
}

// The command run with the arguments, its output in UTF-8: under Windows vorlex.exe with
// its command line in UTF-16 (and --encoding utf-8, since it prints in the ANSI code page
// by default).
CommandResult runTheCommand(const std::vector<std::string>& args) {
#ifdef _WIN32
  std::vector<std::wstring> wide{L"--encoding", L"utf-8"};
  for (const std::string& a : args) wide.push_back(wideOf(a));
  const ProgramOutcome outcome = runWindowsProgram(VORLEX_CLI_PATH, wide);
  CommandResult r;
  r.out = outcome.out;
  r.err = outcome.err;
  r.status = static_cast<int>(outcome.status);
  return r;
#else
  return runCommand(args);
#endif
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
  EXPECT_EQ(vorlex_search_file_lines(made, inputPath(c).c_str(), printPolicyLine, &print, stats),
            VORLEX_OK);
  return print.text;
}

TEST(PolicyCases, TheCommandAndTheCapiSelectTheSameLines) {
  for (const PolicyCase& c : readPolicyCases(kFolder + "/policy_cases.tsv")) {
    SCOPED_TRACE(c.name);
    const CommandResult r = runTheCommand(commandArguments(c));
    vorlex_stats stats{};
    const std::string capi = throughCapi(c, &stats);
    EXPECT_EQ(printed(r), capi);
    // Exit status 0 exactly when a line was selected (a binary note is one).
    EXPECT_EQ(r.status, stats.hit_lines > 0 ? 0 : 1) << r.err;
  }
}

#ifndef _WIN32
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

// Random lines of a few words, random context and maximum counts, inverted or not: the
// C API's lines are what grep prints.
TEST(PolicyCases, RandomContextIsWhatGrepPrints) {
  std::mt19937 random(2027);
  const char* words[] = {"cat", "dog", "cat dog", "x", ""};
  for (int round = 0; round < 60; ++round) {
    std::string text;
    const int lines = 1 + static_cast<int>(random() % 40);
    for (int i = 0; i < lines; ++i) text += std::string(words[random() % 5]) + "\n";
    PolicyCase c;
    c.name = "random " + std::to_string(round);
    c.terms = {"cat"};
    const auto add = [&](const char* option, unsigned most) {
      c.options.push_back(option);
      c.options.push_back(std::to_string(random() % most));
    };
    if (random() % 2) add("-B", 6);
    if (random() % 2) add("-A", 6);
    if (random() % 3 == 0) add("-m", 5);
    if (random() % 4 == 0) c.options.push_back("-v");
    // -m 0 selects nothing, which the C API's max_count 0 does not say.
    if (c.has("-m") && c.selection().max_count == 0) continue;
    SCOPED_TRACE(c.name + ": " + text);
    TempFolder folder;
    const std::string path = folder.write("in.txt", text);
    std::vector<std::string> args{"-n"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(args.end(), {"-e", "cat", path});
    const CommandResult grep = runGrep(args, RunSetting{});
    const std::string cat = "cat\n";
    vorlex_searcher* made = nullptr;
    ASSERT_EQ(vorlex_searcher_create(cat.data(), cat.size(), 0, 0, &made), VORLEX_OK);
    std::unique_ptr<vorlex_searcher, void (*)(vorlex_searcher*)> searcher(made,
                                                                          &vorlex_searcher_destroy);
    const vorlex_selection selection = c.selection();
    ASSERT_EQ(vorlex_searcher_set_selection(made, &selection), VORLEX_OK);
    PolicyPrint print;
    for (std::size_t block : {std::size_t{3}, std::size_t{4096}}) {
      print.text.clear();
      BlockStream stream{text, block};
      EXPECT_EQ(vorlex_search_stream_lines(made, readBlockStream, &stream, printPolicyLine, &print,
                                           nullptr),
                VORLEX_OK);
      EXPECT_EQ(print.text, grep.out);
    }
  }
}

#endif

}  // namespace
}  // namespace vorlex::test
