/*
 * Turns the player's JSON bindings into InputBindings and back. Parsing starts from a complete set
 * of defaults and overwrites single fields in place, so a value that is rejected or left out
 * already holds its default. The readers return their complaints instead of logging them;
 * ReadBinding joins each one with the field name and the surviving value. Loading then uses the
 * unusable flag to choose between leaving the file alone and moving it aside, while writing leaves
 * out fields that the same defaults would restore.
 */
#include "engine/input/input_bindings.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/json_read.h"
#include "engine/core/log.h"

namespace engine {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

constexpr std::string_view kAbout =
    "Key bindings. Each entry is an input the game reads. 'positive' and 'negative' list keys "
    "('w', 'up', 'left shift', 'space', 'f1', '[5]' for the keypad), mouse buttons ('mouse 0') "
    "and gamepad buttons ('pad a', 'pad left shoulder', 'pad dpad up'); 'analog' lists sticks, "
    "triggers and mouse motion ('pad left x', 'pad right trigger', 'mouse x') with a scale. "
    "Delete this file to get the defaults back.";

// Collects the problems of one file, each logged as one line.
class Problems {
 public:
  explicit Problems(std::string_view source) : source_(source) {}
  void Add(const std::string& text) { Log::Warning("Key bindings " + source_ + ": " + text); }

 private:
  std::string source_;
};

// Names come from the player's file, so they are shortened before they reach a log line.
std::string Quoted(std::string_view text) {
  return "\"" + ShortForLog(text, 60) + "\"";
}

std::string ControlsText(const std::vector<DigitalControl>& controls) {
  std::string out = "[";
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (i) out += ", ";
    out += Quoted(DigitalControlName(controls[i]));
  }
  return out + "]";
}

std::string AnalogText(const std::vector<AnalogBinding>& analog) {
  std::string out = "[";
  for (std::size_t i = 0; i < analog.size(); ++i) {
    if (i) out += ", ";
    std::ostringstream scale;
    // A stream prints a scale of 1 as "1", where std::to_string would give "1.000000".
    scale << analog[i].scale;
    out += Quoted(AnalogControlName(analog[i].control)) + " x " + scale.str();
  }
  return out + "]";
}

// Each reader returns the problems it found (empty when the value is usable) and writes the
// value only when it is wholly usable.
using Errors = std::vector<std::string>;

// One bad entry rejects the list, yet the loop goes on so that a single start reports all of them.
// Given ["w", "foo"], "w" resolves, "foo" adds an error and `out` keeps its old controls. An empty
// list is valid and replaces the defaults with nothing, which unbinds that direction.
Errors ReadControls(const Json& value, std::vector<DigitalControl>& out) {
  if (!value.is_array()) return {"should be a list of control names"};
  std::vector<DigitalControl> result;
  Errors errors;
  for (const auto& entry : value) {
    // Checked first because get<std::string>() throws on a value of another type.
    if (!entry.is_string()) {
      errors.push_back("holds " + ShortForLog(entry) + ", which is not a control name");
      continue;
    }
    auto control = DigitalControlFromName(entry.get<std::string>());
    if (!control) {
      errors.push_back("unknown control " + Quoted(entry.get<std::string>()));
      continue;
    }
    result.push_back(*control);
  }
  if (errors.empty()) out = std::move(result);
  return errors;
}

// Far beyond any useful sensitivity, and well inside a float.
constexpr double kMaxScale = 1000.0;

Errors ReadAnalog(const Json& value, std::vector<AnalogBinding>& out) {
  if (!value.is_array()) return {"should be a list of {\"control\": ..., \"scale\": ...}"};
  std::vector<AnalogBinding> result;
  Errors errors;
  for (const auto& entry : value) {
    // The order matters: operator[] on a const object must not be given a key that is absent, so
    // contains() has to pass before "control" is read.
    if (!entry.is_object() || !entry.contains("control") || !entry["control"].is_string()) {
      errors.push_back("holds " + ShortForLog(entry) + ", which has no \"control\" name");
      continue;
    }
    const std::string name = entry["control"].get<std::string>();
    auto control = AnalogControlFromName(name);
    if (!control) {
      errors.push_back("unknown analogue control " + Quoted(name));
      continue;
    }
    AnalogBinding binding{*control, 1.0f};
    if (entry.contains("scale")) {
      const Json& scale = entry["scale"];
      // Phrased as "not within the limit" rather than "beyond it", so a NaN would be refused too.
      // The sign is free: a negative scale reverses the control.
      if (!scale.is_number() || !(std::fabs(scale.get<double>()) <= kMaxScale)) {
        errors.push_back("the scale of " + Quoted(name) + " should be a number from -1000 to 1000");
        continue;
      }
      binding.scale = scale.get<float>();
    }
    result.push_back(binding);
  }
  if (errors.empty()) out = std::move(result);
  return errors;
}

