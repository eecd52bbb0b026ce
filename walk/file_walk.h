// The walk over a set of paths, one rule for the command, the C API and Python: files as
// they are, folders searched through when asked (DirectoryAction::Recurse), filtered by
// the include and exclude globs, the excluded folders, the hidden rule and the ignore
// files met in the folders walked (walk/ignore_rules.h), each folder's entries in name
// order (files and folders interleaved), links inside folders followed only with
// dereference. A problem with one path (a folder that cannot be listed, a dangling or
// looping link, an ignore file that cannot be read) is reported and the walk goes on.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "walk/folder_lister.h"
#include "walk/ignore_rules.h"
#include "walk/walk_options.h"

namespace vorlex {

// One input to search.
struct WalkItem {
  std::string path;       // what to open ("-": standard input, with dashIsStandardInput)
  std::string shown;      // the name printed for it
  bool inFolder = false;  // found inside a folder, not named on the command line
  // Where in path the name inside its folder begins (for FolderFiles::open); 0: path is
  // opened as it is.
  std::size_t nameAt = 0;
};

// A problem met on the way, about one path.
struct WalkProblem {
  enum class Kind {
    Error,  // the path cannot be listed, looked up or read: error tells why
    Loop    // a folder that holds itself (through links): passed over, a warning
  };
  Kind kind = Kind::Error;
  std::string shown;  // the path as the walk names it ("." for the working folder)
  int error = 0;      // the errno, for an Error
};

class FileWalk {
 public:
  // report is called on the walking thread for each problem met, in the walk's order;
  // each Error also makes failed() true. options must outlive the walk.
  FileWalk(const WalkOptions& options, std::function<void(const WalkProblem&)> report);

  // Calls emit for each input in the walk's order; stops when emit returns false.
  // operands empty: standard input, or when recursing the current folder (names then
  // shown without a leading "./").
  void walk(const std::vector<std::string>& operands,
            const std::function<bool(const WalkItem&)>& emit);
  bool failed() const { return failed_; }
  // Lists folders ahead of the walk on this many threads of their own (before walk()).
  void listAhead(unsigned threads);

  // Whether a file of the given name passes the include and exclude globs; commandLine:
  // the name as given among the paths (a trailing part after a '/' may match too).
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
  void problem(WalkProblem::Kind kind, const std::string& shown, int error);
  // Pushes the ignore files of the folders above the folder operand, up to the root of
  // the repository it lies in (the nearest folder above holding .git; outside one, none
  // apply, as git applies them); how many levels were pushed.
  std::size_t pushFoldersAbove(const std::string& operand);
  // Whether the ignore files in force ignore name, inside the folder at relative.
  bool ignored(const std::string& relative, const std::string& name, bool folder) const;

  const WalkOptions& options_;
  std::function<void(const WalkProblem&)> report_;
  bool failed_ = false;
  WalkItem child_;  // the item of the file last found in a folder
  std::unique_ptr<FolderLister> lister_;
  std::vector<std::string> subfolders_;  // for the lister
  bool implicitRoot_ = false;            // walking "." for no operand: names without "./"
  IgnoreStack ignores_;                  // the ignore files' patterns of the folders entered
};

}  // namespace vorlex
