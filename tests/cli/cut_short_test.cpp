// A file cut short by another process while the command searches it where it is mapped:
// the pages past its new end would raise SIGBUS and end the command. The lost bytes
// read as zeros instead, and the command names the file and exits 2.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "cli/cli_fixture.h"
#include "walk/file_system.h"

namespace vorlex::test {
namespace {

// Writes lines of "harbor" and a number to path, size bytes or a little more (a line at
// a time: the test's own memory stays small, as the other tests measure the memory of
// the programs it starts).
void writeHarborLines(const std::string& path, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  std::size_t written = 0;
  for (int i = 0; written < size; ++i) {
    const std::string line = "harbor " + std::to_string(i) + "\n";
    out << line;
    written += line.size();
  }
}

TEST(CutShort, AMappedFilesLostPagesReadAsZeros) {
  TempFolder temp;
  const std::string path = temp.path("big.txt");
  writeHarborLines(path, 4u << 20);
  int error = 0;
  std::unique_ptr<InputFile> file = InputFile::open(path, &error);
  ASSERT_TRUE(file);
  const uint64_t size = file->status().size;
  std::unique_ptr<MappedFile> mapped = MappedFile::map(*file, size);
  ASSERT_TRUE(mapped);
  EXPECT_FALSE(mapped->cutShort());
  ASSERT_EQ(truncate(path.c_str(), 8192), 0);
  const volatile char* bytes = mapped->data();
  EXPECT_EQ(bytes[0], 'h');          // the pages the file still has
  EXPECT_EQ(bytes[size - 1], '\0');  // without the guard: SIGBUS
  EXPECT_EQ(bytes[size / 2], '\0');
  EXPECT_TRUE(mapped->cutShort());
  mapped.reset();
  // The next mapping starts afresh.
  writeHarborLines(path, 2u << 20);
  file = InputFile::open(path, &error);
  mapped = MappedFile::map(*file, file->status().size);
  ASSERT_TRUE(mapped);
  EXPECT_FALSE(mapped->cutShort());
}

TEST(CutShort, TheCommandNamesAFileCutShortUnderItsSearch) {
  TempFolder temp;
  const std::string path = temp.path("big.txt");
  writeHarborLines(path, 16u << 20);
  const std::string errors = temp.path("errors.txt");
  // Every line is printed: with its standard output read no further, the command stops
  // in the middle of the file, where it has mapped it, until the file is cut short.
  const std::string command =
      std::string(VORLEX_CLI_PATH) + " harbor '" + path + "' 2>'" + errors + "'";
  FILE* out = popen(command.c_str(), "r");
  ASSERT_NE(out, nullptr);
  char first[4096];
  ASSERT_EQ(std::fread(first, 1, sizeof first, out), sizeof first);
  EXPECT_EQ(std::string(first, 9), "harbor 0\n");
  ASSERT_EQ(truncate(path.c_str(), 1u << 20), 0);
  // What was printed are lines the file held, whole.
  bool zeros = false;
  char last = first[sizeof first - 1];
  char chunk[1 << 16];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, out)) > 0;) {
    zeros = zeros || std::memchr(chunk, 0, n);
    last = chunk[n - 1];
  }
  EXPECT_FALSE(zeros);
  EXPECT_EQ(last, '\n');
  const int status = pclose(out);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 2);
  std::ifstream in(errors);
  const std::string message((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(message.find(path + ": the file was cut short while it was read"), std::string::npos)
      << message;
}

}  // namespace
}  // namespace vorlex::test
