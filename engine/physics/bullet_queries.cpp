// BulletWorld: ray casts and overlap tests.
#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_shapes.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/bullet_world_impl.h"

namespace engine::physics {
namespace {

// Rays longer than this are cut to it: the world is a few kilometres across, and Bullet's hit
// fractions lose precision over much longer rays.
constexpr float kLongestRay = 100000.0f;

struct QueryFilter {
  std::uint32_t layerMask;
  bool hitTriggers;

  // The layer is a bit number, so layer 3 passes when the mask contains 8.
  bool Accepts(const ColliderRecord& c) const {
    return c.enabled && (hitTriggers || !c.isTrigger) && (layerMask & (1u << c.layer)) != 0;
  }
  // Cheap test on a whole object before its shapes are looked at.
  bool MayAccept(const btCollisionObject* o) const {
    // An object is either one collider, which can be judged fully, or a body with several. A body
    // is tested by its layer bits alone, so passing here still leaves Accepts to decide for the
    // shape that was hit.
    if (const ColliderRecord* c = ColliderOf(o)) return Accepts(*c);
    if (const BodyRecord* b = BodyOf(o)) return (b->solidLayerBits & layerMask) != 0;
    return false;
  }
};

// Keeps the nearest accepted hit among shapes other than boxes. Returning the current closest
// fraction unchanged turns a hit down without shortening the ray, so colliders behind it can still
// be found.
struct RayCallback : btCollisionWorld::RayResultCallback {
  RayCallback(const WorldImpl& w, QueryFilter f, const Vector3& o)
      : world(w), filter(f), origin(o) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.MayAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound shape Bullet puts the child's index in m_triangleIndex; -1 means there is no
    // child information.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRecord* c = world.Resolve(r.m_collisionObject, nullptr, child);
    if (!c || !filter.Accepts(*c)) return m_closestHitFraction;
    // Boxes are tested exactly by BoxRayCallback instead.
    if (c->shapeDesc.type == ShapeType::Box) return m_closestHitFraction;
    if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    // A ray that starts inside a collider does not see it.
    if (ContainsPoint(*c, world.ColliderWorldTransform(*c), origin)) return m_closestHitFraction;
    // Shortening the ray lets Bullet pass over whatever lies farther away.
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    hit = c;
    // A normal in the object's local space has to be turned by the object's rotation.
    normal = normalInWorldSpace
                 ? r.m_hitNormalLocal
                 : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }

  const WorldImpl& world;
  QueryFilter filter;
  Vector3 origin;
  ColliderRecord* hit = nullptr;
  btVector3 normal{0, 0, 0};
};

// The exact ray test against every box collider whose bounds the ray crosses; it improves on
// the hit RayCallback found among the other shapes.
struct BoxRayCallback : btBroadphaseRayCallback {
  BoxRayCallback(const WorldImpl& w, RayCallback& r, const Vector3& f, const Vector3& t)
      : world(w), ray(r), from(f), to(t) {
    // The broadphase tests bounds with the inverse direction, its signs and the ray's length. A
    // zero component gets a very large inverse in place of a division by zero.
    btVector3 dir = ToBt(t - f).normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    // The direction has unit length, so this is the length of the ray.
    m_lambda_max = dir.dot(ToBt(t - f));
  }

  bool process(const btBroadphaseProxy* proxy) override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!ray.filter.MayAccept(object)) return true;
    if (ColliderRecord* c = ColliderOf(object)) {
      Test(*c, object);
    } else if (BodyRecord* b = BodyOf(object)) {
      // The ray crossed the bounds of the whole body, which does not tell which child it meets, so
      // each solid is tested.
      for (ColliderRecord* child : b->solids)
        Test(*child, object);
    }
    return true;
  }

  void Test(ColliderRecord& c, const btCollisionObject* object) {
    // Other shapes were already handled by RayCallback.
    if (c.shapeDesc.type != ShapeType::Box || !ray.filter.Accepts(c)) return;
    float fraction = 1;
    Vector3 normal;
    if (!RayEntersBox(c, world.ColliderWorldTransform(c), from, to, fraction, normal)) return;
    // The fraction to beat is the one left by the first pass or by an earlier box, so a box wins
    // only if it is strictly nearer.
    if (fraction >= ray.m_closestHitFraction) return;
    ray.m_closestHitFraction = fraction;
    ray.m_collisionObject = object;
    ray.hit = &c;
    ray.normal = ToBt(normal);
  }

  const WorldImpl& world;
  RayCallback& ray;
  Vector3 from, to;
};

