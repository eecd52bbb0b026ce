// walkOnThreads: a walk's files searched on threads, the one parallel tree search of the
// command and the C API. The calling thread walks (with its folders listed ahead on
// threads of their own) and puts each item the walk gives, as a job the face fills in,
// in a WorkRing; each worker thread takes the jobs in the walk's order, in runs of a few
// when many wait (so that the files of one folder mostly come to a worker together, for
// FolderFiles), on a descriptor table of its own (opening and closing files then takes no
// lock that the other threads hold), and searches them with a searcher of its own. Putting the
// results back in the walk's order is the face's part: a job carries its place in that order (the
// command's OrderedOutput part, the C API's slot of an InOrderWindow).
#pragma once

#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/worker_thread.h"
#include "walk/file_system.h"
#include "walk/file_walk.h"
#include "walk/work_ring.h"

namespace vorlex {

struct WalkThreads {
  unsigned workers = 1;     // threads that search the jobs (at least 1)
  std::size_t window = 64;  // the most jobs put and not yet taken
  unsigned listers = 0;     // threads that list folders ahead of the walk (0: none)
};

// Walks operands with walk on the calling thread. For each item, fill(item, job) makes its
// job on that thread (job is reused from item to item, so that its strings keep their
// memory) and returns whether the walk goes on after it; the job is put in either case.
// startWorker(i) runs on worker thread i (0 <= i < workers) and returns what searches a
// job there (search(job)), holding that worker's own state. Returns when every job put has
// been searched and the workers have ended. Neither search nor startWorker may throw; an
// exception out of fill or the walk ends the walk, and the jobs put are still searched.
// Throws std::system_error when not even the first worker can be started.
template <typename Job, typename Fill, typename StartWorker>
void walkOnThreads(FileWalk& walk, const std::vector<std::string>& operands,
                   const WalkThreads& threads, Fill fill, StartWorker startWorker) {
  if (threads.listers > 0) walk.listAhead(threads.listers);
  const unsigned count = threads.workers < 1 ? 1 : threads.workers;
  WorkRing<Job> ring(threads.window, count);
  const auto work = [&ring, &startWorker](unsigned i) {
    useOwnDescriptorTable();
    auto search = startWorker(i);
    constexpr std::size_t kRun = 8;  // the most jobs taken at once
    Job run[kRun];
    for (std::size_t n; (n = ring.take(run, kRun)) > 0;) {
      for (std::size_t k = 0; k < n; ++k) search(run[k]);
    }
  };
  // The first worker starts the others (before it takes a descriptor table of its own,
  // which the threads it starts would share), so that the walk begins at once rather than
  // after every start; when no more threads can be started, those started search.
  std::vector<std::unique_ptr<platform::WorkerThread>> others;  // the first's own
  platform::WorkerThread first([&] {
    try {
      for (unsigned i = 1; i < count; ++i)
        others.push_back(std::make_unique<platform::WorkerThread>([&work, i] { work(i); }));
    } catch (const std::exception&) {
      // no thread or no memory for one more
    }
    work(0);
  });
  // Closes the ring and joins the workers, also when the walk unwinds.
  struct Ending {
    WorkRing<Job>& ring;
    platform::WorkerThread& first;
    std::vector<std::unique_ptr<platform::WorkerThread>>& others;
    ~Ending() {
      ring.close();
      first.join();  // then the others are all started
      for (const auto& t : others) t->join();
    }
  } ending{ring, first, others};
  Job next;
  walk.walk(operands, [&](const WalkItem& item) {
    const bool goOn = fill(item, next);
    ring.put(next);
    return goOn;
  });
}

}  // namespace vorlex
