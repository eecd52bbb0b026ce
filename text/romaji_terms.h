// Romaji terms (the command's --romaji, the C API's VORLEX_ROMAJI): each search term that
// is romaji becomes the literal terms it may stand for - its readings in kana (text/romaji.h), the
// words a reading dictionary gives for each reading, and the romaji itself - which the search then
// finds with the kana, composing width and case folds, so that a reading matches its hiragana,
// katakana and half-width forms (and a mix of them: タと for tato) and the romaji its
// full-width and upper-case forms.
//
// The dictionary (SKK's; /usr/share/skk/SKK-JISYO.L when none is named) is read once
// into a reading index (text/reading_index.h) kept in a cache file under
// $XDG_CACHE_HOME/vorlex (or ~/.cache/vorlex; %LOCALAPPDATA%\vorlex on Windows), named
// by the dictionary's path, size and time, so that a search loads the index and parses
// nothing; where no cache can be written the index is made in memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "text/reading_index.h"

namespace vorlex {

// The most terms one romaji term may become; past it the search is refused.
constexpr std::size_t kMaxRomajiExpansion = 2000;
// The dictionary used when --romaji-dictionary names none.
extern const char* const kDefaultRomajiDictionary;

// The index of the dictionary at path, from its cache or made now; null with a message
// when the dictionary cannot be read. A missing default dictionary is no error: *index
// stays null and the readings alone are searched.
bool loadReadingIndex(const std::string& path, bool named, std::unique_ptr<ReadingIndex>* index,
                      std::string* error);

// The flags a search of expanded romaji terms adds to its own, so that a reading finds
// its hiragana, katakana and half-width forms (and a mix of them), the romaji its
// full-width and upper-case ones.
int32_t romajiSearchFlags();

// What the romaji term (code page 932) stands for, appended to out: the term itself, its
// readings and each reading's dictionary words (index may be null), each once; false
// when that would be more than kMaxRomajiExpansion terms (out is then unspecified).
// A term that is not romaji stands for itself alone.
bool expandRomajiTerm(const std::string& term, const ReadingIndex* index,
                      std::vector<std::string>* out);

// Replaces each romaji term of terms (code page 932; a term that is not romaji stays as
// it is) by what it stands for; false with a message when a term would become more than
// kMaxRomajiExpansion terms. index may be null.
bool expandRomajiTerms(std::vector<std::string>& terms, const ReadingIndex* index,
                       std::string* error);

}  // namespace vorlex
