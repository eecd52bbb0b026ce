// A test fixture with a fresh folder for its files, removed with everything in it when the
// test ends, and small helpers to make and read the files in it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_folder.h"

class TempFolder : public ::testing::Test {
 protected:
  // The name of a file in the folder, as the exports take it.
  std::string path(const std::string& name) const { return folder_.path(name); }

  static void writeFile(const std::string& name, const std::string& bytes) {
    vorlex::test::writeFile(name, bytes);
  }
  static std::string readFile(const std::string& name) { return vorlex::test::readFile(name); }
  static bool exists(const std::string& name) { return std::filesystem::exists(name); }

 private:
  vorlex::test::TempFolder folder_;
};
