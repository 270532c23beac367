// The flight controls: the on-screen stick, the tilt filter and calibration, the stick-and-tilt
// handler, the throttle relay and the control-mode toggle.
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/scratch_folder.h"
#include "engine/ui/pointer_events.h"
#include "game/flight/calibration_manager.h"
#include "game/flight/change_controller_type.h"
#include "game/flight/chopper_controller.h"
#include "game/flight/helicopter.h"
#include "game/flight/joystick.h"
#include "game/flight/joystick_manche.h"
#include "game/flight/key_tilt.h"
#include "game/flight/throttle_controller.h"
#include "game/hud/hud_widgets.h"
#include "game/missions/mission_controller.h"
#include "toolkit/device_platform.h"

namespace controlstest {
namespace {

using namespace engine;
using game::CalibrationManager;
using game::Joystick;
using game::JoystickManche;
using toolkit::DevicePlatform;
using toolkit::RuntimePlatform;

constexpr float kStep = 0.02f;
constexpr double kFrame = 0.02;  // exactly one physics step per frame

class ControlsTest : public ::testing::Test {
 protected:
  ControlsTest() {
    CurrentInput().Reset();
    engine.AddSystem(std::make_unique<InputSystem>());
    Log::ClearMemory();
    CalibrationManager::ResetState();
    JoystickManche::usingAccelerometer = true;
    savedPlatform_ = DevicePlatform::Running();
  }
  ~ControlsTest() override {
    DevicePlatform::SetRunning(savedPlatform_);
    CurrentInput().Reset();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      engine.Frame(kFrame);
  }

  Engine engine;

 private:
  RuntimePlatform savedPlatform_ = RuntimePlatform::LinuxPlayer;
};

// --- The on-screen stick ----------------------------------------------------------------------

class StickTest : public ControlsTest {
 protected:
  StickTest() {
    GameObject* area = engine.Scene().CreateObject("Manche");
    area->transform().SetPosition({200, 150, 0});
    GameObject* knob = engine.Scene().CreateObject("Knob", &area->transform());
    stick = knob->AddComponent<Joystick>();
    stick->SetEnabled(false);  // the axes are registered when enabled, by name
    stick->horizontalAxisName = "StickX";
    stick->verticalAxisName = "StickY";
    stick->SetEnabled(true);
    Step();  // the stick takes its rest position
  }
  void DragTo(float x, float y) {
    ui::PointerEventData e;
    e.position = {x, y};
    stick->OnDrag(e);
  }
  void Release() { stick->OnPointerUp(ui::PointerEventData{}); }

