// The render components in a running engine with the null backend: what is built from data
// files, which renderers the main camera sees, and the notifications when that changes.
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/core/scene_file.h"
#include "engine/render/billboard.h"
#include "engine/render/camera.h"
#include "engine/render/lens_flare.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"

namespace engine {
namespace {

// At this step a rate of 50 per second comes to exactly one particle a frame.
constexpr double kDt = 1.0 / 50.0;

// Counts the visibility notifications its object receives.
class VisibilityProbe final : public Component {
  RC_COMPONENT(VisibilityProbe)
 public:
  int becameVisible = 0;
  int becameInvisible = 0;
  void OnBecameVisible() override { ++becameVisible; }
  void OnBecameInvisible() override { ++becameInvisible; }
};

// Gives each test its own engine, render system and data folder on disk. Tests write their
// material and mesh files first and then build objects that name them, so the assets are loaded
// the same way as from real data.
class RenderComponents : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the folder name, so two tests running at the same time don't
    // write into or delete each other's files.
    root = std::filesystem::temp_directory_path() /
           ("rc_render_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // An ofstream does not create missing folders, so both must exist before WriteData is called
    // with a path inside them.
    std::filesystem::create_directories(root / "materials");
    std::filesystem::create_directories(root / "meshes");
    engine.Files().SetDataRoot(root.string());
    system = engine.AddSystem(std::make_unique<RenderSystem>());
  }
  void TearDown() override { std::filesystem::remove_all(root); }

  void WriteData(const std::string& path, const std::string& text) {
    std::ofstream(root / path) << text;
  }

  // Parses the text and creates its objects in the running scene, then hands back the root objects
  // in a list so a test can reach their components.
  std::vector<GameObject*> Build(const std::string& json) {
    return BuildObjects(engine.Scene(), ParseJson(json, "test"), "test");
  }

  GameObject* MainCamera(Vector3 at = {0, 0, 0}) {
    GameObject* cam = engine.Scene().CreateObject("Main Camera");
    // The tag is what makes Camera::Main find this camera; the object's name plays no part in it.
    cam->SetTag("MainCamera");
    cam->transform().SetPosition(at);
    cam->AddComponent<Camera>()->farClipPlane = 500.0f;
    return cam;
  }

  // The material is fetched by name from the system's library, so cubes made with the same name
  // share one material object, and a change to it shows on both.
  GameObject* Cube(Vector3 at, const char* material = "Concrete") {
    GameObject* go = engine.Scene().CreateObject("cube");
    go->transform().SetPosition(at);
    go->AddComponent<MeshFilter>()->SetMesh("Cube");
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(system->Assets().GetMaterial(material));
    return go;
  }

  Engine engine{std::make_shared<DataFiles>()};
  // Owned by the engine, which took the unique_ptr in SetUp; valid only as long as the engine
  // member lives.
  RenderSystem* system = nullptr;
  std::filesystem::path root;
};

TEST_F(RenderComponents, ObjectsFromDataFilesDrawTheirMeshesWithNamedAndInlineMaterials) {
  WriteData("materials/GlassMat.json",
            R"({"shader": "Glass", "_Color": [0.6, 0.8, 1, 1], "_GlassTransparency": 0.5})");
  // The profile pairs are a radius and a place along z, so the lathe runs from z = -2 to 2. The
  // box is 4 long and centred at -3, so it reaches from -5 to -1 and sets the near end of the
  // bounds.
  WriteData("meshes/fuselage.json", R"({"parts": [
      {"shape": "lathe", "profile": [[0, -2], [1, 0], [0, 2]]},
      {"shape": "box", "size": [0.2, 0.2, 4], "position": [0, 0, -3], "submesh": 1}]})");
  MainCamera();
  auto roots = Build(R"([{"name": "Heli", "position": [0, 0, 20], "components": [
      {"type": "MeshFilter", "mesh": "fuselage"},
      {"type": "MeshRenderer",
       "materials": ["GlassMat", {"shader": "Unlit", "_Color": "#ff8000"}]}]}])");
  ASSERT_EQ(roots.size(), 1u);
  auto* renderer = roots[0]->GetComponent<MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  ASSERT_EQ(renderer->MaterialCount(), 2);
  // Compared by address: a material given by name is the library's own object, not a copy with
  // equal values.
  EXPECT_EQ(renderer->GetSharedMaterial(0), system->Assets().GetMaterial("GlassMat"));
  // The colour in the file has alpha 1, so the 0.5 can only come from _GlassTransparency.
  EXPECT_NEAR(renderer->GetSharedMaterial(0)->Surface().color.a, 0.5f, 1e-6f);
  // 0x80 is 128, hence 128 / 255 for green; a colour written with six digits gets alpha 1.
  EXPECT_EQ(renderer->GetSharedMaterial(1)->GetColor("_Color"), Color(1, 128 / 255.0f, 0, 1));
  // The stats are those of the last frame, so one has to run before they are read.
  engine.Frame(kDt);
  EXPECT_TRUE(renderer->IsVisible());
  EXPECT_EQ(system->LastFrameStats().itemsDrawn, 2) << "one item per submesh";
  // The world box follows the object.
  render::Bounds b = renderer->WorldBounds();
  EXPECT_NEAR(b.min.z, 20.0f - 5.0f, 1e-3f);  // the boom: 4 m long, centred 3 m back
  EXPECT_NEAR(b.max.z, 22.0f, 1e-3f);
}

