/*
 * Turns the JSON text of a picture list into sprites and normalises picture names into lookup
 * keys. ParsePictureList checks the outer shape first and gives up with an empty result if it is
 * wrong; after that, each entry stands alone, so a bad one does not cost the others.
 */
#include "engine/ui/picture_list.h"

#include <cmath>

#include "engine/core/json_read.h"
#include "engine/core/log.h"

namespace engine::ui {
namespace {

bool ReadSide(const Json& entry, const char* name, int& out) {
  const auto it = entry.find(name);
  if (it == entry.end() || !it->is_number_integer()) return false;
  const auto v = it->get<long long>();
  // The range is tested before narrowing to int: 1 and 16384 pass, 0 and 16385 fail, and a failure
  // leaves `out` untouched.
  if (v <= 0 || v > kMaxPictureSide) return false;
  out = static_cast<int>(v);
  return true;
}

// A finite number that fits a float, or nothing.
bool ReadFloat(const Json& j, float& out) {
  if (!j.is_number()) return false;
  const double v = j.get<double>();
  if (!std::isfinite(v) || std::fabs(v) > 1e9) return false;
  out = static_cast<float>(v);
  return true;
}

}  // namespace

// The order matters: "\HUD\Throttle.PNG" is lowered and its slashes turned before the leading
// slash and the suffix are looked for, giving "hud/throttle". Only ASCII letters are lowered. A
// bare ".png" stays as it is, and a name of slashes alone becomes empty.
std::string PictureKey(std::string_view name) {
  std::string key(name);
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == '\\') c = '/';
  }
  const auto first = key.find_first_not_of('/');
  key.erase(0, first == std::string::npos ? key.size() : first);
  if (key.size() > 4 && key.compare(key.size() - 4, 4, ".png") == 0) key.resize(key.size() - 4);
  return key;
}

std::vector<Sprite> ParsePictureList(std::string_view text, std::string_view source) {
  std::vector<Sprite> sprites;
  JsonReadError error;
  const auto j = ReadJson(text, &error);
  if (!j) {
    Log::Warning("UI: " + std::string(source) + " is not valid JSON (" + error.Text() +
                 "); sizes come from the files");
    return sprites;
  }
  const auto list = j->is_object() ? j->find("pictures") : j->end();
  if (!j->is_object() || list == j->end() || !list->is_object()) {
    Log::Warning("UI: " + std::string(source) +
                 " is not a picture list; sizes come from the files");
    return sprites;
  }
  for (auto it = list->begin(); it != list->end(); ++it) {
    const Json& p = it.value();
    Sprite s;
    s.file = it.key();
    s.name = PictureKey(it.key());
    if (!p.is_object() || !ReadSide(p, "width", s.width) || !ReadSide(p, "height", s.height)) {
      Log::Warning("UI: " + std::string(source) + " gives " + ShortForLog(it.key()) +
                   " no size; reading it from the file");
      continue;
    }
    if (auto pv = p.find("pivot"); pv != p.end() && pv->is_array() && pv->size() == 2) {
      // Read into a copy, so that one bad coordinate leaves the whole default pivot in place.
      Vector2 pivot = s.pivot;
      if (ReadFloat((*pv)[0], pivot.x) && ReadFloat((*pv)[1], pivot.y)) s.pivot = pivot;
    }
    // A border is optional: 4 sets all four sides to 4, while in an array of four a bad element
    // leaves just its own side at the default.
    if (auto b = p.find("border"); b != p.end()) {
      float v = 0;
      if (ReadFloat(*b, v)) {
        s.border = {v, v, v, v};
      } else if (b->is_array() && b->size() == 4) {
        for (int k = 0; k < 4; ++k)
          ReadFloat((*b)[static_cast<std::size_t>(k)], s.border[k]);
      }
    }
    sprites.push_back(std::move(s));
  }
  return sprites;
}

}  // namespace engine::ui
