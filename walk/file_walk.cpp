// The walk: operands in their order, folders depth first.
#include "walk/file_walk.h"

#include "walk/file_system.h"
#include "walk/glob_match.h"

namespace vorlex {

FileWalk::FileWalk(const WalkOptions& options, std::function<void(const WalkProblem&)> report)
    : options_(options), report_(std::move(report)) {}

// Only Error makes failed_ true; a Loop is reported without counting as a failure.
void FileWalk::problem(WalkProblem::Kind kind, const std::string& shown, int error) {
  if (kind == WalkProblem::Kind::Error) failed_ = true;
  WalkProblem p;
  p.kind = kind;
  p.shown = shown;
  p.error = error;
  report_(p);
}

// The last matching glob decides, and with no match the answer is the opposite of the first glob.
// With include *.c and then exclude test*.c, a.c is in, test1.c is out and b.h is out; with
// exclude *.o alone, a.c is in.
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

// The callback reaches subfolders only when no ignore files are wanted. walk then pushes nothing,
// so ignores_ stays empty while folders are listed, and an empty relative path will do.
void FileWalk::listAhead(unsigned threads) {
  lister_ = std::make_unique<FolderLister>(
      threads, [this](const std::string& path, const std::vector<DirectoryEntry>& entries,
                      std::vector<std::string>* paths) {
        // Which folders the walk enters below depends on ignore files not read yet: the
        // lister then lists only the folders the walk names.
        if (!options_.ignoreFiles.empty()) {
          paths->clear();
          return;
        }
        subfolders(path, std::string(), entries, paths);
      });
}

bool FileWalk::ignored(const std::string& relative, const std::string& name, bool folder) const {
  if (ignores_.empty()) return false;
  return ignores_.ignored(relative.empty() ? name : relative + "/" + name, folder);
}

// Patterns are added only after the whole file was read, so a failed read leaves patterns as it
// was and no line is split at a block's end.
bool FileWalk::readIgnoreFile(const std::string& name, const std::string& shown,
                              IgnorePatterns* patterns) {
  int error = 0;
  std::unique_ptr<InputFile> file = InputFile::open(name, &error);
  std::string text;
  char block[8192];
  std::ptrdiff_t got = 0;
  while (file && (got = file->read(block, sizeof block)) > 0)
    text.append(block, static_cast<std::size_t>(got));
  if (file && got < 0) error = file->error();
  if (!file || got < 0) {
    problem(WalkProblem::Kind::Error, shown, error);
    return false;
  }
  patterns->add(text);
  return true;
}

bool FileWalk::readIgnoreFiles(const std::string& path, const std::string& shown,
                               const std::vector<DirectoryEntry>& entries,
                               IgnorePatterns* patterns) {
  bool ok = true;
  // The options lead the loop so that patterns are added in their order and not in that of the
  // listing. entries still holds hidden names, so a dot file is found here even if the walk leaves
  // those out.
  for (const std::string& wanted : options_.ignoreFiles) {
    for (const DirectoryEntry& e : entries) {
      if (e.name != wanted || e.kind == FileKind::Directory) continue;
      // The call stands before ok so that one failure does not keep later files from being read.
      ok = readIgnoreFile(joinPath(path, e.name), shown.empty() ? e.name : joinPath(shown, e.name),
                          patterns) &&
           ok;
    }
  }
  return ok;
}

// Collects the folders above the operand up to the one that holds .git, then pushes their patterns
// outermost first. For /r/a/b with /r/.git, it gathers (/r/a, b) and (/r, a/b) and pushes them in
// reverse. The result counts the levels pushed, which the caller must pop; without a repository it
// is 0.
std::size_t FileWalk::pushFoldersAbove(const std::string& operand) {
  const std::string start = absolutePath(operand);
  const auto holdsRepository = [](const std::string& folder) {
    return fileStatus(joinPath(folder, ".git"), false).kind != FileKind::Missing;
  };
  if (start.empty() || holdsRepository(start)) return 0;
  // The folders above, nearest first, each with the operand's place inside it.
  std::vector<std::pair<std::string, std::string>> above;
  std::string folder = start, below;
  for (;;) {
#ifdef _WIN32
    const std::size_t cut = folder.find_last_of("/\\");
#else
    const std::size_t cut = folder.rfind('/');
#endif
    if (cut == std::string::npos || cut + 1 == folder.size()) return 0;  // no repository
    const std::string name = folder.substr(cut + 1);
    below = below.empty() ? name : name + "/" + below;
    folder = folder.substr(0, cut);
    // Cutting "/x" leaves an empty string and cutting "C:\x" leaves "C:", neither of which names
    // the root; the slash makes them "/" and "C:/".
    const std::string shown = folder.empty() || folder.back() == ':' ? folder + "/" : folder;
    above.emplace_back(shown, below);
    if (holdsRepository(shown)) break;
    folder = shown == "/" ? std::string() : folder;
    if (folder.empty() || folder.back() == ':') return 0;
  }
  std::size_t pushed = 0;
  for (auto level = above.rbegin(); level != above.rend(); ++level) {
    IgnorePatterns patterns;
    for (const std::string& wanted : options_.ignoreFiles) {
      const std::string name = joinPath(level->first, wanted);
      if (fileStatus(name, true).kind != FileKind::Regular) continue;
      readIgnoreFile(name, name, &patterns);
    }
    if (patterns.empty()) continue;
    ignores_.pushAbove(level->second, std::move(patterns));
    ++pushed;
  }
  return pushed;
}

// Must build the same paths as walkFolder, since the lister is told these names and later asked
// for them. Links to folders are left out here, even when the walk follows them.
void FileWalk::subfolders(const std::string& path, const std::string& relative,
                          const std::vector<DirectoryEntry>& entries,
                          std::vector<std::string>* paths) const {
  paths->clear();
  for (const DirectoryEntry& e : entries) {
    if (e.kind != FileKind::Directory || (e.hidden && !options_.hidden)) continue;
    if (folderExcluded(e.name, false) || ignored(relative, e.name, true)) continue;
    paths->push_back(path == "." && implicitRoot_ ? e.name : joinPath(path, e.name));
  }
}

void FileWalk::walk(const std::vector<std::string>& operands,
                    const std::function<bool(const WalkItem&)>& emit) {
  const bool recurse = options_.directories == DirectoryAction::Recurse;
  if (operands.empty()) {
    if (!recurse) {
      emit(WalkItem{"-", options_.standardInputName, false});
      return;
    }
    std::vector<Folder> above;
    implicitRoot_ = true;
    const std::size_t levels = options_.ignoreFiles.empty() ? 0 : pushFoldersAbove(".");
    // An empty shown with the path "." gives names such as "a.c" and not "./a.c".
    walkFolder(".", "", "", above, emit);
    for (std::size_t i = 0; i < levels; ++i) ignores_.pop();
    return;
  }
  for (const std::string& operand : operands) {
    if (operand == "-" && options_.dashIsStandardInput) {
      if (!emit(WalkItem{"-", options_.standardInputName, false})) return;
      continue;
    }
    const FileStatus status = fileStatus(operand, true);
    if (status.kind == FileKind::Directory && options_.directories != DirectoryAction::Read) {
      if (options_.directories == DirectoryAction::Skip || folderExcluded(operand, true)) continue;
      std::vector<Folder> above;
      const std::size_t levels = options_.ignoreFiles.empty() ? 0 : pushFoldersAbove(operand);
      const bool more = walkFolder(operand, operand, "", above, emit);
      for (std::size_t i = 0; i < levels; ++i) ignores_.pop();
      if (!more) return;
      continue;
    }
    // File globs do not apply to a folder that is to be read as a file. An operand that could not
    // be looked up is not reported here, but handed out like a file.
    if (status.kind != FileKind::Directory && !fileIncluded(operand, true)) continue;
    if (status.kind == FileKind::Other && options_.devices == DeviceAction::Skip) continue;
    if (!emit(WalkItem{operand, operand, false})) return;
  }
}

bool FileWalk::walkFolder(const std::string& path, const std::string& shown,
                          const std::string& relative, std::vector<Folder>& above,
                          const std::function<bool(const WalkItem&)>& emit) {
  const FileStatus self = fileStatus(path, true);
  // above holds only the folders from the operand down to here. With a/b/link pointing to a, the
  // walk meets the device and inode of a again and turns back; a folder reached by two separate
  // ways is walked twice.
  for (const Folder& f : above) {
    if (f.device == self.device && f.inode == self.inode) {
      problem(WalkProblem::Kind::Loop, shown, 0);
      return true;
    }
  }
  std::vector<DirectoryEntry> entries;
  int error = 0;
  if (!(lister_ ? lister_->list(path, &entries, &error) : listDirectory(path, &entries, &error))) {
    problem(WalkProblem::Kind::Error, shown.empty() ? "." : shown, error);
    return true;
  }
  above.push_back(Folder{self.device, self.inode});
  // The folder's own ignore files, in force in it and below.
  IgnorePatterns patterns;
  if (!options_.ignoreFiles.empty()) readIgnoreFiles(path, shown, entries, &patterns);
  // Noted before the move, after which patterns can no longer be asked.
  const bool ownPatterns = !patterns.empty();
  if (ownPatterns) ignores_.push(relative, std::move(patterns));
  if (lister_) {
    // The folders this one leads into, to be listed while its files are handed out
    // (the lister has named them already when it listed this one).
    subfolders(path, relative, entries, &subfolders_);
    // subfolders_ is shared by all depths and overwritten by the recursion below, so nothing in
    // the loop may rely on it.
    lister_->expect(subfolders_);
  }
  // The item of each file is built in place: its strings keep their memory.
  WalkItem& child = child_;
  child.inFolder = true;
  for (const DirectoryEntry& e : entries) {
    if (e.hidden && !options_.hidden) continue;
    FileKind kind = e.kind;
    if (kind == FileKind::Regular &&
        (!fileIncluded(e.name, false) || ignored(relative, e.name, false)))
      continue;
    if (path == "." && shown.empty()) {
      child.path = e.name;
      child.nameAt = 0;
    } else {
      joinPath(path, e.name, &child.path);
      // For "src/a.c" this is 7 - 3 = 4, the place where FolderFiles::open splits the name.
      child.nameAt = child.path.size() - e.name.size();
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
        problem(WalkProblem::Kind::Error, child.shown, target.error);
        continue;
      }
      // The entry was a link when it was first tested, so a file behind it gets the file tests
      // now, by the link's own name.
      if (kind == FileKind::Regular &&
          (!fileIncluded(e.name, false) || ignored(relative, e.name, false)))
        continue;
    }
    if (kind == FileKind::Directory) {
      if (folderExcluded(e.name, false) || ignored(relative, e.name, true)) continue;
      const std::string inner = relative.empty() ? e.name : relative + "/" + e.name;
      // child is the same object at every depth, and the call takes its strings by reference, so
      // they are copied first; otherwise the inner folder would overwrite its own path and shown
      // while using them.
      if (!walkFolder(std::string(child.path), std::string(child.shown), inner, above, emit)) {
        if (ownPatterns) ignores_.pop();
        return false;
      }
    } else if (kind == FileKind::Regular ||
               (kind == FileKind::Other && options_.devices == DeviceAction::Read)) {
      // child is rebuilt for the next entry, so emit must copy what it wants to keep.
      if (!emit(child)) return false;
    }
  }
  if (ownPatterns) ignores_.pop();
  above.pop_back();
  return true;
}

}  // namespace vorlex
