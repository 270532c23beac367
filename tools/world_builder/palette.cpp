/*
 * Keeps the table of materials and turns its rows into JSON, either a whole material or only its
 * colour. The table and the family lists are function-local statics, built on the first call and
 * handed out by const reference, so the start-up order of source files doesn't matter and the
 * references hold until the program exits. The family lists carry names, not rows, and
 * FindMaterial matches names exactly. Renaming a row therefore means renaming it in its family
 * list too, or looking that shade up ends the program.
 */
#include "tools/world_builder/palette.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace worldbuilder {

const std::vector<PaletteEntry>& Palette() {
  static const std::vector<PaletteEntry> palette = {
      // Merged district meshes carry their colours in the vertices.
      {"world_vertex_lit", "Standard", "#ffffff"},
      {"world_vertex_unlit", "Unlit", "#ffffff"},
      {"world_sea", "Standard", "#2a6f97"},
      {"world_sea_shallow", "Standard", "#3f97b5"},
      {"world_sand", "Standard", "#e3cf9a"},
      {"world_grass", "Standard", "#6fa04b"},
      {"world_grass_dark", "Standard", "#55843a"},
      {"world_hill", "Standard", "#7d9a52"},
      {"world_rock", "Standard", "#8b8478"},
      {"world_road", "Standard", "#4a4c50"},
      {"world_plaza", "Standard", "#b9b3a6"},
      {"world_quay", "Standard", "#9a958c"},
      {"world_concrete_light", "Standard", "#d8d4cb"},
      {"world_concrete", "Standard", "#b8b2a7"},
      {"world_concrete_warm", "Standard", "#c9a98a"},
      {"world_concrete_dark", "Standard", "#7f7b75"},
      {"world_brick", "Standard", "#a8553c"},
      {"world_glass_blue", "Standard", "#5c8fb8"},
      {"world_glass_teal", "Standard", "#4f9a9a"},
      {"world_glass_dark", "Standard", "#3a4e66"},
      {"world_roof_red", "Standard", "#b5412f"},
      {"world_roof_grey", "Standard", "#5e6066"},
      {"world_roof_brown", "Standard", "#7a5436"},
      {"world_white", "Standard", "#f2f0ea"},
      {"world_hospital_red", "Unlit", "#d8232a"},
      {"world_helipad", "Standard", "#3b3d40"},
      {"world_helipad_mark", "Unlit", "#f4f4f0"},
      {"world_helipad_yellow", "Unlit", "#f2c230"},
      {"world_crane_yellow", "Standard", "#e8b320"},
      {"world_crane_red", "Standard", "#c8372d"},
      {"world_container_red", "Standard", "#b83a2e"},
      {"world_container_blue", "Standard", "#2f5e9e"},
      {"world_container_green", "Standard", "#3d8a52"},
      {"world_container_orange", "Standard", "#d9782b"},
      {"world_tree", "Standard", "#3f7a36"},
      {"world_tree_light", "Standard", "#5b9a3c"},
      {"world_trunk", "Standard", "#6b4a2f"},
      {"world_lighthouse_red", "Standard", "#c42f2a"},
      {"world_lamp", "Unlit", "#fff2b0"},
      {"world_boat", "Standard", "#eeeeee"},
      {"world_arrow", "Unlit", "#ffd22e"},
      {"world_arrow_helipad", "Unlit", "#35d04a"},
      // Every helicopter's canopy shares this one, so the game can set how clear it is.
      {"cockpit_glass", "Glass", "#8fc6e0c0"},
  };
  return palette;
}

nlohmann::json MaterialJson(const PaletteEntry& entry) {
  nlohmann::json j = {{"name", entry.name}, {"shader", entry.shader}, {"_Color", entry.color}};
  // The key is added for the Glass shader alone, so in this table cockpit_glass has it and a
  // reader of the other materials must not expect it.
  if (entry.shader == "Glass") j["_GlassTransparency"] = 0.709;
  return j;
}

// Scans the table from the top, so with a duplicated name the first row would win. The result
// refers into the static table rather than to a copy.
const PaletteEntry& FindMaterial(const std::string& name) {
  for (const PaletteEntry& e : Palette())
    if (e.name == name) return e;
  // cerr is flushed after each output, so the message gets out although abort flushes nothing.
  std::cerr << "world builder: no material " << name << " in the palette\n";
  std::abort();
}

nlohmann::json ColorArray(const PaletteEntry& entry) {
  // Alpha starts at 255, so a colour with six digits, which leaves v[3] untouched, counts as
  // opaque.
  unsigned v[4] = {0, 0, 0, 255};
  // Digit pair i starts at character 1 + 2i, past the '#'. With "#rrggbb" (7 characters) the loop
  // stops at i = 3, as 7 < 7 fails; with "#rrggbbaa" it reads the fourth pair.
  for (std::size_t i = 0; i * 2 + 1 < entry.color.size() && i < 4; ++i)
    std::sscanf(entry.color.c_str() + 1 + i * 2, "%2x", &v[i]);
  nlohmann::json c = nlohmann::json::array();
  // Full alpha is dropped, so a colour ending in "ff" also yields three numbers. "#8fc6e0c0" reads
  // as 143, 198, 224, 192 and becomes [0.561, 0.776, 0.878, 0.753].
  for (int i = 0; i < (v[3] == 255 ? 3 : 4); ++i)
    c.push_back(std::round(v[i] / 255.0 * 1000) / 1000);
  return c;
}

// The order matters in this and the following lists: inserting or moving a name changes the shade
// an index gives. Their lengths differ, from two to five, so an index has to be limited by the
// size of its own list.
const std::vector<std::string>& ConcreteShades() {
  static const std::vector<std::string> v = {"world_concrete_light", "world_concrete",
                                             "world_concrete_warm", "world_concrete_dark",
                                             "world_brick"};
  return v;
}
const std::vector<std::string>& GlassShades() {
  static const std::vector<std::string> v = {"world_glass_blue", "world_glass_teal",
                                             "world_glass_dark"};
  return v;
}
const std::vector<std::string>& RoofShades() {
  static const std::vector<std::string> v = {"world_roof_red", "world_roof_grey",
                                             "world_roof_brown"};
  return v;
}
const std::vector<std::string>& ContainerColours() {
  static const std::vector<std::string> v = {"world_container_red", "world_container_blue",
                                             "world_container_green", "world_container_orange"};
  return v;
}
const std::vector<std::string>& TreeGreens() {
  static const std::vector<std::string> v = {"world_tree", "world_tree_light"};
  return v;
}

}  // namespace worldbuilder
