// TerminalText: the encoding the command speaks to its user: the terms on the command
// line, the words files (unless their byte order mark says otherwise) and what it prints.
// UTF-8 and CP932 are handled here (a C or POSIX locale counts as UTF-8); any other
// encoding goes through the platform's converter. Every thread may print through one
// TerminalText at once.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "decode/unicode_map.h"
#include "platform/text_converter.h"

namespace vorlex::cli {

class TerminalText {
 public:
  enum class Form { Utf8, Cp932, Other };

  // The encoding of the locale, or the one --encoding names. false with the reason
  // when it cannot be used.
  bool open(const std::string& encoding, std::string* error);
  Form form() const { return form_; }
  const std::string& name() const { return name_; }

  // Appends the CP932 bytes text[0..n) in this encoding. origin: null for CP932 input;
  // for text that came from a Cp932Source, where it stands (its carried runs stand for
  // what CP932 lacks, its notes for the one-way characters). A byte that has no form
  // here is shown as \xNN.
  void append(std::string& out, const char* text, std::size_t n, const TextOrigin* origin) const;
  // The same, always in UTF-8 (for --json).
  static void appendUtf8(std::string& out, const char* text, std::size_t n,
                         const TextOrigin* origin);

  // A file name as the command holds it (bytes as given on POSIX, UTF-8 on Windows) in
  // the form to print.
  std::string fileName(const std::string& name) const;

  // Text in this encoding to CP932; false with the reason (invalid UTF-8, or a character
  // that the encoding's converter cannot take). A character that CP932 lacks becomes a
  // carried run: it can still match files in UTF-8 or UTF-16.
  bool toCp932(const std::string& text, std::string* out, std::string* why) const;
  // The same for text in UTF-8, whatever this encoding is.
  static bool utf8ToCp932(const std::string& text, std::string* out, std::string* why);

 private:
  Form form_ = Form::Utf8;
  std::string name_ = "UTF-8";
  std::unique_ptr<platform::TextConverter> other_;
  mutable std::mutex otherLock_;
};

// True when a locale's character set name stands for UTF-8 (also the C locale's
// "ANSI_X3.4-1968" and the like).
bool countsAsUtf8(const std::string& encoding);

}  // namespace vorlex::cli
