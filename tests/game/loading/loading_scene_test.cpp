/*
 * Runs the loading screen in a bare engine, from a small scene built out of JSON, and checks what
 * it shows, where it leads and which quality level it picks. A scene is asked for through the
 * static next-scene name or through QZTools, then frames are stepped by hand while the fixture
 * records every scene that arrives. A probe next to the loader samples the percentage and the bar,
 * so the progress can be compared as a sequence. The name, the samples, the log, the platform and
 * the quality level are shared beyond one engine, so SetUp resets them before each test. The last
 * test uses the same fixture for the startup scene's permission dialogs.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/core/scene_file.h"
#include "engine/ui/ui.h"
#include "game/state/qz_android_permissions.h"
#include "game/state/qz_loading_scene.h"
#include "toolkit/build_config.h"
#include "toolkit/loading_hand_over.h"
#include "toolkit/logging_adverts.h"
#include "toolkit/quality_settings.h"
#include "toolkit/qz_tools.h"
#include "toolkit/ui_bitmap_font.h"

namespace loadingtest {

using namespace engine;

// Notes every text the loading screen's percentage shows and every fill of its bar, frame by
// frame (after the loading routine has run).
inline std::vector<std::string>& Seen() {
  // A function-local static is built at first use, so the probe and the tests share one list
  // without depending on initialization order.
  static std::vector<std::string> seen;
  return seen;
}
class ProgressProbe : public Component {
  RC_COMPONENT(ProgressProbe)
 public:
  Ref<toolkit::UIBitmapFont> text;
  Ref<ui::Image> bar;
  // These names are the keys the JSON below uses for the probe, whose object paths become the two
  // references.
  void Describe(Fields& f) override {
    f.Field("text", text);
    f.Field("bar", bar);
  }
  void LateUpdate() override {
    if (!text || !bar) return;
    // Adding 0.5 before the cast rounds to the nearest whole percent, so a fill stored as slightly
    // less than 0.9 still reads 90.
    const std::string now =
        text->Text() + " " + std::to_string(static_cast<int>(bar->fillAmount * 100 + 0.5f));
    // Only a change from the last entry is added, so the list does not depend on how many frames a
    // value stays on screen.
    if (Seen().empty() || Seen().back() != now) Seen().push_back(now);
  }
};
RC_REGISTER_COMPONENT(ProgressProbe);

namespace {

// The text "?" and the half-filled bar are deliberately not starting values, so the "0% 0" the
// tests expect has to come from the loader. The canvas is the first root and the loader the
// second, an order BuildLoadingScreen relies on.
const char* kLoadingScreen = R"([
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "Percentage", "components": [{"type": "RectTransform"}, {"type": "UIBitmapFont", "text": "?"}]},
    {"name": "Version", "components": [{"type": "RectTransform"}, {"type": "UIBitmapFont"}]},
    {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Image", "fillAmount": 0.5}]},
    {"name": "Promo", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
  {"name": "Loader", "components": [
    {"type": "QZLoadingScene", "percentage": "Canvas/Percentage", "versionText": "Canvas/Version",
     "imageBar": "Canvas/Bar", "featuredGame": "Canvas/Promo"},
    {"type": "ProgressProbe", "text": "Canvas/Percentage", "bar": "Canvas/Bar"}]}])";

class LoadingSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::ClearMemory();
    Seen().clear();
    ui::UiSystem::Ensure(engine);
    toolkit::QZBuildConfig::OverridePlatform("desktop");
    toolkit::QualitySettings::SetQualityLevel(toolkit::QualitySettings::kAutomatic);
    game::QZLoadingScene::nextSceneName.clear();
    toolkit::LoadingHandOver::returnSceneName.clear();
    game::QZLoadingScene::showFeaturedGame = false;
    // The order matters: a screen without a name falls back to build index 2, which is
    // EngineClockTest here.
    engine.Scenes().SetBuildList({"Startup", "LoadingScene", "EngineClockTest"});
    engine.Scenes().OnSceneLoaded([this](const std::string& name, int) { loaded.push_back(name); });
    toolkit::QZTools::Instance();
  }
  // Platform and quality are put back as well, so tests outside this fixture do not inherit an
  // override.
  void TearDown() override {
    toolkit::QZBuildConfig::OverridePlatform("desktop");
    toolkit::QualitySettings::SetQualityLevel(toolkit::QualitySettings::kAutomatic);
  }
  game::QZLoadingScene* BuildLoadingScreen() {
    auto roots = BuildObjects(engine.Scene(), ParseJson(kLoadingScreen, "loading"), "loading");
    // Null means the JSON did not give exactly the two expected roots.
    return roots.size() == 2 ? roots[1]->GetComponent<game::QZLoadingScene>() : nullptr;
  }
  // Runs frames until the active scene changes (at most `seconds` of 1/60 s frames).
  void RunUntilLoaded(std::size_t count, double seconds = 3) {
    // The count is the total in loaded, so tests that load a scene beforehand clear the list
    // first. The default limit is 180 frames, and running out of them is not reported, so callers
    // look at loaded afterwards.
    for (int i = 0; i < seconds * 60 && loaded.size() < count; ++i)
      engine.Frame(1.0 / 60);
  }
  toolkit::LoggingAdverts& Adverts() {
    // The cast is unchecked and relies on Ads() handing out the logging kind in the tests.
    return static_cast<toolkit::LoggingAdverts&>(toolkit::Ads());
  }

  Engine engine;
  std::vector<std::string> loaded;
};

TEST_F(LoadingSceneTest, ShowsVersionAndProgressThenLoadsTheAskedSceneAndConsumesTheName) {
  game::QZLoadingScene::nextSceneName = "EngineClockTest";
  game::QZLoadingScene::showFeaturedGame = true;
  game::QZLoadingScene* loading = BuildLoadingScreen();
  ASSERT_NE(loading, nullptr);
  EXPECT_FALSE(Adverts().IsBannerShown());
  // The level is already settled when the screen has been built, before any frame. A value from 0
  // to 5 shows that the automatic setting was replaced.
  const int level = toolkit::QualitySettings::GetQualityLevel();
  EXPECT_GE(level, 0);
  EXPECT_LE(level, 5);
  engine.Frame(1.0 / 60);
  EXPECT_TRUE(loading->loadingStarted);
  EXPECT_EQ(GameObject::Find("Canvas/Version")->GetComponent<toolkit::UIBitmapFont>()->Text(),
            "V2.8.2 (28226) Q" + std::to_string(level));
  EXPECT_TRUE(GameObject::Find("Canvas/Promo")) << "the promotion shows only when asked for";

  RunUntilLoaded(1);
  ASSERT_EQ(loaded, (std::vector<std::string>{"EngineClockTest"}));
  EXPECT_EQ(game::QZLoadingScene::nextSceneName, "");
  // A successful load never shows 100%: the new scene takes the screen's place while it stands at
  // 90.
  EXPECT_EQ(Seen(), (std::vector<std::string>{"0% 0", "90% 90"}));
  EXPECT_TRUE(Adverts().IsBannerShown()) << "the loaded scene asks for the banner";
}

TEST_F(LoadingSceneTest, WithoutANameTheSecondPassLoadsBuildIndexTwo) {
  // The first pass goes to the real loading scene, which then loads build index 2.
  game::QZLoadingScene::nextSceneName = "LoadingScene";
  BuildLoadingScreen();
  RunUntilLoaded(2);
  EXPECT_EQ(loaded, (std::vector<std::string>{"LoadingScene", "EngineClockTest"}));
  EXPECT_EQ(game::QZLoadingScene::nextSceneName, "");
}

TEST_F(LoadingSceneTest, WaitsARealThirdOfASecondEvenWhenPaused) {
  toolkit::QZTools::PauseGame(true);
  game::QZLoadingScene::nextSceneName = "EngineClockTest";
  BuildLoadingScreen();
  // Eighteen frames are 0.3 s, just short of a third of a second. The 0.2 s allowed afterwards
  // takes the total to 0.5 s, so the load has to fall in between although game time is paused.
  for (int i = 0; i < 18; ++i)
    engine.Frame(1.0 / 60);
  EXPECT_TRUE(loaded.empty());
  RunUntilLoaded(1, 0.2);
  EXPECT_EQ(loaded, (std::vector<std::string>{"EngineClockTest"}));
  toolkit::QZTools::PauseGame(false);
}

TEST_F(LoadingSceneTest, ASceneThatCannotLoadLeadsBackToTheSceneThatAsked) {
  // A file that is there but broken passes the hub's check and fails in the loading scene.
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "rc_broken_scene";
  std::filesystem::create_directories(data / "scenes");
  // The temporary stream closes at the end of this statement, so the file is fully written before
  // a scene is asked for.
  std::ofstream(data / "scenes" / "Broken.json") << "{ not json";
  engine.Files().AddDataRoot(data.string());
  // This scene is the one that asks, and so the one to return to. Its own arrival is cleared so
  // that only the later loads are compared.
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("EngineClockTest"));
  loaded.clear();
  toolkit::QZTools::LoadScene("Broken");
  RunUntilLoaded(2);
  EXPECT_EQ(loaded, (std::vector<std::string>{"LoadingScene", "EngineClockTest"}));
  EXPECT_TRUE(
      Log::Contains("QZLoadingScene: \"Broken\" could not be loaded; back to \"EngineClockTest\""));
  std::filesystem::remove_all(data);
}

TEST_F(LoadingSceneTest, AnUnknownSceneNameKeepsThePlayerWhereTheyAre) {
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("EngineClockTest"));
  loaded.clear();
  toolkit::QZTools::LoadScene("NoSuchScene");
  // Forty frames are 0.67 s, twice the loading screen's wait, so a load that had been started
  // would have arrived by now.
  for (int i = 0; i < 40; ++i)
    engine.Frame(1.0 / 60);
  EXPECT_TRUE(loaded.empty());
  EXPECT_EQ(engine.Scenes().ActiveSceneName(), "EngineClockTest");
  EXPECT_TRUE(Log::Contains(
      "QZTools: there is no scene \"NoSuchScene\" to load; staying in \"EngineClockTest\""));
}

TEST_F(LoadingSceneTest, AMissingSceneWithNoOneToGoBackToEndsAtOneHundredPercent) {
  // Setting the name directly goes past the check in QZTools, and SetUp has emptied the return
  // name, so the loader meets the missing scene with nowhere to go back to.
  game::QZLoadingScene::nextSceneName = "NoSuchScene";
  BuildLoadingScreen();
  for (int i = 0; i < 40; ++i)
    engine.Frame(1.0 / 60);
  EXPECT_TRUE(loaded.empty());
  EXPECT_EQ(Seen().back(), "100% 100");
  EXPECT_TRUE(Log::Contains("Scene NoSuchScene not found"));
}

TEST_F(LoadingSceneTest, ABuildWithOneSceneLoadsNothing) {
  engine.Scenes().SetBuildList({"LoadingScene"});
  BuildLoadingScreen();
  for (int i = 0; i < 60; ++i)
    engine.Frame(1.0 / 60);
  EXPECT_TRUE(loaded.empty());
  EXPECT_TRUE(Log::Contains(
      "[QZTOOLS ERROR] Cena (1) não encontrada... só existe uma cena ativa no Build Settings!!"));
  // With nothing to load the progress stays where it began, unlike the missing scene above, which
  // ends at 100%.
  EXPECT_EQ(Seen(), (std::vector<std::string>{"0% 0"}));
}

TEST_F(LoadingSceneTest, QualityIsChosenFromTheMachineOnlyAtLevelSix) {
  game::QZLoadingScene* loading = BuildLoadingScreen();
  std::string error;
  const game::DeviceFacts facts = game::QZLoadingScene::ReadDeviceFacts(error);
  ASSERT_EQ(error, "");
  EXPECT_GT(facts.systemMemoryMB, 0);
  EXPECT_GE(facts.processorCount, 1);
  // The level is worked out again from freshly read facts and must agree with the screen's own
  // choice, so the test holds on any machine.
  EXPECT_EQ(loading->overallQuality, game::AutomaticQualityLevel(facts));
  EXPECT_EQ(toolkit::QualitySettings::GetQualityLevel(), loading->overallQuality);
  for (const char* line :
       {"SystemInfo.systemMemorySize: ", "SystemInfo.graphicsMemorySize: ", "vram: ", "cpus: "})
    EXPECT_EQ(Log::Count(line), 1u) << line;

  // A level already chosen stays.
  engine.Scene().Clear(true);
  Log::ClearMemory();
  toolkit::QualitySettings::SetQualityLevel(2);
  BuildLoadingScreen();
  EXPECT_EQ(toolkit::QualitySettings::GetQualityLevel(), 2);
  EXPECT_FALSE(Log::Contains("cpus: "));
}

TEST_F(LoadingSceneTest, PhonesTurnAntiAliasingOffAfterTheSwitch) {
  toolkit::QZBuildConfig::OverridePlatform("android");
  BuildLoadingScreen();
  EXPECT_EQ(toolkit::QualitySettings::AntiAliasing(), 0);
  toolkit::QZBuildConfig::OverridePlatform("desktop");
  engine.Scene().Clear(true);
  // Back to automatic, so the second screen chooses a level again and the desktop result is that
  // level's own anti-aliasing value.
  toolkit::QualitySettings::SetQualityLevel(toolkit::QualitySettings::kAutomatic);
  BuildLoadingScreen();
  EXPECT_EQ(toolkit::QualitySettings::AntiAliasing(),
            toolkit::QualitySettings::Current().antiAliasing);
}

TEST_F(LoadingSceneTest, PermissionAnswersShowTheRightDialogs) {
  const char* kStartup = R"([
    {"name": "Ask"}, {"name": "Settings"}, {"name": "Warning"},
    {"name": "Startup", "components": [{"type": "QZAndroidPermissions", "askPermissionDialog": "Ask",
       "openSettingsDialog": "Settings", "warning": "Warning"}]}])";
  // The roots come in the order of the JSON: 0 to 2 are the dialogs in the order of the table's
  // columns, and 3 carries the script.
  auto roots = BuildObjects(engine.Scene(), ParseJson(kStartup, "startup"), "startup");
  ASSERT_EQ(roots.size(), 4u);
  auto* permissions = roots[3]->GetComponent<game::QZAndroidPermissions>();
  engine.Frame(1.0 / 60);
  for (int i = 0; i < 3; ++i)
    EXPECT_FALSE(roots[i]->ActiveSelf()) << "dialogs start hidden";

  // A plain refusal can be asked again, while a permanent one can only be changed in the settings;
  // the warning goes with both. The rows run on one component, so the second also checks that the
  // first row's dialog is taken down.
  const struct {
    bool granted;
    const char* message;
    bool ask, settings, warning;
  } cases[] = {
      {false, "PERMISSION_DENIED", true, false, true},
      {false, "PERMISSION_FOREVER_DENIED", false, true, true},
      {true, "PERMISSION_GRANTED", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    permissions->PermissionRequestCallback(c.granted, c.message);
    EXPECT_TRUE(Log::Contains(std::string("PermissionRequestCallback: ") + c.message));
    EXPECT_EQ(roots[0]->ActiveSelf(), c.ask);
    EXPECT_EQ(roots[1]->ActiveSelf(), c.settings);
    EXPECT_EQ(roots[2]->ActiveSelf(), c.warning);
  }
  // The grant was the last answer given, and after it the startup scene goes on to the loading
  // scene.
  RunUntilLoaded(1);
  EXPECT_EQ(loaded.front(), "LoadingScene");
}

}  // namespace
}  // namespace loadingtest
