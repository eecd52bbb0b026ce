// OriginOffsets: a HitReporter that hands on the matches found in a rewritten line
// (text/context_fold.h, text/unicode_fold.h) with the offsets of the line it was
// rewritten from, by the rewrite's table of origins.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "search/term_set.h"

namespace vorlex {

class OriginOffsets : public HitReporter {
 public:
  // origins[i]: where in the line the character of the rewritten byte i began (and the
  // line's length at the rewritten end). to and origins outlive the reporter.
  OriginOffsets(HitReporter& to, const std::vector<uint32_t>& origins)
      : to_(to), origins_(origins) {}

  Answer report(std::size_t offset, std::size_t length, int term) override {
    const std::size_t begin = origins_[offset];
    const std::size_t end = origins_[offset + length];
    return to_.report(begin, end - begin, term);
  }
  bool stopped() const override { return to_.stopped(); }

 private:
  HitReporter& to_;
  const std::vector<uint32_t>& origins_;
};

}  // namespace vorlex
