// Converting UTF-8, UTF-16, EUC-JP and ISO-2022-JP to CP932 while reading. ASCII runs of
// UTF-8 are copied as they are; every other character goes through CharDecoder and the
// kept look-ups of unicode_map.h.
#include "decode/cp932_source.h"

#include <cstring>

#include "decode/unicode_map.h"

namespace vorlex {

Cp932Source::Cp932Source(std::unique_ptr<ByteSource> inner, InputEncoding encoding)
    : inner_(std::move(inner)), encoding_(encoding), decoder_(encoding),
      input_(new char[kInputSize]) {}

bool Cp932Source::refill() {
  if (ended_ || failed_) return false;
  if (begin_ > 0) {
    std::memmove(input_.get(), input_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  const std::ptrdiff_t got = inner_->read(input_.get() + end_, kInputSize - end_);
  if (got < 0) {
    failed_ = true;
    return false;
  }
  if (got == 0) {
    ended_ = true;
    return false;
  }
  end_ += static_cast<std::size_t>(got);
  return true;
}

std::size_t Cp932Source::put(char* out, uint32_t value) {
  if (value == '\n') {
    forms_.lineEnded(position_ - lineStart_);
    ++line_;
    lineStart_ = ++position_;
    *out = '\n';
    return 1;
  }
  bool oneWay = false;
  const uint32_t code = value < kRawByteBase ? cp932Of(value, &oneWay) : kNoCharacter;
  std::size_t n;
  if (code == kNoCharacter) {
    n = putCp932(out, value);
  } else if (code < 0x100) {
    out[0] = static_cast<char>(code);
    n = 1;
  } else {
    out[0] = static_cast<char>(code >> 8);
    out[1] = static_cast<char>(code & 0xFF);
    n = 2;
  }
  if (oneWay)
    forms_.note(line_, static_cast<std::size_t>(position_ - lineStart_), position_, value);
  position_ += n;
  return n;
}

void Cp932Source::watchAscii(char*& out, char* const outEnd) {
  const char* p = input_.get() + begin_;
  const std::size_t n =
      std::min(asciiPrefixLength(p, end_ - begin_), static_cast<std::size_t>(outEnd - out));
  // ASCII as it is; only the lines are counted (no character of it is noted).
  std::memcpy(out, p, n);
  for (const char* lf = p; (lf = static_cast<const char*>(std::memchr(lf, '\n', p + n - lf)));) {
    const uint64_t at = position_ + static_cast<uint64_t>(lf - p);
    forms_.lineEnded(at - lineStart_);
    ++line_;
    lineStart_ = at + 1;
    ++lf;
  }
  position_ += n;
  out += n;
  begin_ += n;
  if (begin_ == end_ || out == outEnd) return;
  // The first byte that tells: a sample as long as the input holds from it.
  while (end_ - begin_ < kInputSize && refill()) {
  }
  const Detected d = detectAfterAscii(input_.get() + begin_, end_ - begin_);
  if (d.ascii) {  // an escape byte that begins no designation after all
    out += put(out, static_cast<unsigned char>(input_[begin_++]));
    return;
  }
  encoding_ = d.encoding;
  decoder_ = CharDecoder(encoding_);
}

std::size_t Cp932Source::takeCp932(char* out, bool atEnd) {
  const auto* p = reinterpret_cast<const unsigned char*>(input_.get()) + begin_;
  const std::size_t n = end_ - begin_;
  if (p[0] < 0x80) {
    ++begin_;
    return put(out, p[0]);
  }
  if (n < 2 && isCp932Lead(p[0]) && !atEnd) return 0;
  const std::size_t length = cp932CharLength(p, n);
  if (length == 0) {
    ++begin_;
    return put(out, kRawByteBase + p[0]);
  }
  std::memcpy(out, p, length);
  position_ += length;
  begin_ += length;
  return length;
}

void Cp932Source::copyCp932(char*& out, char* const outEnd) {
  const bool atEnd = ended_ || failed_;
  while (begin_ < end_ && outEnd - out >= 6) {
    const std::size_t n = takeCp932(out, atEnd);
    if (n == 0) break;
    out += n;
  }
}

void Cp932Source::convertUtf8(char*& out, char* const outEnd) {
  const auto* const input = reinterpret_cast<const unsigned char*>(input_.get());
  const unsigned char* p = input + begin_;
  const unsigned char* const end = input + end_;
  while (p < end && out < outEnd) {
    const unsigned char b = *p;
    if (b < 0x80 && b != '\n') {
      *out++ = static_cast<char>(b);
      ++position_;
      ++p;
      continue;
    }
    if (outEnd - out < 6 || (b >= 0x80 && end - p < 4)) break;
    uint32_t c;
    std::size_t length;
    if (b < 0x80) {
      c = b;
      length = 1;
    } else if ((b & 0xF0) == 0xE0 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80) {
      c = (b & 0x0Fu) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu);
      if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF)) break;
      length = 3;
    } else if (b >= 0xC2 && b <= 0xDF && (p[1] & 0xC0) == 0x80) {
      c = (b & 0x1Fu) << 6 | (p[1] & 0x3Fu);
      length = 2;
    } else {
      break;  // four bytes, or no UTF-8: the careful path takes it
    }
    out += put(out, c);
    p += length;
  }
  begin_ = static_cast<std::size_t>(p - input);
}

