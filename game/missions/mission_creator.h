#pragma once
// The authoring tool that writes every mission definition file: for each flyable helicopter and
// each style with stored missions, 20 files drawn from a fixed list of modes per style. It has
// no caller in the game; `rotorcity missions generate` loads the main scene and runs it.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/core.h"
#include "game/missions/mission_draws.h"
#include "game/state/mission_modes.h"

namespace game {

class MissionCreator : public engine::Component {
  RC_COMPONENT(MissionCreator)
 public:
  using M = MissionModes;

  // Set in the scene: the styles to generate, in order; the helipads in index order (index i is
  // the helipad named "Helipad0" + i, the same order as MissionController.Helipads); the
  // hospital's helipad, one of them.
  std::vector<std::string> StyleMissions{"free",      "army",   "coastguard",
                                         "transport", "tvnews", "tour"};
  std::vector<engine::Ref<engine::GameObject>> helipoints;
  engine::Ref<engine::GameObject> hospitalHelipad;

  // Found in the scene when the component starts (FindSceneInputs): the flyable helicopter
  // templates of MenuController and the point lists of MissionController.
  std::vector<engine::Ref<engine::GameObject>> TrueFlyHeli;
  std::vector<engine::Ref<engine::GameObject>> RescuePoints;
  std::vector<engine::Ref<engine::GameObject>> WaterPoints;
  std::vector<engine::Ref<engine::GameObject>> HardPoints;

  // The packaged-data folder the tree is written into (<folder>/missions/...); empty means the
  // first data root, the repository's data/.
  std::filesystem::path PackagedDataFolder;

  // The mode lists, fixed here; "free" is used in this order, the others are shuffled per
  // helicopter and style.
  std::vector<M> freeModeMissions{
      M::FlyRisky,       M::TransportParachute, M::TransportPresident, M::ExtinguishFire,
      M::BombTransport,  M::FlyBlimp,           M::CoverGTA,           M::InspectBoat,
      M::TransportCargo, M::FilmTornado,        M::SearchObject,       M::FlyRisky,
      M::FlyBlimp,       M::TransportParachute, M::BombTransport,      M::InspectBoat,
      M::ExtinguishFire, M::TransportCargo,     M::TransportVIP,       M::CompleteTour};
  std::vector<M> armyModeMissionsCombat = Repeat(
      {{M::BombTransport, 5}, {M::DestroyBase, 5}, {M::DestroyBalloon, 5}, {M::DestroyCar, 5}});
  std::vector<M> armyModeMissionsNonCombat = Repeat({{M::BombTransport, 20}});
  std::vector<M> coastGuardMissions = Repeat(
      {{M::ExtinguishFire, 5}, {M::RescueVictim, 5}, {M::SearchObject, 5}, {M::InspectBoat, 5}});
  std::vector<M> transportMissions = Repeat({{M::TransportCargo, 5},
                                             {M::TransportParachute, 5},
                                             {M::TransportVIP, 5},
                                             {M::TransportPresident, 5}});
  std::vector<M> tvNewsMissions = Repeat({{M::FilmTornado, 10}, {M::CoverGTA, 10}});
  std::vector<M> tourMissions = Repeat({{M::CompleteTour, 6}, {M::FlyBlimp, 7}, {M::FlyRisky, 7}});

  void Describe(engine::Fields& f) override {
    f.Field("StyleMissions", StyleMissions);
    f.Field("helipoints", helipoints);
    f.Field("hospitalHelipad", hospitalHelipad);
    f.Method("createMissions", &MissionCreator::createMissions);
  }

  // Writes every file. Logs "creating missions" first and "TERMINOU DE GERAR AS MISSOES" last;
  // false when any helicopter and style could not be written (each logged).
  bool createMissions();
  // Writes the files of helicopter TrueFlyHeli[currentHelicopter] and style
  // StyleMissions[currentMode], one per slot of `missions`.
  bool GenerateMissionText(int currentHelicopter, int currentMode, const std::vector<M>& missions);
  static bool HasDuplicateNonNegative(std::span<const int> values) {
    return game::HasDuplicateNonNegative(values);
  }

  // The list a style draws from: "army" by the helicopter's category, an unknown style the tour.
  const std::vector<M>& ListForStyle(std::string_view style, bool armyHelicopter) const;
  // Reads TrueFlyHeli and the point lists from the scene's MenuController and
  // MissionController; false (logged) when either is missing.
  bool FindSceneInputs();
  MissionDrawInputs DrawInputs() const;

 protected:
  void Start() override { FindSceneInputs(); }

 private:
  static std::vector<M> Repeat(std::initializer_list<std::pair<M, int>> runs);
  bool WriteFile(const std::filesystem::path& file, const std::string& text) const;
};

}  // namespace game
