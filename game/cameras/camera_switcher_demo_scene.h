#pragma once
// Demonstration scenes: the C key switches between two cameras.
#include <vector>

#include "engine/core/core.h"

namespace engine {
class Camera;
}

namespace game {

class CameraSwitcerForDemoScene final : public engine::Component {
  RC_COMPONENT(CameraSwitcerForDemoScene)
 public:
  std::vector<engine::Ref<engine::Camera>> Cameras;  // two

  void Switch();
  void Describe(engine::Fields& f) override;

 protected:
  void Update() override;
};

}  // namespace game
