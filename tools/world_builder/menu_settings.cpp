// The settings panel over the menu: the flight and sound settings on the left, the keys and
// gamepad buttons of the flight actions on the right.
#include <string>

#include "tools/world_builder/menu_canvas.h"

namespace worldbuilder {
namespace {

// The menu's settings button and the back key's component in the main scene use this name too, so
// a change must reach them.
constexpr const char* kRoot = "MenuSettings";
// Must match the nesting built in BuildMenuSettings: the root, then Panel, then Card.
constexpr const char* kCard = "MenuSettings/Panel/Card";
// Sizes the label table as well as the rows and path lists. Raising it without adding a label
// would leave a null entry, and a std::string cannot be made from that.
constexpr int kBindingRows = 10;
// The position in this table is the row number, the argument of RebindKey and RebindPad and the
// index in keyLabels and padLabels. Reordering it changes which action a caption stands for.
const char* const kBindingLabels[kBindingRows] = {
    "NOSE DOWN", "NOSE UP",     "BANK LEFT",     "BANK RIGHT",    "YAW LEFT",
    "YAW RIGHT", "THROTTLE UP", "THROTTLE DOWN", "BOARD / LEAVE", "CAMERAS"};

Json Pair(double a, double b) {
  return Json::array({a, b});
}

// Uses one anchor for both corners, so size is the real size. The anchor is needed twice and is
// therefore copied, while the other values are moved.
Json Box(const std::string& name, Json anchor, Json pivot, Json position, Json size) {
  Json o = {{"name", name}};
  AddComponent(o, {{"type", "RectTransform"},
                   {"anchorMin", anchor},
                   {"anchorMax", anchor},
                   {"pivot", std::move(pivot)},
                   {"anchoredPosition", std::move(position)},
                   {"sizeDelta", std::move(size)}});
  return o;
}

void Look(Json& o, const std::string& color, bool hits = true) {
  AddComponent(o, {{"type", "Image"},
                   {"sprite", "ui/button"},
                   {"imageType", "Sliced"},
                   {"color", color},
                   {"raycastTarget", hits}});
}

// Fills its parent, less 24 in width, so text keeps off the edges. Callers here name the object
// "Label", and the path helpers end in that name.
Json Label(const std::string& name, const std::string& text, double size, const char* align,
           const std::string& color = "#ffffff") {
  Json o = {{"name", name}};
  AddComponent(o, {{"type", "RectTransform"},
                   {"anchorMin", Pair(0, 0)},
                   {"anchorMax", Pair(1, 1)},
                   {"sizeDelta", Pair(-24, 0)}});
  AddComponent(o, {{"type", "Text"},
                   {"text", text},
                   {"font", "sans_bold"},
                   {"fontSize", size},
                   {"alignment", align},
                   {"color", color},
                   {"raycastTarget", false}});
  return o;
}

// Calls from this panel go to its own ConfigPanel. Only a null argument is left out, so the 0 of
// the first binding row is still written.
Json Call(const std::string& method, const Json& arg = nullptr) {
  Json call = {{"target", kRoot}, {"component", "ConfigPanel"}, {"method", method}};
  if (!arg.is_null()) call["arg"] = arg;
  return call;
}

// A button with a text on it, calling the panel.
Json TextButton(const std::string& name, Json position, Json size, const std::string& text,
                Json call, const std::string& color = "#24364ce6") {
  // Hung from the parent's top left corner, so y values are negative further down.
  Json b = Box(name, Pair(0, 1), Pair(0, 1), std::move(position), std::move(size));
  Look(b, color);
  AddComponent(b, {{"type", "Button"}, {"onClick", Json::array({std::move(call)})}});
  AddChild(b, Label("Label", text, 30, "MiddleCenter"));
  return b;
}

// One setting: its name, then either one button showing the value (a switch) or the value
// between a less and a more button.
Json SettingRow(const std::string& name, const std::string& caption, double y,
                const std::string& method, bool stepper) {
  // Both forms contain Value/Label, which lets LeftPath work without knowing the kind of row. The
  // stepper's parts run 400 to 474, 482 to 692 and 700 to 774; the switch is one button over the
  // same 400 to 774.
  Json row = Box(name, Pair(0, 1), Pair(0, 1), Pair(0, y), Pair(780, 74));
  Json text = Box("Caption", Pair(0, 0.5), Pair(0, 0.5), Pair(0, 0), Pair(380, 74));
  AddChild(text, Label("Label", caption, 32, "MiddleLeft", "#cfe2f5"));
  AddChild(row, std::move(text));
  if (stepper) {
    // Less and More call the same method with -1 and 1, so one method serves both directions.
    AddChild(row, TextButton("Less", Pair(400, 0), Pair(74, 74), "<", Call(method, -1)));
    Json value = Box("Value", Pair(0, 1), Pair(0, 1), Pair(482, 0), Pair(210, 74));
    Look(value, "#0b1624e6", false);
    AddChild(value, Label("Label", "", 32, "MiddleCenter"));
    AddChild(row, std::move(value));
    AddChild(row, TextButton("More", Pair(700, 0), Pair(74, 74), ">", Call(method, 1)));
  } else {
    AddChild(row, TextButton("Value", Pair(400, 0), Pair(374, 74), "", Call(method), "#2d6cc0e6"));
  }
  return row;
}

// LeftPath("Quality") gives MenuSettings/Panel/Card/Left/Quality/Value/Label, the text that shows
// the setting's value.
std::string LeftPath(const std::string& row) {
  return std::string(kCard) + "/Left/" + row + "/Value/Label";
}

Json LeftColumn() {
  Json left = Box("Left", Pair(0, 1), Pair(0, 1), Pair(60, -140), Pair(780, 680));
  struct Row {
    const char* name;
    const char* caption;
    const char* method;
    bool stepper;
  };
  // The first column names the row object and must match the LeftPath calls in BuildMenuSettings.
  // The third must be a method of ConfigPanel, which gets a step only when the last column is
  // true.
  const Row rows[] = {{"Control", "CONTROL", "ToggleControl", false},
                      {"InvertPitch", "INVERT PITCH", "ToggleInvertPitch", false},
                      {"Assist", "ATTITUDE ASSIST", "ToggleAssist", false},
                      {"StickSensitivity", "STICK SENSITIVITY", "StickSensitivity", true},
                      {"TiltSensitivity", "TILT SENSITIVITY", "TiltSensitivity", true},
                      {"SoundVolume", "SOUND VOLUME", "SoundVolume", true},
                      {"MusicVolume", "MUSIC VOLUME", "MusicVolume", true},
                      {"Quality", "QUALITY", "Quality", true}};
  double y = 0;
  for (const Row& r : rows) {
    AddChild(left, SettingRow(r.name, r.caption, y, r.method, r.stepper));
    // Rows are 74 high with gaps of 10. The eighth starts at -588 and ends at -662, inside the
    // column's 680; a ninth would end at -746.
    y -= 84;
  }
  return left;
}

Json BindingColumn() {
  Json right = Box("Bindings", Pair(0, 1), Pair(0, 1), Pair(900, -140), Pair(740, 700));
  // The headings start at 330 and 540 and are 190 wide, the same as the buttons in the rows, so
  // the three places must be changed together.
  Json head = Box("Head", Pair(0, 1), Pair(0, 1), Pair(0, 0), Pair(740, 44));
  Json keyHead = Box("Key", Pair(0, 1), Pair(0, 1), Pair(330, 0), Pair(190, 44));
  AddChild(keyHead, Label("Label", "KEY", 28, "MiddleCenter", "#9fc4e8"));
  Json padHead = Box("Pad", Pair(0, 1), Pair(0, 1), Pair(540, 0), Pair(190, 44));
  AddChild(padHead, Label("Label", "GAMEPAD", 28, "MiddleCenter", "#9fc4e8"));
  AddChild(head, std::move(keyHead));
  AddChild(head, std::move(padHead));
  AddChild(right, std::move(head));
  for (int i = 0; i < kBindingRows; ++i) {
    // The first row starts 8 below the 44 high heading. With a step of 56 the tenth starts at -556
    // and ends at -606, inside the column's 700.
    Json row = Box("Row" + std::to_string(i), Pair(0, 1), Pair(0, 1), Pair(0, -52 - 56.0 * i),
                   Pair(740, 50));
    Json caption = Box("Caption", Pair(0, 1), Pair(0, 1), Pair(0, 0), Pair(320, 50));
    AddChild(caption, Label("Label", kBindingLabels[i], 28, "MiddleLeft", "#cfe2f5"));
    AddChild(row, std::move(caption));
    // The button's text starts empty; ConfigPanel gets its path through keyLabels or padLabels.
    AddChild(row, TextButton("Key", Pair(330, 0), Pair(190, 50), "", Call("RebindKey", i)));
    AddChild(row, TextButton("Pad", Pair(540, 0), Pair(190, 50), "", Call("RebindPad", i)));
    AddChild(right, std::move(row));
  }
  return right;
}

// The column is "Key" or "Pad", the button names used in BindingColumn. Entry i is row i.
Json Paths(const char* column) {
  Json list = Json::array();
  for (int i = 0; i < kBindingRows; ++i)
    list.push_back(std::string(kCard) + "/Bindings/Row" + std::to_string(i) + "/" + column +
                   "/Label");
  return list;
}

}  // namespace

Json BuildMenuSettings() {
  Json root = Empty(kRoot);
  // The component is on the root, which stays active, while Panel starts hidden. The menu's
  // settings button can therefore call Open on it before the panel has ever been shown.
  AddComponent(root, {{"type", "ConfigPanel"},
                      {"panel", "MenuSettings/Panel"},
                      {"menu", "MenuCanvas"},
                      {"musicSource", "HelicopterMenu/MenuSound"},
                      {"musicBaseVolume", 0.18},
                      {"controlValue", LeftPath("Control")},
                      {"invertValue", LeftPath("InvertPitch")},
                      {"assistValue", LeftPath("Assist")},
                      {"stickValue", LeftPath("StickSensitivity")},
                      {"tiltValue", LeftPath("TiltSensitivity")},
                      {"soundValue", LeftPath("SoundVolume")},
                      {"musicValue", LeftPath("MusicVolume")},
                      {"qualityValue", LeftPath("Quality")},
                      {"hint", std::string(kCard) + "/Hint/Label"},
                      {"keyLabels", Paths("Key")},
                      {"padLabels", Paths("Pad")}});
  AddComponent(root, {{"type", "RectTransform"}});
  AddComponent(root, {{"type", "CanvasScaler"},
                      {"uiScaleMode", "ScaleWithScreenSize"},
                      {"referenceResolution", Json::array({1920, 1080})},
                      {"matchWidthOrHeight", 0.5}});
  // Drawn over the menu canvas (5) but under the controls card (100).
  AddComponent(root, {{"type", "Canvas"}, {"sortingOrder", 20}});
  Json panel = {{"name", "Panel"}, {"active", false}};
  AddComponent(panel, {{"type", "RectTransform"},
                       {"anchorMin", Pair(0, 0)},
                       {"anchorMax", Pair(1, 1)},
                       {"sizeDelta", Pair(0, 0)}});
  // A half transparent black over the full screen dims the menu behind the card.
  AddComponent(panel, {{"type", "Image"}, {"color", "#000000a0"}});
  // The columns share the width of 1700: settings from 60 to 840 and bindings from 900 to 1640,
  // with 60 left at both sides.
  Json card = Box("Card", Pair(0.5, 0.5), Pair(0.5, 0.5), Pair(0, 0), Pair(1700, 900));
  Look(card, "#0f1d2ef5");
  Json title = Box("Title", Pair(0, 1), Pair(0, 1), Pair(60, -40), Pair(600, 80));
  AddChild(title, Label("Label", "SETTINGS", 60, "MiddleLeft"));
  AddChild(card, std::move(title));
  // Ends at 1440 + 200 = 1640, level with the right edge of the binding column.
  AddChild(card,
           TextButton("Close", Pair(1440, -40), Pair(200, 80), "DONE", Call("Close"), "#f28c28"));
  AddChild(card, LeftColumn());
  AddChild(card, BindingColumn());
  // The last setting row ends at 140 + 662 = 802 below the card's top, so this line at 812 just
  // clears it. Another row on the left would need a taller card.
  AddChild(card, TextButton("Reset", Pair(60, -812), Pair(380, 64), "DEFAULT KEYS",
                            Call("ResetBindings")));
  // Starts 30 after the reset button and ends at 1640, level with the column above. The text is
  // empty here and its path goes to ConfigPanel as hint.
  Json hint = Box("Hint", Pair(0, 1), Pair(0, 1), Pair(470, -812), Pair(1170, 64));
  AddChild(hint, Label("Label", "", 28, "MiddleLeft", "#9fc4e8"));
  AddChild(card, std::move(hint));
  AddChild(panel, std::move(card));
  AddChild(root, std::move(panel));
  return root;
}

}  // namespace worldbuilder
