// FolderFiles: the files of a walk opened by their names inside their folders, from a
// descriptor of the folder kept while its files come, with what InputFile::open gives for
// the same paths: the same bytes and the same errors, and no descriptor left behind.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>

#include "support/temp_folder.h"
#include "walk/file_system.h"

namespace vorlex::test {
namespace {

// The bytes of an open input, or "(error N)" for a failed open.
std::string contentOf(std::unique_ptr<InputFile> file, int error) {
  if (!file) return "(error " + std::to_string(error) + ")";
  std::string text;
  char block[64];
  for (std::ptrdiff_t n; (n = file->read(block, sizeof block)) > 0;)
    text.append(block, static_cast<std::size_t>(n));
  return text;
}

std::string viaFolder(FolderFiles& folders, const std::string& path, std::size_t nameAt) {
  int error = 0;
  std::unique_ptr<InputFile> file = folders.open(path, nameAt, &error);
  return contentOf(std::move(file), error);
}

std::string whole(const std::string& path) {
  int error = 0;
  std::unique_ptr<InputFile> file = InputFile::open(path, &error);
  return contentOf(std::move(file), error);
}

TEST(FolderFiles, OpensWhatTheWholePathNames) {
  TempFolder t;
  std::filesystem::create_directories(t.path("a/b"));
  std::filesystem::create_directories(t.path("c"));
  t.write("a/b/one.txt", "one\n");
  t.write("a/b/two.txt", std::string(200, 'x'));
  t.write("c/three.txt", "three\n");
  t.write("c/notes", "a file where a folder is named\n");
  const std::string folderB = t.path("a/b") + "/", folderC = t.path("c") + "/";
  struct Case {
    std::string path;
    std::size_t nameAt;
  };
  const Case cases[] = {
      {folderB + "one.txt", folderB.size()},
      {folderB + "two.txt", folderB.size()},
      {folderB + "missing.txt", folderB.size()},           // ENOENT
      {folderC + "three.txt", folderC.size()},             // another folder
      {folderB + "one.txt", folderB.size()},               // back to the first
      {folderC + "notes/x", folderC.size() + 6},           // the folder is a file: ENOTDIR
      {t.path("gone") + "/x", t.path("gone").size() + 1},  // no such folder: ENOENT
      {folderC + "three.txt", 0},                          // opened as it is
      {folderB, folderB.size()},                           // no name after the folder
  };
  FolderFiles folders;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(viaFolder(folders, c.path, c.nameAt), whole(c.path));
  }
  EXPECT_EQ(viaFolder(folders, folderB + "one.txt", folderB.size()), "one\n");
  EXPECT_EQ(viaFolder(folders, folderB + "missing.txt", folderB.size()),
            "(error " + std::to_string(ENOENT) + ")");
}

#ifdef __linux__
std::size_t openDescriptors() {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

TEST(FolderFiles, KeepsOneFolderOpenAtATime) {
  TempFolder t;
  for (int i = 0; i < 40; ++i) {
    std::filesystem::create_directories(t.path("f" + std::to_string(i)));
    t.write("f" + std::to_string(i) + "/x", std::to_string(i));
  }
  const std::size_t before = openDescriptors();
  {
    FolderFiles folders;
    for (int round = 0; round < 2; ++round) {
      for (int i = 0; i < 40; ++i) {
        const std::string folder = t.path("f" + std::to_string(i)) + "/";
        EXPECT_EQ(viaFolder(folders, folder + "x", folder.size()), std::to_string(i));
      }
    }
    EXPECT_LE(openDescriptors(), before + 1);
  }
  EXPECT_EQ(openDescriptors(), before);
}
#endif

}  // namespace
}  // namespace vorlex::test
