#pragma once
// Builders for the primitive shapes and for shaped parts. All are flat-shaded, centred on the
// origin unless said otherwise, in metres, and coloured white (tint them with SetColor or a
// material). Segment counts are clamped to sensible minimums.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/mesh_data.h"

namespace engine::render {

enum class Axis {
  X,
  Y,
  Z
};

// A box of the given size (default the unit cube).
MeshData BuildBox(glm::vec3 size = {1.0f, 1.0f, 1.0f});
// A sphere of the given radius from `segments` around and `rings` from pole to pole.
MeshData BuildSphere(float radius = 0.5f, int segments = 12, int rings = 8);
// An upright cylinder (axis y) with capped ends.
MeshData BuildCylinder(float radius = 0.5f, float height = 2.0f, int segments = 12);
// An upright capsule: total height includes the two hemispheres.
MeshData BuildCapsule(float radius = 0.5f, float height = 2.0f, int segments = 12,
                      int capRings = 3);
// A square on the xz plane facing up, divided into a grid of cells.
MeshData BuildPlane(float size = 10.0f, int divisions = 1);
// A square on the xy plane facing -z (towards a camera that looks along +z).
MeshData BuildQuad(float size = 1.0f);
// An upright cone, base at y = -height/2, apex at +height/2.
MeshData BuildCone(float radius = 0.5f, float height = 1.0f, int segments = 12);

// A flat round disc on the xz plane, seen from above and below, whose vertex alpha follows the
// radius: `alphaAt` lists (radius fraction 0..1, alpha) pairs in increasing radius, linear in
// between. A rotor's blur is such a disc, faint at the hub and denser toward the tips.
MeshData BuildDisc(float radius, int segments, const std::vector<glm::vec2>& alphaAt);

// A profile rotated around an axis. Each profile point is (radius, position along the axis),
// listed in increasing axis position (e.g. tail to nose for a fuselage along z). Ends with a
// non-zero radius are closed with a flat cap.
MeshData BuildLathe(const std::vector<glm::vec2>& profile, int segments = 10, Axis axis = Axis::Z);
// A simple polygon on the xy plane (either winding, concave allowed) extruded along z,
// from -depth/2 to +depth/2, with both ends capped.
MeshData BuildExtrusion(const std::vector<glm::vec2>& outline, float depth);

// The primitive meshes by their names: "Cube", "Sphere", "Cylinder", "Capsule", "Plane",
// "Quad", "Cone" (case-insensitive), sizes as the defaults above, and "RotorDisc", a disc of
// diameter 1 with a rotor blur's alpha (clear hub, faint middle, denser tips, soft rim).
std::optional<MeshData> BuildPrimitive(std::string_view name);

// Triangulates a simple polygon; returns index triples into `polygon`. Empty for fewer than
// three points; a self-intersecting outline falls back to a fan.
std::vector<int> TriangulatePolygon(const std::vector<glm::vec2>& polygon);

}  // namespace engine::render
