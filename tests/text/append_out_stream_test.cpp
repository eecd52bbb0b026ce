// AppendFile and AppendOutStream on real files: what the open creates and keeps, when the
// written bytes reach the file (at a flush, at the end, whole lines past the waiting
// limit), and the failed states of a file that did not open or that refuses bytes.
#include <gtest/gtest.h>

#include <string>

#include "platform/append_file.h"
#include "support/temp_folder.h"
#include "text/append_out_stream.h"

namespace vorlex::test {
namespace {

class AppendOutput : public ::testing::Test {
 protected:
  TempFolder folder_;
  const std::string name_ = folder_.path("out.txt");
};

TEST_F(AppendOutput, OpeningCreatesAMissingFileAndKeepsAnExistingOne) {
  {
    platform::AppendFile file(name_.c_str());
    ASSERT_TRUE(file.isOpen());
  }
  EXPECT_TRUE(fileExists(name_));
  EXPECT_EQ(readFile(name_), "");
  writeFile(name_, "kept\n");
  platform::AppendFile file(name_.c_str());
  ASSERT_TRUE(file.isOpen());
  EXPECT_TRUE(file.append("more\n", 5));
  EXPECT_TRUE(file.append("", 0));
  EXPECT_EQ(readFile(name_), "kept\nmore\n");
}

TEST_F(AppendOutput, WhatCannotBeOpenedLeavesTheStreamFailed) {
  for (const std::string& name : {std::string(), folder_.root(), folder_.path("missing/out.txt")}) {
    platform::AppendFile file(name.c_str());
    EXPECT_FALSE(file.isOpen()) << name;
    EXPECT_FALSE(file.append("x", 1)) << name;
    AppendOutStream out(file);
    EXPECT_TRUE(out.failed()) << name;
    EXPECT_FALSE(out.write("x", 1)) << name;
    EXPECT_FALSE(out.flush()) << name;
  }
  platform::AppendFile none(nullptr);
  EXPECT_FALSE(none.isOpen());
  EXPECT_FALSE(fileExists(folder_.path("missing/out.txt")));
}

TEST_F(AppendOutput, BytesWaitForTheFlushAndTheRestGoesAtTheEnd) {
  writeFile(name_, "earlier\n");
  {
    platform::AppendFile file(name_.c_str());
    AppendOutStream out(file);
    EXPECT_TRUE(out.write("    7 ", 6));
    EXPECT_TRUE(out.write("a hit", 5));
    EXPECT_TRUE(out.write("\n", 1));
    EXPECT_EQ(readFile(name_), "earlier\n");
    EXPECT_TRUE(out.flush());
    EXPECT_EQ(readFile(name_), "earlier\n    7 a hit\n");
    EXPECT_TRUE(out.flush());  // nothing waits: nothing is written
    out << "cut-out\r\n";
    out << "tail";
    EXPECT_EQ(readFile(name_), "earlier\n    7 a hit\n");
    EXPECT_TRUE(out.good());
  }
  EXPECT_EQ(readFile(name_), "earlier\n    7 a hit\ncut-out\r\ntail");
}

TEST_F(AppendOutput, AStreamNeverFlushedWritesWholeLinesPastTheWaitingLimit) {
  platform::AppendFile file(name_.c_str());
  AppendOutStream out(file);
  std::string all;
  const std::string line = std::string(99, 'x') + "\n";
  while (all.size() <= AppendOutStream::kWaitingLimit) {
    out.write(line.data(), 60);  // a line in two writes
    out.write(line.data() + 60, line.size() - 60);
    all += line;
  }
  const std::string written = readFile(name_);
  ASSERT_FALSE(written.empty());
  EXPECT_EQ(written.back(), '\n');
  EXPECT_EQ(written, all.substr(0, written.size()));
  EXPECT_GT(written.size() + 2 * line.size(), AppendOutStream::kWaitingLimit);
  out.write("part", 4);
  for (int i = 0; i < 10; ++i) out.write(line.data(), line.size());
  EXPECT_EQ(readFile(name_), written) << "less than the limit waits again";
  EXPECT_TRUE(out.flush());
  all += "part";
  for (int i = 0; i < 10; ++i) all += line;
  EXPECT_EQ(readFile(name_), all);

  // A line longer than the limit waits whole until its line feed.
  const std::string longLine(AppendOutStream::kWaitingLimit + 10, 'y');
  out.write(longLine.data(), longLine.size());
  out.write("y", 1);
  const std::size_t before = readFile(name_).size();
  out.write("\nz", 2);
  EXPECT_EQ(readFile(name_).size(), before + longLine.size() + 2);
}

#ifndef _WIN32
TEST_F(AppendOutput, AFullDeviceFailsTheFlush) {
  platform::AppendFile file("/dev/full");
  ASSERT_TRUE(file.isOpen());
  EXPECT_FALSE(file.append("x", 1));
  AppendOutStream out(file);
  EXPECT_TRUE(out.write("a hit\n", 6));
  EXPECT_FALSE(out.flush());
  EXPECT_TRUE(out.failed());
  EXPECT_FALSE(out.write("more", 4));
}
#endif

}  // namespace
}  // namespace vorlex::test
