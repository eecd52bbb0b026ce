// Twin folders.
#include "cli/cli_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vorlex::test {

// Keeps two folders whose files share names, so that one argument list suits vorlex in one and
// grep in the other. The write methods fill both, creating parent folders first. runBoth then runs
// each program in its folder, and asGrepMessages rewords vorlex's errors for comparison with
// grep's.
TwinFolders::TwinFolders() {
  vorlex_ = temp_.path("vorlex");
  grep_ = temp_.path("grep");
  std::filesystem::create_directories(vorlex_);
  std::filesystem::create_directories(grep_);
}

void TwinFolders::write(const std::string& name, const std::string& utf8) {
  const std::string v = vorlex_ + "/" + name, g = grep_ + "/" + name;
  std::filesystem::create_directories(std::filesystem::path(v).parent_path());
  std::filesystem::create_directories(std::filesystem::path(g).parent_path());
  writeFile(v, sjis(utf8));
  writeFile(g, utf8);
}

void TwinFolders::writeBytes(const std::string& name, const std::string& bytes) {
  const std::string v = vorlex_ + "/" + name, g = grep_ + "/" + name;
  std::filesystem::create_directories(std::filesystem::path(v).parent_path());
  std::filesystem::create_directories(std::filesystem::path(g).parent_path());
  writeFile(v, bytes);
  writeFile(g, bytes);
}

TwinResult runBoth(const TwinFolders& folders, const std::vector<std::string>& args,
                   RunSetting setting) {
  TwinResult r;
  // setting is a copy; a folder set by the caller is replaced here.
  setting.folder = folders.vorlexFolder();
  r.vorlex = runCommand(args, setting);
  setting.folder = folders.grepFolder();
  r.grep = runGrep(args, setting);
  return r;
}

std::string asGrepMessages(const std::string& err) {
  std::string out;
  std::size_t at = 0;
  while (at < err.size()) {
    std::size_t end = err.find('\n', at);
    // Without a final newline the last character ends the line, so at reaches err.size() and the
    // loop stops.
    if (end == std::string::npos) end = err.size() - 1;
    std::string line = err.substr(at, end + 1 - at);
    // Only a prefix at the line's start changes.
    if (line.rfind("vorlex: ", 0) == 0) line = "grep: " + line.substr(8);
    out += line;
    at = end + 1;
  }
  return out;
}

}  // namespace vorlex::test
