// The one instance of the exports' shared state, and the settings its searches take.
#include "exports/export_state.h"

#include "chars/normalize.h"

namespace vorlex {

ExportState g_exports;

SearchSettings exportSearchSettings(Dialect dialect) {
  SearchSettings s;
  // Only the per-code bits: the mode word also holds the search dialog's dialect bits
  // (0x100, 0x200), which fold nothing.
  s.compareFlags = g_exports.modes.compareFlags & kPerCodeFlagBits;
  s.dialect = dialect;
  // The pattern dialect cuts out its matches unless LogicalLineMode asks for whole lines.
  s.form = dialect == Dialect::Pattern && g_exports.modes.logicalLineMode == 0 ? HitForm::Matches
                                                                               : HitForm::Lines;
  s.lineLimit = LineLimit::Pieces;
  return s;
}

}  // namespace vorlex
