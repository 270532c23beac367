#include "game/menu/helicopter_menu_generator.h"

#include "engine/physics/physics.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "game/flight/joystick_manche.h"
#include "game/flight/rotor_manager.h"
#include "game/flight/rotor_script.h"
#include "game/menu/extensions_search.h"
#include "game/menu/rotate_node.h"

namespace game {

RC_REGISTER_COMPONENT(HelicopterMenuGenerator);

namespace {

// The components a display copy must not run, by type name: flight, damage, engine sound and
// effects, demo camera switching, shadows and physics.
constexpr const char* kFlightParts[] = {
    "ExhaustGasses", "ChopperController", "CameraSwitcerForDemoScene",
    "ChopperHealth", "Helicopter",        "ShadowManager",
    "BoxCollider",   "Rigidbody"};

constexpr float kDisplayDiscAlpha = 0.22f;

void RemoveAll(engine::GameObject& object, const char* typeName) {
  while (engine::Component* c = object.GetComponent(typeName))
    engine::DestroyImmediate(c);
}

engine::GameObject* SearchEither(engine::GameObject* root, const char* name, const char* other) {
  engine::GameObject* found = Extensions::Search(root, name);
  return found ? found : Extensions::Search(root, other);
}

// The rotor part goes under its rotor, which turns about its own up axis (the axis the flight
// model turns it about too).
void Spin(engine::GameObject* rotor, engine::GameObject* part, float degreesPerSecond) {
  if (!rotor || !part) return;
  part->transform().SetParent(&rotor->transform(), true);
  auto* spinner = rotor->AddComponent<RotateNode>();
  spinner->axisSpeed = {0, degreesPerSecond, 0};
}

}  // namespace

float MenuRotorSpin(const engine::GameObject& helicopter) {
  return helicopter.Name() == "ufo" ? -150.0f : 1350.0f;
}

void HelicopterMenuGenerator::Describe(engine::Fields& f) {
  f.Field("heli", heli);
}

void HelicopterMenuGenerator::Start() {
  if (heli) ProcessHelicopter(heli.Get());
}

void HelicopterMenuGenerator::ProcessHelicopter(engine::GameObject* helicopter) {
  if (!helicopter) return;
  for (const char* part : kFlightParts)
    RemoveAll(*helicopter, part);
  for (auto* stick : helicopter->GetComponentsInChildren<JoystickManche>(true))
    stick->SetEnabled(false);

  std::vector<engine::GameObject*> throttles;
  for (engine::Transform* child : helicopter->transform().Children())
    if (child->gameObject().Name() == "ThrottleController")
      throttles.push_back(&child->gameObject());
  for (engine::GameObject* t : throttles)
    engine::DestroyImmediate(t);

  std::vector<engine::Component*> triggers;
  for (engine::Transform* t : helicopter->GetComponentsInChildren<engine::Transform>(true))
    if (engine::Component* c = t->gameObject().GetComponent("RotorTRigger")) triggers.push_back(c);
  for (engine::Component* c : triggers) {
    c->SetEnabled(false);
    engine::DestroyImmediate(c);
  }

  for (RotorManager* rotor : helicopter->GetComponentsInChildren<RotorManager>(true)) {
    rotor->SetEnabled(false);
    rotor->CancelInvoke("updatePas");
    engine::DestroyImmediate(rotor);
    engine::Log::Info("apagando rotor");
  }

  for (RotorScript* blades : helicopter->GetComponentsInChildren<RotorScript>(true)) {
    if (blades->fast) blades->fast->SetEnabled(true);
    if (blades->slow) blades->slow->SetEnabled(false);
    // The display's own copies, so the flown helicopters keep their blade colours. A light
    // veil: at half alpha the dark disc hid most of the model behind it.
    SetMaterialsAlpha(blades->fast.Get(), RotorScript::propertyName, kDisplayDiscAlpha);
    // Its start would set the flight's alphas again; the display needs nothing more from it.
    blades->SetEnabled(false);
  }

  for (engine::Light* light : helicopter->GetComponentsInChildren<engine::Light>(true)) {
    light->range = 3;
    light->SetEnabled(false);
  }

  engine::GameObject* mainRotor = Extensions::Search(helicopter, "MainRotor");
  engine::GameObject* tailRotor = Extensions::Search(helicopter, "TailRotor");
  engine::GameObject* front = SearchEither(helicopter, "FrontRotor", "RotorFront");
  engine::GameObject* back = SearchEither(helicopter, "BackRotor", "RotorBack");
  const float spin = MenuRotorSpin(*helicopter);
  Spin(mainRotor, front, spin);
  Spin(tailRotor, back, spin);
}

}  // namespace game
