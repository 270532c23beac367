#include "ui_fixture.h"

namespace uitest {
namespace {

class ToggleTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
    bar = MakeRect("Bar", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 100});
    group = bar->AddComponent<ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
      GameObject* go =
          MakeBox("Toggle" + std::to_string(i), bar, {-200.0f + 200.0f * float(i), 0}, {150, 80});
      GameObject* check = MakeBox("Check", go, {0, 0}, {20, 20});
      check->GetComponent<Image>()->raycastTarget = false;
      Toggle* t = go->AddComponent<Toggle>();
      t->isOn = false;
      t->graphic.Reset(check->GetComponent<Image>());
      t->SetGroup(group);
      t->onValueChanged.AddListener([this, i](const MessageArg& v) {
        events.push_back({i, ArgToBool(v)});
      });
      toggles.push_back(t);
    }
    Frame();
  }
  std::vector<bool> States() const {
    std::vector<bool> out;
    for (const Toggle* t : toggles)
      out.push_back(t->isOn);
    return out;
  }
  GameObject* canvas = nullptr;
  GameObject* bar = nullptr;
  ToggleGroup* group = nullptr;
  std::vector<Toggle*> toggles;
  std::vector<std::pair<int, bool>> events;
};

TEST_F(ToggleTest, AGroupKeepsExactlyOneOn) {
  // The group starts with none on and refuses that: the first is switched on.
  EXPECT_THAT(States(), ::testing::ElementsAre(true, false, false));
  events.clear();
  ASSERT_TRUE(ClickObject(toggles[2]->gameObject()));
  EXPECT_THAT(States(), ::testing::ElementsAre(false, false, true));
  EXPECT_THAT(events, ::testing::ElementsAre(std::pair{0, false}, std::pair{2, true}));
  EXPECT_EQ(group->GetFirstActiveToggle(), toggles[2]);

  // Clicking the one that is on keeps it on (the click is still reported).
  events.clear();
  ClickObject(toggles[2]->gameObject());
  EXPECT_THAT(States(), ::testing::ElementsAre(false, false, true));
  EXPECT_THAT(events, ::testing::ElementsAre(std::pair{2, true}));

  // Turning one on from code works the same.
  toggles[1]->SetIsOn(true);
  EXPECT_THAT(States(), ::testing::ElementsAre(false, true, false));
  EXPECT_TRUE(group->AnyTogglesOn());
}

TEST_F(ToggleTest, SwitchingOffWhenAllowedAndTheCheckMarkFollows) {
  group->allowSwitchOff = true;
  ClickObject(toggles[0]->gameObject());
  EXPECT_THAT(States(), ::testing::ElementsAre(false, false, false));
  EXPECT_FALSE(group->AnyTogglesOn());
  EXPECT_EQ(group->GetFirstActiveToggle(), nullptr);
  // The check mark fades out over 0.1 s of real time.
  Image* check = toggles[0]->graphic->GetComponent<Image>();
  EXPECT_GT(check->Tint().a, 0.5f);
  Frame(10);
  EXPECT_FLOAT_EQ(check->Tint().a, 0.0f);

  // A disabled toggle leaves the group; the others carry on without it.
  toggles[1]->SetIsOn(true);
  toggles[1]->SetEnabled(false);
  EXPECT_FALSE(group->AnyTogglesOn());
  toggles[2]->SetIsOn(true);
  EXPECT_TRUE(toggles[1]->isOn);  // no longer a member: left alone
  EXPECT_EQ(group->ActiveToggles().size(), 1u);
}

TEST_F(ToggleTest, AToggleWithoutAGroupFlips) {
  toggles[0]->SetGroup(nullptr);
  events.clear();
  ClickObject(toggles[0]->gameObject());
  EXPECT_FALSE(toggles[0]->isOn);
  ClickObject(toggles[0]->gameObject());
  EXPECT_TRUE(toggles[0]->isOn);
  toggles[0]->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(toggles[0]->isOn);
  EXPECT_THAT(events, ::testing::ElementsAre(std::pair{0, false}, std::pair{0, true}));
  // Switching it on leaves the group's toggles alone.
  toggles[1]->SetIsOn(true);
  toggles[0]->SetIsOn(true);
  EXPECT_TRUE(toggles[1]->isOn);
}

}  // namespace
}  // namespace uitest
