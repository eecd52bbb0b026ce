// A fresh folder under the system's temporary folder for the files of one test, removed
// with everything in it at the end, and whole-file helpers for checking what is on disk.
#pragma once

#include <string>

namespace vorlex::test {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // A path inside the folder (the file need not exist).
  std::string path(const std::string& name) const;
  // Writes a fixture file into the folder and answers its path.
  std::string write(const std::string& name, const std::string& bytes) const;
  const std::string& root() const { return root_; }

 private:
  std::string root_;
};

bool fileExists(const std::string& path);
bool folderExists(const std::string& path);
// The whole content, or the empty text when the file cannot be read.
std::string readFile(const std::string& path);
// Creates or replaces the file with bytes.
void writeFile(const std::string& path, const std::string& bytes);

}  // namespace vorlex::test
