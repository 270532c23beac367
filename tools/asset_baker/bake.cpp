/*
 * Bakes the game's assets in memory as paths with bytes, and writes them to disk in a separate
 * step. Fonts, sounds and pictures each fill a Part of their own, and BakeEverything merges the
 * three into one list sorted by path. Reported problems are collected instead of ending the bake,
 * so a result can hold files and errors together and the caller has to look at both. WriteAssets
 * then stores the files under one directory and adds a manifest.
 */
#include "tools/asset_baker/bake.h"

#include <algorithm>
#include <cstdio>
#include <future>

#include "tools/asset_baker/file_io.h"
#include "tools/asset_baker/font_bake.h"
#include "tools/asset_baker/json_text.h"
#include "tools/asset_baker/pictures.h"
#include "tools/asset_baker/png_encode.h"
#include "tools/asset_baker/sounds.h"
#include "tools/asset_baker/wav_encode.h"

#ifndef ROTORCITY_FONT_DIR
// A build can define this macro itself to take the fonts from another directory.
#define ROTORCITY_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace asset_baker {

std::filesystem::path DefaultFontDir() {
  return ROTORCITY_FONT_DIR;
}

namespace {
// The output of one family. Each task fills its own, so no locking is needed.
struct Part {
  std::vector<BakedFile> Files;
  std::vector<std::string> Errors;
};

Part BakeFonts(const BakeOptions& options) {
  Part part;
  std::string index = "{\n  \"fonts\": [";
  for (std::size_t i = 0; i < GameFonts().size(); ++i) {
    const FontSpec& face = GameFonts()[i];
    // Listed before the bake is tried, so a face that fails keeps its place and the indices of
    // later faces do not shift.
    index += (i == 0 ? "" : ", ") + JsonQuote(face.Name);
    std::string error;
    const auto font = BakeFont(face, options.FontDir, options.LineHeight, error);
    if (!font) {
      part.Errors.push_back(error);
      // One failed face adds an error but no files, and the others are still baked.
      continue;
    }
    const std::string folder = "fonts/" + face.Name + "/";
    for (const Glyph& glyph : font->Glyphs)
      part.Files.push_back({folder + std::to_string(glyph.Code) + ".png", EncodePng(glyph.Image)});
    part.Files.push_back({folder + "font.json", ToBytes(FontJson(*font))});
  }
  index += "]\n}\n";
  part.Files.push_back({"fonts/fonts.json", ToBytes(index)});
  return part;
}

Part BakeSounds() {
  Part part;
  std::string index = "{\n  \"sampleRate\": " + std::to_string(kSampleRate) + ",\n  \"sounds\": {";
  const std::vector<Sound> sounds = MakeSounds();
  for (std::size_t i = 0; i < sounds.size(); ++i) {
    const Sound& sound = sounds[i];
    part.Files.push_back({"sounds/" + sound.Name + ".wav", EncodeWav(sound.Samples, kSampleRate)});
    // An entry has to fit in 159 characters and the terminator, as snprintf cuts off the rest.
    char line[160];
    // The comma goes in front of each entry but the first, which leaves none trailing after the
    // last.
    std::snprintf(line, sizeof line, "%s\n    %s: {\"loop\": %s, \"samples\": %zu}",
                  i == 0 ? "" : ",", JsonQuote(sound.Name).c_str(), sound.Loop ? "true" : "false",
                  sound.Samples.size());
    index += line;
  }
  index += "\n  }\n}\n";
  part.Files.push_back({"sounds/sounds.json", ToBytes(index)});
  return part;
}

Part BakePictures() {
  Part part;
  const std::vector<BakedPicture> pictures = MakePictures();
  for (const BakedPicture& picture : pictures)
    part.Files.push_back({picture.Path, EncodePng(picture.Image)});
  part.Files.push_back({"pictures.json", ToBytes(PicturesJson(pictures))});
  return part;
}
}  // namespace

BakeResult BakeEverything(const BakeOptions& options) {
  // The three families share nothing, so they bake side by side.
  auto fonts = std::async(std::launch::async, BakeFonts, options);
  auto sounds = std::async(std::launch::async, BakeSounds);
  // Runs on the calling thread while the other two have threads of their own.
  Part pictures = BakePictures();
  BakeResult result;
  // get() waits for its task and rethrows an exception from it. The elements of a braced list are
  // const, so `part` is a copy, and the loops below move files and errors out of that copy.
  for (Part part : {fonts.get(), sounds.get(), std::move(pictures)}) {
    for (BakedFile& file : part.Files)
      result.Files.push_back(std::move(file));
    for (std::string& error : part.Errors)
      result.Errors.push_back(std::move(error));
  }
  // Sorting makes the order of files and manifest depend on the paths alone, not on how the
  // families were merged.
  std::sort(result.Files.begin(), result.Files.end(),
            [](const BakedFile& a, const BakedFile& b) { return a.Path < b.Path; });
  // An entry without bytes is reported but stays in the list.
  for (const BakedFile& file : result.Files)
    if (file.Bytes.empty()) result.Errors.push_back("nothing encoded for " + file.Path);
  return result;
}

// Keeps the order of `files` and does not list the manifest itself.
std::string ManifestJson(const std::vector<BakedFile>& files) {
  std::string out = "{\n  \"files\": [";
  for (std::size_t i = 0; i < files.size(); ++i) {
    out += i == 0 ? "\n" : ",\n";
    out += "    {\"path\": " + JsonQuote(files[i].Path) +
           ", \"bytes\": " + std::to_string(files[i].Bytes.size()) + "}";
  }
  out += "\n  ]\n}\n";
  return out;
}

bool WriteAssets(const std::filesystem::path& outDir, const std::vector<BakedFile>& files,
                 std::string& error) {
  // Stops at the first file that cannot be written; those written before it stay on disk.
  for (const BakedFile& file : files) {
    if (!WriteFileBytes(outDir / file.Path, file.Bytes)) {
      error = "cannot write " + (outDir / file.Path).string();
      return false;
    }
  }
  // Written last, so a run that fails on an asset writes no new manifest.
  if (!WriteFileBytes(outDir / "manifest.json", ToBytes(ManifestJson(files)))) {
    error = "cannot write " + (outDir / "manifest.json").string();
    return false;
  }
  return true;
}

}  // namespace asset_baker
