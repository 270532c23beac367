// What each mission mode asks of the player, as the start of a flight shows it (broken over
// lines, each continuation line led by one space) and as the menu's mission buttons show it.
#include <array>

#include "game/missions/mission_controller.h"
#include "game/state/mission_modes.h"

namespace game {

namespace {

// Both members hold the same sentence. Dropping the line feeds from withSpace gives oneLine,
// because the space after each line feed then separates the words: "FLY around the\n Blimp."
// becomes "FLY around the Blimp."
struct Description {
  const char* withSpace;
  const char* oneLine;
};

// A row's place is its mode number, so row 0 is the bomb container and row 16 the tour; a change
// in the order of the modes must be repeated here. Too many rows fail to compile, but a row left
// out would be filled with null pointers at the end, which cannot be turned into a string.
constexpr std::array<Description, kLastPlayableMode + 1> kDescriptions{{
    {"Get the\n bomb CONTAINER in\n the secret base.",
     "Get the bomb CONTAINER in the secret base."},
    {"Inspect the\n suspicious BOAT offshore.", "Inspect the suspicious BOAT offshore."},
    {"TRANSPORT the\n customer to jump\n with his parachute.",
     "TRANSPORT the customer to jump with his parachute."},
    {"New TORNADO\n starting in the city!\n Cover it now!",
     "New TORNADO starting in the city! Cover it now!"},
    {"FLY around the\n Blimp.", "FLY around the Blimp."},
    {"TRANSPORT a\n important cargo.", "TRANSPORT a important cargo."},
    {"The city is on fire!\n EXTINGUISH the flames now!",
     "The city is on fire! EXTINGUISH the flames now!"},
    {"COVER the\n Grand Theft Auto!", "COVER the Grand Theft Auto!"},
    {"Fly through the\n RISKY point.", "Fly through the RISKY point."},
    {"SEARCH for\n a suspicious object\n in the city.",
     "SEARCH for a suspicious object in the city."},
    {"DESTROY the\n terrorist base\n on the city!", "DESTROY the terrorist base on the city!"},
    {"DESTROY the\n hijacked balloon.", "DESTROY the hijacked balloon."},
    {"DESTROY the\n drug dealer car.", "DESTROY the drug dealer car."},
    {"RESCUE the\n victim on the city!", "RESCUE the victim on the city!"},
    {"TRANSPORT the\n V.I.P. customer.", "TRANSPORT the V.I.P. customer."},
    {"TRANSPORT the\n President on time!", "TRANSPORT the President on time!"},
    {"Complete the\n sightseeing TOUR.", "Complete the sightseeing TOUR."},
}};

}  // namespace

std::string MissionController::GetMissionDescription(int missionMode, bool WithSpace) {
  // This has to come before the lookup, since operator[] does no range check. A reported mode
  // yields an empty string.
  if (ReportUnexpectedMode(missionMode)) return {};
  const Description& d = kDescriptions[static_cast<std::size_t>(missionMode)];
  return WithSpace ? d.withSpace : d.oneLine;
}

}  // namespace game
