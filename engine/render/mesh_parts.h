#pragma once
// Authored parts: a mesh described in a data file as a list of shaped pieces, each placed,
// coloured and assigned to a submesh (the renderer's material of the same index):
//
//   {"parts": [
//     {"shape": "lathe", "profile": [[0, -2.2], [1, -1], [1.05, 0.3], [0, 2.3]], "segments": 12,
//      "axis": "z", "color": [0.85, 0.15, 0.1]},
//     {"shape": "cylinder", "radius": 0.18, "height": 4.5, "position": [0, 0.3, -4],
//      "rotation": [90, 0, 0]},
//     {"shape": "extrusion", "outline": [[0, 0], [0.9, 0], [1.3, 1.4]], "depth": 0.08,
//      "submesh": 1},
//     {"shape": "part", "name": "skid", "position": [0.9, -1.35, 0]}]}
//
// Shapes: box (size), sphere (radius, segments, rings), cylinder and capsule (radius, height,
// segments), cone (radius, height, segments), plane (size, divisions), quad (size), lathe
// (profile of [radius, along-axis] points, segments, axis "x"/"y"/"z"), extrusion (outline of
// [x, y] points, depth), part (another authored part by name). Every piece may have position,
// rotation (Euler degrees), scale, color and submesh. A piece that does not make sense logs
// one line naming the file and piece and is left out; counts (segments, rings, divisions) are
// held to 256 and sizes to a million metres.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/render/mesh_data.h"

namespace engine::render {

// A part larger than this is refused (one line says so): parts that use parts many times over
// could otherwise fill memory. The largest world mesh holds well under a tenth of it.
inline constexpr std::size_t kMaxMeshVertices = std::size_t(1) << 21;

// Looks up another authored part by name (for "shape": "part"); nullopt when unknown.
using PartLookup = std::function<std::optional<MeshData>(std::string_view name)>;

// nullopt (one log line) when the description has no usable piece at all.
std::optional<MeshData> BuildAuthoredPart(const nlohmann::json& description,
                                          std::string_view source, const PartLookup& lookup = {});

}  // namespace engine::render
