// What a walk over a set of paths takes: whether folders are searched through, which
// links it follows, which files and folders it passes over, and the ignore files it
// honours. The command builds one from its options; the C API from vorlex_walk_options.
#pragma once

#include <string>
#include <vector>

namespace vorlex {

// What a folder named among the paths does: read as a file (an error), passed over, or
// walked through.
enum class DirectoryAction { Read, Skip, Recurse };
// Devices, FIFOs and sockets: those named among the paths are read by default, those met
// in a walk passed over (reading one could wait for ever).
enum class DeviceAction { ReadNamed, Read, Skip };

// One include or exclude glob, kept in the order given: the last that matches decides.
struct FileGlob {
  std::string glob;
  bool include = false;
  bool fromFile = false;  // the command's --exclude-from, --include-from: glob names a file
};

struct WalkOptions {
  DirectoryAction directories = DirectoryAction::Read;
  DeviceAction devices = DeviceAction::ReadNamed;
  bool dereference = false;         // links met inside a folder are followed (else passed over)
  bool hidden = false;              // names beginning with '.' (or hidden on Windows) are walked
  std::vector<FileGlob> fileGlobs;  // --include and --exclude, in their order
  std::vector<std::string> excludeDirs;  // globs of folders not entered
  std::vector<std::string> ignoreFiles;  // names of the ignore files honoured; empty: none
  // "-" among the paths: standard input, named so (else "-" is a file of that name).
  bool dashIsStandardInput = true;
  std::string standardInputName = "(standard input)";
};

}  // namespace vorlex
