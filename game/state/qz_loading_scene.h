#pragma once
// The loading scene (build index 1). When it is created it hides the advert banner and, while
// the quality level is 6 ("Automatic"), picks the device's profile from its memory, processors
// and screen. When it starts it shows "0%", the version line ("V2.8.2 (28226) Q" + level) and
// loads the next scene behind the progress bar: `nextSceneName` when one was asked for
// (QZTools::LoadScene), else build index 2.
#include <string>

#include "engine/core/core.h"
#include "engine/ui/image.h"
#include "game/state/quality_formula.h"
#include "toolkit/ui_bitmap_font.h"

namespace game {

class QZLoadingScene final : public engine::Component {
  RC_COMPONENT(QZLoadingScene)

 public:
  engine::Ref<toolkit::UIBitmapFont> percentage;
  engine::Ref<engine::ui::Image> imageBar;
  engine::Ref<engine::GameObject> featuredGame;
  engine::Ref<toolkit::UIBitmapFont> versionText;
  bool loadingStarted = false;
  int overallQuality = 0;

  // Process-wide (the toolkit's hand-over): the scene to load next, emptied once its load has
  // begun; and whether the advert layer's promotion picture shows meanwhile.
  static std::string& nextSceneName;
  static bool& showFeaturedGame;

  void Describe(engine::Fields& f) override;

  // Picks and switches to the profile for this device's facts (level 0..5).
  void SelectAutomaticQuality();
  // The profile choice of a new loading scene: automatic only while the level is 6; on failure
  // level 3.
  void CheckAutoQuality();
  engine::Coroutine StartLoad(std::string sceneName);

  // The facts the choice is made from (the real machine's, unless a test gives its own).
  static DeviceFacts ReadDeviceFacts(std::string& error);

 protected:
  void Awake() override;
  void Start() override;

 private:
  bool TrySelectAutomaticQuality(std::string& error);
  void ShowProgress(float progress);
};

}  // namespace game
