/*
 * Finds pictures and fonts by name and supplies the texture and uv window to draw them with. Find
 * settles a picture's size from the baked list, a font's advances or a PNG header, without
 * decoding pixels. Pixels are loaded when TextureOf first needs them: the picture's whole folder
 * is packed into shared atlas pages, and large pictures get their own texture. Packing changes
 * only the CPU copy of a page, so Flush has to run before that page is drawn. Results, including
 * failures, are kept until Clear.
 */
#include "engine/ui/sprite_library.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/ui/picture_list.h"

namespace engine::ui {
namespace {

constexpr int kPageSize = 2048;
constexpr int kPadding = 2;          // pixels around each picture, copies of its edge
constexpr int kLargestPacked = 512;  // bigger pictures get a texture of their own

// Goes through unsigned char because tolower is undefined for negative values other than EOF.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Width and height from a PNG's header, without decoding it.
bool PngSize(const std::filesystem::path& file, int& width, int& height) {
  std::ifstream in(file, std::ios::binary);
  // Holds the signature (bytes 0 to 7), the first chunk's length and type (8 to 15), then width
  // and height (16 to 23). A shorter file fails the read.
  unsigned char header[24];
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
  static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (!std::equal(signature, signature + 8, header) ||
      std::string_view(reinterpret_cast<char*>(header + 12), 4) != "IHDR")
    return false;
  // PNG stores integers with the high byte first: bytes 0, 0, 1, 64 give 320.
  auto be = [&](int at) {
    return int(header[at]) << 24 | int(header[at + 1]) << 16 | int(header[at + 2]) << 8 |
           int(header[at + 3]);
  };
  width = be(16);
  height = be(20);
  return width > 0 && height > 0;
}

}  // namespace

// An atlas page filled in shelves: pictures go left to right, and a shelf is as tall as its
// tallest picture. When the width runs out, the next shelf starts below it and the rest of the old
// one stays unused. `pixels` is the master copy, and `dirty` marks it as newer than the texture.
struct SpriteLibrary::Page {
  render::Image pixels;
  std::shared_ptr<render::Texture> texture;
  int shelfX = 0, shelfY = 0, shelfHeight = 0;
  bool dirty = true;

