// Parsing the command line as grep does (getopt_long with permutation): short options
// alone or bundled (-in), values attached or following (-eTERM, -e TERM, -A2), -NUM for
// -C NUM, long options by any unambiguous prefix with = or a following value, operands
// anywhere, and "--" before operands that begin with '-'.
#include "cli/args/options.h"

#include "cli/args/messages.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "chars/normalize.h"
#include "platform/platform.h"

namespace vorlex::cli {

namespace {

// Turns the command line into an Options value, then replaces the glob files named in it by the
// globs they hold. parseOptions walks the arguments once: a long option is found by findLong in
// kLongOptions, a letter in one of two strings, and both end in apply, which sets the fields.
// Since apply runs as each option is met, a later option can undo an earlier one; the rules that
// hold whatever the order are settled after the walk. readGlobFiles has to follow parseOptions,
// because it expands entries that apply has only recorded. Failures return false with a message in
// *error.
enum class Arg { None, Required, Optional };

// Options without a letter of their own.
enum LongKey : int {
  // Starts above the values of the letters, so that letters and these keys share one int and one
  // switch in apply without meeting.
  kColor = 256,
  kInclude,
  kExclude,
  kExcludeDir,
  kExcludeFrom,
  kLabel,
  kLineBuffered,
  kGroupSeparator,
  kNoGroupSeparator,
  kNoIgnoreCase,
  kBinaryFilesKey,
  kHidden,
  kJson,
  kFlags,
  kKana,
  kFoldHiragana,
  kFoldUpper,
  kFoldWide,
  kDigits,
  kFoldSoundMarks,
  kFoldSmallKana,
  kFoldDashes,
  kFoldMiddleDots,
  kFoldVSounds,
  kFoldVariants,
  kFoldIterationMarks,
  kRomaji,
  kRomajiDictionary,
  kEncoding,
  kInputEncoding,
  kShowEncoding,
  kAppendTo,
  kHelp,
  kDevices,
  kColumn,
  kVimgrep,
  kCrlf,
  kSearchZip,
  kIgnoreFiles,
  kNoIgnore,
  kIncludeFrom,
};

// Ties a long name to the key that apply takes. Rows with the same key are synonyms, as quiet and
// silent are, and findLong does not call a prefix of both ambiguous.
struct LongOption {
  const char* name;
  int key;  // the letter it stands for, or a LongKey
  Arg arg;
};

// The order of the rows does not change which key a name gives: a full name wins wherever it
// stands, and a prefix is taken only when the rows it matches share one key. A new row also needs
// a case in apply, or it ends in the "invalid option" message there.
const LongOption kLongOptions[] = {
    {"regexp", 'e', Arg::Required},
    {"file", 'f', Arg::Required},
    {"fixed-strings", 'F', Arg::None},
    {"pattern-dialect", 'K', Arg::None},
    {"ignore-case", 'i', Arg::None},
    {"no-ignore-case", kNoIgnoreCase, Arg::None},
    {"fold-width", 'W', Arg::None},
    {"japanese", 'J', Arg::None},
    {"kana", kKana, Arg::None},
    {"fold-hiragana", kFoldHiragana, Arg::None},
    {"fold-upper", kFoldUpper, Arg::None},
    {"fold-wide", kFoldWide, Arg::None},
    {"digits", kDigits, Arg::None},
    {"fold-sound-marks", kFoldSoundMarks, Arg::None},
    {"fold-small-kana", kFoldSmallKana, Arg::None},
    {"fold-dashes", kFoldDashes, Arg::None},
    {"fold-middle-dots", kFoldMiddleDots, Arg::None},
    {"fold-v-sounds", kFoldVSounds, Arg::None},
    {"fold-variants", kFoldVariants, Arg::None},
    {"fold-iteration-marks", kFoldIterationMarks, Arg::None},
    {"romaji", kRomaji, Arg::None},
    {"romaji-dictionary", kRomajiDictionary, Arg::Required},
    {"flags", kFlags, Arg::Required},
    {"word-regexp", 'w', Arg::None},
    {"line-regexp", 'x', Arg::None},
    {"invert-match", 'v', Arg::None},
    {"count", 'c', Arg::None},
    {"files-with-matches", 'l', Arg::None},
    {"files-without-match", 'L', Arg::None},
    {"quiet", 'q', Arg::None},
    {"silent", 'q', Arg::None},
    {"no-messages", 's', Arg::None},
    {"max-count", 'm', Arg::Required},
    {"only-matching", 'o', Arg::None},
    {"line-number", 'n', Arg::None},
    {"with-filename", 'H', Arg::None},
    {"no-filename", 'h', Arg::None},
    {"null", 'Z', Arg::None},
    {"null-data", 'z', Arg::None},
    {"byte-offset", 'b', Arg::None},
    {"unix-byte-offsets", 'u', Arg::None},
    {"initial-tab", 'T', Arg::None},
    {"label", kLabel, Arg::Required},
    {"after-context", 'A', Arg::Required},
    {"before-context", 'B', Arg::Required},
    {"context", 'C', Arg::Required},
    {"group-separator", kGroupSeparator, Arg::Required},
    {"no-group-separator", kNoGroupSeparator, Arg::None},
    {"color", kColor, Arg::Optional},
    {"colour", kColor, Arg::Optional},
    {"line-buffered", kLineBuffered, Arg::None},
    {"json", kJson, Arg::None},
    {"column", kColumn, Arg::None},
    {"vimgrep", kVimgrep, Arg::None},
    {"crlf", kCrlf, Arg::None},
    {"recursive", 'r', Arg::None},
    {"dereference-recursive", 'R', Arg::None},
    {"directories", 'd', Arg::Required},
    {"devices", kDevices, Arg::Required},
    {"include", kInclude, Arg::Required},
    {"exclude", kExclude, Arg::Required},
    {"exclude-from", kExcludeFrom, Arg::Required},
    {"include-from", kIncludeFrom, Arg::Required},
    {"exclude-dir", kExcludeDir, Arg::Required},
    {"hidden", kHidden, Arg::None},
    {"ignore-files", kIgnoreFiles, Arg::Optional},
    {"no-ignore", kNoIgnore, Arg::None},
    {"search-zip", kSearchZip, Arg::None},
    {"text", 'a', Arg::None},
    {"binary-files", kBinaryFilesKey, Arg::Required},
    {"binary", 'U', Arg::None},
    {"jobs", 'j', Arg::Required},
    {"encoding", kEncoding, Arg::Required},
    {"input-encoding", kInputEncoding, Arg::Required},
    {"show-encoding", kShowEncoding, Arg::None},
    {"append-to", kAppendTo, Arg::Required},
    {"help", kHelp, Arg::None},
    {"version", 'V', Arg::None},
    // grep's options that vorlex cannot honour: refused by name (see refusal).
    {"extended-regexp", 'E', Arg::None},
    {"basic-regexp", 'G', Arg::None},
    {"perl-regexp", 'P', Arg::None},
};

// The short options, split by whether they take a value. The parser decides from these strings
// alone whether the rest of an argument is a value or more letters, so a letter must stand in just
// one of them and have a case in apply. Refused letters are listed too, so that they reach refusal
// and get its explanation instead of "invalid option".
const char kShortWithValue[] = "efmABCdjDX";
const char kShortWithout[] = "FKiWJywxvclLqsonHhZrRaIUVEGPbTuz";

bool isIn(const char* set, char c) {
  for (; *set; ++set) {
    if (*set == c) return true;
  }
  return false;
}

// Why a grep option of the given letter is refused, or null when it is not refused.
const char* refusal(int key) {
  switch (key) {
    case 'E':
      return _(
          "-E (--extended-regexp) is not supported: vorlex has no regular expressions; "
          "-K (--pattern-dialect) selects its own pattern dialect");
    case 'G':
      return _(
          "-G (--basic-regexp) is not supported: vorlex has no regular expressions; "
          "-K (--pattern-dialect) selects its own pattern dialect");
    case 'P':
      return _(
          "-P (--perl-regexp) is not supported: vorlex has no Perl regular expressions; "
          "-K (--pattern-dialect) selects its own pattern dialect");
    case 'X': return _("-X is not supported");
    default: return nullptr;
  }
}

// A count of lines: a decimal number of 0 or more. Values past 2^62 are taken as 2^62.
bool parseCount(const std::string& text, int64_t* value) {
  // Failing input, here and in the loop, returns before *value is written, so the caller's number
  // stays as it was.
  if (text.empty()) return false;
  int64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    // The bound keeps v * 10 + 9 within int64_t. A longer text still has its remaining characters
    // checked, so a letter after many digits is refused.
    if (v < (int64_t{1} << 58)) v = v * 10 + (c - '0');
  }
  *value = v < (int64_t{1} << 62) ? v : (int64_t{1} << 62);
  return true;
}

// Changes A to Z only, by arithmetic and not by tolower, so the result does not depend on the
// locale that initMessages takes from the environment.
std::string lower(const std::string& s) {
  std::string out;
  for (char c : s) out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return out;
}

// Carries out one option: key is a letter or a LongKey, value is empty for an option that got
// none, and spelled serves only the messages. Returns false with *error set when the option is
// refused or its value is not valid.
bool apply(int key, const std::string& value, const std::string& spelled, Options* o,
           std::string* error) {
  // Refusals come before the switch, so a refused option changes nothing in *o. The letters
  // refused here therefore need no case below.
  if (const char* why = refusal(key)) {
    *error = why;
    return false;
  }
  // format: the message, with the value given and the option as spelled ("%s ... %s").
  const auto badValue = [&](const char* format) {
    *error = translatedFormat(format, value.c_str(), spelled.c_str());
    return false;
  };
  switch (key) {
    case 'e': o->terms.push_back(value); return true;
    case 'f': o->wordFiles.push_back(value); return true;
    case 'F': o->patternDialect = false; return true;
    case 'K': o->patternDialect = true; return true;
    case 'i':
    case 'y': o->flags |= CF_TOLOWER; return true;
    // Clears this one bit and leaves the other folds, CF_TOUPPER among them. It works on what has
    // been set so far: an -i after it turns the fold on again.
    case kNoIgnoreCase: o->flags &= ~int32_t{CF_TOLOWER}; return true;
    case 'W': o->flags |= CF_COMPOSING_WIDTH; return true;
    case 'J': o->flags |= kEverydayJapaneseFolds; return true;
    case kKana: o->flags |= CF_TOKATA; return true;
    case kFoldHiragana: o->flags |= CF_TOHIRA; return true;
    case kFoldUpper: o->flags |= CF_TOUPPER; return true;
    case kFoldWide: o->flags |= CF_TOWIDE; return true;
    case kDigits: o->flags |= CF_SYMBOLS; return true;
    case kFoldSoundMarks: o->flags |= CF_FOLD_SOUND_MARKS; return true;
    case kFoldSmallKana: o->flags |= CF_FOLD_SMALL_KANA; return true;
    case kFoldDashes: o->flags |= CF_FOLD_DASHES; return true;
    case kFoldMiddleDots: o->flags |= CF_FOLD_MIDDLE_DOTS; return true;
    case kFoldVSounds: o->flags |= CF_FOLD_V_SOUNDS; return true;
    case kFoldVariants: o->flags |= CF_FOLD_VARIANTS; return true;
    case kFoldIterationMarks: o->flags |= CF_FOLD_ITERATION_MARKS; return true;
    case kRomaji: o->romaji = true; return true;
    case kRomajiDictionary:
      o->romaji = true;
      o->romajiDictionary = value;
      return true;
    case kFlags: {
      int32_t flags;
      if (!parseFlags(value, &flags)) {
        *error = translatedFormat(
            "invalid --flags value '%s' (a sum of the bits %s, decimal or 0x hexadecimal)",
            value.c_str(), knownFlagBitsText().c_str());
        return false;
      }
      // Added to the bits already set, not put in their place, so --flags combines with -i, -W and
      // the named folds in either order.
      o->flags |= flags;
      return true;
    }
    case 'w': o->wordRegexp = true; return true;
    case 'x': o->lineRegexp = true; return true;
    case 'v': o->invert = true; return true;
    case 'c': o->count = true; return true;
    case 'l':
      // -l and -L each clear the other, so the last one given wins and both are never set
      // together.
      o->filesWithMatches = true;
      o->filesWithoutMatch = false;
      return true;
    case 'L':
      o->filesWithoutMatch = true;
      o->filesWithMatches = false;
      return true;
    case 'q': o->quiet = true; return true;
    case 's': o->noMessages = true; return true;
    // badValue returns false, so the whole expression is apply's result: true when the count was
    // read, otherwise false with the message set.
    case 'm': return parseCount(value, &o->maxCount) || badValue("invalid max count '%s' for %s");
    case 'o': o->onlyMatching = true; return true;
    case 'n': o->lineNumbers = true; return true;
    case 'H': o->names = NameMode::Always; return true;
    case 'h': o->names = NameMode::Never; return true;
    case 'Z': o->nullAfterName = true; return true;
    case 'z': o->nullData = true; return true;
    case 'b': o->byteOffset = true; return true;
    case 'u':
      // The option is accepted and has no effect but this warning, which is collected for the
      // caller and not printed here.
      o->warnings.push_back(_("warning: --unix-byte-offsets (-u) is obsolete"));
      return true;
    case 'T': o->initialTab = true; return true;
    case 'D':
    case kDevices:
      if (value == "read") o->devices = DeviceAction::Read;
      else if (value == "skip") o->devices = DeviceAction::Skip;
      else {
        *error = _("unknown devices method");
        return false;
      }
      return true;
    case kLabel: o->label = value; return true;
    case 'A':
      return parseCount(value, &o->after) ||
             badValue("invalid context length argument '%s' for %s");
    case 'B':
      return parseCount(value, &o->before) ||
             badValue("invalid context length argument '%s' for %s");
    case 'C': {
      int64_t n;
      // Read into a local first; o->context, which -NUM sets as well, changes only when the number
      // is valid. The last of -C and -NUM wins.
      if (!parseCount(value, &n)) return badValue("invalid context length argument '%s' for %s");
      o->context = n;
      return true;
    }
    case kGroupSeparator:
      o->groupSeparator = value;
      // Giving a separator also turns separators back on, so --no-group-separator counts only when
      // it comes later.
      o->groupSeparators = true;
      return true;
    case kNoGroupSeparator: o->groupSeparators = false; return true;
    case kColor: {
      const std::string v = lower(value);
      // The value is empty for a bare --color and for "--color=" alike, and both mean auto. Case
      // does not matter here, so "Always" is taken as "always".
      if (v.empty() || v == "auto" || v == "tty" || v == "if-tty") {
        o->color = ColorMode::Auto;
      } else if (v == "always" || v == "yes" || v == "force") {
        o->color = ColorMode::Always;
      } else if (v == "never" || v == "no" || v == "none") {
        o->color = ColorMode::Never;
      } else {
        return badValue("invalid argument '%s' for %s");
      }
      return true;
    }
    case kLineBuffered: o->lineBuffered = true; return true;
    case kJson: o->json = true; return true;
    case kColumn:
      // A column is reported along with its line number, so --column turns line numbers on as
      // well.
      o->column = true;
      o->lineNumbers = true;
      return true;
    case kVimgrep:
      // Sets what the parts would set one by one. The file name mode is an ordinary setting
      // afterwards, so a later -h still replaces Always with Never.
      o->vimgrep = o->column = o->lineNumbers = true;
      o->names = NameMode::Always;
      return true;
    case kCrlf: o->crlf = true; return true;
    case 'r':
      o->directories = DirectoryAction::Recurse;
      // -r and -R differ only in this field, and each sets it outright so that the last one given
      // decides.
      o->dereference = false;
      return true;
    case 'R':
      o->directories = DirectoryAction::Recurse;
      o->dereference = true;
      return true;
    case 'd':
      // Sets the directory action alone: "-R -d recurse" keeps the dereference that -R turned on.
      // Unlike for --color, case matters in these values.
      if (value == "read") o->directories = DirectoryAction::Read;
      else if (value == "skip") o->directories = DirectoryAction::Skip;
      else if (value == "recurse") o->directories = DirectoryAction::Recurse;
      else return badValue("invalid argument '%s' for %s");
      return true;
    // Includes and excludes share one list, marked true or false, which keeps the order in which
    // they were given relative to each other.
    case kInclude: o->fileGlobs.push_back({value, true}); return true;
    case kExclude: o->fileGlobs.push_back({value, false}); return true;
    case kExcludeDir: {
      // As grep does, without the slashes that end it ("dir/" is "dir"; "/" stays).
      std::string folder = value;
      while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
      o->excludeDirs.push_back(folder);
      return true;
    }
    case kExcludeFrom:
    // Records the file's name in the place of its globs, with the last member marking it as a
    // file. Nothing is read here; readGlobFiles swaps the entry for the file's lines.
    case kIncludeFrom: o->fileGlobs.push_back({value, key == kIncludeFrom, true}); return true;
    case kHidden: o->hidden = true; return true;
    case kIgnoreFiles: {
      // Without a value, or with an empty one, the two usual names are meant; a value names one
      // file instead. Repeated options add up.
      const std::vector<std::string> names = value.empty()
                                                 ? std::vector<std::string>{".gitignore", ".ignore"}
                                                 : std::vector<std::string>{value};
      for (const std::string& n : names) {
        // A name already listed is not added twice, so "--ignore-files --ignore-files=.ignore"
        // leaves two names in the order they first came.
        if (std::find(o->ignoreFiles.begin(), o->ignoreFiles.end(), n) == o->ignoreFiles.end())
          o->ignoreFiles.push_back(n);
      }
      return true;
    }
    // Drops the names gathered so far; an --ignore-files that follows fills the list again.
    case kNoIgnore: o->ignoreFiles.clear(); return true;
    case kSearchZip: o->searchZip = true; return true;
    case 'a': o->binaryFiles = BinaryFiles::Text; return true;
    case 'I': o->binaryFiles = BinaryFiles::WithoutMatch; return true;
    case kBinaryFilesKey:
      if (value == "binary") o->binaryFiles = BinaryFiles::Binary;
      else if (value == "text") o->binaryFiles = BinaryFiles::Text;
      else if (value == "without-match") o->binaryFiles = BinaryFiles::WithoutMatch;
      else return badValue("invalid argument '%s' for %s");
      return true;
    case 'U': return true;  // files are always read as bytes
    case 'j': {
      int64_t n;
      // parseCount accepts 0, which is no usable number of jobs, hence the second test. It runs
      // only after a successful read, so n is never used unset.
      if (!parseCount(value, &n) || n < 1) return badValue("invalid number of jobs '%s' for %s");
      // Capped before the cast, so a huge count cannot overflow int: -j 1000 gives 256.
      o->jobs = n > 256 ? 256 : static_cast<int>(n);
      return true;
    }
    case kEncoding: o->encoding = value; return true;
    case kInputEncoding: o->inputEncoding = value; return true;
    case kShowEncoding: o->showEncoding = true; return true;
    case kAppendTo: o->appendTo = value; return true;
    case kHelp: o->help = true; return true;
    case 'V': o->version = true; return true;
    default: break;
  }
  *error = translatedFormat("invalid option -- '%s'", spelled.substr(1).c_str());
  return false;
}

// The long option that name (without its dashes) stands for: an exact name, or the only
// option it is a prefix of. Null with a message otherwise.
const LongOption* findLong(const std::string& name, const std::string& spelled,
                           std::string* error) {
  const LongOption* found = nullptr;
  bool ambiguous = false;
  for (const LongOption& l : kLongOptions) {
    // A full name ends the search even if it is also a prefix of other names: --binary is found
    // although binary-files comes earlier in the table.
    if (name == l.name) return &l;
    if (std::string(l.name).compare(0, name.size(), name) == 0) {
      // Rows are compared by key, so "--colo" matches color and colour and is still clear, while
      // "--col" also matches column and is ambiguous.
      if (found && found->key != l.key) ambiguous = true;
      if (!found) found = &l;
    }
  }
  if (ambiguous) {
    *error = translatedFormat("option '%s' is ambiguous", spelled.c_str());
    return nullptr;
  }
  if (!found) *error = translatedFormat("unrecognized option '%s'", spelled.c_str());
  return found;
}

}  // namespace

