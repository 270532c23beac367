/*
 * Gives tests a component that appends "label.Callback" strings to one process-wide vector, and a
 * fixture that owns an engine and steps it. The fixture empties that vector before each test, so
 * the order of entries can be compared from a clean start.
 */
#pragma once
// Small components for engine tests: they record their lifecycle calls into a shared log.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/core.h"

namespace enginetest {

using namespace engine;

// A static local in an inline function is one object for the whole program, so all test files
// share this vector.
inline std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

class Probe : public Component {
  RC_COMPONENT(Probe)
 public:
  std::string label = "p";
  int counter = 0;
  float speed = 1.5f;
  Vector3 offset{0, 0, 0};
  Ref<GameObject> other;
  Ref<Transform> point;
  Ref<Probe> peer;
  std::vector<Ref<Transform>> points;
  // Off by default so that long runs do not bury the one-off lifecycle entries under per-frame
  // ones.
  bool recordFrames = false;

  void Describe(Fields& f) override {
    f.Field("label", label);
    f.Field("counter", counter);
    f.Field("speed", speed);
    f.Field("offset", offset);
    f.Field("other", other);
    f.Field("point", point);
    f.Field("peer", peer);
    f.Field("points", points);
    f.Method("Bump", &Probe::Bump);
    f.Method("Add", &Probe::Add);
    f.Method("Routine", &Probe::Routine);
  }
  void Bump() {
    ++counter;
    Calls().push_back(label + ".Bump");
  }
  void Add(int n) { counter += n; }
  // The two entries lie on either side of the wait, so their distance in the log shows when the
  // coroutine resumed.
  Coroutine Routine() {
    Calls().push_back(label + ".Routine.begin");
    co_await WaitForSeconds(1.0f);
    Calls().push_back(label + ".Routine.end");
  }

 protected:
  void Awake() override { Calls().push_back(label + ".Awake"); }
  void OnEnable() override { Calls().push_back(label + ".OnEnable"); }
  void Start() override { Calls().push_back(label + ".Start"); }
  void FixedUpdate() override {
    if (recordFrames) Calls().push_back(label + ".FixedUpdate");
  }
  void Update() override {
    if (recordFrames) Calls().push_back(label + ".Update");
  }
  void LateUpdate() override {
    if (recordFrames) Calls().push_back(label + ".LateUpdate");
  }
  void OnDisable() override { Calls().push_back(label + ".OnDisable"); }
  void OnDestroy() override { Calls().push_back(label + ".OnDestroy"); }
};

// Each test gets a fresh engine with a data root of its own files.
class EngineTest : public ::testing::Test {
 protected:
  // The engine member is constructed before SetUp runs, so anything its construction logged is
  // cleared here too.
  void SetUp() override {
    Calls().clear();
    Log::ClearMemory();
  }
  void Frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i)
      engine.Frame(dt);
  }
  Engine engine;
};

}  // namespace enginetest
