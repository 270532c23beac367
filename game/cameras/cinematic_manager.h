#pragma once
// The showroom's showcase shot: a looping take in which the carrier (`mainObject`, whose first
// child holds the helicopter) glides 200 units along world z over 8 s while the menu camera,
// riding on the carrier, swings round the helicopter, and the helicopter bobs 0.3 units up and
// down. Where the take starts comes from a list of locations; only the first kind of take,
// TakeOne, has a shot.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "game/cameras/cinematic_methods.h"

namespace game {

enum class AnimationType : std::int32_t {
  TakeOne = 0,
  TakeTwo = 1,
  TakeThree = 2,
  TakeFour = 3
};
RC_ENUM_NAMES(AnimationType, "TakeOne", "TakeTwo", "TakeThree", "TakeFour")

struct AnimCurve {
  std::string axis;  // caption: "Axi X", "Axi Y", "Axi Z"
  CinematicCurve curve;
  void Describe(engine::Fields& f) {
    f.Field("axis", axis);
    f.Field("curve", curve);
  }
};

struct Location {
  engine::Ref<engine::Transform> cameraPosition, initialPosition, finalPosition;
  AnimationType animationType = AnimationType::TakeOne;
  std::vector<AnimCurve> positionCurves{{"Axi X", {}}, {"Axi Y", {}}, {"Axi Z", {}}};
  std::vector<AnimCurve> rotationCurve{{"Axi X", {}}, {"Axi Y", {}}, {"Axi Z", {}}};
  void Describe(engine::Fields& f);
};

class CinematicManager : public engine::Component {
  RC_COMPONENT(CinematicManager)
 public:
  using AnimationEventHandler = std::function<void()>;

  engine::Ref<engine::Transform> mainObject;   // the carrier
  engine::Ref<engine::Transform> _helicopter;  // its first child
  engine::Ref<engine::Transform> menuCamera;
  std::vector<Location> locations;
  int locationIndex = -1;
  std::shared_ptr<CinematicMethods1> tools, toolsCam, toolsMain;
  float _deltaTime = 0;  // s, the take clock
  bool running = false;
  engine::Vector3 _mainStartPosition{0, 0, 0};
  float _mainEndPosition = 0;  // world z the carrier glides to
  engine::Vector3 _camStartPosition{0, 0, 0};
  float _camEndPosition = 0;  // local z the camera moves to
  float _heliOriginalYPos = 0;

  // Subscribers hear the take handler every frame while the take runs.
  void AddAnimationListener(AnimationEventHandler handler);
  void Describe(engine::Fields& f) override;
  void StartAnimation();
  void TakeOneSetup();
  void TakeOne();

 protected:
  void Start() override;
  void Update() override;

 private:
  const Location* Current() const;
  AnimationEventHandler take_;
  bool warnedEmpty_ = false;
  std::vector<AnimationEventHandler> listeners_;
};

}  // namespace game
