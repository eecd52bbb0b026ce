// The export directory of the loaded vorlex32.dll (vorlex64.dll on x64): its internal name,
// every name at its ordinal, nothing else, as many exports as the module definition lists,
// and calls through the published names (decorated, with the standard calling convention,
// in 32-bit code; plain on x64).
#ifdef _WIN32
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "export_table.h"

namespace vorlex::test {
namespace {

// Checks the library's exports against two references: the module definition file, parsed as text,
// and the table behind findPublished. readExportDirectory walks the headers of the module as
// mapped in memory and returns names, ordinals and a count of used addresses. The fixture loads
// the module once for the suite, so mode words set by one test would reach the next, and the tests
// that call exports finish by setting them to 0. The last tests go from names to behaviour:
// results, and on 32-bit x86 the stack after a call.
struct ExportDirectory {
  std::string internalName;
  std::map<std::string, int> ordinalOfName;
  int addressesInUse = 0;  // entries of the address table that lead somewhere
};

ExportDirectory readExportDirectory(HMODULE module) {
  ExportDirectory result;
  // An HMODULE is the address where the module is mapped, so each relative address in the headers
  // needs only this base added. Bad signatures or a missing directory give an empty result, which
  // the tests then fail on.
  const auto* base = reinterpret_cast<const BYTE*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  if (dos->e_magic != IMAGE_DOS_SIGNATURE) return result;
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  if (nt->Signature != IMAGE_NT_SIGNATURE) return result;
  const IMAGE_DATA_DIRECTORY& entry =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  if (entry.VirtualAddress == 0) return result;
  const auto* dir = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + entry.VirtualAddress);
  result.internalName = reinterpret_cast<const char*>(base + dir->Name);
  const auto* names = reinterpret_cast<const DWORD*>(base + dir->AddressOfNames);
  const auto* ordinals = reinterpret_cast<const WORD*>(base + dir->AddressOfNameOrdinals);
  const auto* addresses = reinterpret_cast<const DWORD*>(base + dir->AddressOfFunctions);
  for (DWORD i = 0; i < dir->NumberOfNames; ++i) {
    const std::string name = reinterpret_cast<const char*>(base + names[i]);
    // The name ordinals table holds indexes into the address table, not final ordinals. With a
    // Base of 1, index 31 is ordinal 32.
    result.ordinalOfName[name] = static_cast<int>(dir->Base + ordinals[i]);
  }
  for (DWORD i = 0; i < dir->NumberOfFunctions; ++i) {
    // Unused ordinals leave zero entries. Counting the others reveals functions exported by
    // ordinal alone, which the loop over names cannot see.
    if (addresses[i] != 0) ++result.addressesInUse;
  }
  return result;
}

// The export lines of the module definition: published name to ordinal.
std::map<std::string, int> moduleDefinitionExports() {
  std::map<std::string, int> exports;
  std::ifstream def(VORLEX_DEF_FILE);
  EXPECT_TRUE(def) << VORLEX_DEF_FILE;
  std::string line;
  bool inExports = false;
  int previousOrdinal = 0;
  while (std::getline(def, line)) {
    // A carriage return left at the end would make the comparison with "EXPORTS" fail.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    if (line == "EXPORTS") {
      inExports = true;
      continue;
    }
    if (!inExports) continue;
    // "exported=internal @n", "internal @n == exported" or "name @n".
    std::istringstream fields(line);
    std::string mapping, at, alias, exported;
    // Fields the line does not have stay empty, so alias is "==" only in the second form.
    fields >> mapping >> at >> alias >> exported;
    // "_xSet@4=xSet @32" is cut at the equals sign and "xSet @32 == _xSet@4" takes the last field;
    // both give _xSet@4. Without an equals sign, find returns npos and substr keeps the whole
    // name.
    const std::string name = alias == "==" ? exported : mapping.substr(0, mapping.find('='));
    // A missing number becomes 0, which the next check rejects because previousOrdinal starts at
    // 0. The strict comparison rejects repeated ordinals too.
    const int ordinal = at.size() > 1 && at[0] == '@' ? std::stoi(at.substr(1)) : 0;
    EXPECT_GT(ordinal, previousOrdinal) << "lines sorted by ordinal: " << line;
    previousOrdinal = ordinal;
    exports[name] = ordinal;
  }
  return exports;
}

