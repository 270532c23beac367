/*
 * Checks how a device's memory, processors and screen size turn into a quality level from 0 to 5,
 * and how the loading texts spell progress and the version line. The device table runs the whole
 * formula, and the direct ScreenPenalty calls then pin the pixel counts at which the penalty
 * changes.
 */
#include "game/state/quality_formula.h"

#include <limits>

#include <gtest/gtest.h>

#include "game/state/loading_text.h"

namespace {

using game::DeviceFacts;

TEST(QualityFormula, TableOfDevices) {
  const struct {
    const char* device;
    DeviceFacts facts;  // system MB, graphics MB, processors, width, height
    int level;
  } cases[] = {
      {"4 cores, 2488 MB free, full HD", {3000, 512, 4, 1920, 1080}, 5},
      {"2 cores, 476 MB free, 720p", {1500, 1024, 2, 1280, 720}, 0},
      {"8 cores count as 4", {3000, 512, 8, 1920, 1080}, 5},
      {"0 cores count as 1", {3000, 512, 0, 2560, 1440}, 2},
      {"exactly 1024 MB free", {2048, 1024, 4, 1920, 1080}, 5},
      {"exactly 512 MB free", {1024, 512, 4, 1920, 1080}, 4},
      {"511 MB free", {1023, 512, 4, 1920, 1080}, 3},
      {"800 x 480 loses 3", {4096, 0, 4, 800, 480}, 2},
      {"640 x 480 loses 3", {4096, 0, 4, 640, 480}, 2},
      {"480 x 320 loses 4", {4096, 0, 4, 480, 320}, 1},
      {"1024 x 600 loses 2", {4096, 0, 4, 1024, 600}, 3},
      {"desktop window 1280 x 720", {16000, 0, 16, 1280, 720}, 4},
      {"tiny phone clamps at 0", {256, 128, 1, 320, 240}, 0},
      {"no screen at all", {4096, 0, 4, 0, 0}, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(game::AutomaticQualityLevel(c.facts), c.level) << c.device;
  // A boundary belongs to the smaller penalty: 1920 x 1080 is 2073600 pixels and loses nothing,
  // one pixel fewer loses 1. Likewise 921599 is one below 1280 x 720 and 307199 one below 640 x
  // 480.
  EXPECT_EQ(game::ScreenPenalty(2073600), 0);
  EXPECT_EQ(game::ScreenPenalty(2073599), 1);
  EXPECT_EQ(game::ScreenPenalty(921599), 2);
  EXPECT_EQ(game::ScreenPenalty(307199), 4);
}

TEST(LoadingText, ProgressIsAWholePercentWithGrouping) {
  // Progress is not capped at 100%, and NaN reads as 0% instead of reaching the label.
  const std::pair<float, const char*> cases[] = {
      {0.0f, "0%"},
      {0.9f, "90%"},
      {1.0f, "100%"},
      {0.004f, "0%"},
      {0.456f, "46%"},
      {12.345f, "1,235%"},
      {std::numeric_limits<float>::quiet_NaN(), "0%"},
  };
  for (const auto& [progress, text] : cases)
    EXPECT_EQ(game::ProgressText(progress), text) << progress;
  EXPECT_EQ(game::VersionLine(5), "V2.8.2 (28226) Q5");
  EXPECT_EQ(game::VersionLine(0), "V2.8.2 (28226) Q0");
}

}  // namespace
