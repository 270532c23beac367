#include "engine/input/input_system.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/input/input.h"

namespace engine {
namespace {

// Records what game code sees of the keyboard in each frame's Update.
class KeyWatcher : public Component {
  RC_COMPONENT(KeyWatcher)
 public:
  std::vector<bool> downs;
  std::vector<float> pitch;

 protected:
  void Update() override {
    downs.push_back(Input::GetKeyDown(KeyCode::E));
    pitch.push_back(Input::GetAxis("Pitch"));
  }
};

TEST(InputSystem, GameCodeSeesEachPressOnceFromTheFirstFrameAfterIt) {
  CurrentInput().Reset();
  Engine engine;
  engine.AddSystem(std::make_unique<InputSystem>());
  auto* watcher = engine.Scene().CreateObject("Watcher")->AddComponent<KeyWatcher>();
  CurrentInput().SetKey(KeyCode::E, true);
  CurrentInput().SetKey(KeyCode::W, true);
  engine.Frame(0.1);
  engine.Frame(0.1);
  // Smoothing runs on real time: a paused game still eases the axes.
  engine.TimeData().timeScale = 0;
  engine.Frame(0.1);
  ASSERT_EQ(watcher->downs.size(), 3u);
  EXPECT_EQ(watcher->downs, (std::vector<bool>{true, false, false}));
  EXPECT_NEAR(watcher->pitch[0], 0.3f, 1e-5f);
  EXPECT_NEAR(watcher->pitch[2], 0.9f, 1e-5f);
  CurrentInput().Reset();
}

}  // namespace
}  // namespace engine
