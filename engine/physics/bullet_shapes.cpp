/*
 * Turns a collider's shape description into a Bullet shape with the volume, mass centre and
 * inertia per kilogram that the body code combines, and answers nearest-point, containment and
 * ray-entry questions about it. BuildShape drops the old shape, hands over to the builder for the
 * type, and ties the new shape to its record. The queries move the world point or segment into the
 * collider's frame and read sizes from the description again, through the same Size and Capsule
 * helpers as the builders, so both sides agree on clamped values. A nearest-point query on a mesh
 * reads the built shape instead, so BuildShape must have succeeded first.
 */
#include "engine/physics/bullet_shapes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include "engine/core/log.h"

namespace engine::physics {
namespace {

constexpr float kPi = 3.14159265358979f;
// Smallest size a shape keeps, so that degenerate editor values still make a valid shape.
constexpr float kMinSize = 1e-4f;
// Bullet's default collision margin; thin boxes get a smaller one so they keep their size.
constexpr float kBoxMargin = 0.04f;

bool Finite(float v) {
  return std::isfinite(v);
}
bool Finite(const Vector3& v) {
  return Finite(v.x) && Finite(v.y) && Finite(v.z);
}

// Negative sizes count as positive and zero becomes kMinSize: -2 gives 2, 0 gives 0.0001. It does
// not filter infinities, so the builders check Finite first.
float Size(float v) {
  return std::max(std::fabs(v), kMinSize);
}

// Sizes after clamping, shared by the builder and the queries. The axis is 0, 1 or 2, so it can
// index a vector directly.
struct CapsuleDims {
  float radius;
  float halfCylinder;  // half the length of the straight part
  int axis;
};

// The described height includes both round caps. Height 2 with radius 0.5 leaves a half cylinder
// of 0.5; height 0.8 with radius 0.5 would give -0.1, so it becomes 0 and the capsule is a ball.
// An axis outside 0..2 falls back to y.
CapsuleDims Capsule(const ShapeDesc& desc) {
  float radius = Size(desc.radius);
  float halfCylinder = std::max(0.0f, std::fabs(desc.height) * 0.5f - radius);
  int axis = desc.axis >= 0 && desc.axis <= 2 ? desc.axis : 1;
  return {radius, halfCylinder, axis};
}

bool BuildBox(ColliderRecord& c) {
  const Vector3& h = c.shapeDesc.halfExtents;
  if (!Finite(h)) {
    Log::Error("physics: box collider with a non-finite size; collider ignored");
    return false;
  }
  Vector3 half{Size(h.x), Size(h.y), Size(h.z)};
  auto box = std::make_unique<btBoxShape>(ToBt(half));
  // The margin is part of a Bullet box, so it has to stay well below the thinnest half size. A
  // half size of 0.05 gives 0.01, while from 0.2 upwards the default 0.04 applies.
  box->setMargin(std::min(kBoxMargin, 0.2f * std::min({half.x, half.y, half.z})));
  c.shape = std::move(box);
  c.volume = 8 * half.x * half.y * half.z;
  // Solid box inertia from half sizes: a box with halves of 1 has volume 8 and 2/3 per kilogram
  // about each axis.
  c.inertiaPerMass = {(half.y * half.y + half.z * half.z) / 3,
                      (half.x * half.x + half.z * half.z) / 3,
                      (half.x * half.x + half.y * half.y) / 3};
  return true;
}

bool BuildSphere(ColliderRecord& c) {
  if (!Finite(c.shapeDesc.radius)) {
    Log::Error("physics: sphere collider with a non-finite radius; collider ignored");
    return false;
  }
  float r = Size(c.shapeDesc.radius);
  c.shape = std::make_unique<btSphereShape>(r);
  c.volume = 4.0f / 3 * kPi * r * r * r;
  // A solid ball has 2/5 r² about any axis, so radius 0.5 gives 0.1 per kilogram.
  float i = 0.4f * r * r;
  c.inertiaPerMass = {i, i, i};
  return true;
}

bool BuildCapsule(ColliderRecord& c) {
  if (!Finite(c.shapeDesc.radius) || !Finite(c.shapeDesc.height)) {
    Log::Error("physics: capsule collider with a non-finite size; collider ignored");
    return false;
  }
  CapsuleDims d = Capsule(c.shapeDesc);
  // Bullet's capsule classes take the length of the straight part only, not the total height.
  float cylinder = 2 * d.halfCylinder;
  if (d.axis == 0) {
    c.shape = std::make_unique<btCapsuleShapeX>(d.radius, cylinder);
  } else if (d.axis == 2) {
    c.shape = std::make_unique<btCapsuleShapeZ>(d.radius, cylinder);
  } else {
    c.shape = std::make_unique<btCapsuleShape>(d.radius, cylinder);
  }
  float r = d.radius, h = d.halfCylinder;
  float cylVolume = kPi * r * r * cylinder;
  float ballVolume = 4.0f / 3 * kPi * r * r * r;
  c.volume = cylVolume + ballVolume;
  // Cylinder and caps share one kilogram by volume. The clamped radius keeps the total above zero,
  // so the divisions hold even for a zero-sized description.
  float fc = cylVolume / c.volume, fs = ballVolume / c.volume;
  float along = fc * 0.5f * r * r + fs * 0.4f * r * r;
  // The caps' term is the two half balls moved out to the cylinder ends. Each has its own centre
  // 3/8 r beyond the end, which is where 0.75 * h * r comes from; with h = 0 the whole expression
  // shrinks to the ball's 0.4 r².
  float across =
      fc * (3 * r * r + cylinder * cylinder) / 12 + fs * (0.4f * r * r + h * h + 0.75f * h * r);
  c.inertiaPerMass = {across, across, across};
  c.inertiaPerMass[d.axis] = along;
  return true;
}

// Runs before any mesh data reaches Bullet, which would read through the indices unchecked. Seven
// indices fail as a broken triangle, and index 3 fails with three vertices. The hull path ignores
// indices but still has to pass.
bool CheckMesh(const ShapeDesc& desc) {
  if (desc.vertices.empty() || desc.indices.size() < 3 || desc.indices.size() % 3 != 0) {
    Log::Error("physics: mesh collider needs vertices and whole triangles (got " +
               std::to_string(desc.vertices.size()) + " vertices, " +
               std::to_string(desc.indices.size()) + " indices); collider ignored");
    return false;
  }
  for (const Vector3& v : desc.vertices) {
    if (!Finite(v)) {
      Log::Error("physics: mesh collider with a non-finite vertex; collider ignored");
      return false;
    }
  }
  for (std::uint32_t i : desc.indices) {
    if (i >= desc.vertices.size()) {
      Log::Error("physics: mesh collider index " + std::to_string(i) + " is past its " +
                 std::to_string(desc.vertices.size()) + " vertices; collider ignored");
      return false;
    }
  }
  return true;
}

// Approximates a hull's mass by its bounding box. Bounds from 0 to 2 on an axis give centre 1 and
// half size 1. The centre goes to massCenter because mesh vertices need not surround the
// collider's origin.
void BoxMass(ColliderRecord& c, const btVector3& min, const btVector3& max) {
  Vector3 half = ToVec((max - min) * 0.5f);
  half = {Size(half.x), Size(half.y), Size(half.z)};
  c.massCenter = ToVec((max + min) * 0.5f);
  c.volume = 8 * half.x * half.y * half.z;
  c.inertiaPerMass = {(half.y * half.y + half.z * half.z) / 3,
                      (half.x * half.x + half.z * half.z) / 3,
                      (half.x * half.x + half.y * half.y) / 3};
}

bool BuildMesh(ColliderRecord& c, bool onMovingBody) {
  const ShapeDesc& desc = c.shapeDesc;
  if (!CheckMesh(desc)) return false;
  if (onMovingBody) {
    // The points are added without refreshing the bounds each time, so recalcLocalAabb must run
    // once before getAabb is asked for them.
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vector3& v : desc.vertices)
      hull->addPoint(ToBt(v), false);
    hull->recalcLocalAabb();
    btVector3 min, max;
    hull->getAabb(btTransform::getIdentity(), min, max);
    BoxMass(c, min, max);
    c.shape = std::move(hull);
    return true;
  }
  // Bullet's vertex array keeps pointers into these buffers instead of copying them, so they live
  // in the record and must not be resized while the shape exists.
  c.meshVertices.clear();
  c.meshVertices.reserve(desc.vertices.size() * 3);
  for (const Vector3& v : desc.vertices) {
    c.meshVertices.insert(c.meshVertices.end(), {v.x, v.y, v.z});
  }
  c.meshIndices.assign(desc.indices.begin(), desc.indices.end());
  c.meshData = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(c.meshIndices.size() / 3), c.meshIndices.data(), 3 * sizeof(int),
      static_cast<int>(desc.vertices.size()), c.meshVertices.data(), 3 * sizeof(float));
  // The shape in turn refers to meshData, which therefore has to outlive it. The flag asks for a
  // quantized, smaller tree.
  c.shape = std::make_unique<btBvhTriangleMeshShape>(c.meshData.get(), true);
  c.volume = 0;  // static only: never part of a mass distribution
  c.inertiaPerMass = {0, 0, 0};
  return true;
}

