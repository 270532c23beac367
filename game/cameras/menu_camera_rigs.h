#pragma once
// The menu's slowly drifting cameras. Each `HeadMovementMenu` rig can hold the menu camera (the
// object marked `GameCameraMenu`); while it does, its angles drift along a list of 30 small
// directions that sums to zero, walked up and down every 3 to 5 s. `CameraManagerMenu` passes
// the camera from rig to rig in number order every 6 to 9 s (drawn once) and every 15 changes
// puts the turntable back where it started. `AutoScreenPosition` places its object at a point
// of a camera's view.
#include <vector>

#include "engine/core/core.h"

namespace game {

class GameCameraMenu : public engine::Component {
  RC_COMPONENT(GameCameraMenu)
};

class HeadMovementMenu : public engine::Component {
  RC_COMPONENT(HeadMovementMenu)
 public:
  int idCamera = 0;  // rig number 0..n-1; rig 0 takes the camera at start
  float sp = 0.01f;  // drift factor: degrees per frame per drift unit
  std::vector<engine::Vector3> lstMovimentos;
  int indice = 0;
  bool subindoIndice = true;  // walking the list upwards
  bool cameraEnable = false;
  engine::Vector3 firstPosition{0, 0, 0}, firstRotation{0, 0, 0};
  engine::Ref<engine::Transform> ThisTransform;

  void Describe(engine::Fields& f) override;
  void enable();
  void disable();
  void changeCamera();
  void reRandom();

 protected:
  void Start() override;
  void Update() override;
  virtual void InitMovement() {}
  virtual void MainMovement() {}
};

// 15 random directions (each part a whole number -30..29, over 100), then their negations.
std::vector<engine::Vector3> MakeDriftList();
// The drift walk: one step up or down the list, turning at either end.
void StepDriftIndex(int& indice, bool& up, int count);

class CameraManagerMenu : public engine::Component {
  RC_COMPONENT(CameraManagerMenu)
 public:
  std::vector<engine::Ref<HeadMovementMenu>> cameras;
  engine::Ref<engine::GameObject> helicopterMenu;
  engine::Vector3 firstPosition{0, 0, 0};
  int ctd = 0;

  void Describe(engine::Fields& f) override;
  void change();
  // Stops passing the camera round (the showcase shot has it), and starts again with rig 0.
  void Pause();
  void Resume();

 protected:
  void Start() override;
};

class AutoScreenPosition : public engine::Component {
  RC_COMPONENT(AutoScreenPosition)
 public:
  engine::Vector3 position{0.5f, 0.5f, 10};  // viewport x, y (0..1) and distance
  engine::Ref<engine::GameObject> currentCamera;
  std::string cameraReference = "MenuCamera";

  void Describe(engine::Fields& f) override;
  void initCamera();

 protected:
  void Start() override;
};

}  // namespace game
