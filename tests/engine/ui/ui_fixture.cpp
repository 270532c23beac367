/*
 * Gives a test its own asset folder under the temporary directory and points Resources at it until
 * the object is destroyed. Each writer creates missing parent folders, stores the file and then
 * clears the resource cache, so content loaded earlier does not hide the new file. Fonts are put
 * together from the same two writers.
 */
#include "ui_fixture.h"

#include <unistd.h>

#include <fstream>

#include "engine/render/image.h"
#include "engine/resources/resources.h"

namespace uitest {

AssetFolder::AssetFolder() {
  // The process id separates test processes running side by side, the serial separates folders
  // within one process: process 42 gets names ending in _42_1, then _42_2.
  static int serial = 0;
  path_ = std::filesystem::temp_directory_path() /
          ("rc_ui_assets_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
  std::filesystem::create_directories(path_);
  Resources::SetAssetsPath(path_);
}

AssetFolder::~AssetFolder() {
  // With an error code, a failed removal is ignored instead of throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
  Resources::SetAssetsPath("assets");
}

void AssetFolder::Write(const std::string& relative, const std::string& text) const {
  const auto file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
  Resources::ClearCache();
}

void AssetFolder::WritePicture(const std::string& relative, int width, int height,
                               std::uint32_t rgba) const {
  const auto file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  // Red is the top byte: 0xffcc0080 gives 255, 204, 0 and alpha 128.
  render::Image image =
      render::Image::Filled(width, height, std::uint8_t(rgba >> 24), std::uint8_t(rgba >> 16),
                            std::uint8_t(rgba >> 8), std::uint8_t(rgba));
  render::WritePng(file.string(), image);
  Resources::ClearCache();
}

void AssetFolder::WriteFont(const std::string& name,
                            const std::vector<std::pair<int, int>>& advances,
                            bool withPictures) const {
  std::string json =
      "{\"name\": \"" + name + "\", \"lineHeight\": 10, \"baseline\": 8, \"advances\": {";
  for (std::size_t i = 0; i < advances.size(); ++i) {
    json += (i ? ", \"" : "\"") + std::to_string(advances[i].first) +
            "\": " + std::to_string(advances[i].second);
    if (withPictures)
      WritePicture("fonts/" + name + "/" + std::to_string(advances[i].first) + ".png",
                   advances[i].second, 10, 0xffffffffu);
  }
  Write("fonts/" + name + "/font.json", json + "}}");
}

}  // namespace uitest