// Capsule segment end in the collider's frame.
Vector3 CapsuleEnd(const CapsuleDims& d, float sign) {
  Vector3 e{0, 0, 0};
  e[d.axis] = sign * d.halfCylinder;
  return e;
}

// Projects p onto the segment and clamps to its ends. When both ends coincide, as in a capsule
// shrunk to a ball, it returns a and avoids dividing by zero.
Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
  Vector3 ab = b - a;
  float len2 = glm::dot(ab, ab);
  if (len2 <= 0) return a;
  float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
  return a + ab * t;
}

}  // namespace

bool BuildShape(ColliderRecord& c, bool onMovingBody) {
  // The shape goes before the mesh data it points into. After a failed build the shape stays null,
  // which RebuildBody uses to leave the collider out.
  c.shape.reset();
  c.meshData.reset();
  c.massCenter = {0, 0, 0};
  bool ok = false;
  switch (c.shapeDesc.type) {
    case ShapeType::Box:
      ok = BuildBox(c);
      break;
    case ShapeType::Sphere:
      ok = BuildSphere(c);
      break;
    case ShapeType::Capsule:
      ok = BuildCapsule(c);
      break;
    case ShapeType::Mesh:
      ok = BuildMesh(c, onMovingBody);
      break;
  }
  // ChildShapesMayMeet finds the collider through this pointer, so the record must keep its
  // address while the shape is in use.
  if (ok) c.shape->setUserPointer(&c);
  return ok;
}

