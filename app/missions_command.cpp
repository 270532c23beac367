/*
 * Runs the mission tools on a real engine with the main scene loaded but no frame run.
 * RunMissionsCommand settles the whole command line first, then sets up the engine, loads the
 * scene and hands it to Generate or Check. Both take their helicopters from that scene, so the
 * scene decides which files are written or tested. Exit code 2 means a bad command line, 1 a
 * failed run or problems found, 0 success.
 */
#include "app/missions_command.h"

#include <iostream>

#include "app/app_setup.h"
#include "engine/core/core.h"
#include "engine/core/random.h"
#include "engine/resources/resources.h"
#include "game/missions/mission_creator.h"
#include "game/missions/mission_files_check.h"
#include "game/missions/mission_path.h"
#include "game/missions/mission_scene_inputs.h"
#include "game/state/helicopter_id.h"
#include "game/state/mission_styles.h"

namespace {

// Counted from zero, so the build list needs at least three scenes; with two, the test in
// LoadMainScene gives 2 <= 2 and stops.
constexpr int kMainSceneBuildIndex = 2;

int MissionsUsage() {
  std::cerr << "usage: rotorcity missions generate [--seed N] [--out DATA_FOLDER]\n"
               "       rotorcity missions check\n";
  return 2;
}

// The main scene, built the way the game builds it, without running a frame: the menu's start
// would touch the preference store, and the tools need only what the scene file sets.
bool LoadMainScene(engine::Engine& engine) {
  const std::vector<std::string>& buildList = engine.Scenes().BuildList();
  if (static_cast<int>(buildList.size()) <= kMainSceneBuildIndex) {
    std::cerr << "missions: the scene build list has no main scene (build index "
              << kMainSceneBuildIndex << ")\n";
    return false;
  }
  if (!engine.Scenes().LoadSceneNow(buildList[kMainSceneBuildIndex])) {
    std::cerr << "missions: cannot load the main scene " << buildList[kMainSceneBuildIndex] << '\n';
    return false;
  }
  return true;
}

// Needs the main scene loaded, since the creator is an object in it. The scene inputs, output
// folder and seed must all be in place before createMissions runs.
int Generate(engine::Engine& engine, const app::RunOptions& options,
             const std::filesystem::path& out) {
  auto* creator = engine.Scene().FindObjectOfType<game::MissionCreator>(true);
  if (!creator) {
    std::cerr << "missions: the main scene has no MissionCreator\n";
    return 1;
  }
  if (!creator->FindSceneInputs()) return 1;
  // Sends the output to the chosen folder, which is the data root unless --out was given.
  creator->PackagedDataFolder = out;
  // Seeded here, after the scene's own start-up code has run, so only the generator's draws
  // decide the files.
  engine::Random::InitState(options.seed);
  const bool ok = creator->createMissions();
  std::cout << "missions: wrote " << creator->TrueFlyHeli.size() << " helicopters x "
            << creator->StyleMissions.size() << " styles under "
            << (out / game::kMissionsDiskFolder).string() << " (seed " << options.seed << ")\n";
  return ok ? 0 : 1;
}

// Builds the two lists whose every pairing is checked, helicopters from the scene and styles from
// the game's table, then prints one line for each problem.
int Check(engine::Engine& engine) {
  std::optional<game::MissionSceneLists> lists = game::ReadMissionSceneLists(engine.Scene());
  if (!lists) return 1;
  std::vector<std::string> helicopters;
  // Empty slots in the scene's list are skipped, so they count neither as problems nor in the
  // total.
  for (const auto& heli : lists->TrueFlyHeli)
    if (heli) helicopters.push_back(game::HelicopterIdentifier(heli->Name()));
  if (helicopters.empty()) {
    std::cerr << "missions: MenuController.TrueFlyHeli lists no helicopter\n";
    return 1;
  }
  std::vector<std::string> styles;
  // Styles without stored missions have no files to check.
  for (const game::MissionStyle& style : game::kMissionStyles)
    if (style.hasStoredMissions) styles.emplace_back(style.id);

  const auto problems = game::CheckMissionFiles(helicopters, styles, game::ToMissionScene(*lists));
  for (const auto& problem : problems)
    std::cout << problem.file << ": " << problem.reason << '\n';
  // Used only in the messages, at 20 files for each helicopter and style: 3 helicopters and 2
  // styles would give 120.
  const std::size_t files = helicopters.size() * styles.size() * 20;
  if (problems.empty()) {
    std::cout << "missions: all " << files << " mission files start a mission\n";
    return 0;
  }
  std::cout << "missions: " << problems.size() << " problems in " << files << " mission files\n";
  return 1;
}

}  // namespace

int RunMissionsCommand(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return MissionsUsage();
  const std::string command = arguments.front();
  // Drops the command word so that the option parser and the loop below see only what follows it.
  std::vector<std::string> args(arguments.begin() + 1, arguments.end());
  app::RunOptions options;
  std::string error;
  if (!app::TakeRunOptions(args, options, error)) {
    std::cerr << "missions: " << error << '\n';
    return 2;
  }
  std::filesystem::path out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // --out counts only for generate and only with a word after it; in other cases it falls
    // through to the unexpected-argument message.
    if (args[i] == "--out" && i + 1 < args.size() && command == "generate") {
      out = args[++i];
      continue;
    }
    std::cerr << "missions: unexpected argument " << args[i] << '\n';
    return MissionsUsage();
  }
  // Tested before the engine is built, so a mistyped command costs no loading. Past this point
  // anything but "generate" is "check".
  if (command != "generate" && command != "check") return MissionsUsage();

  engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
  engine::Engine engine(app::GameDataFiles());
  app::SetUpEngine(engine, options);
  // Asked only once the engine has been made with the game's data files, which supply this root.
  if (out.empty()) out = engine::Resources::DataRoot();
  // Stays 1 when the scene cannot be loaded; ShutDownEngine then still runs, as it does after
  // either command.
  int code = 1;
  if (LoadMainScene(engine))
    code = command == "generate" ? Generate(engine, options, out) : Check(engine);
  app::ShutDownEngine(engine);
  return code;
}
