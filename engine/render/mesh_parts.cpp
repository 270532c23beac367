/*
 * Turns a JSON part description into one mesh. BuildAuthoredPart walks the "parts" list:
 * BuildShape makes each piece's geometry, the placement and colour are read, and Merge adds the
 * result to the mesh kept for the piece's submesh. Those meshes are joined at the end, so submesh
 * order follows the numbers in the file and not the order of the pieces. A bad piece costs only
 * itself, while a missing list, too many vertices or no usable piece fails the whole part.
 */
#include "engine/render/mesh_parts.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/json_read.h"
#include "engine/core/log.h"
#include "engine/math/math.h"
#include "engine/render/mesh_builders.h"

namespace engine::render {

namespace {

using Json = nlohmann::json;

// Sizes and places far beyond the world (metres) are mistakes, and would make infinite geometry.
constexpr double kMaxExtent = 1e6;

// The type test must come first, because get<double>() throws on a string or an object. The limit
// itself passes, and so do negative numbers.
bool SoundNumber(const Json& j) {
  return j.is_number() && std::fabs(j.get<double>()) <= kMaxExtent;
}

// The length must be exactly n, and out must have room for n floats. Values are written as they
// are read, so a bad third number leaves the first two already stored; callers drop the result on
// false.
bool ReadVec(const Json& j, float* out, int n) {
  if (!j.is_array() || int(j.size()) != n) return false;
  for (int i = 0; i < n; ++i) {
    if (!SoundNumber(j[std::size_t(i)])) return false;
    out[i] = j[std::size_t(i)].get<float>();
  }
  return true;
}

// A missing key, a value of the wrong type and a number beyond kMaxExtent all give the fallback,
// so a bad radius yields the default size and does not reject the piece.
float Number(const Json& piece, const char* key, float fallback) {
  auto it = piece.find(key);
  return it != piece.end() && SoundNumber(*it) ? it->get<float>() : fallback;
}

// A count of segments, rings or divisions, held to what a mesh can use: a huge count from a file
// would build millions of faces.
int Count(const Json& piece, const char* key, int fallback, int low, int high) {
  auto it = piece.find(key);
  if (it == piece.end() || !it->is_number()) return fallback;
  const double v = it->get<double>();
  // The limits are applied while the value is still a double, since converting one too large for
  // int is undefined. Fractions are cut: with limits 3 and 256, 7.9 gives 7, 1 gives 3 and 1000
  // gives 256.
  return v < low ? low : v > high ? high : int(v);
}

// One malformed point rejects the whole list, because leaving it out would silently change the
// outline.
std::optional<std::vector<glm::vec2>> Points(const Json& piece, const char* key) {
  auto it = piece.find(key);
  if (it == piece.end() || !it->is_array()) return std::nullopt;
  std::vector<glm::vec2> out;
  for (const Json& p : *it) {
    glm::vec2 v;
    if (!ReadVec(p, &v.x, 2)) return std::nullopt;
    out.push_back(v);
  }
  return out;
}

// Gives nullopt for an unknown shape or unusable input; the caller logs it and moves on to the
// next piece.
std::optional<MeshData> BuildShape(const Json& piece, const std::string& where,
                                   const PartLookup& lookup) {
  const std::string shape = TextOr(piece, "shape", "");
  const int segments = Count(piece, "segments", 12, 3, 256);
  if (shape == "box") {
    glm::vec3 size(1.0f);
    // A missing size means a unit cube, but a size that is present and malformed rejects the
    // piece, unlike the single numbers read through Number.
    if (piece.contains("size") && !ReadVec(piece["size"], &size.x, 3)) return std::nullopt;
    return BuildBox(size);
  }
  if (shape == "sphere")
    return BuildSphere(Number(piece, "radius", 0.5f), segments, Count(piece, "rings", 8, 2, 256));
  if (shape == "cylinder")
    return BuildCylinder(Number(piece, "radius", 0.5f), Number(piece, "height", 2.0f), segments);
  if (shape == "capsule")
    return BuildCapsule(Number(piece, "radius", 0.5f), Number(piece, "height", 2.0f), segments);
  if (shape == "cone")
    return BuildCone(Number(piece, "radius", 0.5f), Number(piece, "height", 1.0f), segments);
  if (shape == "plane")
    return BuildPlane(Number(piece, "size", 10.0f), Count(piece, "divisions", 1, 1, 256));
  if (shape == "quad") return BuildQuad(Number(piece, "size", 1.0f));
  if (shape == "lathe") {
    auto profile = Points(piece, "profile");
    if (!profile || profile->size() < 2) return std::nullopt;
    const std::string axis = TextOr(piece, "axis", "z");
    // Any text other than "x" or "y" selects z.
    Axis a = axis == "x" ? Axis::X : axis == "y" ? Axis::Y : Axis::Z;
    // A lathe without "segments" uses 10, so the key is tested again here: by now the shared
    // default of 12 can't be told from an authored 12.
    return BuildLathe(*profile, piece.contains("segments") ? segments : 10, a);
  }
  if (shape == "extrusion") {
    auto outline = Points(piece, "outline");
    if (!outline || outline->size() < 3) return std::nullopt;
    return BuildExtrusion(*outline, Number(piece, "depth", 1.0f));
  }
  if (shape == "part") {
    const std::string name = TextOr(piece, "name", "");
    // The lookup defaults to an empty function, and calling one throws, so it is tested before
    // use.
    if (name.empty() || !lookup) return std::nullopt;
    return lookup(name);
  }
  (void)where;
  return std::nullopt;
}

}  // namespace

std::optional<MeshData> BuildAuthoredPart(const Json& description, std::string_view source,
                                          const PartLookup& lookup) {
  auto parts = description.find("parts");
  // The tests run left to right: the iterator is dereferenced only once the description is known
  // to be an object that has the key.
  if (!description.is_object() || parts == description.end() || !parts->is_array()) {
    Log::Error("Mesh " + std::string(source) + ": no \"parts\" list");
    return std::nullopt;
  }
  std::vector<MeshData> submeshes;
  std::size_t vertices = 0;
  int index = 0;
  for (const Json& piece : *parts) {
    // The index advances for skipped pieces too, so the number in a log line is the piece's
    // zero-based place in the file.
    const std::string where = std::string(source) + " piece " + std::to_string(index++);
    if (!piece.is_object()) {
      Log::Warning("Mesh " + where + " is not an object; left out");
      continue;
    }
    std::optional<MeshData> shape = BuildShape(piece, where, lookup);
    if (!shape || shape->Empty()) {
      Log::Warning("Mesh " + where + ": unusable shape \"" + TextOr(piece, "shape", "") +
                   "\"; left out");
      continue;
    }
    glm::vec3 position(0.0f), rotation(0.0f), scale(1.0f);
    Color color = Color::White();
    bool ok = true;
    // Each read is combined with the earlier result, so a later good field can't hide an earlier
    // bad one.
    if (piece.contains("position")) ok = ReadVec(piece["position"], &position.x, 3) && ok;
    if (piece.contains("rotation")) ok = ReadVec(piece["rotation"], &rotation.x, 3) && ok;
    if (piece.contains("scale")) ok = ReadVec(piece["scale"], &scale.x, 3) && ok;
    if (piece.contains("color")) {
      float c[4] = {1, 1, 1, 1};
      // Four numbers are tried first. With three, that attempt fails on length before writing
      // anything, so alpha keeps its 1: [0.85, 0.15, 0.1] becomes an opaque colour.
      ok = (ReadVec(piece["color"], c, 4) || ReadVec(piece["color"], c, 3)) && ok;
      color = {c[0], c[1], c[2], c[3]};
    }
    if (!ok) {
      Log::Warning("Mesh " + where + ": bad position, rotation, scale or color; left out");
      continue;
    }
    // The total covers all submeshes and is checked before merging, so the oversized mesh is never
    // built. Exactly kMaxMeshVertices is still accepted.
    if (vertices + shape->vertices.size() > kMaxMeshVertices) {
      Log::Error("Mesh " + std::string(source) + " has more than " +
                 std::to_string(kMaxMeshVertices) + " vertices");
      return std::nullopt;
    }
    vertices += shape->vertices.size();
    // Held to 0 to 15: -1 becomes 0, 2.7 becomes 2 and 40 becomes 15. Number has already bounded
    // the value, so the conversion to int can't overflow.
    const int submesh = std::clamp(int(Number(piece, "submesh", 0)), 0, 15);
    // Skipped numbers get empty meshes: if the first piece asks for submesh 2, entries 0 and 1 are
    // made as well. They must stay, or later submeshes would pair with the wrong materials.
    if (int(submeshes.size()) <= submesh) submeshes.resize(std::size_t(submesh) + 1);
    // Pieces keep their own vertex colours (a nested part's), tinted by the piece colour.
    Merge(submeshes[std::size_t(submesh)], *shape, TRS(position, Quat::Euler(rotation), scale),
          ToRgba(color));
  }
  bool any = false;
  for (const MeshData& m : submeshes)
    any = any || !m.Empty();
  // This also covers a list from which every piece was dropped, so front() below has an element to
  // return.
  if (!any) {
    Log::Error("Mesh " + std::string(source) + " has no usable piece");
    return std::nullopt;
  }
  // Without the move, the returned optional would be filled by copying the whole vertex list.
  if (submeshes.size() == 1) return std::move(submeshes.front());
  return JoinSubmeshes(submeshes);
}

}  // namespace engine::render
