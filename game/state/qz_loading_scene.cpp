/*
 * Chooses a quality profile if none is set, then loads the next scene while showing progress.
 * Awake settles quality and the featured game flag, Start fills in the texts and launches the
 * StartLoad coroutine, and that coroutine drives the bar until the load ends. The scene to load
 * and the scene to fall back to arrive through toolkit::LoadingHandOver, which other scenes fill
 * before coming here; StartLoad uses those names up so they serve one load only.
 */
#include "game/state/qz_loading_scene.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

#include "game/state/loading_text.h"
#include "toolkit/device_platform.h"
#include "toolkit/loading_hand_over.h"
#include "toolkit/quality_settings.h"
#include "toolkit/qz_tools.h"
#include "toolkit/system_info.h"

namespace game {

RC_REGISTER_COMPONENT(QZLoadingScene);

// References, not copies: reading or writing these members acts directly on the shared hand-over
// values.
std::string& QZLoadingScene::nextSceneName = toolkit::LoadingHandOver::nextSceneName;
bool& QZLoadingScene::showFeaturedGame = toolkit::LoadingHandOver::showFeaturedGame;

namespace {

constexpr int kFallbackQuality = 3;
constexpr int kMainSceneIndex = 2;
constexpr float kSettleSeconds = 0.35f;

// An empty string counts as blank too, since all_of holds for an empty range. The unsigned char
// parameter matters because isspace is undefined for negative character values.
bool IsBlank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

bool TurnsAntiAliasingOff(toolkit::RuntimePlatform platform) {
  return platform == toolkit::RuntimePlatform::Android ||
         platform == toolkit::RuntimePlatform::IPhonePlayer ||
         platform == toolkit::RuntimePlatform::WSAPlayerX64;
}

}  // namespace

void QZLoadingScene::Describe(engine::Fields& f) {
  f.Field("percentage", percentage);
  f.Field("imageBar", imageBar);
  f.Field("featuredGame", featuredGame);
  f.Field("versionText", versionText);
  f.Field("loadingStarted", loadingStarted);
  f.Field("overallQuality", overallQuality);
  f.Method("SelectAutomaticQuality", &QZLoadingScene::SelectAutomaticQuality);
  f.Method("CheckAutoQuality", &QZLoadingScene::CheckAutoQuality);
}

// A failure is told through the error text alone. The facts returned with it are just the defaults
// and must not be scored.
DeviceFacts QZLoadingScene::ReadDeviceFacts(std::string& error) {
  DeviceFacts facts;
  const auto memory = toolkit::SystemInfo::SystemMemorySize();
  if (!memory) {
    error = "the system memory size cannot be read";
    return facts;
  }
  facts.systemMemoryMB = *memory;
  facts.graphicsMemoryMB = toolkit::SystemInfo::GraphicsMemorySize();
  facts.processorCount = toolkit::SystemInfo::ProcessorCount();
  const auto screen = toolkit::SystemInfo::ScreenSize();
  facts.screenWidth = screen.x;
  facts.screenHeight = screen.y;
  return facts;
}

void QZLoadingScene::Awake() {
  if (gameObject().IsTemplate()) return;  // templates are copied, never run
  // The bar shows progress by its fill; a plain image would stay full whatever the progress.
  if (imageBar && imageBar->type != engine::ui::ImageType::Filled) {
    imageBar->type = engine::ui::ImageType::Filled;
    imageBar->fillMethod = engine::ui::FillMethod::Horizontal;
    imageBar->fillOrigin = 0;
  }
  toolkit::Ads().HideBanner();
  CheckAutoQuality();
}

void QZLoadingScene::CheckAutoQuality() {
  std::string error;
  try {
    // A level already chosen is kept; the formula runs only while the setting is still automatic.
    if (toolkit::QualitySettings::GetQualityLevel() == toolkit::QualitySettings::kAutomatic &&
        !TrySelectAutomaticQuality(error)) {
      engine::Log::Error("QZLoadingScene: " + error);
      toolkit::QualitySettings::SetQualityLevel(kFallbackQuality, true);
    }
    // With no scene asked for, this is the plain start-up load into the main scene, and the
    // featured game stays hidden.
    if (IsBlank(nextSceneName)) showFeaturedGame = false;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("QZLoadingScene: ") + e.what());
    // An exception from the checks ends in the fallback profile too, so Awake can finish and the
    // load can still start.
    toolkit::QualitySettings::SetQualityLevel(kFallbackQuality, true);
  }
}

