// Searching one input of the command: opening it, telling its encoding and whether it is
// binary from its first block, reading it through a Cp932Source when it is not CP932
// (or when its first block is ASCII and more follows),
// and running the engine's selection into the printer of the options' form. Problems become
// messages in the input's part of the output.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "cli/print/input_printer.h"
#include "cli/run/command_plan.h"
#include "cli/run/ordered_output.h"
#include "walk/file_system.h"
#include "walk/file_walk.h"

namespace vorlex {
class Searcher;
}

namespace vorlex::cli {

struct FileOutcome {
  uint64_t selected = 0;
  bool failed = false;       // an error was met (exit status 2)
  bool jsonPrinted = false;  // --json: the file printed records, counted in jsonStats
  json::Stats jsonStats;
};

// Searches one input with searcher (prepared by the plan) and finishes part; the input
// is opened through folders (the calling thread's own).
FileOutcome searchFile(const WalkItem& item, const CommandPlan& plan, Searcher& searcher,
                       OutputPart& part, FolderFiles& folders);

// The same for an input already open as a source (status: its kind and identity);
// opened: the file the source reads, when it is one (it can then tell holes and seek).
FileOutcome searchSource(std::unique_ptr<ByteSource> source, const FileStatus& status,
                         const WalkItem& item, const CommandPlan& plan, Searcher& searcher,
                         OutputPart& part, InputFile* opened = nullptr);

}  // namespace vorlex::cli