// Both limits are inclusive and are compared as doubles, before the value is narrowed to float. A
// typed 0.99 passes a limit of 0.99f, because 0.99f widens to slightly more than 0.99.
Errors ReadNumber(const Json& value, float min, float max, float& out) {
  if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < min ||
      value.get<double>() > max) {
    std::ostringstream text;
    text << "should be a number from " << min << " to " << max << ", not " << ShortForLog(value);
    return {text.str()};
  }
  out = value.get<float>();
  return {};
}

std::string NumberText(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// Fields are applied one at a time, so a bad "dead" does not undo a good "gravity" in the same
// entry. `binding` must come in holding the defaults, since whatever stays untouched here is what
// the player gets.
void ReadBinding(const std::string& name, const Json& value, AxisBinding& binding,
                 Problems& problems) {
  const std::string at = Quoted(name);
  if (!value.is_object()) {
    problems.Add(at + " should be an object of fields; using its defaults");
    return;
  }
  for (const auto& [field, fieldValue] : value.items()) {
    const std::string where = at + " " + Quoted(field);
    Errors errors;
    std::string fallback;
    if (field == "positive" || field == "negative") {
      auto& list = field == "positive" ? binding.positive : binding.negative;
      // The fallback text is taken after the read: a failed read leaves the list as it was, so the
      // text then shows the default still in force. Without errors it goes unused.
      errors = ReadControls(fieldValue, list);
      fallback = ControlsText(list);
    } else if (field == "analog") {
      errors = ReadAnalog(fieldValue, binding.analog);
      fallback = AnalogText(binding.analog);
    } else if (field == "gravity" || field == "sensitivity") {
      float& number = field == "gravity" ? binding.gravity : binding.sensitivity;
      errors = ReadNumber(fieldValue, 0.0f, 1e6f, number);
      fallback = NumberText(number);
    } else if (field == "dead") {
      // The limit stays below 1 because DeadZone in input_state.cpp divides by 1 - dead.
      errors = ReadNumber(fieldValue, 0.0f, 0.99f, binding.dead);
      fallback = NumberText(binding.dead);
    } else if (field == "snap") {
      if (fieldValue.is_boolean())
        binding.snap = fieldValue.get<bool>();
      else
        errors.push_back("should be true or false");
      fallback = binding.snap ? "true" : "false";
    } else {
      problems.Add(at + ": unknown field " + Quoted(field) + " ignored");
      continue;
    }
    // A typo in "Pitch" gives a line such as: "Pitch" "positive" unknown control "foo"; using the
    // default ["w", "up"].
    for (const auto& error : errors)
      problems.Add(where + " " + error + "; using the default " + fallback);
  }
}

// Rounded so the file shows 0.1, not 0.10000000149011612.
double Tidy(float v) {
  // Widening comes first so that the rounding is done in double: 0.1f times 1e4 is about
  // 1000.00001, rounds to 1000 and divides back to 0.1. Four decimals are kept.
  return std::round(static_cast<double>(v) * 1e4) / 1e4;
}

// Written as a button (its positive controls alone) only when that reads back the same: a
// field left out of the file takes the default binding's value for that name, so every other
// field must already hold it, or a setting of the player's would be dropped on the way out.
bool IsButtonOnly(const std::string& name, const AxisBinding& b, const InputBindings& defaults) {
  // `plain` is the default with b's own positive controls, so a changed positive list alone does
  // not count as a difference. The comparison is with the defaults and not with the shape of a
  // button, so an untouched axis such as "Pitch" passes as well. A name without a default is
  // measured against a bare AxisBinding.
  const AxisBinding* fallback = defaults.Find(name);
  AxisBinding plain = fallback ? *fallback : AxisBinding{};
  plain.positive = b.positive;
  return b == plain;
}

}  // namespace

// The result holds exactly the names of DefaultBindings(), as entries under other names are
// reported and dropped.
InputBindings ParseBindings(std::string_view text, std::string_view sourceName, bool* unusable) {
  Problems problems(sourceName);
  InputBindings result = DefaultBindings();
  // Set before the first check so that both early returns report it; it is cleared once a
  // "bindings" object has been found.
  if (unusable) *unusable = true;
  JsonReadError error;
  std::optional<Json> parsed = ReadJson(text, &error);
  if (!parsed) {
    problems.Add("not valid JSON (" + error.Text() + "); using the default bindings");
    return result;
  }
  const Json& root = *parsed;
  if (!root.is_object() || !root.contains("bindings") || !root["bindings"].is_object()) {
    problems.Add("no \"bindings\" object at the top; using the default bindings");
    return result;
  }
  // From here the text counts as usable even when each entry in it is wrong: {"bindings": {}}
  // yields plain defaults, and the file is left where it is.
  if (unusable) *unusable = false;
  for (const auto& [key, value] : root.items()) {
    if (key != "bindings" && key != "about")
      problems.Add("unknown top-level field " + Quoted(key) + " ignored");
  }
  for (const auto& [name, value] : root["bindings"].items()) {
    auto it = result.bindings.find(name);
    if (it == result.bindings.end()) {
      problems.Add(Quoted(name) + " is not an input the game reads; ignored");
      continue;
    }
    ReadBinding(name, value, it->second, problems);
  }
  return result;
}