TEST_F(RenderComponents, VisibilityNotificationsFollowTheMainCameraView) {
  GameObject* cam = MainCamera();
  GameObject* cube = Cube({0, 0, 10});
  // Sits on the same object as the renderer, since the notifications go to the components of the
  // object whose visibility changed.
  auto* probe = cube->AddComponent<VisibilityProbe>();
  auto* renderer = cube->GetComponent<MeshRenderer>();
  // Each step changes what the camera sees; the counts are the notifications so far.
  struct Step {
    const char* what;
    std::function<void()> change;
    bool visible;
    int becameVisible, becameInvisible;
  };
  // The changes below capture locals by reference, so the holder has to exist before the table and
  // stay in scope until the loop has run.
  GameObject* holder = engine.Scene().CreateObject("holder");
  // The steps build on each other: each starts from the scene the previous one left, and the two
  // numbers are running totals. Moving or removing a row changes what the rows after it must
  // expect. The second row shows that an unchanged view sends nothing.
  const Step steps[] = {
      {"first frame", [] {}, true, 1, 0},
      {"nothing changes", [] {}, true, 1, 0},
      {"camera turns away",
       [&] {
         // The cube is at z = 10 and the camera at the origin looks along +z, so half a turn puts
         // the cube behind it.
         cam->transform().SetEulerAngles({0, 180, 0});
       },
       false, 1, 1},
      {"camera turns back",
       [&] {
         cam->transform().SetEulerAngles({0, 0, 0});
       },
       true, 2, 1},
      {"parent moves it behind",
       [&] {
         // The holder is still at the origin here, so attaching the cube leaves it at z = 10.
         // Moving the holder to -30 then brings the cube to z = -20, behind the camera, though the
         // cube's own local position never changed.
         cube->transform().SetParent(&holder->transform());
         holder->transform().SetPosition({0, 0, -30});
       },
       false, 2, 2},
      {"parent moves it back",
       [&] {
         holder->transform().SetPosition({0, 0, 0});
       },
       true, 3, 2},
      {"renderer disabled", [&] { renderer->SetEnabled(false); }, false, 3, 3},
      {"renderer enabled", [&] { renderer->SetEnabled(true); }, true, 4, 3},
      {"left out by the culling mask",
       [&] {
         // The mask has every bit set but bit 8, so layer 8 alone is left out. Neither the cube
         // nor the camera moves, which leaves the mask as the only reason for it to vanish.
         cube->SetLayer(8);
         cam->GetComponent<Camera>()->cullingMask = ~(1 << 8);
       },
       false, 4, 4},
  };
  for (const Step& step : steps) {
    step.change();
    // Visibility is worked out while a frame runs, so the change is made first and the counts are
    // read after exactly one frame.
    engine.Frame(kDt);
    EXPECT_EQ(renderer->IsVisible(), step.visible) << step.what;
    EXPECT_EQ(probe->becameVisible, step.becameVisible) << step.what;
    EXPECT_EQ(probe->becameInvisible, step.becameInvisible) << step.what;
  }
}

