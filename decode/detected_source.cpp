// The first block read in full (a stream may give it in small reads), told, and put
// back before the rest of the input.
#include "decode/detected_source.h"

namespace vorlex {

DetectedSource::DetectedSource(std::unique_ptr<ByteSource> raw, InputEncoding chosen, bool ownBytes)
    : chosen_(chosen), raw_(std::move(raw)), ownBytes_(ownBytes) {}

bool DetectedSource::start() {
  head_ = std::make_unique<char[]>(kFirstBlock);
  std::size_t size = 0;
  while (size < kFirstBlock) {
    const std::ptrdiff_t got = raw_->read(head_.get() + size, kFirstBlock - size);
    if (got < 0) return false;
    if (got == 0) break;
    size += static_cast<std::size_t>(got);
  }
  detected_ = detectEncoding(head_.get(), size, chosen_);
  const std::size_t mark = detected_.markLength;
  source_ = std::make_unique<PrefixedSource>(head_.get() + mark, size - mark, std::move(raw_));
  if (ownBytes_ && FileText::reads(detected_.encoding)) {
    text_.emplace(detected_.encoding);
  } else if (detected_.encoding != InputEncoding::Cp932) {
    auto converter = std::make_unique<Cp932Source>(std::move(source_), detected_.encoding);
    converter_ = converter.get();
    source_ = std::move(converter);
  }
  return true;
}

std::ptrdiff_t DetectedSource::read(char* buffer, std::size_t capacity) {
  return source_ ? source_->read(buffer, capacity) : -1;
}

}  // namespace vorlex
