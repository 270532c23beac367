/*
 * Polls the landing every frame and, once it has ended, hides the helicopter and schedules
 * Restart, which puts it back where Start recorded it and sets the sequence up again. The waiting_
 * flag spans that gap, so one ending schedules one restart.
 */
#include "game/cameras/landing_traffic.h"

#include "game/cameras/landing_anim.h"

namespace game {

RC_REGISTER_COMPONENT(LandingTraffic);

void LandingTraffic::Describe(engine::Fields& f) {
  f.Field("anim", anim);
  f.Field("restartDelay", restartDelay);
  f.Field("startPosition", startPosition);
  f.Method("Restart", &LandingTraffic::Restart);
}

void LandingTraffic::Start() {
  if (!anim) anim = GetComponent<LandingAnim>();
  if (anim && anim->helicopter) startPosition = anim->helicopter->Position();
}

void LandingTraffic::Update() {
  if (waiting_ || !anim || !anim->Ended()) return;
  waiting_ = true;
  // Gone from view while it waits, rather than hanging in the air where the route ended.
  anim->helicopter->gameObject().SetActive(false);
  Invoke("Restart", restartDelay);
}

void LandingTraffic::Restart() {
  waiting_ = false;
  LandingAnim* landing = anim.Get();
  if (!landing || !landing->helicopter) return;
  landing->helicopter->SetPositionAndRotation(startPosition, engine::Quat::Identity());
  landing->helicopter->gameObject().SetActive(true);
  // Ended requires the Depart type, so it turns false here, before Update next polls it.
  landing->animationType = LandingAnim::AnimationType::Landing;
  landing->SetupAnimation();
}

}  // namespace game