Vector3 ClosestPointOnCollider(const ColliderRecord& c, const btTransform& world,
                               const Vector3& p) {
  btTransform inverse = world.inverse();
  Vector3 local = ToVec(inverse * ToBt(p));
  Vector3 nearest = local;
  switch (c.shapeDesc.type) {
    case ShapeType::Box: {
      const Vector3& h = c.shapeDesc.halfExtents;
      Vector3 half{Size(h.x), Size(h.y), Size(h.z)};
      nearest = glm::clamp(local, -half, half);
      break;
    }
    case ShapeType::Sphere: {
      float r = Size(c.shapeDesc.radius);
      float len = glm::length(local);
      // Only points outside are pulled to the surface, so len is above zero here. Points inside
      // keep nearest equal to local.
      if (len > r) nearest = local * (r / len);
      break;
    }
    case ShapeType::Capsule: {
      CapsuleDims d = Capsule(c.shapeDesc);
      Vector3 q = ClosestOnSegment(CapsuleEnd(d, -1), CapsuleEnd(d, 1), local);
      Vector3 off = local - q;
      float len = glm::length(off);
      if (len > d.radius) nearest = q + off * (d.radius / len);
      break;
    }
    case ShapeType::Mesh: {
      // For meshes the answer is the nearest point of the world-aligned bounds, not of the
      // triangles, and it is already in world space.
      btVector3 min, max;
      c.shape->getAabb(world, min, max);
      return glm::clamp(p, ToVec(min), ToVec(max));
    }
  }
  return ToVec(world * ToBt(nearest));
}

