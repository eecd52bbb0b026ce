// The colours of --color, read from GREP_COLORS as grep reads them (ms, mc, mt, sl, cx,
// fn, ln, bn, se, and the booleans rv and ne), with grep's defaults, and the escape
// sequences grep writes around each coloured piece.
#pragma once

#include <string>

namespace vorlex::cli {

struct Colors {
  std::string selectedMatch = "01;31";  // ms
  std::string contextMatch = "01;31";   // mc
  std::string selectedLine;             // sl
  std::string contextLine;              // cx
  std::string fileName = "35";          // fn
  std::string lineNumber = "32";        // ln
  std::string byteOffset = "32";        // bn
  std::string separator = "36";         // se
  bool reverse = false;                 // rv: with -v, sl and cx trade places
  bool noErase = false;                 // ne: no "erase to the end of the line"
  bool selectedMatchGiven = false;      // read() set ms (or mt)
  bool contextMatchGiven = false;       // read() set mc (or mt)

  // Applies a GREP_COLORS value (null or empty: nothing); a malformed entry ends the
  // reading there, as grep does, keeping what came before.
  void read(const char* value);
  // Applies the older GREP_COLOR (the colour of every match) before GREP_COLORS, as grep
  // still does: only a value of digits and ';' counts. Returns whether it counts.
  bool readLegacy(const char* value);

  // Appends text wrapped in the sequences of colour (nothing around it when colour is
  // empty).
  void paint(std::string& out, const std::string& color, const char* text, std::size_t n) const;
  void start(std::string& out, const std::string& color) const;
  void end(std::string& out, const std::string& color) const;
};

}  // namespace vorlex::cli
