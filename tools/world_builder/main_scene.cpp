/*
 * Turns a seed into the main scene's JSON and one mesh file per district. BuildMainScene plans a
 * Layout first, then lets the world builders work on named districts while helpers here assemble
 * the sky, controllers and panels as JSON objects. Objects refer to each other by path strings and
 * "template:" names, so renaming an object means changing the paths that name it, here and in the
 * menu code. Districts are turned into scene objects and meshes at the end, after the builders
 * that receive them have run.
 */
#include "tools/world_builder/main_scene.h"

#include "tools/world_builder/city.h"
#include "tools/world_builder/district.h"
#include "tools/world_builder/menu_canvas.h"
#include "tools/world_builder/places.h"
#include "tools/world_builder/terrain.h"
#include "tools/world_builder/world_layout.h"

namespace worldbuilder {

namespace {

// The paths keep the order of l.helipads. MissionController and MissionCreator both get this list,
// so an index means the same pad in both.
Json HelipadPaths(const Layout& l) {
  Json paths = Json::array();
  for (const Helipad& h : l.helipads)
    paths.push_back("Helipads/" + h.name);
  return paths;
}

// Returns separate root objects rather than one parent; BuildMainScene appends each of them to the
// scene's object list.
Json Atmosphere() {
  Json sun = Empty("Sun", {0, 500, 0});
  sun["rotation"] = Json::array({48, -35, 0});
  AddComponent(
      sun, {{"type", "Light"}, {"kind", "Directional"}, {"color", "#fff1dc"}, {"intensity", 1.1}});
  Json settings = Empty("RenderSettings");
  // The fog colour is close to horizonColor, so distant ground fades towards the sky instead of
  // ending in a hard edge.
  AddComponent(settings, {{"type", "SceneRenderSettings"},
                          {"fog", true},
                          {"fogColor", "#bcd3e6"},
                          {"fogStartDistance", 1500},
                          {"fogEndDistance", 3200},
                          {"ambientLight", Json::array({0.42, 0.45, 0.52})},
                          {"skyColor", "#4d86d9"},
                          {"horizonColor", "#c4daee"}});
  // The view distance (far clipping and fog) follows the device's quality level.
  Json view = Empty("CameraFarController");
  AddComponent(view, {{"type", "CameraFarController"}});
  // The sun's glare, a baked picture kept on the sun from wherever the camera is.
  Json glare = Empty("SunFlare");
  AddComponent(glare,
               {{"type", "LensFlare"}, {"flare", "sun"}, {"color", "#fff4e2"}, {"size", 0.55}});
  AddComponent(glare, {{"type", "SunFlare"}, {"picture", "fx/sun_flare.png"}});
  return Json::array({sun, settings, view, glare});
}

// The controls card F1 shows over the menu and the flight. Its two columns are written by
// HelpOverlay from the player's bindings; one row per line keeps keys and actions level.
Json HelpCard() {
  // The component sits on the active root and reaches the hidden card by path. The names Card,
  // Keys and Actions below must stay as these paths spell them.
  Json help = Empty("HelpOverlay");
  AddComponent(help, {{"type", "HelpOverlay"},
                      {"panel", "HelpOverlay/Card"},
                      {"keysText", "HelpOverlay/Card/Keys"},
                      {"actionsText", "HelpOverlay/Card/Actions"}});
  AddComponent(help, {{"type", "RectTransform"}});
  AddComponent(help, {{"type", "CanvasScaler"},
                      {"uiScaleMode", "ScaleWithScreenSize"},
                      {"referenceResolution", Json::array({1920, 1080})},
                      {"matchWidthOrHeight", 0.5}});
  // Order 100 is above the menu canvas (5) and the settings canvas (20), so the card covers both.
  AddComponent(help, {{"type", "Canvas"}, {"sortingOrder", 100}});
  Json card = {{"name", "Card"}, {"active", false}};
  // Both anchors are the same point, the middle of the screen, so sizeDelta is the card's real
  // size, 1500 by 800 on the 1920x1080 reference.
  AddComponent(card, {{"type", "RectTransform"},
                      {"anchorMin", Json::array({0.5, 0.5})},
                      {"anchorMax", Json::array({0.5, 0.5})},
                      {"sizeDelta", Json::array({1500, 800})}});
  AddComponent(card, {{"type", "Image"},
                      {"sprite", "ui/button"},
                      {"imageType", "Sliced"},
                      {"color", "#102233e6"}});
  // Places a text block by fractions of the card. With sizeDelta zero the rectangle is exactly the
  // span between the anchors: Keys, from 0.04 to 0.50 of 1500, runs from 60 to 750.
  auto column = [](const char* name, Json anchorMin, Json anchorMax, float size, const char* color,
                   const char* text) {
    Json o = {{"name", name}};
    AddComponent(o, {{"type", "RectTransform"},
                     {"anchorMin", std::move(anchorMin)},
                     {"anchorMax", std::move(anchorMax)},
                     {"sizeDelta", Json::array({0, 0})}});
    AddComponent(o, {{"type", "Text"},
                     {"font", "sans"},
                     {"fontSize", size},
                     {"lineSpacing", 1.3},
                     {"alignment", "UpperLeft"},
                     {"color", color},
                     {"raycastTarget", false},
                     {"text", text}});
    return o;
  };
  AddChild(card, column("Title", Json::array({0.04, 0.87}), Json::array({0.96, 0.96}), 52,
                        "#ffffff", "CONTROLS"));
  // Keys and Actions share their vertical anchors, font size and line spacing. Changing one of
  // these on one side only would shift its lines against the other's.
  AddChild(card,
           column("Keys", Json::array({0.04, 0.04}), Json::array({0.50, 0.84}), 38, "#ffd75e", ""));
  AddChild(card, column("Actions", Json::array({0.52, 0.04}), Json::array({0.97, 0.84}), 38,
                        "#ffffff", ""));
  AddChild(help, std::move(card));
  return help;
}

// The guidance arrow, shown while a flight runs. It sits far above the world (beyond every
// flight camera's far plane) with its own camera, which draws it over the top of the screen:
// the arrow's world yaw is its bearing relative to the helicopter's heading, so "up the
// screen" is straight ahead.
Json GuidanceArrow() {
  Json arrow = Empty("GuidanceArrow", {0, 20000, 0});
  // Starts hidden. MissionController gets this object's path as setaFather, and its children as
  // separate paths.
  arrow["active"] = false;
  // Seen from above and behind, so the flat arrow reads as a direction on the screen.
  Json view = Empty("ArrowView", {0, 8.5, -5.2});
  // Pitched down 58 degrees from 8.5 up and 5.2 back, the view meets the arrow's plane about 5.3
  // ahead, almost exactly at the arrow's origin. Move the position and the angle together, or the
  // arrow leaves the middle of its view.
  view["rotation"] = Json::array({58, 0, 0});
  // Clearing only depth keeps the picture already drawn behind the arrow. The rectangle is centred
  // across the screen (0.42 + 0.16 / 2 = 0.5) and ends at 0.76 + 0.22 = 0.98 of its height. The
  // arrow is about 10 away, well inside the clip range of 1 to 40.
  AddComponent(view, {{"type", "Camera"},
                      {"fieldOfView", 40},
                      {"nearClipPlane", 1},
                      {"farClipPlane", 40},
                      {"depth", 5},
                      {"clearFlags", "Depth"},
                      {"rect", Json::array({0.42, 0.76, 0.16, 0.22})}});
  AddChild(arrow, std::move(view));
  Json pointer = Empty("Arrow");
  AddComponent(pointer, {{"type", "SetaPointToMission"}, {"arrowView", "GuidanceArrow/ArrowView"}});
  // The head takes the arrow's colour (objective or helipad); the shaft stays white.
  Json picture = Empty("ArrowInGame");
  // The quarter turn below lays the cone along the pointer's z axis. Scale applies before
  // rotation, so 2.4 becomes the head's length and 0.6 its thickness.
  Json head = Shape("Head", "Cone", {0, 0, 1.3}, {2.6, 2.4, 0.6}, "world_arrow");
  head["rotation"] = Json::array({90, 0, 0});
  AddChild(picture, std::move(head));
  AddChild(picture, Shape("Shaft", "Cube", {0, 0, -0.9}, {1, 0.35, 2.6}, "world_helipad_mark"));
  AddChild(pointer, std::move(picture));
  AddChild(arrow, std::move(pointer));
  return arrow;
}

// The mission message panel, the revive offer, the menu's quit confirmation and the back key.
Json MissionPanels() {
  // These three are template references. The names given here are what the other objects' paths
  // look for, such as MissionCanvas, RevivePanel and QuitConfirm.
  Json mission = {{"template", "mission_canvas"}, {"name", "MissionCanvas"}};
  Json revive = {{"template", "revive_panel"}, {"name", "RevivePanel"}};
  Json quit = {{"template", "quit_confirm"}, {"name", "QuitConfirm"}};
  Json back = Empty("DeviceBackButton");
  // The paths reach objects from three places: the panel of BuildMenuSettings, the template
  // objects above and the controller made in Controllers.
  AddComponent(back, {{"type", "DeviceBackButton"},
                      {"ConfigPanel", "MenuSettings/Panel"},
                      {"CloseGameScreen", "QuitConfirm"},
                      {"DescriptionMenu", "MissionCanvas"},
                      {"missionController", "MissionController"}});
  return Json::array({mission, revive, quit, back});
}

Json Controllers(const Layout& l) {
  Json missions = Empty("MissionController");
  // The point paths are counted from the same layout vectors that BuildMainScene passes to
  // BuildPointList, so each path has its object. HelicopterLayer is a mask with bit 8 set, written
  // as 256, not the number 8.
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
          {"arrowInGameImg", "GuidanceArrow/Arrow/ArrowInGame"},
          {"arrowInGameMat", Json::array({"world_arrow", "world_arrow_helipad"})},
          {"GlassMat", "cockpit_glass"},
          {"menuController", "MenuCanvas"},
          {"setaPointToMission", "GuidanceArrow/Arrow"},
          {"MissionCanvas", "MissionCanvas"},
          {"revivePanel", "RevivePanel"},
          {"SoundEffects", Json::array({"chime", "win"})},
          {"empty", "template:objective_empty"},
          {"signobject", "template:sign_object"},
          {"helipadSign", "template:helipad_sign"},
          {"SignComum", "template:sign_comum"},
          {"GeoSign", "template:geo_sign"},
          {"LargeCubeSign", "template:large_cube_sign"},
      });
  AddComponent(missions, {{"type", "AudioSource"}, {"playOnAwake", false}});
  Json creator = Empty("MissionCreator");
  // hospitalHelipad is an index into l.helipads and is used unchecked, so the layout must hold at
  // least one pad and a valid index.
  AddComponent(creator, {{"type", "MissionCreator"},
                         {"helipoints", HelipadPaths(l)},
                         {"hospitalHelipad", "Helipads/" + l.helipads[l.hospitalHelipad].name}});
  Json game = Empty("GameController");
  AddComponent(game, {{"type", "GameController"}, {"currentState", "MAINMENU"}});

