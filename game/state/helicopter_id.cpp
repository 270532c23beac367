#include "game/state/helicopter_id.h"

#include "game/state/mission_styles.h"

namespace game {

std::string HelicopterIdentifier(std::string_view objectName) {
  // Only the first "(...)" group goes: the text before it and whatever follows its ")".
  std::size_t open = objectName.find('(');
  if (open == std::string_view::npos) return ToLowerAscii(objectName);
  std::string id(objectName.substr(0, open));
  std::size_t close = objectName.find(')', open);
  if (close != std::string_view::npos) id += objectName.substr(close + 1);
  return ToLowerAscii(id);
}

bool SameHelicopter(std::string_view a, std::string_view b) {
  return HelicopterIdentifier(a) == HelicopterIdentifier(b);
}

}  // namespace game
