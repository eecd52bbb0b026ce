// Guarding a mapped file against the file shrinking under it (POSIX). A read of a mapped
// page that lies past the file's end raises SIGBUS, which ends the process; another
// process may cut a file short at any time while it is searched. A guarded mapping's
// pages past the new end read as zero bytes instead, and the mapping is marked as cut
// short, so that its reader can tell its bytes were lost and say so.
//
// How: the first guard installs a SIGBUS handler for the process (SA_SIGINFO). On a
// fault inside a guarded range it maps anonymous zero pages over the rest of the range
// (MAP_FIXED: the file's pages there are gone anyway), marks the range and returns, so
// that the read is made again and finds zeros. A fault anywhere else goes to the
// handler there was before (or the default action, which ends the process as before).
// The ranges are kept in a fixed table of slots, so that the handler takes no lock and
// allocates nothing.
#pragma once

#include <cstddef>

namespace vorlex::platform {

class MappingGuard {
 public:
  // Guards the bytes [begin, begin + size) of a mapping made with mmap (begin is page
  // aligned), until the guard is destroyed, which must happen before the mapping is
  // unmapped. guarded() is false when no slot was free (or the handler could not be
  // installed): the caller should then read the file instead of mapping it.
  MappingGuard(const void* begin, std::size_t size);
  ~MappingGuard();
  MappingGuard(const MappingGuard&) = delete;
  MappingGuard& operator=(const MappingGuard&) = delete;

  bool guarded() const { return slot_ >= 0; }
  // Whether the file was cut short under the mapping: some of its bytes read as zeros.
  bool cutShort() const;

  // How many mappings can be guarded at once (each searching thread maps one file).
  static constexpr int kSlots = 1024;

 private:
  int slot_ = -1;
};

}  // namespace vorlex::platform
