#include "engine/render/mesh_parts.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/asset_libraries.h"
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

// Files read by name, as the game reads them, with parts that use parts.
AssetLibrary LibraryOf(std::map<std::string, std::string> files) {
  return AssetLibrary([files](std::string_view path) -> std::optional<std::string> {
    auto it = files.find(std::string(path));
    if (it == files.end()) return std::nullopt;
    return it->second;
  });
}

// Mesh files that would have hung the game or filled its memory are refused with a line, and
// values of the wrong type are defaults, not an abort.
TEST(AuthoredParts, HostileMeshFilesAreRefusedQuickly) {
  std::string selfUse = R"({"parts": [{"shape": "box"})";
  for (int i = 0; i < 40; ++i)
    selfUse += R"(, {"shape": "part", "name": "loop"})";
  selfUse += "]}";
  // Level k uses level k + 1 nine times; level 7 is one box.
  std::map<std::string, std::string> files;
  for (int k = 0; k < 7; ++k) {
    std::string level = R"({"parts": [)";
    for (int i = 0; i < 9; ++i)
      level += std::string(i ? ", " : "") + R"({"shape": "part", "name": "level)" +
               std::to_string(k + 1) + "\"}";
    files["meshes/level" + std::to_string(k) + ".json"] = level + "]}";
  }
  files["meshes/level7.json"] = R"({"parts": [{"shape": "box"}]})";
  files.insert({
      {"meshes/loop.json", selfUse},
      {"meshes/huge.json",
       R"({"parts": [{"shape": "sphere", "segments": 1e30, "rings": 4294967296}]})"},
      {"meshes/typed.json",
       R"({"parts": [{"shape": 5}, {"shape": "part", "name": []}, {"shape": "box"}]})"},
      {"meshes/far.json",
       R"({"parts": [{"shape": "box", "size": [1e300, 1, 1]}, {"shape": "quad", "size": -1e300}]})"},
      {"materials/typed.json", R"({"name": 5, "shader": ["Glass"], "_Color": "#ff0000"})"},
  });
  auto library = LibraryOf(files);
  engine::Log::ClearMemory();
  auto loop = library.GetMesh("loop");
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(loop->Data().vertices.size(), BuildBox().vertices.size());
  EXPECT_EQ(engine::Log::Count("Mesh loop uses itself"), 40u);
  auto huge = library.GetMesh("huge");
  ASSERT_NE(huge, nullptr);
  EXPECT_EQ(huge->Data().vertices.size(), BuildSphere(0.5f, 256, 256).vertices.size());
  auto typed = library.GetMesh("typed");
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->Data().vertices.size(), BuildBox().vertices.size());
  auto far = library.GetMesh("far");
  ASSERT_NE(far, nullptr);
  EXPECT_EQ(far->Data().vertices.size(), BuildQuad(1.0f).vertices.size());
  // Seven levels of nine uses each would be 9^7 boxes (172 million vertices), each level built
  // over and over; each level is built once and the total is held under the limit.
  EXPECT_EQ(library.GetMesh("level0"), nullptr);
  EXPECT_TRUE(engine::Log::Contains("meshes/level2.json has more than 2097152 vertices"));
  const auto material = library.GetMaterial("typed");
  EXPECT_EQ(material->Name(), "typed");
  EXPECT_EQ(material->ShaderName(), "Standard");
}

}  // namespace
