// Running the engine on an input given as bytes: the input goes to a fixture file, the
// hits to a string, the counts come back.
#pragma once

#include <cstdint>
#include <string>

#include "support/search_fixture.h"

namespace vorlex::test {

struct EngineRun {
  std::string output;
  int32_t count = 0;  // literal dialect: matching lines
  int32_t lines = 0;  // lines read
};

EngineRun runLiteral(const TempFolder& folder, const std::string& input, const std::string& words);
EngineRun runPattern(const TempFolder& folder, const std::string& input, const std::string& words);

}  // namespace vorlex::test
