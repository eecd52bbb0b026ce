// The walk: operands in their order, folders depth first.
#include "cli/file_walk.h"

#include "cli/file_system.h"
#include "cli/glob_match.h"

namespace vorlex::cli {

FileWalk::FileWalk(const Options& options, std::function<void(const std::string&)> report)
    : options_(options), report_(std::move(report)) {}

bool FileWalk::fileIncluded(const std::string& name, bool commandLine) const {
  if (options_.fileGlobs.empty()) return true;
  bool included = !options_.fileGlobs.front().include;
  for (const FileGlob& g : options_.fileGlobs) {
    if (commandLine ? globMatchesSuffix(g.glob, name) : globMatches(g.glob, name))
      included = g.include;
  }
  return included;
}

bool FileWalk::folderExcluded(const std::string& name, bool commandLine) const {
  for (const std::string& g : options_.excludeDirs) {
    if (commandLine ? globMatchesSuffix(g, name) : globMatches(g, name)) return true;
  }
  return false;
}

void FileWalk::walk(const std::vector<std::string>& operands,
                    const std::function<bool(const WalkItem&)>& emit) {
  const bool recurse = options_.directories == DirectoryAction::Recurse;
  if (operands.empty()) {
    if (!recurse) {
      emit(WalkItem{"-", options_.label.empty() ? "(standard input)" : options_.label, false});
      return;
    }
    std::vector<Folder> above;
    walkFolder(".", "", above, emit);
    return;
  }
  for (const std::string& operand : operands) {
    if (operand == "-") {
      if (!emit(WalkItem{"-", options_.label.empty() ? "(standard input)" : options_.label, false}))
        return;
      continue;
    }
    const FileStatus status = fileStatus(operand, true);
    if (status.kind == FileKind::Directory && options_.directories != DirectoryAction::Read) {
      if (options_.directories == DirectoryAction::Skip || folderExcluded(operand, true)) continue;
      std::vector<Folder> above;
      if (!walkFolder(operand, operand, above, emit)) return;
      continue;
    }
    if (status.kind != FileKind::Directory && !fileIncluded(operand, true)) continue;
    if (!emit(WalkItem{operand, operand, false})) return;
  }
}

bool FileWalk::walkFolder(const std::string& path, const std::string& shown,
                          std::vector<Folder>& above,
                          const std::function<bool(const WalkItem&)>& emit) {
  const FileStatus self = fileStatus(path, true);
  for (const Folder& f : above) {
    if (f.device == self.device && f.inode == self.inode) {
      report_("warning: " + shown + ": recursive directory loop");
      return true;
    }
  }
  std::vector<DirectoryEntry> entries;
  int error = 0;
  if (!listDirectory(path, &entries, &error)) {
    failed_ = true;
    if (!options_.noMessages) report_((shown.empty() ? "." : shown) + ": " + errorText(error));
    return true;
  }
  above.push_back(Folder{self.device, self.inode});
  for (const DirectoryEntry& e : entries) {
    if (e.hidden && !options_.hidden) continue;
    const std::string childPath = path == "." && shown.empty() ? e.name : joinPath(path, e.name);
    const std::string childShown = shown.empty() ? e.name : joinPath(shown, e.name);
    FileKind kind = e.kind;
    if (kind == FileKind::Symlink) {
      if (!options_.dereference) continue;
      kind = fileStatus(childPath, true).kind;
    }
    if (kind == FileKind::Directory) {
      if (folderExcluded(e.name, false)) continue;
      if (!walkFolder(childPath, childShown, above, emit)) return false;
    } else if (kind == FileKind::Regular) {
      if (!fileIncluded(e.name, false)) continue;
      if (!emit(WalkItem{childPath, childShown, true})) return false;
    }
  }
  above.pop_back();
  return true;
}

}  // namespace vorlex::cli
