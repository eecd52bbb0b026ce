// FolderLister: lists the folders of a walk ahead of it, on threads of its own, so that
// the walk only hands out what is already listed. The walk names the folders it will
// enter, in the order it will enter them, and the lister names the folders inside each
// folder it lists the same way (the walk's rule says which it will enter); it lists the
// one needed soonest first (the last named are needed first, as the walk goes depth
// first), holds a bounded number of listings ready, and gives each to the walk when
// asked. A folder not yet begun when the walk comes to it is listed by the walk itself.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/worker_thread.h"
#include "walk/file_system.h"

namespace vorlex {

class FolderLister {
 public:
  // The folders inside a listed folder that the walk will enter, in its order; called on
  // the listing threads.
  using Subfolders =
      std::function<void(const std::string& path, const std::vector<DirectoryEntry>& entries,
                         std::vector<std::string>* subfolders)>;
  // threads: how many listing threads to start (at least one).
  FolderLister(unsigned threads, Subfolders subfolders);
  // Stops the threads; listings not taken are dropped.
  ~FolderLister();
  FolderLister(const FolderLister&) = delete;
  FolderLister& operator=(const FolderLister&) = delete;

  // The walk will enter these folders next, in this order (called by the walk's thread).
  void expect(const std::vector<std::string>& paths);
  // The listing of path as listDirectory gives it (its result, entries and error),
  // listed ahead when it was expected, else now on the calling thread.
  bool list(const std::string& path, std::vector<DirectoryEntry>* entries, int* error);

 private:
  struct Listing {
    std::string path;
    enum class State { Waiting, Busy, Done } state = State::Waiting;
    bool ok = false;
    int error = 0;
    std::vector<DirectoryEntry> entries;
  };
  void run();
  void expectLocked(const std::vector<std::string>& paths);  // under lock_

  static constexpr std::size_t kReady = 8;  // listings begun and not yet taken, at most

  Subfolders subfolders_;
  std::mutex lock_;
  std::condition_variable work_;                  // for the listing threads
  std::condition_variable done_;                  // for the walk
  std::deque<std::shared_ptr<Listing>> waiting_;  // the front is needed first
  std::unordered_map<std::string, std::shared_ptr<Listing>> byPath_;
  std::size_t ready_ = 0;
  bool stopping_ = false;
  std::vector<std::unique_ptr<platform::WorkerThread>> threads_;
};

}  // namespace vorlex
