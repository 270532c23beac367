#pragma once
// The pictures and bitmap fonts the UI draws, from the baked asset folder
// (engine::Resources::AssetsPath(): pictures.json, ui/*.png, fx/*.png, fonts/<type>/...).
//
// A sprite is named by its path in that folder, with or without ".png" ("ui/button",
// "fonts/sans/65"); names match case-insensitively. What a sprite is (its size, pivot and
// nine-slice border) is known without decoding it, so headless runs never read pixels. Pixels
// are read when a sprite is first drawn: the whole folder it lives in is packed into a shared
// atlas page then, so a canvas of pictures and text draws in very few batches.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/image.h"
#include "engine/ui/bitmap_font.h"

namespace engine::render {
class Texture;
}

namespace engine::ui {

// Where a sprite's pixels are: a texture and the picture's corner coordinates in it (v = 0 at
// the bottom), u0, v0, u1, v1.
struct SpriteTexture {
  const render::Texture* texture = nullptr;
  Vector4 uv{0, 0, 1, 1};
};

struct Sprite {
  std::string name;  // as normalised: lower case, no extension
  std::string file;  // path relative to the asset folder
  int width = 0;     // pixels
  int height = 0;
  Vector2 pivot{0.5f, 0.5f};   // fraction of the size, from the bottom-left
  Vector4 border{0, 0, 0, 0};  // nine-slice border in pixels: left, bottom, right, top

  // Filled by the library once the pixels are placed.
  mutable SpriteTexture placed;
  mutable bool isPlaced = false;
};

class SpriteLibrary {
 public:
  SpriteLibrary();
  ~SpriteLibrary();
  SpriteLibrary(const SpriteLibrary&) = delete;
  SpriteLibrary& operator=(const SpriteLibrary&) = delete;

  // The sprite of that name; null (one log line per name) when no such picture was baked.
  const Sprite* Find(std::string_view name);
  // A bitmap font by type name ("sans"); null (one log line per name) when absent.
  const BitmapFont* Font(std::string_view name);

  // Packs the sprite (and the rest of its folder) on first use. A picture that cannot be read
  // draws as plain white.
  SpriteTexture TextureOf(const Sprite& sprite);
  // A white texel block of the atlas, for widgets with no picture (so they batch with others).
  SpriteTexture White();
  // A whole picture as its own texture (raw images); null when it cannot be read.
  const render::Texture* StandaloneTexture(std::string_view name);

  // Hands pages changed since the last call to their textures (call once before drawing).
  void Flush();
  int PageCount() const { return static_cast<int>(pages_.size()); }

  // Normalised key of a name: lower case, '/' separated, without ".png".
  static std::string Key(std::string_view name);
  // Forget everything (after the asset folder changed). Sprite pointers handed out before are
  // invalid afterwards; Generation() tells holders to look again.
  void Clear();
  unsigned Generation() const { return generation_; }

 private:
  struct Page;
  struct Slot {
    int page = -1;
    Vector4 uv{0, 0, 1, 1};
    const render::Texture* own = nullptr;
  };
  void LoadPictureList();
  std::filesystem::path AssetFile(const std::string& relative) const;
  const Sprite* AddFromFile(const std::string& key);
  void PackFolder(const std::string& folderKey, const std::filesystem::path& folder);
  bool Pack(const std::string& key, const render::Image& image);
  SpriteTexture Place(const Sprite& sprite);
  Page& NewPage();

  bool pictureListLoaded_ = false;
  std::unordered_map<std::string, Sprite> sprites_;
  std::unordered_map<std::string, bool> missing_;
  std::unordered_map<std::string, std::unique_ptr<BitmapFont>> fonts_;
  std::unordered_map<std::string, Slot> slots_;
  std::unordered_map<std::string, bool> packedFolders_;
  std::unordered_map<std::string, std::shared_ptr<render::Texture>> standalone_;
  std::vector<std::unique_ptr<Page>> pages_;
  Vector4 whiteUv_{0, 0, 0, 0};
  int whitePage_ = 0;
  unsigned generation_ = 1;
};

}  // namespace engine::ui
