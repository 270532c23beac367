#pragma once
// Named inputs ("Roll", "Jump", "Board") and the controls that drive them, as the player's
// bindings file holds them. Each binding is both an axis and a button:
// - keys and buttons in `positive` push the axis toward +1, those in `negative` toward -1; the
//   smoothed value moves toward its target at `sensitivity` units per second and falls back to 0
//   at `gravity` units per second; with `snap`, pressing the opposite way starts from 0 at once;
// - analogue controls add a value scaled by their `scale` (gamepad sticks lose their `dead` zone
//   first); of all sources, the one with the largest magnitude wins;
// - the button is held while any `positive` control is held.
//
// File format (JSON):
//   { "bindings": {
//       "Pitch": { "positive": ["w", "up"], "negative": ["s", "down"],
//                  "analog": [{ "control": "pad left y", "scale": 1 }],
//                  "gravity": 3, "sensitivity": 3, "dead": 0.15, "snap": true },
//       "Board": { "positive": ["e", "pad y"] } } }
// Every field may be left out (it keeps its default). Control names are in controls.h.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/controls.h"

namespace engine {

struct AnalogBinding {
  AnalogControl control = AnalogControl::PadLeftX;
  float scale = 1.0f;
  bool operator==(const AnalogBinding&) const = default;
};

struct AxisBinding {
  std::vector<DigitalControl> positive;
  std::vector<DigitalControl> negative;
  std::vector<AnalogBinding> analog;
  float gravity = 3.0f;      // units per second back to 0 with nothing held
  float sensitivity = 3.0f;  // units per second toward a held direction
  float dead = 0.15f;        // gamepad stick values below this read 0 (0..1)
  bool snap = true;
  bool operator==(const AxisBinding&) const = default;
};

struct InputBindings {
  std::map<std::string, AxisBinding, std::less<>> bindings;
  const AxisBinding* Find(std::string_view name) const;
  bool operator==(const InputBindings&) const = default;
};

// The desktop defaults a new player can guess (the README and the help overlay list them).
InputBindings DefaultBindings();

// Reads bindings text. Each problem (text that is not JSON, a field of the wrong type, an
// unknown key name, a name the game does not read) logs one line naming `sourceName` and the
// field, and the defaults stand for what was wrong; bindings the text leaves out keep theirs.
// `unusable`, when given, tells whether nothing of the text could be used (not JSON, or no
// "bindings" object).
InputBindings ParseBindings(std::string_view text, std::string_view sourceName,
                            bool* unusable = nullptr);

// The bindings as the file holds them (pretty-printed, stable order).
std::string BindingsToJson(const InputBindings& bindings);

// Reads the bindings file at `path`. A missing file is written with the defaults (folders
// created as needed) so the player has something to edit; a file with problems is read as far
// as it is sound and left untouched for the player to mend. A file of which nothing can be used
// (not JSON at all) is renamed aside to "<path>.bad" (replacing an older one) and the defaults
// are written in its place, so the game starts and the player's text is kept.
InputBindings LoadBindingsFile(const std::string& path);

}  // namespace engine
