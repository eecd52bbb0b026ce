// WorkerThread over pthreads, each on a stack of a pool that only grows: a stack is
// mapped once (with a guard page below it), handed back to the pool when its thread has
// been joined, and never unmapped, so no thread's end takes pages from the process.
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/worker_thread.h"

namespace vorlex::platform {

namespace {

// As much as the system gives a thread by default on Linux.
constexpr std::size_t kStackSize = 8u << 20;

// The stacks not in use. Made once and never destroyed: a thread of another part of the
// process may still hand one back while static objects are destroyed at exit.
struct StackPool {
  std::mutex lock;
  std::vector<void*> free;
};

StackPool& pool() {
  static StackPool* const kept = new StackPool;
  return *kept;
}

std::size_t pageSize() {
  const long page = sysconf(_SC_PAGESIZE);
  return page > 0 ? static_cast<std::size_t>(page) : 4096;
}

// A stack of kStackSize bytes above its guard page (where the stack's lowest address
// begins), or null when no memory could be mapped.
void* takeStack() {
  {
    StackPool& p = pool();
    std::lock_guard<std::mutex> guard(p.lock);
    if (!p.free.empty()) {
      void* stack = p.free.back();
      p.free.pop_back();
      return stack;
    }
  }
  const std::size_t guardSize = pageSize();
  void* block = mmap(nullptr, kStackSize + guardSize, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
  if (block == MAP_FAILED) return nullptr;
  if (mprotect(block, guardSize, PROT_NONE) != 0) {
    munmap(block, kStackSize + guardSize);
    return nullptr;
  }
  return static_cast<char*>(block) + guardSize;
}

void giveBackStack(void* stack) {
  StackPool& p = pool();
  std::lock_guard<std::mutex> guard(p.lock);
  p.free.push_back(stack);
}

}  // namespace

struct WorkerThread::State {
  std::function<void()> body;
  pthread_t thread{};
  void* stack = nullptr;
  bool joined = false;
};

namespace {

void* runBody(void* state) {
  static_cast<WorkerThread::State*>(state)->body();
  return nullptr;
}

}  // namespace

WorkerThread::WorkerThread(std::function<void()> body) : state_(std::make_unique<State>()) {
  state_->body = std::move(body);
  state_->stack = takeStack();
  if (!state_->stack) throw std::system_error(ENOMEM, std::generic_category(), "thread stack");
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstack(&attributes, state_->stack, kStackSize);
  const int started = pthread_create(&state_->thread, &attributes, runBody, state_.get());
  pthread_attr_destroy(&attributes);
  if (started != 0) {
    giveBackStack(state_->stack);
    throw std::system_error(started, std::generic_category(), "thread");
  }
}

WorkerThread::~WorkerThread() { join(); }

void WorkerThread::join() {
  if (state_->joined) return;
  pthread_join(state_->thread, nullptr);
  state_->joined = true;
  giveBackStack(state_->stack);
}

}  // namespace vorlex::platform
