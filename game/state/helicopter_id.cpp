#include "game/state/helicopter_id.h"

#include "game/state/mission_styles.h"

namespace game {

std::string HelicopterIdentifier(std::string_view objectName) {
  // Every "(...)" group goes, so a copy of a copy ("me24(Clone)(Clone)") still names its template.
  std::string id;
  std::string_view rest = objectName;
  for (;;) {
    std::size_t open = rest.find('(');
    id += rest.substr(0, open);
    if (open == std::string_view::npos) break;
    std::size_t close = rest.find(')', open);
    if (close == std::string_view::npos) break;
    rest = rest.substr(close + 1);
  }
  return ToLowerAscii(id);
}

bool SameHelicopter(std::string_view a, std::string_view b) {
  return HelicopterIdentifier(a) == HelicopterIdentifier(b);
}

}  // namespace game
