// Windows file sharing: the exports open their files so that other handles may keep them
// open for reading and writing, and they fail cleanly, changing nothing, when another
// handle has locked a file against them.
#ifdef _WIN32
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "exports/export_state.h"
#include "support/mode_words_cleared.h"
#include "support/temp_folder.h"
#include "vorlex32.h"

using namespace vorlex;
using namespace vorlex::test;

namespace {

// A handle held open by "another program" for the length of a test.
class OtherHandle {
 public:
  OtherHandle(const std::string& name, DWORD access, DWORD share)
      : handle_(CreateFileA(name.c_str(), access, share, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~OtherHandle() {
    if (ok()) CloseHandle(handle_);
  }
  OtherHandle(const OtherHandle&) = delete;
  OtherHandle& operator=(const OtherHandle&) = delete;

  bool ok() const { return handle_ != INVALID_HANDLE_VALUE; }
  bool append(const std::string& bytes) {
    DWORD written = 0;
    SetFilePointer(handle_, 0, nullptr, FILE_END);
    return WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
  }

 private:
  HANDLE handle_;
};

class SharingFaults : public ::testing::Test {
 protected:
  void SetUp() override { writeFile(input_, "hit one\nmiss\nhit two\n"); }

  TempFolder folder_;
  const std::string input_ = folder_.path("input.txt");
  const std::string output_ = folder_.path("output.txt");

 private:
  ModeWordsCleared modes_;
};

constexpr DWORD kShareReadWrite = FILE_SHARE_READ | FILE_SHARE_WRITE;

TEST_F(SharingFaults, AnInputHeldOpenForReadingIsSearched) {
  OtherHandle reader(input_, GENERIC_READ, kShareReadWrite);
  ASSERT_TRUE(reader.ok());
  const char* hits = xIncMult(input_.c_str(), "hit");
  ASSERT_NE(hits, nullptr);
  EXPECT_STREQ(hits, "hit one\nhit two\n");
  EXPECT_EQ(FileLinexIncMult(input_.c_str(), output_.c_str(), "two"), 1);
  EXPECT_EQ(readFile(output_), "hit two\n");
}

TEST_F(SharingFaults, AnInputOpenForWritingElsewhereIsSearchedAsItGrows) {
  OtherHandle writer(input_, GENERIC_WRITE, kShareReadWrite);
  ASSERT_TRUE(writer.ok());
  const char* hits = xIncMult(input_.c_str(), "hit");
  ASSERT_NE(hits, nullptr);
  EXPECT_STREQ(hits, "hit one\nhit two\n");
  ASSERT_TRUE(writer.append("hit three\n"));
  hits = xIncMult(input_.c_str(), "hit");
  ASSERT_NE(hits, nullptr);
  EXPECT_STREQ(hits, "hit one\nhit two\nhit three\n");
}

TEST_F(SharingFaults, AnOutputOpenForWritingElsewhereIsAppendedTo) {
  writeFile(output_, "earlier\n");
  OtherHandle writer(output_, GENERIC_WRITE, kShareReadWrite);
  ASSERT_TRUE(writer.ok());
  EXPECT_EQ(FileLinexIncMult(input_.c_str(), output_.c_str(), "hit"), 2);
  EXPECT_EQ(FoutputStr(output_.c_str(), "text\n"), 1);
  EXPECT_EQ(FoutputFormatStr(output_.c_str(), "%d\n", 42), 1);
  ASSERT_TRUE(writer.append("theirs\n"));
  EXPECT_EQ(readFile(output_), "earlier\nhit one\nhit two\ntext\n42\ntheirs\n");
  EXPECT_EQ(FileNoSize(output_.c_str()), 1);
  EXPECT_EQ(readFile(output_), "");
}

TEST_F(SharingFaults, AnInputLockedAgainstReadersIsNotOpened) {
  OtherHandle locker(input_, GENERIC_READ | GENERIC_WRITE, 0);
  ASSERT_TRUE(locker.ok());
  EXPECT_EQ(xIncMult(input_.c_str(), "hit"), nullptr);
  EXPECT_EQ(FileLinexIncMult(input_.c_str(), output_.c_str(), "hit"), 0);
  EXPECT_FALSE(fileExists(output_));
}

TEST_F(SharingFaults, AnOutputLockedAgainstWritersIsLeftAsItWas) {
  writeFile(output_, "earlier\n");
  OtherHandle reader(output_, GENERIC_READ, FILE_SHARE_READ);
  ASSERT_TRUE(reader.ok());
  EXPECT_EQ(FileLinexIncMult(input_.c_str(), output_.c_str(), "hit"), 0);
  EXPECT_EQ(FoutputStr(output_.c_str(), "text"), 0);
  EXPECT_EQ(FoutputFormatStr(output_.c_str(), "%d", 1), 0);
  EXPECT_EQ(FileNoSize(output_.c_str()), 0);
  EXPECT_EQ(readFile(output_), "earlier\n");
  // Reading is still allowed.
  const char* text = xIncMult(output_.c_str(), "earlier");
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "earlier\n");
}

TEST_F(SharingFaults, AFileInUseIsNotDeleted) {
  {
    OtherHandle reader(input_, GENERIC_READ, kShareReadWrite);
    ASSERT_TRUE(reader.ok());
    EXPECT_EQ(FileRemove(input_.c_str()), -1);
    EXPECT_TRUE(fileExists(input_));
  }
  EXPECT_EQ(FileRemove(input_.c_str()), 0);
  EXPECT_FALSE(fileExists(input_));
}

}  // namespace
#endif
