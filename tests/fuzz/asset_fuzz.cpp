// Any bytes as a material file and as an authored mesh file (which may name other parts, read
// from the same bytes).
#include "engine/render/asset_libraries.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  const std::string text(fuzz::Text(data, size));
  engine::render::AssetLibrary library(
      [&text](std::string_view path) -> std::optional<std::string> {
        if (path.rfind("textures/", 0) == 0) return std::nullopt;
        return text;
      });
  const auto material = library.GetMaterial("fuzz");
  if (!material) fuzz::Broken("a material look-up gave null");
  (void)library.MaterialToJson(*material);
  if (const auto mesh = library.GetMesh("fuzz")) {
    const auto& mesh_data = mesh->Data();
    for (int i = 0; i < mesh_data.SubmeshCount(); ++i) {
      const auto range = mesh_data.Submesh(i);
      if (std::size_t(range.first) + range.count > mesh_data.vertices.size())
        fuzz::Broken("a submesh past the vertices");
    }
    (void)mesh_data.ComputeBounds();
  }
  return 0;
}
