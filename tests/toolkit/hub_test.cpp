/*
 * Tests the toolkit's central hub and the services reached through it: a single instance that
 * survives scene loads, pausing, platform choice, adverts and the loading scene.
 * QZTools::Instance() creates the hub on first use, so tests that depend on its behaviour call it
 * before they load a scene or run frames. Pause scale, build platform and scene hand-over are
 * static values shared between tests; the fixture sets them back, and tests that step through
 * several cases set them again for each one.
 */
#include "engine/audio/audio_listener.h"
#include "engine/core/scene_file.h"
#include "toolkit/app_settings.h"
#include "toolkit/build_config.h"
#include "toolkit/device_platform.h"
#include "toolkit/loading_hand_over.h"
#include "toolkit/logging_adverts.h"
#include "toolkit/qz_social.h"
#include "toolkit/qz_tools.h"
#include "toolkit/show_only_on_platform.h"
#include "toolkit_fixture.h"

namespace toolkittest {
namespace {

using toolkit::QZTools;

class HubTest : public ToolkitTest {
 protected:
  toolkit::LoggingAdverts& Adverts() {
    // The cast isn't checked at run time: it holds only while the hub's adverts service really is
    // a LoggingAdverts.
    return static_cast<toolkit::LoggingAdverts&>(QZTools::Instance()->Ads());
  }
};

TEST_F(HubTest, InstanceComesFromTheTemplateOnceAndOutlivesSceneLoads) {
  QZTools* hub = QZTools::Instance();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->gameObject().Name(), "QZTools");
  EXPECT_TRUE(hub->Social) << "the template's leaderboard service is found on the hub";
  EXPECT_EQ(QZTools::Instance(), hub);
  EXPECT_EQ(engine.Scene().FindObjectsOfType<QZTools>(true).size(), 1u);

  ASSERT_TRUE(engine.Scenes().LoadSceneNow("EngineClockTest"));
  EXPECT_EQ(QZTools::Instance(), hub);

