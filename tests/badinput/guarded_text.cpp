// Guard pages on both targets: mmap and mprotect on Linux, VirtualAlloc and VirtualProtect
// on Windows.
#include "badinput/guarded_text.h"

#include <cstring>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace vorlex::test {

namespace {

std::size_t pageSize() {
#ifdef _WIN32
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  return info.dwPageSize;
#else
  return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
#endif
}

}  // namespace

GuardedText::GuardedText(const std::string& bytes) : size_(bytes.size()) {
  const std::size_t page = pageSize();
  const std::size_t readable = (size_ + 1 + page - 1) / page * page;
  regionSize_ = readable + page;
#ifdef _WIN32
  region_ = VirtualAlloc(nullptr, regionSize_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  DWORD old;
  if (!region_ ||
      !VirtualProtect(static_cast<char*>(region_) + readable, page, PAGE_NOACCESS, &old)) {
    throw std::runtime_error("no guard page");
  }
#else
  region_ = mmap(nullptr, regionSize_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (region_ == MAP_FAILED || mprotect(static_cast<char*>(region_) + readable, page, PROT_NONE)) {
    throw std::runtime_error("no guard page");
  }
#endif
  text_ = static_cast<char*>(region_) + readable - (size_ + 1);
  if (size_) std::memcpy(text_, bytes.data(), size_);
  text_[size_] = 0;
}

GuardedText::~GuardedText() {
#ifdef _WIN32
  VirtualFree(region_, 0, MEM_RELEASE);
#else
  munmap(region_, regionSize_);
#endif
}

std::string repeatedText(std::size_t n, const std::string& unit, const std::string& tail) {
  std::string s;
  s.reserve(n);
  while (s.size() + tail.size() < n) s += unit;
  s.resize(n - tail.size());
  return s + tail;
}

}  // namespace vorlex::test
