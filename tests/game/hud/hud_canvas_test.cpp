// The HUD controller's own buttons: hide panels, the pause map, missiles and the laser, the
// rope, the water drop and the landing glide.
#include "game/hud/hud_canvas_script.h"
#include "hud_fixture.h"

namespace hudtest {
namespace {

using game::HudCanvasScript;

// Stands in for the pause menu's script: all the map reads of it is the zoom step.
class PauseStandIn final : public Component {
  RC_COMPONENT(PauseStandIn)
 public:
  // The HUD cannot name this type, which is local to the test, so the described name "ampliCount"
  // is what lets it find the value. The string must stay as it is, even if the member were
  // renamed.
  std::int32_t ampliCount = 0;
  void Describe(Fields& f) override { f.Field("ampliCount", ampliCount); }
};
RC_REGISTER_COMPONENT(PauseStandIn);

class CanvasTest : public HudTest {
 protected:
  CanvasTest() {
    canvas = Child(nullptr, "HUD");
    canvas->AddComponent<ui::RectTransform>();
    hud = canvas->AddComponent<HudCanvasScript>();
    hud->missionController = missions;
    // With the flight model off, the landed flag and the pose of the helicopter stay as each test
    // sets them.
    chopper->SetEnabled(false);
  }
  ui::RectTransform* Rect(GameObject* parent, const std::string& name) {
    GameObject* go = Child(parent, name);
    return go->AddComponent<ui::RectTransform>();
  }

