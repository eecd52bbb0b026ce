/*
 * Checks that sjis reads an ASCII letter as its byte value.
 */
#include <gtest/gtest.h>

#include "vorlex32.h"

TEST(Smoke, SjisOfA) { EXPECT_EQ(sjis("A"), 0x41); }
