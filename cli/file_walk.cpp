// The walk: operands in their order, folders depth first.
#include "cli/file_walk.h"

#include "cli/file_system.h"
#include "cli/glob_match.h"

namespace vorlex::cli {

// The options are held by reference, so they must outlive the walk.
FileWalk::FileWalk(const Options& options, std::function<void(const std::string&)> report)
    : options_(options), report_(std::move(report)) {}

// The last glob that matches decides. With include "*.c" then exclude "t.c", "a.c" passes, "t.c"
// is matched by both and fails, and "a.h", matched by neither, keeps the starting value.
bool FileWalk::fileIncluded(const std::string& name, bool commandLine) const {
  if (options_.fileGlobs.empty()) return true;
  // A name no glob matches gets the opposite of the first glob's sense: a leading include shuts
  // the rest out, a leading exclude lets them in.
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

void FileWalk::listAhead(unsigned threads) {
  // The callback captures this, so the object must stay where it is while the lister lives.
  lister_ = std::make_unique<FolderLister>(
      threads, [this](const std::string& path, const std::vector<DirectoryEntry>& entries,
                      std::vector<std::string>* paths) { subfolders(path, entries, paths); });
}

void FileWalk::subfolders(const std::string& path, const std::vector<DirectoryEntry>& entries,
                          std::vector<std::string>* paths) const {
  paths->clear();
  for (const DirectoryEntry& e : entries) {
    // Links are left out here even when they lead to folders, since their kind is Symlink;
    // walkFolder resolves those itself.
    if (e.kind != FileKind::Directory || (e.hidden && !options_.hidden)) continue;
    if (folderExcluded(e.name, false)) continue;
    // Must spell paths as walkFolder does, "src" rather than "./src" under the implicit root, so
    // that the folders expected and those later listed go by the same names.
    paths->push_back(path == "." && implicitRoot_ ? e.name : joinPath(path, e.name));
  }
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
    // Set before the first folder is listed, because subfolders reads it to form its paths.
    implicitRoot_ = true;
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
    // A folder gets this far only under DirectoryAction::Read, and is then emitted without the
    // file globs being consulted.
    if (status.kind != FileKind::Directory && !fileIncluded(operand, true)) continue;
    if (!emit(WalkItem{operand, operand, false})) return;
  }
}

// Returns false only when emit asked to stop, which ends the whole walk; a loop or an unreadable
// folder returns true, so its siblings are still visited.
bool FileWalk::walkFolder(const std::string& path, const std::string& shown,
                          std::vector<Folder>& above,
                          const std::function<bool(const WalkItem&)>& emit) {
  const FileStatus self = fileStatus(path, true);
  // Only the folders on the current path are compared, so one folder reached by two separate links
  // is walked twice and is no loop.
  for (const Folder& f : above) {
    if (f.device == self.device && f.inode == self.inode) {
      report_("warning: " + shown + ": recursive directory loop");
      return true;
    }
  }
  std::vector<DirectoryEntry> entries;
  int error = 0;
  if (!(lister_ ? lister_->list(path, &entries, &error) : listDirectory(path, &entries, &error))) {
    // Recorded even when messages are turned off, so failed() still tells of it.
    failed_ = true;
    if (!options_.noMessages) report_((shown.empty() ? "." : shown) + ": " + errorText(error));
    return true;
  }
  // Pushed only once the listing has succeeded; the early returns above therefore need no pop.
  above.push_back(Folder{self.device, self.inode});
  if (lister_) {
    // The folders this one leads into, to be listed while its files are handed out
    // (the lister has named them already when it listed this one).
    subfolders(path, entries, &subfolders_);
    lister_->expect(subfolders_);
  }
  // The item of each file is built in place: its strings keep their memory.
  WalkItem& child = child_;
  child.inFolder = true;
  for (const DirectoryEntry& e : entries) {
    if (e.hidden && !options_.hidden) continue;
    FileKind kind = e.kind;
    // A link passes here whatever its name, as it may lead to a folder; the globs are applied
    // below once its target proves to be a regular file.
    if (kind == FileKind::Regular && !fileIncluded(e.name, false)) continue;
    if (path == "." && shown.empty()) {
      child.path = e.name;
    } else {
      joinPath(path, e.name, &child.path);
    }
    if (shown.empty()) {
      child.shown = e.name;
    } else {
      joinPath(shown, e.name, &child.shown);
    }
    if (kind == FileKind::Symlink) {
      if (!options_.dereference) continue;
      const FileStatus target = fileStatus(child.path, true);
      kind = target.kind;
      if (kind == FileKind::Missing) {
        // A dangling link, or one that loops: named, as grep names them.
        failed_ = true;
        if (!options_.noMessages) report_(child.shown + ": " + errorText(target.error));
        continue;
      }
      if (kind == FileKind::Regular && !fileIncluded(e.name, false)) continue;
    }
    if (kind == FileKind::Directory) {
      if (folderExcluded(e.name, false)) continue;
      // The strings are copied because child is the shared child_, which the nested call
      // overwrites while still using its own path and shown.
      if (!walkFolder(std::string(child.path), std::string(child.shown), above, emit)) return false;
    } else if (kind == FileKind::Regular) {
      if (!emit(child)) return false;
    }
  }
  above.pop_back();
  return true;
}

}  // namespace vorlex::cli
