// HitPrinter: the output stream of the command. Each hit the search writes ends in a
// line feed; the printer puts the file name before it when asked and converts it from
// CP932 to the output encoding before it goes to standard output.
#pragma once

#include <cstdio>
#include <string>

#include "cli/text_converter.h"
#include "text/byte_stream.h"

namespace vorlex::cli {

class HitPrinter : public OutStream {
 public:
  HitPrinter(std::FILE* out, TextConverter& converter) : out_(out), converter_(converter) {}

  // "name:" before each hit of the next search, or nothing.
  void setLabel(const std::string& label) { label_ = label; }
  bool write(const char* bytes, std::size_t n) override;
  // The search flushes after every whole line; standard output is flushed at the end.
  bool flush() override { return !failed_; }
  // Writes what is left and flushes; false when standard output refused a write.
  bool finish();

 private:
  bool emit(const char* bytes, std::size_t n);

  std::FILE* out_;
  TextConverter& converter_;
  std::string label_;
  std::string pending_;    // the hit being written, up to its line feed
  std::string converted_;
};

}  // namespace vorlex::cli
