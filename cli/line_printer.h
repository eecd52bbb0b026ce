// LinePrinter: the command's HitSink for one input. It selects lines as grep does (-v,
// -m, -w, -x), keeps the context lines (-A, -B, -C) and prints them in grep's forms
// (file:12:345:text, file-13-text, "--" between groups, --color, -o, -b, -T, -z, -Z,
// --column, --vimgrep, and the records of --json), or only
// counts them (-c), or only tells whether there were any (-l, -L, -q). Its text goes to
// the input's part of the ordered output.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "cli/colors.h"
#include "cli/counting_source.h"
#include "cli/json_lines.h"
#include "cli/options.h"
#include "cli/ordered_output.h"
#include "cli/terminal_text.h"
#include "decode/file_text.h"
#include "search/binary_source.h"
#include "search/hit_sink.h"
#include "search/word_rule.h"

namespace vorlex::cli {

// What every input's printer shares.
struct PrintSettings {
  const Options* options = nullptr;
  const TerminalText* text = nullptr;
  Colors colors;
  bool color = false;      // --color in force
  bool names = false;      // file names before the lines
  bool eachMatch = false;  // the search sends every match (colour, -o, --json, --column)
  bool everyLine = false;  // an empty term was given: every line matches it (with -x or
                           // -w, every empty line)
};

// What a printer knows of its input besides its lines.
struct InputFacts {
  // Null for CP932 input, else those of the Cp932Source or FileText it is read through
  // (which outlives the printer).
  const CharacterForms* forms = nullptr;
  // The FileText when the search reads the input's own bytes (its lines then print from
  // those bytes wherever the output is UTF-8), else null.
  const FileText* text = nullptr;
  bool binary = false;  // its first block holds a zero byte (lines are only noted)
  // What watches a text input for a later zero byte (outlives the printer), or null.
  ZeroWatch* zeros = nullptr;
  // A binary input is passed over (-I, or a file in a tree): one that turns binary then
  // holds no selected line.
  bool passOverBinary = false;
  // The size of a regular file, for the width -T gives numbers; -1: not known.
  int64_t size = -1;
};

class LinePrinter : public HitSink {
 public:
  // shown: the input's printed name.
  LinePrinter(const PrintSettings& settings, OutputPart& part, std::string shown,
              const InputFacts& facts);

  bool accepts(const Hit& hit) const override;
  std::size_t resumeAfter(const Hit& rejected) const override;
  bool onHit(const Hit& hit) override;
  bool onLineDone(uint64_t lineNumber) override;
  bool wantsAllLines() const override;
  bool wantsLineNumbers() const override;
  bool onPlainLine(const PlainLine& line) override;

  // After the search: prints the count, the name (-l, -L) or the binary note. The text
  // not yet handed to the part is left for takeRest().
  void finish();
  // With --json or --crlf: the input as the engine reads it (what CP932 text it has given), to tell
  // a last line without a line feed; counted must outlive the printer.
  void readsFrom(const CountingSource* counted) { counted_ = counted; }
  // With --json: what the file's records counted, and whether it printed any (the run's
  // summary adds up those that did).
  const json::Stats& jsonStats() const { return stats_; }
  bool jsonPrinted() const { return jsonBegun_; }
  // The printed text not handed over yet (for the part's finish).
  std::string takeRest() { return std::move(out_); }
  // The number of lines selected.
  uint64_t selected() const { return selected_; }
  // Whether the printer ended the search because standard output failed.
  bool outputFailed() const { return outputFailed_; }
  // Whether -m's count of lines was selected, and the input's offset just after the last
  // of them (in the bytes the engine read).
  bool limitReached() const { return limitReached_; }
  uint64_t afterLastSelected() const { return afterLastSelected_; }

 private:
  struct Line {
    uint64_t number = 0;
    uint64_t start = 0;  // the byte offset of the line in the input (as -b prints it)
    std::string text;
    std::vector<std::pair<std::size_t, std::size_t>> matches;  // offset, length
    // The input's own bytes of the line and where each byte of text begins in them
    // (RawLine), when the search decoded it; offsets empty otherwise.
    std::string raw;
    std::vector<uint32_t> rawOffsets;
    uint64_t offset = 0;     // --json: where the line begins in the printed text
    bool terminated = true;  // --json: a line feed follows it
  };
  // Keeps a line's text (and its own bytes) in line_.
  void keepText(const char* text, std::size_t n, const RawLine& raw);

