// WorkerThread: a thread that runs one function and is joined by its owner. On POSIX
// its stack comes from a pool the process keeps: a thread started on the system's own
// stack gives that stack's pages back to the system as it ends, and in a process whose
// other threads are running on other processors that makes the system interrupt every
// one of them to forget the pages (a shoot-down a thread, which with a dozen threads
// ending together costs milliseconds). A stack of the pool is handed to the next worker
// instead, its pages kept. On Windows it is a std::thread.
#pragma once

#include <functional>
#include <memory>

namespace vorlex::platform {

class WorkerThread {
 public:
  // Starts a thread running body. Throws std::system_error when no thread can be
  // started (as std::thread does).
  explicit WorkerThread(std::function<void()> body);
  // Joins the thread when it was not joined yet.
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  // Waits for body to return (once; later calls return at once).
  void join();

  struct State;  // the system's side, opaque

 private:
  std::unique_ptr<State> state_;
};

}  // namespace vorlex::platform
