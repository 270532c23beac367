#pragma once
// Small builders for the scene file's object entries: empties, flat-shaded primitives with a
// named material, and static box colliders. Numbers are rounded to centimetres (and angles to
// hundredths of a degree) so the file is the same on every machine and stays small.
#include <string>

#include <nlohmann/json.hpp>

namespace worldbuilder {

using Json = nlohmann::json;

struct V3 {
  double x = 0, y = 0, z = 0;
};

Json Vec(const V3& v);

// An object with a name and a position (local to its parent), no components.
Json Empty(const std::string& name, const V3& position = {});
// Adds a child entry to an object.
void AddChild(Json& parent, Json child);
void AddComponent(Json& object, Json component);

// A primitive mesh ("Cube", "Sphere", "Cylinder", "Cone", "Capsule") scaled to `size` (the
// primitive's unit size times size), drawn with the named material.
Json Shape(const std::string& name, const std::string& mesh, const V3& position, const V3& size,
           const std::string& material, double yaw = 0);
// The same with a static box collider of the same size: something the helicopter can hit or
// land on. `center` is the centre of the box.
Json SolidBox(const std::string& name, const V3& center, const V3& size, const std::string& material,
              double yaw = 0);

double Round(double value, double step = 0.01);

}  // namespace worldbuilder
