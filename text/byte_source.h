// ByteSource: where an InStream's bytes come from: an open file, a memory buffer, a
// caller's read callback, or a converter that turns another encoding into CP932.
#pragma once

#include <cstddef>

namespace vorlex {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to capacity bytes into buffer: the number read, 0 at the end, or -1 on an
  // error (error() then tells which). Called again after 0 or -1, it may give 0 or -1.
  virtual std::ptrdiff_t read(char* buffer, std::size_t capacity) = 0;
  // The system error code (errno) of the last failed read, or 0.
  virtual int error() const { return 0; }
  // For a source whose bytes all lie in memory already: the bytes not read yet (*size of
  // them), which then count as read; they stay valid as long as the source. Null for a
  // source that must be read (the default).
  virtual const char* view(std::size_t* /*size*/) { return nullptr; }
  // For a source that gave a view: whether some of its bytes were lost after it gave
  // it (a mapped file cut short under its mapping, whose lost bytes read as zeros).
  virtual bool viewCutShort() const { return false; }
};

}  // namespace vorlex