TEST_F(RenderComponents, MainCameraIsTheFirstEnabledOneTaggedMainCamera) {
  EXPECT_EQ(Camera::Main(), nullptr);
  GameObject* other = engine.Scene().CreateObject("Other");
  other->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), nullptr) << "untagged cameras are not the main one";
  GameObject* first = MainCamera();
  GameObject* second = MainCamera();
  // Both cameras qualify at this point, and the one made first is chosen.
  EXPECT_EQ(Camera::Main(), first->GetComponent<Camera>());
  // Switching off the component is enough to pass the role on; the next line but one does the same
  // through the object's active state.
  first->GetComponent<Camera>()->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), second->GetComponent<Camera>());
  second->SetActive(false);
  // The untagged camera is still there and enabled, yet it does not step in when no tagged one is
  // left.
  EXPECT_EQ(Camera::Main(), nullptr);
  DestroyImmediate(first);
  // Coming back to active makes the camera eligible again without being added anew.
  second->SetActive(true);
  EXPECT_EQ(Camera::Main(), second->GetComponent<Camera>());
}

TEST_F(RenderComponents, ABillboardTurnsItsSpriteTowardTheMainCameraWhereverItGoes) {
  GameObject* sprite = engine.Scene().CreateObject("Glow");
  sprite->transform().SetPosition({3, 2, 1});
  sprite->AddComponent<Billboard>();
  engine.Frame(0.02);  // no camera yet: the sprite stays as it is
  EXPECT_LT(Quat::Angle(sprite->transform().Rotation(), Quat::Identity()), 1e-3f);
  GameObject* cam = MainCamera({3, 2, -9});
  // Three views of the sprite at (3, 2, 1): level along z, diagonal, and almost straight above.
  // The last is 0.001 off the vertical, so the direction to the camera is not exactly parallel to
  // the up axis, where a facing rotation has no unique answer.
  for (const Vector3& at : {Vector3{3, 2, -9}, Vector3{-7, 12, 1}, Vector3{3, 30, 1.001f}}) {
    cam->transform().SetPosition(at);
    engine.Frame(0.02);
    const Vector3 toCamera = Vec::Normalized(at - sprite->transform().Position());
    // Both are unit vectors, so the dot product is the cosine of the angle between them; 0.999
    // allows about 2.6 degrees.
    EXPECT_GT(glm::dot(sprite->transform().Forward(), toCamera), 0.999f)
        << at.x << ", " << at.y << ", " << at.z;
  }
}

TEST_F(RenderComponents, CameraConversionsUseTheScreenSizeAndTheObjectsPose) {
  system->SetScreenSize({800, 600});
  GameObject* cam = MainCamera({5, 2, 0});
  cam->transform().SetEulerAngles({0, 90, 0});  // looking along +x
  Camera* c = cam->GetComponent<Camera>();
  // The point is 10 m straight ahead of the camera at x = 5, so it lands in the middle of the 800
  // by 600 screen, and z carries the distance ahead.
  Vector3 s = c->WorldToScreenPoint({15, 2, 0});
  EXPECT_NEAR(s.x, 400.0f, 1e-3f);
  EXPECT_NEAR(s.y, 300.0f, 1e-3f);
  EXPECT_NEAR(s.z, 10.0f, 1e-4f);
  EXPECT_LT(c->WorldToScreenPoint({15, 2, 3}).x, 400.0f) << "+z is on the left when facing +x";
  // Viewport x and y run from 0 to 1 and z is the distance: the centre, 4 m ahead of x = 5, is x =
  // 9.
  Vector3 w = c->ViewportToWorldPoint({0.5f, 0.5f, 4});
  EXPECT_NEAR(w.x, 9.0f, 1e-4f);
  Ray ray = c->ScreenPointToRay({400, 300, 0});
  EXPECT_NEAR(ray.direction.x, 1.0f, 1e-5f);
  EXPECT_EQ(c->PixelWidth(), 800);
  // The camera now covers the left half of the screen: 800 * 0.5 = 400 pixels wide and still 600
  // high, and the aspect follows from that.
  c->rect = {0, 0, 0.5f, 1};
  EXPECT_EQ(c->PixelWidth(), 400);
  EXPECT_FLOAT_EQ(c->Aspect(), 400.0f / 600.0f);
}

