// InputPrinter: what the command's printers of one input share. Each printer is a
// LineSink of the engine's selection (search/selector.h) for one output form: the
// standard lines (cli/line_printer.h), ripgrep's JSON records (cli/json_printer.h), or
// counts and names (cli/count_printer.h); makePrinter (cli/printers.h) builds the one the
// options ask for. The base holds the input's printed name, its text on its way to the
// input's part of the ordered output, the pieces of a line in the output's encoding, the
// place of every line in the printed text where a form needs it, and the note of a
// binary file.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>

#include "cli/args/options.h"
#include "cli/print/colors.h"
#include "cli/print/json_lines.h"
#include "cli/print/terminal_text.h"
#include "cli/run/counting_source.h"
#include "cli/run/ordered_output.h"
#include "decode/file_text.h"
#include "search/binary_source.h"
#include "search/line_sink.h"
#include "search/selection.h"
#include "search/selector.h"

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

class InputPrinter : public LineSink {
 public:
  // shown: the input's printed name.
  InputPrinter(const PrintSettings& settings, OutputPart& part, std::string shown,
               const InputFacts& facts);

  // The selection the printer's form asks of the engine for its input.
  const Selection& selection() const { return selection_; }
  // What the selector is told of the input.
  SelectedInput selectedInput() const;

  void onBinary(const BinaryMet& met) override;
  void onEnd(const InputSummary& summary) override { summary_ = summary; }
  bool wantsEveryLine() const override { return placing_ || inputOffsets_; }
  void onRead(const PlainLine& line) override;

  // After the search: prints what the form prints at an input's end (the count, the
  // name, the JSON end record) and the binary note. The text not yet handed to the part
  // is left for takeRest().
  virtual void finish() = 0;
  // With --json or --crlf: the input as the engine reads it (what CP932 text it has given),
  // to tell a last line without a line feed; counted must outlive the printer.
  void readsFrom(const CountingSource* counted) { counted_ = counted; }
  // With --json: what the file's records counted, and whether it printed any (the run's
  // summary adds up those that did).
  const json::Stats& jsonStats() const { return stats_; }
  bool jsonPrinted() const { return jsonBegun_; }
  // The printed text not handed over yet (for the part's finish).
  std::string takeRest() { return std::move(out_); }
  // The number of lines selected (after finish).
  uint64_t selected() const { return selected_; }
  // Whether the printer ended the search because standard output failed.
  bool outputFailed() const { return outputFailed_; }
  // Whether -m's count of lines was selected, and the input's offset just after the last
  // of them (in the bytes the engine read).
  bool limitReached() const { return summary_.limitReached; }
  uint64_t afterLastSelected() const { return summary_.afterLastSelected; }

 protected:
  // The printed text is handed to the part once it is this long (or at each line with
  // --line-buffered).
  static constexpr std::size_t kFlushSize = 1 << 16;

  // A line as a form prints it: the event's line with its place in the printed text.
  struct Line {
    uint64_t number = 0;
    uint64_t start = 0;  // the byte offset of the line in the input (as -b prints it)
    const char* text = nullptr;
    std::size_t length = 0;
    // The input's own bytes of the line and where each byte of text begins in them
    // (RawLine), when the search decoded it; offsets null otherwise.
    const char* raw = nullptr;
    std::size_t rawLength = 0;
    const uint32_t* rawOffsets = nullptr;
    // The search gave the line in its own bytes alone (text is those bytes, and so are
    // the matches' offsets; see takesOwnLines).
    bool own = false;
    const Span* matches = nullptr;  // none unless the search sends every match
    std::size_t matchCount = 0;
    uint64_t offset = 0;     // --json: where the line begins in the printed text
    bool terminated = true;  // --json, --crlf: a line feed follows it
  };
  // The shown line with its place (see placing_ and inputOffsets_).
  Line lineOf(const ShownLine& shown);
  Line lineOf(const PlainLine& read) const;

  // The end of a line the printer writes itself ("\r\n" with --crlf), and of a line of
  // the input (its own line feed; the CR before it is part of its text).
  const char* ownEnd() const { return crlf_ ? "\r\n" : "\n"; }
  const char* lineEnd(const Line& line) const { return line.terminated ? "\n" : ownEnd(); }
  void name(char after);
  // Appends line.text[from, from + n) in the output's encoding, or in UTF-8.
  void piece(std::string& out, const Line& line, std::size_t from, std::size_t n) const;
  void pieceUtf8(std::string& out, const Line& line, std::size_t from, std::size_t n) const;
  // Whether lines given in their own bytes alone print as they are here: from an input
  // read through a FileText, to UTF-8 output.
  bool printsOwnLines() const;
  // The input's offset of byte at of line.text (as -b prints it).
  uint64_t inputOffset(const Line& line, std::size_t at) const;
  bool flush(bool always);
  // The selected count settled: an input passed over as binary holds none.
  void settleSelected();
  // The end every form shares: the text handed on, the binary note.
  void finishInput();

  const PrintSettings& s_;
  const Options& o_;
  OutputPart& part_;
  std::string shown_;
  const CharacterForms* forms_;
  const FileText* fileText_;
  bool binary_;
  ZeroWatch* zeros_;
  bool passOverBinary_;
  bool crlf_;
  bool lineBuffered_;
  Selection selection_;
  bool placing_ = false;         // every line is placed in the printed text (see onRead)
  bool printedLengths_ = false;  // and its length there counted (--json)
  bool inputOffsets_ = false;    // -b on input read through a converter: offsets counted here
  bool printedAny_ = false;
  bool binaryMatched_ = false;
  bool outputFailed_ = false;
  InputSummary summary_;
  uint64_t selected_ = 0;
  std::string out_;
  // --json
  bool jsonBegun_ = false;
  json::Stats stats_;

 private:
  struct Placement {
    uint64_t number = 0;
    uint64_t inputStart = 0;
    uint64_t offset = 0;
    bool terminated = true;
  };
  std::string printedName_;  // shown_ in the terminal's form, once name() has needed it
  bool namePrinted_ = false;
  const CountingSource* counted_ = nullptr;
  // The places of the last lines read, as many as may still be shown.
  std::deque<Placement> placed_;
  uint64_t nextInputOffset_ = 0;
  uint64_t readAt_ = 0;  // where the next line begins in the CP932 text read

 protected:
  uint64_t printedAt_ = 0;  // where the next line begins in the printed text
};

}  // namespace vorlex::cli
