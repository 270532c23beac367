// Every shipped scene and template loads without a loader warning, and every operation its
// components declare can be reached by name on a live copy. A field or an operation a component
// forgets to declare shows up here as a warning about an unknown field in a data file, or as an
// operation that scenarios and widget callbacks cannot find.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/core/core.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/scratch_folder.h"
#include "engine/resources/resources.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_system.h"
#include "game/missions/mission_controller.h"
#include "toolkit/qz_tools.h"

namespace contenttest {
namespace {

using namespace engine;
namespace fs = std::filesystem;

// The operations a component declares, with the number of arguments each takes.
class OperationList final : public Fields {
 public:
  explicit OperationList(Component& component) {
    target_ = &component;
    wantsMethods_ = true;
  }
  struct Operation {
    std::string name;
    int arity;
  };
  std::vector<Operation> operations;

 protected:
  void OnField(const char*, void*, const FieldOps&) override {}
  void OnMethod(const char* name, MessageFn) override {
    operations.push_back({name, methodArity_});
  }
};

std::vector<OperationList::Operation> OperationsOf(Component& component) {
  OperationList list(component);
  component.Describe(list);
  return list.operations;
}

// Lines logged at warning level or above while it lives, read from the console stream.
class WarningCapture {
 public:
  WarningCapture() : saved_(std::cerr.rdbuf(text_.rdbuf())) {
    Log::SetConsoleLevel(LogLevel::Warning);
  }
  ~WarningCapture() {
    std::cerr.rdbuf(saved_);
    Log::SetConsoleLevel(LogLevel::Info);
  }
  std::string Text() const { return text_.str(); }

 private:
  std::ostringstream text_;
  std::streambuf* saved_;
};

fs::path RepositoryData() {
  const char* root = std::getenv("ROTORCITY_ROOT");
  return fs::path(root && *root ? root : ".") / "data";
}

// The build's generated data (the world builder's main scene): the tests run in the build
// folder.
fs::path GeneratedData() {
  const char* gen = std::getenv("ROTORCITY_GENERATED_DATA");
  return gen && *gen ? fs::path(gen) : fs::current_path() / "generated";
}

std::vector<std::string> JsonNamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

class ShippedContentTest : public ::testing::Test {
 protected:
  ShippedContentTest() : prefs_("-content"), writes_("-content-data") {
    Prefs::SetFolder(prefs_.Path());
    // Authoring operations (the mission generator) write into the first data root: a scratch
    // folder here, read before the shipped data, so the repository is never touched. The
    // engine's scenes and templates come through the same roots.
    Resources::SetDataRoot(writes_.Path());
    Resources::AddDataRoot(RepositoryData());
    Resources::AddDataRoot(GeneratedData());
    engine.SetHeadless(true);
    engine.AddSystem(std::make_unique<InputSystem>());
    engine.AddSystem(std::make_unique<PhysicsSystem>());
    engine.AddSystem(std::make_unique<TweenSystem>());
    engine.AddSystem(std::make_unique<ui::UiSystem>());
    engine.AddSystem(std::make_unique<AudioSystem>(AudioOutput::Silent));
    engine.Scenes().LoadBuildList();
    Log::ClearMemory();
  }
  ~ShippedContentTest() override {
    game::MissionController::Ingame = false;
    toolkit::QZTools::PauseGame(false);
    Prefs::Shutdown();
    Resources::SetDataRoot(RepositoryData());
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      engine.Frame(1.0 / 60);
  }

  // Calls every operation of every live component under these roots: those without arguments
  // are run, those with one are looked up by name.
  void CallEveryOperation(const std::vector<GameObject*>& roots) {
    std::vector<Ref<Component>> components;
    for (GameObject* root : roots)
      for (Component* c : root->GetComponentsInChildren<Component>(true))
        components.emplace_back(c);
    for (const Ref<Component>& ref : components) {
      if (!ref) continue;  // an earlier operation destroyed it
      for (const auto& op : OperationsOf(*ref)) {
        Component* c = ref.Get();
        if (!c) break;  // an earlier operation destroyed it
        SCOPED_TRACE(std::string(c->TypeName()) + "." + op.name);
        if (op.arity == 0)
          EXPECT_TRUE(c->CallMethod(op.name));
        else
          EXPECT_TRUE(c->HasMethod(op.name));
        Frames(1);
      }
    }
  }

  Engine engine;

 private:
  testing_support::ScratchFolder prefs_;
  testing_support::ScratchFolder writes_;
};

TEST_F(ShippedContentTest, EverySceneLoadsWithoutAWarningAndTakesEveryOperation) {
  std::set<std::string> scenes;
  for (const fs::path& root : {RepositoryData(), GeneratedData()})
    for (const std::string& name : JsonNamesIn(root / "scenes"))
      if (name != "build_list") scenes.insert(name);
  ASSERT_TRUE(scenes.count("Main"))
      << "the generated main scene is missing from " << GeneratedData();
  for (const std::string& name : scenes) {
    SCOPED_TRACE("scene " + name);
    {
      WarningCapture warnings;
      ASSERT_TRUE(engine.Scenes().LoadSceneNow(name));
      EXPECT_EQ(warnings.Text(), "");
    }
    Frames(2);
    std::vector<GameObject*> roots = engine.Scene().Roots();
    CallEveryOperation(roots);
  }
}

TEST_F(ShippedContentTest, EveryTemplateLoadsWithoutAWarningAndTakesEveryOperationOnACopy) {
  const std::vector<std::string> names = JsonNamesIn(RepositoryData() / "templates");
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE("template " + name);
    GameObject* original = nullptr;
    {
      WarningCapture warnings;
      original = engine.Template(name);
      EXPECT_EQ(warnings.Text(), "");
    }
    ASSERT_NE(original, nullptr);
    GameObject* copy = Instantiate(*original);
    Frames(2);
    CallEveryOperation({copy});
    Destroy(copy);
    Frames(1);
  }
}

}  // namespace
}  // namespace contenttest
