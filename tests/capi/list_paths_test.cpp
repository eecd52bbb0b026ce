// vorlex_list_paths: the files of a walk without their search, exactly those (and the
// problems) vorlex_search_paths meets under the same options, in the same order; stopping;
// bad arguments.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "capi_run.h"
#include "support/temp_folder.h"

namespace vorlex::test {
namespace {

// "file PATH", "error PATH ERRNO" and "loop PATH" lines, with '/' between names.
struct Log {
  std::string text;
  // Zero means never stop.
  std::size_t stopAfter = 0;
  // Counted only while stopAfter is set, since the && in logEvent skips the increment otherwise.
  std::size_t files = 0;
};

// Takes its argument by value, so the caller's path stays as it was; off Windows it comes back
// unchanged.
std::string slashed(std::string path) {
#ifdef _WIN32
  for (char& c : path)
    if (c == '\\') c = '/';
#endif
  return path;
}

// Serves both the listing and the search: a listed file and a begun file give the same "file"
// line, so the two logs can be compared as plain text. The context must point to a Log, as it is
// dereferenced on every event.
int logEvent(void* context, const vorlex_file_event* e) {
  Log& log = *static_cast<Log*>(context);
  const std::string path = slashed(e->path);
  switch (e->kind) {
    case VORLEX_FILE_LISTED:
      EXPECT_EQ(e->status, VORLEX_OK);
      EXPECT_EQ(e->stats, nullptr);
      log.text += "file " + path + "\n";
      // The line is logged before the stop is decided, so the file that stops the walk is in the
      // log. With stopAfter 2 the first file returns 0 and the second returns 1.
      return log.stopAfter && ++log.files == log.stopAfter;
    case VORLEX_FILE_BEGIN: log.text += "file " + path + "\n"; break;
    case VORLEX_FILE_ERROR:
      log.text += "error " + path + " " + std::to_string(e->os_error) + "\n";
      break;
    case VORLEX_FILE_LOOP: log.text += "loop " + path + "\n"; break;
    // The search also sends events with no counterpart in a listing, such as a file's end; they
    // leave no line.
    default: break;
  }
  return 0;
}

struct Listing {
  vorlex_status status;
  std::string log;
};

// The result borrows the arrays of globs and dirs, so both vectors must outlive the call that uses
// the options.
vorlex_walk_options optionsOf(uint32_t flags, const std::vector<vorlex_file_glob>& globs,
                              const std::vector<const char*>& dirs) {
  vorlex_walk_options o{};
  o.flags = flags;
  o.globs = globs.data();
  o.glob_count = globs.size();
  o.exclude_dirs = dirs.data();
  o.exclude_dir_count = dirs.size();
  return o;
}

Listing listed(const std::vector<std::string>& paths, uint32_t flags,
               const std::vector<vorlex_file_glob>& globs = {},
               const std::vector<const char*>& dirs = {}, std::size_t stopAfter = 0) {
  // These pointers borrow from paths, which must stay unchanged until the walk returns.
  std::vector<const char*> names;
  for (const std::string& p : paths) names.push_back(p.c_str());
  const vorlex_walk_options o = optionsOf(flags, globs, dirs);
  Log log;
  log.stopAfter = stopAfter;
  const vorlex_status status = vorlex_list_paths(names.data(), names.size(), &o, logEvent, &log);
  return {status, log.text};
}

// The files vorlex_search_paths opens (every file's begin, by a searcher that finds
// nothing) and the problems it meets.
Listing searched(const std::vector<std::string>& paths, uint32_t flags,
                 const std::vector<vorlex_file_glob>& globs = {},
                 const std::vector<const char*>& dirs = {}) {
  std::vector<const char*> names;
  for (const std::string& p : paths) names.push_back(p.c_str());
  // Without this flag a file with no hits has no begin event, and since this searcher finds
  // nothing the log would lack every file.
  vorlex_walk_options o = optionsOf(flags | VORLEX_WALK_EVERY_FILE, globs, dirs);
  o.threads = 1;
  vorlex_searcher* made = nullptr;
  EXPECT_EQ(vorlex_searcher_create_utf8("never there", 11, 0, 0, &made), VORLEX_OK);
  SearcherPtr searcher(made);
  Log log;
  const vorlex_status status =
      vorlex_search_paths(made, names.data(), names.size(), &o, logEvent, nullptr, &log, nullptr);
  return {status, log.text};
}

class ListPaths : public ::testing::Test {
 protected:
  // Creates the parent folders first, so files can be put in any order.
  void put(const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(temp_.path(name)).parent_path());
    temp_.write(name, bytes);
  }
  ListPaths() {
    put("t/a.txt", "a\n");
    put("t/.hidden.txt", "hidden\n");
    put("t/.hid/in.txt", "in a hidden folder\n");
    // The length is given because a string built from the literal alone would end at the zero
    // byte: three letters, the zero and the line feed make 5.
    put("t/b/bin.dat", std::string("bin\0\n", 5));
    put("t/b/c.txt", "c\n");
    put("t/b/d.md", "d\n");
    put("t/utf16.txt", std::string("\xFF\xFEx\0\n\0", 6));  // zero bytes, but text
    put("t/z.txt", "z\n");
#ifndef _WIN32
    // A link that leads nowhere, one to a file, and one to a folder above it (a loop
    // when links are followed).
    symlink("nowhere", temp_.path("t/broken").c_str());
    symlink("a.txt", temp_.path("t/link.txt").c_str());
    // The target is resolved from the link's own folder, t/b, so it leads to t.
    symlink("..", temp_.path("t/b/up").c_str());
#endif
    // Kept with '/' so that expected lines can be built by appending names to it.
    tree_ = slashed(temp_.path("t"));
  }
  TempFolder temp_;
  std::string tree_;
};

TEST_F(ListPaths, TheFilesTheSearchOfTheSamePathsOpens) {
  const std::string t = tree_;
  // Written out in full, because comparing the two calls with each other would miss a mistake they
  // share. The hidden entries, bin.dat and the links are absent; utf16.txt is present despite its
  // zero bytes.
  EXPECT_EQ(listed({t}, VORLEX_WALK_RECURSIVE).log, "file " + t + "/a.txt\nfile " + t +
                                                        "/b/c.txt\nfile " + t + "/b/d.md\nfile " +
                                                        t + "/utf16.txt\nfile " + t + "/z.txt\n");
  struct Case {
    const char* name;
    std::vector<std::string> paths;
    uint32_t flags;
    std::vector<vorlex_file_glob> globs;
    std::vector<const char*> dirs;
  };
  // In the globs case c.txt matches both globs and the last one drops it, while a.txt matches only
  // the first and stays.
  const Case cases[] = {
      {"recursive", {t}, VORLEX_WALK_RECURSIVE, {}, {}},
      {"hidden", {t}, VORLEX_WALK_RECURSIVE | VORLEX_WALK_HIDDEN, {}, {}},
      {"binary files", {t}, VORLEX_WALK_RECURSIVE | VORLEX_WALK_BINARY_FILES, {}, {}},
      {"links followed", {t}, VORLEX_WALK_RECURSIVE | VORLEX_WALK_FOLLOW_LINKS, {}, {}},
      {"globs", {t}, VORLEX_WALK_RECURSIVE, {{"*.txt", 1}, {"c*", 0}}, {}},
      {"excluded folder", {t}, VORLEX_WALK_RECURSIVE, {}, {"b"}},
      {"paths given", {t + "/b/bin.dat", t + "/missing.txt", t + "/z.txt"}, 0, {}, {}},
      {"a tree and a file", {t + "/b", t + "/a.txt"}, VORLEX_WALK_RECURSIVE, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Listing list = listed(c.paths, c.flags, c.globs, c.dirs);
    const Listing search = searched(c.paths, c.flags, c.globs, c.dirs);
    // A path given that cannot be opened is the search's problem, not the listing's.
    std::string expected = search.log;
    const std::string missing = "error " + t + "/missing.txt " + std::to_string(ENOENT) + "\n";
    const std::size_t at = expected.find(missing);
    // Only the case that names missing.txt has this line; the other logs are compared as they are.
    if (at != std::string::npos)
      expected.replace(at, missing.size(), "file " + t + "/missing.txt\n");
    EXPECT_EQ(list.log, expected);
    // Tested after the replacement, so missing.txt no longer counts as an error and that listing
    // must return VORLEX_OK. A loop line alone does not change the status either.
    EXPECT_EQ(list.status == VORLEX_OK, expected.find("error ") == std::string::npos) << list.log;
  }
#ifndef _WIN32
  // The loop above proves only that both logs agree; these checks make sure the broken link and
  // the loop really turn up.
  const Listing followed = listed({t}, VORLEX_WALK_RECURSIVE | VORLEX_WALK_FOLLOW_LINKS);
  // One link that cannot be opened decides the status, yet the other files are still listed.
  EXPECT_EQ(followed.status, VORLEX_E_OPEN);
  EXPECT_NE(followed.log.find("error " + t + "/broken " + std::to_string(ENOENT) + "\n"),
            std::string::npos);
  EXPECT_NE(followed.log.find("loop " + t + "/b/up\n"), std::string::npos);
  EXPECT_NE(followed.log.find("file " + t + "/link.txt\n"), std::string::npos);
#endif
}

TEST_F(ListPaths, StopsWhenAskedAndRefusesBadArguments) {
  const Listing all = listed({tree_}, VORLEX_WALK_RECURSIVE);
  const Listing two = listed({tree_}, VORLEX_WALK_RECURSIVE, {}, {}, 2);
  EXPECT_EQ(two.status, VORLEX_STOPPED);
  // The stopped log must be the beginning of the full one. An empty log would pass this too, hence
  // the count of exactly two lines below.
  EXPECT_EQ(two.log, all.log.substr(0, two.log.size()));
  EXPECT_EQ(std::count(two.log.begin(), two.log.end(), '\n'), 2);
  // No callback: the walk still runs through.
  const char* names[] = {tree_.c_str()};
  vorlex_walk_options o{};
  o.flags = VORLEX_WALK_RECURSIVE;
  EXPECT_EQ(vorlex_list_paths(names, 1, &o, nullptr, nullptr), VORLEX_OK);
  // The context is null here and below, so a refusal has to come before any event: logEvent would
  // dereference it.
  EXPECT_EQ(vorlex_list_paths(nullptr, 1, nullptr, logEvent, nullptr), VORLEX_E_ARGUMENT);
  const char* withNull[] = {nullptr};
  EXPECT_EQ(vorlex_list_paths(withNull, 1, nullptr, logEvent, nullptr), VORLEX_E_ARGUMENT);
  o.flags = VORLEX_WALK_LINES_AT_END;  // a search's flag
  EXPECT_EQ(vorlex_list_paths(names, 1, &o, logEvent, nullptr), VORLEX_E_ARGUMENT);
  // Cleared so that the glob count is the only thing left to refuse.
  o.flags = 0;
  o.glob_count = 1;  // and no globs
  EXPECT_EQ(vorlex_list_paths(names, 1, &o, logEvent, nullptr), VORLEX_E_ARGUMENT);
  // A null array is accepted when the count is zero, unlike the null array with a count of 1
  // above.
  EXPECT_EQ(vorlex_list_paths(nullptr, 0, nullptr, nullptr, nullptr), VORLEX_OK);
}

}  // namespace
}  // namespace vorlex::test
