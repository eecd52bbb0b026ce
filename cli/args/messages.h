// The command's messages in the user's language, through gettext: the catalog "vorlex"
// (po/*.po, compiled to share/locale/LANG/LC_MESSAGES/vorlex.mo) is looked up beside the
// program's own folder, share/locale under bin/'s parent, so that an installation under any
// prefix and the build folder itself (bin/ and share/ side by side) find their catalogs.
// English is the text of the sources and stays the default: a locale without a catalog,
// C and POSIX print it. On Windows the messages stay English.
#pragma once

#include <string>

namespace vorlex::cli {

// Takes the program's locale from the environment (LANG, LC_ALL, LC_MESSAGES, LANGUAGE)
// and binds the catalog. Call once, first thing in main, before other threads start.
void initMessages();

// The translation of an English message, or the message itself when the catalog has none.
// The text returned lives as long as the program; it is never freed. Any thread may call it
// once initMessages has returned.
const char* _(const char* english);

// The translation of an English printf format, filled in with the arguments that follow
// as std::snprintf fills it: for a message made of parts, each of which _() alone would
// see apart. The catalog's translation takes the same conversions (msgfmt --check).
std::string translatedFormat(const char* englishFormat, ...) __attribute__((format(printf, 1, 2)));

// The translation of a text of paragraphs (--help's), each paragraph (up to a blank line)
// looked up on its own, so that a paragraph changed in the sources leaves the others
// translated.
std::string translateParagraphs(const char* english);

}  // namespace vorlex::cli
