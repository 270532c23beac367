#include "tools/world_builder/main_scene.h"

#include "tools/world_builder/city.h"
#include "tools/world_builder/district.h"
#include "tools/world_builder/places.h"
#include "tools/world_builder/terrain.h"
#include "tools/world_builder/world_layout.h"

namespace worldbuilder {

namespace {

Json HelipadPaths(const Layout& l) {
  Json paths = Json::array();
  for (const Helipad& h : l.helipads)
    paths.push_back("Helipads/" + h.name);
  return paths;
}

Json Atmosphere() {
  Json sun = Empty("Sun", {0, 500, 0});
  sun["rotation"] = Json::array({48, -35, 0});
  AddComponent(
      sun, {{"type", "Light"}, {"kind", "Directional"}, {"color", "#fff1dc"}, {"intensity", 1.1}});
  Json settings = Empty("RenderSettings");
  AddComponent(settings, {{"type", "SceneRenderSettings"},
                          {"fog", true},
                          {"fogColor", "#bcd3e6"},
                          {"fogStartDistance", 1500},
                          {"fogEndDistance", 3200},
                          {"ambientLight", Json::array({0.42, 0.45, 0.52})},
                          {"skyColor", "#4d86d9"},
                          {"horizonColor", "#c4daee"}});
  return Json::array({sun, settings});
}

// Looks over the harbour heliport while the menu is shown; the flight's own camera rig draws
// over it.
Json MenuCamera(const Layout& l) {
  const V3 pad = l.helipads[0].position;
  Json camera = Empty("MenuCamera", {pad.x - 40, pad.y + 18, pad.z - 45});
  camera["rotation"] = Json::array({16, 42, 0});
  AddComponent(camera,
               {{"type", "Camera"}, {"fieldOfView", 55}, {"farClipPlane", 3500}, {"depth", -1}});
  return camera;
}

// The controls card F1 shows over the menu and the flight.
Json HelpCard() {
  Json help = Empty("HelpOverlay");
  AddComponent(help, {{"type", "HelpOverlay"}, {"panel", "HelpOverlay/Card"}});
  AddComponent(help, {{"type", "RectTransform"}});
  AddComponent(help, {{"type", "CanvasScaler"},
                      {"uiScaleMode", "ScaleWithScreenSize"},
                      {"referenceResolution", Json::array({1920, 1080})},
                      {"matchWidthOrHeight", 0.5}});
  AddComponent(help, {{"type", "Canvas"}, {"sortingOrder", 100}});
  Json card = {{"name", "Card"}, {"active", false}};
  AddComponent(card, {{"type", "RectTransform"},
                      {"anchorMin", Json::array({0.5, 0.5})},
                      {"anchorMax", Json::array({0.5, 0.5})},
                      {"sizeDelta", Json::array({1100, 760})}});
  AddComponent(card, {{"type", "Image"},
                      {"sprite", "ui/button"},
                      {"imageType", "Sliced"},
                      {"color", "#102233e6"}});
  Json text = {{"name", "Text"}};
  AddComponent(text, {{"type", "RectTransform"},
                      {"anchorMin", Json::array({0, 0})},
                      {"anchorMax", Json::array({1, 1})},
                      {"sizeDelta", Json::array({-80, -60})}});
  AddComponent(text, {{"type", "Text"},
                      {"font", "sans"},
                      {"fontSize", 40},
                      {"alignment", "UpperLeft"},
                      {"color", "#ffffff"},
                      {"raycastTarget", false},
                      {"text",
                       "CONTROLS\n"
                       "W / S or Up / Down     nose down / up (walk)\n"
                       "A / D or Left / Right  bank left / right\n"
                       "Z / X                  yaw left / right\n"
                       "Shift / Ctrl           throttle up / down\n"
                       "E                      board / leave\n"
                       "C                      cameras\n"
                       "Space                  jump (on foot)\n"
                       "Esc                    back / pause\n"
                       "F11                    full screen\n"
                       "Enter                  fly (menu)\n"
                       "F1                     this card"}});
  AddChild(card, std::move(text));
  AddChild(help, std::move(card));
  return help;
}

Json Controllers(const Layout& l) {
  Json missions = Empty("MissionController");
  AddComponent(
      missions,
      {
          {"type", "MissionController"},
          {"RescuePoints", PointPaths("RescuePoints", "RescuePoint", l.rescuePoints.size())},
          {"WaterPoints", PointPaths("WaterPoints", "WaterPoint", l.waterPoints.size())},
          {"HardPoints", PointPaths("HardPoints", "HardPoint", l.hardPoints.size())},
          {"Helipads", HelipadPaths(l)},
          {"hudCanvas", "template:hud"},
          {"camerasTemplate", "template:camera_rig"},
          {"CharacterToSpawn", "template:pilot"},
          {"PointToSpawnSecretHelicopter", "SecretSpot"},
          {"HelicopterLayer", 1 << 8},
          {"MissionObjects", "MissionObjects"},
          {"setaFather", "GuidanceArrow"},
          {"arrowInGameImg", "GuidanceArrow/ArrowInGame"},
          {"arrowInGameMat", Json::array({"world_arrow", "world_arrow_helipad"})},
          {"GlassMat", "cockpit_glass"},
          {"menuController", "MenuCanvas"},
      });
  AddComponent(missions, {{"type", "AudioSource"}, {"playOnAwake", false}});
  Json menu = Empty("MenuCanvas");
  AddComponent(menu, {{"type", "MenuController"},
                      {"missionController", "MissionController"},
                      {"TrueFlyHeli", Json::array({"template:belli47", "template:me24"})}});
  // Until the full menu exists the menu canvas offers free flight: a title, a Fly button and
  // Enter. It hides with the menu when a flight starts and comes back with it.
  AddComponent(menu, {{"type", "QuickStart"}});
  AddComponent(menu, {{"type", "RectTransform"}});
  AddComponent(menu, {{"type", "CanvasScaler"},
                      {"uiScaleMode", "ScaleWithScreenSize"},
                      {"referenceResolution", Json::array({1920, 1080})},
                      {"matchWidthOrHeight", 0.5}});
  AddComponent(menu, {{"type", "Canvas"}, {"sortingOrder", 5}});
  auto label = [](const char* name, const char* text, float y, float size, const char* font) {
    Json o = {{"name", name}};
    AddComponent(o, {{"type", "RectTransform"},
                     {"anchorMin", Json::array({0.5, 0.5})},
                     {"anchorMax", Json::array({0.5, 0.5})},
                     {"anchoredPosition", Json::array({0, y})},
                     {"sizeDelta", Json::array({1400, size * 1.3})}});
    AddComponent(o, {{"type", "Text"},
                     {"text", text},
                     {"font", font},
                     {"fontSize", size},
                     {"alignment", "MiddleCenter"},
                     {"color", "#ffffff"},
                     {"raycastTarget", false}});
    return o;
  };
  AddChild(menu, label("Title", "ROTORCITY", 330, 120, "sans_bold"));
  AddChild(menu, label("Hint", "Enter or Fly: free flight   |   F1: controls", -430, 40, "sans"));
  Json fly = {{"name", "Fly"}};
  AddComponent(fly, {{"type", "RectTransform"},
                     {"anchorMin", Json::array({0.5, 0.5})},
                     {"anchorMax", Json::array({0.5, 0.5})},
                     {"anchoredPosition", Json::array({0, -300})},
                     {"sizeDelta", Json::array({360, 110})}});
  AddComponent(
      fly,
      {{"type", "Image"}, {"sprite", "ui/button"}, {"imageType", "Sliced"}, {"color", "#e8772e"}});
  AddComponent(
      fly, {{"type", "Button"},
            {"onClick",
             Json::array(
                 {{{"target", "MenuCanvas"}, {"component", "QuickStart"}, {"method", "Fly"}}})}});
  Json flyText = label("Label", "FLY", 0, 64, "sans_bold");
  flyText["components"][0]["sizeDelta"] = Json::array({360, 90});
  AddChild(fly, std::move(flyText));
  AddChild(menu, std::move(fly));
  Json creator = Empty("MissionCreator");
  AddComponent(creator, {{"type", "MissionCreator"},
                         {"helipoints", HelipadPaths(l)},
                         {"hospitalHelipad", "Helipads/" + l.helipads[l.hospitalHelipad].name}});
  Json game = Empty("GameController");
  AddComponent(game, {{"type", "GameController"}, {"currentState", "MAINMENU"}});

  // The guidance arrow, hidden until an objective is placed; mission props gather under
  // MissionObjects.
  Json arrow = Empty("GuidanceArrow", {0, 60, 0});
  arrow["active"] = false;
  Json arrowShape = Shape("ArrowInGame", "Cone", {0, 0, 0}, {2, 4, 2}, "world_arrow");
  arrowShape["rotation"] = Json::array({90, 0, 0});
  AddChild(arrow, std::move(arrowShape));
  return Json::array({missions, menu, creator, game, arrow, Empty("MissionObjects"), HelpCard()});
}

}  // namespace

WorldFiles BuildMainScene(std::uint64_t seed) {
  engine::RandomGenerator random(seed);
  const Layout layout = PlanLayout(random);
  std::vector<District> districts;
  for (const char* name : {"sea", "land", "island", "harbour", "downtown", "suburbs", "hospital",
                           "lighthouse", "helipads"})
    districts.emplace_back(name);
  auto district = [&](const char* name) -> District& {
    for (District& d : districts)
      if (d.Name() == name) return d;
    return districts.front();
  };
  BuildSea(layout, district("sea"));
  BuildTerrain(layout, random, district("land"));
  BuildIsland(layout, random, district("island"));
  BuildHarbour(layout, random, district("harbour"));
  BuildDowntown(layout, random, district("downtown"));
  BuildSuburbs(layout, random, district("suburbs"));
  BuildHospital(layout, district("hospital"));
  BuildLighthouse(layout, district("lighthouse"));

  Json objects = Json::array();
  for (Json& o : Atmosphere())
    objects.push_back(std::move(o));
  for (Json& o : Controllers(layout))
    objects.push_back(std::move(o));
  objects.push_back(MenuCamera(layout));
  objects.push_back(BuildHelipads(layout, district("helipads")));
  objects.push_back(BuildSecretSpot(layout, district("helipads")));
  objects.push_back(BuildPointList("RescuePoints", "RescuePoint", layout.rescuePoints));
  objects.push_back(BuildPointList("WaterPoints", "WaterPoint", layout.waterPoints));
  objects.push_back(BuildPointList("HardPoints", "HardPoint", layout.hardPoints));

  WorldFiles files;
  Json world = Empty("World");
  for (const District& d : districts) {
    AddChild(world, d.SceneObject());
    files.meshes.emplace_back(d.MeshName(), d.MeshFile());
  }
  objects.push_back(std::move(world));
  files.scene = {{"objects", objects}};
  return files;
}

}  // namespace worldbuilder