TEST_F(RenderComponents, OwnMaterialCopiesLeaveTheSharedOneAlone) {
  GameObject* a = Cube({0, 0, 5}, "Paint");
  GameObject* b = Cube({2, 0, 5}, "Paint");
  auto* ra = a->GetComponent<MeshRenderer>();
  auto* rb = b->GetComponent<MeshRenderer>();
  EXPECT_EQ(ra->GetSharedMaterial(), rb->GetSharedMaterial());
  // The first call gives this renderer a material of its own, and later calls return that same
  // one. Reading through GetSharedMaterial makes no copy, which is why the other cube is asked
  // that way.
  auto own = ra->GetMaterial();
  EXPECT_EQ(ra->GetMaterial(), own) << "made once";
  own->SetColor("_Color", Color::Red());
  EXPECT_EQ(rb->GetSharedMaterial()->GetColor("_Color"), Color::White());
  EXPECT_EQ(system->Assets().GetMaterial("Paint")->GetColor("_Color"), Color::White());
  // The shared one changes for everyone who uses it.
  rb->GetSharedMaterial()->SetColor("_Color", Color::Blue());
  EXPECT_EQ(system->Assets().GetMaterial("Paint")->GetColor("_Color"), Color::Blue());
  // A copy of the object shares its materials with the original.
  GameObject* copy = Instantiate(*b);
  EXPECT_EQ(copy->GetComponent<MeshRenderer>()->GetSharedMaterial(), rb->GetSharedMaterial());
  // Meshes are shared as well: the copy points at the same mesh object.
  EXPECT_EQ(copy->GetComponent<MeshFilter>()->mesh, b->GetComponent<MeshFilter>()->mesh);
}

TEST_F(RenderComponents, MissingAssetsLogOnceAndStillDrawSomething) {
  // The counts below are totals since the log was cleared, so lines from earlier tests must not be
  // in it.
  Log::ClearMemory();
  MainCamera();
  auto roots = Build(R"([{"name": "Odd", "position": [0, 0, 10], "components": [
      {"type": "MeshFilter", "mesh": "Teapot"},
      {"type": "MeshRenderer", "materials": ["NoSuchPaint"]}]},
      {"name": "Bare", "position": [0, 0, 10], "components": [
      {"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer"}]}])");
  ASSERT_EQ(roots.size(), 2u);
  // An unknown mesh name leaves the filter empty rather than failing the build of the object.
  EXPECT_EQ(roots[0]->GetComponent<MeshFilter>()->mesh, nullptr);
  EXPECT_EQ(Log::Count("Mesh not found: Teapot"), 1u);
  EXPECT_EQ(Log::Count("Material not found: NoSuchPaint"), 1u);
  // Several frames, because an asset looked up again on each draw would log again each time.
  for (int i = 0; i < 3; ++i)
    engine.Frame(kDt);
  EXPECT_EQ(Log::Count("Mesh not found: Teapot"), 1u);
  // No mesh: nothing drawn; no material: drawn with the default one.
  EXPECT_FALSE(roots[0]->GetComponent<MeshRenderer>()->IsVisible());
  EXPECT_TRUE(roots[1]->GetComponent<MeshRenderer>()->IsVisible());
}

TEST_F(RenderComponents, RenderSettingsAndLightsMakeTheFrameEnvironment) {
  Build(R"([{"name": "Settings", "components": [{"type": "SceneRenderSettings", "fog": true,
      "fogColor": "#102030", "fogStartDistance": 833.33, "fogEndDistance": 1000}]},
      {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light", "intensity": 1.2}]},
      {"name": "Lamp", "position": [1, 2, 3],
       "components": [{"type": "Light", "kind": "Point", "range": 7}]}])");
  // No frame has run yet: the settings take hold as soon as the component is built.
  EXPECT_TRUE(RenderSettings::Fog());
  EXPECT_NEAR(RenderSettings::FogStartDistance(), 833.33f, 1e-3f);
  // The last two digits of #102030 are blue: 0x30 is 48, and 48 / 255 is about 0.188.
  EXPECT_NEAR(RenderSettings::FogColor().b, 0x30 / 255.0f, 1e-6f);
  // The static calls act on the current render system, which is the fixture's, so the change can
  // be read back from its own settings.
  RenderSettings::SetFogEndDistance(2500);
  EXPECT_EQ(system->Settings().fog.end, 2500.0f);
  RenderSettings::SetGlobalFloat("_WetDry", 0.4f);
  EXPECT_EQ(system->Globals().GetFloat("_WetDry"), 0.4f);
  EXPECT_EQ(RenderSettings::GetGlobalFloat("_WetDry"), 0.4f);
}

