#pragma once
// The fly-by view: a telephoto camera that jumps every 5 s to one of five stations around the
// helicopter (a different one each time), slowly circles it from there and sways a little.
// The stations are local poses relative to the rig, which rides on the helicopter.
#include <vector>

#include "game/cameras/aircraft_camera.h"

namespace game {

class CameraFlyBy final : public AircraftCamera {
  RC_COMPONENT(CameraFlyBy)
 public:
  std::vector<engine::Vector3> lstPositions;
  std::vector<engine::Vector3> lstRotations;
  std::vector<int> lstSpeeds;  // degrees per second about the helicopter
  int indice = 0;
  float oldFieldOfView = 30;
  bool isEnable = false;
  float speed = 1;
  float sp = 0.01f;
  std::vector<engine::Vector3> lstMovimentos;
  int indiceMovimento = 0;
  bool initied = false;
  bool subindoIndice = true;

  static constexpr float kFieldOfView = 20;
  static constexpr float kStationPeriod = 5;  // s between station changes
  static constexpr int kDraws = 10;           // tries at a station other than the current one

  void init() override;
  void enable() override;
  void disable() override;
  void updatePosition();
  void reRandom();

  void Describe(engine::Fields& f) override;

 protected:
  void Update() override;
};

}  // namespace game
