// File names longer than MAX_PATH (260) on Windows: every export that takes a file name
// accepts them alike, given whole or relative to a current folder whose name makes them
// long, so a file that one export made the others can read, empty and delete. The file
// is checked through the "\\?\" form of its name.
#ifdef _WIN32
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "support/mode_words_cleared.h"
#include "support/temp_folder.h"
#include "vorlex32.h"

namespace vorlex::test {
namespace {

// The "\\?\" form of an absolute name in the ANSI code page.
std::wstring longForm(const std::string& absolute) {
  const int n = MultiByteToWideChar(CP_ACP, 0, absolute.c_str(), -1, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n > 0 ? n : 1), L'\0');
  MultiByteToWideChar(CP_ACP, 0, absolute.c_str(), -1, &wide[0], n);
  wide.resize(wide.size() - 1);
  return L"\\\\?\\" + wide;
}

bool existsLong(const std::string& absolute) {
  return GetFileAttributesW(longForm(absolute).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The whole file, or "(missing)".
std::string readLong(const std::string& absolute) {
  const HANDLE h =
      CreateFileW(longForm(absolute).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return "(missing)";
  std::string bytes;
  char chunk[4096];
  DWORD got = 0;
  while (ReadFile(h, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.append(chunk, got);
  CloseHandle(h);
  return bytes;
}

class LongPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder name short enough for CreateDirectoryA, and a file name that takes the
    // whole past MAX_PATH.
    ASSERT_TRUE(CreateDirectoryA(folderName_.c_str(), nullptr)) << folderName_;
    ASSERT_GT(fileName_.size(), 260u);
    ASSERT_LT(fileName_.size(), 296u);
    input_ = folder_.write("input.txt", "hit one\nmiss\nhit two\n");
  }
  void TearDown() override {
    DeleteFileW(longForm(fileName_).c_str());
    RemoveDirectoryA(folderName_.c_str());
  }

  // Each export on name, which stands for the file at absolute.
  void everyExportOn(const std::string& name, const std::string& absolute) {
    EXPECT_EQ(FoutputStr(name.c_str(), "first\n"), 1);
    EXPECT_EQ(FoutputFormatStr(name.c_str(), "%d\n", 42), 1);
    EXPECT_EQ(FileLinexIncMult(input_.c_str(), name.c_str(), "hit"), 2);
    EXPECT_EQ(readLong(absolute), "first\n42\nhit one\nhit two\n");
    const char* hits = xIncMult(name.c_str(), "hit");
    ASSERT_NE(hits, nullptr);
    EXPECT_STREQ(hits, "hit one\nhit two\n");
    EXPECT_EQ(FileLinexIncMult(name.c_str(), name.c_str(), "42"), 1);
    EXPECT_EQ(readLong(absolute), "first\n42\nhit one\nhit two\n42\n");
    EXPECT_EQ(FileNoSize(name.c_str()), 1);
    EXPECT_EQ(readLong(absolute), "");
    EXPECT_EQ(FileRemove(name.c_str()), 0);
    EXPECT_FALSE(existsLong(absolute));
    EXPECT_EQ(FileRemove(name.c_str()), -1);
    EXPECT_EQ(FileNoSize(name.c_str()), 1) << "makes the file again";
    EXPECT_TRUE(existsLong(absolute));
    EXPECT_EQ(FileRemove(name.c_str()), 0);
  }

  TempFolder folder_;
  ModeWordsCleared modes_;
  const std::string folderName_ = folder_.path(std::string(150, 'd'));
  const std::string leaf_ = std::string(80, 'f') + ".txt";
  const std::string fileName_ = folderName_ + "\\" + leaf_;
  std::string input_;
};

TEST_F(LongPaths, AWholeNameWorksForEveryExport) { everyExportOn(fileName_, fileName_); }

TEST_F(LongPaths, ANameWithDotsAndForwardSlashesIsResolvedFirst) {
  const std::string roundabout = folderName_ + "\\..\\" + std::string(150, 'd') + "/./" + leaf_;
  everyExportOn(roundabout, fileName_);
}

TEST_F(LongPaths, ANameRelativeToTheCurrentFolderIsMadeWholeFirst) {
  char saved[MAX_PATH];
  ASSERT_GT(GetCurrentDirectoryA(MAX_PATH, saved), 0u);
  ASSERT_TRUE(SetCurrentDirectoryA(folderName_.c_str()));
  everyExportOn(leaf_, fileName_);
  EXPECT_TRUE(SetCurrentDirectoryA(saved));
}

TEST_F(LongPaths, AMissingFolderInALongNameIsRefusedCleanly) {
  const std::string missing = folderName_ + "\\missing\\" + leaf_;
  EXPECT_EQ(FoutputStr(missing.c_str(), "x"), 0);
  EXPECT_EQ(FileNoSize(missing.c_str()), 0);
  EXPECT_EQ(FileLinexIncMult(input_.c_str(), missing.c_str(), "hit"), 0);
  EXPECT_EQ(xIncMult(missing.c_str(), "hit"), nullptr);
  EXPECT_EQ(FileRemove(missing.c_str()), -1);
}

}  // namespace
}  // namespace vorlex::test
#endif
