// --ignore-files against git: for each table row, ignore files are written into a fresh
// repository holding one tree, and the files the command searches with -r must be those
// that `git check-ignore` does not name. Then the forms of the options themselves:
// --ignore-files=NAME, .ignore over .gitignore, --no-ignore, and their prefixes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"
#include "walk/ignore_rules.h"

namespace vorlex::test {
namespace {

// The tree; every file holds "x".
const std::vector<std::string> kFiles = {
    "a.txt",           "b.log",      "doc/a.txt",          "doc/b.log",     "doc/frotz/c.txt",
    "src/frotz/d.txt", "src/main.c", "src/sub/deep/e.log", "build/out.txt", "logs/x.log",
    "logs/keep.log",   "sp ace.txt", "#hash.txt",          "!bang.txt",     "x.txt ",
    "検索.txt",        "src/a.txt",  "deep/a/b/c.txt",     "Makefile",      "1st.txt",
};

struct Row {
  const char* root;         // the root's .gitignore
  const char* nested = "";  // src/.gitignore
};

const Row kRows[] = {
    {"*.log"},
    {"*.log\n!keep.log"},
    {"/a.txt"},
    {"a.txt"},
    {"doc/"},
    {"frotz/"},
    {"doc/frotz/"},
    {"/build"},
    {"**/frotz"},
    {"src/**"},
    {"src/**\n!src/main.c"},
    {"logs/\n!logs/keep.log"},  // a file in an ignored folder cannot be kept
    {"logs/*\n!logs/keep.log"},
    {"src/**/e.log"},
    {"doc/**/c.txt"},
    {"deep/**/c.txt"},
    {"**/b/c.txt"},
    {"s*c/m?in.[abc]"},
    {"[!a-c]*.txt"},
    {"[[:digit:]]*"},
    {"\\#hash.txt\n\\!bang.txt"},
    {"x.txt\\ "},
    {"sp ace.txt   "},
    {"# a comment\n\n*.c"},
    {"*.LOG"},
    {"検索.txt"},
    {"a**t.txt"},
    {"doc\n!doc/a.txt"},
    {"*\n!*/\n!*.txt"},
    {"*.txt\r\n!a.txt\r\n"},
    {"/*.txt"},
    {"deep/a"},
    {"a/b"},
    {"[a"},
    {"*.log", "!e.log"},  // a deeper file decides first
    {"", "/frotz\n*.c"},  // anchored to its own folder
    {"!src/main.c", "*.c"},
    {"", "sub/deep/"},
};

std::set<std::string> lines(const std::string& text) {
  std::set<std::string> out;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    out.insert(text.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

class IgnoreFiles : public ::testing::Test {
 protected:
  IgnoreFiles() {
    root_ = temp_.path("repo");
    std::filesystem::create_directories(root_);
    for (const std::string& f : kFiles) {
      std::filesystem::create_directories(std::filesystem::path(root_ + "/" + f).parent_path());
      writeFile(root_ + "/" + f, "x\n");
    }
    in_.folder = root_;
    in_.environment = {{"GIT_CONFIG_NOSYSTEM", "1"}, {"HOME", temp_.root()}};
  }
  CommandResult git(std::vector<std::string> args, const std::string& input = "") {
    args.insert(args.begin(), {"-c", "core.excludesFile=/dev/null"});
    RunSetting setting = in_;
    setting.input = input;
    return runProgram("git", args, setting);
  }
  // The files -r -l finds; options may end with the operands.
  std::set<std::string> searched(std::vector<std::string> options) {
    std::vector<std::string> args = {"-r", "-l", "-e", "x"};
    args.insert(args.end(), options.begin(), options.end());
    return lines(runCommand(args, in_).out);
  }
  TempFolder temp_;
  std::string root_;
  RunSetting in_;
};

TEST_F(IgnoreFiles, AgreeWithGitCheckIgnore) {
  ASSERT_EQ(git({"init", "-q"}).status, 0);
  for (const Row& row : kRows) {
    SCOPED_TRACE(std::string("root: ") + row.root + " | src: " + row.nested);
    writeFile(root_ + "/.gitignore", row.root);
    writeFile(root_ + "/src/.gitignore", row.nested);
    std::string paths;
    for (const std::string& f : kFiles) paths += f + '\0';
    const CommandResult ignored = git({"check-ignore", "--stdin", "-z"}, paths);
    ASSERT_NE(ignored.status, -1);
    ASSERT_LE(ignored.status, 1) << ignored.err;
    std::string named = ignored.out;
    std::replace(named.begin(), named.end(), '\0', '\n');
    const std::set<std::string> gitIgnored = lines(named);
    std::set<std::string> kept;
    for (const std::string& f : kFiles) {
      if (!gitIgnored.count(f)) kept.insert(f);
    }
    EXPECT_EQ(searched({"--ignore-files=.gitignore"}), kept);
    // A folder of the repository as the operand, or as the working folder: the ignore
    // files above it, up to the repository's root, apply too.
    std::set<std::string> keptInSrc, keptBelowSrc;
    for (const std::string& f : kept) {
      if (f.rfind("src/", 0) != 0) continue;
      keptInSrc.insert(f);
      keptBelowSrc.insert(f.substr(4));
    }
    EXPECT_EQ(searched({"--ignore-files=.gitignore", "src"}), keptInSrc);
    RunSetting inSrc = in_;
    inSrc.folder = root_ + "/src";
    EXPECT_EQ(lines(runCommand({"-r", "-l", "--ignore-files=.gitignore", "x"}, inSrc).out),
              keptBelowSrc);
  }
  // Outside a repository the folders above apply nothing, as in git.
  std::filesystem::remove_all(root_ + "/.git");
  writeFile(root_ + "/.gitignore", "*.c\n");
  RunSetting inSrc = in_;
  inSrc.folder = root_ + "/src";
  EXPECT_TRUE(lines(runCommand({"-r", "-l", "--ignore-files", "x"}, inSrc).out).count("main.c"));
}

TEST_F(IgnoreFiles, NamesDefaultsAndNoIgnore) {
  writeFile(root_ + "/.gitignore", "*.log\n");
  writeFile(root_ + "/.ignore", "!keep.log\n*.c\n");
  writeFile(root_ + "/.myignore", "*.txt\n");
  const std::set<std::string> all(kFiles.begin(), kFiles.end());
  // Without the option every file is searched, as grep searches them.
  EXPECT_EQ(searched({}), all);
  // .gitignore and .ignore by default; .ignore decides after .gitignore.
  const std::set<std::string> byDefault = searched({"--ignore-files"});
  EXPECT_TRUE(byDefault.count("logs/keep.log"));
  EXPECT_FALSE(byDefault.count("logs/x.log"));
  EXPECT_FALSE(byDefault.count("src/main.c"));
  EXPECT_TRUE(byDefault.count("a.txt"));
  // A name of one's own replaces the defaults.
  const std::set<std::string> own = searched({"--ignore-files=.myignore"});
  EXPECT_FALSE(own.count("a.txt"));
  EXPECT_TRUE(own.count("b.log"));
  EXPECT_TRUE(own.count("src/main.c"));
  // --no-ignore, and its unique prefix, set them aside again.
  EXPECT_EQ(searched({"--ignore-files", "--no-ignore"}), all);
  EXPECT_EQ(searched({"--ignore-files", "--no-ignore", "--ignore-f=.myignore"}), own);
  // --hidden also searches the ignore files themselves.
  EXPECT_TRUE(searched({"--ignore-files=.myignore", "--hidden"}).count(".myignore"));
}

TEST_F(IgnoreFiles, PrefixesStayGetoptsWithNoIgnore) {
  writeFile(root_ + "/a.txt", "ABC\n");
  RunSetting in = in_;
  // --no-ignore is a name of its own now, and no prefix of --no-ignore-case.
  EXPECT_EQ(runCommand({"-i", "--no-ignore-case", "abc", "a.txt"}, in).status, 1);
  EXPECT_EQ(runCommand({"-i", "--no-ignore-c", "abc", "a.txt"}, in).status, 1);
  EXPECT_EQ(runCommand({"-i", "--no-ignore", "abc", "a.txt"}, in).out, "ABC\n");
  const CommandResult ambiguous = runCommand({"--no-ig", "abc", "a.txt"}, in);
  EXPECT_EQ(ambiguous.status, 2);
  EXPECT_NE(ambiguous.err.find("option '--no-ig' is ambiguous"), std::string::npos)
      << ambiguous.err;
  const CommandResult withValue = runCommand({"--no-ignore=x", "abc", "a.txt"}, in);
  EXPECT_EQ(withValue.status, 2);
  EXPECT_NE(withValue.err.find("option '--no-ignore' doesn't allow an argument"), std::string::npos)
      << withValue.err;
}

TEST_F(IgnoreFiles, AnUnreadableIgnoreFileIsAnError) {
  std::filesystem::create_directories(root_ + "/lost");
  std::filesystem::create_symlink("missing", root_ + "/lost/.gitignore");
  writeFile(root_ + "/lost/y.txt", "x\n");
  const CommandResult r = runCommand({"-r", "-l", "--ignore-files", "x"}, in_);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("vorlex: lost/.gitignore: No such file or directory"), std::string::npos)
      << r.err;
  EXPECT_TRUE(lines(r.out).count("lost/y.txt"));  // the search goes on
}

// Stars that each could end anywhere: the matcher gives up on a star's other places once
// one of them has met the end of the name, so these end at once instead of trying every
// way to share the name out.
TEST(IgnoreGlobs, ManyStarsOnALongNameEndAtOnce) {
  const std::string name(4000, 'a');
  EXPECT_FALSE(vorlex::ignoreGlobMatches("*a*a*a*a*a*a*a*a*a*a*a*a*b", name));
  EXPECT_TRUE(vorlex::ignoreGlobMatches("*a*a*a*a*a*a*a*a*a*a*a*a", name));
  const std::string path = "a/" + std::string(2000, 'a') + "/b";
  EXPECT_FALSE(vorlex::ignoreGlobMatches("**/*a*a*a*a*a*a*a*c/**/b", path));
  EXPECT_TRUE(vorlex::ignoreGlobMatches("**/*a*a*a*a*a*a*a*/**/b", path));
}

}  // namespace
}  // namespace vorlex::test
