// One input: open, look at the first block, search, report.
#include "cli/file_search.h"

#include <algorithm>
#include <memory>
#include <new>
#include <optional>

#include "cli/binary_source.h"
#include "decode/cp932_source.h"
#include "decode/file_text.h"
#include "search/searcher.h"
#include "text/file_source.h"
#include "text/in_stream.h"

namespace vorlex::cli {

namespace {

// The first block: as much as grep's first buffer holds, so that a zero byte in it makes
// the whole file binary, as it does in grep.
constexpr std::size_t kFirstBlock = 96 * 1024;
// A regular file this large is mapped and searched where it lies: copying it into a
// read buffer would cost about as much as searching it.
constexpr uint64_t kMapAtLeast = 1 << 20;

// A mapped file as a source: its bytes are read where they lie (view), and the mapping
// and the file stay open as long as the source.
class MappedSource : public ByteSource {
 public:
  MappedSource(std::unique_ptr<InputFile> file, std::unique_ptr<MappedFile> mapped)
      : file_(std::move(file)), mapped_(std::move(mapped)),
        bytes_(mapped_->data(), mapped_->size()) {}
  std::ptrdiff_t read(char* buffer, std::size_t capacity) override {
    return bytes_.read(buffer, capacity);
  }
  const char* view(std::size_t* size) override { return bytes_.view(size); }

