// A search that appends its hits to the very file it reads would read them again and
// again: such a search reads only what the file held when it began.
#pragma once

#include "platform/append_file.h"
#include "text/in_stream.h"

namespace vorlex {

// When output is the file that in reads, ends in at the file's present size.
void stopAtOwnOutput(InStream& in, const platform::AppendFile& output);

}  // namespace vorlex
