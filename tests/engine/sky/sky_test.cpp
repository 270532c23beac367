/*
 * Checks the Sky component in a running engine: how its selector fields become a blended weather,
 * and how the result reaches the render settings, lights and camera. A test sets public fields,
 * runs frames or calls Refresh, then reads State(), Weather() or the fields themselves, which Sky
 * corrects in place. A selector change is noticed in the next frame, and fading begins after that
 * one, so the fade tests run one extra frame before they count seconds.
 */
#include "engine/sky/sky.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"

namespace {
using namespace engine;

class SkyTest : public ::testing::Test {
 protected:
  // Log::Contains searches a memory shared by the whole process, so messages from earlier tests
  // must go first.
  void SetUp() override { Log::ClearMemory(); }
  Sky* MakeSky() {
    GameObject* go = engine.Scene().CreateObject("Sky");
    return go->AddComponent<Sky>();
  }
  // One second in four frames (a single long frame would be capped by the engine).
  void Second() {
    for (int i = 0; i < 4; ++i)
      engine.Frame(0.25);
  }
  Engine engine;
};

TEST_F(SkyTest, ASelectorChangeFadesOverTheFadeTime) {
  Sky* sky = MakeSky();
  sky->Clouds = CloudType::None;
  sky->FadeTime = 4;
  // The first frame takes the weather as it stands, which gives the fade below a settled clear sky
  // to start from.
  engine.Frame(0.1);
  const float clearFogEnd = sky->State().FogEnd;
  EXPECT_FALSE(sky->IsFading());

  sky->Atmosphere = AtmosphereType::Fog;
  sky->Clouds = CloudType::Overcast;
  engine.Frame(0.25);  // the change is seen; the fade starts from here
  EXPECT_EQ(sky->FadeProgress(), 0.0f);
  float previousFogEnd = sky->State().FogEnd;
  EXPECT_EQ(previousFogEnd, clearFogEnd);
  for (int second = 1; second <= 4; ++second) {
    Second();
    SCOPED_TRACE("second " + std::to_string(second));
    // With a FadeTime of 4, each second adds a quarter. Fog and cloud cover both go from 0 to 1
    // here, so they equal the progress.
    EXPECT_FLOAT_EQ(sky->FadeProgress(), second / 4.0f);
    EXPECT_FLOAT_EQ(sky->Weather().Fog, second / 4.0f);
    EXPECT_FLOAT_EQ(sky->State().CloudCover, second / 4.0f);
    EXPECT_LT(sky->State().FogEnd, previousFogEnd);
    previousFogEnd = sky->State().FogEnd;
  }
  EXPECT_FALSE(sky->IsFading());

  // A change halfway through a fade starts from the blend reached: no jump.
  sky->Atmosphere = AtmosphereType::Clear;
  engine.Frame(0.25);
  Second();
  Second();
  float halfway = sky->Weather().Fog;
  // Two of the four seconds back to Clear have passed, so the fog weight has fallen from 1 to 0.5.
  EXPECT_FLOAT_EQ(halfway, 0.5f);
  sky->Atmosphere = AtmosphereType::Storm;
  engine.Frame(0.25);
  EXPECT_FLOAT_EQ(sky->Weather().Fog, halfway);
  EXPECT_EQ(sky->Weather().Storm, 0.0f);
  Second();
  // The new fade gets the full FadeTime again: one second of four brings Storm from 0 to 0.25.
  EXPECT_FLOAT_EQ(sky->Weather().Storm, 0.25f);

  // Time scale 0 holds a fade; a fade time of 0 changes at once.
  Time::SetTimeScale(0);
  Second();
  Second();
  // Eight frames ran, but scaled time stood still, so the weight is unchanged.
  EXPECT_FLOAT_EQ(sky->Weather().Storm, 0.25f);
  // The scale is static state of Time, so it is put back before more frames are run.
  Time::SetTimeScale(1);
  sky->FadeTime = 0;
  sky->Rain = RainType::HeavySnow;
  engine.Frame(0.1);
  EXPECT_EQ(sky->State().SnowAmount, 1.0f);
  // Storm jumps from 0.25 to 1 along with the snow: a change with FadeTime 0 also completes the
  // fade that was still under way.
  EXPECT_EQ(sky->Weather().Storm, 1.0f);
}

TEST_F(SkyTest, TheStartingWeatherIsNotFadedIn) {
  // Set by the code that made the sky before its first frame...
  Sky* sky = MakeSky();
  sky->Rain = RainType::HeavyRain;
  sky->Atmosphere = AtmosphereType::Storm;
  // Long enough to expose a mistaken fade: after the 0.1 s frame the rain would stand near 0.003,
  // not 1.
  sky->FadeTime = 30;
  engine.Frame(0.1);
  EXPECT_FALSE(sky->IsFading());
  EXPECT_EQ(sky->State().RainAmount, 1.0f);
  // ...or by a data file, before Awake.
  GameObject* loaded = engine.Scene().CreateObject("Loaded");
  // Holds back Awake so that Clouds can be set after AddComponent but before the component wakes,
  // the order in which loaded data arrives.
  engine.Scene().SuspendAwake();
  Sky* fromFile = loaded->AddComponent<Sky>();
  fromFile->Clouds = CloudType::Overcast;
  engine.Scene().ResumeAwake();
  engine.Frame(0.1);
  EXPECT_EQ(fromFile->State().CloudCover, 1.0f);
  EXPECT_FALSE(fromFile->IsFading());
}

TEST_F(SkyTest, OutOfRangeValuesAreBroughtIntoRange) {
  Sky* sky = MakeSky();
  // This test is about the fields alone, so the global render settings are left untouched.
  sky->ApplyToRender = false;
  sky->Rain = static_cast<RainType>(9);
  sky->Clouds = static_cast<CloudType>(-3);
  sky->Atmosphere = static_cast<AtmosphereType>(4);
  sky->Hour = 25;
  sky->Month = 2;
  sky->Day = 31;
  sky->Year = 2017;
  // Refresh corrects the fields at once, without a frame, and logs the replaced selectors and day.
  // Selectors go to the nearest end of their range, while the hour wraps: 25 becomes 1.
  sky->Refresh();
  EXPECT_EQ(sky->Rain, RainType::HeavySnow);
  EXPECT_EQ(sky->Clouds, CloudType::None);
  EXPECT_EQ(sky->Atmosphere, AtmosphereType::Fog);
  EXPECT_FLOAT_EQ(sky->Hour, 1);
  // The last day depends on month and year: February 2017 has 28 days, so 31 becomes 28.
  EXPECT_EQ(sky->Day, 28);
  EXPECT_TRUE(Log::Contains("Sky: rain type 9 is outside 0..4; using 4"));
  EXPECT_TRUE(Log::Contains("Sky: cloud type -3 is outside 0..4; using 0"));
  EXPECT_TRUE(Log::Contains("Sky: atmosphere type 4 is outside 0..3; using 3"));
  EXPECT_TRUE(Log::Contains("Sky: day 31 is outside 1..28; using 28"));
  sky->Hour = 24;  // midnight, kept as written
  sky->Month = 0;
  // Calls the setter by name with a plain int, the way a message sender without access to the enum
  // would; 2 is HeavyRain.
  sky->SendMessage("SetRain", 2);
  sky->Refresh();
  EXPECT_EQ(sky->Hour, 24);
  EXPECT_EQ(sky->Month, 1);
  EXPECT_EQ(sky->Rain, RainType::HeavyRain);
  EXPECT_LT(sky->State().SunElevation, -20);
}

TEST_F(SkyTest, AppliesToTheRenderSettingsTheSunAndTheMainCamera) {
  // Created before "Sun" on purpose: if the sky simply took the first light, it would turn this
  // one and the checks on it below would fail.
  GameObject* fill = engine.Scene().CreateObject("Fill");
  auto* fillLight = fill->AddComponent<Light>();
  fill->transform().SetRotation(Quat::Euler(30, 0, 0));
  GameObject* sunObject = engine.Scene().CreateObject("Sun");
  auto* sun = sunObject->AddComponent<Light>();
  GameObject* cameraObject = engine.Scene().CreateObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  auto* camera = cameraObject->AddComponent<Camera>();

  Sky* sky = MakeSky();
  sky->Hour = 9;
  sky->Atmosphere = AtmosphereType::Dust;
  engine.Frame(0.1);
  const SkyState& s = sky->State();
  EXPECT_EQ(RenderSettings::SkyColor(), s.ZenithColor);
  EXPECT_EQ(RenderSettings::HorizonColor(), s.HorizonColor);
  EXPECT_EQ(RenderSettings::FogColor(), s.FogColor);
  EXPECT_TRUE(RenderSettings::Fog());
  EXPECT_EQ(RenderSettings::FogEndDistance(), s.FogEnd);
  EXPECT_EQ(RenderSettings::FogStartDistance(), s.FogStart);
  EXPECT_EQ(RenderSettings::AmbientLight(), s.AmbientColor);
  // A light shines along its object's forward axis, so that axis must match the direction the
  // model gives.
  EXPECT_NEAR(glm::distance(sunObject->transform().Forward(), s.LightDirection), 0, 1e-4f);
  EXPECT_EQ(sun->color, s.LightColor);
  EXPECT_EQ(sun->intensity, s.LightIntensity);
  EXPECT_EQ(camera->backgroundColor, s.HorizonColor);
  // The light not named "Sun" is left alone.
  EXPECT_NEAR(glm::distance(fill->transform().Forward(), Quat::Euler(30, 0, 0) * Vec::kForward), 0,
              1e-5f);
  EXPECT_EQ(fillLight->intensity, 1.0f);

  // Without a "Sun", the first directional light is the sun.
  DestroyImmediate(sunObject);
  // sunObject and sun point to destroyed objects from here on and must not be used. The new hour
  // gives the light another direction to follow.
  sky->Hour = 15;
  // Two seconds of short frames, so the test does not demand that the replacement light is picked
  // up in the very next frame.
  for (int i = 0; i < 40; ++i)
    engine.Frame(0.05);
  EXPECT_NEAR(glm::distance(fill->transform().Forward(), sky->State().LightDirection), 0, 1e-4f);
}

}  // namespace
