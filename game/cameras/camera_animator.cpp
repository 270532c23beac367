/*
 * Runs named camera sequences: the animator owns the list and the camera, and the player looks
 * sequences up by name and drives them. Starting a sequence marks it started and runs a shot;
 * Update then steps its clock each frame, and a finish message carrying the sequence's name runs
 * the next shot. Sequence pointers lead into the animator's vector, so they must not be kept
 * across adding or deleting one.
 */
#include "game/cameras/camera_animator.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "game/cameras/camera_motion.h"

namespace game {

RC_REGISTER_COMPONENT(CameraAnimator);
RC_REGISTER_COMPONENT(CameraAnimationPlayer);

namespace {

// The result views the caller's characters, so it must not outlive them; a string of only blanks
// becomes empty.
std::string_view Trimmed(std::string_view s) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && space(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && space(s.back()))
    s.remove_suffix(1);
  return s;
}

}  // namespace

void CameraAnimator::Describe(engine::Fields& f) {
  f.Field("cameraToAnimate", cameraToAnimate);
  f.Field("eventChangeCameraTarget", eventChangeCameraTarget);
  f.Field("eventChangeCameraTargetFunction", eventChangeCameraTargetFunction);
  f.Field("listOfCameraPivotsController", listOfCameraPivotsController);
  f.Field("currentSequence", currentSequence);
}

// Both movers are put on the camera object ahead of time and left disabled, reusing any already
// there.
void CameraAnimator::Start() {
  engine::Camera* camera = cameraToAnimate.Get();
  if (!camera) return;
  engine::GameObject& lens = camera->gameObject();
  auto* look = lens.GetComponent<SmoothLookAt>();
  if (!look) look = lens.AddComponent<SmoothLookAt>();
  look->smooth = false;
  look->SetEnabled(false);
  auto* drift = lens.GetComponent<LinearMove>();
  if (!drift) drift = lens.AddComponent<LinearMove>();
  drift->SetEnabled(false);
}

void CameraAnimator::OnDestroy() {
  // Awake of a later animator overwrites the shared pointer, so an older one clears it only while
  // it still points to itself.
  if (instance == this) instance = nullptr;
}

Sequence* CameraAnimator::GetSequence(std::string_view sequenceName) {
  const std::string_view wanted = Trimmed(sequenceName);
  for (Sequence& s : listOfCameraPivotsController)
    if (Trimmed(s.sequenceName) == wanted) return &s;
  engine::Log::Error("Dependence sequence not found");
  return nullptr;
}

void CameraAnimator::DeleteSequence(const std::string& sequenceName) {
  std::erase_if(listOfCameraPivotsController,
                [&](const Sequence& s) { return s.sequenceName == sequenceName; });
}

void CameraAnimator::HideAllCameraFromView() {
  if (!instance) return;
  for (Sequence& s : instance->listOfCameraPivotsController)
    s.hideFromView = true;
}

void CameraAnimationPlayer::Describe(engine::Fields& f) {
  f.Field("spawnPoint01", spawnPoint01);
  f.Field("currentSequence", currentSequence);
  f.Field("animator", animator);
  f.Method("StartCameraAnimation", &CameraAnimationPlayer::StartCameraAnimation);
  f.Method("StopCameraAnimation", &CameraAnimationPlayer::StopCameraAnimation);
  f.Method("ChangeTarget", &CameraAnimationPlayer::ChangeTarget);
  f.Method("ForceFinishAnimation", &CameraAnimationPlayer::ForceFinishAnimation);
  f.Method("JumpLadingCamera", &CameraAnimationPlayer::JumpLadingCamera);
  f.Method("OnAnimationFinish", &CameraAnimationPlayer::OnAnimationFinish);
}

// The result is kept in animator, so the lookup is repeated only while that is empty. An animator
// on this object wins over the shared one.
CameraAnimator* CameraAnimationPlayer::Director() {
  if (!animator) animator = GetComponent<CameraAnimator>();
  if (!animator) animator = CameraAnimator::instance;
  return animator.Get();
}

engine::Camera* CameraAnimationPlayer::Lens() {
  CameraAnimator* director = Director();
  return director ? director->cameraToAnimate.Get() : nullptr;
}

void CameraAnimationPlayer::StartCameraAnimation(const std::string& sequenceKey) {
  CameraAnimator* director = Director();
  Sequence* sequence = director ? director->GetSequence(sequenceKey) : nullptr;
  if (!sequence) return;
  // Stores the sequence's own name rather than the key: Update compares without trimming, so with
  // the key " intro " a sequence named "intro" would start but its clock would not be stepped.
  currentSequence = sequence->sequenceName;
  sequence->eventChangeCameraTarget = &gameObject();
  sequence->eventChangeCameraTargetFunction = "OnChangeCamera";
  // A repeated start only renews the event target set above; going on would run another shot while
  // one is playing.
  if (sequence->sequenceStarted) return;
  sequence->sequenceStarted = true;
  sequence->RunNextAnimationWithCamera(Lens(), 1);
}

void CameraAnimationPlayer::OnAnimationFinish(const std::string& sender) {
  CameraAnimator* director = Director();
  Sequence* sequence = director ? director->GetSequence(sender) : nullptr;
  // The started flag is tested so that a finish message arriving after the sequence was shut down
  // starts no further shot.
  if (sequence && sequence->sequenceStarted) sequence->RunNextAnimationWithCamera(Lens(), 1);
}

bool CameraAnimationPlayer::ChangeTarget(const std::string& sequenceName) {
  CameraAnimator* director = Director();
  Sequence* sequence = director ? director->GetSequence(sequenceName) : nullptr;
  if (!sequence) return false;
  currentSequence = sequence->sequenceName;
  return sequence->SwitchViewOn(Lens());
}

void CameraAnimationPlayer::ForceFinishAnimation(const std::string& sequenceName) {
  CameraAnimator* director = Director();
  if (Sequence* sequence = director ? director->GetSequence(sequenceName) : nullptr)
    sequence->ForceFinishAnimation();
}

void CameraAnimationPlayer::StopCameraAnimation(const std::string&) {
  engine::Log::Warning("Not implemented yet.");
}

void CameraAnimationPlayer::JumpLadingCamera(const std::string& sequenceName) {
  CameraAnimator* director = Director();
  Sequence* sequence = director ? director->GetSequence(sequenceName) : nullptr;
  if (!sequence || !spawnPoint01 || !sequence->root) return;
  const float d = engine::Vec::Distance(spawnPoint01->transform().Position(),
                                        sequence->root->transform().Position());
  // Only the index moves here; no shot is started. Under 1000 m an index of 4 goes back to 0 while
  // 1 stays; at 1000 m or more, 1 becomes 3 while 4 stays.
  if (d < kNearSpawn) {
    if (sequence->animationIndex > 2) sequence->animationIndex = 0;
  } else if (sequence->animationIndex <= 2) {
    sequence->animationIndex = 3;
  }
}

void CameraAnimationPlayer::Update() {
  if (currentSequence.empty()) return;
  CameraAnimator* director = Director();
  if (!director) return;
  // Only the first started sequence with the current name is stepped; one that is current but not
  // started stays still.
  for (Sequence& s : director->listOfCameraPivotsController)
    if (s.sequenceName == currentSequence && s.sequenceStarted) {
      s.ClockStep();
      return;
    }
}

}  // namespace game
