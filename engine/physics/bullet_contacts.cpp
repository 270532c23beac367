// BulletWorld: the touching pairs after a step, compared with the last step's.
#include <algorithm>

#include "engine/physics/bullet_world.h"
#include "engine/physics/bullet_world_impl.h"

namespace engine::physics {
namespace {

bool KeyLess(const TouchingPair& x, const TouchingPair& y) {
  if (x.serialA != y.serialA) return x.serialA < y.serialA;
  return x.serialB < y.serialB;
}

bool SameKey(const TouchingPair& x, const TouchingPair& y) {
  return x.serialA == y.serialA && x.serialB == y.serialB;
}

Vector3 StepVelocity(const BodyRecord* b) {
  return b ? b->stepVelocity : Vector3{0, 0, 0};
}

ContactEvent MakeEvent(const TouchingPair& p, ContactPhase phase) {
  ContactEvent e;
  e.phase = phase;
  e.a = p.a;
  e.b = p.b;
  e.bodyA = p.bodyA;
  e.bodyB = p.bodyB;
  e.relativeVelocity = p.relativeVelocity;
  if (phase != ContactPhase::Exit && !p.trigger) {
    e.pointCount = p.pointCount;
    e.points = p.points;
  }
  return e;
}

}  // namespace

void WorldImpl::CollectContacts() {
  currentPairs.clear();
  int manifolds = dispatcher->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    int count = m->getNumContacts();
    if (count == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    for (int p = 0; p < count; ++p) {
      const btManifoldPoint& point = m->getContactPoint(p);
      ColliderRecord* c0 = Resolve(o0, nullptr, point.m_index0);
      ColliderRecord* c1 = Resolve(o1, nullptr, point.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      bool trigger = c0->isTrigger || c1->isTrigger;
      // Solid pairs count from the first contact the solver acts on, so an Enter carries the
      // speed of the impact; triggers count only while the shapes really overlap.
      if (trigger && point.getDistance() > 0) continue;
      bool swap = c1->serial < c0->serial;
      ColliderRecord* a = swap ? c1 : c0;
      ColliderRecord* b = swap ? c0 : c1;
      if (currentPairs.empty() || currentPairs.back().a != a->id ||
          currentPairs.back().b != b->id) {
        TouchingPair pair;
        pair.serialA = a->serial;
        pair.serialB = b->serial;
        pair.a = a->id;
        pair.b = b->id;
        pair.bodyA = a->body ? a->body->id : BodyId{};
        pair.bodyB = b->body ? b->body->id : BodyId{};
        pair.trigger = trigger;
        pair.relativeVelocity = StepVelocity(a->body) - StepVelocity(b->body);
        currentPairs.push_back(pair);
      }
      TouchingPair& pair = currentPairs.back();
      if (pair.trigger || pair.pointCount >= static_cast<int>(pair.points.size())) continue;
      ContactPoint& cp = pair.points[pair.pointCount++];
      cp.point = ToVec((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
      // Bullet's normal points from body 1 toward body 0; events point from b toward a.
      Vector3 normal = ToVec(point.m_normalWorldOnB);
      cp.normal = swap ? -normal : normal;
      cp.separation = point.getDistance();
    }
  }

  // The same pair can come from more than one manifold: merge them. A step has few pairs: a
  // stable insertion sort orders them without the buffer stable_sort allocates on each call.
  if (currentPairs.size() <= 64) {
    for (std::size_t i = 1; i < currentPairs.size(); ++i)
      for (std::size_t j = i; j > 0 && KeyLess(currentPairs[j], currentPairs[j - 1]); --j)
        std::swap(currentPairs[j], currentPairs[j - 1]);
  } else {
    std::stable_sort(currentPairs.begin(), currentPairs.end(), KeyLess);
  }
  std::size_t out = 0;
  for (std::size_t i = 0; i < currentPairs.size(); ++i) {
    if (out > 0 && SameKey(currentPairs[out - 1], currentPairs[i])) {
      TouchingPair& into = currentPairs[out - 1];
      const TouchingPair& from = currentPairs[i];
      for (int p = 0; p < from.pointCount && into.pointCount < 4; ++p) {
        into.points[into.pointCount++] = from.points[p];
      }
      continue;
    }
    if (out != i) currentPairs[out] = currentPairs[i];
    ++out;
  }
  currentPairs.resize(out);

  auto emit = [&](const TouchingPair& p, ContactPhase phase) {
    (p.trigger ? triggerEvents : collisionEvents).push_back(MakeEvent(p, phase));
  };
  // Exits first: an object that slides from one support onto another ends touching the new one.
  for (const TouchingPair& p : previousPairs) {
    if (!std::binary_search(currentPairs.begin(), currentPairs.end(), p, KeyLess)) {
      emit(p, ContactPhase::Exit);
    }
  }
  for (const TouchingPair& p : currentPairs) {
    if (!std::binary_search(previousPairs.begin(), previousPairs.end(), p, KeyLess)) {
      emit(p, ContactPhase::Enter);
    }
  }
  for (const TouchingPair& p : currentPairs) {
    if (std::binary_search(previousPairs.begin(), previousPairs.end(), p, KeyLess)) {
      emit(p, ContactPhase::Stay);
    }
  }
  previousPairs.swap(currentPairs);
}

// ---------------------------------------------------------------------------------------------

const std::vector<ContactEvent>& BulletWorld::CollisionEvents() const {
  return impl_->collisionEvents;
}

const std::vector<ContactEvent>& BulletWorld::TriggerEvents() const {
  return impl_->triggerEvents;
}

}  // namespace engine::physics