class LoadedLibrary : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { module_ = LoadLibraryA(VORLEX_LIBRARY_NAME); }
  static void TearDownTestSuite() {
    if (module_) FreeLibrary(module_);
    module_ = nullptr;
  }
  void SetUp() override { ASSERT_NE(module_, nullptr) << "LoadLibraryA: " << GetLastError(); }

  // The export whose decorated name is given, looked up under its published name.
  template <typename Function>
  static Function exported(const char* decorated) {
    // A name that is not exported gives a null pointer, so callers assert the result before using
    // it.
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(module_, publishedName(decorated).c_str())));
  }

  static HMODULE module_;
};

HMODULE LoadedLibrary::module_ = nullptr;

TEST_F(LoadedLibrary, InternalNameIsTheFileName) {
  EXPECT_EQ(readExportDirectory(module_).internalName, VORLEX_LIBRARY_NAME);
}

TEST_F(LoadedLibrary, EveryNameIsARowOfTheTableAtItsOrdinal) {
  const ExportDirectory dir = readExportDirectory(module_);
  ASSERT_FALSE(dir.ordinalOfName.empty());
  for (const auto& [name, ordinal] : dir.ordinalOfName) {
    const ExportRow* row = findPublished(name);
    ASSERT_NE(row, nullptr) << "extra export " << name;
    EXPECT_EQ(ordinal, row->ordinal) << name;
  }
}

TEST_F(LoadedLibrary, ExportsAreThoseOfTheModuleDefinition) {
  const std::map<std::string, int> def = moduleDefinitionExports();
  const ExportDirectory dir = readExportDirectory(module_);
  // Equal sizes here, together with each definition name being found below, mean that the two sets
  // of names are the same.
  EXPECT_EQ(dir.ordinalOfName.size(), def.size());
  EXPECT_EQ(dir.addressesInUse, static_cast<int>(def.size())) << "exports without a name";
  for (const auto& [name, ordinal] : def) {
    const ExportRow* row = findPublished(name);
    ASSERT_NE(row, nullptr) << "module definition line for " << name;
    EXPECT_EQ(ordinal, row->ordinal) << name;
    EXPECT_EQ(dir.ordinalOfName.count(name), 1u) << name;
  }
}

#ifdef VORLEX_EXPECT_ALL_EXPORTS
TEST_F(LoadedLibrary, AllThirtyFiveArePresent) {
  const ExportDirectory dir = readExportDirectory(module_);
  for (const ExportRow& row : kExportTable) {
    EXPECT_EQ(dir.ordinalOfName.count(publishedName(row.decorated)), 1u) << row.decorated;
  }
  EXPECT_EQ(dir.ordinalOfName.size(), kExportCount);
}
#endif

#ifdef _WIN64
TEST_F(LoadedLibrary, OnlyPlainNamesAreFound) {
  EXPECT_NE(GetProcAddress(module_, "xSet"), nullptr);
  // MAKEINTRESOURCEA makes GetProcAddress look up by ordinal. Equal addresses show that the name
  // and ordinal 32 lead to the same function.
  EXPECT_EQ(GetProcAddress(module_, "xSet"), GetProcAddress(module_, MAKEINTRESOURCEA(32)));
  EXPECT_EQ(GetProcAddress(module_, "KSelectionProc"),
            GetProcAddress(module_, MAKEINTRESOURCEA(1)));
  for (const char* other : {"_xSet@4", "xSet@4", "_xSet", "_sjis@4", "DllMain",
                            "?KSelectionProc@@YGJPAUHWND__@@IIJ@Z"}) {
    EXPECT_EQ(GetProcAddress(module_, other), nullptr) << other;
  }
}
#else
TEST_F(LoadedLibrary, OnlyDecoratedNamesAreFound) {
  EXPECT_NE(GetProcAddress(module_, "_xSet@4"), nullptr);
  EXPECT_EQ(GetProcAddress(module_, "_xSet@4"), GetProcAddress(module_, MAKEINTRESOURCEA(32)));
  // GetProcAddress matches names exactly, so the plain and half-decorated spellings must fail, as
  // must DllMain, which is not exported.
  for (const char* undecorated : {"xSet", "xSet@4", "_xSet", "sjis", "sjis@4", "DllMain"}) {
    EXPECT_EQ(GetProcAddress(module_, undecorated), nullptr) << undecorated;
  }
}
#endif

using IntExport = int32_t(__stdcall*)(int32_t);
using TextCodeExport = uint16_t(__stdcall*)(const char*);
using TextWidthExport = int32_t(__stdcall*)(const char*);

