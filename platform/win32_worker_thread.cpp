// WorkerThread over std::thread (the system's own stacks).
#include <thread>

#include "platform/worker_thread.h"

namespace vorlex::platform {

struct WorkerThread::State {
  std::thread thread;
};

WorkerThread::WorkerThread(std::function<void()> body) : state_(std::make_unique<State>()) {
  state_->thread = std::thread(std::move(body));
}

WorkerThread::~WorkerThread() { join(); }

void WorkerThread::join() {
  if (state_->thread.joinable()) state_->thread.join();
}

}  // namespace vorlex::platform
