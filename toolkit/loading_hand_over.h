#pragma once
// What a scene change asks of the loading scene: the scene to load next (empty: build index 2),
// whether to show the advert layer's promotion picture meanwhile, and the scene that asked, to
// go back to when the next one cannot be loaded. Process-wide, so it
// survives the switch to the loading scene, which consumes it.
#include <string>

namespace toolkit {

struct LoadingHandOver {
  static std::string nextSceneName;
  static bool showFeaturedGame;
  static std::string returnSceneName;
};

}  // namespace toolkit
