// The desktop layout. The left hand alone can fly: W/S pitch the nose down/up, A/D bank, Z/X yaw
// and Shift/Ctrl move the throttle lever, with E (board and leave) and C (cameras) in reach; the
// arrow keys do the same as W/A/S/D for players who keep the right hand on them. Yaw stays off
// Q/E because E boards and leaves: a stray yaw press must never throw the pilot out in mid-air.
// The same W/A/S/D walk the pilot on foot ("Pitch" forward, "Roll" sideways), Space jumps.
//
// Signs follow the flight model: "Pitch" is positive with the nose going down (stick pushed
// away), "Roll" is positive banking to the left, "yaw" positive turning right. "Horizontal" and
// "aileron" are positive to the right, "Vertical" and "elevator" positive pushed away.
#include "engine/input/input_bindings.h"

namespace engine {
namespace {

DigitalControl K(KeyCode code) {
  return DigitalControl::Key(code);
}
DigitalControl P(GamepadButton button) {
  return DigitalControl::Pad(button);
}

AxisBinding Axis(std::vector<DigitalControl> positive, std::vector<DigitalControl> negative,
                 std::vector<AnalogBinding> analog) {
  AxisBinding b;
  b.positive = std::move(positive);
  b.negative = std::move(negative);
  b.analog = std::move(analog);
  return b;
}

AxisBinding Button(std::vector<DigitalControl> positive) {
  AxisBinding b;
  b.positive = std::move(positive);
  // A button read as an axis jumps to its value: nothing to smooth.
  b.gravity = 1000.0f;
  b.sensitivity = 1000.0f;
  return b;
}

AxisBinding Mouse(AnalogControl control) {
  AxisBinding b;
  b.analog = {{control, 0.1f}};
  b.dead = 0.0f;
  return b;
}

}  // namespace

InputBindings DefaultBindings() {
  using KC = KeyCode;
  using GB = GamepadButton;
  using AC = AnalogControl;
  InputBindings d;
  auto& m = d.bindings;

  m["Pitch"] =
      Axis({K(KC::W), K(KC::UpArrow)}, {K(KC::S), K(KC::DownArrow)}, {{AC::PadLeftY, 1.0f}});
  m["Roll"] =
      Axis({K(KC::A), K(KC::LeftArrow)}, {K(KC::D), K(KC::RightArrow)}, {{AC::PadLeftX, -1.0f}});
  m["yaw"] = Axis({K(KC::X), P(GB::RightShoulder)}, {K(KC::Z), P(GB::LeftShoulder)},
                  {{AC::PadRightX, 1.0f}});
  m["Throttle"] = Axis({K(KC::LeftShift), K(KC::RightShift), K(KC::PageUp)},
                       {K(KC::LeftControl), K(KC::RightControl), K(KC::PageDown)},
                       {{AC::PadRightTrigger, 1.0f}, {AC::PadLeftTrigger, -1.0f}});

  m["Horizontal"] =
      Axis({K(KC::D), K(KC::RightArrow)}, {K(KC::A), K(KC::LeftArrow)}, {{AC::PadLeftX, 1.0f}});
  m["Vertical"] =
      Axis({K(KC::W), K(KC::UpArrow)}, {K(KC::S), K(KC::DownArrow)}, {{AC::PadLeftY, 1.0f}});

  m["elevator"] =
      Axis({K(KC::W), K(KC::UpArrow)}, {K(KC::S), K(KC::DownArrow)}, {{AC::PadLeftY, 1.0f}});
  m["aileron"] =
      Axis({K(KC::D), K(KC::RightArrow)}, {K(KC::A), K(KC::LeftArrow)}, {{AC::PadLeftX, 1.0f}});
  m["rudder"] = Axis({K(KC::X), P(GB::RightShoulder)}, {K(KC::Z), P(GB::LeftShoulder)},
                     {{AC::PadRightX, 1.0f}});

  m["Mouse X"] = Mouse(AC::MouseX);
  m["Mouse Y"] = Mouse(AC::MouseY);
  m["Mouse ScrollWheel"] = Mouse(AC::MouseWheel);

  m["Jump"] = Button({K(KC::Space), P(GB::A)});
  m["Crouch"] = Button({K(KC::Z), P(GB::LeftStick)});
  m["Board"] = Button({K(KC::E), P(GB::Y)});
  m["Back"] = Button({K(KC::Escape), P(GB::B), P(GB::Start)});
  m["Camera"] = Button({K(KC::C), P(GB::X)});
  m["Help"] = Button({K(KC::F1), P(GB::Back)});
  m["Spoilers"] = Button({K(KC::Slash)});
  return d;
}

const AxisBinding* InputBindings::Find(std::string_view name) const {
  auto it = bindings.find(name);
  return it == bindings.end() ? nullptr : &it->second;
}

}  // namespace engine