  // Top-left corner of a free w x h area, or false when the page is full.
  bool Allocate(int w, int h, int& x, int& y) {
    // Too big even for an empty page, so the current shelf is not closed for it.
    if (w > pixels.width || h > pixels.height) return false;
    if (shelfX + w > pixels.width) {
      shelfY += shelfHeight;
      shelfX = 0;
      shelfHeight = 0;
    }
    if (shelfY + h > pixels.height) return false;
    x = shelfX;
    y = shelfY;
    shelfX += w;
    shelfHeight = std::max(shelfHeight, h);
    return true;
  }
};

SpriteLibrary::SpriteLibrary() = default;
SpriteLibrary::~SpriteLibrary() = default;

std::string SpriteLibrary::Key(std::string_view name) {
  return PictureKey(name);
}

// Sprite and font pointers handed out earlier are invalid after this, and texture pointers may be.
// The sprites' remembered placements go with them, so nothing kept here still refers to a dropped
// page.
void SpriteLibrary::Clear() {
  ++generation_;
  // A zero uv makes White() pack a new block on its next call.
  whiteUv_ = {0, 0, 0, 0};
  pictureListLoaded_ = false;
  sprites_.clear();
  missing_.clear();
  fonts_.clear();
  slots_.clear();
  packedFolders_.clear();
  standalone_.clear();
  pages_.clear();
}

std::filesystem::path SpriteLibrary::AssetFile(const std::string& relative) const {
  if (auto found = Resources::FindAsset(relative)) return *found;
  return {};
}

void SpriteLibrary::LoadPictureList() {
  // Set before reading, so a missing or empty list is not tried again for each unknown name.
  pictureListLoaded_ = true;
  const std::filesystem::path file = AssetFile("pictures.json");
  if (file.empty()) return;  // no baked pictures: every name falls back to its file
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (Sprite& s : ParsePictureList(text, file.string()))
    sprites_[s.name] = std::move(s);
}

const Sprite* SpriteLibrary::AddFromFile(const std::string& key) {
  Sprite s;
  s.name = key;
  s.file = key + ".png";
  const std::filesystem::path file = AssetFile(s.file);
  if (file.empty() || !PngSize(file, s.width, s.height)) return nullptr;
  return &(sprites_[key] = s);
}

// Tries the known pictures, the known misses, the baked list, font glyphs and finally a PNG of
// that name. A name that is not found is remembered, so it costs one search and one warning.
const Sprite* SpriteLibrary::Find(std::string_view name) {
  if (name.empty()) return nullptr;
  const std::string key = Key(name);
  if (auto it = sprites_.find(key); it != sprites_.end()) return &it->second;
  if (missing_.count(key)) return nullptr;
  if (!pictureListLoaded_) {
    LoadPictureList();
    if (auto it = sprites_.find(key); it != sprites_.end()) return &it->second;
  }
  // Font glyphs are described by their font's advances.
  if (key.rfind("fonts/", 0) == 0) {
    // In "fonts/title/65" the search from 6 finds the slash at 11, giving the font "title" and the
    // code 65.
    const std::size_t slash = key.find('/', 6);
    if (slash != std::string::npos) {
      const BitmapFont* font = Font(key.substr(6, slash - 6));
      const std::string codeText = key.substr(slash + 1);
      const bool digits =
          !codeText.empty() && std::all_of(codeText.begin(), codeText.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
          });
      // The limit of seven digits keeps stoi within int, where a longer number could make it
      // throw. A glyph that fails these checks is still looked for as a plain file.
      if (font && digits && codeText.size() < 8 && font->Has(std::stoi(codeText))) {
        Sprite s;
        s.name = key;
        s.file = key + ".png";
        s.width = font->Advance(std::stoi(codeText));
        s.height = font->lineHeight;
        return &(sprites_[key] = s);
      }
    }
  }
  if (const Sprite* s = AddFromFile(key)) return s;
  missing_[key] = true;
  Log::Warning("UI: no picture named " + std::string(name) + " in " + Resources::AssetsPath());
  return nullptr;
}

const BitmapFont* SpriteLibrary::Font(std::string_view name) {
  const std::string key = Lower(name);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
  std::unique_ptr<BitmapFont> font;
  const std::filesystem::path file = AssetFile("fonts/" + key + "/font.json");
  if (file.empty()) {
    Log::Warning("UI: no font named " + std::string(name) + " in " + Resources::AssetsPath() +
                 "/fonts");
  } else {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    if (auto parsed = ParseBitmapFont(key, text, error))
      font = std::make_unique<BitmapFont>(std::move(*parsed));
    else
      Log::Warning("UI: font " + file.string() + ": " + error);
  }
  // A font that is missing or cannot be parsed is stored as null, so later calls return at once
  // without a second warning.
  return (fonts_[key] = std::move(font)).get();
}

SpriteLibrary::Page& SpriteLibrary::NewPage() {
  auto page = std::make_unique<Page>();
  page->pixels = render::Image::Filled(kPageSize, kPageSize, 255, 255, 255, 0);
  page->texture =
      std::make_shared<render::Texture>(page->pixels, "ui atlas " + std::to_string(pages_.size()));
  // Smaller mip levels would blend neighbouring pictures, which two pixels of padding cannot keep
  // apart.
  page->texture->SetMipmaps(false);
  page->texture->SetWrap(render::TextureWrap::Clamp);
  pages_.push_back(std::move(page));
  return *pages_.back();
}

