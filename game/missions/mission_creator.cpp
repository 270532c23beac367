/*
 * Fills the missions folder with one text file per slot of a mode list. createMissions walks each
 * pair of helicopter and style, picks the list, shuffles a copy of it unless the style is "free",
 * and hands it to GenerateMissionText. That method checks the whole list against the sizes from
 * DrawInputs, then draws, formats and writes slot by slot through WriteFile. The scene lists must
 * be filled beforehand: with TrueFlyHeli empty nothing is written and the result is still true.
 */
#include "game/missions/mission_creator.h"

#include <fstream>
#include <system_error>

#include "engine/core/random.h"
#include "engine/resources/resources.h"
#include "game/missions/mission_path.h"
#include "game/missions/mission_scene_inputs.h"

namespace game {
namespace {

// Fisher-Yates over the engine's generator, so a seed gives the same order everywhere.
void Shuffle(std::vector<MissionModes>& modes) {
  // The upper bound of Range is exclusive, so i + 1 lets an entry stay where it is. With 20
  // entries i runs from 19 down to 1; an empty list starts at -1 and skips the loop.
  for (int i = static_cast<int>(modes.size()) - 1; i > 0; --i)
    std::swap(modes[i], modes[engine::Random::Range(0, i + 1)]);
}

int IndexOf(const std::vector<engine::Ref<engine::GameObject>>& list,
            const engine::GameObject* object) {
  // Without this test a null object would match the first empty reference in the list and come
  // back as a real index.
  if (!object) return -1;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].Get() == object) return static_cast<int>(i);
  return -1;
}

}  // namespace

RC_REGISTER_COMPONENT(MissionCreator);

// Appends the runs in the order given: {FilmTornado, 10}, {CoverGTA, 10} yields 20 entries, with
// the tornado in slots 0 to 9. It is static because the member initialisers call it while the
// object is still being built.
std::vector<MissionModes> MissionCreator::Repeat(
    std::initializer_list<std::pair<MissionModes, int>> runs) {
  std::vector<MissionModes> modes;
  for (auto [mode, count] : runs)
    modes.insert(modes.end(), count, mode);
  return modes;
}

// Returns a reference to the component's own list, so a caller that wants another order must copy
// it first, as createMissions does. The comparison is exact: "Army" would get the tour list.
const std::vector<MissionModes>& MissionCreator::ListForStyle(std::string_view style,
                                                              bool armyHelicopter) const {
  if (style == "free") return freeModeMissions;
  if (style == "army") return armyHelicopter ? armyModeMissionsCombat : armyModeMissionsNonCombat;
  if (style == "coastguard") return coastGuardMissions;
  if (style == "transport") return transportMissions;
  if (style == "tvnews") return tvNewsMissions;
  return tourMissions;
}

MissionDrawInputs MissionCreator::DrawInputs() const {
  MissionDrawInputs in;
  in.helipads = static_cast<int>(helipoints.size());
  // A hospital that is not among the helipads leaves the optional unset instead of storing -1, and
  // MissingDrawInputs then refuses a rescue.
  if (int hospital = IndexOf(helipoints, hospitalHelipad.Get()); hospital >= 0)
    in.hospital = hospital;
  in.rescuePoints = static_cast<int>(RescuePoints.size());
  in.waterPoints = static_cast<int>(WaterPoints.size());
  in.hardPoints = static_cast<int>(HardPoints.size());
  return in;
}

