#pragma once
// The walking character's animator: named parameters (numbers, read as ints, floats or bools)
// that movement code and game code set, and a procedural pose of the character's bones driven
// by them. No clips: the legs and arms swing with "Forward", the body leans into "Turn", bends
// at the knees with "Crouch", tucks the legs in the air ("OnGround" 0) and sits when the
// integer parameter `seatedParameter` equals `seatedValue`.
//
// Every frame the bones are posed from the rest pose they had when the animator first ran, so a
// bone that physics moved (a ragdoll) snaps back once the animator is switched on again. While
// the component is disabled it leaves the bones alone.
//
// Each parameter can be read and written by path under its own name:
// "Pilot/CharacterAnimator.CarState".
//
// In data files:
//   {"type": "CharacterAnimator", "parameters": [{"name": "CarState", "value": 0}],
//    "hips": "Pilot/Hips", "leftUpperLeg": "Pilot/Hips/LeftUpLeg", ...,
//    "seatedParameter": "CarState", "seatedValue": 3}
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace engine {

struct AnimatorParameter {
  std::string name;
  float value = 0;
  void Describe(Fields& f);
};

class CharacterAnimator final : public Component {
  RC_COMPONENT(CharacterAnimator)

 public:
  std::vector<AnimatorParameter> parameters;

  // Bones; any may be left empty.
  Ref<Transform> hips, spine, head;
  Ref<Transform> leftUpperArm, rightUpperArm, leftLowerArm, rightLowerArm;
  Ref<Transform> leftUpperLeg, rightUpperLeg, leftLowerLeg, rightLowerLeg;

  float strideCycles = 1.6f;    // full leg cycles per second at "Forward" 1
  float legSwing = 35;          // degrees of thigh swing at full stride
  float armSwing = 30;          // degrees of arm swing at full stride
  std::string seatedParameter;  // empty: the character never sits
  int seatedValue = 0;

  // Unknown names read 0; setting one adds it.
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value) { SetFloat(name, float(value)); }
  int GetInteger(std::string_view name) const;
  void SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1.0f : 0.0f); }
  bool GetBool(std::string_view name) const { return GetFloat(name) != 0; }

  bool IsSeated() const;
  // Poses the bones for the current parameters now (the frame does it after Update).
  void ApplyPose();

  void Describe(Fields& f) override;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  struct Rest {
    Ref<Transform> bone;
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
  };
  AnimatorParameter* FindParameter(std::string_view name);
  const AnimatorParameter* FindParameter(std::string_view name) const;
  void CaptureRest();
  void Pose(const Ref<Transform>& bone, const Vector3& eulerDegrees);

  std::vector<Rest> rest_;
  float phase_ = 0;  // stride phase, radians
  bool captured_ = false;
};

}  // namespace engine
