// The walk's options as the C API takes them (vorlex_walk_options) checked and turned into
// the walk's own (walk/walk_options.h): what vorlex_list_paths walks by.
#pragma once

#include <cstdint>

#include "vorlex.h"
#include "walk/walk_options.h"

namespace vorlex::capi {

// The flags that choose what the walk takes (the others rule a search's delivery).
constexpr uint32_t kWalkRuleFlags = VORLEX_WALK_RECURSIVE | VORLEX_WALK_HIDDEN |
                                    VORLEX_WALK_FOLLOW_LINKS | VORLEX_WALK_BINARY_FILES |
                                    VORLEX_WALK_DEVICES;

// Whether o sets only flags among known and names every glob and folder it counts.
bool validWalkOptions(const vorlex_walk_options& o, uint32_t known);

// The walk's options for o (valid): "-" among the paths is a file of that name.
WalkOptions walkOptionsOf(const vorlex_walk_options& o);

}  // namespace vorlex::capi