  // A whole line seen: selected or not, printed or kept for context. false: the search
  // of this input is over.
  bool take(bool matching);
  // --json: places the line received in the printed text.
  void place(std::size_t length);
  // The column of line.text[at] in the printed line, from 1.
  std::size_t column(const Line& line, std::size_t at) const;
  void printColumn(const Line& line, std::size_t at);
  // The end of a line the printer writes itself ("\r\n" with --crlf), and of a line of
  // the input (its own line feed; the CR before it is part of its text).
  const char* ownEnd() const { return o_.crlf ? "\r\n" : "\n"; }
  const char* lineEnd(const Line& line) const { return line.terminated ? "\n" : ownEnd(); }
  bool select();
  void context();
  void printLine(const Line& line, bool selectedLine);
  void printGroupStart(uint64_t number);
  // The name, number and offset before a printed line or match of length bytes.
  void head(char separator, uint64_t number, uint64_t offset, std::size_t length);
  void number(uint64_t value, const std::string& color, char separator);
  // Whether the line just received lies where the input turned out binary.
  bool inBinaryPart() const;
  // Notes where the line being received lies in the input the engine reads.
  void placeInInput(uint64_t start, std::size_t length, const RawLine& raw);
  // The input's offset of byte at of line.text (as -b prints it).
  uint64_t inputOffset(const Line& line, std::size_t at) const;
  // Ends a printed line with end, or with a zero byte under -z.
  void endLine(const char* end);
  void body(const Line& line, bool selectedLine);
  void json(const Line& line, bool selectedLine);
  void name(char after);
  // Appends line.text[from, from + n) in the output's encoding, or in UTF-8.
  void piece(std::string& out, const Line& line, std::size_t from, std::size_t n) const;
  void pieceUtf8(std::string& out, const Line& line, std::size_t from, std::size_t n) const;
  // piece() into the output, handed on in parts when it is long.
  void pieceOut(const Line& line, std::size_t from, std::size_t n);
  bool flush(bool always);

  const PrintSettings& s_;
  const Options& o_;
  OutputPart& part_;
  std::string shown_;
  std::string printedName_;  // shown_ in the terminal's form, once name() has needed it
  bool namePrinted_ = false;
  const CharacterForms* forms_;
  const FileText* fileText_;
  bool binary_;
  ZeroWatch* zeros_;
  bool passOverBinary_;
  int offsetWidth_ = 0;        // the least width of numbers and offsets (-T)
  bool inputOffsets_ = false;  // -b on input read through a converter: offsets counted here
  uint64_t nextInputOffset_ = 0;
  // The engine's offset just after the line being received and its line end (in the
  // input's own bytes where the search decodes them).
  uint64_t engineEnd_ = 0;
  bool limitReached_ = false;
  uint64_t afterLastSelected_ = 0;
  bool printing_;      // lines are printed (not counting, listing, quiet or binary)
  bool keepLines_;     // the lines' text and matches are needed
  bool contextGiven_;  // -A, -B or -C given (even 0): groups are separated
  bool placing_;       // every line is placed (see place())
  mutable WordRule words_;

  Line line_;  // the line being received
  bool lineOpen_ = false;
  std::deque<Line> before_;  // the last lines not printed, for -B
  int64_t afterLeft_ = 0;    // context lines still to print after a selected line
  bool trailing_ = false;    // -m reached: only trailing context remains
  uint64_t lastPrinted_ = 0;
  bool printedAny_ = false;
  uint64_t selected_ = 0;
  bool binaryMatched_ = false;
  bool outputFailed_ = false;
  std::string out_;

  // --json
  const CountingSource* counted_ = nullptr;
  uint64_t readAt_ = 0;     // where the next line begins in the CP932 text read
  uint64_t printedAt_ = 0;  // where it begins in the printed text
  uint64_t searchEnd_ = 0;  // where the line that reached -m ended
  bool jsonBegun_ = false;
  json::Stats stats_;
  int64_t startNanos_ = 0;
};

}  // namespace vorlex::cli
