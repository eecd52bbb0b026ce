// Splitting search words into terms and patterns into parts, with the trimming and
// normalizing rewrite of each term.
#include "text/termlist.h"

#include <cstring>
#include <new>

#include "chars/codepage.h"
#include "text/byte_stream.h"
#include "text/mbcharseq.h"

namespace vorlex {

namespace {

// Full-width space, space, TAB, BS and CR.
const char kTrimSet[] = "\x81\x40\x20\x09\x08\x0D";
const char kLineBreaks[] = "\r\n";
const char kSeparatorMarkSet[] = {static_cast<char>(SeparatorMark), 0};

// Counts the bytes written to it and keeps none.
class ByteCounter : public OutStream {
 public:
  bool write(const char*, std::size_t n) override {
    written_ += n;
    return true;
  }
  std::size_t written() const { return written_; }

 private:
  std::size_t written_ = 0;
};

// Ends the sequence before its trailing TrimSet characters and one double quote.
void cutTrailing(MbCharSeq& s) {
  for (int16_t a = static_cast<int16_t>(s.count - 1); a >= 0; --a) {
    MbChar& c = s.at(a);
    if (c.inSet(kTrimSet)) {
      c.code = NoChar;
      continue;
    }
    if (c.code == '"') c.code = NoChar;
    break;
  }
}

// Writes the sequence over the term, within the term's own length.
void rewriteInPlace(MbCharSeq& s, char* term, const Normalizer& n) {
  const std::size_t area = std::strlen(term);
  MemoryOutStream out(term, area);
  s.writeSignificant(out, n);
  if (out.size() < area) term[out.size()] = 0;
}

}  // namespace

TermList& TermList::clear() {
  for (char*& s : slots) s = nullptr;
  widened_.clear();
  return *this;
}

char* trimTerm(char* term, const Normalizer& n) {
  if (!term || !*term) return term;
  MbCharSeq s(term);
  cutTrailing(s);
  rewriteInPlace(s, term, n);
  return term;
}

char* TermList::trimKeepingAll(char* term, const Normalizer& n) {
  if (!term || !*term) return term;
  MbCharSeq s(term);
  cutTrailing(s);
  ByteCounter counter;
  s.writeSignificant(counter, n);
  const std::size_t needed = counter.written();
  if (needed > std::strlen(term)) {
    try {
      std::shared_ptr<char[]> whole(new char[needed + 1]);
      widened_.push_back(whole);
      MemoryOutStream out(whole.get(), needed);
      s.writeSignificant(out, n);
      whole[needed] = 0;
      return whole.get();
    } catch (const std::bad_alloc&) {
      // Without room for the whole form, the term keeps what fits in place.
    }
  }
  rewriteInPlace(s, term, n);
  return term;
}

void markSeparators(char* text, unsigned char separator) {
  if (!text || !*text) return;
  auto* p = reinterpret_cast<unsigned char*>(text);
  for (;;) {
    if (*p == '[') {
      if (const char* close = _mbschr(reinterpret_cast<char*>(p + 1), ']')) {
        p = reinterpret_cast<unsigned char*>(const_cast<char*>(close)) + 1;
        if (*p == 0) return;
      }
    }
    int w;
    uint16_t c = decodeAt(p, &w);
    if (c == '\\') {
      p += w;
      if (*p == 0) return;
      decodeAt(p, &w);
      p += w;
      if (*p == 0) return;
      c = decodeAt(p, &w);
    }
    if (c == separator) *p = SeparatorMark;
    p += w;
    if (*p == 0) return;
  }
}

int TermList::splitParts(char* text) {
  if (!text || !*text) return 0;
  markSeparators(text, '&');
  slots[0] = mbstokWith(text, kSeparatorMarkSet, &tokenizer);
  int n = 1;
  while (slots[n - 1] && n < kSlots) {
    slots[n] = mbstokWith(nullptr, kSeparatorMarkSet, &tokenizer);
    ++n;
  }
  return n;
}

int TermList::splitLines(char* text, const Normalizer& normalizer) {
  if (!text || !*text) return 0;
  char* tok = mbstokWith(text, kLineBreaks, &tokenizer);
  slots[0] = trimKeepingAll(tok, normalizer);
  int n = 1;
  for (;;) {
    if (!tok || !*tok || n == kSlots) return n;
    tok = mbstokWith(nullptr, kLineBreaks, &tokenizer);
    slots[n] = trimKeepingAll(tok, normalizer);
    ++n;
  }
}

}  // namespace vorlex
