/*
 * Hands the menu camera over by reparenting it: enabling a rig makes the camera its child, and the
 * rig's own rotation then carries the view. Two kinds of timer drive this. An enabled rig keeps
 * rescheduling reRandom to move its drift index, while the manager repeats change, which asks the
 * enabled rig to pass the camera on. Both timers are cancelled by method name before they are set
 * again, so that restarting does not leave two running side by side.
 */
#include "game/cameras/menu_camera_rigs.h"

#include "engine/core/random.h"
#include "engine/render/camera.h"

namespace game {

RC_REGISTER_COMPONENT(GameCameraMenu);
RC_REGISTER_COMPONENT(HeadMovementMenu);
RC_REGISTER_COMPONENT(CameraManagerMenu);
RC_REGISTER_COMPONENT(AutoScreenPosition);

std::vector<engine::Vector3> MakeDriftList() {
  std::vector<engine::Vector3> list;
  auto part = [] { return static_cast<float>(engine::Random::Range(-30, 30)) / 100.0f; };
  for (int i = 0; i < 15; ++i) {
    const float x = part(), y = part(), z = part();
    list.push_back({x, y, z});
  }
  // Entry i + 15 cancels entry i, so a full walk of the list brings the angles back instead of
  // letting them wander off.
  for (int i = 0; i < 15; ++i)
    list.push_back(-list[i]);
  return list;
}

// At either end a call only flips the direction and leaves the index alone, so the end entries
// last two turns: with 30 entries the walk goes 28, 29, 29, 28 and later 1, 0, 0, 1.
void StepDriftIndex(int& indice, bool& up, int count) {
  if (count <= 0) return;
  if (up) {
    if (indice + 1 < count)
      ++indice;
    else
      up = false;
  } else {
    if (indice - 1 >= 0)
      --indice;
    else {
      indice = 0;
      up = true;
    }
  }
}

void HeadMovementMenu::Describe(engine::Fields& f) {
  f.Field("idCamera", idCamera);
  f.Field("sp", sp);
  f.Field("lstMovimentos", lstMovimentos);
  f.Field("indice", indice);
  f.Field("subindoIndice", subindoIndice);
  f.Field("cameraEnable", cameraEnable);
  f.Field("firstPosition", firstPosition);
  f.Field("firstRotation", firstRotation);
  f.Field("ThisTransform", ThisTransform);
  f.Method("enable", &HeadMovementMenu::enable);
  f.Method("disable", &HeadMovementMenu::disable);
  f.Method("changeCamera", &HeadMovementMenu::changeCamera);
  f.Method("reRandom", &HeadMovementMenu::reRandom);
}

void HeadMovementMenu::Start() {
  ThisTransform = &transform();
  // The rest pose has to be taken before enable, which writes it back to the transform.
  firstPosition = transform().LocalPosition();
  firstRotation = transform().LocalEulerAngles();
  lstMovimentos = MakeDriftList();
  indice = 0;
  if (idCamera == 0) enable();
}

void HeadMovementMenu::enable() {
  cameraEnable = true;
  // reRandom reschedules itself, so a pending call left here would start a second chain and double
  // the pace of the walk.
  CancelInvoke("reRandom");
  Invoke("reRandom", 0.1f);
  // Update adds to the angles without end, so each turn with the camera begins again from the rest
  // pose.
  transform().SetLocalPosition(firstPosition);
  transform().SetLocalEulerAngles(firstRotation);
  if (auto* camera = engine::FindObjectOfType<GameCameraMenu>(true)) {
    camera->transform().SetParent(&transform(), false);
    camera->transform().SetLocalPosition({0, 0, 0});
    camera->transform().SetLocalRotation(engine::Quat::Identity());
  }
  InitMovement();
}

void HeadMovementMenu::disable() {
  cameraEnable = false;
  CancelInvoke("reRandom");
}

void HeadMovementMenu::Update() {
  if (!cameraEnable) return;
  MainMovement();
  // The step is per frame: a part of 0.3 times sp 0.01 adds 0.003 degrees, about half a degree
  // over 3 s at 60 frames a second. The range check also covers a list that is still empty.
  if (indice >= 0 && indice < static_cast<int>(lstMovimentos.size()))
    transform().SetLocalEulerAngles(transform().LocalEulerAngles() + lstMovimentos[indice] * sp);
}

void HeadMovementMenu::reRandom() {
  StepDriftIndex(indice, subindoIndice, static_cast<int>(lstMovimentos.size()));
  Invoke("reRandom", static_cast<float>(engine::Random::Range(3, 6)));
}

void HeadMovementMenu::changeCamera() {
  auto rigs = engine::Engine::Current().Scene().FindObjectsOfType<HeadMovementMenu>(true);
  const int count = static_cast<int>(rigs.size());
  // Rig numbers must run from 0 without gaps, or the camera is passed to a number that no rig has.
  // With three rigs, 2 is followed by 0.
  const int next = idCamera + 1 < count ? idCamera + 1 : 0;
  const int mine = idCamera;
  // Disabling comes first so that a lone rig, which is its own successor, ends up enabled.
  for (HeadMovementMenu* rig : rigs)
    if (rig->idCamera == mine) rig->disable();
  for (HeadMovementMenu* rig : rigs)
    if (rig->idCamera == next) rig->enable();
}

void CameraManagerMenu::Describe(engine::Fields& f) {
  f.Field("cameras", cameras);
  f.Field("helicopterMenu", helicopterMenu);
  f.Field("firstPosition", firstPosition);
  f.Field("ctd", ctd);
  f.Method("change", &CameraManagerMenu::change);
  f.Method("Pause", &CameraManagerMenu::Pause);
  f.Method("Resume", &CameraManagerMenu::Resume);
}

void CameraManagerMenu::Start() {
  cameras.clear();
  for (HeadMovementMenu* rig : gameObject().GetComponentsInChildren<HeadMovementMenu>(true))
    cameras.push_back(rig);
  if (helicopterMenu) firstPosition = helicopterMenu->transform().Position();
  // The first change comes after 0.01 s, so a rig 0 that is already enabled passes the camera on
  // almost at once.
  InvokeRepeating("change", 0.01f, static_cast<float>(engine::Random::Range(6, 10)));
}

void CameraManagerMenu::Pause() {
  CancelInvoke("change");
  for (auto& rig : cameras)
    if (rig) rig->disable();
}

// Expects the rigs to have been disabled by Pause, since only rig 0 is touched here. The first
// delay is a full interval, which lets rig 0 keep the camera for a while.
void CameraManagerMenu::Resume() {
  CancelInvoke("change");
  for (auto& rig : cameras)
    if (rig && rig->idCamera == 0) rig->enable();
  InvokeRepeating("change", static_cast<float>(engine::Random::Range(6, 10)),
                  static_cast<float>(engine::Random::Range(6, 10)));
}

void CameraManagerMenu::change() {
  ++ctd;
  for (auto& rig : cameras)
    if (rig && rig->cameraEnable) {
      rig->changeCamera();
      // The rig just enabled may come later in this list; without the break it would be found
      // enabled and pass the camera on again.
      break;
    }
  if (ctd >= 15) {
    if (helicopterMenu) helicopterMenu->transform().SetPosition(firstPosition);
    ctd = 0;
  }
}

void AutoScreenPosition::Describe(engine::Fields& f) {
  f.Field("position", position);
  f.Field("currentCamera", currentCamera);
  f.Field("cameraReference", cameraReference);
  f.Method("initCamera", &AutoScreenPosition::initCamera);
}

void AutoScreenPosition::Start() {
  initCamera();
}

// The position is worked out once and does not follow the camera; call this again after the camera
// moves.
void AutoScreenPosition::initCamera() {
  if (!currentCamera) currentCamera = engine::GameObject::Find(cameraReference);
  auto* camera = currentCamera ? currentCamera->GetComponent<engine::Camera>() : nullptr;
  if (!camera) return;
  transform().SetPosition(camera->ViewportToWorldPoint(position));
}

}  // namespace game
