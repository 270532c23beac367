// The menu's showroom: a deck high over the bay where the chosen helicopter turns slowly, and
// three camera rigs around it that take turns filming it.
#include <cmath>
#include <numbers>

#include "tools/world_builder/menu_canvas.h"

namespace worldbuilder {
namespace {

// Where the showcase shot's carrier starts, so the deck and the shot share one place.
constexpr V3 kShowroom{86.1, 434.31, -20.35};

Json Part(const std::string& name, const std::string& mesh, const V3& position, const V3& size,
          const std::string& color) {
  Json o = Empty(name, position);
  o["scale"] = Vec(size);
  AddComponent(o, {{"type", "MeshFilter"}, {"mesh", mesh}});
  AddComponent(o, {{"type", "MeshRenderer"},
                   {"materials", Json::array({{{"shader", "Standard"}, {"_Color", color}}})}});
  return o;
}

// Euler angles (pitch, yaw) that point an object's forward axis from `from` to `to`.
Json LookAngles(const V3& from, const V3& to) {
  const double dx = to.x - from.x, dy = to.y - from.y, dz = to.z - from.z;
  const double yaw = std::atan2(dx, dz) * 180 / std::numbers::pi;
  const double pitch = -std::atan2(dy, std::hypot(dx, dz)) * 180 / std::numbers::pi;
  return Json::array({Round(pitch), Round(yaw), 0});
}

}  // namespace

Json BuildShowroom() {
  Json turntable = Empty("HelicopterMenu", kShowroom);
  AddComponent(turntable, {{"type", "HelicopterMenuScript"},
                           {"cubeHelicopter", "HelicopterMenu/Carrier/Pivot"}});
  AddChild(turntable, Part("Deck", "Cylinder", {0, -0.3, 0}, {17, 0.6, 17}, "#27313d"));
  AddChild(turntable, Part("DeckRim", "Cylinder", {0, -0.32, 0}, {17.6, 0.5, 17.6}, "#f28c28"));
  AddChild(turntable, Part("DeckInner", "Cylinder", {0, -0.02, 0}, {11, 0.05, 11}, "#3a4756"));
  Json carrier = Empty("Carrier");
  AddComponent(carrier, {{"type", "Cinematics"},
                         {"main", "HelicopterMenu/Carrier"},
                         {"gameCamera", "MenuCameras/Rig0/MenuCamera"}});
  // The fly-by showcase, switched on from the menu in place of the drifting cameras.
  AddComponent(carrier, {{"type", "CinematicManager"},
                         {"enabled", false},
                         {"mainObject", "HelicopterMenu/Carrier"},
                         {"menuCamera", "MenuCameras/Rig0/MenuCamera"},
                         {"locationIndex", 0},
                         {"locations", Json::array({{{"initialPosition", "HelicopterMenu"},
                                                     {"animationType", "TakeOne"}}})}});
  Json pivot = Empty("Pivot");
  AddComponent(pivot, {{"type", "RotateNode"}, {"axisSpeed", Json::array({0, 9, 0})}});
  AddChild(carrier, std::move(pivot));
  AddChild(turntable, std::move(carrier));
  Json sound = Empty("MenuSound", {0, 2, 0});
  AddComponent(sound, {{"type", "AudioSource"},
                       {"clip", "rotor"},
                       {"loop", true},
                       {"playOnAwake", false},
                       {"volume", 0.18},
                       {"spatialBlend", 0}});
  // Where the menu camera looks, so the sound sits with what the player sees.
  AddComponent(sound, {{"type", "AutoScreenPosition"},
                       {"position", Json::array({0.5, 0.5, 12})},
                       {"cameraReference", "MenuCamera"}});
  AddChild(turntable, std::move(sound));
  return turntable;
}

Json BuildMenuCameras() {
  Json manager = Empty("MenuCameras", kShowroom);
  AddComponent(manager, {{"type", "CameraManagerMenu"}, {"helicopterMenu", "HelicopterMenu"}});
  struct RigPlace {
    V3 offset;  // from the deck's centre
    V3 aim;     // the point looked at, from the deck's centre
  };
  // Front three-quarter, low side, high rear: the helicopter sits right of the menu's list.
  const RigPlace places[] = {{{-12, 4.2, 17.5}, {-2.2, 0.4, 0}},
                             {{17, 2.4, 5}, {0, 0.9, -2.6}},
                             {{-9.5, 7.5, -11}, {-0.5, 0.2, 2.0}}};
  for (int i = 0; i < 3; ++i) {
    Json rig = Empty("Rig" + std::to_string(i), places[i].offset);
    rig["rotation"] = LookAngles(places[i].offset, places[i].aim);
    AddComponent(rig, {{"type", "HeadMovementMenu"}, {"idCamera", i}});
    if (i == 0) {
      Json camera = Empty("MenuCamera");
      AddComponent(camera, {{"type", "Camera"},
                            {"fieldOfView", 50},
                            {"nearClipPlane", 0.3},
                            {"farClipPlane", 3500},
                            {"depth", -1}});
      AddComponent(camera, {{"type", "GameCameraMenu"}});
      AddChild(rig, std::move(camera));
    }
    AddChild(manager, std::move(rig));
  }
  return manager;
}

}  // namespace worldbuilder
