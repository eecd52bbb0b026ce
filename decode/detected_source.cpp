// The first block read in full (a stream may give it in small reads), told, and put
// back before the rest of the input.
#include "decode/detected_source.h"

#include "decode/source_detection.h"

namespace vorlex {

DetectedSource::DetectedSource(std::unique_ptr<ByteSource> raw, InputEncoding chosen,
                               const Detected* told)
    : chosen_(chosen), raw_(std::move(raw)) {
  if (told) {
    detected_ = *told;
    told_ = true;
  }
}

bool DetectedSource::start() {
  head_.reset(new char[kFirstBlockSize]);  // not cleared: only the bytes read are used
  std::size_t size = 0;
  while (size < kFirstBlockSize) {
    const std::ptrdiff_t got = raw_->read(head_.get() + size, kFirstBlockSize - size);
    if (got < 0) return false;
    if (got == 0) break;
    size += static_cast<std::size_t>(got);
  }
  if (!told_) detected_ = detectEncoding(head_.get(), size, chosen_);
  const std::size_t mark = detected_.markLength;
  source_ = std::make_unique<PrefixedSource>(head_.get() + mark, size - mark, std::move(raw_));
  // Past an ASCII first block the reader tells the encoding, unless the block was all.
  const bool watched = detected_.ascii && size == kFirstBlockSize;
  if (FileText::reads(detected_.encoding) && !watched) {
    text_.emplace(detected_.encoding);
  } else if (detected_.encoding != InputEncoding::Cp932 || watched) {
    auto converter = std::make_unique<Cp932Source>(
        std::move(source_), watched ? InputEncoding::Auto : detected_.encoding);
    converter_ = converter.get();
    source_ = std::move(converter);
  }
  return true;
}

InputEncoding DetectedSource::encoding() const {
  if (!converter_) return detected_.encoding;
  const InputEncoding read = converter_->encoding();
  return read == InputEncoding::Auto ? InputEncoding::Cp932 : read;
}

const CharacterForms* DetectedSource::forms() const {
  if (text_) return &text_->forms();
  return converter_ ? &converter_->forms() : nullptr;
}

std::ptrdiff_t DetectedSource::read(char* buffer, std::size_t capacity) {
  return source_ ? source_->read(buffer, capacity) : -1;
}

}  // namespace vorlex
