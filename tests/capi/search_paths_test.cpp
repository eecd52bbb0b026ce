// vorlex_search_paths: the walk's rules on one tree (hidden files, binary files, links
// that lead nowhere or loop, a FIFO, a folder that cannot be listed), each file's hits
// together in the walk's order whatever the number of threads, the callbacks stopping
// it, and its bad arguments.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "capi_run.h"
#include "support/temp_folder.h"

namespace vorlex::test {
namespace {

SearcherPtr utf8Searcher(const std::string& words, uint32_t options = 0) {
  vorlex_searcher* s = nullptr;
  EXPECT_EQ(vorlex_searcher_create_utf8(words.data(), words.size(), 0, options, &s), VORLEX_OK);
  return SearcherPtr(s);
}

// A path with '/' between its names (the walk joins them with '\\' on Windows).
std::string slashed(std::string path) {
#ifdef _WIN32
  for (char& c : path)
    if (c == '\\') c = '/';
#endif
  return path;
}

// The text of an error code, copied at once (strerror's buffer may be shared).
std::string errorText(int code) { return std::string(std::strerror(code)); }

// What the callbacks heard, one line each: "path:line:text" for a selected line and
// "path-line-text" for a context line (as the command prints them), "--" for a break, "begin PATH",
// "end PATH STATUS", "error PATH ERRNO", "loop PATH".
struct Heard {
  std::string log;
  std::string path;  // of the file begun
  std::size_t stopAfter = 0;
  std::size_t hits = 0;
  std::size_t batches = 0;  // batch events heard
};

int onLine(void* context, const vorlex_line* line);

// A file's lines handed on at its end lie in three blocks: the records, the texts (each
// followed by a line feed), the matches.
void expectBlocks(const vorlex_line* lines, std::size_t count) {
  const char* text = nullptr;
  const vorlex_span* match = nullptr;
  for (std::size_t i = 0; i < count; ++i) {
    const vorlex_line& l = lines[i];
    if (l.text) {
      if (text) {
        EXPECT_EQ(l.text, text) << i;
      }
      EXPECT_EQ(l.text[l.length], '\n') << i;
      text = l.text + l.length + 1;
    }
    if (l.match_count) {
      if (match) {
        EXPECT_EQ(l.matches, match) << i;
      }
      match = l.matches + l.match_count;
    }
  }
}

int onFile(void* context, const vorlex_file_event* e) {
  Heard& h = *static_cast<Heard*>(context);
  switch (e->kind) {
    case VORLEX_FILE_BATCH: {
      // Each event of a batch logged as it would have come alone (an end after its begin),
      // up to the one that stops.
      EXPECT_GT(e->event_count, 0u);
      int stop = 0;
      for (std::size_t i = 0; i < e->event_count && !stop; ++i) {
        const vorlex_file_event& one = e->events[i];
        EXPECT_NE(one.kind, VORLEX_FILE_BEGIN);
        EXPECT_NE(one.kind, VORLEX_FILE_BATCH);
        if (one.kind == VORLEX_FILE_END) {
          h.path = slashed(one.path);
          h.log += "begin " + h.path + "\n";
        }
        stop |= onFile(context, &one);
      }
      ++h.batches;
      return stop;
    }
    case VORLEX_FILE_BEGIN:
      h.path = slashed(e->path);
      h.log += "begin " + h.path + "\n";
      break;
    case VORLEX_FILE_END:
      // With VORLEX_WALK_LINES_AT_END the lines come here, logged as they would have been.
      expectBlocks(e->lines, e->line_count);
      for (std::size_t i = 0; i < e->line_count; ++i)
        if (onLine(context, &e->lines[i])) return 1;
      EXPECT_NE(e->stats, nullptr);
      EXPECT_NE(e->encoding, nullptr);
      h.log += "end " + slashed(e->path) + " " + std::to_string(e->status) + "\n";
      break;
    case VORLEX_FILE_ERROR:
      EXPECT_EQ(e->status, VORLEX_E_OPEN);
      h.log += "error " + slashed(e->path) + " " + errorText(e->os_error) + "\n";
      break;
    case VORLEX_FILE_LOOP: h.log += "loop " + slashed(e->path) + "\n"; break;
  }
  return 0;
}

int onLine(void* context, const vorlex_line* line) {
  Heard& h = *static_cast<Heard*>(context);
  const std::string number = std::to_string(line->line_number);
  switch (line->kind) {
    case VORLEX_LINE_SELECTED:
      h.log += h.path + ":" + number + ":" + std::string(line->text, line->length) + "\n";
      break;
    case VORLEX_LINE_CONTEXT:
      h.log += h.path + "-" + number + "-" + std::string(line->text, line->length) + "\n";
      break;
    case VORLEX_LINE_BREAK: h.log += "--\n"; break;
    default: h.log += "binary " + h.path + "\n"; break;
  }
  return h.stopAfter && ++h.hits == h.stopAfter;
}

struct Walked {
  vorlex_status status;
  vorlex_stats stats;
  std::string log;
  std::size_t batches;
};

Walked walk(vorlex_searcher* s, const std::vector<std::string>& paths, uint32_t flags,
            uint32_t threads, std::vector<vorlex_file_glob> globs = {},
            std::vector<const char*> excludeDirs = {}, std::size_t stopAfter = 0) {
  std::vector<const char*> names;
  for (const std::string& p : paths) names.push_back(p.c_str());
  vorlex_walk_options o{};
  o.flags = flags;
  o.globs = globs.data();
  o.glob_count = globs.size();
  o.exclude_dirs = excludeDirs.data();
  o.exclude_dir_count = excludeDirs.size();
  o.threads = threads;
  Heard heard;
  heard.stopAfter = stopAfter;
  Walked w;
  w.status =
      vorlex_search_paths(s, names.data(), names.size(), &o, &onFile, &onLine, &heard, &w.stats);
  w.log = heard.log;
  w.batches = heard.batches;
  return w;
}

// Runs the walk with one thread and with several, and with the lines at the end in
// batches: the same log.
Walked walkBoth(vorlex_searcher* s, const std::vector<std::string>& paths, uint32_t flags,
                std::vector<vorlex_file_glob> globs = {}, std::vector<const char*> dirs = {}) {
  const Walked one = walk(s, paths, flags, 1, globs, dirs);
  const uint32_t batched = flags | VORLEX_WALK_LINES_AT_END | VORLEX_WALK_BATCHES;
  for (const Walked& other :
       {walk(s, paths, flags, 4, globs, dirs), walk(s, paths, batched, 1, globs, dirs),
        walk(s, paths, batched, 4, globs, dirs)}) {
    EXPECT_EQ(one.log, other.log);
    EXPECT_EQ(one.status, other.status);
    EXPECT_EQ(one.stats.hits, other.stats.hits);
  }
  return one;
}

class CapiPaths : public ::testing::Test {
 protected:
  // Writes name (with its folders) inside the test's folder.
  void put(const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(temp_.path(name)).parent_path());
    temp_.write(name, bytes);
  }
  CapiPaths() {
    put("t/a.txt", "検索 a\n");
    put("t/.hidden.txt", "検索 hidden\n");
    put("t/b/bin.dat", std::string("bin\0\n", 5));
    put("t/b/c.txt", "x\n検索 c\n");
    put("t/b/d.md", "検索 d\n");
    put("t/z.txt", "検索 z\n");
    tree_ = slashed(temp_.path("t"));
  }
  TempFolder temp_;
  std::string tree_;
};

TEST_F(CapiPaths, TheTreesFilesInNameOrderEachWithItsHits) {
  SearcherPtr s = utf8Searcher("検索\nbin");
  const std::string t = tree_;
  Walked w = walkBoth(s.get(), {t}, VORLEX_WALK_RECURSIVE);
  EXPECT_EQ(w.status, VORLEX_OK);
  EXPECT_EQ(w.log, "begin " + t + "/a.txt\n" + t + "/a.txt:1:検索 a\nend " + t + "/a.txt 0\n" +
                       "begin " + t + "/b/c.txt\n" + t + "/b/c.txt:2:検索 c\nend " + t +
                       "/b/c.txt 0\n" + "begin " + t + "/b/d.md\n" + t + "/b/d.md:1:検索 d\nend " +
                       t + "/b/d.md 0\n" + "begin " + t + "/z.txt\n" + t + "/z.txt:1:検索 z\nend " +
                       t + "/z.txt 0\n");
  EXPECT_EQ(w.stats.hits, 4u);
  EXPECT_EQ(walkBoth(s.get(), {t}, VORLEX_WALK_RECURSIVE | VORLEX_WALK_LINES_AT_END).log, w.log);
  // Hidden files, and binary ones met in a folder, with their flags; a binary file
  // named is searched.
  w = walkBoth(s.get(), {t}, VORLEX_WALK_RECURSIVE | VORLEX_WALK_HIDDEN | VORLEX_WALK_BINARY_FILES);
  EXPECT_EQ(w.stats.hits, 6u);
  EXPECT_EQ(w.log.find("begin " + t + "/.hidden.txt"), 0u);
  EXPECT_NE(w.log.find(t + "/b/bin.dat:1:"), std::string::npos);
  w = walkBoth(s.get(), {t + "/b/bin.dat"}, 0);
  EXPECT_EQ(w.stats.hits, 1u);
  // Globs: the last that matches decides; folders excluded by name.
  w = walkBoth(s.get(), {t}, VORLEX_WALK_RECURSIVE, {{"*.txt", 1}, {"c*", 0}});
  EXPECT_EQ(w.stats.hits, 2u);
  EXPECT_EQ(w.log.find("c.txt"), std::string::npos);
  w = walkBoth(s.get(), {t}, VORLEX_WALK_RECURSIVE, {}, {"b"});
  EXPECT_EQ(w.stats.hits, 2u);
  // Every file, those without hits too.
  SearcherPtr none = utf8Searcher("zzz");
  w = walkBoth(none.get(), {t}, VORLEX_WALK_RECURSIVE | VORLEX_WALK_EVERY_FILE);
  EXPECT_EQ(w.log, "begin " + t + "/a.txt\nend " + t + "/a.txt 0\nbegin " + t + "/b/c.txt\nend " +
                       t + "/b/c.txt 0\nbegin " + t + "/b/d.md\nend " + t + "/b/d.md 0\nbegin " +
                       t + "/z.txt\nend " + t + "/z.txt 0\n");
  EXPECT_EQ(walkBoth(none.get(), {t}, VORLEX_WALK_RECURSIVE).log, "");
}

TEST_F(CapiPaths, ProblemsAreToldInTheirPlaceAndTheWalkGoesOn) {
  SearcherPtr s = utf8Searcher("検索");
  const std::string t = tree_;
  const Walked w = walkBoth(s.get(), {t + "/missing.txt", t + "/a.txt", t}, 0);
  EXPECT_EQ(w.status, VORLEX_E_OPEN);
  EXPECT_EQ(w.log, "error " + t + "/missing.txt " + errorText(ENOENT) + "\nbegin " + t +
                       "/a.txt\n" + t + "/a.txt:1:検索 a\nend " + t + "/a.txt 0\nerror " + t + " " +
                       errorText(EISDIR) + "\n");
}

TEST_F(CapiPaths, ManyFilesInOrderAndStopping) {
  for (int i = 0; i < 300; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "many/%03d/f.txt", i);
    put(name, std::string(static_cast<std::size_t>(i % 7) * 1000, 'x') + "\n検索 " +
                  std::to_string(i) + "\n");
  }
  SearcherPtr s = utf8Searcher("検索");
  const Walked w = walkBoth(s.get(), {slashed(temp_.path("many"))}, VORLEX_WALK_RECURSIVE);
  EXPECT_EQ(w.stats.hits, 300u);
  EXPECT_EQ(w.stats.lines, 600u);
  for (uint32_t threads : {1u, 3u}) {
    const Walked stopped =
        walk(s.get(), {slashed(temp_.path("many"))}, VORLEX_WALK_RECURSIVE, threads, {}, {}, 5);
    EXPECT_EQ(stopped.status, VORLEX_STOPPED) << stopped.log;
    EXPECT_EQ(stopped.log, w.log.substr(0, stopped.log.size()));
    EXPECT_NE(stopped.log.find("検索 4\n"), std::string::npos);
    EXPECT_EQ(stopped.log.find("検索 5\n"), std::string::npos);
  }
  // In batches: the search stops after the batch in which the caller asked it to.
  const uint32_t batched = VORLEX_WALK_RECURSIVE | VORLEX_WALK_LINES_AT_END | VORLEX_WALK_BATCHES;
  for (uint32_t threads : {1u, 3u}) {
    const Walked stopped =
        walk(s.get(), {slashed(temp_.path("many"))}, batched, threads, {}, {}, 5);
    EXPECT_EQ(stopped.status, VORLEX_STOPPED) << stopped.log;
    EXPECT_EQ(stopped.log, w.log.substr(0, stopped.log.size()));
    EXPECT_NE(stopped.log.find("検索 4\n"), std::string::npos);
  }
  // A caller slower than the search gets several files in a batch.
  struct Slow {
    std::size_t batches = 0, files = 0;
  } slow;
  const auto slowFile = [](void* context, const vorlex_file_event* e) {
    Slow& h = *static_cast<Slow*>(context);
    if (h.batches++ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    h.files += e->event_count;
    return 0;
  };
  const std::string many = slashed(temp_.path("many"));
  const char* names[] = {many.c_str()};
  vorlex_walk_options o{};
  o.flags = batched;
  o.threads = 3;
  EXPECT_EQ(vorlex_search_paths(s.get(), names, 1, &o, slowFile, nullptr, &slow, nullptr),
            VORLEX_OK);
  EXPECT_EQ(slow.files, 300u);
  EXPECT_LT(slow.batches, 300u);
}

// The searcher's selection (here a line of context before, and inverted) holds for every
// file, on every thread.
TEST_F(CapiPaths, TheSearchersSelectionHoldsForEveryFile) {
  SearcherPtr s = utf8Searcher("検索");
  vorlex_selection selection{};
  selection.before = 1;
  ASSERT_EQ(vorlex_searcher_set_selection(s.get(), &selection), VORLEX_OK);
  const std::string b = tree_ + "/b";
  Walked w = walkBoth(s.get(), {b}, VORLEX_WALK_RECURSIVE);
  EXPECT_EQ(w.log, "begin " + b + "/c.txt\n" + b + "/c.txt-1-x\n" + b + "/c.txt:2:検索 c\nend " +
                       b + "/c.txt 0\nbegin " + b + "/d.md\n" + b + "/d.md:1:検索 d\nend " + b +
                       "/d.md 0\n");
  selection = vorlex_selection{};
  selection.flags = VORLEX_SELECT_INVERT;
  ASSERT_EQ(vorlex_searcher_set_selection(s.get(), &selection), VORLEX_OK);
  w = walkBoth(s.get(), {b}, VORLEX_WALK_RECURSIVE);
  EXPECT_EQ(w.log, "begin " + b + "/c.txt\n" + b + "/c.txt:1:x\nend " + b + "/c.txt 0\n");
  EXPECT_EQ(walkBoth(s.get(), {b}, VORLEX_WALK_RECURSIVE | VORLEX_WALK_LINES_AT_END).log, w.log);
}

TEST(CapiPathsArguments, BadArguments) {
  SearcherPtr s = utf8Searcher("x");
  const char* paths[] = {"a", nullptr};
  vorlex_stats stats{7, 7, 7};
  EXPECT_EQ(vorlex_search_paths(nullptr, paths, 1, nullptr, nullptr, nullptr, nullptr, &stats),
            VORLEX_E_ARGUMENT);
  EXPECT_EQ(stats.hits, 0u);
  EXPECT_EQ(vorlex_search_paths(s.get(), nullptr, 1, nullptr, nullptr, nullptr, nullptr, nullptr),
            VORLEX_E_ARGUMENT);
  EXPECT_EQ(vorlex_search_paths(s.get(), paths, 2, nullptr, nullptr, nullptr, nullptr, nullptr),
            VORLEX_E_ARGUMENT);
  vorlex_walk_options o{};
  o.flags = 0x8000;
  EXPECT_EQ(vorlex_search_paths(s.get(), paths, 1, &o, nullptr, nullptr, nullptr, nullptr),
            VORLEX_E_ARGUMENT);
  // Batches and spans in characters only with the lines at the end, characters only for
  // a searcher of UTF-8 words.
  for (uint32_t flags : {VORLEX_WALK_BATCHES, VORLEX_WALK_CHARACTER_SPANS}) {
    o.flags = flags;
    EXPECT_EQ(vorlex_search_paths(s.get(), paths, 1, &o, nullptr, nullptr, nullptr, nullptr),
              VORLEX_E_ARGUMENT);
  }
  vorlex_searcher* cp932 = nullptr;
  ASSERT_EQ(vorlex_searcher_create("x", 1, 0, 0, &cp932), VORLEX_OK);
  SearcherPtr cp932Searcher(cp932);
  o.flags = VORLEX_WALK_LINES_AT_END | VORLEX_WALK_CHARACTER_SPANS;
  EXPECT_EQ(vorlex_search_paths(cp932, paths, 1, &o, nullptr, nullptr, nullptr, nullptr),
            VORLEX_E_ARGUMENT);
  o = vorlex_walk_options{};
  o.glob_count = 1;
  EXPECT_EQ(vorlex_search_paths(s.get(), paths, 1, &o, nullptr, nullptr, nullptr, nullptr),
            VORLEX_E_ARGUMENT);
  EXPECT_EQ(vorlex_search_paths(s.get(), nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr),
            VORLEX_OK);
}

#ifndef _WIN32
// Links that lead nowhere, loop, or lead back up; a FIFO; a folder that cannot be listed
// (searched by an unprivileged process: root lists any folder).
TEST_F(CapiPaths, LinksFifosAndAFolderThatCannotBeListed) {
  const std::string t = tree_;
  ASSERT_EQ(::symlink("nowhere", (t + "/broken").c_str()), 0);
  ASSERT_EQ(::symlink("loop", (t + "/loop").c_str()), 0);
  ASSERT_EQ(::symlink("a.txt", (t + "/linked.txt").c_str()), 0);
  ASSERT_EQ(::symlink("..", (t + "/b/up").c_str()), 0);
  ASSERT_EQ(::mkfifo((t + "/b/fifo").c_str(), 0644), 0);
  put("t/locked/x.txt", "検索 x\n");
  ASSERT_EQ(::chmod((t + "/locked").c_str(), 0), 0);
  ASSERT_EQ(::chmod(temp_.root().c_str(), 0755), 0);
  const std::string head = "begin " + t + "/a.txt\n" + t + "/a.txt:1:検索 a\nend " + t +
                           "/a.txt 0\n" + "begin " + t + "/b/c.txt\n" + t +
                           "/b/c.txt:2:検索 c\nend " + t + "/b/c.txt 0\n" + "begin " + t +
                           "/b/d.md\n" + t + "/b/d.md:1:検索 d\nend " + t + "/b/d.md 0\n";
  const std::string locked = "error " + t + "/locked " + errorText(EACCES) + "\n";
  const std::string tail =
      "begin " + t + "/z.txt\n" + t + "/z.txt:1:検索 z\nend " + t + "/z.txt 0\n";
  const std::string linked =
      "begin " + t + "/linked.txt\n" + t + "/linked.txt:1:検索 a\nend " + t + "/linked.txt 0\n";
  // The walks, in a child process that has given up root, its log through a pipe.
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeEnds[0]);
    if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    SearcherPtr s = utf8Searcher("検索");
    std::string out;
    for (uint32_t flags :
         {VORLEX_WALK_RECURSIVE, VORLEX_WALK_RECURSIVE | VORLEX_WALK_FOLLOW_LINKS}) {
      for (uint32_t threads : {1u, 4u}) {
        const Walked w = walk(s.get(), {t}, flags, threads);
        out += std::to_string(w.status) + "\n" + w.log + "--\n";
      }
    }
    const ssize_t n = ::write(pipeEnds[1], out.data(), out.size());
    ::_exit(n == static_cast<ssize_t>(out.size()) ? 0 : 4);
  }
  ::close(pipeEnds[1]);
  std::string got;
  char block[4096];
  ssize_t n;
  while ((n = ::read(pipeEnds[0], block, sizeof block)) > 0)
    got.append(block, static_cast<std::size_t>(n));
  ::close(pipeEnds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::chmod((t + "/locked").c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const std::string plain = std::to_string(VORLEX_E_OPEN) + "\n" + head + locked + tail + "--\n";
  const std::string followed = std::to_string(VORLEX_E_OPEN) + "\n" + head + "loop " + t +
                               "/b/up\n" + "error " + t + "/broken " + errorText(ENOENT) + "\n" +
                               linked + locked + "error " + t + "/loop " + errorText(ELOOP) + "\n" +
                               tail + "--\n";
  EXPECT_EQ(got, plain + plain + followed + followed);
}

// A tree deeper than PATH_MAX, made through descriptors: its deepest file is found.
TEST_F(CapiPaths, ATreeDeeperThanPathMax) {
  const std::string name(250, 'd');
  int folder = ::open(tree_.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(folder, 0);
  for (int depth = 0; depth < 24; ++depth) {
    ASSERT_EQ(::mkdirat(folder, name.c_str(), 0755), 0);
    const int inner = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY);
    ::close(folder);
    ASSERT_GE(inner, 0);
    folder = inner;
  }
  const int file = ::openat(folder, "deep.txt", O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(file, 0);
  ASSERT_EQ(::write(file, "検索 deep\n", 11), 11);
  ::close(file);
  ::close(folder);
  SearcherPtr s = utf8Searcher("deep");
  const Walked w = walkBoth(s.get(), {tree_}, VORLEX_WALK_RECURSIVE);
  EXPECT_EQ(w.status, VORLEX_OK);
  EXPECT_EQ(w.stats.hits, 1u);
  EXPECT_GT(w.log.size(), 2 * 24 * 251u);
}
#endif

}  // namespace
}  // namespace vorlex::test
