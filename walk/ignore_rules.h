// Ignore files in the form of .gitignore, and the verdict they give on a path of a tree
// walk, by git's rules:
// - a line is a pattern; blank lines and lines beginning with '#' are none; blanks at
//   the end are dropped unless escaped with '\' (so is a CR); '\' takes the next
//   character as it is ("\#", "\!");
// - '!' before a pattern keeps what an earlier pattern ignored;
// - a pattern ending in '/' matches folders only;
// - a pattern with a '/' at its start or in its middle is anchored: it matches the path
//   relative to the folder of its file; any other matches a name at any depth below it;
// - '*' matches a run of bytes without '/', '?' one byte but '/', "[...]" one byte of a
//   set ("[!...]" or "[^...]" its complement, ranges, "[:alpha:]" and the other classes),
//   "**/" at the start or "/**/" in the middle any number of folders (none too), "/**"
//   at the end everything inside; other runs of '*' are one '*';
// - the last pattern of a file that matches decides, and the files of a deeper folder
//   decide before those above them.
// What an ignored folder holds cannot be kept again: the walk does not enter it.
// Paths are '/'-separated bytes; nothing here depends on the walk or the system.
#pragma once

#include <string>
#include <vector>

namespace vorlex {

enum class IgnoreVerdict { None, Ignored, Kept };

// The patterns of one folder's ignore files.
class IgnorePatterns {
 public:
  // Appends the patterns of one file's text; a file added later takes precedence.
  void add(const std::string& text);
  bool empty() const { return patterns_.empty(); }
  // What the last matching pattern says of path (relative to the folder, no leading
  // '/'), a folder or not.
  IgnoreVerdict verdict(const std::string& path, bool folder) const;

 private:
  struct Pattern {
    std::string glob;  // without its '!', its leading '/' and its trailing '/'
    bool negated = false;
    bool folderOnly = false;
    bool anchored = false;  // matched against the whole relative path
  };
  std::vector<Pattern> patterns_;
};

// The patterns in force at a point of a walk: each folder's, from the walk's root down.
class IgnoreStack {
 public:
  // The patterns of a folder entered, at path (relative to the root; "" for the root).
  void push(const std::string& folder, IgnorePatterns patterns);
  // The patterns of a folder above the root: the root is at below inside it ("x/y").
  void pushAbove(const std::string& below, IgnorePatterns patterns);
  // Leaves the folder pushed last.
  void pop();
  bool empty() const { return levels_.empty(); }
  // Whether path (relative to the root) is ignored: the deepest folder whose patterns
  // say something of it decides.
  bool ignored(const std::string& path, bool folder) const;

 private:
  struct Level {
    std::string folder;  // with a trailing '/', or "" for the root
    std::string above;   // for a folder above the root: the root's place in it, with a '/'
    IgnorePatterns patterns;
  };
  std::vector<Level> levels_;
};

// Whether glob matches path by the rules above ('/' only where path has one).
bool ignoreGlobMatches(const std::string& glob, const std::string& path);

}  // namespace vorlex
