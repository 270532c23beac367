// Any bytes as the scene build list: read, and each listed scene looked up as the game would
// (names may try to leave the data folder).
#include "engine/core/core.h"
#include "engine/core/scene_manager.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  static engine::Engine* engine = [] {
    const auto& root = fuzz::Scratch("build_list");
    fuzz::WriteFile(root / "data" / "scenes" / "Start.json", R"({"objects": [{"name": "A"}]})");
    fuzz::WriteFile(root / "secret.json", R"({"objects": [{"name": "Outside"}]})");
    auto* e = new engine::Engine();
    e->Files().SetDataRoot((root / "data").string());
    return e;
  }();
  fuzz::WriteFile(fuzz::Scratch("build_list") / "data" / "scenes" / "build_list.json",
                  fuzz::Text(data, size));
  engine::SceneManager& scenes = engine->Scenes();
  if (!scenes.LoadBuildList()) return 0;
  std::size_t tried = 0;
  for (const std::string& name : scenes.BuildList()) {
    if (++tried > 4) break;
    (void)scenes.IndexOf(name);
    if (scenes.LoadSceneNow(name) && engine::GameObject::Find("Outside"))
      fuzz::Broken("a listed scene was read from outside the data folder");
  }
  engine->Scene().Clear(false);
  return 0;
}
