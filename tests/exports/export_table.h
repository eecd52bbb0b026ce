// The library's export table as hosts see it: every export's ordinal and decorated
// Windows name, and its plain name where the Linux library exports it too.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

namespace vorlex::test {

struct ExportRow {
  int ordinal;
  const char* decorated;
  const char* plain;  // null: only in the Windows library (windows and message boxes)
};

inline constexpr ExportRow kExportTable[] = {
    {1, "?KSelectionProc@@YGJPAUHWND__@@IIJ@Z", nullptr},
    {2, "?KViewWinsProc@@YGJPAUHWND__@@IIJ@Z", nullptr},
    {3, "_FileLinexIncMult@12", "FileLinexIncMult"},
    {4, "_FileNoSize@4", "FileNoSize"},
    {5, "_FileRemove@4", "FileRemove"},
    {6, "_FoutputFormatStr@12", "FoutputFormatStr"},
    {7, "_FoutputStr@8", "FoutputStr"},
    {8, "_KFileName@4", nullptr},
    {9, "_KFileView@4", nullptr},
    {10, "_KFindData@16", nullptr},
    {11, "_KFindStart@0", nullptr},
    {12, "_KInputBoxClose@0", nullptr},
    {13, "_KInputBoxIcon@0", nullptr},
    {14, "_KInputMain@0", nullptr},
    {15, "_KInputSub@4", nullptr},
    {16, "_KSelectionWinClose@0", nullptr},
    {17, "_KView@8", nullptr},
    {18, "_KViewNextIsOpen@0", nullptr},
    {19, "_LineMode@4", "LineMode"},
    {20, "_LinexHeadinc@8", "LinexHeadinc"},
    {21, "_LinexInc@8", "LinexInc"},
    {22, "_LinexIncMult@8", "LinexIncMult"},
    {23, "_Msg@4", nullptr},
    {24, "_Msgi@4", nullptr},
    {25, "_OpenShell@8", "OpenShell"},
    {26, "_OutputMode@4", "OutputMode"},
    {27, "_isbytes@4", "isbytes"},
    {28, "_jis@4", "jis"},
    {29, "_sjis@4", "sjis"},
    {30, "_xIncMult@8", "xIncMult"},
    {31, "_xReSet@4", "xReSet"},
    {32, "_xSet@4", "xSet"},
    {33, "_xSetor@4", "xSetor"},
    {34, "_xisbytes@4", "xisbytes"},
    {35, "_xsjis@4", "xsjis"},
};

inline constexpr std::size_t kExportCount = sizeof kExportTable / sizeof kExportTable[0];

// The row with this decorated (or, when plain is set, plain) name, or null.
inline const ExportRow* findExport(const char* name, bool plain = false) {
  for (const ExportRow& row : kExportTable) {
    const char* candidate = plain ? row.plain : row.decorated;
    if (!candidate) continue;
    if (std::strcmp(candidate, name) == 0) return &row;
  }
  return nullptr;
}

// The name without its decoration: "_xSet@4" gives "xSet",
// "?KViewWinsProc@@YGJPAUHWND__@@IIJ@Z" gives "KViewWinsProc".
inline std::string undecorated(const char* decorated) {
  const std::string name = decorated;
  if (name[0] == '?') return name.substr(1, name.find("@@") - 1);
  return name.substr(1, name.find('@') - 1);
}

// The name under which the Windows library of this build publishes an export: the
// decorated name in 32-bit code; the plain name on x64, which has one calling convention
// and no decoration.
inline std::string publishedName(const char* decorated) {
#ifdef _WIN64
  return undecorated(decorated);
#else
  return decorated;
#endif
}

// The row published under this name in the Windows library of this build, or null.
inline const ExportRow* findPublished(const std::string& name) {
  for (const ExportRow& row : kExportTable) {
    if (publishedName(row.decorated) == name) return &row;
  }
  return nullptr;
}

}  // namespace vorlex::test
