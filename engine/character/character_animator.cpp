#include "engine/character/character_animator.h"

#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/field_traits.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

RC_REGISTER_COMPONENT(CharacterAnimator);

namespace {
constexpr float kTwoPi = 2.0f * Math::kPi;
// Hip drop of a full crouch, metres: thighs forward and shins back shorten the legs by this.
constexpr float kCrouchDrop = 0.28f;
}  // namespace

void AnimatorParameter::Describe(Fields& f) {
  f.Field("name", name);
  f.Field("value", value);
}

void CharacterAnimator::Describe(Fields& f) {
  f.Field("parameters", parameters);
  f.Field("hips", hips);
  f.Field("spine", spine);
  f.Field("head", head);
  f.Field("leftUpperArm", leftUpperArm);
  f.Field("rightUpperArm", rightUpperArm);
  f.Field("leftLowerArm", leftLowerArm);
  f.Field("rightLowerArm", rightLowerArm);
  f.Field("leftUpperLeg", leftUpperLeg);
  f.Field("rightUpperLeg", rightUpperLeg);
  f.Field("leftLowerLeg", leftLowerLeg);
  f.Field("rightLowerLeg", rightLowerLeg);
  f.Field("strideCycles", strideCycles);
  f.Field("legSwing", legSwing);
  f.Field("armSwing", armSwing);
  f.Field("seatedParameter", seatedParameter);
  f.Field("seatedValue", seatedValue);
  // Each parameter is reachable by its own name, for scenarios and logs.
  for (AnimatorParameter& p : parameters) {
    AnimatorParameter* slot = &p;
    f.Property<float>(
        slot->name.c_str(), [slot] { return slot->value; }, [slot](float v) { slot->value = v; });
  }
}

AnimatorParameter* CharacterAnimator::FindParameter(std::string_view name) {
  for (AnimatorParameter& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

const AnimatorParameter* CharacterAnimator::FindParameter(std::string_view name) const {
  for (const AnimatorParameter& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

void CharacterAnimator::SetFloat(std::string_view name, float value) {
  if (AnimatorParameter* p = FindParameter(name)) {
    p->value = value;
    return;
  }
  parameters.push_back({std::string(name), value});
}

float CharacterAnimator::GetFloat(std::string_view name) const {
  const AnimatorParameter* p = FindParameter(name);
  return p ? p->value : 0.0f;
}

int CharacterAnimator::GetInteger(std::string_view name) const {
  return static_cast<int>(std::lround(GetFloat(name)));
}

bool CharacterAnimator::IsSeated() const {
  return !seatedParameter.empty() && GetInteger(seatedParameter) == seatedValue;
}

void CharacterAnimator::Start() {
  CaptureRest();
}

void CharacterAnimator::CaptureRest() {
  rest_.clear();
  for (const Ref<Transform>* bone :
       {&hips, &spine, &head, &leftUpperArm, &rightUpperArm, &leftLowerArm, &rightLowerArm,
        &leftUpperLeg, &rightUpperLeg, &leftLowerLeg, &rightLowerLeg}) {
    if (Transform* t = bone->Get())
      rest_.push_back({*bone, t->LocalPosition(), t->LocalRotation()});
  }
  captured_ = true;
}

void CharacterAnimator::Pose(const Ref<Transform>& bone, const Vector3& eulerDegrees) {
  Transform* t = bone.Get();
  if (!t) return;
  for (const Rest& r : rest_) {
    if (r.bone.Get() != t) continue;
    t->SetLocalPosition(r.position);
    t->SetLocalRotation(r.rotation * Quat::Euler(eulerDegrees));
    return;
  }
}

void CharacterAnimator::LateUpdate() {
  phase_ = std::fmod(phase_ + Time::DeltaTime() * strideCycles * kTwoPi *
                                  Math::Clamp01(std::fabs(GetFloat("Forward"))),
                     kTwoPi);
  ApplyPose();
}

void CharacterAnimator::ApplyPose() {
  if (!captured_) CaptureRest();
  const float forward = Math::Clamp01(std::fabs(GetFloat("Forward")));
  const float turn = Math::Clamp(GetFloat("Turn"), -1.0f, 1.0f);
  const bool crouch = GetBool("Crouch");
  const bool airborne = FindParameter("OnGround") && !GetBool("OnGround");

  // A negative x turn swings a hanging limb forward, a positive one backward.
  float thighL, thighR, shinL, shinR, armL, armR, armSpread = 6;
  float spineLean = -turn * 10, hipDrop = 0;
  if (IsSeated()) {
    thighL = thighR = -90;
    shinL = shinR = 90;
    armL = armR = -40;  // hands forward on the controls
    armSpread = 10;
  } else if (airborne) {
    // Knees drawn up and arms reaching forward for balance, close to the body: arms spread
    // wide read as a T-pose from the chase camera behind.
    thighL = -50;
    thighR = -25;
    shinL = 70;
    shinR = 50;
    armL = armR = -55;
    armSpread = 12;
  } else {
    const float s = std::sin(phase_);
    thighL = -s * legSwing * forward;
    thighR = s * legSwing * forward;
    // The knee bends while its leg swings back through the stride.
    shinL = std::max(0.0f, s) * legSwing * 1.3f * forward;
    shinR = std::max(0.0f, -s) * legSwing * 1.3f * forward;
    armL = s * armSwing * forward;
    armR = -s * armSwing * forward;
    if (crouch) {
      thighL += -60;
      thighR += -60;
      shinL += 90;
      shinR += 90;
      hipDrop = kCrouchDrop;
    }
  }

  Pose(hips, {0, 0, 0});
  if (Transform* h = hips.Get(); h && hipDrop > 0)
    h->SetLocalPosition(h->LocalPosition() - Vector3{0, hipDrop, 0});
  Pose(spine, {crouch ? 20.0f : 0.0f, 0, spineLean});
  Pose(head, {0, 0, 0});
  Pose(leftUpperLeg, {thighL, 0, 0});
  Pose(rightUpperLeg, {thighR, 0, 0});
  Pose(leftLowerLeg, {shinL, 0, 0});
  Pose(rightLowerLeg, {shinR, 0, 0});
  // A positive z turn carries a hanging limb toward the right: the left arm spreads with -z.
  Pose(leftUpperArm, {armL, 0, -armSpread});
  Pose(rightUpperArm, {armR, 0, armSpread});
  Pose(leftLowerArm, {-15, 0, 0});
  Pose(rightLowerArm, {-15, 0, 0});
}

}  // namespace engine
