// Fixtures of the command's tests: texts written in UTF-8 here and stored as CP932 (or
// in another encoding) for vorlex, with UTF-8 copies under the same names for grep, so
// that both can be run with the same arguments and their output compared byte for byte.
#pragma once

#include <string>
#include <vector>

#include "cli/command_run.h"
#include "support/encoded_text.h"
#include "support/temp_folder.h"

namespace vorlex::test {

class TwinFolders {
 public:
  TwinFolders();
  // Writes name (which may hold '/') as CP932 into the vorlex folder and as UTF-8 into
  // the grep folder.
  void write(const std::string& name, const std::string& utf8);
  // Writes the same bytes into both.
  void writeBytes(const std::string& name, const std::string& bytes);
  const std::string& vorlexFolder() const { return vorlex_; }
  const std::string& grepFolder() const { return grep_; }
  std::string root() const { return temp_.root(); }

 private:
  TempFolder temp_;
  std::string vorlex_, grep_;
};

// Runs vorlex in its folder and grep in its own with the same arguments and setting.
struct TwinResult {
  CommandResult vorlex, grep;
};
TwinResult runBoth(const TwinFolders& folders, const std::vector<std::string>& args,
                   RunSetting setting = {});

// The messages of grep with the program name "grep" in place of "vorlex".
std::string asGrepMessages(const std::string& vorlexErr);

}  // namespace vorlex::test