bool MissionCreator::createMissions() {
  engine::Log::Info("creating missions");
  bool ok = true;
  for (int heli = 0; heli < static_cast<int>(TrueFlyHeli.size()); ++heli) {
    const engine::GameObject* helicopter = TrueFlyHeli[heli].Get();
    // An empty reference counts as not army here; GenerateMissionText then logs it and returns
    // false for each style.
    const bool army = helicopter && IsArmyHelicopter(*helicopter);
    for (int style = 0; style < static_cast<int>(StyleMissions.size()); ++style) {
      const std::string& id = StyleMissions[style];
      if (id == "free") {
        // The call stands before "&& ok" so that an earlier failure does not short-circuit it and
        // the remaining pairs are still written.
        ok = GenerateMissionText(heli, style, freeModeMissions) && ok;
        continue;
      }
      // Each helicopter and style gets its own order; the stored list stays as it is.
      std::vector<MissionModes> modes = ListForStyle(id, army);
      Shuffle(modes);
      ok = GenerateMissionText(heli, style, modes) && ok;
    }
  }
  engine::Resources::ClearCache();
  engine::Log::Info("TERMINOU DE GERAR AS MISSOES");
  return ok;
}

bool MissionCreator::GenerateMissionText(int currentHelicopter, int currentMode,
                                         const std::vector<MissionModes>& missions) {
  // Both indices are checked before anything is looked up with them, including the reference
  // itself, which is dereferenced for its name below.
  if (currentHelicopter < 0 || currentHelicopter >= static_cast<int>(TrueFlyHeli.size()) ||
      !TrueFlyHeli[currentHelicopter]) {
    engine::Log::Error("MissionCreator: no flyable helicopter at index " +
                       std::to_string(currentHelicopter));
    return false;
  }
  if (currentMode < 0 || currentMode >= static_cast<int>(StyleMissions.size())) {
    engine::Log::Error("MissionCreator: no style at index " + std::to_string(currentMode));
    return false;
  }
  const std::string& name = TrueFlyHeli[currentHelicopter]->Name();
  const std::string& style = StyleMissions[currentMode];
  const MissionDrawInputs inputs = DrawInputs();

  // A list the scene cannot serve would redraw for ever or index an empty list: refuse it
  // before anything is drawn or written.
  for (MissionModes mode : missions) {
    // One mode that cannot be served refuses the whole list, so the pair gets no files at all
    // instead of a partial set.
    std::string missing = MissingDrawInputs(static_cast<int>(mode), inputs);
    if (missing.empty()) continue;
    engine::Log::Error("MissionCreator: cannot write " + name + "/" + style + ": " +
                       MissionModeName(static_cast<int>(mode)) + " needs " + missing);
    return false;
  }

  const std::filesystem::path folder =
      PackagedDataFolder.empty() ? engine::Resources::DataRoot() : PackagedDataFolder;
  bool ok = true;
  for (int i = 0; i < static_cast<int>(missions.size()); ++i) {
    const int mode = static_cast<int>(missions[i]);
    const MissionDraw draw = DrawMission(mode, inputs);
    const std::string text = MissionText(name, style, i, mode, draw);
    std::optional<std::filesystem::path> file = MissionFilePath(folder, name, style, i);
    // The refusal depends on the name and style alone, not on i, so it comes at slot 0, before any
    // file of this pair exists.
    if (!file) return false;
    // All slots share one parent folder, so it is created once. A folder that already exists is no
    // error, and the error_code overload reports failure without throwing.
    if (i == 0) {
      std::error_code error;
      std::filesystem::create_directories(file->parent_path(), error);
      if (error) {
        engine::Log::Error("MissionCreator: cannot create " + file->parent_path().string() + ": " +
                           error.message());
        return false;
      }
    }
    // A failed file makes the result false but does not stop the later slots.
    ok = WriteFile(*file, text) && ok;
  }
  return ok;
}

bool MissionCreator::WriteFile(const std::filesystem::path& file, const std::string& text) const {
  // Binary mode keeps each line feed as a single byte on Windows too; trunc replaces the content
  // of an earlier run.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing before the test matters: buffered text may reach the disk only now, and a failed flush
  // sets the stream's fail state. A failed open or write leaves it set as well, so one test covers
  // all three.
  out.close();
  if (out) return true;
  engine::Log::Error("MissionCreator: cannot write " + file.string());
  return false;
}

}  // namespace game
