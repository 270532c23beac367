/*
 * Builds the surroundings that the toolkit tests share: a temporary asset folder with two small
 * fonts, and static toolkit values set to a desktop start. The test class declares the fonts
 * before the engine, so the folder is in place before the engine is constructed and is removed
 * only after the engine is destroyed.
 */
#include "toolkit_fixture.h"

#include <unistd.h>

#include <fstream>

#include "engine/resources/resources.h"
#include "toolkit/app_settings.h"
#include "toolkit/build_config.h"
#include "toolkit/device_platform.h"
#include "toolkit/loading_hand_over.h"
#include "toolkit/qz_tools.h"

namespace toolkittest {

FontAssets::FontAssets() {
  static int serial = 0;
  // The process id separates test programs running at the same time, and the serial separates
  // fixtures within one process.
  path_ = std::filesystem::temp_directory_path() /
          ("rc_toolkit_assets_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
  std::filesystem::create_directories(path_);
  Resources::SetAssetsPath(path_);
  Write("fonts/fonts.json", R"({"fonts": ["plain", "spaced"]})");
  WriteFont("plain", {{'A', 20}, {'B', 22}, {'C', 24}, {':', 10}, {'_', 10}});
  WriteFont("spaced", {{'A', 20}, {'B', 22}, {'C', 24}, {' ', 8}, {233, 20}});
}

FontAssets::~FontAssets() {
  std::error_code ec;
  // The error_code form reports a failed removal without throwing, which a destructor must not do.
  std::filesystem::remove_all(path_, ec);
  Resources::SetAssetsPath("assets");
}

void FontAssets::Write(const std::string& relative, const std::string& text) const {
  const auto file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // cache is cleared and the next load reads the new file.
  std::ofstream(file, std::ios::binary) << text;
  Resources::ClearCache();
}

void FontAssets::WriteFont(const std::string& name,
                           const std::vector<std::pair<int, int>>& advances) const {
  std::string json =
      "{\"name\": \"" + name + "\", \"lineHeight\": 10, \"baseline\": 8, \"advances\": {";
  // The keys are character codes written as strings: A with 20 and B with 22 become "65": 20,
  // "66": 22. The comma goes before every entry but the first.
  for (std::size_t i = 0; i < advances.size(); ++i)
    json += (i ? ", \"" : "\"") + std::to_string(advances[i].first) +
            "\": " + std::to_string(advances[i].second);
  Write("fonts/" + name + "/font.json", json + "}}");
}

void ToolkitTest::SetUp() {
  Log::ClearMemory();
  ui = &ui::UiSystem::Ensure(engine);
  toolkit::QZTools::oldTimeScale = 1;
  toolkit::QZBuildConfig::OverridePlatform("desktop");
  // Set to 0 so that a rate a test reads later was chosen during that test.
  toolkit::SetTargetFrameRate(0);
  toolkit::LoadingHandOver::nextSceneName.clear();
  toolkit::LoadingHandOver::returnSceneName.clear();
  toolkit::LoadingHandOver::showFeaturedGame = false;
}

void ToolkitTest::TearDown() {
  // The override is static and would otherwise outlive the test that set it.
  toolkit::QZBuildConfig::OverridePlatform("desktop");
}

GameObject* ToolkitTest::MakeCanvas() {
  GameObject* go = engine.Scene().CreateObject("Canvas");
  go->AddComponent<ui::RectTransform>();
  go->AddComponent<ui::Canvas>();
  return go;
}

}  // namespace toolkittest
