// rc_asset_baker OUTDIR [--font-dir DIR]: writes the game's fonts, sounds and pictures.
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include "tools/asset_baker/bake.h"

// Exit codes: 0 when everything is written, 1 when baking or writing fails, 2 for a bad command
// line.
int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  std::string outDir;
  asset_baker::BakeOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--font-dir" && i + 1 < argc) {
      options.FontDir = argv[++i];
    } else if (outDir.empty() && !arg.starts_with("-")) {
      outDir = arg;
    } else {
      // A second folder, an unknown option or a --font-dir with no value ends up here; clearing
      // outDir sends all of them to the usage message.
      outDir.clear();
      break;
    }
  }
  if (outDir.empty()) {
    std::fprintf(stderr, "usage: rc_asset_baker OUTDIR [--font-dir DIR]\n");
    return 2;
  }

  const asset_baker::BakeResult result = asset_baker::BakeEverything(options);
  for (const std::string& error : result.Errors)
    std::fprintf(stderr, "rc_asset_baker: %s\n", error.c_str());
  // All errors are printed before giving up, and WriteAssets is not reached, so a failed bake
  // leaves the output folder untouched.
  if (!result.Errors.empty()) return 1;
  std::string error;
  if (!asset_baker::WriteAssets(outDir, result.Files, error)) {
    std::fprintf(stderr, "rc_asset_baker: %s\n", error.c_str());
    return 1;
  }

  std::size_t bytes = 0;
  for (const auto& file : result.Files)
    bytes += file.Bytes.size();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // The extra one counts manifest.json, which is not in Files; its size is not in the megabytes.
  std::printf("rc_asset_baker: %zu files, %.2f MB in %.2f s -> %s\n", result.Files.size() + 1,
              bytes / 1e6, seconds, outDir.c_str());
  return 0;
}
