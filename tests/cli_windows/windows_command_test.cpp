// vorlex.exe under Windows (run under Wine with a Japanese locale): the command line as
// UTF-16, file and folder names that the ANSI code page cannot hold or that hold a 0x5C
// trail byte, the device name nul, and terms in UTF-8 with --encoding utf-8.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/wide_text.h"
#include "support/windows_program.h"

namespace {

using vorlex::test::ProgramOutcome;

std::wstring widen(const std::string& utf8) { return vorlex::platform::toWide(utf8); }

std::string toCp932(const std::wstring& w) {
  const int n = WideCharToMultiByte(932, 0, w.data(), static_cast<int>(w.size()), nullptr, 0,
                                    nullptr, nullptr);
  std::string s(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(932, 0, w.data(), static_cast<int>(w.size()), &s[0], n, nullptr, nullptr);
  return s;
}

// Runs vorlex.exe with a UTF-16 command line (arguments quoted), in folder.
ProgramOutcome run(const std::wstring& folder, const std::wstring& arguments) {
  return vorlex::test::runWindowsProgram(VORLEX_CLI_PATH, arguments, folder);
}

void writeFile(const std::wstring& path, const std::string& bytes) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(h);
}

class WindowsCommand : public ::testing::Test {
 protected:
  WindowsCommand() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    folder_ = std::wstring(temp) + L"vorlex-cli-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder_.c_str(), nullptr);
  }
  ~WindowsCommand() override {
    for (const std::wstring& f : files_) DeleteFileW(f.c_str());
    for (auto it = folders_.rbegin(); it != folders_.rend(); ++it) RemoveDirectoryW(it->c_str());
    RemoveDirectoryW(folder_.c_str());
  }
  void file(const std::wstring& name, const std::string& bytes) {
    files_.push_back(folder_ + L"\\" + name);
    writeFile(files_.back(), bytes);
  }
  void folder(const std::wstring& name) {
    folders_.push_back(folder_ + L"\\" + name);
    CreateDirectoryW(folders_.back().c_str(), nullptr);
  }
  std::wstring folder_;
  std::vector<std::wstring> files_, folders_;
};

// 検索 (search) in CP932.
const std::string kSearchSjis = "\x8c\x9f\x8d\xf5";

TEST_F(WindowsCommand, NamesTheAnsiCodePageCannotHoldOrHoldA5CTrailByte) {
  const std::wstring japanese = widen("日本.txt");
  const std::wstring trail5c = widen("表示ソース.txt");  // 表 and ソ end in 0x5C
  const std::wstring korean = widen("한국.txt");         // no CP932 form at all
  file(japanese, "needle one\n" + kSearchSjis + " needle\n");
  file(trail5c, "needle\n");
  file(korean, "needle\n");
  ProgramOutcome r = run(folder_, L"-c needle " + japanese + L" " + trail5c);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, toCp932(japanese) + ":2\n" + toCp932(trail5c) + ":1\n");
  EXPECT_EQ(r.status, 0u);
  r = run(folder_, L"--encoding utf-8 -l needle " + korean);
  EXPECT_EQ(r.out, "한국.txt\n");
  EXPECT_EQ(r.status, 0u);
  // A words file of such a name.
  file(widen("語.txt"), "one\n");
  r = run(folder_, L"-f " + widen("語.txt") + L" " + japanese);
  EXPECT_EQ(r.out, "needle one\n");
}

TEST_F(WindowsCommand, FoldersOfJapaneseNames) {
  folder(widen("日本語フォルダ"));
  file(widen("日本語フォルダ\\表.txt"), kSearchSjis + "\n");
  const ProgramOutcome r = run(folder_, L"--encoding utf-8 -r 検索 .");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, ".\\日本語フォルダ\\表.txt:検索\n");
}

TEST_F(WindowsCommand, TermsInUtf8AndTheDeviceNul) {
  file(L"memo.txt", "first\n" + kSearchSjis + " engine\n");
  ProgramOutcome r = run(folder_, L"--encoding utf-8 -n " + widen("検索") + L" memo.txt");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "2:検索 engine\n");
  EXPECT_EQ(r.status, 0u);
  r = run(folder_, widen("検索") + L" memo.txt");  // printed in the ANSI code page
  EXPECT_EQ(r.out, kSearchSjis + " engine\n");
  r = run(folder_, L"needle nul");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 1u);
}

