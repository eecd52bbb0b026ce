// FileNoSize, FileRemove, FoutputStr and FoutputFormatStr on real files: emptying,
// creating, appending in order, the formatted number, refused formats and bad names.
#include <gtest/gtest.h>

#include <string>

#include "temp_folder.h"
#include "vorlex32.h"

#ifdef _WIN32
#include <windows.h>
#endif

using FileExports = TempFolder;

TEST_F(FileExports, FileNoSizeEmptiesAnExistingFile) {
  const std::string name = path("result.txt");
  writeFile(name, "old contents\r\n");
  EXPECT_EQ(FileNoSize(name.c_str()), 1);
  EXPECT_TRUE(exists(name));
  EXPECT_EQ(readFile(name), "");
}

TEST_F(FileExports, FileNoSizeCreatesAMissingFile) {
  const std::string name = path("new.txt");
  EXPECT_EQ(FileNoSize(name.c_str()), 1);
  EXPECT_TRUE(exists(name));
  EXPECT_EQ(readFile(name), "");
}

TEST_F(FileExports, FileNoSizeFailsWithoutTheFolderOrAName) {
  EXPECT_EQ(FileNoSize(path("missing/new.txt").c_str()), 0);
  // The missing folder is not created on the way.
  EXPECT_FALSE(exists(path("missing")));
  EXPECT_EQ(FileNoSize(""), 0);
  EXPECT_EQ(FileNoSize(nullptr), 0);
}

TEST_F(FileExports, FileRemoveResults) {
  const std::string name = path("doomed.txt");
  writeFile(name, "x");
  // For FileRemove 0 is success and -1 failure, while the other exports tested here return 0 for
  // failure. A null name gives 0 as well, so 0 alone does not prove that a file was removed; a
  // second removal of the same name gives -1.
  EXPECT_EQ(FileRemove(nullptr), 0);
  EXPECT_EQ(FileRemove(name.c_str()), 0);
  EXPECT_FALSE(exists(name));
  EXPECT_EQ(FileRemove(name.c_str()), -1);
  EXPECT_EQ(FileRemove(""), -1);
}

TEST_F(FileExports, FoutputStrWithANullTextCreatesAnEmptyFile) {
  const std::string name = path("out.txt");
  // A null text counts as an empty one and succeeds, unlike a null name, which gives 0 below.
  EXPECT_EQ(FoutputStr(name.c_str(), nullptr), 1);
  EXPECT_TRUE(exists(name));
  EXPECT_EQ(readFile(name), "");
}

TEST_F(FileExports, FoutputStrAppendsInOrderWithNothingBetween) {
  const std::string name = path("out.txt");
  writeFile(name, "kept\n");
  EXPECT_EQ(FoutputStr(name.c_str(), "first\r\n"), 1);
  EXPECT_EQ(FoutputStr(name.c_str(), ""), 1);
  EXPECT_EQ(FoutputStr(name.c_str(), "\x82\xa0second\n"), 1);
  // The bytes come out exactly as given, \r\n and a bare \n side by side, so the write must not
  // translate line ends as a text-mode stream on Windows does.
  EXPECT_EQ(readFile(name), "kept\nfirst\r\n\x82\xa0second\n");
}

TEST_F(FileExports, FoutputStrFailsWithoutTheFolderOrAName) {
  EXPECT_EQ(FoutputStr(path("missing/out.txt").c_str(), "x"), 0);
  EXPECT_EQ(FoutputStr("", "x"), 0);
  EXPECT_EQ(FoutputStr(nullptr, "x"), 0);
}

TEST_F(FileExports, FoutputFormatStrAppendsTheFormattedNumber) {
  const std::string name = path("out.txt");
  EXPECT_EQ(FoutputFormatStr(name.c_str(), "%d", 42), 1);
  EXPECT_EQ(readFile(name), "42");
  EXPECT_EQ(FoutputFormatStr(name.c_str(), " [%-#6x]\r\n", 255), 1);
  // The width 6 counts the digits without the 0x: ff takes two places and four spaces follow. C's
  // printf counts the prefix too and would leave two spaces.
  EXPECT_EQ(readFile(name), "42 [0xff    ]\r\n");
}

