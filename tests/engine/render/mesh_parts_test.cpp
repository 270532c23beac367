#include "engine/render/mesh_parts.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/mesh_builders.h"

namespace {

using namespace engine::render;
using Json = nlohmann::json;

TEST(AuthoredParts, PiecesArePlacedColouredAndGroupedBySubmesh) {
  const Json j = Json::parse(R"({"parts": [
      {"shape": "box", "size": [2, 2, 2], "position": [10, 0, 0], "color": [1, 0, 0]},
      {"shape": "cylinder", "radius": 0.5, "height": 4, "rotation": [90, 0, 0], "submesh": 2},
      {"shape": "sphere", "radius": 1, "segments": 6, "rings": 4, "scale": [1, 3, 1]}]})");
  auto mesh = BuildAuthoredPart(j, "test.json");
  ASSERT_TRUE(mesh.has_value());
  ASSERT_EQ(mesh->SubmeshCount(), 3);
  // Submesh 0 holds the box and the sphere, 1 is empty, 2 the cylinder.
  EXPECT_EQ(mesh->Submesh(0).count,
            BuildBox().vertices.size() + BuildSphere(1, 6, 4).vertices.size());
  EXPECT_EQ(mesh->Submesh(1).count, 0u);
  EXPECT_EQ(mesh->Submesh(2).count, BuildCylinder(0.5f, 4, 12).vertices.size());
  EXPECT_EQ(mesh->Submesh(7).count, 0u);
  Bounds b = mesh->ComputeBounds();
  EXPECT_NEAR(b.max.x, 11.0f, 1e-4f);
  EXPECT_NEAR(b.max.y, 3.0f, 1e-4f);  // the stretched sphere
  EXPECT_NEAR(b.max.z, 2.0f, 1e-4f);  // the cylinder turned to lie along z
  EXPECT_EQ(mesh->vertices.front().color, Rgba(1, 0, 0, 1));
}

TEST(AuthoredParts, BadPiecesAreLeftOutWithOneLineEach) {
  engine::Log::ClearMemory();
  const Json j = Json::parse(R"({"parts": [
      {"shape": "box"},
      {"shape": "dodecahedron"},
      {"shape": "lathe", "profile": [[1, 0]]},
      {"shape": "box", "position": [1, 2]},
      42]})");
  auto mesh = BuildAuthoredPart(j, "odd.json");
  ASSERT_TRUE(mesh.has_value());
  EXPECT_EQ(mesh->vertices.size(), BuildBox().vertices.size());
  EXPECT_EQ(engine::Log::Count("odd.json piece"), 4u);
  EXPECT_FALSE(BuildAuthoredPart(Json::parse(R"({"parts": []})"), "empty.json").has_value());
  EXPECT_FALSE(BuildAuthoredPart(Json::parse(R"([1, 2])"), "array.json").has_value());
}

TEST(AuthoredParts, NestedPartsComeFromTheLookup) {
  const Json skid = Json::parse(R"({"parts": [{"shape": "box", "size": [0.1, 0.1, 3]}]})");
  const Json heli = Json::parse(R"({"parts": [
      {"shape": "part", "name": "skid", "position": [1, 0, 0]},
      {"shape": "part", "name": "skid", "position": [-1, 0, 0]},
      {"shape": "part", "name": "missing"}]})");
  auto lookup = [&](std::string_view name) -> std::optional<MeshData> {
    if (name == "skid") return BuildAuthoredPart(skid, "skid.json");
    return std::nullopt;
  };
  auto mesh = BuildAuthoredPart(heli, "heli.json", lookup);
  ASSERT_TRUE(mesh.has_value());
  EXPECT_EQ(mesh->vertices.size(), 2 * BuildBox().vertices.size());
  EXPECT_NEAR(mesh->ComputeBounds().min.x, -1.05f, 1e-4f);
}

}  // namespace
