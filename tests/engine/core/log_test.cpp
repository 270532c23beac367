/*
 * Checks that a one-time warning is remembered by its full text until the memory is cleared.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

namespace {

TEST(Log, AWarningOnceIsSaidOnceUntilTheMemoryIsCleared) {
  engine::Log::ClearMemory();
  EXPECT_TRUE(engine::Log::WarningOnce("Thing: broken"));
  for (int frame = 0; frame < 3; ++frame)
    EXPECT_FALSE(engine::Log::WarningOnce("Thing: broken"));
  EXPECT_TRUE(engine::Log::WarningOnce("Thing: broken too"));
  // The count matches part of a line, so "broken too" counts as well.
  EXPECT_EQ(engine::Log::Count("Thing: broken"), 2u);
  engine::Log::ClearMemory();
  EXPECT_TRUE(engine::Log::WarningOnce("Thing: broken"));
}

}  // namespace