namespace {

// --exclude-from, --include-from: one glob a line, as --exclude or --include would give
// it, in the file's order; blanks at the end of a line are dropped and empty lines
// skipped (grep reads the file so).
bool readGlobFile(const std::string& name, bool include, std::vector<FileGlob>* globs,
                  std::string* error) {
  std::FILE* file = platform::openForReading(name.c_str());
  // The reason is taken from errno at once, before another call can change it.
  if (!file) {
    *error = name + ": " + std::strerror(errno);
    return false;
  }
  std::string text;
  char block[4096];
  std::size_t got;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0) text.append(block, got);
  // fread returns 0 both at the end and on an error, so ferror has to tell them apart, and it must
  // be asked before fclose ends the stream's life.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    *error = translatedFormat("%s: read error", name.c_str());
    return false;
  }
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    // A last line without a newline counts like the others; at then moves past the end of the text
    // and the loop stops.
    if (end == std::string::npos) end = text.size();
    // last backs up over white space at the end of the line, which takes in the carriage return of
    // a CRLF file: "*.txt \r\n" gives "*.txt". Blanks at the start stay part of the glob. The cast
    // matters because isspace is undefined for a negative char.
    std::size_t last = end;
    while (last > at && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
    if (last > at) globs->push_back({text.substr(at, last - at), include, false});
    at = end + 1;
  }
  return true;
}

}  // namespace

