// The one instance of the exports' shared state, and the settings its searches take.
#include "exports/export_state.h"

namespace vorlex {

ExportState g_exports;

SearchSettings exportSearchSettings(Dialect dialect) {
  SearchSettings s;
  s.compareFlags = g_exports.modes.compareFlags;
  s.dialect = dialect;
  // The pattern dialect cuts out its matches unless LogicalLineMode asks for whole lines.
  s.form = dialect == Dialect::Pattern && g_exports.modes.logicalLineMode == 0 ? HitForm::Matches
                                                                              : HitForm::Lines;
  s.lineLimit = LineLimit::Pieces;
  return s;
}

}  // namespace vorlex
