/*
 * Feeds SDL events to a feeder and reads the outcome from the InputState it was built on. The
 * tests call BeginFrame between feeding and reading, because presses, releases and touch phases
 * belong to a frame. Most events are built by hand with just the fields a test needs; the gamepad
 * test instead runs a virtual device through SDL's own event queue.
 */
#include "engine/input/sdl_input_feeder.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.sym = sym;
  // The scancode is looked up from the symbol, so the two agree under SDL's current key layout.
  e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  return e;
}

// x and y are window units counted from the top left, as SDL reports them, not pixels.
SDL_Event MouseButtonEvent(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, with y growing downward. The
// touch device is fixed, so fingers differ by fingerId alone.
SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

class FeederTest : public ::testing::Test {
 protected:
  // An 800x600 window drawn at twice the pixels, as on a high-DPI screen.
  void SetUp() override { feeder.SetWindowSize(800, 600, 1600, 1200); }
  // Must stay above the feeder: members are built in declaration order, and the feeder is
  // constructed from this object.
  InputState input;
  SdlInputFeeder feeder{input};
};

TEST_F(FeederTest, KeysGoByTheirSymbolAndRepeatsAreIgnored) {
  EXPECT_TRUE(feeder.Feed(KeyEvent(SDL_KEYDOWN, SDLK_e)));
  input.BeginFrame(0.02f);
  EXPECT_TRUE(input.GetKeyDown(KeyCode::E));
  EXPECT_TRUE(feeder.Feed(KeyEvent(SDL_KEYUP, SDLK_e)));
  EXPECT_TRUE(feeder.Feed(KeyEvent(SDL_KEYDOWN, SDLK_e, true)));  // a repeat after the release
  input.BeginFrame(0.02f);
  // Had the late repeat counted as a press, E would be held again after its release.
  EXPECT_TRUE(input.GetKeyUp(KeyCode::E));
}

TEST(SdlKeyMap, SymbolsAndPlacesMapToKeys) {
  struct Case {
    SDL_Keycode sym;
    SDL_Scancode scancode;
    KeyCode want;
  };
  const Case cases[] = {
      {SDLK_w, SDL_SCANCODE_W, KeyCode::W},
      {SDLK_z, SDL_SCANCODE_Y, KeyCode::Z},  // a German board: the symbol wins
      {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
      {SDLK_F1, SDL_SCANCODE_F1, KeyCode::F1},
      {SDLK_SLASH, SDL_SCANCODE_SLASH, KeyCode::Slash},
      {SDLK_KP_5, SDL_SCANCODE_KP_5, KeyCode::Keypad5},
      {SDLK_1, SDL_SCANCODE_1, KeyCode::Alpha1},
      {SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, KeyCode::Escape},
      {0x0446, SDL_SCANCODE_W, KeyCode::W},  // Cyrillic letter on the W key: by place
      {SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP, KeyCode::None},
  };
  // A key the engine has no code for gives None, as the volume key does.
  for (const auto& c : cases)
    EXPECT_EQ(KeyCodeFromSdl(c.sym, c.scancode), c.want) << c.sym;
}

TEST_F(FeederTest, MousePositionsBecomePixelsFromTheBottomLeft) {
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 100;
  motion.motion.y = 0;
  feeder.Feed(motion);
  feeder.Feed(MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 599));
  input.BeginFrame(0.02f);
  // The button event moves the pointer too, replacing the motion's y of 0. At scale 2, x is 100 *
  // 2 = 200 and y is 599 * 2 = 1198 from the top, which flips to 1 from the bottom.
  EXPECT_EQ(input.MousePosition(), Vector2(200, 1200 - 1 - 1198));
  // SDL numbers the right button 3, while the engine's index for it is 1.
  EXPECT_TRUE(input.GetMouseButtonDown(1));
  feeder.Feed(MouseButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 100, 599));
  input.BeginFrame(0.02f);
  EXPECT_TRUE(input.GetMouseButtonUp(1));
}

