// The listing threads and the hand-over of their listings, under one lock: a walk
// meets it once for each folder, not for each file.
#include "walk/folder_lister.h"

#include <algorithm>

namespace vorlex {

FolderLister::FolderLister(unsigned threads, Subfolders subfolders)
    : subfolders_(std::move(subfolders)) {
  for (unsigned i = 0; i < std::max(threads, 1u); ++i)
    threads_.push_back(std::make_unique<platform::WorkerThread>([this] { run(); }));
}

FolderLister::~FolderLister() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    stopping_ = true;
  }
  work_.notify_all();
  for (const auto& t : threads_) t->join();
}

void FolderLister::expect(const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  {
    std::lock_guard<std::mutex> guard(lock_);
    expectLocked(paths);
  }
  work_.notify_all();
}

void FolderLister::expectLocked(const std::vector<std::string>& paths) {
  // The first of them is entered first, before what was expected earlier.
  for (auto p = paths.rbegin(); p != paths.rend(); ++p) {
    if (byPath_.count(*p)) continue;
    auto listing = std::make_shared<Listing>();
    listing->path = *p;
    byPath_.emplace(*p, listing);
    waiting_.push_front(listing);
  }
}

bool FolderLister::list(const std::string& path, std::vector<DirectoryEntry>* entries, int* error) {
  std::shared_ptr<Listing> listing;
  {
    std::unique_lock<std::mutex> guard(lock_);
    const auto found = byPath_.find(path);
    if (found != byPath_.end()) {
      listing = found->second;
      byPath_.erase(found);
      if (listing->state == Listing::State::Waiting) {
        waiting_.erase(std::find(waiting_.begin(), waiting_.end(), listing));
        listing.reset();  // listed here instead
      } else {
        done_.wait(guard, [&] { return listing->state == Listing::State::Done; });
        --ready_;
      }
    }
  }
  if (!listing) return listDirectory(path, entries, error);
  work_.notify_one();  // room for another listing
  *entries = std::move(listing->entries);
  *error = listing->error;
  return listing->ok;
}

void FolderLister::run() {
  std::unique_lock<std::mutex> guard(lock_);
  for (;;) {
    work_.wait(guard, [&] { return stopping_ || (!waiting_.empty() && ready_ < kReady); });
    if (stopping_) return;
    std::shared_ptr<Listing> listing = waiting_.front();
    waiting_.pop_front();
    listing->state = Listing::State::Busy;
    ++ready_;  // counted from now, so that the threads together stay within kReady
    guard.unlock();
    std::vector<DirectoryEntry> entries;
    int error = 0;
    const bool ok = listDirectory(listing->path, &entries, &error);
    std::vector<std::string> inside;
    if (ok) subfolders_(listing->path, entries, &inside);
    guard.lock();
    expectLocked(inside);
    if (!inside.empty()) work_.notify_all();
    listing->entries = std::move(entries);
    listing->error = error;
    listing->ok = ok;
    listing->state = Listing::State::Done;
    done_.notify_all();
  }
}

}  // namespace vorlex