// Only the newest page is tried before a new one is opened, so gaps in earlier pages are not
// filled. False means that the picture with its padding does not fit even an empty page.
bool SpriteLibrary::Pack(const std::string& key, const render::Image& image) {
  const int w = image.width + 2 * kPadding, h = image.height + 2 * kPadding;
  int x = 0, y = 0;
  int pageIndex = static_cast<int>(pages_.size()) - 1;
  if (pageIndex < 0 || !pages_[static_cast<std::size_t>(pageIndex)]->Allocate(w, h, x, y)) {
    NewPage();
    pageIndex = static_cast<int>(pages_.size()) - 1;
    if (!pages_.back()->Allocate(w, h, x, y)) return false;
  }
  Page& page = *pages_[static_cast<std::size_t>(pageIndex)];
  // Copy with the edge pixels repeated into the padding, so filtering never reads a neighbour.
  for (int py = 0; py < h; ++py) {
    // For a picture 10 pixels high, py 0 to 2 read row 0 and py 11 to 13 read row 9.
    const int sy = std::clamp(py - kPadding, 0, image.height - 1);
    for (int px = 0; px < w; ++px) {
      const int sx = std::clamp(px - kPadding, 0, image.width - 1);
      const std::size_t src = (std::size_t(sy) * image.width + sx) * 4;
      const std::size_t dst = (std::size_t(y + py) * page.pixels.width + (x + px)) * 4;
      std::copy_n(image.pixels.begin() + static_cast<std::ptrdiff_t>(src), 4,
                  page.pixels.pixels.begin() + static_cast<std::ptrdiff_t>(dst));
    }
  }
  page.dirty = true;
  const float W = float(page.pixels.width), H = float(page.pixels.height);
  const float left = float(x + kPadding), top = float(y + kPadding);
  Slot slot;
  slot.page = pageIndex;
  // Page rows count from the top while v counts from the bottom, hence the flip. A 64 x 32 picture
  // allocated at (0, 0) starts at (2, 2) inside its padding: u runs from 2/2048 to 66/2048 and v
  // from 1 - 34/2048 to 1 - 2/2048.
  slot.uv = {left / W, 1.0f - (top + float(image.height)) / H, (left + float(image.width)) / W,
             1.0f - top / H};
  slots_[key] = slot;
  return true;
}

void SpriteLibrary::PackFolder(const std::string& folderKey, const std::filesystem::path& folder) {
  // Each folder is scanned once, and the mark is set before the checks, so a missing folder is not
  // tried again either. Files added to it later are not seen until Clear.
  if (packedFolders_[folderKey]) return;
  packedFolders_[folderKey] = true;
  std::error_code ec;
  if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return;
  struct Loaded {
    std::string key;
    render::Image image;
  };
  std::vector<Loaded> loaded;
  // With the error code, a folder that cannot be opened gives an empty loop instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file(ec) || Lower(entry.path().extension().string()) != ".png") continue;
    const std::string key = folderKey + "/" + Lower(entry.path().stem().string());
    if (slots_.count(key)) continue;
    render::Image image = render::LoadPng(entry.path().string());
    if (image.Empty()) continue;
    loaded.push_back({key, std::move(image)});
  }
  // Tall pictures first, so shelves waste little; names break ties so packing repeats exactly.
  std::sort(loaded.begin(), loaded.end(), [](const Loaded& a, const Loaded& b) {
    return a.image.height != b.image.height ? a.image.height > b.image.height : a.key < b.key;
  });
  for (Loaded& l : loaded) {
    // Pack runs only when both sides are within the limit, so a 600 x 20 picture skips the atlas.
    // It takes the image by const reference, so the pixels are still there to move when it returns
    // false.
    if (l.image.width > kLargestPacked || l.image.height > kLargestPacked ||
        !Pack(l.key, l.image)) {
      auto texture = std::make_shared<render::Texture>(std::move(l.image), l.key);
      texture->SetWrap(render::TextureWrap::Clamp);
      Slot slot;
      // The slot only borrows the texture; standalone_ owns it, and Clear empties both together.
      slot.own = texture.get();
      standalone_[l.key] = std::move(texture);
      slots_[l.key] = slot;
    }
  }
}