// --search-zip under Windows: gzip through the zlib linked in; Debian's mingw-w64 has no
// libbz2, liblzma or libzstd, so the other kinds are named as ones this build cannot read.
TEST_F(WindowsCommand, SearchZipReadsGzipAndNamesWhatItCannot) {
  // "検索 abc\n" in UTF-8, by gzip -n and by bzip2.
  const unsigned char gz[] = {0x1f, 0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x7b,
                              0xb6, 0x64, 0xce, 0xf3, 0x2d, 0x8b, 0x14, 0x12, 0x93, 0x92, 0xb9,
                              0x00, 0xf1, 0x45, 0xe3, 0x86, 0x0b, 0x00, 0x00, 0x00};
  const unsigned char bz2[] = {
      0x42, 0x5a, 0x68, 0x39, 0x31, 0x41, 0x59, 0x26, 0x53, 0x59, 0x1b, 0x3f, 0x50, 0x7f, 0x00,
      0x00, 0x04, 0xd1, 0x39, 0x00, 0x10, 0x40, 0x00, 0x38, 0x00, 0x00, 0x04, 0x14, 0x00, 0x04,
      0x00, 0x01, 0x80, 0x20, 0x00, 0x22, 0x03, 0x41, 0x90, 0x80, 0x69, 0xa6, 0x81, 0x94, 0x2f,
      0x78, 0xa2, 0xbc, 0x5d, 0xc9, 0x14, 0xe1, 0x42, 0x40, 0x6c, 0xfd, 0x41, 0xfc};
  file(L"w.txt.gz", std::string(reinterpret_cast<const char*>(gz), sizeof gz));
  file(L"w.txt.bz2", std::string(reinterpret_cast<const char*>(bz2), sizeof bz2));
  ProgramOutcome r = run(folder_, L"--encoding utf-8 --search-zip -n abc w.txt.gz");
  EXPECT_EQ(r.out, "1:\xE6\xA4\x9C\xE7\xB4\xA2 abc\n");
  EXPECT_EQ(r.status, 0u);
  r = run(folder_, L"--search-zip abc w.txt.bz2 w.txt.gz");
  EXPECT_EQ(r.out, "w.txt.gz:" + toCp932(widen("検索")) + " abc\n");
  // (messages go through the text mode of standard error: CR LF)
  EXPECT_EQ(r.err,
            "vorlex: w.txt.bz2: bzip2 data, which this build of vorlex cannot decompress\r\n");
  EXPECT_EQ(r.status, 2u);
}

// grep's options of byte offsets, tabs and zero-ended lines in vorlex.exe as in GNU grep
// 3.8; a words file's CR LF lines give terms without their CR, as grep reads a text
// file there; a zero byte after the first 64 KiB makes the file binary.
TEST_F(WindowsCommand, GrepOptionsAndWordsFilesOfCrLfLines) {
  file(L"ab.txt", "ab\ncd\n");
  ProgramOutcome r = run(folder_, L"-b -n -T d ab.txt");
  EXPECT_EQ(r.out, "2:3:\tcd\n");
  EXPECT_EQ(r.status, 0u);
  file(L"rec.dat", std::string("a\nb\0c\0", 6));
  r = run(folder_, L"-z c rec.dat");
  EXPECT_EQ(r.out, std::string("c\0", 2));
  file(L"words.txt", "abc\r\nxyz\r\n");
  file(L"m.txt", "x abc\nabcd\nnone\n");
  r = run(folder_, L"-c -f words.txt m.txt");
  EXPECT_EQ(r.out, "2\n");
  file(L"late.dat", std::string(65535, 'y') + std::string("\nx\0\n", 4));
  r = run(folder_, L"x late.dat");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "vorlex: late.dat: binary file matches\r\n");
  EXPECT_EQ(r.status, 0u);
  r = run(folder_, L"-I x late.dat");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 1u);
}

}  // namespace