std::ptrdiff_t Cp932Source::read(char* buffer, std::size_t capacity) {
  std::size_t produced = 0;
  while (produced < capacity && pendingBegin_ < pendingEnd_)
    buffer[produced++] = pending_[pendingBegin_++];
  while (produced < capacity) {
    if (begin_ == end_) {
      if (produced > 0) break;  // what is ready goes now; reading on might wait
      if (!refill()) break;
    }
    const bool atEnd = ended_ || failed_;
    // The fast paths take what they can and leave the rest to the careful one below.
    if (encoding_ == InputEncoding::Auto || encoding_ == InputEncoding::Cp932 ||
        encoding_ == InputEncoding::Utf8) {
      const InputEncoding before = encoding_;
      char* out = buffer + produced;
      if (before == InputEncoding::Auto) watchAscii(out, buffer + capacity);
      else if (before == InputEncoding::Cp932) copyCp932(out, buffer + capacity);
      else convertUtf8(out, buffer + capacity);
      produced = static_cast<std::size_t>(out - buffer);
      if (produced == capacity || begin_ == end_ || encoding_ != before) continue;
    }
    // One character: part of one at the end of what was read waits for the rest (at the
    // end of the input, the part is taken as it is).
    char bytes[18];
    std::size_t n = 0;
    if (encoding_ == InputEncoding::Cp932) {
      n = takeCp932(bytes, atEnd);
      if (n == 0) {
        if (produced > 0) break;
        refill();
        continue;
      }
    } else {
      DecodedChar c;
      if (!decoder_.next(input_.get() + begin_, end_ - begin_, atEnd, &c)) {
        if (produced > 0) break;
        refill();
        continue;
      }
      begin_ += c.length;
      for (int k = 0; k < c.count; ++k) n += put(bytes + n, c.value[k]);
    }
    const std::size_t fits = std::min(n, capacity - produced);
    std::memcpy(buffer + produced, bytes, fits);
    produced += fits;
    if (fits < n) {
      std::memcpy(pending_, bytes + fits, n - fits);
      pendingBegin_ = 0;
      pendingEnd_ = n - fits;
    }
  }
  if (produced == 0 && failed_) return -1;
  return static_cast<std::ptrdiff_t>(produced);
}

std::ptrdiff_t PrefixedSource::read(char* buffer, std::size_t capacity) {
  if (used_ < size_) {
    const std::size_t n = std::min(capacity, size_ - used_);
    std::memcpy(buffer, head_ + used_, n);
    used_ += n;
    return static_cast<std::ptrdiff_t>(n);
  }
  return rest_->read(buffer, capacity);
}

}  // namespace vorlex