  // A later scene that brings its own hub: the newcomer goes, the first stays.
  BuildObjects(engine.Scene(),
               ParseJson(R"({"name": "Extra", "components": [{"type": "QZTools"}]})", "t"), "t");
  // The second hub gets one frame to go away before the count. Its whole object must be gone, not
  // just the component, which is why "Extra" is looked up as well.
  Frame();
  EXPECT_EQ(engine.Scene().FindObjectsOfType<QZTools>(true).size(), 1u);
  EXPECT_EQ(QZTools::Instance(), hub);
  EXPECT_EQ(GameObject::Find("Extra"), nullptr);
}

TEST_F(HubTest, PauseKeepsTheScaleFromBeforeTheFirstPause) {
  struct Case {
    const char* name;
    float scaleBefore;
    std::vector<bool> calls;  // true pause, false resume
    float scaleAfter;
  };
  // In the second row the second pause finds a scale of 0; storing that would lose the 0.5 to be
  // restored. In the third row nothing was stored, so the result is the default 1 and not the 0.25
  // in force.
  const Case cases[] = {
      {"pause, resume", 0.5f, {true, false}, 0.5f},
      {"pause twice, resume", 0.5f, {true, true, false}, 0.5f},
      {"resume without a pause", 0.25f, {false}, 1.0f},
      {"resume twice", 2.0f, {true, false, false}, 2.0f},
  };
  QZTools::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The stored scale is static and would carry over from the row before; the third row needs it
    // to be 1.
    QZTools::oldTimeScale = 1;
    Time::SetTimeScale(c.scaleBefore);
    for (bool pause : c.calls) {
      QZTools::PauseGame(pause);
      EXPECT_EQ(AudioListener::IsPaused(), pause);
      if (pause) {
        EXPECT_EQ(Time::TimeScale(), 0.0f);
      }
    }
    EXPECT_FLOAT_EQ(Time::TimeScale(), c.scaleAfter);
  }
  // A stored scale of 0 would resume into a frozen game: it resumes at 1.
  QZTools::oldTimeScale = 0;
  QZTools::PauseGame(false);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(HubTest, RealFrameTimeRunsOnWhilePaused) {
  QZTools::Instance();
  Frame();
  QZTools::PauseGame(true);
  // The scale is 0, so a frame of 0.05 s adds nothing to DeltaTime, while the hub's own measure
  // must still show the full 0.05.
  Frame(1, 0.05);
  EXPECT_NEAR(QZTools::realDeltaTime, 0.05f, 1e-4f);
  EXPECT_NEAR(QZTools::lastFrameTime, Time::RealtimeSinceStartup(), 1e-5f);
  EXPECT_EQ(Time::DeltaTime(), 0.0f);
  // Time scale and audio pause are set through static calls, so the test ends the pause before it
  // leaves.
  QZTools::PauseGame(false);
}

TEST_F(HubTest, FrameRateTargetIs60OnlyOffMobileTargets) {
  const std::pair<const char*, int> cases[] = {
      {"desktop", 60},        {"Apple_MacOSX", 60},
      {"HTML5_WebGL", 60},    {"Android_GooglePlay", 30},
      {"Android_Amazon", 30}, {"Android_BlackBerry", 30},
      {"Apple_iOS", 30},      {"Windows_Store", 30},
  };
  for (const auto& [platform, fps] : cases) {
    SCOPED_TRACE(platform);
    // The platform is set before the new engine and its hub exist, so the frame rate the hub picks
    // belongs to this row and not to the one before.
    ASSERT_TRUE(toolkit::QZBuildConfig::OverridePlatform(platform));
    Engine own;  // a fresh scene, so a fresh hub
    ui::UiSystem::Ensure(own);
    QZTools::Instance();
    EXPECT_EQ(toolkit::TargetFrameRate(), fps);
    EXPECT_EQ(QZTools::isMobilePlatform(), fps == 30);
    EXPECT_TRUE(toolkit::ScreenNeverSleeps());
  }
}

TEST_F(HubTest, PlatformOverrideDrivesTheMobileChecks) {
  EXPECT_FALSE(toolkit::DevicePlatform::IsMobile());
  EXPECT_FALSE(QZTools::isMobilePlatform());
  // The short name "android" selects the Google Play target.
  ASSERT_TRUE(toolkit::QZBuildConfig::OverridePlatform("android"));
  EXPECT_EQ(toolkit::QZBuildConfig::BUILD_PLATFORM, toolkit::QZPlatformTarget::Android_GooglePlay);
  EXPECT_TRUE(toolkit::DevicePlatform::IsMobile());
  EXPECT_TRUE(QZTools::isMobilePlatform());
  // A windows-store build counts as a mobile target, but its player is not a phone's.
  ASSERT_TRUE(toolkit::QZBuildConfig::OverridePlatform("windows_store"));
  EXPECT_TRUE(QZTools::isMobilePlatform());
  EXPECT_FALSE(toolkit::DevicePlatform::IsMobile());

  // An unknown name returns false, logs the name and leaves the platform chosen before in force.
  EXPECT_FALSE(toolkit::QZBuildConfig::OverridePlatform("gameboy"));
  EXPECT_EQ(toolkit::QZBuildConfig::BUILD_PLATFORM, toolkit::QZPlatformTarget::Windows_Store);
  EXPECT_TRUE(Log::Contains("unknown platform \"gameboy\""));
}

TEST_F(HubTest, BannerIsAskedForAfterEveryLoadButTheLoadingScene) {
  // The hub is created first so that it is present for both loads; the loading scene must leave
  // the count at 0 and the next scene must raise it to 1.
  QZTools::Instance();
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("LoadingScene"));
  EXPECT_FALSE(Adverts().IsBannerShown());
  EXPECT_EQ(Adverts().BannerShows(), 0);
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("EngineClockTest"));
  EXPECT_TRUE(Adverts().IsBannerShown());
  EXPECT_EQ(Adverts().BannerShows(), 1);
}