// The ordered JSON type keeps insertion order, which puts "about" at the top; the bindings follow
// in the name order of their std::map.
std::string BindingsToJson(const InputBindings& bindings) {
  OrderedJson root;
  root["about"] = kAbout;
  // ordered_json stores its members in a vector, so adding another key to root while `all` is in
  // use could leave this reference dangling. That is why "about" is set before it.
  OrderedJson& all = root["bindings"] = OrderedJson::object();
  const InputBindings defaults = DefaultBindings();
  for (const auto& [name, b] : bindings.bindings) {
    OrderedJson entry;
    auto names = [](const std::vector<DigitalControl>& list) {
      OrderedJson out = OrderedJson::array();
      for (const auto& c : list)
        out.push_back(DigitalControlName(c));
      return out;
    };
    entry["positive"] = names(b.positive);
    if (!IsButtonOnly(name, b, defaults)) {
      entry["negative"] = names(b.negative);
      OrderedJson analog = OrderedJson::array();
      // nlohmann turns a list of pairs that each start with a string into an object, so this
      // appends {"control": ..., "scale": ...}.
      for (const auto& a : b.analog)
        analog.push_back({{"control", AnalogControlName(a.control)}, {"scale", Tidy(a.scale)}});
      entry["analog"] = analog;
      entry["gravity"] = Tidy(b.gravity);
      entry["sensitivity"] = Tidy(b.sensitivity);
      entry["dead"] = Tidy(b.dead);
      entry["snap"] = b.snap;
    }
    all[name] = entry;
  }
  return root.dump(2) + "\n";
}

namespace {

// Written beside the target and renamed, so a crash never leaves half a file to trip on.
void WriteDefaults(const std::string& path, const InputBindings& defaults) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path target(path);
  // A bare file name has no parent to create. A failure here is not tested, since opening the
  // temporary file then fails and is reported below.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  const fs::path temp = target.string() + ".tmp";
  {
    // The inner block closes the stream before the rename, which flushes the text and lets go of
    // the file; Windows refuses to rename a file held open this way.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << BindingsToJson(defaults);
    // A stream that never opened is in a failed state too, so this one test covers both opening
    // and writing.
    if (!out) {
      Log::Warning("Cannot write the default key bindings to " + path +
                   "; playing with the defaults");
      fs::remove(temp, ec);
      return;
    }
  }
  fs::rename(temp, target, ec);
  if (ec) {
    Log::Warning("Cannot write the default key bindings to " + path + " (" + ec.message() +
                 "); playing with the defaults");
    fs::remove(temp, ec);
  } else {
    Log::Info("Wrote the default key bindings to " + path);
  }
}

// A file can be far larger than any bindings a player writes; reading it all would only waste
// memory before it is refused.
constexpr std::uintmax_t kMaxBindingsBytes = 1 << 20;

}  // namespace

// Each path returns a complete set of bindings, so the caller has no failure to handle; problems
// appear in the log alone.
InputBindings LoadBindingsFile(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    InputBindings defaults = DefaultBindings();
    WriteDefaults(path, defaults);
    return defaults;
  }
  const auto size = fs::file_size(path, ec);
  std::ifstream in(path, std::ios::binary);
  // `ec` comes from file_size, which clears it on success. An unreadable file is neither moved nor
  // replaced, as its contents may be perfectly good.
  if (ec || !in) {
    Log::Warning("Key bindings " + path + ": cannot be read; using the default bindings");
    return DefaultBindings();
  }
  bool unusable = false;
  InputBindings bindings;
  if (size > kMaxBindingsBytes) {
    Log::Warning("Key bindings " + path + ": larger than " + std::to_string(kMaxBindingsBytes) +
                 " bytes; using the default bindings");
    bindings = DefaultBindings();
    // An oversized file takes the same route as broken JSON and is moved aside below.
    unusable = true;
  } else {
    std::ostringstream text;
    text << in.rdbuf();
    bindings = ParseBindings(text.str(), path, &unusable);
  }
  // Closed before the rename further down, which Windows would refuse while the stream holds the
  // file.
  in.close();
  if (!unusable) return bindings;
  // Nothing of it could be used: the player's text is kept beside a fresh file of defaults, so
  // the next start reads cleanly and the edit is not lost.
  const std::string aside = path + ".bad";
  // The outcome is not tested: rename sets `ec` afresh, and only that decides whether the file was
  // moved.
  fs::remove(aside, ec);
  fs::rename(path, aside, ec);
  // Returning here is what protects the player's text: writing the defaults now would replace the
  // file that could not be moved.
  if (ec) {
    Log::Warning("Key bindings " + path + ": could not be moved aside (" + ec.message() +
                 "); left as it is");
    return bindings;
  }
  Log::Warning("Key bindings " + path + ": kept as " + aside + "; the defaults are written anew");
  // Both ways of becoming unusable leave the defaults in `bindings`, so this writes the defaults.
  WriteDefaults(path, bindings);
  return bindings;
}

}  // namespace engine
