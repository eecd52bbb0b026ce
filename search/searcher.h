// Searcher: one search as an object. It owns everything a search changes: the line
// buffer, the pattern dialect's state (the character a '*' repeats, the pattern copy,
// its parts, the tokenizer position, the kept splits), the terms prepared from the
// search words, and the settings taken when the words were prepared. Nothing here
// reads a process-wide setting, so distinct searchers may run on distinct threads.
//
// The pipeline is the same for every face: words -> term list -> prepared terms (once,
// in prepare) -> the line loop (run) -> a HitSink. One loop serves both dialects; the
// terms stand behind a small interface (TermSet) with one implementation per dialect.
//
// A searcher is used by one thread at a time. State carried from one run to the next
// (the pattern dialect's last character, its kept splits) is the searcher's own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "match/pattern_state.h"
#include "search/hit_sink.h"
#include "search/line_sink.h"
#include "text/in_stream.h"
#include "text/termlist.h"
#include "text/textbuf.h"

namespace vorlex {

class ZeroFreeNotes;

enum class Dialect : uint8_t {
  Literal,  // every character stands for itself
  Pattern,  // '*', '@', '[...]', '\', '&', '#', '^'
};

enum class HitForm : uint8_t {
  Lines,    // one hit per matching line, spanning the first match found in it
  Matches,  // one hit per match (pattern: the cut-out matches; literal: each leftmost match)
};

enum class LineLimit : uint8_t {
  Pieces,  // a line is read in pieces of at most 4095 bytes, each counted as a line
  Whole,   // a line has any length
};

enum class Scan : uint8_t {
  PassOver,    // jump over the lines that cannot match (the same hits, faster)
  LineByLine,  // read and try every line
};

enum class ZeroBytes : uint8_t {
  EndText,   // a zero byte inside a line ends its text for matching, as in a C string
  Ordinary,  // a zero byte is a character like any other for the literal dialect (the
             // pattern dialect and the composing and context folds still end the text
             // at it); terms given to prepareTerms may hold one there
};

enum class CarriedRuns : uint8_t {
  Split,  // a carried run is the three CP932 characters it is written with (vorlex32)
  Whole,  // a carried run (chars/carried_run.h) is the one character it stands for: the
          // pattern dialect's '.' and classes take it whole, a class may hold it
};

struct SearchSettings {
  // CompareFlags bits, and CF_COMPOSING_WIDTH for the composing width fold
  // (chars/normalize.h, text/width_fold.h)
  int32_t compareFlags = 0;
  Dialect dialect = Dialect::Literal;
  HitForm form = HitForm::Lines;
  LineLimit lineLimit = LineLimit::Pieces;
  Scan scan = Scan::PassOver;
  CarriedRuns carried = CarriedRuns::Split;
  ZeroBytes zeroBytes = ZeroBytes::EndText;
};

// What prepare made of the words.
enum class PrepareResult {
  Ready,       // at least one term
  NoTerms,     // the words hold a text but the first term is empty: a run counts lines only
  NoWords,     // null, empty, or longer than a text can be (32766 bytes): a run counts
               // lines only
  BadPattern,  // a pattern term holds an unclosed '[' or ends in a lone '\' (see
               // prepare's strictPatterns)
  OverLimit,   // prepareTerms: a term breaks a limit of its dialect (see TermProblem)
};

// The limit of its dialect a term given to prepareTerms breaks.
enum class TermLimit : uint8_t {
  None,
  ZeroByte,      // the term holds a zero byte where matching ends at a line's first one
                 // (ZeroBytes::EndText, the pattern dialect, the composing and context
                 // folds)
  Malformed,     // a pattern with an unclosed '[' or a lone '\' at its end
  PatternBytes,  // a pattern longer than kMaxPatternBytes (after a leading '^')
  PatternParts,  // a pattern of more than kMaxPatternParts parts
  PatternCount,  // more than kMaxPatterns patterns
};

struct TermProblem {
  TermLimit limit = TermLimit::None;
  std::size_t term = 0;  // the index of the term that broke it
};

struct SearchCounts {
  uint64_t lines = 0;       // lines (or pieces) read; see HitSink::wantsLineNumbers
  uint64_t hitLines = 0;    // lines with at least one hit
  uint64_t hits = 0;        // hits sent to the sink
  bool stopped = false;     // the sink ended the search
  bool readFailed = false;  // the input failed before its end (InStream::readError)
};

class HitReporter;
class NeedleFinder;
class ProvenMatches;
class TermSet;

class Searcher {
 public:
  static constexpr int kLineBufferSize = 4096;  // a line piece and its terminator
  // The pattern dialect's limits (the literal dialect has none).
  static constexpr std::size_t kMaxPatternBytes = 255;
  static constexpr int kMaxPatternParts = TermList::kSlots;
  static constexpr std::size_t kMaxPatterns = TermList::kSlots;

  Searcher();
  ~Searcher();
  Searcher(const Searcher&) = delete;
  Searcher& operator=(const Searcher&) = delete;

  // Copies words (NUL-terminated CP932, one term a line), splits and trims them into at
  // most 60 terms, normalizes and prepares each under settings. Replaces the terms and
  // settings of an earlier prepare; the carried-over state stays. strictPatterns: refuse
  // malformed pattern terms (BadPattern) instead of matching them as they stand.
  PrepareResult prepare(const SearchSettings& settings, const char* words,
                        bool strictPatterns = false);

