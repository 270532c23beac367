// Light fixtures: the colour and rhythm a name gives, the HUD light buttons, the flashing scene
// light and the flare sizing.
#include "game/hud/hud_lights.h"

#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/flight/light_blinking.h"
#include "game/flight/light_manager.h"
#include "game/flight/light_timer.h"
#include "hud_fixture.h"

namespace hudtest {
namespace {

using game::LightBlinking;
using game::LightBlinkingType;

class LightsTest : public HudTest {
 protected:
  static constexpr double kTick = 0.01;

  // The same nesting below the helicopter's model is where the light buttons look for the
  // fixtures, so the names and depth matter.
  LightsTest() { group = Child(Child(heli, "Model"), "HELICOPTER_LIGHTS"); }

  // Lens and flare get a material of their own, so that tinting one fixture cannot recolour
  // another. The quad light is left unset here, since the fixture finds it when it sets itself up
  // in its first frame.
  LightBlinking* Fixture(const std::string& name, LightBlinkingType type) {
    GameObject* lens = Child(group, name);
    lens->AddComponent<MeshRenderer>()->materials = {std::make_shared<render::Material>()};
    GameObject* flare = Child(lens, "Flare");
    flare->AddComponent<MeshRenderer>()->materials = {std::make_shared<render::Material>()};
    auto* fixture = lens->AddComponent<LightBlinking>();
    fixture->blinkingType = type;
    return fixture;
  }
  static bool Lit(const LightBlinking* f) { return f->quadLight && f->quadLight->IsEnabled(); }
  static Color Lens(const LightBlinking* f) { return f->lightMaterial->GetMaterial()->MainColor(); }

  // The times (s after the first frame) at which the fixture lit up and went dark.
  std::vector<std::pair<double, double>> Flashes(const LightBlinking* f, double seconds) {
    // Each pair is the time a flash began and ended, with -1 as the end of one still lit when the
    // time runs out. A fixture already lit at the call counts as a flash from the first tick.
    std::vector<std::pair<double, double>> out;
    bool was = false;
    for (int i = 1; i * kTick <= seconds + 1e-9; ++i) {
      engine.Frame(kTick);
      const bool now = Lit(f);
      if (now && !was) out.push_back({i * kTick, -1});
      // The fixture can only have been lit before if a pair was added for it, so the list is not
      // empty here.
      if (!now && was) out.back().second = i * kTick;
      was = now;
    }
    return out;
  }