TEST_F(FeederTest, FingersGetTheLowestFreeIdAndPixelPositions) {
  feeder.Feed(FingerEvent(SDL_FINGERDOWN, 501, 0.5f, 0.0f));
  feeder.Feed(FingerEvent(SDL_FINGERDOWN, 777, 0.25f, 0.5f));
  input.BeginFrame(0.02f);
  ASSERT_EQ(input.TouchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).fingerId, 0);
  // x is 0.5 * 1600 = 800. y 0 is the top edge, which is the highest pixel row, 1200 - 1 = 1199.
  EXPECT_EQ(input.GetTouch(0).position, Vector2(800, 1199));
  EXPECT_EQ(input.GetTouch(1).fingerId, 1);
  EXPECT_EQ(input.GetTouch(1).position, Vector2(400, 599));

  feeder.Feed(FingerEvent(SDL_FINGERUP, 501, 0.5f, 0.0f));
  // The lifted finger needs a frame of its own to end in; by the next one it is gone, so the count
  // below is two and not three.
  input.BeginFrame(0.02f);
  feeder.Feed(FingerEvent(SDL_FINGERDOWN, 900, 1.0f, 1.0f));  // takes the freed id 0
  input.BeginFrame(0.02f);
  ASSERT_EQ(input.TouchCount(), 2);
  // Touches keep their order of arrival, not of id: the older finger moves to index 0 with its id
  // 1 unchanged.
  EXPECT_EQ(input.GetTouch(0).fingerId, 1);
  EXPECT_EQ(input.GetTouch(1).fingerId, 0);
  // A fraction of 1.0 would land at x = 1600 and y = -1, just outside the screen, so both are held
  // to the last pixel.
  EXPECT_EQ(input.GetTouch(1).position, Vector2(1599, 0));
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(FeederTest, LosingFocusLetsGoOfHeldKeys) {
  // No key-up follows in this test, so the release can come only from the lost focus.
  feeder.Feed(KeyEvent(SDL_KEYDOWN, SDLK_w));
  input.BeginFrame(0.02f);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  EXPECT_FALSE(feeder.Feed(focus));  // acted on, and left for the window owner
  input.BeginFrame(0.02f);
  EXPECT_FALSE(input.GetKey(KeyCode::W));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(feeder.Feed(quit));
}

// A virtual game controller goes through SDL's real controller path.
TEST_F(FeederTest, AGamepadDrivesTheSameNamedAxes) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    GTEST_SKIP() << "SDL game controllers unavailable: " << SDL_GetError();
  feeder.OpenDevices();
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  // Declaring the full set of controller axes and buttons lets the controller enum values serve as
  // raw indices below.
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "test pad";
  const int device = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(device, 0) << SDL_GetError();
  // Hands everything SDL has queued to the feeder, device arrivals and removals included.
  auto pump = [&] {
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e))
      feeder.Feed(e);
  };
  pump();
  // SDL finds a joystick by instance id only once it is opened. The test never opens it, so a
  // non-null result shows that the feeder did so on the arrival event.
  SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  ASSERT_NE(stick, nullptr);
  // SDL's y grows downward: -32768 is the stick pushed away, nose down.
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_Y, 1);
  // Virtual values become joystick state and events at an update, so this has to come before the
  // pump.
  SDL_JoystickUpdate();
  pump();
  input.BeginFrame(0.02f);
  EXPECT_FLOAT_EQ(input.GetAxisRaw("Pitch"), 1.0f);
  EXPECT_FLOAT_EQ(input.GetAxis("Throttle"), 1.0f);
  EXPECT_TRUE(input.GetButtonDown("Board"));

  SDL_JoystickDetachVirtual(device);
  pump();
  input.BeginFrame(0.02f);
  EXPECT_EQ(input.GetAxisRaw("Pitch"), 0.0f);  // unplugging lets go of everything
  EXPECT_FALSE(input.GetButton("Board"));
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
}  // namespace engine