// Expands the entries in place so that order survives: include a, exclude-from F, include b, with
// F holding x and y, becomes a, x, y, b. The new list is stored only after every file was read, so
// a failure leaves o->fileGlobs as it was. Expanded globs are no longer marked as files, so a
// second call reads nothing again.
bool readGlobFiles(Options* o, std::string* error) {
  std::vector<FileGlob> globs;
  for (const FileGlob& g : o->fileGlobs) {
    if (!g.fromFile) {
      globs.push_back(g);
    } else if (!readGlobFile(g.glob, g.include, &globs, error)) {
      return false;
    }
  }
  o->fileGlobs = std::move(globs);
  return true;
}

// The bits --flags takes: the CompareFlags bits, -W and the Japanese folds.
constexpr int32_t kKnownFlagBits = kPerCodeFlagBits | CF_COMPOSING_WIDTH | kJapaneseFoldBits;

// Writes the accepted bits as runs, for the message about a bad --flags value. A mask of 0x47, for
// example, has bits 0 to 2 and bit 6 and gives "0x01-0x04, 0x40". Taking the text from the mask
// keeps the message in step with what parseFlags accepts.
std::string knownFlagBitsText() {
  std::string text;
  const auto hex = [](uint32_t bit) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%02X", bit);
    return std::string(buffer);
  };
  for (int i = 0; i < 31; ++i) {
    if (!(kKnownFlagBits >> i & 1)) continue;
    int last = i;
    while (last < 30 && (kKnownFlagBits >> (last + 1) & 1)) ++last;
    if (!text.empty()) text += ", ";
    text += hex(1u << i);
    if (last > i) text += "-" + hex(1u << last);
    // Continues after the run just written; the loop's own step then passes the bit known to be
    // clear.
    i = last;
  }
  return text;
}

