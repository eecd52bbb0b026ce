// The walk over the command's operands: files as they are, folders searched through when
// asked (-r, -R), filtered by --include, --exclude, --exclude-dir, the hidden rule and,
// with --ignore-files, the ignore files met in the folders walked (cli/ignore_rules.h),
// each folder's entries in name order.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cli/folder_lister.h"
#include "cli/ignore_rules.h"
#include "cli/options.h"

namespace vorlex::cli {

// One input to search.
struct WalkItem {
  std::string path;       // what to open ("-": standard input)
  std::string shown;      // the name printed for it
  bool inFolder = false;  // found inside a folder, not named on the command line
};

class FileWalk {
 public:
  // report receives one message for each problem met ("NAME: reason"); those that are
  // errors (not warnings) make failed() true.
  FileWalk(const Options& options, std::function<void(const std::string&)> report);

  // Calls emit for each input in the walk's order; stops when emit returns false.
  // operands empty: standard input, or with -r the current folder (names then printed
  // without a leading "./").
  void walk(const std::vector<std::string>& operands,
            const std::function<bool(const WalkItem&)>& emit);
  bool failed() const { return failed_; }
  // Lists folders ahead of the walk on this many threads of their own (before walk()).
  void listAhead(unsigned threads);

  // Whether a file of the given name passes --include and --exclude; commandLine: the
  // name as given on the command line (a trailing part after a '/' may match too).
  bool fileIncluded(const std::string& name, bool commandLine) const;
  bool folderExcluded(const std::string& name, bool commandLine) const;

 private:
  struct Folder {
    uint64_t device, inode;
  };
  // The folders inside path (listed as entries) that the walk enters, in its order;
  // relative: path's place below the operand, for the ignore files in force.
  void subfolders(const std::string& path, const std::string& relative,
                  const std::vector<DirectoryEntry>& entries,
                  std::vector<std::string>* paths) const;
  bool walkFolder(const std::string& path, const std::string& shown, const std::string& relative,
                  std::vector<Folder>& above, const std::function<bool(const WalkItem&)>& emit);
  // Reads the ignore files among a folder's entries into *patterns; false when one of
  // them could not be read (reported).
  bool readIgnoreFiles(const std::string& path, const std::string& shown,
                       const std::vector<DirectoryEntry>& entries, IgnorePatterns* patterns);
  // Adds the text of the ignore file name to *patterns; false when it cannot be read
  // (reported as shown).
  bool readIgnoreFile(const std::string& name, const std::string& shown, IgnorePatterns* patterns);
  // Pushes the ignore files of the folders above the folder operand, up to the root of
  // the repository it lies in (the nearest folder above holding .git; outside one, none
  // apply, as git applies them); how many levels were pushed.
  std::size_t pushFoldersAbove(const std::string& operand);
  // Whether the ignore files in force ignore name, inside the folder at relative.
  bool ignored(const std::string& relative, const std::string& name, bool folder) const;

  const Options& options_;
  std::function<void(const std::string&)> report_;
  bool failed_ = false;
  WalkItem child_;  // the item of the file last found in a folder
  std::unique_ptr<FolderLister> lister_;
  std::vector<std::string> subfolders_;  // for the lister
  bool implicitRoot_ = false;            // walking "." for no operand: names without "./"
  IgnoreStack ignores_;                  // the ignore files' patterns of the folders entered
};

}  // namespace vorlex::cli