  // Mission props gather under MissionObjects.
  return Json::array({missions, BuildMenuCanvas(MenuCatalogue()), BuildMenuSettings(), creator,
                      game, GuidanceArrow(), Empty("MissionObjects"), HelpCard()});
}

}  // namespace

WorldFiles BuildMainScene(std::uint64_t seed) {
  // PlanLayout and the builders that take random share this one generator. A builder that draws
  // more numbers, or runs earlier, can shift what the later ones get and so change the world of an
  // existing seed.
  engine::RandomGenerator random(seed);
  const Layout layout = PlanLayout(random);
  std::vector<District> districts;
  // The order here is the order of the World children and of the mesh files. Add districts only in
  // this loop: a later emplace_back could move the vector's elements and invalidate references
  // handed out by district().
  for (const char* name : {"sea", "land", "island", "harbour", "downtown", "suburbs", "hospital",
                           "lighthouse", "helipads"})
    districts.emplace_back(name);
  auto district = [&](const char* name) -> District& {
    for (District& d : districts)
      if (d.Name() == name) return d;
    // A name that is not in the list gives the first district, sea, without an error, so names
    // passed below must match the list exactly.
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
  // The loop keeps the returned temporary alive until it ends, so its elements can be moved out
  // instead of copied.
  for (Json& o : Atmosphere())
    objects.push_back(std::move(o));
  for (Json& o : Controllers(layout))
    objects.push_back(std::move(o));
  for (Json& o : MissionPanels())
    objects.push_back(std::move(o));
  objects.push_back(BuildShowroom());
  objects.push_back(BuildMenuCameras());
  // These three builders also receive the helipads district, so they must run before the loop
  // below reads the districts.
  objects.push_back(BuildHelipads(layout, district("helipads")));
  objects.push_back(BuildSecretSpot(layout, district("helipads")));
  objects.push_back(BuildLandingTraffic(layout, district("helipads")));
  // The group and item names must equal those given to PointPaths in Controllers, or the mission
  // controller's paths would lead nowhere.
  objects.push_back(BuildPointList("RescuePoints", "RescuePoint", layout.rescuePoints));
  objects.push_back(BuildPointList("WaterPoints", "WaterPoint", layout.waterPoints));
  objects.push_back(BuildPointList("HardPoints", "HardPoint", layout.hardPoints));

  WorldFiles files;
  Json world = Empty("World");
  // Each district gives a scene object and a mesh under its own mesh name, whether or not a
  // builder put anything in it.
  for (const District& d : districts) {
    AddChild(world, d.SceneObject());
    files.meshes.emplace_back(d.MeshName(), d.MeshFile());
  }
  objects.push_back(std::move(world));
  files.scene = {{"objects", objects}};
  return files;
}

}  // namespace worldbuilder