TEST_F(FileExports, FoutputFormatStrWithTheEmptyFormatOnlyCreatesTheFile) {
  const std::string name = path("out.txt");
  EXPECT_EQ(FoutputFormatStr(name.c_str(), "", 42), 1);
  EXPECT_TRUE(exists(name));
  EXPECT_EQ(FoutputFormatStr(name.c_str(), "", 42), 1);
  EXPECT_EQ(readFile(name), "");
}

// The text written ends at the first zero byte, which a %c of 0 leaves in the result.
TEST_F(FileExports, FoutputFormatStrStopsAtAZeroCharacter) {
  const std::string name = path("out.txt");
  EXPECT_EQ(FoutputFormatStr(name.c_str(), "a%cb", 0), 1);
  EXPECT_EQ(readFile(name), "a");
}

TEST_F(FileExports, FoutputFormatStrKeepsAtMost1023Bytes) {
  const std::string name = path("out.txt");
  const std::string format = std::string(1020, 'a') + "%d";
  // The full text would be 1020 + 6 = 1026 bytes; the cut at 1023 leaves -12 of -12345, and the
  // call still returns 1.
  EXPECT_EQ(FoutputFormatStr(name.c_str(), format.c_str(), -12345), 1);
  EXPECT_EQ(readFile(name), std::string(1020, 'a') + "-12");
}

TEST_F(FileExports, FoutputFormatStrRefusesOtherFormatsWithoutTouchingTheFile) {
  const std::string name = path("out.txt");
  // Refused are conversions that would take the number for a pointer, a second conversion and a
  // null format. The refusal comes before the file is created, so none exists after the loop.
  for (const char* format :
       {"%s", "%d and %d", "%n", "%S", "%p", static_cast<const char*>(nullptr)}) {
    EXPECT_EQ(FoutputFormatStr(name.c_str(), format, 42), 0) << (format ? format : "null");
  }
  EXPECT_FALSE(exists(name));
  writeFile(name, "kept");
  // %x alone would be accepted, but one bad conversion refuses the whole format, and nothing is
  // written for the part before it.
  EXPECT_EQ(FoutputFormatStr(name.c_str(), "%x%s", 42), 0);
  EXPECT_EQ(readFile(name), "kept");
}

TEST_F(FileExports, FoutputFormatStrFailsWithoutTheFolder) {
  EXPECT_EQ(FoutputFormatStr(path("missing/out.txt").c_str(), "%d", 1), 0);
}

#ifdef _WIN32
// Another handle that shares reading and writing does not stop any of the exports, and
// each export has closed its own handle by the time it returns.
TEST_F(FileExports, OtherHandlesMayKeepTheFileOpen) {
  const std::string name = path("shared.txt");
  writeFile(name, "start");
  HANDLE other =
      CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  EXPECT_EQ(FileNoSize(name.c_str()), 1);
  EXPECT_EQ(FoutputStr(name.c_str(), "text"), 1);
  EXPECT_EQ(FoutputFormatStr(name.c_str(), "%u", 7), 1);
  EXPECT_EQ(FileRemove(name.c_str()), -1);  // the other handle does not share deletion
  CloseHandle(other);
  // FileNoSize emptied the file under the open handle, so start is gone and the two later texts
  // follow each other.
  EXPECT_EQ(readFile(name), "text7");
  EXPECT_EQ(FileRemove(name.c_str()), 0);
}

TEST_F(FileExports, ALockedFileRefusesWriting) {
  const std::string name = path("locked.txt");
  writeFile(name, "locked");
  HANDLE locker = CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(locker, INVALID_HANDLE_VALUE);
  // The open handle shares reading only, so Windows refuses an open for writing. The refusal has
  // to come before any truncation, as the contents checked at the end show.
  EXPECT_EQ(FileNoSize(name.c_str()), 0);
  EXPECT_EQ(FoutputStr(name.c_str(), "x"), 0);
  CloseHandle(locker);
  EXPECT_EQ(readFile(name), "locked");
}
#else
// A write the device refuses counts, even when it would only show at the close.
TEST(FileExportsOnDevices, AFullDeviceFailsTheWrite) {
  EXPECT_EQ(FoutputStr("/dev/full", "x"), 0);
  EXPECT_EQ(FoutputFormatStr("/dev/full", "%d", 42), 0);
  // /dev/full refuses bytes, but an empty text has none to write, so the call succeeds.
  EXPECT_EQ(FoutputStr("/dev/full", ""), 1);
}
#endif
