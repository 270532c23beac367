// The settings panel over the menu: a card in the middle of the screen, closed by its button or
// the back key.
#include "tools/world_builder/menu_canvas.h"

namespace worldbuilder {

Json BuildMenuSettings() {
  Json root = Empty("MenuSettings");
  AddComponent(root, {{"type", "ConfigPanel"}, {"panel", "MenuSettings/Panel"}});
  AddComponent(root, {{"type", "RectTransform"}});
  AddComponent(root, {{"type", "CanvasScaler"},
                      {"uiScaleMode", "ScaleWithScreenSize"},
                      {"referenceResolution", Json::array({1920, 1080})},
                      {"matchWidthOrHeight", 0.5}});
  AddComponent(root, {{"type", "Canvas"}, {"sortingOrder", 20}});
  Json panel = {{"name", "Panel"}, {"active", false}};
  AddComponent(panel, {{"type", "RectTransform"},
                       {"anchorMin", Json::array({0, 0})},
                       {"anchorMax", Json::array({1, 1})},
                       {"sizeDelta", Json::array({0, 0})}});
  AddComponent(panel, {{"type", "Image"}, {"color", "#000000a0"}});
  AddChild(root, std::move(panel));
  return root;
}

}  // namespace worldbuilder