// Gathers the colliders that touch the query object. One collider can be added several times, once
// per contact point; OverlapSphere removes the repeats.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const WorldImpl& w, QueryFilter f, const btCollisionObject* q)
      : world(w), filter(f), query(q) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.MayAccept(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int,
                           int index0, const btCollisionObjectWrapper* w1, int,
                           int index1) override {
    // Bullet may hand over the query object on either side, so the other side has to be worked out
    // for each point.
    bool queryFirst = w0->getCollisionObject() == query;
    const btCollisionObjectWrapper* other = queryFirst ? w1 : w0;
    int index = queryFirst ? index1 : index0;
    // Bullet also reports points that are close but still apart; a positive distance is such a
    // gap.
    if (point.getDistance() > 0) return 0;
    ColliderRecord* c =
        world.Resolve(other->getCollisionObject(), other->getCollisionShape(), index);
    if (c && filter.Accepts(*c)) found.push_back(c);
    return 0;
  }

  const WorldImpl& world;
  QueryFilter filter;
  const btCollisionObject* query;
  std::vector<ColliderRecord*> found;
};

}  // namespace

// Bounds are refreshed only when a query needs them, so several queries after one step share a
// single update. Without it the broadphase would search where objects used to be.
void WorldImpl::RefreshBounds() {
  if (!aabbsStale) return;
  world->updateAabbs();
  aabbsStale = false;
}

bool BulletWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                          RaycastHit& hit, std::uint32_t layerMask, bool hitTriggers) const {
  WorldImpl& w = *impl_;
  float len = glm::length(direction);
  // The negated comparisons also refuse NaN. Adding the origin's components checks them together,
  // since one infinite or NaN component makes the sum non-finite.
  if (!(len > 1e-12f) || !std::isfinite(len) || !(maxDistance > 0) ||
      !std::isfinite(origin.x + origin.y + origin.z)) {
    return false;
  }
  w.RefreshBounds();
  // An infinite maxDistance is accepted and cut here.
  float distance = std::min(maxDistance, kLongestRay);
  Vector3 dir = direction / len;
  Vector3 end = origin + dir * distance;
  RayCallback cb(w, QueryFilter{layerMask, hitTriggers}, origin);
  w.world->rayTest(ToBt(origin), ToBt(end), cb);
  // This pass must follow the first, because it starts from the closest fraction in cb and
  // overwrites that hit when a box is nearer.
  BoxRayCallback boxes(w, cb, origin, end);
  w.world->getBroadphase()->rayTest(ToBt(origin), ToBt(end), boxes);
  if (!cb.hit) return false;
  hit.collider = cb.hit->id;
  hit.body = cb.hit->body ? cb.hit->body->id : BodyId{};
  // Fractions refer to the cut ray: 0.25 of a ray 40 long is a distance of 10.
  hit.distance = cb.m_closestHitFraction * distance;
  hit.point = origin + dir * hit.distance;
  // A zero normal is passed on as it is, since normalizing it would divide by zero.
  hit.normal = ToVec(cb.normal.length2() > 0 ? cb.normal.normalized() : cb.normal);
  return true;
}

std::vector<ColliderId> BulletWorld::OverlapSphere(const Vector3& center, float radius,
                                                   std::uint32_t layerMask,
                                                   bool hitTriggers) const {
  WorldImpl& w = *impl_;
  std::vector<ColliderId> result;
  // A radius of zero is allowed and becomes a tiny sphere below, which works as a test for a
  // point.
  if (!std::isfinite(radius) || radius < 0 || !std::isfinite(center.x + center.y + center.z)) {
    return result;
  }
  w.RefreshBounds();
  btSphereShape sphere(std::max(radius, 1e-4f));
  // The query object lives only for this call and is not added to the world.
  btCollisionObject query;
  query.setCollisionShape(&sphere);
  query.setWorldTransform(Translation(center));
  OverlapCallback cb(w, QueryFilter{layerMask, hitTriggers}, &query);
  w.world->contactTest(&query, cb);
  // Sorting by serial makes the result independent of the order in which Bullet visits objects. It
  // also brings repeats of one collider together, which unique needs because it compares
  // neighbours only.
  std::sort(cb.found.begin(), cb.found.end(),
            [](const ColliderRecord* a, const ColliderRecord* b) { return a->serial < b->serial; });
  cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
  result.reserve(cb.found.size());
  for (const ColliderRecord* c : cb.found)
    result.push_back(c->id);
  return result;
}

}  // namespace engine::physics