  GameObject* group = nullptr;
};

TEST_F(LightsTest, TheNamePicksColourAndDelayAndTheBeaconsFlashInSequence) {
  LightBlinking* bottom = Fixture("BEACON_BOTTOM", LightBlinkingType::Blinking);
  LightBlinking* top = Fixture("BEACON_TOP", LightBlinkingType::Blinking);
  LightBlinking* other = Fixture("Spot", LightBlinkingType::Blinking);
  // Delays have to be set before the first frame, because that is when a fixture reads its name
  // and sets itself up.
  other->startDelay = 0.3f;
  engine.Frame(kTick);  // the fixtures set themselves up: the clock starts here
  EXPECT_EQ(bottom->lightColor, (Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(bottom->startDelay, 0.15f);
  EXPECT_EQ(other->lightColor, Color::White());
  EXPECT_FLOAT_EQ(other->startDelay, 0.3f) << "a name outside the table keeps its own delay";
  EXPECT_NEAR(bottom->quadLight->transform().LocalScale().x, 1.5f, 1e-6f);
  EXPECT_EQ(bottom->quadLight->GetMaterial()->GetColor("_TintColor"), (Color{1, 0, 0, 1}));
  EXPECT_EQ(Lens(bottom), (Color{0.5f, 0, 0, 0.5f})) << "dark: half the colour";

  // Each step is a timed call made when the last one ran, so a cycle may run up to a frame per
  // step (three here) past its 1.3 s.
  const auto flashes = Flashes(bottom, 3);
  // Starting at 0.15 s with a cycle of 1.3 s, flashes fall near 0.15, 1.45 and 2.75 s. Even with
  // the late frames added, the third ends before 3 s and a fourth would not come until about 4.05
  // s.
  ASSERT_EQ(flashes.size(), 3u);
  EXPECT_NEAR(flashes[0].first, 0.15, kTick + 1e-6);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(flashes[i].second - flashes[i].first, 0.1, kTick + 1e-6);
    if (i == 0) continue;
    const double period = flashes[i].first - flashes[i - 1].first;
    EXPECT_GE(period, 1.3 - 1e-6);
    EXPECT_LE(period, 1.3 + 3 * kTick + 1e-6);
  }
  EXPECT_FALSE(Lit(top) && Lit(bottom));
}

// The first frame sets the fixture up and the second lights it: this beacon has no start delay,
// unlike the bottom one with its 0.15 s. The lens then shows the full colour, not the half it has
// when dark.
TEST_F(LightsTest, TheTopBeaconFlashesAtOnce) {
  LightBlinking* top = Fixture("BEACON_TOP", LightBlinkingType::Blinking);
  engine.Frame(kTick);
  engine.Frame(kTick);
  EXPECT_TRUE(Lit(top));
  EXPECT_EQ(Lens(top), (Color{1, 0, 0, 1}));
}

// Button "2" switches the beacons and "1" the landing lights. The landing fixture's name also
// begins with BEACON, so that prefix alone must not decide which button it answers to.
TEST_F(LightsTest, TheBeaconButtonTogglesBeaconsAndRestartsEveryFixture) {
  LightBlinking* beacon = Fixture("BEACON_BACK", LightBlinkingType::Blinking);
  LightBlinking* landing = Fixture("BEACON_LANDING_LEFT", LightBlinkingType::AlwaysOff);
  LightBlinking* red = Fixture("RED_LIGHT", LightBlinkingType::AlwaysOn);
  GameObject* buttons = Child(nullptr, "Lights");
  auto* lights = buttons->AddComponent<game::HUDLights>();
  engine.Frame(kTick);
  ASSERT_EQ(lights->helicopterLights.Get(), &group->transform()) << "found below the model";
  const Color redAtStart = red->lightColor;
  EXPECT_TRUE(Lit(red));

  lights->clicked("2");
  EXPECT_EQ(beacon->blinkingType, LightBlinkingType::AlwaysOff);
  EXPECT_EQ(landing->blinkingType, LightBlinkingType::AlwaysOff)
      << "the landing lights are not beacons";
  EXPECT_EQ(red->blinkingType, LightBlinkingType::AlwaysOn) << "navigation lights never change";
  // The type of this light did not change, so the dimming to 0.85 is the evidence that the click
  // restarted it too.
  EXPECT_NEAR(red->lightColor.r, redAtStart.r * 0.85f, 1e-5f)
      << "restarted: an always-on light dims";
  // Two seconds is longer than a whole cycle of 1.3 s, so a beacon still running would be caught.
  const auto darkBeacon = Flashes(beacon, 2);
  EXPECT_TRUE(darkBeacon.empty());

  lights->clicked("2");
  EXPECT_EQ(beacon->blinkingType, LightBlinkingType::Blinking);
  EXPECT_EQ(Flashes(beacon, 1.3).size(), 1u);

  lights->clicked("1");
  EXPECT_EQ(landing->blinkingType, LightBlinkingType::Blinking);
  EXPECT_EQ(beacon->blinkingType, LightBlinkingType::Blinking);
  // The window of one second leaves room for the delay of 0.9 s and the start of exactly one
  // flash.
  const auto flashes = Flashes(landing, 1.0);
  ASSERT_EQ(flashes.size(), 1u);
  EXPECT_NEAR(flashes[0].first, 0.9, 0.011) << "the landing light's own start delay";

  const LightBlinkingType before = beacon->blinkingType;
  // Neither a number without a button nor text that is not a number may change a fixture. Both
  // calls are made before the log is searched, so the check asks for at least one message.
  lights->clicked("3");
  lights->clicked("two");
  EXPECT_EQ(beacon->blinkingType, before);
  EXPECT_TRUE(Log::Contains("names no light button"));
}

TEST_F(LightsTest, ASceneLightFlashesOneSecondOnOneSecondOff) {
  GameObject* lamp = Child(nullptr, "Lamp");
  auto* light = lamp->AddComponent<Light>();
  auto* timer = lamp->AddComponent<game::LightTimer>();
  timer->lightRef = light;
  // A start value that is neither 0 nor 1 shows that the readings below come from the timer.
  light->intensity = 0.5f;
  Frames(1);
  std::vector<float> seen;
  for (int s = 0; s < 4; ++s) {
    // Fifty frames of 0.02 s make one second, so each look falls in the next phase of the flash.
    Frames(50);
    seen.push_back(light->intensity);
  }
  EXPECT_EQ(seen, (std::vector<float>{0, 1, 0, 1}));
}

// The two sizes sit on either side of the limit: 15 itself keeps the normal scale and 15.5 doubles
// it on all three axes.
TEST_F(LightsTest, BigAircraftGetTwiceTheFlare) {
  struct Case {
    float size;
    float scale;
  };
  for (const Case& c : {Case{15, 1}, Case{15.5f, 2}}) {
    GameObject* flare = Child(nullptr, "Flare");
    auto* manager = flare->AddComponent<game::LightManager>();
    manager->aircraftSize = c.size;
    Frames(1);
    EXPECT_EQ(flare->transform().LocalScale(), (Vector3{c.scale, c.scale, c.scale}));
  }
  // The first flare is still in the scene during the second case and runs for two frames. A count
  // of two therefore means one message for each manager, not one for each frame.
  EXPECT_EQ(Log::Count("Disabled, needs fix"), 2u);
}

}  // namespace
}  // namespace hudtest
