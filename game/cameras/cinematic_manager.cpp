/*
 * Plays a looping camera shot around a carrier object with the helicopter as its first child.
 * Start creates one mover each for helicopter, camera and carrier, and StartAnimation places the
 * carrier and, for a TakeOne location, has TakeOneSetup install the function that Update then
 * calls each running frame. The take clears `running` when the carrier's glide is done, and the
 * next Update starts it again.
 */
#include "game/cameras/cinematic_manager.h"

#include <cmath>

namespace game {

RC_REGISTER_COMPONENT(CinematicManager);

namespace {
constexpr float kGlide = 200;   // units along world z
constexpr float kTakeTime = 8;  // s of the glide
constexpr float kBob = 0.3f;    // units of the helicopter's bob
const engine::Vector3 kTakeOneCarrier{86.10511f, 434.30835f, -20.35027f};
const engine::Vector3 kTakeOneCamera{25.5f, -2, -0.3f};
const engine::Vector3 kTakeOneCameraAngles{20, -15, -8};
}  // namespace

void Location::Describe(engine::Fields& f) {
  f.Field("cameraPosition", cameraPosition);
  f.Field("initialPosition", initialPosition);
  f.Field("finalPosition", finalPosition);
  f.Field("animationType", animationType);
  f.Field("positionCurves", positionCurves);
  f.Field("rotationCurve", rotationCurve);
}

void CinematicManager::Describe(engine::Fields& f) {
  f.Field("mainObject", mainObject);
  f.Field("_helicopter", _helicopter);
  f.Field("menuCamera", menuCamera);
  f.Field("locations", locations);
  f.Field("locationIndex", locationIndex);
  f.Field("_deltaTime", _deltaTime);
  f.Field("running", running);
  f.Field("_mainStartPosition", _mainStartPosition);
  f.Field("_mainEndPosition", _mainEndPosition);
  f.Field("_camStartPosition", _camStartPosition);
  f.Field("_camEndPosition", _camEndPosition);
  f.Field("_heliOriginalYPos", _heliOriginalYPos);
  f.Method("StartAnimation", &CinematicManager::StartAnimation);
  f.Method("TakeOneSetup", &CinematicManager::TakeOneSetup);
}

// Listeners are called in the order they were added. One must not add another while being called,
// since the vector may reallocate during Update's walk over it.
void CinematicManager::AddAnimationListener(AnimationEventHandler handler) {
  listeners_.push_back(std::move(handler));
}

// The range is tested before the cast, because -1 as a size_t would become a huge index. The
// pointer holds until the list changes.
const Location* CinematicManager::Current() const {
  if (locationIndex < 0 || locationIndex >= static_cast<int>(locations.size())) return nullptr;
  return &locations[static_cast<std::size_t>(locationIndex)];
}

void CinematicManager::Start() {
  // Relies on child order: the first child is taken to be the helicopter.
  if (mainObject && mainObject->ChildCount() > 0) _helicopter = mainObject->GetChild(0);
  tools = std::make_shared<CinematicMethods1>(_helicopter.Get());
  toolsCam = std::make_shared<CinematicMethods1>(menuCamera.Get());
  toolsMain = std::make_shared<CinematicMethods1>(mainObject.Get());
  running = true;
  if (_helicopter) _heliOriginalYPos = _helicopter->Position().y;
  StartAnimation();
}

void CinematicManager::StartAnimation() {
  if (locations.empty()) {
    // Once: the shot retries every frame and would fill the log.
    if (!warnedEmpty_) engine::Log::Error("No location inserted");
    warnedEmpty_ = true;
    // With `running` off, Update tries again every frame, so a location added later starts playing
    // without another call.
    running = false;
    take_ = nullptr;
    return;
  }
  // A location index outside the list (the editor's -1) plays the first location.
  if (!Current()) locationIndex = 0;
  // Current() cannot be null here: the list is not empty and the index has just been made valid.
  const Location& location = *Current();
  if (mainObject && location.initialPosition)
    mainObject->SetPositionAndRotation(location.initialPosition->Position(),
                                       location.initialPosition->Rotation());
  _deltaTime = 0;
  running = true;
  if (location.animationType == AnimationType::TakeOne) TakeOneSetup();
}

// Puts carrier, camera and helicopter in the take's opening pose and records the start and end
// values that TakeOne moves between. Without all three objects nothing is set up.
void CinematicManager::TakeOneSetup() {
  if (!mainObject || !menuCamera || !_helicopter) return;
  // Replaces the pose StartAnimation has just taken from the location's initialPosition.
  mainObject->SetPositionAndRotation(kTakeOneCarrier, engine::Quat::Identity());
  menuCamera->SetParent(mainObject.Get(), false);
  menuCamera->SetLocalPosition(kTakeOneCamera);
  menuCamera->SetLocalEulerAngles(kTakeOneCameraAngles);
  _helicopter->SetLocalPosition({0, 0, 0});
  _helicopter->SetLocalRotation(engine::Quat::Identity());
  // Read after the helicopter is back at its local origin; earlier it would include the last
  // frame's bob, and the centre height would wander from loop to loop.
  _heliOriginalYPos = _helicopter->Position().y;
  _mainStartPosition = mainObject->Position();
  // An absolute world z, about -20.35 + 200 = 179.65.
  _mainEndPosition = _mainStartPosition.z + kGlide;
  _camStartPosition = menuCamera->LocalPosition();
  _camEndPosition = 3;
  take_ = [this] { TakeOne(); };
}

void CinematicManager::Update() {
  if (!running) {
    // This frame only resets the shot: no movement is made and no listener is called until the
    // next one.
    StartAnimation();  // the shot loops
    return;
  }
  if (_helicopter) {
    engine::Vector3 p = _helicopter->Position();
    // Computed from the stored height rather than the current one, so the bob stays within 0.3 of
    // it, with a period of about 6.3 s.
    p.y = _heliOriginalYPos + std::sin(engine::Time::Now()) * kBob;
    _helicopter->SetPosition(p);
  }
  _deltaTime += engine::Time::DeltaTime();
  // Runs after the clock has advanced, so the take sees this frame's time; listeners follow and
  // see the finished poses.
  if (take_) take_();
  for (const AnimationEventHandler& listener : listeners_)
    listener();
}

// One frame of the take: overlapping moves of the carrier, the camera and the helicopter, each
// with its own duration and all starting together.
void CinematicManager::TakeOne() {
  const Location* location = Current();
  if (!location || !toolsMain || !toolsCam || !tools) return;
  const float t = _deltaTime;
  // A location without curves uses the default curve. The conditional yields a temporary that the
  // const reference keeps alive until this function returns, so byCurve, which refers to it, must
  // not be kept beyond the call.
  const CinematicCurve& glide =
      location->positionCurves.empty() ? CinematicCurve{} : location->positionCurves.front().curve;
  const InterpolationMethod byCurve = [&glide](float x) { return glide.Evaluate(x); };
  toolsMain->GotoZ(kTakeTime, _mainStartPosition, _mainEndPosition, byCurve, CimPosition::World);
  toolsCam->RotateY(kTakeTime, 0, -92, Easing::Sinerp, CimPosition::Local);
  // This move and the guarded ones below are called until their flag is set or their time window
  // closes, whichever comes first. The window is longer than the move, here 6.1 s for 6 s, leaving
  // room for a frame that lands just after the end.
  if (t <= 6.1f && !toolsCam->rotationFlagZ)
    toolsCam->RotateZ(6, -8, 0, Easing::Sinerp, CimPosition::Local);
  if (t <= 4.1f && !toolsCam->rotationFlagX)
    toolsCam->RotateX(4, 45, 3, Easing::Sinerp, CimPosition::Local);
  if (t <= 7.1f && !toolsCam->positionFlagY)
    toolsCam->GotoY(7, {0, -2, 0}, 3, Easing::Sinerp, CimPosition::Local);
  if (t <= 6.1f && !toolsCam->positionFlagZ)
    toolsCam->GotoZ(6, {0, 0, -0.3f}, _camEndPosition, Easing::Sinerp, CimPosition::Local);
  // `tools` drives the helicopter, which turns from -35 degrees to 0 under the gliding carrier.
  if (t <= 7.1f && !tools->rotationFlagY)
    tools->RotateY(5.8f, -35, 0, Easing::Smoothstep, CimPosition::Local);
  // The carrier's glide, the longest move along with the camera's y turn, decides the end. The
  // same movers serve the next loop, so they are cleared here; a positionFlagZ still set would end
  // that loop on its first frame.
  if (toolsMain->positionFlagZ) {
    tools->Clear();
    toolsCam->Clear();
    toolsMain->Clear();
    running = false;
  }
}

}  // namespace game
