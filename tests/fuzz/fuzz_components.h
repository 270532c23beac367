/*
 * Everything::Describe hands its fields to the engine under the names a data file uses, and the
 * kind of each field decides how it is read. Entries of stops are described in turn by
 * Stop::Describe, and mode is matched against the listed names. Defaults stand for whatever a file
 * leaves out.
 */
#pragma once
// Components with a field of every kind a data file can set, so fuzzed scene and template files
// reach every field reader, reference and record.
#include <string>
#include <vector>

#include "engine/core/core.h"

namespace fuzz {

enum class Mode : int {
  Off,
  Low,
  High
};
// The names follow the order of the enumerators, so "Low" stands for 1; a new mode needs its name
// at the same place.
RC_ENUM_NAMES(Mode, "Off", "Low", "High")

struct Stop {
  engine::Vector3 at{0, 0, 0};
  float wait = 0;
  std::string label;
  void Describe(engine::Fields& f) {
    f.Field("at", at);
    f.Field("wait", wait);
    f.Field("label", label);
  }
};

class Everything : public engine::Component {
  RC_COMPONENT(Everything)
 public:
  int count = 0;
  unsigned flags = 0;
  long long big = 0;
  float speed = 1;
  double precise = 0;
  bool on = false;
  std::string text;
  engine::Vector2 size{0, 0};
  engine::Vector3 offset{0, 0, 0};
  engine::Vector4 rect{0, 0, 0, 0};
  engine::Quaternion turn = engine::Quat::Identity();
  engine::Color tint{1, 1, 1, 1};
  Mode mode = Mode::Off;
  std::vector<float> weights;
  std::vector<bool> switches;
  std::vector<std::string> names;
  std::vector<Stop> stops;
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::Transform> anchor;
  // A reference to its own type lets a file link components to each other or to themselves.
  engine::Ref<Everything> peer;
  std::vector<engine::Ref<engine::Transform>> points;

  void Describe(engine::Fields& f) override {
    f.Field("count", count);
    f.Field("flags", flags);
    f.Field("big", big);
    f.Field("speed", speed);
    f.Field("precise", precise);
    f.Field("on", on);
    f.Field("text", text);
    f.Field("size", size);
    f.Field("offset", offset);
    f.Field("rect", rect);
    f.Field("turn", turn);
    f.Field("tint", tint);
    f.Field("mode", mode);
    f.Field("weights", weights);
    f.Field("switches", switches);
    f.Field("names", names);
    f.Field("stops", stops);
    f.Field("target", target);
    f.Field("anchor", anchor);
    f.Field("peer", peer);
    f.Field("points", points);
    // Makes Hit callable by name, with a number as argument: with count at 2, Hit(3) leaves 5.
    f.Method("Hit", &Everything::Hit);
  }
  void Hit(int n) { count += n; }
};

}  // namespace fuzz
