/*
 * Loads a scene by reading its JSON file, clearing the world and building the new objects into it.
 * LoadScene and LoadSceneAsync queue a request, which Tick takes through two stages on separate
 * calls: read and parse, then switch. LoadSceneNow does both at once and bypasses the queue.
 * Either way Activate runs only after a successful parse, so an unreadable file leaves the current
 * scene in place.
 */
#include "engine/core/scene_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_file.h"

namespace engine {

bool SceneManager::LoadBuildList() {
  auto text = engine_.ReadDataFile("scenes/build_list.json");
  if (!text) {
    Log::Error("No scene build list at scenes/build_list.json");
    return false;
  }
  Json j = ParseJson(*text, "scenes/build_list.json");
  if (!j.is_array()) {
    Log::Error("The scene build list is not a list of names");
    return false;
  }
  // Gathered aside, so a failed read keeps the old list. Entries that are not text are left out
  // and take no index: in ["A", 5, "B"], "B" gets index 1.
  std::vector<std::string> names;
  for (const Json& n : j)
    if (n.is_string()) names.push_back(n.get<std::string>());
  buildList_ = std::move(names);
  return true;
}

int SceneManager::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i] == name) return static_cast<int>(i);
  return -1;
}

bool SceneManager::HasScene(std::string_view name) const {
  return IndexOf(name) >= 0 || engine_.ReadDataFile("scenes/" + std::string(name) + ".json");
}

std::string SceneManager::NameOf(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    Log::Error("No scene at build index " + std::to_string(buildIndex));
    return {};
  }
  return buildList_[static_cast<std::size_t>(buildIndex)];
}

void SceneManager::LoadScene(std::string_view name) {
  LoadSceneAsync(name);
}
void SceneManager::LoadScene(int buildIndex) {
  std::string name = NameOf(buildIndex);
  if (!name.empty()) LoadScene(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  pending_.push_back({std::string(name), op, {}, 0});
  return op;
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  std::string name = NameOf(buildIndex);
  if (name.empty()) {
    // A bad index gives an operation that is already done and failed, not a null pointer, so
    // callers can poll it like any other.
    auto op = std::make_shared<AsyncOperation>();
    op->done_ = true;
    op->failed_ = true;
    return op;
  }
  return LoadSceneAsync(name);
}

bool SceneManager::LoadSceneNow(std::string_view name) {
  std::string file = "scenes/" + std::string(name) + ".json";
  auto text = engine_.ReadDataFile(file);
  if (!text) {
    Log::Error("Scene " + std::string(name) + " not found (" + file + ")");
    return false;
  }
  Json parsed = ParseJson(*text, file);
  if (parsed.is_discarded()) return false;
  return Activate(std::string(name), parsed);
}

// The order matters: systems hear of the unload while the old objects still exist, and active_ is
// set before the handlers run, so they read the new scene's name.
bool SceneManager::Activate(const std::string& name, const Json& parsed) {
  engine_.ForEachSystem([](EngineSystem& s) { s.SceneUnloading(); });
  engine_.Scene().Clear(true);
  const Json* objects = &parsed;
  if (parsed.is_object() && parsed.contains("objects")) objects = &parsed["objects"];
  BuildObjects(engine_.Scene(), *objects, "scenes/" + name + ".json");
  active_ = name;
  int index = IndexOf(name);
  // Iterates over a copy because a handler may register another one, which could reallocate the
  // vector in mid-loop. The newcomer is first called on the next load.
  auto handlers = loadedHandlers_;
  for (auto& h : handlers)
    h(name, index);
  return true;
}

void SceneManager::Tick() {
  if (pending_.empty()) return;
  // One load at a time, in request order; later requests wait their turn.
  Pending& p = pending_.front();
  if (p.stage == 0) {
    std::string file = "scenes/" + p.name + ".json";
    auto text = engine_.ReadDataFile(file);
    if (!text) {
      Log::Error("Scene " + p.name + " not found (" + file + ")");
      p.op->done_ = true;
      p.op->failed_ = true;
      p.op->progress_ = 1;
      pending_.erase(pending_.begin());
      return;
    }
    p.parsed = ParseJson(*text, file);
    if (p.parsed.is_discarded()) {
      p.op->done_ = true;
      p.op->failed_ = true;
      p.op->progress_ = 1;
      pending_.erase(pending_.begin());
      return;
    }
    p.op->progress_ = 0.9f;
    p.stage = 1;
    return;  // the switch comes on a later frame, so progress is seen
  }
  // A held request stays at the front with progress 0.9, and the requests behind it wait too.
  if (!p.op->allowSceneActivation) return;
  // Taken out of the queue before Activate, because a handler may request another load; that
  // push_back could leave p dangling.
  Pending job = std::move(p);
  pending_.erase(pending_.begin());
  Activate(job.name, job.parsed);
  job.op->progress_ = 1;
  job.op->done_ = true;
}

}  // namespace engine
