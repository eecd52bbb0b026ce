// Checking the C API's walk options and turning them into the walk's.
#include "capi/walk_options.h"

namespace vorlex::capi {

// Refuses the whole struct at the first fault; a single flag bit outside known is enough.
// walkOptionsOf follows the same pointers without testing them, so this check has to pass first.
bool validWalkOptions(const vorlex_walk_options& o, uint32_t known) {
  if (o.flags & ~known) return false;
  // A null array is accepted when its count is zero, because the loop over it then never runs.
  if ((!o.globs && o.glob_count) || (!o.exclude_dirs && o.exclude_dir_count)) return false;
  for (size_t i = 0; i < o.glob_count; ++i)
    if (!o.globs[i].glob) return false;
  for (size_t i = 0; i < o.exclude_dir_count; ++i)
    if (!o.exclude_dirs[i]) return false;
  return true;
}

WalkOptions walkOptionsOf(const vorlex_walk_options& o) {
  WalkOptions w;
  w.directories =
      (o.flags & VORLEX_WALK_RECURSIVE) ? DirectoryAction::Recurse : DirectoryAction::Read;
  w.devices = (o.flags & VORLEX_WALK_DEVICES) ? DeviceAction::Read : DeviceAction::ReadNamed;
  w.dereference = (o.flags & VORLEX_WALK_FOLLOW_LINKS) != 0;
  w.hidden = (o.flags & VORLEX_WALK_HIDDEN) != 0;
  // The globs keep the caller's order, and any nonzero include, 2 as well as 1, becomes true.
  for (size_t i = 0; i < o.glob_count; ++i) {
    FileGlob g;
    g.glob = o.globs[i].glob;
    g.include = o.globs[i].include != 0;
    w.fileGlobs.push_back(std::move(g));
  }
  for (size_t i = 0; i < o.exclude_dir_count; ++i) w.excludeDirs.emplace_back(o.exclude_dirs[i]);
  w.dashIsStandardInput = false;
  return w;
}

}  // namespace vorlex::capi