// The placement is remembered on the sprite itself, so later calls skip the slot lookup. A
// fallback to white is remembered the same way.
SpriteTexture SpriteLibrary::TextureOf(const Sprite& sprite) {
  if (sprite.isPlaced) return sprite.placed;
  sprite.placed = Place(sprite);
  sprite.isPlaced = true;
  return sprite.placed;
}

// One request packs the readable PNGs beside the picture too, so their own requests find slots
// ready. For "icons/hud/heart" the folder key is "icons/hud".
SpriteTexture SpriteLibrary::Place(const Sprite& sprite) {
  auto it = slots_.find(sprite.name);
  if (it == slots_.end()) {
    const std::size_t slash = sprite.name.rfind('/');
    const std::filesystem::path file = AssetFile(sprite.file);
    if (!file.empty())
      PackFolder(slash == std::string::npos ? std::string() : sprite.name.substr(0, slash),
                 file.parent_path());
    // Looked up again, since packing may have added the slot.
    it = slots_.find(sprite.name);
    if (it == slots_.end()) {
      Log::Warning("UI: cannot read the pixels of " + sprite.file + "; drawing it plain");
      Slot fallback;
      // A negative page marks a picture whose pixels could not be read. Storing the slot sends
      // later lookups to White() below without another scan or warning.
      fallback.page = -2;
      slots_[sprite.name] = fallback;
      return White();
    }
  }
  const Slot& slot = it->second;
  if (slot.own) return {slot.own, {0, 0, 1, 1}};
  if (slot.page < 0) return White();
  return {pages_[static_cast<std::size_t>(slot.page)]->texture.get(), slot.uv};
}

SpriteTexture SpriteLibrary::White() {
  // Packed on first use; a zero uv.z means there has been no block since construction or Clear.
  if (pages_.empty() || whiteUv_.z == 0.0f) {
    render::Image white = render::Image::Filled(4, 4, 255, 255, 255, 255);
    Pack("__white", white);
    const Slot& slot = slots_["__white"];
    // The middle of the block: filtering there reads only white.
    const float du = (slot.uv.z - slot.uv.x) * 0.25f, dv = (slot.uv.w - slot.uv.y) * 0.25f;
    // A quarter of the 4 x 4 block is one pixel, so the window covers the middle 2 x 2.
    whiteUv_ = {slot.uv.x + du, slot.uv.y + dv, slot.uv.z - du, slot.uv.w - dv};
    whitePage_ = slot.page;
  }
  return {pages_[static_cast<std::size_t>(whitePage_)]->texture.get(), whiteUv_};
}

const render::Texture* SpriteLibrary::StandaloneTexture(std::string_view name) {
  const std::string key = Key(name);
  if (key.empty()) return nullptr;
  // The "raw:" prefix keeps these apart from the large pictures that PackFolder stores in the same
  // map under their bare keys.
  if (auto it = standalone_.find("raw:" + key); it != standalone_.end()) return it->second.get();
  std::shared_ptr<render::Texture> texture;
  const std::filesystem::path file = AssetFile(key + ".png");
  if (!file.empty()) texture = render::Texture::FromPngFile(file.string());
  if (texture)
    texture->SetWrap(render::TextureWrap::Clamp);
  else
    Log::Warning("UI: no picture named " + std::string(name) + " in " + Resources::AssetsPath());
  // A failed load is stored as null, so the next call returns null without repeating the warning.
  return (standalone_["raw:" + key] = std::move(texture)).get();
}

// Uploads each changed page whole, so pictures packed since the last call share one upload per
// page.
void SpriteLibrary::Flush() {
  for (auto& page : pages_) {
    if (!page->dirty) continue;
    page->texture->SetPixels(page->pixels);
    page->dirty = false;
  }
}

}  // namespace engine::ui
