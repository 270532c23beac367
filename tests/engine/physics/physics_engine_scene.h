/*
 * Gives component tests a fresh engine, ready-made objects and a recorder for contact callbacks.
 * googletest constructs a new fixture for each test, SetUp hands the physics system to its engine,
 * and the test then builds objects, calls Frames and reads the results. A recorder turns the
 * handler calls into entries of one list in order of arrival, which Count and First search by
 * name. It has to be on its object before the frame whose contacts it should see.
 */
#pragma once
// A running engine with physics for component tests: objects are built in the test and the
// engine is stepped one 0.02 s frame (one physics step) at a time.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/joints.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"

namespace physics_test {

using namespace engine;

// Remembers every contact handler call its object receives.
class ContactRecorder final : public Component {
  RC_COMPONENT(ContactRecorder)

 public:
  struct Call {
    std::string what;  // "CollisionEnter", "TriggerExit", ...
    // Held as Ref because the other object may be destroyed before the test looks at the entry.
    Ref<Collider> other;
    Ref<GameObject> otherObject;
    Vector3 relativeVelocity{0, 0, 0};
    int contactCount = 0;
    Vector3 normal{0, 0, 0};
    long long frame = 0;
  };
  std::vector<Call> calls;

  int Count(const std::string& what) const {
    int n = 0;
    for (const Call& c : calls)
      n += c.what == what;
    return n;
  }
  // The pointer leads into calls, whose storage can move when another call is recorded, so read it
  // before running more frames. Null if there is no match.
  const Call* First(const std::string& what) const {
    for (const Call& c : calls)
      if (c.what == what) return &c;
    return nullptr;
  }

  void OnCollisionEnter(const Collision& c) override { Record("CollisionEnter", c); }
  void OnCollisionStay(const Collision& c) override { Record("CollisionStay", c); }
  void OnCollisionExit(const Collision& c) override { Record("CollisionExit", c); }
  void OnTriggerEnter(Collider& other) override { Record("TriggerEnter", other); }
  void OnTriggerStay(Collider& other) override { Record("TriggerStay", other); }
  void OnTriggerExit(Collider& other) override { Record("TriggerExit", other); }

 private:
  void Record(const char* what, const Collision& c) {
    Call call{what,           c.collider, c.gameObject,      c.relativeVelocity,
              c.contactCount, {0, 0, 0},  Time::FrameCount()};
    // A contact may come without points, and the normal then stays zero.
    if (c.contactCount > 0) call.normal = c.GetContact(0).normal;
    calls.push_back(call);
  }
  void Record(const char* what, Collider& other) {
    calls.push_back(
        {what, &other, &other.gameObject(), {0, 0, 0}, 0, {0, 0, 0}, Time::FrameCount()});
  }
};

class PhysicsScene : public ::testing::Test {
 protected:
  static constexpr double kDt = 0.02;

  void SetUp() override { system = engine.AddSystem(std::make_unique<PhysicsSystem>()); }

  World& Scene() { return engine.Scene(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      engine.Frame(kDt);
  }

  GameObject* Ground() {
    GameObject* g = Scene().CreateObject("Ground");
    // Half of the 1 m thickness below zero, which puts the top at y = 0. Without a Rigidbody the
    // box is static.
    g->transform().SetPosition({0, -0.5f, 0});
    g->AddComponent<BoxCollider>()->size = {100, 1, 100};
    return g;
  }

  // A 1 m dynamic cube.
  GameObject* Crate(const std::string& name, const Vector3& position) {
    GameObject* o = Scene().CreateObject(name);
    o->transform().SetPosition(position);
    o->AddComponent<BoxCollider>();
    o->AddComponent<Rigidbody>();
    return o;
  }

  // Size is the full edge length, so a size of 2 reaches 1 to each side of the position.
  GameObject* StaticBox(const std::string& name, const Vector3& position, const Vector3& size) {
    GameObject* o = Scene().CreateObject(name);
    o->transform().SetPosition(position);
    o->AddComponent<BoxCollider>()->size = size;
    return o;
  }

  Engine engine;
  // Not owned: the engine receives the unique_ptr in SetUp and this only points at the system.
  PhysicsSystem* system = nullptr;
};

}  // namespace physics_test
