// Expanding romaji terms, and the reading index's cache: read whole when its name
// matches the dictionary, else made from the dictionary and written beside the others
// through a temporary file and a rename (so that a reader never sees half of one).
#include "text/romaji_terms.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "chars/normalize.h"
#include "text/romaji.h"

namespace vorlex {

namespace fs = std::filesystem;

const char* const kDefaultRomajiDictionary = "/usr/share/skk/SKK-JISYO.L";

namespace {

bool readWhole(const fs::path& path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  // An empty file inserts nothing, which sets the fail bit of s but not of in; it then reads as an
  // empty string, with true returned.
  s << in.rdbuf();
  if (in.bad()) return false;
  *out = s.str();
  return true;
}

fs::path cacheFolder() {
  for (const char* name : {"XDG_CACHE_HOME", "LOCALAPPDATA"}) {
    const char* v = std::getenv(name);
    if (v && *v) return fs::path(v) / "vorlex";
  }
  const char* home = std::getenv("HOME");
  // An empty path means that no folder is known, and the caller then works without a cache.
  return home && *home ? fs::path(home) / ".cache" / "vorlex" : fs::path();
}

// A name that changes with the dictionary: FNV-1a of its absolute path, its size and time.
std::string cacheName(const fs::path& dictionary, uintmax_t size, long long time) {
  uint64_t h = 1469598103934665603ULL;
  // A dictionary that is replaced or changed gets another name, so an index made from its earlier
  // state is no longer looked up; the old file stays in the folder.
  const std::string key =
      dictionary.string() + "|" + std::to_string(size) + "|" + std::to_string(time);
  for (unsigned char c : key) h = (h ^ c) * 1099511628211ULL;
  char name[64];
  std::snprintf(name, sizeof name, "readings-%016llx.idx", static_cast<unsigned long long>(h));
  return name;
}

}  // namespace

// Returns true with a null index when the dictionary is absent and named is false; callers must
// allow for that. On false, *error says why.
bool loadReadingIndex(const std::string& path, bool named, std::unique_ptr<ReadingIndex>* index,
                      std::string* error) {
  index->reset();
  std::error_code ec;
  const fs::path dictionary = fs::absolute(path, ec);
  const uintmax_t size = fs::file_size(dictionary, ec);
  if (ec) {
    if (!named) return true;  // no dictionary installed: readings only
    *error = path + ": " + ec.message();
    return false;
  }
  const auto time = fs::last_write_time(dictionary, ec).time_since_epoch().count();
  const fs::path folder = cacheFolder();
  const fs::path cached = folder.empty() ? fs::path() : folder / cacheName(dictionary, size, time);
  std::string bytes;
  if (!cached.empty() && readWhole(cached, &bytes)) {
    auto kept = std::make_unique<ReadingIndex>(std::move(bytes));
    // A damaged cache file is no error: the index is made afresh below and renamed over it.
    if (kept->valid()) {
      *index = std::move(kept);
      return true;
    }
  }
  std::string text;
  if (!readWhole(dictionary, &text)) {
    *error = path + ": cannot be read";
    return false;
  }
  bytes = buildReadingIndex(text.data(), text.size());
  if (!cached.empty()) {
    // Failures from here on are not reported, since the index in memory serves without a cache.
    // The rename sets ec anew, so an error of this call does not linger.
    fs::create_directories(folder, ec);
    // The temporary file lies in the cache folder itself, which keeps the rename within one file
    // system.
    const fs::path temporary = cached.string() + ".tmp" + std::to_string(std::rand());
    {
      std::ofstream out(temporary, std::ios::binary);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      // Closing flushes the last bytes, so the test after it also sees a write that fails only
      // then.
      out.close();
      // With the temporary file gone the rename has nothing to move and fails, which leaves any
      // cached file as it was.
      if (!out) fs::remove(temporary, ec);
    }
    fs::rename(temporary, cached, ec);
    if (ec) fs::remove(temporary, ec);
  }
  *index = std::make_unique<ReadingIndex>(std::move(bytes));
  return true;
}

int32_t romajiSearchFlags() { return CF_TOKATA | CF_COMPOSING_WIDTH | CF_TOLOWER; }

// Appends the term as typed, then each reading followed by its dictionary words; without an index,
// the readings alone. Returns false when that is too many, and out is then unchanged, because
// nothing is added before the check.
bool expandRomajiTerm(const std::string& term, const ReadingIndex* index,
                      std::vector<std::string>* out) {
  // Duplicates are sought only among what this call adds, not among the strings already in out.
  const std::size_t first = out->size();
  const auto add = [&](std::string e) {
    if (std::find(out->begin() + static_cast<std::ptrdiff_t>(first), out->end(), e) == out->end())
      out->push_back(std::move(e));
  };
  if (!isRomaji(term)) {
    add(term);
    return true;
  }
  bool over = false;
  const std::vector<std::string> readings = romajiReadings(term, kMaxRomajiExpansion, &over);
  std::vector<std::string> expansion = {term};
  for (const std::string& r : readings) {
    expansion.push_back(r);
    if (index) index->wordsFor(r, expansion);
    // The count includes the term itself and any repeats, as these drop out only in add. A word
    // reached through two readings counts twice.
    if (expansion.size() > kMaxRomajiExpansion) over = true;
  }
  if (over) return false;
  for (std::string& e : expansion) add(std::move(e));
  return true;
}

// Replaces terms by their expansions, in order and each string once, even when two terms share
// one. When a term stands for too many, terms keeps its old content, since the result is built
// apart and moved in last.
bool expandRomajiTerms(std::vector<std::string>& terms, const ReadingIndex* index,
                       std::string* error) {
  std::vector<std::string> out;
  for (const std::string& term : terms) {
    std::vector<std::string> expansion;
    if (!expandRomajiTerm(term, index, &expansion)) {
      *error = "romaji term '" + term + "' stands for more than " +
               std::to_string(kMaxRomajiExpansion) + " terms; write more of it";
      return false;
    }
    for (std::string& e : expansion) {
      if (std::find(out.begin(), out.end(), e) == out.end()) out.push_back(std::move(e));
    }
  }
  terms = std::move(out);
  return true;
}

}  // namespace vorlex
