/*
 * Turns camera distance and zoom into a flare brightness and passes it to the lights. Two
 * repeating timers run independently: Recompute leaves its results in the fields of CorrectLens,
 * and CopyBrightness picks them up from there, so a flare follows the camera in steps and with
 * some delay.
 */
#include "game/cameras/correct_lens.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/lens_flare.h"

namespace game {

RC_REGISTER_COMPONENT(CameraForLens);
RC_REGISTER_COMPONENT(CorrectLens);
RC_REGISTER_COMPONENT(CorrectLensOnAircraft);

void CorrectLens::Describe(engine::Fields& f) {
  f.Field("flareBrightness", flareBrightness);
  f.Field("distance", distance);
  f.Field("cameraFieldofView", cameraFieldofView);
  f.Field("flareDivisor", flareDivisor);
  f.Field("minimumSize", minimumSize);
  f.Field("divisorField", divisorField);
  f.Field("objCamera", objCamera);
  f.Field("cam", cam);
  f.Method("Recompute", &CorrectLens::Recompute);
}

// With the default settings, 36 m gives 18 / 36 = 0.5 at a field of view of 60. At 7.5 that is
// scaled by 7.5 / 15 to 0.25, and the floor drops from 0.1 to 0.05. Views of 15 and wider keep the
// factor at 1. minimumSize must not exceed 1, as std::clamp needs its bounds in order.
float CorrectLens::BrightnessFor(float d, float fieldOfView) const {
  float brightness = d > 0 ? flareDivisor / d : 1.0f;
  float lower = minimumSize;
  if (fieldOfView != 60) {
    brightness *= std::min(fieldOfView / divisorField, 1.0f);
    lower = minimumSize * 0.5f;
  }
  return std::clamp(brightness, lower, 1.0f);
}

void CorrectLens::Start() {
  InvokeRepeating("Recompute", kPeriod, kPeriod);
}

void CorrectLens::Recompute() {
  // The marked camera comes with each flight's camera rig, after this has started: look for it
  // again while there is none.
  if (!cam) {
    CameraForLens* mark = engine::FindObjectOfType<CameraForLens>();
    if (!mark) return;
    objCamera = &mark->gameObject();
    cam = mark->GetComponent<engine::Camera>();
    if (!cam) return;
  }
  distance = engine::Vec::Distance(cam->transform().Position(), transform().Position());
  cameraFieldofView = cam->fieldOfView;
  flareBrightness = BrightnessFor(distance, cameraFieldofView);
}

void CorrectLensOnAircraft::Describe(engine::Fields& f) {
  f.Field("lens", lens);
  f.Field("flareBig", flareBig);
  f.Field("flareSmall", flareSmall);
  f.Field("changeFlare", changeFlare);
  f.Field("correctLens", correctLens);
  f.Method("CopyBrightness", &CorrectLensOnAircraft::CopyBrightness);
}

void CorrectLensOnAircraft::Start() {
  lens = GetComponent<engine::LensFlare>();
  if (!lens) return;
  // The nearest ancestor with a CorrectLens wins, unless one was assigned already.
  for (engine::Transform* t = transform().Parent(); t && !correctLens; t = t->Parent())
    correctLens = t->gameObject().GetComponent<CorrectLens>();
  // Without a source of brightness the flare keeps the one it was given.
  if (!correctLens) return;
  CopyBrightness();
  InvokeRepeating("CopyBrightness", kPeriod, kPeriod);
}

void CorrectLensOnAircraft::CopyBrightness() {
  CorrectLens* source = correctLens.Get();
  engine::LensFlare* flare = lens.Get();
  if (!source || !flare) return;
  flare->brightness = source->flareBrightness;
  if (!changeFlare) return;
  // A field of view other than exactly 60 counts as zoomed and takes the flare's look away.
  if (source->cameraFieldofView != 60)
    flare->flare.clear();
  else
    flare->flare = source->distance < kNearFlare ? flareBig : flareSmall;
}

}  // namespace game