  // Prepares terms as they are written, for the faces that take a list of terms: any
  // number of literal terms of any length, none trimmed, none split (a CR, a blank or a
  // quote is searched for like any character, and so is a zero byte where the settings
  // take it as ordinary). An empty term matches nowhere (a face
  // that gives it grep's meaning, every line, sees to that itself). Pattern terms are
  // checked strictly and keep their dialect's limits. Returns Ready, NoTerms (no terms:
  // a run counts lines only), or BadPattern or OverLimit with *problem (when not null)
  // naming the limit and the term; the searcher then searches for nothing. Replaces the
  // terms and settings of an earlier prepare, as prepare does.
  PrepareResult prepareTerms(const SearchSettings& settings, std::vector<std::string> terms,
                             TermProblem* problem = nullptr);

  // Searches in from where it stands to its end (or until the sink stops it), sending
  // hits to sink. Without a prepare it reads nothing.
  //
  // text: in holds text in that encoding (from a line start, its byte order mark
  // dropped) instead of CP932; the search then passes over lines in its own bytes, with
  // needles spelt in the encoding, and decodes only the lines it reads (text's
  // decodeLine) into the CP932 form that the terms are tried on and the sink receives.
  // Lines are then whole whatever the line limit. text is used during the call only.
  //
  // zeroFree: told, during the call, of the stretches of in that passing over lines
  // looked at whole and found no zero byte in (see skip/zero_free_notes.h).
  SearchCounts run(InStream& in, HitSink& sink, EncodedText* text = nullptr,
                   ZeroFreeNotes* zeroFree = nullptr);

  const SearchSettings& settings() const { return settings_; }
  // The number of terms the words gave: those before the first blank one (after
  // prepareTerms: the number of terms it was given).
  int termCount() const;

  // The state a search changes, for the faces that show it to their callers. The line
  // buffer holds each line piece in turn (with LineLimit::Pieces) at the same address.
  char* lineBuffer() { return lineBuffer_; }
  PatternState& patternState() { return pattern_; }

 private:
  // Reads the next line into line_ (with a text, decodes it into the whole-line buffer;
  // number: the line's number); false at the end.
  bool readLine(InStream& in, EncodedText* text, uint64_t number);
  // The offset in the line read of the first character that begins at or after the
  // raw line's offset rawOffset (with a text, through the decoded line's raw offsets).
  std::size_t lineOffsetOf(std::size_t rawOffset, const EncodedText* text) const;
  // With a text: reads the next line's own bytes into raw_ (false at the end), and
  // decodes them (number: the line's number).
  // seenLength: the line's length where the caller has seen its line feed (no line end
  // before it), else kUnseenLength.
  static constexpr std::size_t kUnseenLength = ~std::size_t{0};
  bool readOwnLine(InStream& in, const EncodedText& text, std::size_t seenLength = kUnseenLength);
  void decodeOwnLine(EncodedText& text, uint64_t number);
  // Tries the proof on the own line read; false when it cannot tell (the line must be
  // decoded and tried), else reports what it found.
  // from: the line holds none of the proof's needles before it; fromOwners: those that
  // begin there, when known (else 0).
  bool reportProven(const ProvenMatches& proof, std::size_t from, uint64_t fromOwners,
                    bool eachMatch, HitReporter& reporter);
  // The needles for text's encoding (null: CP932), planned the first time they are
  // needed after a prepare; null when lines cannot be passed over.
  // *proof: the proof of the terms' matches in text's own bytes, or null.
  const NeedleFinder* finderFor(const EncodedText* text, InStream& in, const ProvenMatches** proof);
  // Empties the terms and settles the settings, for either prepare.
  void reset(const SearchSettings& settings);
  // The set of the dialect and fold of the settings over termList_.
  void makeListedSet();
  // The flags the term sets are made with: the settings' compare flags, and
  // CF_CARRIED_FOLDS when carried runs are read whole.
  int32_t engineFlags() const;
  // Gives back the line buffers a long line grew past kKeptLineMemory, after a run: one
  // long line would otherwise hold its memory for the searcher's life.
  void releaseLongLines();
  static constexpr std::size_t kKeptLineMemory = std::size_t{1} << 20;

  SearchSettings settings_;
  char lineBuffer_[kLineBufferSize] = {};
  std::vector<char> wholeLine_;  // a whole line's copy, or its decoded form
  // The line read: in lineBuffer_, in wholeLine_, or where the input's buffer holds it.
  const char* line_ = lineBuffer_;
  bool wholeLines_ = false;
  std::size_t lineLength_ = 0;
  PatternState pattern_;
  std::unique_ptr<TextBuf> words_;
  TermList termList_;
  std::vector<std::string> written_;  // prepareTerms' terms, which termList_ points into
  int writtenCount_ = -1;             // their number; -1 after prepare
  std::unique_ptr<TermSet> terms_;
  // The needles of the terms, for each encoding met, planned at the first run in it after
  // a prepare and kept for the runs after it (a searcher that goes over many small files
  // plans them once); tuned on that run's text. skippable: whether the terms let lines
  // be passed over.
  struct Needles {
    int spellingKey;  // -1: CP932
    std::unique_ptr<NeedleFinder> finder;
    bool skippable;
    std::unique_ptr<ProvenMatches> proof;  // null: none
  };
  std::vector<Needles> needles_;
  const char* raw_ = nullptr;  // the line read, as the input holds it, when decoding
  std::vector<char> rawLine_;  // raw_'s copy of a 16-bit line
  std::size_t rawLength_ = 0;
  std::vector<uint32_t> rawOffsets_;  // of the decoded line (EncodedText::decodeLine)
  std::vector<Span> proven_;          // the matches a proof found on the line
};

}  // namespace vorlex
