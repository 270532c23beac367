/*
 * Turns a mode and the sizes of the scene's lists into one mission and its file text.
 * MissingDrawInputs comes first and states what a mode lacks; DrawMission relies on that answer
 * being empty, and MissionText formats the result. The two switches must stay in step: a list that
 * DrawMission draws from needs its minimum in MissingDrawInputs. All numbers come from one shared
 * generator, so changing the order or number of draws changes the files a seed gives.
 */
#include "game/missions/mission_draws.h"

#include "engine/core/random.h"

namespace game {
namespace {

// Gives 0 to count - 1, a valid index for a list of that size, so count must be at least 1.
int Draw(int count) {
  return engine::Random::Range(0, count);
}

// A draw over count that differs from `other`; the caller has checked that count >= 2.
int DrawOtherThan(int count, int other) {
  // Redrawing keeps the remaining values equally likely: with count 3 and other 1, the result is 0
  // or 2. With count 1 and other 0 the loop would never end.
  int value = Draw(count);
  while (value == other)
    value = Draw(count);
  return value;
}

// Serves both as the minimum number of rescue points for a tour and as the upper limit of its
// drawn stop count, so the two cannot drift apart.
constexpr int kMaxTourStops = 4;

}  // namespace

// Compares each pair once and skips -1, which marks a slot not yet filled: {-1, -1, 3} has no
// duplicate, {3, -1, 3} has one.
bool HasDuplicateNonNegative(std::span<const int> values) {
  for (std::size_t i = 0; i < values.size(); ++i)
    for (std::size_t j = i + 1; j < values.size(); ++j)
      if (values[i] != -1 && values[i] == values[j]) return true;
  return false;
}

std::string MissingDrawInputs(int mode, const MissionDrawInputs& in) {
  using M = MissionModes;
  const auto m = static_cast<M>(mode);
  // A rescue starts and ends at the hospital, so a single helipad is enough for it; the other
  // modes need two.
  if (m == M::RescueVictim) {
    if (!in.hospital || *in.hospital < 0 || *in.hospital >= in.helipads)
      return "the hospital helipad is not one of the helipads";
  } else if (in.helipads < 2) {
    return "two helipads are needed to start and end at different ones";
  }
  // Builds the reason, or an empty string when there are enough: 3 rescue points for a tour give
  // "4 rescue points needed, 3 found".
  auto need = [](int have, int want, const char* list) {
    if (have >= want) return std::string();
    return std::to_string(want) + " " + list + " needed, " + std::to_string(have) + " found";
  };
  switch (m) {
    case M::BombTransport: {
      std::string water = need(in.waterPoints, 1, "water points");
      return water.empty() ? need(in.rescuePoints, 1, "rescue points") : water;
    }
    case M::InspectBoat:
    case M::SearchObject:
    case M::RescueVictim:
      return need(in.waterPoints, 1, "water points");
    case M::TransportParachute:
    case M::FlyBlimp:
    case M::ExtinguishFire:
    case M::CoverGTA:
    case M::DestroyBase:
    case M::DestroyBalloon:
    case M::DestroyCar:
      return need(in.rescuePoints, 1, "rescue points");
    case M::FilmTornado:
      // The two lists count as one, so either may be empty as long as the other is not.
      return need(in.waterPoints + in.rescuePoints, 1, "water or rescue points");
    case M::TransportCargo:
      return need(in.rescuePoints, 2, "rescue points");
    case M::FlyRisky:
      return need(in.hardPoints, 1, "hard points");
    case M::CompleteTour:
      // Asks for the maximum even though a tour may get only two stops, because the stop count is
      // not drawn until later.
      return need(in.rescuePoints, kMaxTourStops, "rescue points");
    default:
      return {};
  }
}

MissionDraw DrawMission(int mode, const MissionDrawInputs& in) {
  using M = MissionModes;
  const auto m = static_cast<M>(mode);
  MissionDraw draw;
  // Drawn for a rescue too, where the hospital index then replaces it; the draw still uses up a
  // number of the generator.
  draw.from = Draw(in.helipads);
  if (m == M::RescueVictim) {
    draw.from = draw.to = *in.hospital;
  } else {
    draw.to = DrawOtherThan(in.helipads, draw.from);
  }
  std::vector<int>& p = draw.positions;
  switch (m) {
    case M::BombTransport:
      p.push_back(Draw(in.waterPoints));
      p.push_back(Draw(in.rescuePoints));
      break;
    case M::InspectBoat:
    case M::SearchObject:
    case M::RescueVictim:
      p.push_back(Draw(in.waterPoints));
      break;
    case M::TransportParachute:
    case M::FlyBlimp:
    case M::ExtinguishFire:
    case M::CoverGTA:
    case M::DestroyBase:
    case M::DestroyBalloon:
    case M::DestroyCar:
      p.push_back(Draw(in.rescuePoints));
      break;
    case M::FilmTornado:
      // One number covers both lists together: 5 water and 8 rescue points give 0 to 12.
      p.push_back(Draw(in.waterPoints + in.rescuePoints));
      break;
    case M::TransportCargo:
      p.push_back(Draw(in.rescuePoints));
      p.push_back(DrawOtherThan(in.rescuePoints, p[0]));
      break;
    case M::FlyRisky:
      p.push_back(Draw(in.hardPoints));
      break;
    case M::TransportVIP:
    case M::TransportPresident:
      p.push_back(draw.to);
      break;
    case M::CompleteTour: {
      // Draws 2, 3 or 4 stops and marks them all unfilled, so the duplicate test ignores the slots
      // still to come.
      p.assign(engine::Random::Range(2, kMaxTourStops + 1), -1);
      for (int& stop : p) {
        stop = Draw(in.rescuePoints);
        // Only the current stop is redrawn. With {5, -1, -1}, a second draw of 5 is repeated until
        // it differs, say 2, giving {5, 2, -1}.
        while (HasDuplicateNonNegative(p))
          stop = Draw(in.rescuePoints);
      }
      break;
    }
    default:
      ReportUnexpectedMode(mode);
      p.push_back(draw.to);
      break;
  }
  return draw;
}

std::string MissionText(std::string_view helicopterName, std::string_view style, int number,
                        int mode, const MissionDraw& draw) {
  std::string text;
  text += "NAME_HEL=" + std::string(helicopterName) + "\n";
  text += "MISSION_STYLE=" + std::string(style) + "\n";
  text += "MISSION_NUMBER=" + std::to_string(number) + "\n";
  text += "MISSION_MODE=" + MissionModeName(mode) + "\n";
  // "Helipad0" is a fixed prefix, not zero padding: index 12 gives "Helipad012".
  text += "FROM_HELIPAD=Helipad0" + std::to_string(draw.from) + "\n";
  text += "TO_HELIPAD=Helipad0" + std::to_string(draw.to) + "\n";
  for (int position : draw.positions)
    text += "MISSION_POSITION=" + std::to_string(position) + "\n";
  return text;
}

}  // namespace game
