#pragma once
// Small builders for the scene file's object entries. Numbers are rounded to centimetres (and
// angles to hundredths of a degree) so the file is the same on every machine and stays small.
#include <string>

#include <nlohmann/json.hpp>

namespace worldbuilder {

using Json = nlohmann::json;

struct V3 {
  double x = 0, y = 0, z = 0;
};

double Round(double value, double step = 0.01);
Json Vec(const V3& v);

// An object with a name and a position (local to its parent), no components.
Json Empty(const std::string& name, const V3& position = {});
void AddChild(Json& parent, Json child);
void AddComponent(Json& object, Json component);

// A stand-alone object drawing a primitive ("Cube", "Sphere", "Cylinder", "Cone") scaled to
// `size`, for the few things that are not part of a district's merged mesh.
Json Shape(const std::string& name, const std::string& mesh, const V3& position, const V3& size,
           const std::string& material);
// A static box collider of the given size with no drawing of its own: something to land on
// whose name and tag matter (a strip of land, a pier, a water surface).
Json ColliderBox(const std::string& name, const V3& center, const V3& size, double yaw = 0);

}  // namespace worldbuilder
