// vorlex_list_paths: the walk (walk/file_walk.h) over the caller's paths without a search,
// each file it gives told to the caller in its order. A file found inside a folder is
// opened and its first block read, so that a binary one is passed over as the searches
// pass it over (walk/binary_rule.h); a path given is listed as it is.
#include <memory>
#include <string>
#include <vector>

#include "capi/boundary.h"
#include "capi/walk_options.h"
#include "walk/binary_rule.h"
#include "walk/file_system.h"
#include "walk/file_walk.h"

using namespace vorlex;

namespace {

// Whether the file at path reads as binary from its first block; false with *error set
// when it cannot be opened or read.
bool readsAsBinary(const std::string& path, char* head, int* error) {
  std::unique_ptr<InputFile> file = InputFile::open(path, error);
  if (!file) return false;
  std::size_t got = 0;
  while (got < kBinaryHeadSize) {
    const std::ptrdiff_t n = file->read(head + got, kBinaryHeadSize - got);
    if (n < 0) {
      *error = file->error();
      return false;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return binaryHead(head, got);
}

// Tells the caller one event; false when it asked to stop.
bool tell(vorlex_file_callback onFile, void* context, vorlex_file_event_kind kind,
          const std::string& path, int osError) {
  if (!onFile) return true;
  vorlex_file_event e{};
  e.kind = kind;
  e.path = path.c_str();
  e.status = kind == VORLEX_FILE_LISTED ? VORLEX_OK : VORLEX_E_OPEN;
  e.os_error = osError;
  return onFile(context, &e) == 0;
}

}  // namespace

vorlex_status vorlex_list_paths(const char* const* paths, size_t path_count,
                                const vorlex_walk_options* options, vorlex_file_callback on_file,
                                void* context) {
  const vorlex_walk_options none{};
  const vorlex_walk_options& o = options ? *options : none;
  if ((!paths && path_count) || !capi::validWalkOptions(o, capi::kWalkRuleFlags))
    return VORLEX_E_ARGUMENT;
  for (size_t i = 0; i < path_count; ++i)
    if (!paths[i]) return VORLEX_E_ARGUMENT;
  return capi::guarded([&]() -> vorlex_status {
    const WalkOptions walkOptions = capi::walkOptionsOf(o);
    const bool binaryFiles = (o.flags & VORLEX_WALK_BINARY_FILES) != 0;
    bool going = true, failed = false;
    FileWalk walk(walkOptions, [&](const WalkProblem& problem) {
      const bool loop = problem.kind == WalkProblem::Kind::Loop;
      failed = failed || !loop;
      going = going && tell(on_file, context, loop ? VORLEX_FILE_LOOP : VORLEX_FILE_ERROR,
                            problem.shown, problem.error);
    });
    if (walkOptions.directories == DirectoryAction::Recurse) walk.listAhead(2);
    std::unique_ptr<char[]> head(new char[kBinaryHeadSize]);
    walk.walk(std::vector<std::string>(paths, paths + path_count), [&](const WalkItem& item) {
      if (!going) return false;
      if (item.inFolder && !binaryFiles) {
        int error = 0;
        const bool binary = readsAsBinary(item.path, head.get(), &error);
        if (error) {
          failed = true;
          going = tell(on_file, context, VORLEX_FILE_ERROR, item.shown, error);
          return going;
        }
        if (binary) return true;
      }
      going = tell(on_file, context, VORLEX_FILE_LISTED, item.shown, 0);
      return going;
    });
    if (!going) return VORLEX_STOPPED;
    return failed ? VORLEX_E_OPEN : VORLEX_OK;
  });
}
