// --search-zip: files compressed by gzip, bzip2, xz and zstd (the compressors' own
// programs make the fixtures) are searched for what they hold, in its own encoding;
// streams one after another are read on; a corrupt or cut file is one message naming
// it while the search goes on and ends with status 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"

namespace vorlex::test {
namespace {

struct Format {
  const char* name;
  const char* extension;
  std::vector<std::string> compress;  // reads standard input, writes standard output
};

// In the order of their names' extensions, as a folder lists them.
const Format kFormats[] = {
    {"bzip2", ".bz2", {"bzip2", "-c"}},
    {"gzip", ".gz", {"gzip", "-c"}},
    {"xz", ".xz", {"xz", "-c"}},
    {"zstd", ".zst", {"zstd", "-q", "-c"}},
};

class SearchZip : public ::testing::Test {
 protected:
  std::string compressed(const Format& f, const std::string& bytes) {
    RunSetting in;
    in.input = bytes;
    const CommandResult r = runProgram(
        f.compress[0], std::vector<std::string>(f.compress.begin() + 1, f.compress.end()), in);
    EXPECT_EQ(r.status, 0) << f.name << ": " << r.err;
    return r.out;
  }
  // Writes bytes compressed by f as name + its extension; the file's name.
  std::string write(const Format& f, const std::string& name, const std::string& bytes) {
    const std::string file = name + f.extension;
    temp_.write(file, compressed(f, bytes));
    return file;
  }
  CommandResult run(const std::vector<std::string>& args, const std::string& input = "") {
    RunSetting in;
    in.folder = temp_.root();
    in.input = input;
    return runCommand(args, in);
  }
  TempFolder temp_;
};

TEST_F(SearchZip, EachFormatInEachEncoding) {
  const std::string text = "一行目\n検索の行 abc\n最後\n";
  for (const Format& f : kFormats) {
    SCOPED_TRACE(f.name);
    const std::vector<std::string> files = {
        write(f, "cp932.txt", sjis(text)),
        write(f, "utf8.txt", text),
        write(f, "utf16.txt", "\xFF\xFE" + encodeAs(text, "UTF-16LE")),
    };
    for (const std::string& file : files) {
      const CommandResult r = run({"--search-zip", "-n", "-H", "検索", file});
      EXPECT_EQ(r.out, file + ":2:検索の行 abc\n") << file;
      EXPECT_EQ(r.err, "");
      EXPECT_EQ(r.status, 0);
    }
    // Told by its bytes, not its name: standard input too.
    EXPECT_EQ(run({"--search-zip", "-c", "検索"}, compressed(f, sjis(text))).out, "1\n");
    // Streams one after another.
    temp_.write("two" + std::string(f.extension),
                compressed(f, sjis("検索 1\n")) + compressed(f, sjis("検索 2\n")));
    EXPECT_EQ(run({"--search-zip", "検索", "two" + std::string(f.extension)}).out,
              "検索 1\n検索 2\n");
  }
}

TEST_F(SearchZip, LongFilesAndTrees) {
  std::filesystem::create_directories(temp_.path("tree/sub"));
  std::string text;
  for (int i = 0; i < 200000; ++i)
    text += "行 " + std::to_string(i) + (i % 1000 == 7 ? " 検索\n" : "\n");
  for (const Format& f : kFormats) {
    SCOPED_TRACE(f.name);
    write(f, "tree/long.txt", sjis(text));
    write(f, "tree/sub/short.txt", sjis("検索\n"));
    write(f, "tree/sub/zero.bin", std::string("検索\0\n", 8));  // binary once decompressed
  }
  temp_.write("tree/plain.txt", sjis("検索\n"));
  const CommandResult r = run({"-r", "-c", "--search-zip", "検索", "tree"});
  std::string want;
  for (const Format& f : kFormats) want += "tree/long.txt" + std::string(f.extension) + ":200\n";
  want += "tree/plain.txt:1\n";
  for (const Format& f : kFormats) want += "tree/sub/short.txt" + std::string(f.extension) + ":1\n";
  EXPECT_EQ(r.out, want);
  EXPECT_EQ(r.status, 0);
  // -j1 walks alike; without the option only the plain file is searched.
  EXPECT_EQ(run({"-r", "-c", "--search-zip", "-j1", "検索", "tree"}).out, want);
  const std::string plain = run({"-r", "-l", "検索", "tree"}).out;
  EXPECT_NE(plain.find("tree/plain.txt\n"), std::string::npos);
  EXPECT_EQ(plain.find("long.txt"), std::string::npos);
}

TEST_F(SearchZip, CorruptFilesAreOneMessageEachAndTheSearchGoesOn) {
  const std::string text = sjis("検索 前\n" + std::string(20000, 'x') + "\n検索 後\n");
  std::vector<std::string> names;
  for (const Format& f : kFormats) {
    const std::string whole = compressed(f, text);
    // Cut short, and with its middle overwritten.
    const std::string cut = "cut" + std::string(f.extension);
    temp_.write(cut, whole.substr(0, whole.size() / 2));
    std::string broken = whole;
    for (std::size_t i = 12; i + 12 < broken.size(); ++i) broken[i] = static_cast<char>(i * 7);
    const std::string bad = "bad" + std::string(f.extension);
    temp_.write(bad, broken);
    names.push_back(cut);
    names.push_back(bad);
  }
  temp_.write("good.txt", sjis("検索\n"));
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const CommandResult r = run({"--search-zip", "-c", "検索", name, "good.txt"});
    EXPECT_EQ(r.status, 2);
    // One line naming the file; the next file is still searched.
    EXPECT_EQ(r.err.rfind("vorlex: " + name + ": ", 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(" data"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("good.txt:1\n"), std::string::npos) << r.out;
  }
  // In a tree as well.
  const CommandResult tree = run({"-r", "-l", "--search-zip", "検索", "."});
  EXPECT_EQ(tree.status, 2);
  EXPECT_NE(tree.out.find("good.txt"), std::string::npos);
}

}  // namespace
}  // namespace vorlex::test