  Joystick* stick = nullptr;
};

TEST_F(StickTest, DragOffsetsAreTruncatedTowardZeroAndClampedToTheRange) {
  ASSERT_EQ(stick->m_StartPos, (Vector3{200, 150, 0}));
  struct Case {
    Vector2 by;    // pointer offset from the rest position
    Vector3 knob;  // newPos
    float x, y;    // published axes
  };
  const Case cases[] = {
      {{250, 0}, {100, 0, 0}, 1, 0},         {{37.9f, 0}, {37, 0, 0}, 0.37f, 0},
      {{-37.9f, 0}, {-37, 0, 0}, -0.37f, 0}, {{-400, 99.99f}, {-100, 99, 0}, -1, 0.99f},
      {{0.6f, -0.6f}, {0, 0, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.by.x << ", " << c.by.y);
    DragTo(200 + c.by.x, 150 + c.by.y);
    EXPECT_EQ(stick->newPos, c.knob);
    EXPECT_EQ(stick->transform().Position(), stick->m_StartPos + c.knob);
    EXPECT_FLOAT_EQ(Input::GetAxis("StickX"), c.x);
    EXPECT_FLOAT_EQ(Input::GetAxis("StickY"), c.y);
  }
}

TEST_F(StickTest, AnAxisLeftOutIsNeitherMovedNorPublished) {
  stick->SetEnabled(false);
  stick->axesToUse = game::AxisOption::OnlyHorizontal;
  stick->SetEnabled(true);
  EXPECT_FALSE(VirtualInput::AxisExists("StickY"));
  DragTo(260, 90);
  EXPECT_EQ(stick->newPos, (Vector3{60, 0, 0}));
  EXPECT_FLOAT_EQ(Input::GetAxis("StickX"), 0.6f);
}

TEST_F(StickTest, ReleaseCentresTheKnobButTheOffsetEasesBackOnlyWithNoFingerDown) {
  DragTo(280, 150);
  Release();
  EXPECT_EQ(stick->transform().Position(), stick->m_StartPos);
  EXPECT_FLOAT_EQ(Input::GetAxis("StickX"), 0);
  EXPECT_EQ(stick->newPos.x, 80);  // the flight model still sees the last offset

  // A finger resting elsewhere (on the throttle) keeps the offset.
  CurrentInput().TouchBegin(3, {900, 100});
  Step(10);
  EXPECT_EQ(stick->newPos.x, 80);
  CurrentInput().TouchEnd(3, {900, 100});
  Step(2);  // the lifted finger is still reported for one frame
  const float before = stick->newPos.x;
  Step();
  EXPECT_NEAR(stick->newPos.x, before * (1 - 5 * kStep), 1e-4f);
  Step(200);
  EXPECT_NEAR(stick->newPos.x, 0, 1e-3f);
}

TEST_F(StickTest, AxesExistWhileEnabledAndATakenNameStaysWithItsOwner) {
  EXPECT_TRUE(VirtualInput::AxisExists("StickX"));
  stick->SetEnabled(false);
  EXPECT_FALSE(VirtualInput::AxisExists("StickX"));

  ASSERT_TRUE(VirtualInput::RegisterAxis("StickX"));  // another control owns it now
  VirtualInput::SetAxis("StickX", -0.5f);
  stick->SetEnabled(true);
  EXPECT_TRUE(stick->m_HorizontalVirtualAxis.empty());
  DragTo(300, 150);
  EXPECT_FLOAT_EQ(Input::GetAxis("StickX"), -0.5f);
  stick->SetEnabled(false);
  EXPECT_TRUE(VirtualInput::AxisExists("StickX"));  // not ours to remove
}

TEST_F(StickTest, AStickPublishingRollFollowsItsLeftPositiveSign) {
  stick->SetEnabled(false);
  stick->horizontalAxisName = "Roll";
  stick->invertHorizontal = true;
  stick->SetEnabled(true);
  DragTo(250, 150);  // half way to the right
  EXPECT_FLOAT_EQ(Input::GetAxis("Roll"), -0.5f);
  EXPECT_EQ(stick->newPos.x, 50);  // the knob itself moves right
  stick->SetEnabled(false);
}

// --- Tilt filter, calibration and the stick-and-tilt handler -----------------------------------

TEST_F(ControlsTest, TheFilterHalvesTowardEachNewReading) {
  CalibrationManager::Filter({0, 0, -2});  // normalised before filtering
  EXPECT_NEAR(CalibrationManager::accel.z, -0.5f, 1e-6f);
  CalibrationManager::Filter({0, 0, -1});
  EXPECT_NEAR(CalibrationManager::accel.z, -0.75f, 1e-6f);
  EXPECT_EQ(CalibrationManager::prev, CalibrationManager::accel);
}

TEST_F(ControlsTest, BeforeCalibrationOnlyTheRawRollActsAndCalibrationMakesTheHoldNeutral) {
  // Held tilted toward the player by 30 degrees, and rolled a little.
  const float s = std::sin(30 * Math::kDeg2Rad), c = std::cos(30 * Math::kDeg2Rad);
  for (int i = 0; i < 40; ++i)
    CalibrationManager::Filter({0.3f, -s, -c});
  Vector3 tilt = CalibrationManager::FixedAcceleration();
  EXPECT_NEAR(tilt.x, CalibrationManager::accel.x, 1e-6f);  // roll: the filtered raw value
  EXPECT_EQ(tilt.y, 0);                                     // zero matrix: no pitch yet

  CalibrationManager::Calibrate();
  tilt = CalibrationManager::FixedAcceleration();
  EXPECT_NEAR(tilt.y, 0, 1e-4f);                            // the way it is held is level now
  EXPECT_NEAR(tilt.z, -1, 1e-4f);                           // and "face up"
  EXPECT_NEAR(tilt.x, CalibrationManager::accel.x, 1e-6f);  // roll is never calibrated
}

class TiltHandlerTest : public ControlsTest {
 protected:
  TiltHandlerTest() {
    GameObject* heli = engine.Scene().CreateObject("belli47");
    bridge = heli->AddComponent<game::Helicopter>();
    GameObject* child = engine.Scene().CreateObject("JoystickManche", &heli->transform());
    handler = child->AddComponent<JoystickManche>();
  }
  game::Helicopter* bridge = nullptr;
  JoystickManche* handler = nullptr;
};

TEST_F(TiltHandlerTest, SmallTiltsAreDampedAndScaledOnAMobileBuild) {
  DevicePlatform::SetRunning(RuntimePlatform::Android);
  Step();  // the handler finds its helicopter and does nothing else this step
  struct Case {
    float rawRoll;
    float aileron;
  };
  // 0.08 g is damped to 0.04 (x 0.02 x 25), then scaled by 0.02 x 40 and negated.
  const Case cases[] = {{0.08f, -0.032f}, {0.2f, -0.16f}, {-0.08f, 0.032f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rawRoll);
    CalibrationManager::accel = CalibrationManager::prev = {c.rawRoll, 0, -1};
    CalibrationManager::kFilterFactor = 0;  // hold the reading still
    Step();
    EXPECT_NEAR(bridge->inputAileron, c.aileron, 1e-5f);
    EXPECT_NEAR(JoystickManche::axis.x, c.aileron, 1e-5f);
  }
  EXPECT_TRUE(JoystickManche::usingAccelerometer);
}

TEST_F(TiltHandlerTest, DesktopAxesAreClampedAndRollAndYawHaveADeadZone) {
  DevicePlatform::SetRunning(RuntimePlatform::LinuxPlayer);
  Step();
  struct Case {
    float roll, pitch, yaw;
    float aileron, nose, rudder;
  };
  const Case cases[] = {
      {0.005f, 0.005f, 0.005f, 0, 0.005f, 0},  // pitch alone passes below `min`
      {0.5f, -0.5f, -0.25f, 0.5f, -0.5f, -0.25f},
      {3, -3, 3, 1, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.roll << " " << c.pitch << " " << c.yaw);
    CurrentInput().SetAxisValue("Roll", c.roll);
    CurrentInput().SetAxisValue("Pitch", c.pitch);
    CurrentInput().SetAxisValue("yaw", c.yaw);
    Step();
    EXPECT_FLOAT_EQ(bridge->inputAileron, c.aileron);
    EXPECT_FLOAT_EQ(bridge->inputNose, c.nose);
    EXPECT_FLOAT_EQ(bridge->inputRudder, c.rudder);
  }
  // Once the handler has run on the desktop, tilt is off for good.
  EXPECT_FALSE(JoystickManche::usingAccelerometer);
  DevicePlatform::SetRunning(RuntimePlatform::Android);
  CalibrationManager::accel = {0.5f, 0, -1};
  Step();
  EXPECT_FLOAT_EQ(bridge->inputAileron, 1);  // the last desktop value, clamped again
}

TEST_F(TiltHandlerTest, OnAPhoneWithoutAnAccelerometerTheKeysTiltItTheWayTheySteerADesktop) {
  DevicePlatform::SetRunning(RuntimePlatform::Android);
  engine.Scene().CreateObject("Calibration")->AddComponent<CalibrationManager>();
  // What the window does each frame on such a machine: the keys' axes become the tilt.
  auto feedKeys = [&](float roll, float pitch, int steps) {
    for (int i = 0; i < steps; ++i) {
      CurrentInput().SetAcceleration(game::KeyTilt(roll, pitch));
      Step();
    }
  };
  feedKeys(0, 0, 10);
  CalibrationManager::Calibrate();  // boarding takes the keys at rest as level
  struct Case {
    float roll, pitch;
  };
  const Case cases[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.roll << " " << c.pitch);
    const Vector3 tilt = game::KeyTilt(c.roll, c.pitch);
    EXPECT_NEAR(glm::length(tilt), 1, 1e-5f);
    EXPECT_LT(tilt.z, 0) << "the phone stays face up";
    feedKeys(c.roll, c.pitch, 20);
    // The same signs as the desktop's own axes, at a useful strength.
    for (const auto& [key, input] :
         {std::pair{c.roll, bridge->inputAileron}, std::pair{c.pitch, bridge->inputNose}}) {
      if (key == 0)
        EXPECT_NEAR(input, 0, 0.01f);
      else
        EXPECT_GT(input * key, 0.4f);
    }
  }
}

// --- Throttle relay -----------------------------------------------------------------------------

TEST_F(ControlsTest, TheThrottleSliderIsRelayedEveryFrame) {
  GameObject* heli = engine.Scene().CreateObject("belli47");
  auto* chopper = heli->AddComponent<game::ChopperController>();
  auto* bridge = heli->AddComponent<game::Helicopter>();
  (void)bridge;
  GameObject* child = engine.Scene().CreateObject("ThrottleController", &heli->transform());
  auto* relay = child->AddComponent<game::ThrottleController>();
  GameObject* slider = engine.Scene().CreateObject("SliderThrottle");
  auto* value = slider->AddComponent<game::HudSlider>();
  Step();  // the flight model starts and hands the relay the (here absent) HUD slider
  relay->Init(heli->transform(), slider);
  game::ThrottleController::indiceOnFire = 5;
  relay->getPlane(&heli->transform());
  EXPECT_EQ(game::ThrottleController::indiceOnFire, -1);
  for (float v : {0.3f, 0.85f, 0.0f}) {
    value->value = v;
    Step();
    EXPECT_FLOAT_EQ(chopper->motorInputNext, v);
    EXPECT_FLOAT_EQ(game::ThrottleController::actualThrottle, v);
    EXPECT_FLOAT_EQ(relay->input0To1, v);
  }
}

// --- Control mode toggle ------------------------------------------------------------------------

class ModeToggleTest : public ControlsTest {
 protected:
  ModeToggleTest() : folder_("-prefs") {
    Prefs::SetFolder(folder_.Path());
    GameObject* hub = engine.Scene().CreateObject("MissionController");
    missions = hub->AddComponent<game::MissionController>();
    joy = engine.Scene().CreateObject("glowjoy");
    phone = engine.Scene().CreateObject("glowphone");
  }
  ~ModeToggleTest() override { Prefs::Shutdown(); }

