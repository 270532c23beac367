#pragma once
// A helicopter is known by the lower-cased name of its template in MenuController.TrueFlyHeli.
// Spawned copies carry the engine's "(Clone)" suffix, which the identifier drops.
#include <string>
#include <string_view>

namespace game {

// The name without its first "(...)" group, lower-cased: "Belli47(Clone)" gives "belli47",
// "heli(Clone)X" gives "helix", "me24(Clone)(Clone)" gives "me24(clone)". A "(" with no closing
// ")" drops everything from the "(".
std::string HelicopterIdentifier(std::string_view objectName);

// Names compared as identifiers, so "ME24" and "me24(Clone)" are the same helicopter.
bool SameHelicopter(std::string_view a, std::string_view b);

// The two helicopters the game singles out by identifier.
inline constexpr std::string_view kSecretHelicopterId = "me24";
inline constexpr std::string_view kMenuFeaturedHelicopterId = "belli47";

}  // namespace game
