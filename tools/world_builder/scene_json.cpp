/*
 * Assembles scene objects as JSON values: Empty makes the base with name and position, Shape and
 * ColliderBox add scale and components, and AddChild nests the finished objects.
 */
#include "tools/world_builder/scene_json.h"

#include <cmath>

namespace worldbuilder {

double Round(double value, double step) {
  double r = std::round(value / step) * step;
  // For example -0.004 rounds to -0.0, which compares equal to 0 and is replaced.
  return r == 0 ? 0 : r;  // no "-0" in the file
}

Json Vec(const V3& v) {
  return Json::array({Round(v.x), Round(v.y), Round(v.z)});
}

Json Empty(const std::string& name, const V3& position) {
  Json o = {{"name", name}};
  // The test sees the unrounded position, so 0.001 still writes [0, 0, 0].
  if (position.x != 0 || position.y != 0 || position.z != 0) o["position"] = Vec(position);
  return o;
}

void AddChild(Json& parent, Json child) {
  // The first push_back turns the missing key's null into an array. The child is stored by value,
  // so complete it before adding it.
  parent["children"].push_back(std::move(child));
}

void AddComponent(Json& object, Json component) {
  object["components"].push_back(std::move(component));
}

Json Shape(const std::string& name, const std::string& mesh, const V3& position, const V3& size,
           const std::string& material) {
  Json o = Empty(name, position);
  o["scale"] = Vec(size);
  AddComponent(o, {{"type", "MeshFilter"}, {"mesh", mesh}});
  AddComponent(o, {{"type", "MeshRenderer"}, {"materials", Json::array({material})}});
  return o;
}

Json ColliderBox(const std::string& name, const V3& center, const V3& size, double yaw) {
  // A unit box scaled with its object.
  Json o = Empty(name, center);
  o["scale"] = Vec(size);
  if (yaw != 0) o["rotation"] = Json::array({0, Round(yaw), 0});
  AddComponent(o, {{"type", "BoxCollider"}});
  return o;
}

}  // namespace worldbuilder
