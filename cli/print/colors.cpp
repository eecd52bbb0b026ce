// GREP_COLORS and the sequences: "\33[" colour "m\33[K" before, "\33[m\33[K" after.
#include "cli/print/colors.h"

#include <cstring>

namespace vorlex::cli {

// Walks the value entry by entry between colons, changing fields as it goes, so entries before a
// bad one stay applied. For "ms=01;32:ne" the first entry ends at 8, the second spans 9 to 11, and
// at becomes 12, past the size of 11, which ends the loop. Empty entries are skipped.
void Colors::read(const char* value) {
  if (!value || !*value) return;
  std::string entries(value);
  std::size_t at = 0;
  while (at <= entries.size()) {
    std::size_t end = entries.find(':', at);
    if (end == std::string::npos) end = entries.size();
    const std::string entry = entries.substr(at, end - at);
    const std::size_t eq = entry.find('=');
    const std::string name = entry.substr(0, eq);
    const std::string color = eq == std::string::npos ? "" : entry.substr(eq + 1);
    // Checked before any field is set, since start() copies the colour unescaped into a terminal
    // sequence. An empty colour passes, and "ms=" thus turns that colouring off.
    for (char c : color) {
      if (!((c >= '0' && c <= '9') || c == ';')) return;
    }
    const bool hasValue = eq != std::string::npos;
    if (name == "rv" && !hasValue) reverse = true;
    else if (name == "ne" && !hasValue) noErase = true;
    else if (hasValue && name == "ms") {
      selectedMatch = color;
      selectedMatchGiven = true;
    } else if (hasValue && name == "mc") {
      contextMatch = color;
      contextMatchGiven = true;
    } else if (hasValue && name == "mt") {
      selectedMatch = contextMatch = color;
      selectedMatchGiven = contextMatchGiven = true;
    } else if (hasValue && name == "sl") selectedLine = color;
    else if (hasValue && name == "cx") contextLine = color;
    else if (hasValue && name == "fn") fileName = color;
    else if (hasValue && name == "ln") lineNumber = color;
    else if (hasValue && name == "bn") byteOffset = color;
    else if (hasValue && name == "se") separator = color;
    else if (!name.empty()) return;  // an unknown capability ends the reading
    at = end + 1;
  }
}

// The whole value is checked before either field changes, so a rejected one leaves the defaults.
// The Given flags stay false here, as they record only what read() set.
bool Colors::readLegacy(const char* value) {
  if (!value || !*value) return false;
  for (const char* q = value; *q; ++q) {
    if (*q != ';' && !(*q >= '0' && *q <= '9')) return false;
  }
  selectedMatch = contextMatch = value;
  return true;
}

void Colors::start(std::string& out, const std::string& color) const {
  // end() makes the same test, so an empty colour gets neither an opening nor a closing sequence.
  if (color.empty()) return;
  out += "\33[";
  out += color;
  out += noErase ? "m" : "m\33[K";
}

void Colors::end(std::string& out, const std::string& color) const {
  if (color.empty()) return;
  out += noErase ? "\33[m" : "\33[m\33[K";
}

void Colors::paint(std::string& out, const std::string& color, const char* text,
                   std::size_t n) const {
  start(out, color);
  out.append(text, n);
  end(out, color);
}

}  // namespace vorlex::cli
