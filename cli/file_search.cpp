// One input: open, look at the first block, search, report.
#include "cli/file_search.h"

#include <algorithm>
#include <memory>
#include <new>
#include <optional>

#include "cli/binary_source.h"
#include "cli/decompress_source.h"
#include "cli/messages.h"
#include "decode/cp932_source.h"
#include "decode/file_text.h"
#include "decode/source_detection.h"
#include "search/searcher.h"
#include "text/file_source.h"
#include "text/in_stream.h"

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
  if (status.kind == FileKind::Regular && status.size >= kMapAtLeast) {
    if (std::unique_ptr<MappedFile> mapped = MappedFile::map(*file, status.size)) {
      return searchSource(std::make_unique<MappedSource>(std::move(file), std::move(mapped)),
                          status, item, plan, searcher, part);
    }
  }
  return searchSource(std::move(file), status, item, plan, searcher, part);
}

FileOutcome searchSource(std::unique_ptr<ByteSource> file, const FileStatus& status,
                         const WalkItem& item, const SearchPlan& plan, Searcher& searcher,
                         OutputPart& part) {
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
  // Reading the file that standard output appends to would never end.
  const bool quietOutput = o.count || o.filesWithMatches || o.filesWithoutMatch || o.quiet;
  if (!quietOutput && o.maxCount != 0 && status.kind == FileKind::Regular &&
      plan.output.kind == FileKind::Regular && status.device == plan.output.device &&
      status.inode == plan.output.inode) {
    return fail(_("input file is also the output"));
  }
  try {
    // The first block, read into a buffer that each thread keeps for its inputs, or
    // looked at where it lies when the whole input does.
    thread_local std::unique_ptr<char[]> block(new char[kFirstBlockSize]);
    std::size_t viewSize = 0;
    const char* viewed = file->view(&viewSize);
    const char* head = viewed ? viewed : block.get();
    std::size_t headSize = viewed ? std::min(viewSize, kFirstBlockSize) : 0;
    if (!viewed) {
      const std::ptrdiff_t got = file->read(block.get(), kFirstBlockSize);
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
    const Detected d = viewed ? detectBytes(viewed, viewSize, plan.encoding)
                              : detectEncoding(head, headSize, plan.encoding);
    const bool binary = d.binary && o.binaryFiles != BinaryFiles::Text;
    if (binary && (item.inFolder || o.binaryFiles == BinaryFiles::WithoutMatch)) {
      part.finish();  // passed over: binary files in a tree are searched only with -a
      return outcome;
    }
    // A regular file that fit in the first block needs no further read to find its end.
    const bool whole = !viewed && !unpacker && status.kind == FileKind::Regular &&
                       headSize < kFirstBlockSize && headSize == status.size;
    std::unique_ptr<ByteSource> source;
    if (viewed) {
      owner = std::move(file);
      source = std::make_unique<MemorySource>(viewed + d.markLength, viewSize - d.markLength);
    } else if (whole) {
      file.reset();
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
    const bool wide = d.encoding == InputEncoding::Utf16Le || d.encoding == InputEncoding::Utf16Be;
    if (FileText::reads(d.encoding) && !(binary && wide)) {
      text.emplace(d.encoding);
    }
    const CharacterForms* forms = text ? &text->forms() : nullptr;
    const bool watched = d.ascii && !whole && !viewed;
    if (!text && (d.encoding != InputEncoding::Cp932 || watched)) {
      auto converter = std::make_unique<Cp932Source>(std::move(source),
                                                     watched ? InputEncoding::Auto : d.encoding);
      forms = &converter->forms();
      source = std::move(converter);
    }
    if (binary) source = std::make_unique<ZeroSplitSource>(std::move(source));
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
    LinePrinter printer(plan.print, part, item.shown, forms, text ? &*text : nullptr, binary);
    printer.readsFrom(counted);
    const SearchCounts counts = searcher.run(in, printer, text ? &*text : nullptr);
    outcome.selected = printer.selected();
    printer.finish();
    outcome.jsonPrinted = printer.jsonPrinted();
    outcome.jsonStats = printer.jsonStats();
    if (counts.readFailed && !printer.outputFailed()) {
      part.write(printer.takeRest());
      const FileOutcome f = fail(readProblem(in.readErrorCode()));
      outcome.failed = f.failed;
      return outcome;
    }
    part.finish(printer.takeRest());
  } catch (const std::bad_alloc&) {
    return fail(_("not enough memory to read it (a line too long?)"));
  }
  return outcome;
}

}  // namespace vorlex::cli