bool parseFlags(const std::string& text, int32_t* flags) {
  if (text.empty()) return false;
  // Needs at least one character after the prefix. A bare "0x" is read as decimal, stops at the x
  // and is refused below.
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const char* digits = text.c_str() + (hex ? 2 : 0);
  // strtoull itself would take a sign or leading spaces, and would negate a number after '-'.
  // Testing after the prefix refuses "0x-1" as well.
  if (*digits == '-' || *digits == '+' || *digits == ' ') return false;
  char* end = nullptr;
  errno = 0;
  // The base is given outright, so a leading zero does not mean octal: "010" is 10.
  const unsigned long long v = std::strtoull(digits, &end, hex ? 16 : 10);
  // Refuses a number too large for strtoull, text left over after the digits, no digits at all,
  // and a bit outside the known ones. The last test also makes the cast to int32_t below lossless.
  if (errno != 0 || !end || *end != 0 || end == digits ||
      (v & ~static_cast<unsigned long long>(kKnownFlagBits)) != 0)
    return false;
  *flags = static_cast<int32_t>(v);
  return true;
}

// Expects args without the program's name, since args[0] is parsed like the rest. On failure *o
// keeps the options applied before the bad one, so the caller should not use it.
bool parseOptions(const std::vector<std::string>& args, Options* o, std::string* error) {
  // Operands are gathered during the walk and sorted out after it, because only then is it known
  // whether the first one is the search term: in "word file -e other" both operands are files.
  std::vector<std::string> operands;
  // -NUM: the digits of one argument (possibly among other letters) make one number.
  std::string contextDigits;
  bool inContextDigits = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--") {
      // The "--" itself is left out and everything after it is an operand. A "--" taken as an
      // option's value, as in "-e --", never gets here, since reading the value steps over it.
      operands.insert(operands.end(), args.begin() + static_cast<long>(i) + 1, args.end());
      break;
    }
    if (a.size() > 2 && a[0] == '-' && a[1] == '-') {
      const std::size_t eq = a.find('=');
      const std::string name = a.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
      const std::string spelled = "--" + name;
      const LongOption* found = findLong(name, a.substr(0, eq), error);
      if (!found) return false;
      std::string value;
      if (found->arg == Arg::Required) {
        if (eq != std::string::npos) {
          value = a.substr(eq + 1);
        } else if (i + 1 < args.size()) {
          // Takes the next argument whatever it looks like, even one that begins with '-', and
          // moves i so that it is not parsed again.
          value = args[++i];
        } else {
          *error = translatedFormat("option '--%s' requires an argument", found->name);
          return false;
        }
      } else if (found->arg == Arg::Optional) {
        // An optional value is taken only after '='. In "--color always" the word always is an
        // operand.
        if (eq != std::string::npos) value = a.substr(eq + 1);
      } else if (eq != std::string::npos) {
        *error = translatedFormat("option '--%s' doesn't allow an argument", found->name);
        return false;
      }
      // Passes the full name from the table, so that a message about a bad value names the option
      // in full even when it was abbreviated.
      if (!apply(found->key, value, "--" + std::string(found->name), o, error)) return false;
      inContextDigits = false;
      continue;
    }
    if (a.size() > 1 && a[0] == '-') {
      for (std::size_t k = 1; k < a.size(); ++k) {
        const char c = a[k];
        if (c >= '0' && c <= '9') {
          // A run of digits builds one number and another letter ends it: -12 sets the context to
          // 1 and then to 12, while -1n2 starts afresh and ends with 2. A digit following a letter
          // that takes a value never comes here, because that letter uses up the rest of the
          // argument.
          if (!inContextDigits) contextDigits.clear();
          inContextDigits = true;
          contextDigits += c;
          int64_t n = 0;
          parseCount(contextDigits, &n);
          o->context = n;
          continue;
        }
        inContextDigits = false;
        std::string value;
        if (isIn(kShortWithValue, c)) {
          if (k + 1 < a.size()) {
            // The rest of the argument is the value: in -inefoo, i and n are applied first and e
            // then gets "foo".
            value = a.substr(k + 1);
          } else if (i + 1 < args.size()) {
            value = args[++i];
          } else {
            // A refused option without its value gets its refusal, so a lone -X is not answered
            // with a request for an argument.
            if (const char* why = refusal(c)) {
              *error = why;
            } else {
              *error = translatedFormat("option requires an argument -- '%c'", c);
            }
            return false;
          }
          // The rest of the argument, if there was one, has been used as the value, so this ends
          // the loop over letters once apply has run.
          k = a.size();
        } else if (!isIn(kShortWithout, c)) {
          *error = translatedFormat("invalid option -- '%c'", c);
          return false;
        }
        if (!apply(c, value, std::string("-") + c, o, error)) return false;
      }
      inContextDigits = false;
      continue;
    }
    inContextDigits = false;
    // A lone "-" is too short for the option branches and so ends up here as an operand.
    operands.push_back(a);
  }
  // As grep takes them, whatever their order: -A and -B over -C, -q over -l, -L and -c,
  // -l and -L over -c.
  if (o->context >= 0) {
    // A negative number stands for "not given", so -C fills only the side left open: "-C 3 -A 1"
    // gives 1 line after and 3 before.
    if (o->after < 0) o->after = o->context;
    if (o->before < 0) o->before = o->context;
  }
  if (o->quiet) o->filesWithMatches = o->filesWithoutMatch = false;
  if (o->quiet || o->filesWithMatches || o->filesWithoutMatch) o->count = false;
  // Leaves before the search term is demanded, so --help alone succeeds. o->files is not filled in
  // this case.
  if (o->help || o->version) return true;
  std::size_t next = 0;
  // --show-encoding reads no terms: every operand is a file.
  if (o->terms.empty() && o->wordFiles.empty() && !o->showEncoding) {
    if (operands.empty()) {
      *error = _("no search term given");
      return false;
    }
    // The first operand becomes the term only when -e, -f and --show-encoding are all absent; next
    // then makes the files start at the second operand.
    o->terms.push_back(operands[next++]);
  }
  o->files.assign(operands.begin() + static_cast<long>(next), operands.end());
  return true;
}

}  // namespace vorlex::cli