void QZLoadingScene::SelectAutomaticQuality() {
  std::string error;
  if (!TrySelectAutomaticQuality(error)) {
    engine::Log::Error("QZLoadingScene: " + error);
    toolkit::QualitySettings::SetQualityLevel(kFallbackQuality, true);
  }
}

bool QZLoadingScene::TrySelectAutomaticQuality(std::string& error) {
  const DeviceFacts facts = ReadDeviceFacts(error);
  // Returns before any setting is touched, leaving the choice of fallback to the caller.
  if (!error.empty()) return false;
  const int cpus = CountedProcessors(facts.processorCount);
  engine::Log::Info("SystemInfo.systemMemorySize: " + std::to_string(facts.systemMemoryMB));
  engine::Log::Info("SystemInfo.graphicsMemorySize: " + std::to_string(facts.graphicsMemoryMB));
  engine::Log::Info("vram: " + std::to_string(facts.systemMemoryMB - facts.graphicsMemoryMB));
  engine::Log::Info("cpus: " + std::to_string(cpus));
  overallQuality = AutomaticQualityLevel(facts);
  toolkit::QualitySettings::SetQualityLevel(overallQuality, true);
  // After the switch, which would otherwise bring the profile's own anti-aliasing back.
  if (TurnsAntiAliasingOff(toolkit::DevicePlatform::Running()))
    toolkit::QualitySettings::SetAntiAliasing(0);
  return true;
}

void QZLoadingScene::Start() {
  // Keeps a second Start from launching another load beside the first.
  if (loadingStarted) return;
  loadingStarted = true;
  ShowProgress(0);
  const std::string version = VersionLine(toolkit::QualitySettings::GetQualityLevel());
  if (versionText) versionText->SetText(version);
  engine::Log::Info("QZLoadingScene: " + version);
  // CheckAutoQuality may have cleared the flag by now, so this has to come after it.
  if (featuredGame) featuredGame->SetActive(showFeaturedGame);
  StartCoroutine(StartLoad(nextSceneName));
}

void QZLoadingScene::ShowProgress(float progress) {
  if (percentage) percentage->SetText(ProgressText(progress));
  if (imageBar) imageBar->SetFillAmount(progress);
}

// The name is taken by value because the coroutine outlives the call and clears nextSceneName
// itself; a reference to it would read empty in the error text below.
engine::Coroutine QZLoadingScene::StartLoad(std::string sceneName) {
  engine::SceneManager& scenes = engine::Engine::Current().Scenes();
  // The loading scene hands over to another scene of the build; alone it has nowhere to go.
  if (scenes.BuildList().size() < 2) {
    engine::Log::Error(
        "[QZTOOLS ERROR] Cena (1) não encontrada... só existe uma cena ativa no Build Settings!!");
    co_return;
  }
  toolkit::Ads().HideBanner();
  co_await engine::WaitForSecondsRealtime(kSettleSeconds);
  // Scenes load in whole frames here, so there is no background priority to raise.
  std::shared_ptr<engine::AsyncOperation> load;
  if (!IsBlank(sceneName)) {
    load = scenes.LoadSceneAsync(sceneName);
    // Cleared once used, so a later visit that names no scene goes to the main scene and does not
    // repeat this one.
    nextSceneName.clear();
  } else {
    load = scenes.LoadSceneAsync(kMainSceneIndex);
  }
  while (!load->IsDone()) {
    ShowProgress(load->Progress());
    co_await engine::NextFrame{};
  }
  // The loop stops as soon as the load is done, without drawing its last value, so the full bar is
  // set here. A failed load gets it as well.
  ShowProgress(1);
  // A scene that cannot be loaded must not leave the player on this screen for good: back to the
  // scene that asked, when one did.
  const std::string back = std::exchange(toolkit::LoadingHandOver::returnSceneName, {});
  // Going back needs a scene that differs from the active one; otherwise this screen could load
  // itself again and fail in a circle.
  if (load->Failed() && !back.empty() && back != scenes.ActiveSceneName()) {
    const std::string asked = IsBlank(sceneName) ? "build index 2" : "\"" + sceneName + "\"";
    engine::Log::Error("QZLoadingScene: " + asked + " could not be loaded; back to \"" + back +
                       "\"");
    scenes.LoadScene(back);
  }
}

}  // namespace game
