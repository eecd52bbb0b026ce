// The names the C API shows an input's encoding by.
#pragma once

#include "decode/input_encoding.h"

namespace vorlex::capi {

// "CP932", "UTF-8", "UTF-16LE", "UTF-16BE"; static storage. Auto has no name (null).
const char* encodingName(InputEncoding encoding);

}  // namespace vorlex::capi
