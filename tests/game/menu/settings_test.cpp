// The settings panel's pieces: the stored control settings and how they shape the flight
// commands, and rebinding a flight action in the player's bindings file.
#include <fstream>

#include "engine/input/input_state.h"
#include "game/menu/config_bindings.h"
#include "game/state/pref_keys.h"
#include "menu_fixture.h"

namespace menutest {
namespace {

using game::ControlSettings;

TEST_F(MenuTest, ControlSettingsComeBackInRangeFromTheStore) {
  struct Case {
    float stored;
    float read;
  };
  for (const Case& c : {Case{1.3f, 1.3f}, Case{0.1f, 0.5f}, Case{9.0f, 2.0f}}) {
    Prefs::SetFloat(game::PrefKeys::kStickSensitivity, c.stored);
    EXPECT_FLOAT_EQ(ControlSettings::Load().stickSensitivity, c.read) << c.stored;
  }
  // With the store emptied, Load has to fall back on its defaults.
  Prefs::DeleteAll();
  const ControlSettings fresh = ControlSettings::Load();
  EXPECT_FALSE(fresh.invertPitch);
  EXPECT_FLOAT_EQ(fresh.tiltSensitivity, 1);
}

TEST(ControlSettingsShape, InversionFlipsPitchOnlyAndEachSourceHasItsOwnSensitivity) {
  ControlSettings s;
  s.invertPitch = true;
  s.stickSensitivity = 0.5f;
  s.tiltSensitivity = 2.0f;
  // The second argument picks the source: false scales by the stick sensitivity, 0.8 x 0.5 = 0.4,
  // and true by the tilt one, 0.25 x 2 = 0.5. Pitch then changes sign, roll keeps its own.
  EXPECT_FLOAT_EQ(s.ShapePitch(0.8f, false), -0.4f);
  EXPECT_FLOAT_EQ(s.ShapePitch(0.25f, true), -0.5f);
  EXPECT_FLOAT_EQ(s.ShapeRoll(0.8f, false), 0.4f);
  EXPECT_FLOAT_EQ(s.ShapeRoll(-0.25f, true), -0.5f);
}

TEST(Bindings, ARebindReplacesOnlyTheFirstControlOfItsKind) {
  engine::InputBindings b = engine::DefaultBindings();
  const game::BindingRow& noseDown = game::kBindingRows[0];
  ASSERT_TRUE(game::Rebind(b, noseDown, engine::DigitalControl::Key(engine::KeyCode::I)));
  // This points into b, so the size read after the second rebind shows that change without another
  // Find.
  const engine::AxisBinding* pitch = b.Find("Pitch");
  ASSERT_NE(pitch, nullptr);
  EXPECT_EQ(pitch->positive[0], engine::DigitalControl::Key(engine::KeyCode::I));
  EXPECT_EQ(pitch->positive[1], engine::DigitalControl::Key(engine::KeyCode::UpArrow));
  EXPECT_EQ(game::BoundControlLabel(b, noseDown, engine::DigitalControl::Kind::Key), "I");
  EXPECT_EQ(game::BoundControlLabel(b, noseDown, engine::DigitalControl::Kind::GamepadButton), "-");
  // A pad button goes in front of the keys when the action had none.
  ASSERT_TRUE(game::Rebind(b, noseDown, engine::DigitalControl::Pad(engine::GamepadButton::A)));
  // The two keys stay and the button is added, because there was no control of its kind to
  // replace.
  EXPECT_EQ(pitch->positive.size(), 3u);
  EXPECT_EQ(game::BoundControlLabel(b, game::kBindingRows[4],
                                    engine::DigitalControl::Kind::GamepadButton),
            "LB");
  // Rebind reports failure when the bindings hold no input of the row's name.
  game::BindingRow unknown{"NOTHING", "NoSuchInput", true};
  EXPECT_FALSE(game::Rebind(b, unknown, engine::DigitalControl::Key(engine::KeyCode::I)));
}

TEST_F(MenuTest, ARebindIsWrittenToTheBindingsFileAndReadBackOnTheNextStart) {
  engine::InputBindings b = engine::DefaultBindings();
  game::Rebind(b, game::kBindingRows[1], engine::DigitalControl::Key(engine::KeyCode::K));
  const std::string path = game::BindingsFilePath();
  ASSERT_TRUE(game::SaveBindingsFile(b, path));
  const engine::InputBindings read = engine::LoadBindingsFile(path);
  EXPECT_EQ(read, b);
  EXPECT_EQ(game::BoundControlLabel(read, game::kBindingRows[1], engine::DigitalControl::Kind::Key),
            "K");
  // The path already names a file, so no folder can be made beneath it and the save must report
  // failure.
  EXPECT_FALSE(game::SaveBindingsFile(b, path + "/inside/a/file"));
}

TEST(Bindings, EscapeIsNotTakenAsTheNewKey) {
  engine::InputState input;
  input.SetKey(engine::KeyCode::Escape, true);
  // The key state set above is taken up by BeginFrame, so each change needs a frame before
  // PressedKey is asked.
  input.BeginFrame(0.02f);
  EXPECT_FALSE(game::PressedKey(input).has_value());
  // Escape is still down here, so J has to be found beside it.
  input.SetKey(engine::KeyCode::J, true);
  input.BeginFrame(0.02f);
  ASSERT_TRUE(game::PressedKey(input).has_value());
  EXPECT_EQ(*game::PressedKey(input), engine::DigitalControl::Key(engine::KeyCode::J));
}

}  // namespace
}  // namespace menutest