  GameObject* canvas = nullptr;
  HudCanvasScript* hud = nullptr;
};

// One method both hides and restores, so it has to remember which panels were active when it hid
// them. Simply switching everything on again would wrongly bring up the bottom panel, which is
// inactive before the first call.
TEST_F(CanvasTest, HidingThePanelsBringsBackOnlyWhatWasShowing) {
  hud->bottom = Child(canvas, "Bottom");
  hud->instruments = Child(canvas, "Instruments");
  hud->btnHidePanel = Widget(canvas, "BtnHidePanel")->GetComponent<ui::Image>();
  hud->HideShowPanelsSprite = {"ui/button", "ui/button_outline"};
  hud->btnHidePanel->SetSprite("ui/button");

  hud->bottom->SetActive(false);
  hud->HidePanels();
  EXPECT_FALSE(hud->instruments->ActiveSelf());
  EXPECT_EQ(hud->btnHidePanel->sprite, "ui/button_outline");
  hud->HidePanels();
  EXPECT_TRUE(hud->instruments->ActiveSelf());
  EXPECT_FALSE(hud->bottom->ActiveSelf()) << "it was hidden before: it stays hidden";
  EXPECT_EQ(hud->btnHidePanel->sprite, "ui/button");
}

// The map uses the world's x and z and leaves out the height. At zoom 0 a position of 1000, 500
// becomes 641.617, 320.809, or 0.641617 for each unit, and zoom 1 draws the same place 1.8 times
// as far out.
TEST_F(CanvasTest, ThePauseMapDrawsAtTheZoomStepsScaleAroundTheHelicopter) {
  GameObject* map = Child(canvas, "Map");
  map->AddComponent<ui::RectTransform>();
  hud->mapwaypoint = Rect(map, "objetivo");
  hud->maphelicopter = Rect(map, "Helicopter");
  hud->lineAtoB = Rect(map, "LineAtoB");
  auto* pause = Child(canvas, "PauseMenu")->AddComponent<PauseStandIn>();
  hud->Pausesc = pause;
  heli->transform().SetPosition({1000, 40, 500});
  heli->transform().SetRotation(Quat::Euler(0, 90, 0));

  struct Case {
    int zoom;
    Vector2 at;
  };
  for (const Case& c : {Case{0, {641.617f, 320.809f}}, Case{1, {1154.911f, 577.455f}}}) {
    SCOPED_TRACE(c.zoom);
    pause->ampliCount = c.zoom;
    hud->Atualizarscalemap();
    EXPECT_FLOAT_EQ(hud->x, HudCanvasScript::MapScale(c.zoom));
    EXPECT_FLOAT_EQ(hud->y, hud->x);
    const Vector2 marker = hud->maphelicopter->anchoredPosition;
    EXPECT_NEAR(marker.x, c.at.x, 0.01f);
    EXPECT_NEAR(marker.y, c.at.y, 0.01f);
    // Heading east turns the marker a quarter clockwise.
    EXPECT_NEAR(Math::DeltaAngle(0, hud->maphelicopter->transform().EulerAngles().z), -90, 1e-3f);
    // With no objective the marker stays at its last place, and the line runs toward it.
    EXPECT_EQ(hud->mapwaypoint->anchoredPosition, (Vector2{0, 0}));
    // The objective marker sits at 0, 0, so the line is as long as the helicopter marker's
    // distance from there, about 717.4 at zoom 0. Its pivot at the left end makes it grow and turn
    // from that end.
    EXPECT_NEAR(hud->lineAtoB->sizeDelta.x, std::hypot(c.at.x, c.at.y), 0.01f);
    EXPECT_FLOAT_EQ(hud->lineAtoB->sizeDelta.y, 35);
    EXPECT_EQ(hud->lineAtoB->pivot, (Vector2{0, 0.5f}));
    // The engine may report this angle as about 206.6 degrees where atan2 gives -153.4. DeltaAngle
    // folds it into the same half-turn range before the two are compared.
    EXPECT_NEAR(Math::DeltaAngle(0, hud->lineAtoB->transform().LocalEulerAngles().z),
                std::atan2(-c.at.y, -c.at.x) * Math::kRad2Deg, 1e-3f);
    // The map slides so the helicopter sits at the centre of its window.
    EXPECT_NEAR(map->GetComponent<ui::RectTransform>()->anchoredPosition.x, -c.at.x, 0.01f);
    EXPECT_NEAR(map->GetComponent<ui::RectTransform>()->anchoredPosition.y, -c.at.y, 0.01f);
  }
}

// The shot counter picks the pivot: shots 0 and 2 leave from the first, shot 1 from the second. No
// frame is run between the shots, so each missile is still at its pivot when it is measured.
TEST_F(CanvasTest, MissilesAlternateBetweenThePivotsStartingWithTheFirst) {
  GameObject* pivot1 = Child(heli, "MisselPivot01");
  pivot1->transform().SetLocalPosition({-1.15f, 1, 0.9f});
  GameObject* pivot2 = Child(heli, "MisselPivot02");
  pivot2->transform().SetLocalPosition({1.15f, 1, 0.9f});
  GameObject* shells = engine.Templates().CreateObject("missil");
  hud->missilObject = shells;

  std::vector<GameObject*> shots;
  for (int i = 0; i < 3; ++i) {
    hud->ejectMissil();
    // Missiles appear at the root of the scene, not below the helicopter. Skipping those already
    // collected keeps the list in firing order, which the pivot checks rely on.
    for (GameObject* root : engine.Scene().Roots())
      if (root->Name() == "missil(Clone)" &&
          std::find(shots.begin(), shots.end(), root) == shots.end())
        shots.push_back(root);
  }
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_EQ(hud->intShoot, 3);
  EXPECT_LT(Vec::Distance(shots[0]->transform().Position(), pivot1->transform().Position()), 1e-4f);
  EXPECT_LT(Vec::Distance(shots[1]->transform().Position(), pivot2->transform().Position()), 1e-4f);
  EXPECT_LT(Vec::Distance(shots[2]->transform().Position(), pivot1->transform().Position()), 1e-4f);
  EXPECT_NEAR(shots[0]->transform().LocalEulerAngles().z, 15, 1e-3f)
      << "rolled about its own forward axis";

  hud->laserObject = nullptr;
  hud->ejectLaser();
  EXPECT_EQ(hud->intShoot, 3) << "no laser on this helicopter: nothing fired";
}

// The rope object is not handed to the HUD, which has to find it on the helicopter itself. An
// order of false hides the rope again but must not clear the flag that one was used in this
// flight.
TEST_F(CanvasTest, TheFirstRopeOrderOfTheFlightIsRemembered) {
  GameObject* line = Child(heli, "RopeHelicopterDone");
  line->SetActive(false);
  hud->rope = Child(canvas, "BtnRope");
  hud->ejectRope(true);
  EXPECT_TRUE(line->ActiveSelf());
  EXPECT_TRUE(hud->rope->ActiveSelf());
  EXPECT_TRUE(hud->onetime);
  EXPECT_TRUE(hud->haveropeinthismode);
  hud->ejectRope(false);
  EXPECT_FALSE(line->ActiveSelf());
  EXPECT_TRUE(hud->haveropeinthismode) << "later orders leave the memory alone";
}

// The first look comes before any frame, so the bar must go dark within the call itself. Looks at
// 0 and 0.08 s are dark, 0.16 and 0.24 lit, 0.32 and 0.40 dark, and from 0.45 s the bar stays on.
TEST_F(CanvasTest, AnEmptyTankBlinksTheWaterBarTwice) {
  hud->waterCharge = Child(canvas, "WaterCharge");
  Frames(1);
  hud->ejectWater();
  std::vector<bool> seen;
  for (int i = 0; i < 6; ++i) {
    seen.push_back(hud->waterCharge->ActiveSelf());
    Frames(4);  // 0.08 s: two looks per 0.15 s phase
  }
  EXPECT_EQ(seen, (std::vector<bool>{false, false, true, true, false, false}));
  Frames(10);
  EXPECT_TRUE(hud->waterCharge->ActiveSelf());
}

TEST_F(CanvasTest, TheLandingGlideLevelsTheHelicopterAndNeverLeavesItHanging) {
  struct Case {
    const char* what;
    bool ingame, landed;
  };
  // No objective to glide to in any of these: the glide must end and give the body back.
  const Case cases[] = {{"in flight", true, false},
                        {"touched down", true, true},
                        {"the flight is over", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before leaves the helicopter level, so each one starts again from a tilted pose and
    // a body that physics moves.
    body->SetKinematic(false);
    heli->transform().SetRotation(Quat::Euler(10, 45, -5));
    game::MissionController::Ingame = c.ingame;
    chopper->isLanded = c.landed;
    hud->AutoLanding();
    EXPECT_TRUE(body->IsKinematic());
    // Levelling is immediate, before any frame has run, and it takes away the heading of 45
    // degrees along with the pitch and roll.
    EXPECT_LT(Quat::Angle(heli->transform().Rotation(), Quat::Identity()), 1e-3f);
    Frames(3);
    // IsInvoking reports whether the repeated glide call is still pending. It must stop and
    // release the body together, because a body left kinematic would no longer answer to forces.
    EXPECT_FALSE(hud->IsInvoking("Landing"));
    EXPECT_FALSE(body->IsKinematic());
  }
}

// The way from 0, 20, 0 to the marker is about 6.16 long. After 10 frames (0.2 s) the glide must
// still be running, and after 110 (2.2 s) it must be over. The body has no gravity in this
// fixture, so it does not fall away from the marker once released.
TEST_F(CanvasTest, TheLandingGlideEndsOnTheMarkerAndHandsTheBodyBack) {
  GameObject* marker = Child(nullptr, "HelipadSign(Clone)");
  marker->transform().SetPosition({3, 15, -2});
  missions->objMissao0 = marker;
  chopper->isLanded = false;  // a kinematic body touches nothing: only the arrival ends it
  hud->AutoLanding();
  Frames(10);
  EXPECT_TRUE(hud->IsInvoking("Landing"));
  EXPECT_TRUE(body->IsKinematic());
  Frames(100);
  EXPECT_FALSE(hud->IsInvoking("Landing"));
  EXPECT_FALSE(body->IsKinematic());
  EXPECT_LT(Vec::Distance(heli->transform().Position(), marker->transform().Position()), 0.11f);
}

}  // namespace
}  // namespace hudtest
