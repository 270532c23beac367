#pragma once
// Bakes every asset into memory, then writes the lot. Baking is pure: the same options give
// the same bytes, so the build's asset folder only changes when the baker does.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace asset_baker {

struct BakedFile {
  std::string Path;  // relative to the asset folder, '/'-separated
  std::vector<std::uint8_t> Bytes;
};

// Where the system keeps the TrueType fonts the game's bitmap fonts are made from (set by the
// build).
std::filesystem::path DefaultFontDir();

struct BakeOptions {
  std::filesystem::path FontDir = DefaultFontDir();  // holds the files of GameFonts()
  int LineHeight = 64;  // pixels; crisp at HUD scale on a desktop and on a phone
};

struct BakeResult {
  std::vector<BakedFile> Files;     // sorted by path; the manifest is not among them
  std::vector<std::string> Errors;  // one line per problem; any error fails the bake
};

// Layout of the result:
//   fonts/fonts.json                 font types in the game's index order
//   fonts/<type>/font.json           line height, baseline, advance per code
//   fonts/<type>/<code>.png          one picture per character, code in decimal
//   sounds/sounds.json               per sound: loop flag and length
//   sounds/<name>.wav                16-bit mono PCM, 44100 Hz
//   pictures.json                    size, pivot and slice border of every picture
//   ui/<name>.png, fx/<name>.png, world/<name>.png
BakeResult BakeEverything(const BakeOptions& options);

// manifest.json: every file's path and size.
std::string ManifestJson(const std::vector<BakedFile>& files);

// Writes the files under `outDir`, then manifest.json last, so a manifest on disk means a
// complete bake. False with `error` set on the first file that cannot be written.
bool WriteAssets(const std::filesystem::path& outDir, const std::vector<BakedFile>& files,
                 std::string& error);

}  // namespace asset_baker
