// Periodic texts and terms that almost occur at every position of them: a short unit of
// Shift_JIS said again and again, and the unit (perhaps rotated) repeated then ended
// otherwise. Trying such a term position by position costs its length at every
// position, which sends the literal matcher's searches to their one-pass paths.
#pragma once

#include <string>

#include "support/sjis_generator.h"

namespace vorlex::test {

class HostileText {
 public:
  // Characters come from g, which outlives this object.
  explicit HostileText(SjisGenerator& g) : g_(g) {}

  // One to three characters: the generator's (lone lead bytes included), never a zero
  // byte.
  std::string unit();
  // The unit repeated count times, starting some bytes into it (which may cut a
  // character), then zero to two other characters; now and then with its letters in
  // capitals or in full width, for the folding flags.
  std::string term(const std::string& unit, int count);
  // The unit repeated to at least length bytes, with a few characters replaced and, now
  // and then, term put in or put at the end.
  std::string text(const std::string& unit, std::size_t length, const std::string& term);

 private:
  std::string character();

  SjisGenerator& g_;
};

}  // namespace vorlex::test
