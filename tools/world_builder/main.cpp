// Writes the main scene and its materials for a seed:
//   rc_world_builder [--seed N] OUT_DIR
// makes OUT_DIR/scenes/Main.json, OUT_DIR/meshes/world_*.json (one merged mesh per district)
// and OUT_DIR/materials/*.json. The same seed always gives
// the same files.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/world_builder/main_scene.h"
#include "tools/world_builder/palette.h"

namespace {

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  // Written beside and renamed, so a reader never sees half a scene.
  const std::filesystem::path temp = path.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
      std::cerr << "world builder: cannot write " << temp << "\n";
      return false;
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) std::cerr << "world builder: cannot replace " << path << ": " << ec.message() << "\n";
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned long long seed = 47;
  std::string out;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--seed" && i + 1 < argc) {
      char* end = nullptr;
      seed = std::strtoull(argv[++i], &end, 10);
      if (!end || *end) {
        std::cerr << "world builder: --seed takes a whole number\n";
        return 2;
      }
    } else if (out.empty() && arg.rfind("--", 0) != 0) {
      out = arg;
    } else {
      std::cerr << "usage: rc_world_builder [--seed N] OUT_DIR\n";
      return 2;
    }
  }
  if (out.empty()) {
    std::cerr << "usage: rc_world_builder [--seed N] OUT_DIR\n";
    return 2;
  }
  const std::filesystem::path root(out);
  const worldbuilder::WorldFiles files = worldbuilder::BuildMainScene(seed);
  bool ok = WriteFile(root / "scenes" / "Main.json", files.scene.dump() + "\n");
  for (const auto& [name, mesh] : files.meshes)
    ok = WriteFile(root / "meshes" / (name + ".json"), mesh.dump() + "\n") && ok;
  for (const auto& entry : worldbuilder::Palette())
    ok = WriteFile(root / "materials" / (entry.name + ".json"),
                   worldbuilder::MaterialJson(entry).dump(1) + "\n") &&
         ok;
  return ok ? 0 : 1;
}