TEST_F(LoadedLibrary, CallsThroughPublishedNamesWork) {
  const auto xSetAt = exported<IntExport>("_xSet@4");
  const auto xReSetAt = exported<IntExport>("_xReSet@4");
  const auto lineModeAt = exported<IntExport>("_LineMode@4");
  const auto sjisAt = exported<TextCodeExport>("_sjis@4");
  const auto xsjisAt = exported<TextCodeExport>("_xsjis@4");
  const auto xisbytesAt = exported<TextWidthExport>("_xisbytes@4");
  ASSERT_TRUE(xSetAt && xReSetAt && lineModeAt && sjisAt && xsjisAt && xisbytesAt);
  EXPECT_EQ(xSetAt(0x12345), 0x2345);
  // Clearing no bits reads the word back, proving that the 16-bit value was stored and not merely
  // returned.
  EXPECT_EQ(xReSetAt(0), 0x2345);
  // The low 16 bits of 0x10000 are zero, so the mode stays off.
  EXPECT_EQ(lineModeAt(0x10000), 0);
  const char hiraganaA[] = "\x82\xA0";
  // The two bytes form one character only in code page 932, so other systems skip these checks.
  if (GetACP() == 932) {
    EXPECT_EQ(sjisAt(hiraganaA), 0x82A0);
    EXPECT_EQ(xSetAt(0x20), 0x20);  // CF_TONARROW, in the library's own CompareFlags
    // Needs the 0x20 set just above: the character folds to the single byte 0xB1, which is why its
    // width below is 1 and not 2.
    EXPECT_EQ(xsjisAt(hiraganaA), 0xB1);
    EXPECT_EQ(xisbytesAt(hiraganaA), 1);
  }
  EXPECT_EQ(sjisAt(nullptr), 0xFFFF);
  EXPECT_EQ(xSetAt(0), 0);
}

#ifdef __i386__
// Calls a one-argument export and reports how far the stack pointer moved: 0 when the
// callee removed its argument, as the standard convention wants; 4 when it left it.
uint32_t stackLeftBehind(FARPROC function, uint32_t argument, uint32_t* result) {
  uint32_t left, value;
  // Passing the argument in edx as both input and output tells the compiler that the call may
  // change that register.
  uint32_t scratch = argument;  // edx does not survive the call
  // The stack pointer is kept in esi, which the callee must preserve, and subtracted from after
  // the call. The push lowers it by 4: if the callee pops the argument the difference is 0,
  // otherwise 4. Restoring it from esi keeps the stack right either way. The function address sits
  // in ebx, so the push cannot shift the operand as it could one addressed from esp. The "memory"
  // clobber is there because the callee may read the caller's text and write its own data.
  asm volatile(
      "movl %%esp, %%esi\n\t"
      "pushl %[argument]\n\t"
      "call *%[function]\n\t"
      "movl %%esi, %%ecx\n\t"
      "subl %%esp, %%ecx\n\t"
      "movl %%esi, %%esp\n\t"
      : "=a"(value), "=c"(left), [argument] "+d"(scratch)
      : [function] "b"(function)
      : "esi", "memory", "cc");
  *result = value;
  return left;
}

TEST_F(LoadedLibrary, CalleesRemoveTheirArguments) {
  uint32_t result = 0;
  EXPECT_EQ(stackLeftBehind(GetProcAddress(module_, "_xSet@4"), 0x12345, &result), 0u);
  EXPECT_EQ(result, 0x2345u);
  EXPECT_EQ(stackLeftBehind(GetProcAddress(module_, "_OutputMode@4"), 0xFFFF, &result), 0u);
  // The 16-bit mode comes back sign-extended: 0xFFFF is -1, so all 32 bits are set.
  EXPECT_EQ(result, 0xFFFFFFFFu);
  const char letter[] = "A";
  EXPECT_EQ(stackLeftBehind(GetProcAddress(module_, "_sjis@4"),
                            static_cast<uint32_t>(reinterpret_cast<uintptr_t>(letter)), &result),
            0u);
  // sjis returns a uint16_t, so only the low half of eax is defined and the rest is masked off.
  EXPECT_EQ(result & 0xFFFF, 0x41u);
  // The module stays loaded for the whole suite, so both mode words are put back to 0.
  stackLeftBehind(GetProcAddress(module_, "_xSet@4"), 0, &result);
  stackLeftBehind(GetProcAddress(module_, "_OutputMode@4"), 0, &result);
}
#endif

}  // namespace
}  // namespace vorlex::test
#endif
