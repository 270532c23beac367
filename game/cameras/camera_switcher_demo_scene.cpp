/*
 * Swaps which of two cameras is enabled, from the keyboard or through the registered Switch
 * method. Nothing happens unless both entries are set.
 */
#include "game/cameras/camera_switcher_demo_scene.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace game {

RC_REGISTER_COMPONENT(CameraSwitcerForDemoScene);

void CameraSwitcerForDemoScene::Describe(engine::Fields& f) {
  f.Field("Cameras", Cameras);
  f.Method("Switch", &CameraSwitcerForDemoScene::Switch);
}

void CameraSwitcerForDemoScene::Switch() {
  if (Cameras.size() < 2 || !Cameras[0] || !Cameras[1]) return;
  engine::Camera* first = Cameras[0].Get();
  engine::Camera* second = Cameras[1].Get();
  // The first camera decides: if both are on, only the second stays on; if both are off, they stay
  // off.
  if (first->IsEnabled()) {
    first->SetEnabled(false);
    second->SetEnabled(true);
  } else if (second->IsEnabled()) {
    second->SetEnabled(false);
    first->SetEnabled(true);
  }
}

void CameraSwitcerForDemoScene::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::C)) Switch();
}

}  // namespace game
