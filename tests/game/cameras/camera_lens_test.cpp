// Lens flares: brightness by distance and zoom, copied to the lights; the sun's glare; the demo
// scenes' camera switch.
#include "engine/render/lens_flare.h"
#include "engine/render/light.h"
#include "game/cameras/camera_switcher_demo_scene.h"
#include "game/cameras/correct_lens.h"
#include "game/cameras/sun_flare.h"
#include "tests/game/cameras/camera_fixture.h"

namespace cameratest {
namespace {

TEST(CorrectLensBrightness, ByDistanceAndFieldOfView) {
  // A bare component without an engine is enough, since the result is checked for the default
  // fields and the two arguments alone.
  game::CorrectLens lens;
  struct Case {
    // At 60 degrees the rows fit 18 / distance held between 0.1 and 1: 36 gives 0.5, while 360
    // would give 0.05 and is held at 0.1. Zooming in lowers the limits: at 30 degrees the far row
    // drops to 0.05, and at 7.5 degrees the near row drops from 0.5 to 0.25.
    float distance, fov, want;
  } cases[] = {{9, 60, 1},     {18, 60, 1},       {36, 60, 0.5f},   {360, 60, 0.1f},
               {36, 30, 0.5f}, {36, 7.5f, 0.25f}, {360, 30, 0.05f}, {1000, 20, 0.05f}};
  for (const Case& c : cases)
    EXPECT_NEAR(lens.BrightnessFor(c.distance, c.fov), c.want, 1e-5)
        << c.distance << " m at " << c.fov << " degrees";
}

TEST_F(CameraTest, AircraftLightsTakeTheirAncestorsBrightnessAndSwapFlares) {
  camera->gameObject().AddComponent<game::CameraForLens>();
  GameObject* lights = &heli->transform().Find("HELICOPTER_LIGHTS")->gameObject();
  // This component sits on the parent of all the lights and works out one brightness. The
  // component on the red light copies it to its own flare, later and at its own pace, hence the
  // two waits below.
  auto* correct = lights->AddComponent<game::CorrectLens>();
  GameObject* red = &heli->transform().Find("HELICOPTER_LIGHTS/RED_LIGHT")->gameObject();
  auto* flare = red->AddComponent<LensFlare>();
  auto* onLight = red->AddComponent<game::CorrectLensOnAircraft>();
  onLight->changeFlare = true;
  onLight->flareBig = "big";
  onLight->flareSmall = "small";
  Child(heli, "Plain")->AddComponent<game::CorrectLensOnAircraft>();  // no flare: nothing to do

  Frames(1);  // the rig has placed its camera; nothing moves it now but the test
  // The distance is taken from the lights' parent, not from the red light. At 36 and 60 degrees
  // the brightness is 0.5, as in the table above.
  camera->transform().SetPosition(lights->transform().Position() + Vector3{0, 0, 36});
  Frames(30);  // 0.5 s: the first brightness
  EXPECT_EQ(correct->cam.Get(), camera);
  EXPECT_NEAR(correct->flareBrightness, 0.5f, 1e-3);
  Frames(24);  // and the lights' next copy
  EXPECT_NEAR(flare->brightness, 0.5f, 1e-3);
  EXPECT_EQ(flare->flare, "big");

  camera->transform().SetPosition(lights->transform().Position() + Vector3{0, 0, 360});
  // One second covers both the new calculation and the copy, which took 30 and 24 frames above.
  Frames(60);
  EXPECT_NEAR(flare->brightness, 0.1f, 1e-3);
  EXPECT_EQ(flare->flare, "small");
  camera->fieldOfView = 20;
  Frames(60);
  EXPECT_TRUE(flare->flare.empty()) << "zoomed in, the lights show no flare";
}

TEST_F(CameraTest, SunGlareStandsOnTheSunAndGoesOutBelowTheHorizon) {
  GameObject* sunObject = Child(nullptr, "Sun");
  auto* sun = sunObject->AddComponent<Light>();
  sun->kind = LightType::Directional;
  sunObject->transform().SetRotation(Quat::Euler(40, 120, 0));  // shining down toward 120
  GameObject* glare = Child(nullptr, "SunFlare");
  auto* lens = glare->AddComponent<LensFlare>();
  glare->AddComponent<game::SunFlare>();
  camera->gameObject().SetTag("MainCamera");
  Frames(1);  // the rig has placed its camera; nothing moves it now but the test
  // Set only after the first frame, because the rig's own selection writes the clip plane when it
  // starts.
  camera->farClipPlane = 1000;
  camera->transform().SetPosition({10, 50, -30});
  Frames(2);
  const Vector3 toSun = Vec::Normalized(glare->transform().Position() - Vector3{10, 50, -30});
  EXPECT_LT(Vec::Angle(toSun, -sunObject->transform().Forward()), 0.01f);
  // The glare is kept at nine tenths of the clip distance, 0.9 * 1000 = 900 from the camera, so it
  // is not clipped away.
  EXPECT_NEAR(Vec::Distance(glare->transform().Position(), {10, 50, -30}), 900, 0.1);
  EXPECT_FLOAT_EQ(lens->brightness, 1);
  sunObject->transform().SetRotation(Quat::Euler(-10, 120, 0));  // night: the light points up
  Frames(1);
  EXPECT_FLOAT_EQ(lens->brightness, 0);
}

TEST_F(CameraTest, DemoSceneSwitchTogglesTheTwoCamerasOnC) {
  auto* second = Child(nullptr, "Second")->AddComponent<Camera>();
  // Starts off, so the first press is expected to turn it on and the main camera off.
  second->SetEnabled(false);
  auto* switcher = Child(nullptr, "Switcher")->AddComponent<game::CameraSwitcerForDemoScene>();
  switcher->Cameras = {camera, second};
  for (bool secondOn : {true, false, true}) {
    // One frame down and one up make a whole press. Without the release the next pass would be the
    // same key still held.
    CurrentInput().SetKey(KeyCode::C, true);
    Frames(1);
    CurrentInput().SetKey(KeyCode::C, false);
    Frames(1);
    EXPECT_EQ(second->IsEnabled(), secondOn);
    EXPECT_EQ(camera->IsEnabled(), !secondOn);
  }
}

}  // namespace
}  // namespace cameratest
