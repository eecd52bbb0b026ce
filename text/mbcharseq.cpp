// MbCharSeq construction, filling, counting, normalized comparison and output.
#include "text/mbcharseq.h"

#include <cstdlib>

#include "chars/normalize.h"
#include "text/byte_stream.h"

namespace vorlex {

// Holds text as an array of decoded characters and writes it back as normalized bytes. A
// constructor sizes the array from the text, allocate fills it with NoChar and fill decodes into
// it; the walks that count, compare or write then stop at count or at the first NoChar. The
// normalizing constructor goes through bytes: writeSignificant puts source into a temporary
// buffer, which is decoded like a text. A count of 40000 turns negative in 16 bits, and allocate
// makes that an empty sequence.
int16_t sequenceSizeOf(const char* text) {
  return static_cast<int16_t>(static_cast<uint16_t>(_mbslen(text) & 0xFFFF));
}

void MbCharSeq::allocate(int16_t size) {
  sentinel_.code = NoChar;
  count = 0;
  owns = 0;
  elements = nullptr;
  if (size <= 0 || size > kMaxCount) return;
  elements = static_cast<MbChar*>(std::malloc(sizeof(MbChar) * static_cast<std::size_t>(size)));
  if (!elements) return;
  for (int i = 0; i < size; ++i) elements[i].code = NoChar;
  owns = 1;
  count = size;
}

MbCharSeq::MbCharSeq(int16_t size) { allocate(size); }

MbCharSeq::MbCharSeq(const char* text) {
  allocate(text ? sequenceSizeOf(text) : 0);
  if (elements) fill(text);
}

MbCharSeq::MbCharSeq(const MbCharSeq& source, const Normalizer& n) {
  allocate(0);
  // The normalized form of a character takes at most two bytes.
  const std::size_t room = 2 * static_cast<std::size_t>(source.count > 0 ? source.count : 0);
  // The byte beyond room stays zero, so _mbslen and fill find an end even when the output takes up
  // all of room.
  char* bytes = static_cast<char*>(std::calloc(room + 1, 1));
  if (!bytes) return;
  MemoryOutStream out(bytes, room);
  const_cast<MbCharSeq&>(source).writeSignificant(out, n);
  allocate(static_cast<int16_t>(_mbslen(bytes) & 0xFFFF));
  if (elements) fill(bytes);
  std::free(bytes);
}

MbCharSeq::~MbCharSeq() {
  if (owns && elements) std::free(elements);
  elements = nullptr;
  count = 0;
}

int16_t MbCharSeq::setAll(uint16_t code) {
  sentinel_.code = code;
  if (!elements) return 0;
  for (int i = 0; i < count; ++i) elements[i].code = code;
  return count;
}

MbCharSeq& MbCharSeq::fill(const char* text) {
  if (!text || !elements) return *this;
  // Old elements are cleared first, so a text shorter than count ends at a NoChar.
  setAll(NoChar);
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  for (int i = 0; *p && i < count; ++i) {
    int w;
    elements[i].code = decodeAt(p, &w);
    p += w;
  }
  return *this;
}

int16_t MbCharSeq::significantCount(const Normalizer& n) const {
  int total = 0;
  for (int i = 0; i < count && elements[i].code != NoChar; ++i) {
    if (!elements[i].isIgnorableNormalized(n)) ++total;
  }
  return static_cast<int16_t>(total);
}

int16_t MbCharSeq::significantBytes(const Normalizer& n) const {
  int total = 0;
  for (int i = 0; i < count && elements[i].code != NoChar; ++i) {
    // Adds the width of the character as stored, not that of its normalized form.
    if (!elements[i].isIgnorableNormalized(n)) total += elements[i].width();
  }
  return static_cast<int16_t>(total);
}

// t already lacks the ignorable characters of other, so i advances only past significant elements
// here. A full match must also use up t: "ab" against "abc" matches twice, then t.at(2) is 'c' and
// the result is 0.
int MbCharSeq::equalsNormalized(const MbCharSeq& other, const Normalizer& n) const {
  MbCharSeq t(other, n);
  int result = 1;
  int16_t i = 0;
  for (int j = 0; j < count && elements[j].code != NoChar; ++j) {
    if (!elements[j].isIgnorableNormalized(n)) {
      result = t.at(i).normalized(n).code == elements[j].normalized(n).code ? 1 : 0;
      ++i;
    }
    if (!result) break;
  }
  if (result) result = t.at(i).code == NoChar ? 1 : 0;
  return result;
}

MbChar& MbCharSeq::at(int16_t i) {
  if (i < 0 || i >= count) {
    // Callers get a writable reference, and setAll changes the sentinel too, so its code is reset
    // before each use.
    sentinel_.code = NoChar;
    return sentinel_;
  }
  return elements[i];
}

OutStream& writeNormalized(OutStream& out, MbChar c, const Normalizer& n) {
  const MbChar form = c.normalized(n);
  if (form.code == 0) return out;
  if (form.isLegalPair()) {
    // The high byte goes first: 0x8140 is written as 0x81, 0x40.
    const char bytes[2] = {static_cast<char>(form.code >> 8), static_cast<char>(form.code & 0xFF)};
    out.write(bytes, 2);
  } else {
    const char byte = static_cast<char>(form.code & 0xFF);
    out.write(&byte, 1);
  }
  return out;
}

OutStream& MbCharSeq::writeSignificant(OutStream& out, const Normalizer& n) {
  for (int16_t i = 0; out.good() && i < count; ++i) {
    const MbChar e = at(i);
    if (e.code == NoChar) break;
    if (e.inSet(MbChar::StopSet)) break;
    if (!e.isIgnorable()) writeNormalized(out, e, n);
  }
  return out;
}

}  // namespace vorlex
