/*
 * Owns the worlds, clocks and systems and drives them through a frame. Frame advances the clocks,
 * runs the physics steps the time plan asks for, then updates, renders and cleans up, calling the
 * systems' hooks between the scene's phases. Engines form a chain through g_current: a new one
 * becomes current and restores its predecessor when destroyed. Templates are built on first
 * request into a world of their own, and the free functions at the end forward to the current
 * scene or to the world that owns the object.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <map>

#include "engine/core/log.h"
#include "engine/core/scene_file.h"
#include "engine/core/scene_manager.h"

namespace engine {
namespace {
Engine* g_current = nullptr;

}  // namespace

// Members are built in declaration order, so SceneManager receives this engine before files_ is
// set and before it is current. previous_ has to read g_current before the body overwrites it.
Engine::Engine(std::shared_ptr<DataFiles> files)
    : templates_(std::make_unique<World>(true)),
      scene_(std::make_unique<World>(false)),
      scenes_(std::make_unique<SceneManager>(*this)),
      files_(files ? std::move(files) : DataFiles::Shared()),
      previous_(g_current) {
  g_current = this;
}

Engine::~Engine() {
  // Destroy the scene while this engine is still current: OnDestroy handlers may use it.
  scene_->Clear(false);
  // Systems outlive the scene's objects, whose OnDestroy may call them, but go before the worlds
  // they may refer to.
  addedInFrame_.clear();
  systems_.clear();
  scene_.reset();
  templates_.reset();
  g_current = previous_;
}

Engine& Engine::Current() {
  if (!g_current) {
    // Programmer error: game code ran with no engine. Keep going with a fallback engine rather
    // than crashing, and say so once.
    Log::Error("No engine is running; creating one");
    static Engine fallback;
    return fallback;
  }
  return *g_current;
}

bool Engine::HasCurrent() {
  return g_current != nullptr;
}

void Engine::AddSystemErased(std::type_index type, std::unique_ptr<EngineSystem> system) {
  if (inFrame_) {
    addedInFrame_.emplace_back(type, std::move(system));
    return;
  }
  systems_.emplace_back(type, std::move(system));
  // The stable sort keeps systems of equal order in the sequence they were added: a new 0 joins
  // orders 0, 0, 10 as the third.
  std::stable_sort(systems_.begin(), systems_.end(), [](const auto& a, const auto& b) {
    return a.second->Order() < b.second->Order();
  });
}

void Engine::ForEachSystem(const std::function<void(EngineSystem&)>& fn) {
  for (auto& [type, s] : systems_)
    fn(*s);
}

void Engine::Frame(double realDelta) {
  inFrame_ = true;
  ++time_.frameCount;
  FixedStepPlan plan = BeginFrameTime(time_, realDelta);
  for (auto& [type, s] : systems_)
    s->BeginFrame();
  // With 2 steps of 0.02 s, fixedTime grows by 0.04 and FixedUpdate runs twice before the one
  // Update; with 0 steps the frame has no physics.
  for (int i = 0; i < plan.steps; ++i) {
    time_.inFixedStep = true;
    time_.fixedTime += time_.fixedDeltaTime;
    scene_->RunPendingStarts();
    scene_->RunFixedUpdate();
    for (auto& [type, s] : systems_)
      s->FixedStep(static_cast<float>(time_.fixedDeltaTime));
    scene_->RunAfterFixedStep();
    time_.inFixedStep = false;
  }
  scene_->RunPendingStarts();
  scene_->RunUpdate();
  for (auto& [type, s] : systems_)
    s->AfterUpdate();
  scene_->RunLateUpdate();
  for (auto& [type, s] : systems_)
    s->Render();
  scene_->RunEndOfFrame();
  scene_->FlushDestroys();
  scenes_->Tick();
  for (auto& [type, s] : systems_)
    s->EndFrame();
  // Cleared before the waiting systems are added, or AddSystemErased would put them back in the
  // waiting list.
  inFrame_ = false;
  auto added = std::move(addedInFrame_);
  addedInFrame_.clear();
  for (auto& [type, s] : added)
    AddSystemErased(type, std::move(s));
}

GameObject* Engine::Template(std::string_view name) {
  for (GameObject* root : templates_->Roots())
    if (root->Name() == name) return root;
  // A template that names itself, directly or through others, would be built forever.
  static std::vector<std::string> building;
  if (std::find(building.begin(), building.end(), name) != building.end()) {
    Log::Error("Template " + ShortForLog(name) + " includes itself");
    return nullptr;
  }
  std::string file = "templates/" + std::string(name) + ".json";
  auto text = ReadDataFile(file);
  if (!text) {
    Log::Error("Template " + std::string(name) + " not found (" + file + ")");
    return nullptr;
  }
  Json j = ParseJson(*text, file);
  if (j.is_discarded()) return nullptr;
  // Pushed after the early returns, so it is matched by the pop. If A includes B and B includes A,
  // the stack holds A, B when A is asked for again.
  building.emplace_back(name);
  auto roots = BuildObjects(*templates_, j, file);
  building.pop_back();
  if (roots.empty()) return nullptr;
  // The template is known by its file name, whatever its root was called in the file.
  roots.front()->SetName(std::string(name));
  return roots.front();
}

GameObject* Engine::TemplateObject(std::string_view nameAndPath) {
  std::size_t slash = nameAndPath.find('/');
  // With no slash, substr takes the whole text; "Tank/Hull/Gun" gives template "Tank" and child
  // path "Hull/Gun".
  GameObject* root = Template(nameAndPath.substr(0, slash));
  if (!root || slash == std::string_view::npos) return root;
  Transform* t = root->transform().Find(nameAndPath.substr(slash + 1));
  return t ? &t->gameObject() : nullptr;
}

GameObject* Instantiate(const GameObject& original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent) {
  return Engine::Current().Scene().Instantiate(original, position, rotation, parent);
}
GameObject* Instantiate(const GameObject& original, Transform* parent) {
  return Engine::Current().Scene().Instantiate(original, parent);
}
void Destroy(Object* target, float delay) {
  if (!target) return;
  // The object's own world is used, not the current scene, so template objects are handled too. An
  // Object of another kind is ignored.
  if (auto* go = dynamic_cast<GameObject*>(target)) return go->world().Destroy(go, delay);
  if (auto* c = dynamic_cast<Component*>(target)) return c->gameObject().world().Destroy(c, delay);
}
void DestroyImmediate(Object* target) {
  if (!target) return;
  if (auto* go = dynamic_cast<GameObject*>(target)) return go->world().DestroyImmediate(go);
  if (auto* c = dynamic_cast<Component*>(target))
    return c->gameObject().world().DestroyImmediate(c);
}
void DontDestroyOnLoad(GameObject* object) {
  if (object) object->world().MarkSurvivesLoads(object);
}

}  // namespace engine
