#pragma once
// A headless engine with the UI system, a throw-away asset folder holding small bitmap fonts,
// and the process-wide toolkit values put back to a desktop build's start.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/ui/ui.h"

namespace toolkittest {

using namespace engine;

inline constexpr double kFrame = 1.0 / 60.0;

// Font "plain": A (20 px), B (22), C (24), ':' and '_' (10) and no space; font "spaced" has A, B,
// C, the space (32) and e-acute (233). Line height 10, so glyph sizes are easy to check.
class FontAssets {
 public:
  FontAssets();
  ~FontAssets();
  FontAssets(const FontAssets&) = delete;
  FontAssets& operator=(const FontAssets&) = delete;

 private:
  void Write(const std::string& relative, const std::string& text) const;
  void WriteFont(const std::string& name, const std::vector<std::pair<int, int>>& advances) const;
  std::filesystem::path path_;
};

class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  void Frame(int count = 1, double dt = kFrame) {
    for (int i = 0; i < count; ++i)
      engine.Frame(dt);
  }
  // A screen-space canvas at one pixel per unit.
  GameObject* MakeCanvas();

  FontAssets fonts;
  Engine engine;
  ui::UiSystem* ui = nullptr;
};

}  // namespace toolkittest