 private:
  std::unique_ptr<InputFile> file_;
  std::unique_ptr<MappedFile> mapped_;
  MemorySource bytes_;
};

// Reports a problem with the input and finishes its part.
FileOutcome failed(const std::string& reason, const WalkItem& item, const SearchPlan& plan,
                   OutputPart& part) {
  if (!plan.options->noMessages) {
    part.message("vorlex: " + plan.print.text->fileName(item.shown) + ": " + reason + "\n");
  }
  part.finish();
  FileOutcome outcome;
  outcome.failed = true;
  return outcome;
}

}  // namespace

FileOutcome searchFile(const WalkItem& item, const SearchPlan& plan, Searcher& searcher,
                       OutputPart& part) {
  int error = 0;
  std::unique_ptr<InputFile> file = InputFile::open(item.path, &error);
  if (!file) return failed(errorText(error), item, plan, part);
  const FileStatus status = file->status();
  InputFile* opened = file.get();
  // A file with holes is read, not mapped: mapping terabytes of them takes long, and a
  // hole makes the file binary before much of it is read.
  if (status.kind == FileKind::Regular && status.size >= kMapAtLeast &&
      !file->holeAhead(status.size)) {
    if (std::unique_ptr<MappedFile> mapped = MappedFile::map(*file, status.size)) {
      return searchSource(std::make_unique<MappedSource>(std::move(file), std::move(mapped)),
                          status, item, plan, searcher, part, opened);
    }
  }
  return searchSource(std::move(file), status, item, plan, searcher, part, opened);
}

FileOutcome searchSource(std::unique_ptr<ByteSource> file, const FileStatus& status,
                         const WalkItem& item, const SearchPlan& plan, Searcher& searcher,
                         OutputPart& part, InputFile* opened) {
  const Options& o = *plan.options;
  FileOutcome outcome;
  const auto fail = [&](const std::string& reason) { return failed(reason, item, plan, part); };
  // Reading the file that standard output appends to would never end (with -m 1 the
  // search stops at its first line, which grep allows).
  const bool quietOutput = o.count || o.filesWithMatches || o.filesWithoutMatch || o.quiet;
  if (!quietOutput && (o.maxCount < 0 || o.maxCount > 1) && status.kind == FileKind::Regular &&
      plan.output.kind == FileKind::Regular && status.device == plan.output.device &&
      status.inode == plan.output.inode) {
    return fail("input file is also the output");
  }
  const auto noLines = [&] {
    // An input in which no line can be selected: only counted or named.
    LinePrinter printer(plan.print, part, item.shown, InputFacts{});
    printer.finish();
    part.finish(printer.takeRest());
    return outcome;
  };
  if (o.maxCount == 0) return noLines();  // only -L gets here
  try {
    // The first block, read into a buffer that each thread keeps for its inputs, or
    // looked at where it lies when the whole input does.
    thread_local std::unique_ptr<char[]> block(new char[kFirstBlock]);
    std::size_t viewSize = 0;
    const char* const viewed = file->view(&viewSize);
    const char* head = viewed ? viewed : block.get();
    std::size_t headSize = viewed ? std::min(viewSize, kFirstBlock) : 0;
    if (!viewed) {
      const std::ptrdiff_t got = file->read(block.get(), kFirstBlock);
      if (got < 0) return fail(errorText(file->error()));
      headSize = static_cast<std::size_t>(got);
    }
    const Detected d = detectEncoding(head, headSize, plan.encoding);
    // Zero bytes end the lines of -z; else one makes the file binary, and so does a hole
    // after the first block (it reads as zero bytes), as in grep.
    const bool watched = o.binaryFiles != BinaryFiles::Text && !o.nullData;
    const bool regular = status.kind == FileKind::Regular;
    const bool binary = watched && (d.binary || (regular && opened && headSize == kFirstBlock &&
                                                 opened->holeAhead(status.size)));
    if (binary && item.inFolder) {
      part.finish();  // passed over: binary files in a tree are searched only with -a
      return outcome;
    }
    // Passed over as holding no match: counted as 0, named by -L.
    if (binary && o.binaryFiles == BinaryFiles::WithoutMatch) return noLines();
    // A regular file that fit in the first block needs no further read to find its end.
    const bool whole = !viewed && status.kind == FileKind::Regular && headSize < kFirstBlock &&
                       headSize == status.size;
    std::unique_ptr<ByteSource> source;
    std::unique_ptr<ByteSource> owner;  // what a view lies in, kept while it is read
    if (viewed) {
      owner = std::move(file);
      source = std::make_unique<MemorySource>(viewed + d.markLength, viewSize - d.markLength);
    } else if (whole) {
      if (item.path != "-") file.reset();  // standard input stays, for -m's offset
      source = std::make_unique<MemorySource>(block.get() + d.markLength, headSize - d.markLength);
    } else {
      source = std::make_unique<PrefixedSource>(block.get() + d.markLength, headSize - d.markLength,
                                                std::move(file));
    }
    // UTF-8 and UTF-16 are searched in their own bytes, and only the lines that may
    // match are decoded (a binary file's zero bytes end lines, which 16-bit text cannot
    // take as they stand); other encodings are converted as they are read.
    std::optional<FileText> text;
    if (FileText::reads(d.encoding) && !(binary && d.encoding != InputEncoding::Utf8)) {
      text.emplace(d.encoding);
    }
    const CharacterForms* forms = text ? &text->forms() : nullptr;
    if (!text && d.encoding != InputEncoding::Cp932) {
      auto converter = std::make_unique<Cp932Source>(std::move(source), d.encoding);
      forms = &converter->forms();
      source = std::move(converter);
    }
    InputFacts facts;
    facts.forms = forms;
    facts.text = text ? &*text : nullptr;
    facts.binary = binary;
    facts.size = regular ? static_cast<int64_t>(status.size) : -1;
    facts.passOverBinary = o.binaryFiles == BinaryFiles::WithoutMatch || item.inFolder;
    std::optional<ZeroWatchView> viewWatch;
    // Zero bytes are part of 16-bit text: a later one makes nothing binary.
    const bool sixteen = d.encoding == InputEncoding::Utf16Le || d.encoding == InputEncoding::Utf16Be;
    if (binary) {
      source = std::make_unique<ZeroSplitSource>(std::move(source));
    } else if (watched && !sixteen && viewed && !(forms && !text)) {
      // Searched where it lies: the watch looks at the same bytes.
      viewWatch.emplace(viewed + d.markLength, viewSize - d.markLength);
      facts.zeros = &*viewWatch;
    } else if (watched && !sixteen && !whole) {
      auto zeros = std::make_unique<ZeroWatchSource>(std::move(source), facts.passOverBinary);
      facts.zeros = zeros.get();
      source = std::move(zeros);
    }
    const CountingSource* counted = nullptr;
    if (o.json || o.crlf) {
      auto counting = std::make_unique<CountingSource>(std::move(source));
      counted = counting.get();
      source = std::move(counting);
    }
    // A small file read as it is needs no more buffer than it has bytes.
    const bool converted = forms && !text;
    const std::size_t bufferSize = !converted && status.kind == FileKind::Regular
                                       ? InStream::bufferSizeFor(status.size)
                                       : InStream::kBufferSize;
    InStream in(std::move(source), bufferSize);
    if (in.failed()) return fail("not enough memory for its read buffer");
    if (o.nullData) in.setLineEnd('\0');
    LinePrinter printer(plan.print, part, item.shown, facts);
    printer.readsFrom(counted);
    const SearchCounts counts = searcher.run(in, printer, text ? &*text : nullptr);
    printer.finish();
    outcome.selected = printer.selected();
    // Standard input that can seek is left just after the last line -m selected, as grep
    // leaves it, for the next reader (offsets of CP932 input only: a converted input's
    // differ from the file's).
    if (item.path == "-" && opened && printer.limitReached() && !forms)
      opened->seekFromStart(d.markLength + printer.afterLastSelected());
    outcome.jsonPrinted = printer.jsonPrinted();
    outcome.jsonStats = printer.jsonStats();
    if (counts.readFailed && !printer.outputFailed()) {
      part.write(printer.takeRest());
      const FileOutcome f = fail(errorText(in.readErrorCode()));
      outcome.failed = f.failed;
      return outcome;
    }
    part.finish(printer.takeRest());
  } catch (const std::bad_alloc&) {
    return fail("not enough memory to read it (a line too long?)");
  }
  return outcome;
}

}  // namespace vorlex::cli