bool ContainsPoint(const ColliderRecord& c, const btTransform& world, const Vector3& p) {
  Vector3 local = ToVec(world.inverse() * ToBt(p));
  switch (c.shapeDesc.type) {
    case ShapeType::Box: {
      const Vector3& h = c.shapeDesc.halfExtents;
      return std::fabs(local.x) <= Size(h.x) && std::fabs(local.y) <= Size(h.y) &&
             std::fabs(local.z) <= Size(h.z);
    }
    case ShapeType::Sphere:
      return glm::length(local) <= Size(c.shapeDesc.radius);
    case ShapeType::Capsule: {
      CapsuleDims d = Capsule(c.shapeDesc);
      Vector3 q = ClosestOnSegment(CapsuleEnd(d, -1), CapsuleEnd(d, 1), local);
      return glm::length(local - q) <= d.radius;
    }
    case ShapeType::Mesh:
      return false;
  }
  return false;
}

bool RayEntersBox(const ColliderRecord& c, const btTransform& world, const Vector3& from,
                  const Vector3& to, float& fraction, Vector3& normal) {
  if (c.shapeDesc.type != ShapeType::Box) return false;
  const btTransform toLocal = world.inverse();
  const Vector3 o = ToVec(toLocal * ToBt(from));
  const Vector3 d = ToVec(toLocal * ToBt(to)) - o;
  const Vector3& h = c.shapeDesc.halfExtents;
  const float half[3] = {Size(h.x), Size(h.y), Size(h.z)};
  // Slabs: the segment is inside the box for t in [enter, leave].
  float enter = -1, leave = 1;
  // Stays -1 until some slab raises enter, so a zero-length segment ends as a miss.
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    // A segment parallel to this slab cannot be divided by d; it either lies within the slab for
    // its whole length or misses the box.
    if (d[i] == 0) {
      if (std::fabs(o[i]) > half[i]) return false;
      continue;
    }
    // With half size 1, going from x = -3 to x = 3 gives d = 6, t0 = 1/3 and t1 = 2/3: entry at a
    // third of the way.
    float t0 = (-half[i] - o[i]) / d[i];
    float t1 = (half[i] - o[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) {
      enter = t0;
      axis = i;
    }
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  // A negative enter means the segment began inside the box or beyond it. The outputs are written
  // only past this point.
  if (axis < 0 || enter < 0 || enter > 1) return false;
  Vector3 local{0, 0, 0};
  // The crossed face looks against the direction of travel, so moving towards +x yields the -x
  // normal.
  local[axis] = d[axis] > 0 ? -1.0f : 1.0f;
  fraction = enter;
  normal = ToVec(world.getBasis() * ToBt(local));
  return true;
}

// These factories store values as given; clamping and finiteness checks wait until BuildShape.
ShapeDesc ShapeDesc::Box(const Vector3& halfExtents) {
  ShapeDesc d;
  d.type = ShapeType::Box;
  d.halfExtents = halfExtents;
  return d;
}

ShapeDesc ShapeDesc::Sphere(float radius) {
  ShapeDesc d;
  d.type = ShapeType::Sphere;
  d.radius = radius;
  return d;
}

ShapeDesc ShapeDesc::Capsule(float radius, float height, int axis) {
  ShapeDesc d;
  d.type = ShapeType::Capsule;
  d.radius = radius;
  d.height = height;
  d.axis = axis;
  return d;
}

ShapeDesc ShapeDesc::Mesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices) {
  ShapeDesc d;
  d.type = ShapeType::Mesh;
  d.vertices = std::move(vertices);
  d.indices = std::move(indices);
  return d;
}

}  // namespace engine::physics
