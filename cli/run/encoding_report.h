// --show-encoding: one line "NAME: ENCODING" for each input of the walk, telling what
// its search reads it as (as detection tells it, or as --input-encoding names it), and
// nothing else; no terms are read. ENCODING is ASCII (nothing but ASCII: it reads the
// same in every encoding but UTF-16), CP932, UTF-8, UTF-16LE, UTF-16BE, EUC-JP or
// ISO-2022-JP, with " (BOM)" after it when a byte order mark says it, " (invalid bytes)"
// when no encoding reads the file's first block without bytes that are no character;
// or "binary" for a file that is binary (a zero byte in its first block).
#pragma once

#include "cli/args/options.h"

namespace vorlex::cli {

// Reports every input of o's walk on standard output; the exit status (0 when an input
// was reported, 2 when one could not be read or the walk met an error, else 1).
int showEncodings(const Options& o);

}  // namespace vorlex::cli
