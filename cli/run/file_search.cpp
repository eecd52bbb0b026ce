// One input: open, look at the first block, search, report.
#include "cli/run/file_search.h"

#include <algorithm>
#include <memory>
#include <new>
#include <optional>

#include "cli/args/messages.h"
#include "cli/print/printers.h"
#include "cli/run/decompress_source.h"
#include "decode/cp932_source.h"
#include "decode/file_text.h"
#include "decode/source_detection.h"
#include "search/binary_source.h"
#include "search/searcher.h"
#include "search/selector.h"
#include "text/file_source.h"
#include "text/in_stream.h"
#include "walk/binary_rule.h"

namespace vorlex::cli {

namespace {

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
  bool viewCutShort() const override { return mapped_->cutShort(); }

 private:
  std::unique_ptr<InputFile> file_;
  std::unique_ptr<MappedFile> mapped_;
  MemorySource bytes_;
};

// Reports a problem with the input and finishes its part.
FileOutcome failed(const std::string& reason, const WalkItem& item, const CommandPlan& plan,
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

FileOutcome searchFile(const WalkItem& item, const CommandPlan& plan, Searcher& searcher,
                       OutputPart& part, FolderFiles& folders) {
  int error = 0;
  std::unique_ptr<InputFile> file = folders.open(item.path, item.nameAt, &error);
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
                         const WalkItem& item, const CommandPlan& plan, Searcher& searcher,
                         OutputPart& part, InputFile* opened) {
  const Options& o = *plan.options;
  FileOutcome outcome;
  const auto fail = [&](const std::string& reason) { return failed(reason, item, plan, part); };
  // What went wrong with a read: the decompressor's words for corrupt data, else the
  // system's for the error code.
  DecompressSource* unpacker = nullptr;
  const auto readProblem = [&](int code) {
    if (unpacker && !unpacker->problem().empty()) return unpacker->problem();
    return errorText(unpacker && unpacker->error() ? unpacker->error() : code);
  };
  // Reading the file that standard output appends to would never end (with -m 1 the
  // search stops at its first line, which grep allows).
  const bool quietOutput = o.count || o.filesWithMatches || o.filesWithoutMatch || o.quiet;
  if (!quietOutput && (o.maxCount < 0 || o.maxCount > 1) && status.kind == FileKind::Regular &&
      plan.output.kind == FileKind::Regular && status.device == plan.output.device &&
      status.inode == plan.output.inode) {
    return fail(_("input file is also the output"));
  }
  const auto noLines = [&] {
    // An input in which no line can be selected: only counted or named.
    const std::unique_ptr<InputPrinter> printer =
        makePrinter(plan.print, part, item.shown, InputFacts{});
    printer->finish();
    part.finish(printer->takeRest());
    return outcome;
  };
  if (o.maxCount == 0) return noLines();  // only -L gets here
  try {
    // The first block, read into a buffer that each thread keeps for its inputs, or
    // looked at where it lies when the whole input does.
    thread_local std::unique_ptr<char[]> block(new char[kBinaryHeadSize]);
    std::size_t viewSize = 0;
    const char* viewed = file->view(&viewSize);
    const char* head = viewed ? viewed : block.get();
    std::size_t headSize = viewed ? std::min(viewSize, kBinaryHeadSize) : 0;
    if (!viewed) {
      const std::ptrdiff_t got = file->read(block.get(), kBinaryHeadSize);
      if (got < 0) return fail(errorText(file->error()));
      headSize = static_cast<std::size_t>(got);
    }
    std::unique_ptr<ByteSource> owner;  // what a view lies in, kept while it is read
    // --search-zip: a compressed file is read through its decompressor, and what it
    // holds is told from its first decompressed block.
    const Compression packed = o.searchZip ? compressionOf(head, headSize) : Compression::None;
    if (packed != Compression::None) {
      if (!decompressible(packed)) {
        return fail(std::string(compressionName(packed)) +
                    " data, which this build of vorlex cannot decompress");
      }
      std::unique_ptr<ByteSource> compressed;
      if (viewed) {
        owner = std::move(file);
        compressed = std::make_unique<MemorySource>(viewed, viewSize);
      } else if (status.kind == FileKind::Regular && headSize < kFirstBlockSize &&
                 headSize == status.size) {
        compressed = std::make_unique<MemorySource>(head, headSize);
      } else {
        compressed = std::make_unique<PrefixedSource>(head, headSize, std::move(file));
      }
      auto unpacking = std::make_unique<DecompressSource>(std::move(compressed), packed);
      unpacker = unpacking.get();
      thread_local std::unique_ptr<char[]> unpacked(new char[kFirstBlockSize]);
      const std::ptrdiff_t n = unpacking->read(unpacked.get(), kFirstBlockSize);
      if (n < 0) return fail(readProblem(0));
      head = unpacked.get();
      headSize = static_cast<std::size_t>(n);
      viewed = nullptr;
      file = std::move(unpacking);
    }
    // A viewed input is told whole; one read is told by its first block, and past an ASCII
    // first block by its reader (Cp932Source).
    const std::size_t told = std::min(headSize, kFirstBlockSize);
    Detected d = viewed ? detectBytes(viewed, viewSize, plan.encoding)
                        : detectEncoding(head, told, plan.encoding);
    bool wide = d.encoding == InputEncoding::Utf16Le || d.encoding == InputEncoding::Utf16Be;
    if (o.nullData && wide && d.markLength == 0 && plan.encoding == InputEncoding::Auto) {
      // The zero bytes of -z end lines: they tell no UTF-16.
      std::string lines(head, told);
      std::replace(lines.begin(), lines.end(), '\0', '\n');
      d = detectEncoding(lines.data(), lines.size(), plan.encoding);
      wide = false;
    }
    // Zero bytes end the lines of -z, and are part of 16-bit text; else one in what grep
    // reads first makes the file binary (the walk's rule), and so does a hole after it (it
    // reads as zero bytes); one read later makes the rest binary (ZeroWatch).
    const bool zeroWatched = o.binaryFiles != BinaryFiles::Text && !o.nullData && !wide;
    const bool regular = status.kind == FileKind::Regular;
    const bool binary = o.binaryFiles != BinaryFiles::Text && !o.nullData &&
                        (binaryHead(d, head, told, headSize) ||
                         (!wide && regular && opened && !unpacker && headSize == kBinaryHeadSize &&
                          opened->holeAhead(status.size)));
    if (binary && item.inFolder) {
      part.finish();  // passed over: binary files in a tree are searched only with -a
      return outcome;
    }
    // Passed over as holding no match: counted as 0, named by -L.
    if (binary && o.binaryFiles == BinaryFiles::WithoutMatch) return noLines();
    // A regular file that fit in the first block needs no further read to find its end.
    const bool whole =
        !viewed && !unpacker && regular && headSize < kBinaryHeadSize && headSize == status.size;
    std::unique_ptr<ByteSource> source;
    if (viewed) {
      owner = std::move(file);
      source = std::make_unique<MemorySource>(viewed + d.markLength, viewSize - d.markLength);
    } else if (whole) {
      if (item.path != "-") file.reset();  // standard input stays, for -m's offset
      source = std::make_unique<MemorySource>(head + d.markLength, headSize - d.markLength);
    } else {
      source = std::make_unique<PrefixedSource>(head + d.markLength, headSize - d.markLength,
                                                std::move(file));
    }
    // UTF-8, UTF-16 and EUC-JP are searched in their own bytes, and only the lines that
    // may match are decoded (a binary file's zero bytes end lines, which 16-bit text
    // cannot take as they stand); ISO-2022-JP (whose shift state runs on from line to
    // line) is converted as it is read, and so is a
    // file read whose first block is ASCII, told by what follows unless it ends there.
    std::optional<FileText> text;
    if (FileText::reads(d.encoding) && !(binary && wide)) {
      text.emplace(d.encoding);
    }
    const CharacterForms* forms = text ? &text->forms() : nullptr;
    // The detection saw the whole input only when it fit in the block it looks at.
    const bool toldWhole = whole && headSize < kFirstBlockSize;
    const bool watched = d.ascii && !toldWhole && !viewed;
    if (!text && (d.encoding != InputEncoding::Cp932 || watched)) {
      auto converter = std::make_unique<Cp932Source>(std::move(source),
                                                     watched ? InputEncoding::Auto : d.encoding);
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
    if (binary) {
      source = std::make_unique<ZeroSplitSource>(std::move(source));
    } else if (zeroWatched && viewed && !(forms && !text)) {
      // Searched where it lies: the watch looks at the same bytes.
      viewWatch.emplace(viewed + d.markLength, viewSize - d.markLength);
      facts.zeros = &*viewWatch;
    } else if (zeroWatched && !whole) {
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
    const std::size_t bufferSize = !converted && !unpacker && status.kind == FileKind::Regular
                                       ? InStream::bufferSizeFor(status.size)
                                       : InStream::kBufferSize;
    InStream in(std::move(source), bufferSize);
    if (in.failed()) return fail(_("not enough memory for its read buffer"));
    if (o.nullData) in.setLineEnd('\0');
    const std::unique_ptr<InputPrinter> printer = makePrinter(plan.print, part, item.shown, facts);
    printer->readsFrom(counted);
    const SearchCounts counts = runSelected(searcher, in, printer->selection(), *printer,
                                            printer->selectedInput(), text ? &*text : nullptr);
    printer->finish();
    outcome.selected = printer->selected();
    // Standard input that can seek is left just after the last line -m selected, as grep
    // leaves it, for the next reader: the offsets are the file's own when it is CP932 or
    // searched in its own bytes, not those of an input converted as a whole.
    if (item.path == "-" && opened && printer->limitReached() && (!forms || text))
      opened->seekFromStart(d.markLength + printer->afterLastSelected());
    outcome.jsonPrinted = printer->jsonPrinted();
    outcome.jsonStats = printer->jsonStats();
    // A mapped file cut short under the search: its lost bytes were read as zeros (which
    // make the rest of it binary), so the search of it failed.
    const bool cutShort = owner && owner->viewCutShort();
    if ((counts.readFailed || cutShort) && !printer->outputFailed()) {
      part.write(printer->takeRest());
      const FileOutcome f = fail(cutShort ? _("the file was cut short while it was read")
                                          : readProblem(in.readErrorCode()));
      outcome.failed = f.failed;
      return outcome;
    }
    part.finish(printer->takeRest());
  } catch (const std::bad_alloc&) {
    return fail(_("not enough memory to read it (a line too long?)"));
  }
  return outcome;
}

}  // namespace vorlex::cli
