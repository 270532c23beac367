/*
 * Turns the quality level into one far distance, hands it to the fog, skies and cameras, and
 * counts frames on the side. The distance and the once-per-run flag are static, so a second
 * controller's Start skips Apply.
 */
#include "game/cameras/camera_far_controller.h"

#include <sstream>

#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/sky/sky.h"
#include "toolkit/quality_settings.h"

namespace game {

RC_REGISTER_COMPONENT(CameraFarController);

void CameraFarController::Describe(engine::Fields& f) {
  f.Field("timeA", timeA);
  f.Field("fps", fps);
  f.Field("lastFPS", lastFPS);
  f.Method("Apply", &CameraFarController::Apply);
}

// The tests run upward: level 4 falls past the first two and gives 3500, while level 7 keeps the
// value passed in.
float CameraFarController::FarFor(int level, float current) {
  if (level <= 1) return 1000;
  if (level <= 3) return 2500;
  if (level <= 6) return 3500;
  return current;
}

void CameraFarController::Apply() {
  MAX_CAMERA_FAR = FarFor(toolkit::QualitySettings::GetQualityLevel(), MAX_CAMERA_FAR);
  // At 2500 m the fog starts near 2083 m and ends at 2500, and cameras clip at 2600, so distant
  // things fade before they are cut off.
  engine::RenderSettings::SetFogStartDistance(MAX_CAMERA_FAR / kFogStartShare);
  engine::RenderSettings::SetFogEndDistance(MAX_CAMERA_FAR);
  // A sky draws its clear-weather fog out to its view distance, with the same start share.
  for (engine::Sky* sky : engine::FindObjectsOfType<engine::Sky>(true))
    sky->ViewDistance = MAX_CAMERA_FAR;
  for (engine::Camera* camera : engine::Camera::AllCameras())
    camera->farClipPlane = MAX_CAMERA_FAR + kCameraMargin;
  std::ostringstream line;
  line << "CameraFarController: view distance " << MAX_CAMERA_FAR << " m for quality level "
       << toolkit::QualitySettings::GetQualityLevel();
  engine::Log::Info(line.str());
}

void CameraFarController::Start() {
  timeA = engine::Time::RealtimeSinceStartup();
  if (applied_) return;
  applied_ = true;
  Apply();
}

void CameraFarController::Update() {
  ++fps;
  const float now = engine::Time::RealtimeSinceStartup();
  if (now - timeA > 1) {
    lastFPS = fps;
    fps = 0;
    timeA = now;
  }
}

}  // namespace game