TEST_F(RenderComponents, ParticleSystemEmitsAtItsRateAndStopsWithGameTime) {
  MainCamera();
  auto roots = Build(R"([{"name": "Smoke", "position": [0, 0, 10], "components": [
      {"type": "ParticleSystem", "emissionRate": 50, "startLifetime": 0.5, "startSpeed": 1,
       "minSize": 2, "maxSize": 3}]}])");
  auto* ps = roots[0]->GetComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_TRUE(ps->IsPlaying()) << "plays on awake";
  for (int i = 0; i < 10; ++i)
    engine.Frame(kDt);  // 0.2 s
  // 50 per second over 0.2 s is 10, and with a lifetime of 0.5 s none has died yet.
  EXPECT_EQ(ps->ParticleCount(), 10);
  EXPECT_TRUE(ps->IsVisible());
  // The frames still get their usual step, but scaled by 0 no game time passes, so nothing is
  // emitted and nothing ages.
  Time::SetTimeScale(0);
  for (int i = 0; i < 10; ++i)
    engine.Frame(kDt);
  EXPECT_EQ(ps->ParticleCount(), 10) << "a time scale of 0 holds the particles";
  Time::SetTimeScale(1);
  // Stopping ends only the emission; living particles go on, so the system counts as alive until
  // the last one is gone.
  ps->Stop();
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_TRUE(ps->IsAlive());
  // 30 frames are 0.6 s, longer than the 0.5 s lifetime, so even the youngest particle has died.
  for (int i = 0; i < 30; ++i)
    engine.Frame(kDt);
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
  // A burst works on a stopped system too, and is there at once, without a frame.
  ps->Emit(7);
  EXPECT_EQ(ps->ParticleCount(), 7);
  roots[0]->SetActive(false);
  EXPECT_EQ(ps->ParticleCount(), 0) << "an inactive emitter keeps no particles";
}

TEST_F(RenderComponents, LineRendererPointsInLocalSpaceFollowTheObject) {
  GameObject* go = engine.Scene().CreateObject("rope");
  go->transform().SetPosition({10, 0, 0});
  auto* line = go->AddComponent<LineRenderer>();
  // Writing index 2 makes the list three points long.
  line->SetPosition(2, {0, -5, 0});  // grows the list
  EXPECT_EQ(line->PositionCount(), 3);
  // Reading past the end gives the origin, and the write to a negative index below is ignored
  // rather than growing the list.
  EXPECT_EQ(line->GetPosition(9), Vector3(0, 0, 0));
  line->SetPosition(-1, {1, 1, 1});
  EXPECT_EQ(line->PositionCount(), 3);
  line->useWorldSpace = false;
  render::DrawList list;
  line->AppendDraws(list, 1);
  ASSERT_EQ(list.lines.size(), 1u);
  // The local point (0, -5, 0) is moved by the object's position (10, 0, 0).
  EXPECT_EQ(list.lines[0].points[2], glm::vec3(10, -5, 0));
  line->SetPositionCount(1);
  // AppendDraws adds to whatever the list holds, so the line from the first call has to be cleared
  // out before an empty list can prove anything.
  list.Clear();
  line->AppendDraws(list, 1);
  EXPECT_TRUE(list.lines.empty()) << "one point draws nothing";
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(RenderSystemOrder, ASystemAddedAfterOneMadeOnDemandTakesOverItsComponents) {
  Engine engine;
  // Loading content before the app adds its system makes a null one on demand.
  GameObject* cam = engine.Scene().CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  GameObject* cube = engine.Scene().CreateObject("cube");
  cube->transform().SetPosition({0, 0, 10});
  cube->AddComponent<MeshFilter>()->SetMesh("Cube");
  auto* renderer = cube->AddComponent<MeshRenderer>();
  // Goes to the system made on demand; the value must still be there after another one takes its
  // place.
  RenderSettings::SetFogEndDistance(1234);
  // This pointer is read again at the end, so the replaced system has to stay alive inside the
  // engine.
  RenderSystem* onDemand = engine.GetSystem<RenderSystem>();
  ASSERT_NE(onDemand, nullptr);
  auto* added = engine.AddSystem(std::make_unique<RenderSystem>());
  EXPECT_EQ(&RenderSystem::Current(), added);
  EXPECT_EQ(RenderSettings::FogEndDistance(), 1234.0f);
  // The camera was added before the new system existed, so its registration has to be carried
  // over, as must that of the cube's renderer.
  EXPECT_EQ(Camera::Main(), cam->GetComponent<Camera>());
  engine.Frame(0.02);
  EXPECT_TRUE(renderer->IsVisible());
  EXPECT_EQ(added->LastFrameStats().itemsDrawn, 1);
  EXPECT_EQ(onDemand->LastFrameStats().cameras, 0) << "the retired one draws nothing";
}

}  // namespace
}  // namespace engine
