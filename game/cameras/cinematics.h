#pragma once
// The data-driven cinematic player of the menu showroom. A `Cinematics` plays a list of clips;
// each clip animates a few objects (pieces); each piece is a list of timed single-axis moves
// (details) carried out by its axis mover. Clips follow one another while `loop` is set (clip 10
// is skipped, as the showroom's clip list has always done). Every piece 0 animates `main`,
// piece 1 the helicopter and piece 2 the camera; all timings and curves are data.
#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "game/cameras/cinematic_methods.h"

namespace game {

// One timed single-axis move.
struct AnimationDetail {
  PositionG movimentPosition = PositionG::Local;
  MovType movementType = MovType::Position;
  Axi targetAxi = Axi::X;
  float initialPosition = 0;
  float finalPosition = 1;
  float timeStart = 0;  // s of the clip clock
  float timeEnd = 1;
  CinematicCurve curve;
  void Describe(engine::Fields& f);
};

// One animated object of a clip.
struct CinematicPieces {
  engine::Ref<engine::Transform> target;
  engine::Vector3 position{0, 0, 0};
  bool isPositionLocal = false;
  engine::Vector3 rotation{0, 0, 0};
  bool isRotationLocal = false;
  float duration = 1;  // s
  bool running = false;
  std::vector<AnimationDetail> detail;
  std::shared_ptr<CinematicMethods> animationTools;  // made on first setup

  void Describe(engine::Fields& f);
  void SetupAnimation();
  void Run(float t);

 private:
  // Position -> GotoX, GotoY, GotoZ; Rotation -> RotateX, RotateY, RotateZ.
  using Operation = void (CinematicMethods::*)(float, float, float, const InterpolationMethod&,
                                               PositionG);
  std::array<std::array<Operation, 3>, 2> animationMethods{};
};

struct CinematicsClips {
  std::vector<CinematicPieces> objects;
  bool running = false;
  void Describe(engine::Fields& f);
  void SetupAnimation();
  // Runs every piece at clip time t; true while any piece still runs.
  bool AnimationRun(float deltaTime);
};

// The clip that follows `index` in a list of `count` clips: the next one, wrapping to 0, with
// clip 10 skipped; a step past the end of the list wraps to 0 as well.
int NextClipIndex(int index, int count);

class Cinematics : public engine::Component {
  RC_COMPONENT(Cinematics)
 public:
  int animationIndex = 0;
  std::vector<CinematicsClips> animations;
  engine::Ref<engine::Transform> main, helicompter, gameCamera;
  bool loop = true;
  float _deltaTime = 0;  // s, the clip clock
  bool Running = false;

  void Describe(engine::Fields& f) override;
  // Hands the three scene objects to every clip and restarts the current clip.
  void StartAnim();

 protected:
  void Update() override;

 private:
  void SetupClip();
};

}  // namespace game
