#pragma once
// The world's materials: a few colours per family (city concrete and glass, greens, sand, sea
// blues, vivid accents), shared by name so that everything of one colour draws together.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace worldbuilder {

struct PaletteEntry {
  std::string name;    // material name, also its file name (materials/<name>.json)
  std::string shader;  // "Standard", "Unlit", "Transparent", "Glass"
  std::string color;   // "#rrggbb" or "#rrggbbaa"
};

const std::vector<PaletteEntry>& Palette();
nlohmann::json MaterialJson(const PaletteEntry& entry);
// The entry of a name; an unknown name is a programming error of the builder and aborts.
const PaletteEntry& FindMaterial(const std::string& name);
// The colour as [r, g, b] or [r, g, b, a] in 0..1, for a vertex-coloured piece.
nlohmann::json ColorArray(const PaletteEntry& entry);

// Families to pick from by index, so buildings vary without clashing.
const std::vector<std::string>& ConcreteShades();
const std::vector<std::string>& GlassShades();
const std::vector<std::string>& RoofShades();
const std::vector<std::string>& ContainerColours();
const std::vector<std::string>& TreeGreens();

}  // namespace worldbuilder
