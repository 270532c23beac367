#pragma once
// The engine context: the running scene, the template store, the clocks and the platform
// systems (physics, rendering, audio, input, UI), and the frame that drives them. One engine is
// current at a time; game code reaches it through the static facades (Time, Input, Physics...).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/data_files.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

// A platform service hooked into the frame. Each hook runs for every system in order of
// `Order()` (lower first).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual int Order() const { return 0; }
  // After the clocks advance, before any game code: input, UI pointer events.
  virtual void BeginFrame() {}
  // One physics step of FixedDeltaTime, after every FixedUpdate; contacts are sent from here.
  virtual void FixedStep(float) {}
  // After Update and the timers and routines of the frame, before LateUpdate: tweens, so that
  // cameras following in LateUpdate see this frame's values.
  virtual void AfterUpdate() {}
  // After LateUpdate: audio, UI layout, drawing.
  virtual void Render() {}
  // After end-of-frame routines and destroys.
  virtual void EndFrame() {}
  // Before the scene's objects are cleared for a scene load.
  virtual void SceneUnloading() {}
};

class SceneManager;

class Engine {
 public:
  // `files`: where this engine finds its data; null shares the process's (DataFiles::Shared()).
  explicit Engine(std::shared_ptr<DataFiles> files = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The most recently created engine that still exists.
  static Engine& Current();
  static bool HasCurrent();

  World& Scene() { return *scene_; }
  World& Templates() { return *templates_; }
  TimeState& TimeData() { return time_; }
  SceneManager& Scenes() { return *scenes_; }

  // One frame of realDelta seconds (see design: input, physics steps, Update, timers and
  // routines, LateUpdate, rendering, end-of-frame waits, destroys).
  void Frame(double realDelta);

  template <class T>
  T* AddSystem(std::unique_ptr<T> system) {
    T* raw = system.get();
    AddSystemErased(std::type_index(typeid(T)), std::move(system));
    return raw;
  }
  template <class T>
  T* GetSystem() const {
    for (const auto* list : {&systems_, &addedInFrame_})
      for (const auto& [type, s] : *list)
        if (type == std::type_index(typeid(T))) return static_cast<T*>(s.get());
    return nullptr;
  }
  void ForEachSystem(const std::function<void(EngineSystem&)>& fn);

  // Loads a template (data/templates/<name>.json) into the store once; null if absent.
  GameObject* Template(std::string_view name);
  // An object of a template by "<name>" or "<name>/Child/Path"; null if either is absent.
  GameObject* TemplateObject(std::string_view nameAndPath);

  // The data roots and assets folder this engine reads from (see data_files.h).
  DataFiles& Files() { return *files_; }
  // A data file by its path relative to the data roots, extension included.
  std::optional<std::string> ReadDataFile(std::string_view relativePath) const {
    return files_->Read(relativePath);
  }

  // Set while the app runs a real window; tests and sim run headless.
  bool IsHeadless() const { return headless_; }
  void SetHeadless(bool headless) { headless_ = headless; }
  // Asks the main loop to end after this frame.
  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

 private:
  void AddSystemErased(std::type_index type, std::unique_ptr<EngineSystem> system);

  TimeState time_;
  std::unique_ptr<World> templates_;
  std::unique_ptr<World> scene_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<std::pair<std::type_index, std::unique_ptr<EngineSystem>>> systems_;
  // Systems added while a frame runs join the list when it ends, so no hook loop is disturbed.
  std::vector<std::pair<std::type_index, std::unique_ptr<EngineSystem>>> addedInFrame_;
  bool inFrame_ = false;
  std::shared_ptr<DataFiles> files_;
  bool headless_ = true;
  bool quitRequested_ = false;
  Engine* previous_ = nullptr;
};

// Game-script style helpers over the current engine's scene.
GameObject* Instantiate(const GameObject& original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
template <class T>
T* Instantiate(const T& originalComponent, const Vector3& position, const Quaternion& rotation,
               Transform* parent = nullptr) {
  GameObject* copy = Instantiate(originalComponent.gameObject(), position, rotation, parent);
  return copy ? copy->template GetComponent<T>() : nullptr;
}
void Destroy(Object* target, float delay = 0);
void DestroyImmediate(Object* target);
void DontDestroyOnLoad(GameObject* object);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return Engine::Current().Scene().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return Engine::Current().Scene().FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine
