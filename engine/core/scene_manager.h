#pragma once
// The build list of scenes (data/scenes/build_list.json: scene names in build order) and scene
// loading. A load clears every object that does not survive loads and builds the scene file
// data/scenes/<name>.json. Loading by name or index; asynchronous loads report progress over
// frames and can hold the switch until allowed.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/fields.h"

namespace engine {

class Engine;

class AsyncOperation {
 public:
  float Progress() const { return progress_; }  // 0..0.9 while loading, 1 when done
  bool IsDone() const { return done_; }
  // Done without switching: the scene could not be read or built (logged).
  bool Failed() const { return failed_; }
  bool allowSceneActivation = true;

 private:
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
  friend class SceneManager;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(engine) {}

  void SetBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
  // Reads data/scenes/build_list.json; false (logged) when absent or malformed.
  bool LoadBuildList();
  const std::vector<std::string>& BuildList() const { return buildList_; }
  int IndexOf(std::string_view name) const;
  // A scene of the build list, or one whose file exists (scenes outside the build still load).
  bool HasScene(std::string_view name) const;

  // Switches at the end of the current frame.
  void LoadScene(std::string_view name);
  void LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // Builds a scene now (tests, start-up); false when the scene cannot be read.
  bool LoadSceneNow(std::string_view name);

  const std::string& ActiveSceneName() const { return active_; }
  int ActiveSceneIndex() const { return IndexOf(active_); }

  // Called after each scene is built: name and build index.
  void OnSceneLoaded(std::function<void(const std::string&, int)> handler) {
    loadedHandlers_.push_back(std::move(handler));
  }

  // Advances pending loads; the engine calls it at the end of each frame.
  void Tick();

 private:
  struct Pending {
    std::string name;
    std::shared_ptr<AsyncOperation> op;
    Json parsed;
    int stage = 0;  // 0 read and parse, 1 waiting for activation
  };
  bool Activate(const std::string& name, const Json& parsed);
  std::string NameOf(int buildIndex) const;

  Engine& engine_;
  std::vector<std::string> buildList_;
  std::string active_;
  std::vector<Pending> pending_;
  std::vector<std::function<void(const std::string&, int)>> loadedHandlers_;
};

}  // namespace engine
