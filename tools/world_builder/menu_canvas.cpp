// The main menu's canvas: title, helicopter list, style strip, mission strip, Play, the control
// and settings buttons, and the settings panel. Laid out on a 1920x1080 reference that scales
// with the screen; everything that hugs an edge is anchored to it, so a wide phone screen
// spreads the same widgets apart instead of cropping them.
#include "tools/world_builder/menu_canvas.h"

#include <array>
#include <string>

namespace worldbuilder {
namespace {

// Name of the root object, start of the paths below and default target of Call. The main scene and
// the settings panel spell "MenuCanvas" out themselves, so a new name must be changed there too.
constexpr const char* kCanvas = "MenuCanvas";
// Number of mission cards, and so the length of each list that Paths makes for the controller.
constexpr int kMissions = 20;
// A slot is 500 wide, so this leaves a gap of 15 between cards.
constexpr double kCardPitch = 515;  // the controller scrolls the strip by this much per card

// The id is part of sprite and object names, so it has to match the picture files; the label is
// only shown.
struct StyleLook {
  const char* id;
  const char* label;
};
// The order sets the places in the style strip and the indices of MissionBtnImg. As freefly comes
// last, leaving it out of missionShapeImgs keeps the other six at the same index in both lists.
constexpr std::array<StyleLook, 7> kStyles{{{"free", "FREE"},
                                            {"army", "ARMY"},
                                            {"coastguard", "COASTGUARD"},
                                            {"transport", "TRANSPORT"},
                                            {"tvnews", "TV NEWS"},
                                            {"tour", "TOUR"},
                                            {"freefly", "FREE FLIGHT"}}};

Json Pair(double a, double b) {
  return Json::array({a, b});
}

// An object with a rectangle: anchors, pivot, anchored position and size.
Json Widget(const std::string& name, Json anchorMin, Json anchorMax, Json pivot, Json position,
            Json size) {
  Json o = {{"name", name}};
  // sizeDelta is added to the span between the anchors. With equal anchors it is the size itself;
  // with stretched anchors it is a correction: the list header, stretched over a 400 wide list
  // with -24, is 376 wide.
  AddComponent(o, {{"type", "RectTransform"},
                   {"anchorMin", std::move(anchorMin)},
                   {"anchorMax", std::move(anchorMax)},
                   {"pivot", std::move(pivot)},
                   {"anchoredPosition", std::move(position)},
                   {"sizeDelta", std::move(size)}});
  return o;
}

// Centred on a point of the parent given as anchor fractions.
Json At(const std::string& name, double ax, double ay, double x, double y, double w, double h) {
  // Both anchors are the same point, so w and h are the real size and x and y move the centre away
  // from that point.
  return Widget(name, Pair(ax, ay), Pair(ax, ay), Pair(0.5, 0.5), Pair(x, y), Pair(w, h));
}

// Stretches over the whole parent, less inset on each side. An inset of 10 gives a sizeDelta of
// -20, so the icon in the 118 wide frame of a mission card is 98 wide.
Json Fill(const std::string& name, double inset = 0) {
  return Widget(name, Pair(0, 0), Pair(1, 1), Pair(0.5, 0.5), Pair(0, 0),
                Pair(-2 * inset, -2 * inset));
}

// Pass hits as false for decoration lying on a button, so that the press goes to the button below.
// A sliced picture keeps its corners while its middle stretches.
void Picture(Json& o, const std::string& sprite, const std::string& color = "#ffffff",
             bool sliced = false, bool hits = true) {
  Json image = {{"type", "Image"}, {"color", color}, {"raycastTarget", hits}};
  // Without a sprite the field is left out entirely; ViewArea uses this for an area with no
  // picture.
  if (!sprite.empty()) image["sprite"] = sprite;
  if (sliced) image["imageType"] = "Sliced";
  AddComponent(o, std::move(image));
}

// Text never takes presses, so a label on a button does not block it.
void Words(Json& o, const std::string& text, const char* font, double size,
           const char* alignment = "MiddleCenter", const std::string& color = "#ffffff") {
  AddComponent(o, {{"type", "Text"},
                   {"text", text},
                   {"font", font},
                   {"fontSize", size},
                   {"alignment", alignment},
                   {"color", color},
                   {"raycastTarget", false}});
}

// Describes one call on a component of a scene object. The defaults aim at the menu controller;
// the settings button is the one here that names another target.
Json Call(const std::string& method, const Json& arg = nullptr,
          const std::string& component = "MenuController", const std::string& target = kCanvas) {
  Json call = {{"target", target}, {"component", component}, {"method", method}};
  // Only a null argument is dropped. False and -1 are real values and are written, which HideClick
  // and ScrollMissionStrip depend on.
  if (!arg.is_null()) call["arg"] = arg;
  return call;
}

// Expects an array of calls, even when there is just one.
void Clicks(Json& o, Json calls) {
  AddComponent(o, {{"type", "Button"}, {"onClick", std::move(calls)}});
}

Json TitleBlock() {
  Json title = Widget("Title", Pair(0, 1), Pair(0, 1), Pair(0, 1), Pair(48, -28), Pair(720, 96));
  Words(title, "ROTORCITY", "sans_bold", 84, "UpperLeft");
  // Anchored to the title's bottom edge with its own top as pivot, so the tagline hangs 2 below
  // the title and follows it when the title moves.
  Json tagline = Widget("Tagline", Pair(0, 0), Pair(1, 0), Pair(0, 1), Pair(4, -2), Pair(0, 40));
  Words(tagline, "HELICOPTER MISSIONS OVER THE BAY", "sans_bold", 28, "UpperLeft", "#e8f1fa");
  AddChild(title, std::move(tagline));
  return title;
}

// The name plate of the helicopter on the turntable; holding a press on the view enlarges it.
Json HelicopterPlate() {
  Json plate =
      Widget("HeliPlate", Pair(0.5, 1), Pair(0.5, 1), Pair(0.5, 1), Pair(0, -34), Pair(640, 110));
  Picture(plate, "ui/button", "#0b1624b0", true, false);
  Json name = Fill("Name");
  // Left empty here; the controller gets this text's path as helicopterTitle.
  Words(name, "", "sans_bold", 58);
  AddChild(plate, std::move(name));
  // The anchor is the plate's right edge and the pivot the button's left edge, so the button
  // stands 16 outside the plate. As a child of the plate, which the controller gets as
  // PanelToScale, it moves and scales with it.
  Json showcase =
      Widget("BtnShowcase", Pair(1, 0.5), Pair(1, 0.5), Pair(0, 0.5), Pair(16, 0), Pair(110, 110));
  Picture(showcase, "ui/button", "#0b1624b0", true);
  Clicks(showcase, Json::array({Call("ToggleShowcase")}));
  Json lens = At("Icon", 0.5, 0.5, 0, 0, 76, 76);
  Picture(lens, "menu/mode_6", "#ffffff", false, false);
  AddChild(showcase, std::move(lens));
  AddChild(plate, std::move(showcase));
  return plate;
}

Json HelicopterList(const std::vector<MenuHelicopter>& helicopters) {
  // The pivot is the top edge, 320 above the middle of the screen. The height of 536 fits six
  // rows: the last starts at 56 + 5 * 80 = 456 and ends at 528. A seventh would end at 608 and
  // needs a taller list.
  Json list =
      Widget("Helicopters", Pair(0, 0.5), Pair(0, 0.5), Pair(0, 1), Pair(30, 320), Pair(400, 536));
  Picture(list, "ui/button", "#08121e8c", true, false);
  Json header = Widget("Header", Pair(0, 1), Pair(1, 1), Pair(0, 1), Pair(18, -4), Pair(-24, 48));
  Words(header, "HELICOPTERS", "sans_bold", 32, "MiddleLeft", "#ffffff");
  AddChild(list, std::move(header));
  // Listed by category, civil first, whatever their order in the flyable list.
  std::vector<const MenuHelicopter*> order;
  // One pass per category keeps the catalogue's order inside each. A helicopter whose category is
  // not one of these four gets no button, though it stays in TrueFlyHeli.
  for (const char* category : {"CIVIL", "SERVICE", "ARMY", "SPECIAL"})
    for (const MenuHelicopter& h : helicopters)
      if (h.category == category) order.push_back(&h);
  // The row number is not an index into TrueFlyHeli: newscopter is in the second row but third in
  // the catalogue.
  for (std::size_t i = 0; i < order.size(); ++i) {
    const MenuHelicopter& h = *order[i];
    // The button is named after the helicopter's id and its click call carries no argument, so the
    // name is what tells the buttons apart. Rows are 80 apart and 72 high, which leaves gaps of 8.
    Json button =
        Widget(h.id, Pair(0, 1), Pair(1, 1), Pair(0.5, 1), Pair(0, -56 - 80.0 * i), Pair(-20, 72));
    Picture(button, "ui/button", "#0f1d2ee0", true);
    Clicks(button, Json::array({Call("SelectHelicopter")}));
    Json stripe = Widget("Stripe", Pair(0, 0), Pair(0, 1), Pair(0, 0.5), Pair(8, 0), Pair(10, -20));
    Picture(stripe, "ui/white", h.color, false, false);
    AddChild(button, std::move(stripe));
    // The button is 380 wide, so the name runs from 32, clear of the stripe, to 372. It is raised
    // by 10 to leave the lower part for the category.
    Json name = Widget("Name", Pair(0, 0), Pair(1, 1), Pair(0, 0.5), Pair(32, 10), Pair(-40, -30));
    Words(name, h.displayName, "sans_bold", 32, "MiddleLeft");
    AddChild(button, std::move(name));
    Json kind = Widget("Category", Pair(0, 0), Pair(1, 0), Pair(0, 0), Pair(32, 6), Pair(-40, 30));
    Words(kind, h.category, "sans_bold", 24, "MiddleLeft", "#9fc4e8");
    AddChild(button, std::move(kind));
    AddChild(list, std::move(button));
  }
  return list;
}

Json TopButtons() {
  Json group =
      Widget("TopRight", Pair(1, 1), Pair(1, 1), Pair(1, 1), Pair(-40, -34), Pair(420, 110));
  // Control (270) stands at the left end of the 420 wide group and settings (130) at the right
  // end, which leaves 20 between them.
  Json control =
      Widget("BtnControl", Pair(0, 0.5), Pair(0, 0.5), Pair(0, 0.5), Pair(0, 0), Pair(270, 110));
  Picture(control, "ui/button", "#0f1d2ee0", true);
  Clicks(control, Json::array({Call("ChangeControl")}));
  // This icon and the label below show the tilt control to begin with. The controller gets both
  // paths, with the stick and tilt pictures in ControlsSprites.
  Json icon = Widget("Icon", Pair(0, 0.5), Pair(0, 0.5), Pair(0, 0.5), Pair(14, 0), Pair(82, 82));
  Picture(icon, "menu/control_tilt", "#ffffff", false, false);
  AddChild(control, std::move(icon));
  Json label = Widget("Label", Pair(0, 0), Pair(1, 1), Pair(0, 0.5), Pair(104, 0), Pair(-112, 0));
  Words(label, "TILT", "sans_bold", 36, "MiddleLeft");
  AddChild(control, std::move(label));
  AddChild(group, std::move(control));

  Json settings =
      Widget("BtnSettings", Pair(1, 0.5), Pair(1, 0.5), Pair(1, 0.5), Pair(0, 0), Pair(130, 110));
  Picture(settings, "ui/button", "#0f1d2ee0", true);
  // The settings panel is a root object of its own, so this call names its target and component
  // instead of using the menu controller.
  Clicks(settings, Json::array({Call("Open", nullptr, "ConfigPanel", "MenuSettings")}));
  Json gear = At("Icon", 0.5, 0.5, 0, 0, 80, 80);
  Picture(gear, "menu/gear", "#ffffff", false, false);
  AddChild(settings, std::move(gear));
  AddChild(group, std::move(settings));
  return group;
}

Json PlayButton() {
  // Placed 300 above the bottom edge. The bottom strip reaches up to 20 + 250 = 270, so 30 stays
  // free between them.
  Json play = Widget("BtnPlay", Pair(1, 0), Pair(1, 0), Pair(1, 0), Pair(-40, 300), Pair(380, 140));
  Picture(play, "menu/play", "#ffffff", true);
  Clicks(play, Json::array({Call("Gamestart")}));
  Json triangle =
      Widget("Icon", Pair(0, 0.5), Pair(0, 0.5), Pair(0, 0.5), Pair(34, 0), Pair(70, 70));
  Picture(triangle, "menu/play_icon", "#ffffff", false, false);
  AddChild(play, std::move(triangle));
  // The text box is 72 narrower and moved 36 to the right, so it covers the button from 72 to its
  // right edge and the centred word keeps clear of the triangle.
  Json label = Widget("Label", Pair(0, 0), Pair(1, 1), Pair(0.5, 0.5), Pair(36, 0), Pair(-72, 0));
  Words(label, "PLAY", "sans_bold", 70);
  AddChild(play, std::move(label));
  return play;
}

Json StyleStrip() {
  // Takes the same place as the mission strip, 40 from the left. The controller gets both by path,
  // as sliderMissionStyle and sliderMission.
  Json strip = Widget("SliderMissionStyle", Pair(0, 0.5), Pair(0, 0.5), Pair(0, 0.5), Pair(40, 0),
                      Pair(1750, 226));
  for (std::size_t i = 0; i < kStyles.size(); ++i) {
    const StyleLook& s = kStyles[i];
    // Buttons are 250 apart and 236 wide; the seventh runs from 1500 to 1736, just inside the
    // strip's 1750. The name is mission_ plus the style's id, while mission cards use mission_
    // plus a number.
    Json button = Widget(std::string("mission_") + s.id, Pair(0, 0.5), Pair(0, 0.5), Pair(0, 0.5),
                         Pair(250.0 * i, 0), Pair(236, 226));
    Picture(button, std::string("menu/card_") + s.id, "#ffffff", true);
    Clicks(button, Json::array({Call("SelectMissionStyleMenu")}));
    Json icon = At("Icon", 0.5, 1, 0, -76, 110, 110);
    Picture(icon, std::string("menu/style_") + s.id, "#ffffff", false, false);
    AddChild(button, std::move(icon));
    Json label = Widget("Label", Pair(0, 0), Pair(1, 0), Pair(0.5, 0), Pair(0, 18), Pair(-16, 44));
    // Labels longer than six characters get the smaller size to fit the card: TV NEWS has seven
    // and is set at 26, ARMY at 34.
    Words(label, s.label, "sans_bold", std::string_view(s.label).size() > 6 ? 26 : 34);
    AddChild(button, std::move(label));
    AddChild(strip, std::move(button));
  }
  return strip;
}

// Spells out the nesting made by BottomStrip, MissionStrip and MissionCard and must change with
// it. MissionPath(3, "State") gives
// MenuCanvas/Strip/SliderMission/Viewport/Scroll/Slot_3/mission_3/State.
std::string MissionPath(int i, const std::string& part = "") {
  std::string path = std::string(kCanvas) + "/Strip/SliderMission/Viewport/Scroll/Slot_" +
                     std::to_string(i) + "/mission_" + std::to_string(i);
  return part.empty() ? path : path + "/" + part;
}

Json MissionCard(int i) {
  // Slot 0 stands one pitch left of the strip's origin, at -515. Scroll itself starts at +515, so
  // the first card shows at the viewport's left edge. Change one of the two and the other must
  // follow.
  Json slot = Widget("Slot_" + std::to_string(i), Pair(0, 0.5), Pair(0, 0.5), Pair(0, 0.5),
                     Pair((i - 1) * kCardPitch, 0), Pair(500, 226));
  Json card = Fill("mission_" + std::to_string(i));
  Picture(card, "menu/card_free", "#ffffff", true);
  // The cards share the ToggleGroup on Scroll, so turning one on turns the others off. The
  // argument is the card's own name, such as mission_3.
  AddComponent(card, {{"type", "Toggle"},
                      {"isOn", false},
                      {"toggleTransition", "None"},
                      {"group", std::string(kCanvas) + "/Strip/SliderMission/Viewport/Scroll"},
                      {"onValueChanged",
                       Json::array({Call("OnMissionToggle", "mission_" + std::to_string(i))})}});
  Json number = Widget("Number", Pair(0, 1), Pair(0, 1), Pair(0, 1), Pair(22, -12), Pair(90, 50));
  // Cards count from 0 but show numbers from 1, padded to two digits: i = 8 gives 09 and i = 9
  // gives 10.
  Words(number, (i < 9 ? "0" : "") + std::to_string(i + 1), "sans_bold", 42, "UpperLeft");
  AddChild(card, std::move(number));
  Json state = Widget("State", Pair(1, 1), Pair(1, 1), Pair(1, 1), Pair(-16, -14), Pair(56, 56));
  Picture(state, "menu/state_1", "#ffffff", false, false);
  AddChild(card, std::move(state));
  // Groups the icon and the description under one object. The controller's paths go through it, as
  // in Info/IconFrame/Icon.
  Json info = Fill("Info");
  Json iconFrame =
      Widget("IconFrame", Pair(0, 0), Pair(0, 0), Pair(0, 0), Pair(20, 18), Pair(118, 118));
  Picture(iconFrame, "ui/disc", "#00000055", false, false);
  Json icon = Fill("Icon", 10);
  Picture(icon, "menu/mode_0", "#ffffff", false, false);
  AddChild(iconFrame, std::move(icon));
  AddChild(info, std::move(iconFrame));
  Json text =
      Widget("Description", Pair(0, 0), Pair(1, 1), Pair(0, 0.5), Pair(150, -10), Pair(-170, -60));
  Words(text, "", "sans_bold", 27, "MiddleLeft");
  AddChild(info, std::move(text));
  AddChild(card, std::move(info));
  // Hidden and empty to begin with, unlike Info, which is visible from the start.
  Json pad = Widget("PadName", Pair(0, 0), Pair(1, 0), Pair(0.5, 0), Pair(0, 20), Pair(-30, 46));
  pad["active"] = false;
  Words(pad, "", "sans_bold", 36);
  AddChild(card, std::move(pad));
  // Covers the whole card and starts with the picture menu/none. It takes no presses, so the
  // toggle underneath still works.
  Json check = Fill("Check");
  Picture(check, "menu/none", "#ffffff", true, false);
  AddChild(card, std::move(check));
  // Added last so that it is drawn over the rest of the card. It starts hidden and takes no
  // presses itself.
  Json fade = Fill("Fade");
  fade["active"] = false;
  Picture(fade, "menu/locked", "#ffffff", true, false);
  AddChild(card, std::move(fade));
  AddChild(slot, std::move(card));
  return slot;
}

Json MissionStrip() {
  // The parts follow from left to right with gaps of 12: style button 0 to 260, left arrow 272 to
  // 336, viewport 348 to 1758, right arrow 1770 to 1834.
  Json strip = Widget("SliderMission", Pair(0, 0.5), Pair(0, 0.5), Pair(0, 0.5), Pair(40, 0),
                      Pair(1840, 226));
  Json styleButton = Widget("BtnStyleMission", Pair(0, 0.5), Pair(0, 0.5), Pair(0, 0.5), Pair(0, 0),
                            Pair(260, 226));
  Picture(styleButton, "menu/stylebtn_free", "#ffffff");
  Clicks(styleButton, Json::array({Call("btnChooseMissionStyle")}));
  Json back = Widget("Label", Pair(0, 0), Pair(1, 0), Pair(0.5, 0), Pair(0, 16), Pair(-10, 40));
  Words(back, "< STYLES", "sans_bold", 30);
  AddChild(styleButton, std::move(back));
  AddChild(strip, std::move(styleButton));

  // Both arrows call the same method; the sign of the argument gives the direction.
  auto arrow = [](const char* name, double x, const char* sprite, int direction) {
    Json a = Widget(name, Pair(0, 0.5), Pair(0, 0.5), Pair(0, 0.5), Pair(x, 0), Pair(64, 226));
    Picture(a, "ui/button", "#0f1d2ee0", true);
    Clicks(a, Json::array({Call("ScrollMissionStrip", direction)}));
    Json glyph = At("Glyph", 0.5, 0.5, 0, 0, 44, 44);
    Picture(glyph, sprite, "#ffffff", false, false);
    AddChild(a, std::move(glyph));
    return a;
  };
  AddChild(strip, arrow("ArrowLeft", 272, "menu/arrow_left", -1));
  // The 1410 wide window shows two whole cards and 380 of a third (1410 - 2 * 515). The mask cuts
  // off the rest, so cards do not run over the arrows.
  Json viewport =
      Widget("Viewport", Pair(0, 0.5), Pair(0, 0.5), Pair(0, 0.5), Pair(348, 0), Pair(1410, 226));
  AddComponent(viewport, {{"type", "RectMask2D"}});
  Json scroll = Widget("Scroll", Pair(0, 0.5), Pair(0, 0.5), Pair(0, 0.5), Pair(kCardPitch, 0),
                       Pair(7031, 226));
  // The cards start switched off, and allowSwitchOff lets the group stay without a selected card.
  AddComponent(scroll, {{"type", "ToggleGroup"}, {"allowSwitchOff", true}});
  AddComponent(scroll, {{"type", "OffscreenWidgetCuller"}});
  for (int i = 0; i < kMissions; ++i)
    AddChild(scroll, MissionCard(i));
  AddChild(viewport, std::move(scroll));
  AddChild(strip, std::move(viewport));
  AddChild(strip, arrow("ArrowRight", 1770, "menu/arrow_right", 1));
  return strip;
}

Json BottomStrip() {
  // Stretched across the screen, so a wider screen widens the dark band while the two strips
  // inside keep their own widths.
  Json strip = Widget("Strip", Pair(0, 0), Pair(1, 0), Pair(0.5, 0), Pair(0, 20), Pair(0, 250));
  Picture(strip, "ui/white", "#08121e99", false, false);
  AddChild(strip, StyleStrip());
  AddChild(strip, MissionStrip());
  return strip;
}

// The press-and-hold area: the open middle of the screen, over the helicopter.
Json ViewArea() {
  // On the reference screen this is 1020 by 560, leaving 450 at each side, 320 below and 200
  // above. That clears the helicopter list, which ends at 430, and the bottom strip, which ends at
  // 270.
  Json area =
      Widget("ViewArea", Pair(0, 0), Pair(1, 1), Pair(0.5, 0.5), Pair(0, 60), Pair(-900, -520));
  // The picture is fully transparent but still takes presses; without it the area would have
  // nothing to be hit.
  Picture(area, "", "#00000000");
  AddComponent(area, {{"type", "EventTrigger"},
                      {"pointerDown", Json::array({Call("HideClick", true)})},
                      {"pointerUp", Json::array({Call("HideClick", false)})}});
  return area;
}

// Entry i belongs to card i, so the lists made here can be read side by side with one index. With
// parentOfCard the entries are the cards themselves and part is not used.
Json Paths(const std::string& part, bool parentOfCard = false) {
  Json list = Json::array();
  for (int i = 0; i < kMissions; ++i)
    list.push_back(parentOfCard ? MissionPath(i) : MissionPath(i, part));
  return list;
}

// Numbers run from 0 to count - 1: "menu/state_" with 3 gives state_0 to state_2. The count has to
// agree with the pictures that exist.
Json Sprites(const std::string& prefix, int count) {
  Json list = Json::array();
  for (int i = 0; i < count; ++i)
    list.push_back(prefix + std::to_string(i));
  return list;
}

// Wires the controller to the widgets. The entries are plain strings and nothing here checks them,
// so a renamed widget has to be renamed here as well.
Json Controller(const std::vector<MenuHelicopter>& helicopters) {
  // Keeps the catalogue's order rather than the order on screen, because the stored LastHelicopter
  // is an index into that list.
  Json templates = Json::array();
  for (const MenuHelicopter& h : helicopters)
    templates.push_back("template:" + h.id);
  Json styles = Json::array(), cards = Json::array();
  for (const StyleLook& s : kStyles) {
    styles.push_back(std::string("menu/stylebtn_") + s.id);
    // Free flight gets a style button but no mission card shape, so there are seven styles and six
    // cards. The id is made a std::string because comparing two char pointers would compare
    // addresses, not text.
    if (std::string(s.id) != "freefly") cards.push_back(std::string("menu/card_") + s.id);
  }
  const std::string strip = std::string(kCanvas) + "/Strip/";
  return {{"type", "MenuController"},
          {"missionController", "MissionController"},
          {"TrueFlyHeli", templates},
          {"scrollMissions", strip + "SliderMission/Viewport/Scroll"},
          {"sliderMission", strip + "SliderMission"},
          {"sliderMissionStyle", strip + "SliderMissionStyle"},
          {"btnStyleMission", strip + "SliderMission/BtnStyleMission"},
          {"MissionBtnImg", styles},
          {"missionShapeImgs", cards},
          {"FreeFlightImgs", Sprites("menu/pad_", 8)},
          {"missionShapeBtns", Paths("", true)},
          {"missionsImage", Paths("State")},
          {"checkMissionsImg", Sprites("menu/state_", 3)},
          {"styleMissionsBtn", Paths("Info/IconFrame/Icon")},
          {"styleMissionsImg", Sprites("menu/mode_", 10)},
          {"styleMissionsNumbers", Paths("Number")},
          {"textMissions", Paths("Info/Description")},
          {"padNames", Paths("PadName")},
          {"fadeBtns", Paths("Fade")},
          {"fadeBtnsImg", Json::array({"menu/none", "menu/locked"})},
          {"checkMarks", Paths("Check")},
          {"imgFade", "menu/selected"},
          {"imgTransparent", "menu/none"},
          {"btnPlay", std::string(kCanvas) + "/BtnPlay"},
          {"imgBtnPlay", Json::array({"menu/play"})},
          {"ControlsSprites", Json::array({"menu/control_stick", "menu/control_tilt"})},
          {"BtnControlImage", std::string(kCanvas) + "/TopRight/BtnControl/Icon"},
          {"controlLabel", std::string(kCanvas) + "/TopRight/BtnControl/Label"},
          {"helicopterTitle", std::string(kCanvas) + "/HeliPlate/Name"},
          {"PanelToScale", std::string(kCanvas) + "/HeliPlate"},
          {"CubehelToGetaudio", "HelicopterMenu/MenuSound"},
          {"helisound", Json::array({"rotor", "engine_idle"})},
          {"configPanel", "MenuSettings"},
          {"menuCamera", "MenuCameras/Rig0/MenuCamera"}};
}

}  // namespace

Json BuildMenuCanvas(const std::vector<MenuHelicopter>& helicopters) {
  Json menu = Empty(kCanvas);
  // The controller sits on the canvas root, which is where Call sends the clicks by default.
  AddComponent(menu, Controller(helicopters));
  AddComponent(menu, {{"type", "RectTransform"}});
  AddComponent(menu, {{"type", "CanvasScaler"},
                      {"uiScaleMode", "ScaleWithScreenSize"},
                      {"referenceResolution", Json::array({1920, 1080})},
                      {"matchWidthOrHeight", 0.5}});
  // Order 5 keeps the menu below the settings canvas (20) and the controls card (100).
  AddComponent(menu, {{"type", "Canvas"}, {"sortingOrder", 5}});
  // Later children are drawn above earlier ones and get presses first. The view area comes first
  // so that, where a widget overlaps it, the widget wins.
  AddChild(menu, ViewArea());
  AddChild(menu, TitleBlock());
  AddChild(menu, HelicopterPlate());
  AddChild(menu, HelicopterList(helicopters));
  AddChild(menu, TopButtons());
  AddChild(menu, PlayButton());
  AddChild(menu, BottomStrip());
  return menu;
}

}  // namespace worldbuilder
