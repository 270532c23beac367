/*
 * Tests add boxes, call Run, then query what happened with Count and First. Run copies the world's
 * contact events out after each step, so the queries cover all steps run so far and not just the
 * last one. The step number carries on from one Run call to the next, which keeps events from
 * separate calls in one order.
 */
#pragma once
// A small world for physics tests: a static ground slab whose top is at y = 0, helpers to add
// boxes and spheres, and a recorder that keeps every contact event of the steps it ran.
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/bullet_world.h"

namespace physics_test {

using namespace engine;
using namespace engine::physics;

constexpr float kStep = 0.02f;

struct RecordedEvent {
  int step = 0;
  bool trigger = false;
  ContactEvent event;
};

class Scene {
 public:
  Scene() {
    ColliderDesc ground;
    ground.shape = ShapeDesc::Box({50, 0.5f, 50});
    // The box is given by half extents, so it is 1 thick and its top lies at -0.5 + 0.5 = 0.
    ground.pose.position = {0, -0.5f, 0};
    groundCollider = world.AddCollider({}, ground);
  }

  BodyId AddBox(const Vector3& position, const Vector3& halfExtents = {0.5f, 0.5f, 0.5f},
                BodyType type = BodyType::Dynamic, int layer = 0, float mass = 1) {
    BodyDesc body;
    body.type = type;
    body.pose.position = position;
    body.mass = mass;
    BodyId id = world.CreateBody(body);
    ColliderDesc collider;
    collider.shape = ShapeDesc::Box(halfExtents);
    collider.layer = layer;
    // Holds the collider of the latest AddBox call only. AddStaticBox returns its id and leaves
    // this alone.
    lastCollider = world.AddCollider(id, collider);
    return id;
  }

  ColliderId AddStaticBox(const Vector3& position, const Vector3& halfExtents, int layer = 0,
                          bool trigger = false) {
    ColliderDesc collider;
    collider.shape = ShapeDesc::Box(halfExtents);
    collider.pose.position = position;
    collider.layer = layer;
    collider.isTrigger = trigger;
    return world.AddCollider({}, collider);
  }

  void Run(int steps, float dt = kStep) {
    for (int i = 0; i < steps; ++i) {
      world.Step(dt);
      // Counted before the events are stored, so the first step is number 1.
      ++stepCount;
      for (const ContactEvent& e : world.CollisionEvents())
        events.push_back({stepCount, false, e});
      for (const ContactEvent& e : world.TriggerEvents())
        events.push_back({stepCount, true, e});
    }
  }

  int Count(ContactPhase phase, bool trigger) const {
    int n = 0;
    for (const RecordedEvent& r : events)
      n += r.trigger == trigger && r.event.phase == phase;
    return n;
  }

  // Events are stored in step order, so the first match is the earliest. Returns null when nothing
  // matches. The pointer goes into the events vector, and a later Run may reallocate it, so use
  // the result before stepping again.
  const RecordedEvent* First(ContactPhase phase, bool trigger) const {
    for (const RecordedEvent& r : events) {
      if (r.trigger == trigger && r.event.phase == phase) return &r;
    }
    return nullptr;
  }

  BulletWorld world;
  ColliderId groundCollider;
  ColliderId lastCollider;
  std::vector<RecordedEvent> events;
  int stepCount = 0;
};

}  // namespace physics_test
