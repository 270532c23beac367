/*
 * Switches the main camera between view objects. A selection parents the camera to the chosen view
 * with default clip planes, disables the views so they put back what they changed, then activates,
 * initialises and enables the chosen one, which may override those defaults. Start goes through
 * the HUD panel if there is one and otherwise makes the first selection itself. The views find
 * their helicopter through this object when they are enabled, so boarding must set the targets
 * before a view is shown.
 */
#include "game/cameras/camera_manager.h"

#include <sstream>
#include <string>

#include "engine/character/chase_camera.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "game/cameras/aircraft_camera.h"
#include "game/cameras/camera_far_controller.h"
#include "game/flight/chopper_controller.h"
#include "game/hud/hud_camera.h"
#include "game/missions/mission_controller.h"

namespace game {

RC_REGISTER_COMPONENT(CameraManager);

namespace {

// A view object without an AircraftCamera gives null: it can still be selected and carry the main
// camera, but gets no enable or disable call.
AircraftCamera* ViewOf(engine::GameObject* view) {
  return view ? view->GetComponent<AircraftCamera>() : nullptr;
}

}  // namespace

void CameraManager::Describe(engine::Fields& f) {
  f.Field("order", order);
  f.Field("mainCamera", mainCamera);
  f.Field("indexCamera", indexCamera);
  f.Field("missioncontroller", missioncontroller);
  f.Field("TargetAeroplane", TargetAeroplane);
  f.Field("mainRotorTransform", mainRotorTransform);
  f.Field("CameraZOffset", CameraZOffset);
  f.Field("Normal", Normal);
  f.Field("WithoutPilot", WithoutPilot);
  f.Method("setMainCameraToCameraIndexFirstTime",
           &CameraManager::setMainCameraToCameraIndexFirstTime);
  f.Method("setMainCameraToCameraIndex", &CameraManager::setMainCameraToCameraIndex);
  f.Method("disableUsusedCams", &CameraManager::disableUsusedCams);
  f.Method("NextView", &CameraManager::NextView);
}

void CameraManager::Awake() {
  missioncontroller = engine::FindObjectOfType<MissionController>();
}

void CameraManager::Start() {
  // Done before the first selection, because the views reach the helicopter through cameraManager
  // in their enable. A manager already set is kept.
  for (std::size_t i = 0; i < order.size(); ++i)
    if (AircraftCamera* view = ViewOf(order[i].Get())) {
      view->index = static_cast<int>(i);
      if (!view->cameraManager) view->cameraManager = this;
    }
  HUDCamera* panel = engine::FindObjectOfType<HUDCamera>(true);
  if (panel)
    panel->initHudCameras();
  else
    setMainCameraToCameraIndexFirstTime(indexCamera);
}

// An empty slot counts as invalid too. PlaceMainCamera indexes `order` without a check, so its
// callers test this first.
bool CameraManager::Valid(int index) const {
  return index >= 0 && index < static_cast<int>(order.size()) && order[index];
}

void CameraManager::PlaceMainCamera(int index) {
  engine::Camera* camera = mainCamera.Get();
  if (!camera) return;
  engine::Transform& t = camera->transform();
  t.SetParent(&order[index]->transform(), false);
  t.SetLocalPosition({0, 0, 0});
  t.SetLocalRotation(engine::Quat::Identity());
  // Reset at each selection, so a near plane shortened by the last view doesn't carry over.
  camera->nearClipPlane = kNearClip;
  camera->farClipPlane = CameraFarController::MAX_CAMERA_FAR;
  std::ostringstream line;
  line << "-----mainCamera " << CameraFarController::MAX_CAMERA_FAR;
  engine::Log::Info(line.str());
}

// Leaves the culling mask and glass alone, and the other view objects active until the delayed
// call.
void CameraManager::setMainCameraToCameraIndexFirstTime(int index) {
  if (!Valid(index)) return;
  PlaceMainCamera(index);
  for (auto& ref : order)
    if (AircraftCamera* view = ViewOf(ref.Get())) view->disable();
  indexCamera = index;
  order[index]->SetActive(true);
  if (AircraftCamera* view = ViewOf(order[index].Get())) {
    view->EnsureInit();
    view->enable();
  }
  // Cancelling first keeps one call pending, timed from the latest first-time selection.
  CancelInvoke("disableUsusedCams");
  Invoke("disableUsusedCams", kDisableUnusedDelay);
}

void CameraManager::disableUsusedCams() {
  // Compares with the index at the time it fires, so a view chosen during the wait stays active.
  for (std::size_t i = 0; i < order.size(); ++i)
    if (order[i] && static_cast<int>(i) != indexCamera) order[i]->SetActive(false);
}

void CameraManager::setMainCameraToCameraIndex(int index) {
  if (!Valid(index)) return;
  PlaceMainCamera(index);
  // The slot decides this, not the view's type: moving the inside view away from slot 0 would give
  // its layers and clear glass to another.
  if (engine::Camera* camera = mainCamera.Get())
    camera->cullingMask = index == 0 ? WithoutPilot : Normal;
  if (MissionController* missions = missioncontroller.Get(); missions && missions->GlassMat)
    missions->GlassMat->SetFloat("_GlassTransparency", index == 0 ? kGlassCockpit : kGlassOutside);
  // The chosen view is in this loop as well, so selecting the current one again is a full disable
  // and enable, and a changed lens is handed back before it is saved again.
  for (auto& ref : order) {
    if (!ref) continue;
    if (AircraftCamera* view = ViewOf(ref.Get())) view->disable();
    ref->SetActive(false);
  }
  indexCamera = index;
  order[index]->SetActive(true);
  if (AircraftCamera* view = ViewOf(order[index].Get())) {
    // Init has to come before enable: the fly-by view, for one, fills its station lists there.
    view->EnsureInit();
    view->enable();
  }
}

void CameraManager::NextView() {
  if (order.empty()) return;
  // With five views, index 4 gives 5 % 5 = 0, the first view again.
  const int next = (indexCamera + 1) % static_cast<int>(order.size());
  setMainCameraToCameraIndex(next);
  ShowOnHud(next);
}

void CameraManager::ShowOnHud(int index) {
  if (HUDCamera* panel = engine::FindObjectOfType<HUDCamera>(true)) panel->ShowSelected(index);
}

void CameraManager::Update() {
  // Only while a view is showing: on foot the key has nothing to switch.
  if (engine::Input::GetButtonDown("Camera") && CurrentViewShown() && Helicopter()) NextView();
}

// The mission's helicopter comes first; the root of the chase target stands in without one.
// Callers must handle null.
engine::Transform* CameraManager::Helicopter() const {
  if (MissionController* missions = missioncontroller.Get())
    if (ChopperController* chopper = missions->Chopper.Get()) return &chopper->transform();
  if (engine::Transform* target = TargetAeroplane.Get()) return &target->Root();
  return nullptr;
}

// Sets targets but places nothing. Views that position themselves in enable move when they are
// next shown, so ShowCurrentView or a selection should follow.
void CameraManager::AttachTo(ChopperController& chopper, float cameraDistance) {
  engine::Transform* point =
      chopper.CameraPoint ? &chopper.CameraPoint->transform() : &chopper.transform();
  TargetAeroplane = point;
  mainRotorTransform = point;
  CameraZOffset = cameraDistance;
}

bool CameraManager::CurrentViewShown() const {
  // Tests the view's own active flag; ShowCurrentView clears it on foot.
  return Valid(indexCamera) && order[indexCamera]->ActiveSelf();
}

void CameraManager::ShowCurrentView(bool shown) {
  if (!Valid(indexCamera)) return;
  engine::Camera* camera = mainCamera.Get();
  if (!shown) {
    // The main camera stays where it was, under the rig, so that the chase camera glides
    // from the flight view to the pilot instead of jumping.
    if (camera) camera->transform().SetParent(&transform(), true);
    if (AircraftCamera* view = ViewOf(order[indexCamera].Get())) view->disable();
    // The main camera has left this object by now; as a child it would be switched off with it.
    order[indexCamera]->SetActive(false);
    return;
  }
  // Goes through a full selection, so the view is placed afresh on the helicopter flown now.
  setMainCameraToCameraIndex(indexCamera);
}

void CameraManager::OnDestroy() {
  // A view may hang outside the rig (the tower view under its helipad): it goes with the rig,
  // and the main camera with it.
  for (auto& view : order)
    if (view && !view->transform().IsChildOf(transform())) engine::Destroy(view.Get());
}

void CameraManager::Follow(engine::GameObject* target) {
  engine::Camera* camera = mainCamera.Get();
  // Without a chase component or a target the call does nothing.
  auto* chase = camera ? camera->GetComponent<engine::ChaseCamera>() : nullptr;
  if (chase && target) chase->Follow(&target->transform());
}

}  // namespace game
