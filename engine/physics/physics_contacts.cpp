// PhysicsSystem: sending the contact events of a step to the components involved.
#include <exception>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// Names the handler for error messages; the choice must match the one CallHandler makes.
const char* HandlerName(physics::ContactPhase phase, bool trigger) {
  switch (phase) {
    case physics::ContactPhase::Enter:
      return trigger ? "OnTriggerEnter" : "OnCollisionEnter";
    case physics::ContactPhase::Stay:
      return trigger ? "OnTriggerStay" : "OnCollisionStay";
    case physics::ContactPhase::Exit:
      return trigger ? "OnTriggerExit" : "OnCollisionExit";
  }
  return "";
}

// A null `collision` selects the OnTrigger... handlers, which get just `other`. Exceptions end
// here, so one failing handler neither keeps the remaining receivers from hearing the contact nor
// skips the clean-up at the end of DeliverSide.
void CallHandler(Component& c, physics::ContactPhase phase, const Collision* collision,
                 Collider& other) {
  try {
    switch (phase) {
      case physics::ContactPhase::Enter:
        collision ? c.OnCollisionEnter(*collision) : c.OnTriggerEnter(other);
        break;
      case physics::ContactPhase::Stay:
        collision ? c.OnCollisionStay(*collision) : c.OnTriggerStay(other);
        break;
      case physics::ContactPhase::Exit:
        collision ? c.OnCollisionExit(*collision) : c.OnTriggerExit(other);
        break;
    }
  } catch (const std::exception& e) {
    Log::Error(std::string("Error in ") + c.TypeName() + "." + HandlerName(phase, !collision) +
               " on " + c.Name() + ": " + e.what());
  } catch (...) {
    Log::Error(std::string("Unknown error in ") + c.TypeName() + "." +
               HandlerName(phase, !collision) + " on " + c.Name());
  }
}

}  // namespace

// Tells one side of a contact about the other. With sideB false, a's components hear about b; with
// sideB true the roles swap, and so do the signs of the directed values.
void PhysicsSystem::DeliverSide(const physics::ContactEvent& e, bool trigger, bool sideB) {
  Collider* self = ColliderFor(sideB ? e.b : e.a);
  Collider* other = ColliderFor(sideB ? e.a : e.b);
  // A handler called earlier in this delivery may have removed either collider; its handle then
  // finds nothing and the event is dropped for this side.
  if (!self || !other) return;
  Rigidbody* selfBody = RigidbodyFor(sideB ? e.bodyB : e.bodyA);
  Rigidbody* otherBody = RigidbodyFor(sideB ? e.bodyA : e.bodyB);

  Collision collision;
  if (!trigger) {
    collision.collider = other;
    collision.rigidbody = otherBody;
    // The other side is named by its body's object where it has one, so touching a child collider
    // of a vehicle reports the vehicle.
    collision.gameObject = otherBody ? &otherBody->gameObject() : &other->gameObject();
    collision.transform = &collision.gameObject->transform();
    // Events carry a's velocity minus b's; handlers get the other's minus their own.
    collision.relativeVelocity = sideB ? e.relativeVelocity : -e.relativeVelocity;
    collision.contactCount = e.pointCount;
    for (int i = 0; i < e.pointCount; ++i) {
      ContactPoint& p = collision.contacts[i];
      p.point = e.points[i].point;
      // Event normals are oriented for side a. A normal of (0, 1, 0) reaches a's handlers as it is
      // and b's as (0, -1, 0).
      p.normal = sideB ? -e.points[i].normal : e.points[i].normal;
      p.separation = e.points[i].separation;
      p.thisCollider = self;
      p.otherCollider = other;
    }
  }

  // Everything the handlers may destroy is watched, so no handler sees a dead object.
  Ref<Collider> selfRef(self), otherRef(other);
  Ref<Rigidbody> otherBodyRef(otherBody);
  Ref<GameObject> otherObject(otherBody ? &otherBody->gameObject() : &other->gameObject());
  std::vector<Ref<Component>> receivers;
  // The buffer is taken out of the member while handlers run, so a delivery started from inside a
  // handler works on its own list and cannot overwrite this one. Swapping it back at the end keeps
  // its capacity for the next event.
  receivers.swap(receiverBuffer_);
  receivers.clear();
  // Receivers are gathered before the first call, so a component that a handler adds does not hear
  // this event.
  self->gameObject().ForEachComponent<Component>([&](Component* c) { receivers.emplace_back(c); });
  // A collider on a child object also informs the components on its body's object. The comparison
  // prevents a second call when both are the same object.
  if (selfBody && &selfBody->gameObject() != &self->gameObject()) {
    selfBody->gameObject().ForEachComponent<Component>(
        [&](Component* c) { receivers.emplace_back(c); });
  }
  for (const Ref<Component>& r : receivers) {
    // Tested before each receiver, since the previous one may have destroyed something.
    // `collision` holds raw pointers to these objects, so delivery stops once one is gone. A
    // missing body counts just when there was one to begin with.
    if (!selfRef || !otherRef || !otherObject || (otherBody && !otherBodyRef)) break;
    Component* c = r.Get();
    // Disabled components hear contacts too (only an inactive object is deaf), so a component
    // switched off can still keep a contact flag current or switch itself back on.
    if (!c || c->IsBeingDestroyed() || !c->gameObject().ActiveInHierarchy()) continue;
    CallHandler(*c, e.phase, trigger ? nullptr : &collision, *otherRef);
  }
  receivers.clear();
  receiverBuffer_.swap(receivers);
}

// Each event is delivered twice, to side a and then to side b. Collisions go out before triggers.
void PhysicsSystem::DeliverContacts() {
  const std::vector<physics::ContactEvent>& collisions = world_->CollisionEvents();
  for (std::size_t i = 0; i < collisions.size(); ++i) {
    DeliverSide(collisions[i], false, false);
    DeliverSide(collisions[i], false, true);
  }
  const std::vector<physics::ContactEvent>& triggers = world_->TriggerEvents();
  for (std::size_t i = 0; i < triggers.size(); ++i) {
    DeliverSide(triggers[i], true, false);
    DeliverSide(triggers[i], true, true);
  }
}

}  // namespace engine
