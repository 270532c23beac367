/*
 * Covers what game code does with objects: parenting and look-ups, messages by name, copying,
 * templates, and reading or writing fields by a text path. The tests build small trees in the
 * engine's scene and use Probe as the component with known fields, defaults and recorded handler
 * calls. Templates live in a separate world where components stay asleep until Instantiate copies
 * them into the scene.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_file.h"
#include "probe.h"

namespace enginetest {
namespace {

class ObjectsTest : public EngineTest {};

TEST_F(ObjectsTest, TransformHierarchyWorldValuesAndParenting) {
  World& w = engine.Scene();
  GameObject* a = w.CreateObject("A");
  GameObject* b = w.CreateObject("B", &a->transform());
  a->transform().SetLocalPosition({10, 0, 0});
  a->transform().SetLocalRotation(Quat::Euler(0, 90, 0));
  a->transform().SetLocalScale({2, 2, 2});
  b->transform().SetLocalPosition({0, 0, 1});
  // A turned right by 90: B's local forward offset of 1 (scaled to 2) points along world +x.
  Vector3 p = b->transform().Position();
  EXPECT_NEAR(p.x, 12, 1e-4);
  EXPECT_NEAR(p.z, 0, 1e-4);
  EXPECT_NEAR(b->transform().Forward().x, 1, 1e-5);

  // Keeping world values means the parent's effect moves into the local ones: position 12 and
  // scale 2. The next call does the opposite and keeps the numbers, so 12 is then measured from A
  // again.
  b->transform().SetParent(nullptr, true);
  EXPECT_NEAR(b->transform().Position().x, 12, 1e-4);
  EXPECT_NEAR(b->transform().LocalScale().x, 2, 1e-5);
  b->transform().SetParent(&a->transform(), false);
  EXPECT_NEAR(b->transform().LocalPosition().x, 12, 1e-4) << "local values kept";

  // B is under A at this point, so the request would close a loop; it is refused and A stays a
  // root.
  a->transform().SetParent(&b->transform());
  EXPECT_TRUE(Log::Contains("under its own descendant"));
  EXPECT_EQ(a->transform().Parent(), nullptr);
}

TEST_F(ObjectsTest, FindChildrenSiblingOrderTagsAndActiveLookups) {
  World& w = engine.Scene();
  GameObject* root = w.CreateObject("Canvas");
  GameObject* top = w.CreateObject("Top", &root->transform());
  GameObject* btn = w.CreateObject("Button", &top->transform());
  GameObject* other = w.CreateObject("Other", &root->transform());
  btn->SetTag("Sign");
  EXPECT_EQ(root->transform().Find("Top/Button"), &btn->transform());
  EXPECT_EQ(root->transform().Find("Button"), nullptr) << "a name finds direct children only";
  EXPECT_EQ(GameObject::Find("Canvas/Top/Button"), btn);
  EXPECT_EQ(GameObject::Find("Button"), btn);
  EXPECT_EQ(GameObject::FindWithTag("Sign"), btn);

  // Button itself stays switched on but is inactive through its parent, and that is enough to hide
  // it from the scene-wide look-ups.
  top->SetActive(false);
  EXPECT_EQ(GameObject::Find("Button"), nullptr) << "look-ups by name find only active objects";
  EXPECT_EQ(root->transform().Find("Top/Button"), &btn->transform())
      << "Transform.Find sees inactive";
  EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Sign").empty());
  // The second argument lets the world's own look-up include inactive objects.
  EXPECT_EQ(w.FindWithTag("Sign", true).size(), 1u);

  EXPECT_EQ(other->transform().GetSiblingIndex(), 1);
  // Top had index 0 and Other 1; moving Other to the front shifts Top to 1.
  other->transform().SetAsFirstSibling();
  EXPECT_EQ(root->transform().GetChild(0), &other->transform());
  EXPECT_EQ(top->transform().GetSiblingIndex(), 1);
}

TEST_F(ObjectsTest, MessagesReachEveryComponentThatDeclaresTheOperation) {
  GameObject* go = engine.Scene().CreateObject("A");
  Probe* p = go->AddComponent<Probe>();
  Probe* q = go->AddComponent<Probe>();
  go->SendMessage("Add", 3);
  EXPECT_EQ(p->counter, 3);
  EXPECT_EQ(q->counter, 3);
  // 2.9 is cut to 2, not rounded to 3, so the counter goes from 3 to 5.
  go->SendMessage("Add", 2.9f);  // numbers convert to the operation's type
  EXPECT_EQ(p->counter, 5);
  // The last argument asks for a receiver, which makes an unanswered message leave a log line.
  go->SendMessage("Missing", {}, true);
  EXPECT_TRUE(Log::Contains("SendMessage Missing has no receiver on A"));
}

TEST_F(ObjectsTest, InstantiateCopiesFieldsRemapsInsideReferencesAndKeepsOutsideOnes) {
  World& w = engine.Scene();
  GameObject* outside = w.CreateObject("Outside");
  GameObject* original = w.CreateObject("Heli");
  GameObject* com = w.CreateObject("COM", &original->transform());
  GameObject* seat = w.CreateObject("Seat", &original->transform());
  com->transform().SetLocalPosition({0, -0.5f, 0.2f});
  // Switched off before its probe is added, so that probe never wakes, neither here nor in the
  // copy.
  seat->SetActive(false);
  Probe* p = original->AddComponent<Probe>();
  Probe* seatProbe = seat->AddComponent<Probe>();
  p->label = "heli";
  p->speed = 7;
  // The fields mix targets inside the copied tree (COM, Seat, Seat's probe) with one outside it.
  // An inside reference has to move to the matching part of the copy; one left on the original
  // would tie the two objects together.
  p->other.Reset(outside);
  p->point.Reset(&com->transform());
  p->peer.Reset(seatProbe);
  p->points = {Ref<Transform>(&seat->transform()), Ref<Transform>(&outside->transform())};
  // Drops the original's own Awake and OnEnable, so the comparison at the end sees the copy's
  // alone.
  Calls().clear();

  GameObject* copy = Instantiate(*original, Vector3{5, 6, 7}, Quat::Euler(0, 45, 0));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name(), "Heli(Clone)");
  Probe* cp = copy->GetComponent<Probe>();
  EXPECT_EQ(cp->label, "heli");
  EXPECT_FLOAT_EQ(cp->speed, 7);
  EXPECT_EQ(cp->other.Get(), outside);
  EXPECT_EQ(cp->point.Get(), copy->transform().Find("COM"));
  EXPECT_EQ(cp->peer.Get(), copy->transform().Find("Seat")->gameObject().GetComponent<Probe>());
  EXPECT_EQ(cp->points[0].Get(), copy->transform().Find("Seat"));
  EXPECT_EQ(cp->points[1].Get(), &outside->transform());
  EXPECT_FALSE(copy->transform().Find("Seat")->gameObject().ActiveSelf());
  // The position passed to Instantiate places the root; children keep their local offsets.
  EXPECT_NEAR(copy->transform().Find("COM")->LocalPosition().y, -0.5f, 1e-6);
  EXPECT_NEAR(copy->transform().Position().z, 7, 1e-5);
  // Awake/OnEnable ran after every field was copied, only for the active object.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"heli.Awake", "heli.OnEnable"}));
}

TEST_F(ObjectsTest, TemplatesLoadedFromDataNeverRunTheirComponents) {
  Json tree = Json::parse(R"({"name": "tpl", "components": [{"type": "Probe", "label": "t"}],
                              "children": [{"name": "kid", "components": [{"type": "Probe"}]}]})");
  // Built into the template world and not the scene, which is what keeps the components asleep.
  auto roots = BuildObjects(engine.Templates(), tree, "test");
  ASSERT_EQ(roots.size(), 1u);
  Frames(2);
  EXPECT_TRUE(Calls().empty()) << "a template's components get no Awake, OnEnable or Start";
  GameObject* copy = Instantiate(*roots[0]);
  // The parent wakes fully before its child. The child has no label in the data and reports under
  // the default "p".
  EXPECT_EQ(Calls(), (std::vector<std::string>{"t.Awake", "t.OnEnable", "p.Awake", "p.OnEnable"}));
  EXPECT_EQ(copy->GetComponent<Probe>()->label, "t");
}

TEST_F(ObjectsTest, ReadWriteAndCallByPath) {
  GameObject* root = engine.Scene().CreateObject("Root");
  GameObject* heli = engine.Scene().CreateObject("Heli(Clone)", &root->transform());
  Probe* p = heli->AddComponent<Probe>();
  p->offset = {1, 2, 3};
  std::string err;
  // A path is the object's place in the tree, then the component, a field and perhaps a part of
  // that field.
  EXPECT_EQ(*ReadFieldPath("Root/Heli(Clone)/Probe.speed", &err), 1.5);
  EXPECT_EQ(*ReadFieldPath("Root/Heli(Clone)/Probe.offset.y", &err), 2.0);
  // With @ the component is looked up by type among the live ones, with no object path.
  EXPECT_EQ(*ReadFieldPath("@Probe.label", &err), "p");
  EXPECT_EQ(*ReadFieldPath("Root/Heli(Clone)/GameObject.activeSelf", &err), true);
  EXPECT_EQ(*ReadFieldPath("Root/Heli(Clone)/Transform.position", &err),
            Json::array({0.0, 0.0, 0.0}));
  EXPECT_TRUE(WriteFieldPath("Root/Heli(Clone)/Probe.offset.z", 9, &err)) << err;
  EXPECT_FLOAT_EQ(p->offset.z, 9);
  // Text written to a reference field is taken as an object path, and the field's type picks the
  // Transform of that object.
  EXPECT_TRUE(WriteFieldPath("@Probe.point", "Root", &err)) << err;
  EXPECT_EQ(p->point.Get(), &root->transform());
  EXPECT_TRUE(CallFieldPath("Root/Heli(Clone)/Probe.Add", 4, &err));
  EXPECT_EQ(p->counter, 4);
  EXPECT_TRUE(WriteFieldPath("Root/Heli(Clone)/Probe.enabled", false, &err));
  EXPECT_FALSE(p->IsEnabled());

  struct Bad {
    const char* path;
    const char* error;
  };
  // One failure per stage of the look-up: object, component, field, live component and part. The
  // error has to name the piece that was not found.
  const Bad bad[] = {
      {"Root/Nope/Probe.speed", "no object Root/Nope"},
      {"Root/Heli(Clone)/Missing.speed", "no component Missing"},
      {"Root/Heli(Clone)/Probe.nothing", "no field nothing in Probe"},
      {"@Missing.x", "no live component Missing"},
      {"Root/Heli(Clone)/Probe.offset.q", "no part q"},
  };
  for (const auto& b : bad) {
    // The same string is used for every path, so an old message must not pass for a new one.
    err.clear();
    EXPECT_FALSE(ReadFieldPath(b.path, &err).has_value()) << b.path;
    EXPECT_NE(err.find(b.error), std::string::npos) << b.path << ": " << err;
  }
  err.clear();
  EXPECT_FALSE(WriteFieldPath("Root/Heli(Clone)/Probe.speed", "fast", &err));
  EXPECT_NE(err.find("does not fit"), std::string::npos);

  // Static because the registration keeps referring to the variable, which therefore has to
  // outlive this test body.
  static bool ingame = false;
  RegisterStaticField("Test.Ingame", ingame);
  EXPECT_TRUE(WriteFieldPath("Test.Ingame", true, &err));
  EXPECT_TRUE(ingame);
  EXPECT_EQ(*ReadFieldPath("Test.Ingame", &err), true);
  // No frame has run in this test, so the count is still 0.
  EXPECT_EQ(*ReadFieldPath("Time.frameCount", &err), 0);
  Log::Info("hello there");
  // The text after the colon is searched for in the log, so a path can ask whether a line was
  // written.
  EXPECT_EQ(*ReadFieldPath("Log.contains:hello", &err), true);
}

}  // namespace
}  // namespace enginetest
