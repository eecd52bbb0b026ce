// libvorlex32.so as a host loads it: the plain-named exports are found with dlsym and
// work, and nothing of the library's own C++ code is in its dynamic symbol table.
#ifndef _WIN32
#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "chars/codepage.h"
#include "export_table.h"

namespace vorlex::test {
namespace {

// Compares two views of the library: the ELF symbol table read as bytes from its file, and what
// dlsym returns once it is loaded. definedDynamicSymbols supplies the first as name and type
// pairs, and the fixture holds the second in handle_, opened once for the suite. The tests check
// names in both directions, then call exports through the pointers found. The library's mode word
// outlives a call, so the last test sets it back to 0.
struct DynamicSymbol {
  std::string name;
  unsigned type;
};

// The defined symbols of the library file's dynamic symbol table.
std::vector<DynamicSymbol> definedDynamicSymbols(const char* path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<char> image((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
  std::vector<DynamicSymbol> symbols;
  // A file that is too short or lacks the ELF magic gives an empty list, which the first test
  // rejects with ASSERT_FALSE.
  if (image.size() < sizeof(ElfW(Ehdr))) return symbols;
  const auto* header = reinterpret_cast<const ElfW(Ehdr)*>(image.data());
  if (std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0) return symbols;
  const auto* sections = reinterpret_cast<const ElfW(Shdr)*>(image.data() + header->e_shoff);
  for (unsigned i = 0; i < header->e_shnum; ++i) {
    if (sections[i].sh_type != SHT_DYNSYM) continue;
    // The sh_link of a dynamic symbol section is the index of its string table, and st_name is an
    // offset into that table.
    const char* strings = image.data() + sections[sections[i].sh_link].sh_offset;
    const auto* table = reinterpret_cast<const ElfW(Sym)*>(image.data() + sections[i].sh_offset);
    const std::size_t count = sections[i].sh_size / sizeof(ElfW(Sym));
    for (std::size_t k = 0; k < count; ++k) {
      // Undefined entries are imports from other libraries; a zero st_name marks a nameless entry,
      // such as the reserved first one.
      if (table[k].st_shndx == SHN_UNDEF || table[k].st_name == 0) continue;
      symbols.push_back(
          {strings + table[k].st_name, static_cast<unsigned>(ELF64_ST_TYPE(table[k].st_info))});
    }
  }
  return symbols;
}

std::string demangled(const std::string& name) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so the pointer frees it with std::free. A
  // name that is not mangled fails there and comes back unchanged.
  std::unique_ptr<char, void (*)(void*)> text(
      abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status), std::free);
  return status == 0 && text ? std::string(text.get()) : name;
}

class SharedLibrary : public ::testing::Test {
 protected:
  // RTLD_NOW makes an unresolved function fail here rather than at its first call.
  static void SetUpTestSuite() { handle_ = dlopen(VORLEX_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL); }
  static void TearDownTestSuite() {
    if (handle_) dlclose(handle_);
    handle_ = nullptr;
  }
  void SetUp() override { ASSERT_NE(handle_, nullptr) << dlerror(); }

  static void* handle_;
};

void* SharedLibrary::handle_ = nullptr;

TEST_F(SharedLibrary, EveryPlainNamedFunctionItDefinesIsAnExportFoundWithDlsym) {
  const std::vector<DynamicSymbol> symbols = definedDynamicSymbols(VORLEX_LIBRARY_FILE);
  ASSERT_FALSE(symbols.empty());
  for (const DynamicSymbol& s : symbols) {
    if (s.name.rfind("_Z", 0) == 0) continue;  // C++ names: next test
    EXPECT_EQ(s.type, static_cast<unsigned>(STT_FUNC)) << s.name;
    EXPECT_NE(findExport(s.name.c_str(), true), nullptr) << "not an export: " << s.name;
    EXPECT_NE(dlsym(handle_, s.name.c_str()), nullptr) << s.name;
  }
}

TEST_F(SharedLibrary, ModeAndCharacterExportsArePresent) {
  for (const char* name : {"xSet", "xSetor", "xReSet", "OutputMode", "LineMode", "sjis", "isbytes",
                           "jis", "xsjis", "xisbytes"}) {
    EXPECT_NE(dlsym(handle_, name), nullptr) << name;
  }
  for (const char* name : {"_xSet@4", "KInputMain", "Msg", "DllMain"}) {
    EXPECT_EQ(dlsym(handle_, name), nullptr) << name;
  }
}

TEST_F(SharedLibrary, NoSymbolOfTheLibrarysOwnCode) {
  for (const DynamicSymbol& s : definedDynamicSymbols(VORLEX_LIBRARY_FILE)) {
    // Searching the demangled text also catches standard templates instantiated with the library's
    // types, where "vorlex::" is not at the start.
    EXPECT_EQ(demangled(s.name).find("vorlex::"), std::string::npos) << demangled(s.name);
  }
  for (const char* mangled :
       {"_ZN6vorlex9_mbbtombcEj", "_ZN6vorlex10g_codePageE", "_ZN6vorlex9g_exportsE",
        "_ZNK6vorlex6MbChar10normalizedERKNS_10NormalizerE", "_ZN6vorlex10Normalizer8forFlagsEi"}) {
    EXPECT_EQ(dlsym(handle_, mangled), nullptr) << mangled;
  }
}

TEST_F(SharedLibrary, CallsThroughDlsymWork) {
  using IntExport = int32_t (*)(int32_t);
  using TextExport = uint16_t (*)(const char*);
  const auto xSetAt = reinterpret_cast<IntExport>(dlsym(handle_, "xSet"));
  const auto xsjisAt = reinterpret_cast<TextExport>(dlsym(handle_, "xsjis"));
  const auto sjisAt = reinterpret_cast<TextExport>(dlsym(handle_, "sjis"));
  ASSERT_TRUE(xSetAt && xsjisAt && sjisAt);
  // Only the low 16 bits come back: 0x12345 gives 0x2345.
  EXPECT_EQ(xSetAt(0x12345), 0x2345);
  EXPECT_EQ(xSetAt(0x20), 0x20);  // CF_TONARROW, in the library's own CompareFlags
  const char hiraganaA[] = "\x82\xA0";
  if (mbCodePage() == 932) {  // the library reads the same setting as this program
    EXPECT_EQ(sjisAt(hiraganaA), 0x82A0);
    // This relies on the 0x20 set above: xsjis folds the character to one byte, while sjis gives
    // both bytes, lead byte high.
    EXPECT_EQ(xsjisAt(hiraganaA), 0xB1);
  }
  EXPECT_EQ(xsjisAt(nullptr), 0xFFFF);
  EXPECT_EQ(xSetAt(0), 0);
}

}  // namespace
}  // namespace vorlex::test
#endif