  game::ChangeControllerType* MakeToggle() {
    GameObject* button = engine.Scene().CreateObject("ChangeControl");
    auto* toggle = button->AddComponent<game::ChangeControllerType>();
    toggle->glowjoy = joy;
    toggle->glowphone = phone;
    Step();
    return toggle;
  }
  // "Control" as another process would read it now: from the file on disk; -1 when absent.
  int ControlOnDisk() const {
    std::ifstream in(folder_.Path() / "prefs.json");
    std::stringstream text;
    text << in.rdbuf();
    const Json file = Json::parse(text.str(), nullptr, false);
    if (file.is_discarded() || !file.contains("keys") || !file["keys"].contains("Control"))
      return -1;
    return file["keys"]["Control"].value("int", -1);
  }

  testing_support::ScratchFolder folder_;
  game::MissionController* missions = nullptr;
  GameObject* joy = nullptr;
  GameObject* phone = nullptr;
};

TEST_F(ModeToggleTest, StartAppliesTheStoredModeAndEachPressFlipsAndFlushesIt) {
  Prefs::SetInt("Control", 7);  // any non-zero value is the stick
  auto* toggle = MakeToggle();
  EXPECT_EQ(toggle->missionController.Get(), missions);
  EXPECT_TRUE(missions->joystickenabled);
  EXPECT_TRUE(joy->ActiveSelf());
  EXPECT_FALSE(phone->ActiveSelf());
  EXPECT_EQ(ControlOnDisk(), 1);  // written back as 1 and flushed

  toggle->Clicked();
  EXPECT_FALSE(missions->joystickenabled);
  EXPECT_FALSE(joy->ActiveSelf());
  EXPECT_TRUE(phone->ActiveSelf());
  EXPECT_EQ(ControlOnDisk(), 0);

  toggle->Clicked();  // twice: back to the first mode, on disk too
  EXPECT_TRUE(missions->joystickenabled);
  EXPECT_TRUE(joy->ActiveSelf());
  EXPECT_EQ(ControlOnDisk(), 1);
}

TEST_F(ModeToggleTest, AFreshInstallStartsInTiltMode) {
  MakeToggle();
  EXPECT_FALSE(missions->joystickenabled);
  EXPECT_TRUE(phone->ActiveSelf());
  EXPECT_FALSE(joy->ActiveSelf());
  EXPECT_EQ(ControlOnDisk(), 0);  // written and flushed at start
}

}  // namespace
}  // namespace controlstest