TEST(LoggingAdvertsTest, BannerLogsOnlyWhenItsStateChanges) {
  Log::ClearMemory();
  toolkit::LoggingAdverts ads;
  for (int i = 0; i < 3; ++i)
    ads.HideBanner();  // the first call is logged even though the banner starts hidden
  ads.ShowBanner();
  ads.ShowBanner();
  ads.HideBanner();
  // Four hide calls give two lines: the very first call and the one after the banner was shown.
  // The second and third calls change nothing, so they are counted but not logged.
  EXPECT_EQ(Log::Count("Adverts: hide banner"), 2u);
  EXPECT_EQ(Log::Count("Adverts: show banner"), 1u);
  EXPECT_FALSE(ads.IsBannerShown());
  EXPECT_EQ(ads.BannerHides(), 4);  // every call is still counted
  EXPECT_EQ(ads.BannerShows(), 2);
}

TEST_F(HubTest, LoadSceneGoesThroughTheLoadingScene) {
  QZTools::Instance();
  // Set to true beforehand so that the check below proves that LoadScene clears it.
  toolkit::LoadingHandOver::showFeaturedGame = true;
  QZTools::LoadScene("EngineClockTest");
  EXPECT_EQ(toolkit::LoadingHandOver::nextSceneName, "EngineClockTest");
  EXPECT_FALSE(toolkit::LoadingHandOver::showFeaturedGame);
  // Only the loading scene becomes active here; the requested scene waits in nextSceneName.
  Frame(3);
  EXPECT_EQ(engine.Scenes().ActiveSceneName(), "LoadingScene");
}

TEST_F(HubTest, RewardedVideoCompletesAtOnceWithItsReward) {
  toolkit::Adverts& ads = toolkit::Ads();
  std::vector<std::pair<std::string, int>> heard;
  const int id = ads.AddRewardListener(
      [&](const std::string& currency, int value) { heard.emplace_back(currency, value); });
  ASSERT_TRUE(ads.IsRewardedVideoReady());
  // The listener is called before ShowRewardedVideo returns, so the result can be checked without
  // running a frame.
  ads.ShowRewardedVideo(std::string(toolkit::kReviveReward));
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].first, "revive");
  EXPECT_EQ(heard[0].second, 1);
  EXPECT_TRUE(Log::Contains("Adverts: rewarded video for \"revive\" completed"));

  // A listener that leaves while being told does not stop the others hearing it.
  int second = 0;
  int selfRemoving = 0;
  // The id is known only after AddRewardListener returns, so the lambda captures the variable by
  // reference and reads it when the reward arrives.
  selfRemoving = ads.AddRewardListener(
      [&](const std::string&, int) { ads.RemoveRewardListener(selfRemoving); });
  ads.AddRewardListener([&](const std::string&, int) { ++second; });
  ads.RemoveRewardListener(id);
  // During the first video one listener removes itself and the counter after it must still be
  // told. The second video brings the counter to 2, while the listener removed by id stays at one
  // entry.
  ads.ShowRewardedVideo("coins");
  ads.ShowRewardedVideo("coins");
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_EQ(second, 2);
}

TEST_F(HubTest, ShowOnlyOnPlatformHidesOnOtherBuilds) {
  const char* kPanel = R"([
    {"name": "OnlyDesktop", "components": [{"type": "ShowOnlyOnPlatform", "platformTarget": "Desktop"}]},
    {"name": "OnlyIos", "components": [{"type": "ShowOnlyOnPlatform", "platformTarget": "Apple_iOS"}]}])";
  auto roots = BuildObjects(engine.Scene(), ParseJson(kPanel, "panel"), "panel");
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_TRUE(roots[0]->ActiveSelf());
  EXPECT_FALSE(roots[1]->ActiveSelf());
  // Shown again on an iOS run, it stays.
  toolkit::QZBuildConfig::OverridePlatform("ios");
  roots[1]->SetActive(true);
  // The desktop panel is already active, so it is switched off and on to make it check the
  // platform again. The build is now iOS, and it hides itself.
  roots[0]->SetActive(false);
  roots[0]->SetActive(true);
  EXPECT_TRUE(roots[1]->ActiveSelf());
  EXPECT_FALSE(roots[0]->ActiveSelf());
}

}  // namespace
}  // namespace toolkittest
