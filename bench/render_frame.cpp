// Frame time of the renderer at 1280x720 offscreen (SDL's EGL driver under Mesa's software
// rasteriser when there is no display): 2000 cubes drawn one call each, the same cubes with a
// material each and with one shared material (both batched), and a city-like scene of a few
// thousand parts, drawn directly and as game objects in a running engine. `--shot=DIR` writes
// one PNG per scene for a look; RENDER_BENCH_WINDOW=1 times a real window instead.
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/lens_flare.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"

namespace {

using namespace engine::render;

// Owns the meshes and materials through unique_ptr, while the draw list refers to them by raw
// pointer. The objects stay where they are on the heap when the vectors grow or the Scene is
// moved, so those pointers hold for as long as the Scene lives.
struct Scene {
  std::vector<std::unique_ptr<Mesh>> meshes;
  std::vector<std::unique_ptr<Material>> materials;
  DrawList list;
  CameraView camera;
  Environment env;

  // The returned pointer is borrowed: it stays good after later AddMesh calls, because a growing
  // vector moves the unique_ptr and not the mesh.
  Mesh* AddMesh(MeshData data, const char* name) {
    meshes.push_back(std::make_unique<Mesh>(std::move(data), name));
    return meshes.back().get();
  }
  Material* AddMaterial(Rgba color, const char* shader = "Standard") {
    materials.push_back(std::make_unique<Material>("m", shader));
    materials.back()->SetMainColor(ToColor(color));
    return materials.back().get();
  }
  void Add(const Mesh* mesh, const Material* mat, const glm::mat4& model) {
    DrawItem item;
    item.mesh = mesh;
    item.material = mat;
    item.model = model;
    // Taken before the push, so ids run from 1 in list order and do not repeat while items are
    // only appended.
    item.id = std::uint32_t(list.items.size() + 1);
    list.items.push_back(item);
  }
};

// The matrix is translate * rotate * scale, so a point is scaled along the mesh's own axes first,
// then yawed about y, then moved. Changing the order would shear turned boxes or scale their
// positions.
glm::mat4 Place(glm::vec3 at, glm::vec3 scale = glm::vec3(1.0f), float yawDegrees = 0.0f) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), at);
  m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0, 1, 0));
  return glm::scale(m, scale);
}

// Gives the scenes the same fog, sky and clip range so their timings compare. The far clip at 2600
// lies beyond the fog's end at 1400. It overwrites the whole fog setting, so a scene's own changes
// must come after it.
void CommonLook(Scene& s) {
  s.env.fog = {true, {0.72f, 0.8f, 0.88f, 1.0f}, 250.0f, 1400.0f};
  s.env.skyHorizon = {0.74f, 0.83f, 0.92f, 1.0f};
  s.env.skyZenith = {0.3f, 0.52f, 0.86f, 1.0f};
  s.camera.farClip = 2600.0f;
  s.camera.nearClip = 0.5f;
}

enum class Cubes {
  SharedMaterial,
  OwnMaterial,
  OwnMesh
};

// A 50 x 40 grid of cubes filling the view. With a mesh of its own each cube is one draw call:
// nothing can be batched. With its own material (same shader, another colour) the renderer
// still batches them.
Scene CubeGrid(Cubes kind) {
  Scene s;
  CommonLook(s);
  s.env.fog.enabled = false;
  const Mesh* cube = s.AddMesh(BuildBox(), "cube");
  // Made for every kind, though only SharedMaterial draws with it.
  const Material* shared = s.AddMaterial({0.8f, 0.5f, 0.3f, 1.0f});
  for (int i = 0; i < 2000; ++i) {
    // Column and row of the cube: i = 123 gives x = 23, y = 2.
    int x = i % 50, y = i / 50;
    // Anything but SharedMaterial gets a material per cube, so the OwnMesh grid has 2000 meshes
    // and 2000 materials as well. Red follows the column and blue the row.
    const Material* mat = kind == Cubes::SharedMaterial
                              ? shared
                              : s.AddMaterial({0.3f + 0.7f * float(x) / 50.0f, 0.4f,
                                               0.3f + 0.7f * float(y) / 40.0f, 1.0f});
    const Mesh* mesh = kind == Cubes::OwnMesh ? s.AddMesh(BuildBox(), "cube") : cube;
    // At a spacing of 1.6 the columns run from x = -40 to 38.4 and the rows from y = -32 to 30.4.
    // The yaw steps by 7 degrees and wraps at 90, so cube 13 is turned by 91 % 90 = 1 degree.
    s.Add(mesh, mat,
          Place({float(x) * 1.6f - 40.0f, float(y) * 1.6f - 32.0f, 70.0f}, glm::vec3(1.0f),
                float(i * 7 % 90)));
  }
  return s;
}

// Builds all parts into one mesh, so the helicopter is a single draw item with a single material.
// Each part is coloured before it is merged, since SetColor takes a whole mesh and one colour.
MeshData Helicopter() {
  MeshData heli;
  MeshData body = BuildLathe({{0.0f, -2.2f},
                              {0.55f, -1.9f},
                              {1.0f, -1.0f},
                              {1.05f, 0.3f},
                              {0.8f, 1.5f},
                              {0.35f, 2.1f},
                              {0.0f, 2.3f}},
                             12);
  SetColor(body, {0.85f, 0.15f, 0.1f, 1.0f});
  Merge(heli, body, glm::mat4(1.0f));
  MeshData boom = BuildCylinder(0.18f, 4.5f, 8);
  SetColor(boom, {0.85f, 0.15f, 0.1f, 1.0f});
  // The rotation applies before the translation: 90 degrees about x lays the cylinder's upright
  // axis along z, and then the boom is moved behind the body.
  Merge(heli, boom,
        glm::rotate(glm::translate(glm::mat4(1.0f), {0, 0.3f, -4.0f}), glm::radians(90.0f),
                    glm::vec3(1, 0, 0)));
  MeshData fin = BuildExtrusion({{0, 0}, {0.9f, 0}, {1.3f, 1.4f}, {0.8f, 1.4f}}, 0.08f);
  SetColor(fin, {0.95f, 0.95f, 0.95f, 1.0f});
  // Turning by -90 degrees about y takes the x axis to +z, which stands the fin in line with the
  // boom.
  Merge(heli, fin,
        glm::rotate(glm::translate(glm::mat4(1.0f), {0, 0.3f, -6.6f}), glm::radians(-90.0f),
                    glm::vec3(0, 1, 0)));
  MeshData skid = BuildBox({0.1f, 0.1f, 3.6f});
  SetColor(skid, {0.2f, 0.2f, 0.22f, 1.0f});
  for (float side : {-0.9f, 0.9f})
    Merge(heli, skid, glm::translate(glm::mat4(1.0f), {side, -1.35f, 0.1f}));
  MeshData blade = BuildBox({0.35f, 0.05f, 10.0f});
  SetColor(blade, {0.15f, 0.15f, 0.15f, 1.0f});
  // The bar passes through the hub, so this one and its copy at 125 degrees, 90 degrees apart,
  // make a rotor of four blades.
  Merge(heli, blade,
        glm::rotate(glm::translate(glm::mat4(1.0f), {0, 1.25f, 0}), glm::radians(35.0f),
                    glm::vec3(0, 1, 0)));
  Merge(heli, blade,
        glm::rotate(glm::translate(glm::mat4(1.0f), {0, 1.25f, 0}), glm::radians(125.0f),
                    glm::vec3(0, 1, 0)));
  return heli;
}

// Blocks of towers on a grid of streets, parks with trees, a coast with sea, helipads and a
// helicopter in front of the camera: about 3000 parts.
Scene City() {
  Scene s;
  CommonLook(s);
  // The fixed seed gives the same city on every call, so runs can be compared and the engine
  // version draws the same parts. An extra draw from rng anywhere below shifts every random size
  // and position after it.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  const Mesh* cube = s.AddMesh(BuildBox(), "cube");
  const Mesh* plane = s.AddMesh(BuildPlane(1.0f), "plane");
  const Mesh* cone = s.AddMesh(BuildCone(0.5f, 1.0f, 7), "cone");
  const Mesh* trunk = s.AddMesh(BuildCylinder(0.5f, 1.0f, 6), "trunk");
  const Mesh* cylinder = s.AddMesh(BuildCylinder(0.5f, 1.0f, 16), "pad");
  const Mesh* heli = s.AddMesh(Helicopter(), "helicopter");
  const Rgba concrete[] = {{0.78f, 0.76f, 0.72f, 1}, {0.66f, 0.68f, 0.7f, 1},
                           {0.86f, 0.82f, 0.74f, 1}, {0.55f, 0.6f, 0.66f, 1},
                           {0.72f, 0.64f, 0.58f, 1}, {0.9f, 0.9f, 0.88f, 1}};
  std::vector<const Material*> walls;
  for (const Rgba& c : concrete)
    walls.push_back(s.AddMaterial(c));
  const Material* glass = s.AddMaterial({0.35f, 0.55f, 0.7f, 1});
  const Material* grass = s.AddMaterial({0.36f, 0.6f, 0.3f, 1});
  const Material* road = s.AddMaterial({0.28f, 0.29f, 0.31f, 1});
  const Material* sand = s.AddMaterial({0.88f, 0.8f, 0.6f, 1});
  const Material* sea = s.AddMaterial({0.12f, 0.38f, 0.6f, 1});
  const Material* leaves = s.AddMaterial({0.22f, 0.5f, 0.22f, 1});
  const Material* bark = s.AddMaterial({0.45f, 0.32f, 0.2f, 1});
  const Material* pad = s.AddMaterial({0.3f, 0.3f, 0.32f, 1});
  const Material* padMark = s.AddMaterial({0.95f, 0.85f, 0.2f, 1});
  const Material* heliMat = s.AddMaterial({1, 1, 1, 1});

  // Grass, sand and sea overlap, so each lies 0.05 above the one before. At equal heights their
  // depths would tie and the surfaces would flicker.
  s.Add(plane, grass, Place({0, 0, 600}, {3000, 1, 2400}));
  s.Add(plane, sand, Place({-1300, 0.05f, 600}, {300, 1, 2400}));
  s.Add(plane, sea, Place({-2200, 0.1f, 600}, {1600, 1, 2400}));
  // A park and a built block both add 8 items, so the 26 x 26 blocks give 5408. With 3 ground
  // planes, 54 roads, 15 pad parts and the helicopter the list holds 5481.
  const int blocks = 26;
  const float blockSize = 60.0f, street = 14.0f;
  for (int bx = 0; bx < blocks; ++bx)
    for (int bz = 0; bz < blocks; ++bz) {
      float x0 = -800.0f + float(bx) * (blockSize + street);
      float z0 = 60.0f + float(bz) * (blockSize + street);
      // True for bx 10 to 16 and bz 7 to 13, a square of 49 blocks.
      bool downtown = std::abs(bx - 13) < 4 && std::abs(bz - 10) < 4;
      // Spreads parks over the grid without using rng. Block (1, 5) gives 7 + 15 = 22, a multiple
      // of 11, so it is a park.
      if ((bx * 7 + bz * 3) % 11 == 0) {
        for (int t = 0; t < 4; ++t) {
          // The offsets run from 10 to 50 within a block 60 wide, which keeps trunks at least 10
          // from its edge.
          glm::vec3 p(x0 + 10 + u(rng) * 40, 0, z0 + 10 + u(rng) * 40);
          float h = 5 + u(rng) * 4;
          // The trunk fills the height from 0 to 0.4h and the cone from 0.3h to h, so the crown
          // overlaps the trunk and leaves no gap.
          s.Add(trunk, bark, Place(p + glm::vec3(0, h * 0.2f, 0), {0.6f, h * 0.4f, 0.6f}));
          s.Add(cone, leaves, Place(p + glm::vec3(0, h * 0.65f, 0), {4, h * 0.7f, 4}));
        }
        continue;
      }
      // Four buildings stand two by two, centred 15 and 45 from the block's corner. Their sides
      // stay below 26, so neighbours 30 apart keep a gap of at least 4.
      for (int k = 0; k < 4; ++k) {
        float w = 18 + u(rng) * 8, d = 18 + u(rng) * 8;
        float h = downtown ? 60 + u(rng) * 140 : 8 + u(rng) * 30;
        // Buildings are centred boxes, so half the height puts the base on the ground.
        glm::vec3 p(x0 + (k % 2) * 30 + 15, h * 0.5f, z0 + (k / 2) * 30 + 15);
        // Consecutive k pick consecutive colours, so the four buildings of a block differ. Block
        // (2, 1) takes walls 5, 0, 1 and 2 of the six.
        s.Add(cube, walls[(bx + bz * 3 + k) % walls.size()], Place(p, {w, h, d}));
        // A glass band and a rooftop block give each building a silhouette.
        s.Add(cube, glass, Place(p + glm::vec3(0, h * 0.2f, 0), {w + 0.3f, h * 0.12f, d + 0.3f}));
      }
    }
  // Runs to blocks inclusive: 27 streets each way, so the outer blocks have a road on both sides.
  // Taking off half a street centres the road in its gap: for i = 1, x = -733, midway between a
  // block ending at -740 and one starting at -726.
  for (int i = 0; i <= blocks; ++i) {
    float x = -800.0f + float(i) * (blockSize + street) - street * 0.5f;
    s.Add(cube, road, Place({x, 0.05f, 60 + blocks * 37.0f}, {street, 0.1f, blocks * 74.0f}));
    float z = 60.0f + float(i) * (blockSize + street) - street * 0.5f;
    // Laid 0.01 higher than the roads of the other direction, so their top faces do not tie in
    // depth at the crossings.
    s.Add(cube, road, Place({-800 + blocks * 37.0f, 0.06f, z}, {blocks * 74.0f, 0.1f, street}));
  }
  for (int i = 0; i < 3; ++i) {
    glm::vec3 p(-30.0f + 30.0f * float(i), 0.3f, 30.0f);
    // The pad is 0.6 thick and centred at 0.3, so its top is at 0.6. The marks reach up to 0.645
    // and show above it.
    s.Add(cylinder, pad, Place(p, {14, 0.6f, 14}));
    s.Add(cube, padMark, Place(p + glm::vec3(0, 0.32f, 0), {1.2f, 0.05f, 7}));
    s.Add(cube, padMark, Place(p + glm::vec3(-2.5f, 0.32f, 0), {1.2f, 0.05f, 7}));
    s.Add(cube, padMark, Place(p + glm::vec3(2.5f, 0.32f, 0), {1.2f, 0.05f, 7}));
    s.Add(cube, padMark, Place(p + glm::vec3(0, 0.32f, 0), {6.2f, 0.05f, 1.2f}));
  }
  s.Add(heli, heliMat, Place({0, 12, 22}, glm::vec3(1.0f), 20.0f));
  s.camera.position = {0, 16, 0};
  // A positive turn about x tips the +z view downwards. The helicopter is 4 below the camera and
  // 22 ahead, about 10.3 degrees down, so it sits near the middle of the picture.
  s.camera.rotation = glm::angleAxis(glm::radians(10.0f), glm::vec3(1, 0, 0));
  return s;
}

// Members are destroyed in reverse order, so the renderer goes before the window it draws to. Keep
// the window declared first.
struct Gl {
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
};

// Opens the window on the first call and hands back the same pair from then on. A failed attempt
// is kept too and not retried, so callers must test the pointers before use.
Gl& SharedGl() {
  static Gl gl = [] {
    Gl g;
    WindowOptions options;
    options.title = "render bench";
    // RENDER_BENCH_WINDOW=1 times a real window instead (under Xvfb, say).
    const char* windowed = std::getenv("RENDER_BENCH_WINDOW");
    options.offscreen = !(windowed && *windowed == '1');
    // With vsync on, Swap could wait for the display and the timings would show its refresh rate.
    options.vsync = false;
    g.window = Window::Open(options);
    if (g.window) g.renderer = CreateGlRenderer();
    return g;
  }();
  return gl;
}

void DrawFrame(Gl& gl, const Scene& s) {
  gl.renderer->BeginFrame(gl.window->DrawableSize());
  gl.renderer->DrawCamera(s.list, s.camera, s.env);
  gl.renderer->EndFrame();
  // Waits until GL has carried out the frame. Without it the loop would time little more than
  // queuing the commands.
  glFinish();
  gl.window->Swap();
}

// Shared body of the directly drawn scenes. Without a renderer it marks the benchmark as skipped,
// so a machine with no GL still finishes the run.
void RunScene(benchmark::State& state, const Scene& scene) {
  Gl& gl = SharedGl();
  if (!gl.renderer) {
    state.SkipWithError("no GL context");
    return;
  }
  DrawFrame(gl, scene);  // uploads
  for (auto _ : state)
    DrawFrame(gl, scene);
  const FrameStats& st = gl.renderer->Stats();
  state.counters["draw_calls"] = st.drawCalls;
  state.counters["items"] = st.itemsDrawn;
  state.counters["triangles"] = double(st.triangles);
  // kIsRate divides the iteration count by the measured time, which UseRealTime makes wall time.
  state.counters["fps"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Cubes2000OwnMeshEach(benchmark::State& state) {
  // Static because the library may call this function several times while it looks for an
  // iteration count. The 2000 meshes are then built once.
  static const Scene scene = CubeGrid(Cubes::OwnMesh);
  RunScene(state, scene);
}
void BM_Cubes2000OwnMaterialEach(benchmark::State& state) {
  static const Scene scene = CubeGrid(Cubes::OwnMaterial);
  RunScene(state, scene);
}
void BM_Cubes2000SharedMaterial(benchmark::State& state) {
  static const Scene scene = CubeGrid(Cubes::SharedMaterial);
  RunScene(state, scene);
}
void BM_CityScene(benchmark::State& state) {
  static const Scene scene = City();
  // Counts the items handed to the renderer, while the items counter set in RunScene comes from
  // the renderer's own statistics.
  state.counters["parts"] = double(scene.list.items.size());
  RunScene(state, scene);
}
// An empty frame: the sky alone, the floor under every other number.
void BM_EmptyFrame(benchmark::State& state) {
  static const Scene scene = [] {
    Scene s;
    CommonLook(s);
    return s;
  }();
  RunScene(state, scene);
}

// The city again, but as game objects with mesh renderers in a running engine: what a frame of
// the game costs for rendering (gathering renderers, transforms, visibility, drawing).
void RunCityThroughEngine(benchmark::State& state) {
  // Local to this function, so the engine and its render system are gone by the time the caller
  // makes the shared context current again.
  engine::Engine eng;
  engine::RenderSystemOptions options;
  const char* windowed = std::getenv("RENDER_BENCH_WINDOW");
  options.output =
      windowed && *windowed == '1' ? engine::RenderOutput::Window : engine::RenderOutput::Offscreen;
  options.size = {1280, 720};
  options.window.vsync = false;
  auto* system = eng.AddSystem(std::make_unique<engine::RenderSystem>(options));
  if (!system->HasGpu()) {
    state.SkipWithError("no GL context");
    return;
  }
  const Scene city = City();
  // Components take shared_ptr, but the Scene owns its objects by unique_ptr, so each is copied
  // once and looked up by its old address. This keeps the sharing: 5481 parts use 6 meshes and 16
  // materials. A copy per part would leave nothing to batch.
  std::map<const Mesh*, std::shared_ptr<Mesh>> meshes;
  std::map<const Material*, std::shared_ptr<Material>> materials;
  for (const DrawItem& item : city.list.items) {
    // operator[] inserts a null pointer for a new key, and the reference lets the next line fill
    // that entry in place.
    auto& mesh = meshes[item.mesh];
    if (!mesh) mesh = std::make_shared<Mesh>(MeshData(item.mesh->Data()), item.mesh->Name());
    auto& mat = materials[item.material];
    if (!mat) mat = std::make_shared<Material>(*item.material);
    engine::GameObject* go = eng.Scene().CreateObject("part");
    glm::vec3 scale, translation, skew;
    glm::vec4 perspective;
    glm::quat rotation;
    // Transforms take position, rotation and scale apart. Place makes matrices without skew or
    // perspective, so those two results can be dropped.
    glm::decompose(item.model, scale, rotation, translation, skew, perspective);
    go->transform().SetPosition(translation);
    go->transform().SetRotation(rotation);
    go->transform().SetLocalScale(scale);
    go->AddComponent<engine::MeshFilter>()->SetMesh(mesh);
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(mat);
  }
  engine::GameObject* cam = eng.Scene().CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition(city.camera.position);
  cam->transform().SetRotation(city.camera.rotation);
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->farClipPlane = city.camera.farClip;
  camera->nearClipPlane = city.camera.nearClip;
  engine::GameObject* sun = eng.Scene().CreateObject("Sun");
  // The sun, fog, sky and clip distances are copied from the city's own settings, so this run
  // draws under the same look as BM_CityScene.
  sun->transform().SetForward(city.env.sun.direction);
  sun->AddComponent<engine::Light>();
  engine::RenderSettings::SetFog(true);
  engine::RenderSettings::SetFogStartDistance(city.env.fog.start);
  engine::RenderSettings::SetFogEndDistance(city.env.fog.end);
  engine::RenderSettings::SetFogColor(ToColor(city.env.fog.color));
  engine::RenderSettings::SetSkyColor(ToColor(city.env.skyZenith));
  engine::RenderSettings::SetHorizonColor(ToColor(city.env.skyHorizon));
  // One frame before the loop keeps first-use work, such as uploads, out of the timing. The
  // optional picture is also taken before timing starts.
  eng.Frame(1.0 / 60);
  if (const char* dir = std::getenv("RENDER_BENCH_SHOT_DIR"))
    system->Shot(std::string(dir) + "/render_city_engine.png");
  double renderMs = 0, finishMs = 0;
  for (auto _ : state) {
    eng.Frame(1.0 / 60);
    renderMs += system->LastFrameMilliseconds();
    // Frame may return with GL work still queued, so the wait for it is timed apart from
    // render_ms. Both fall inside the benchmark's own measured time.
    const auto t0 = std::chrono::steady_clock::now();
    glFinish();
    finishMs +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }
  state.counters["render_ms"] = renderMs / double(state.iterations());
  state.counters["finish_ms"] = finishMs / double(state.iterations());
  state.counters["draw_calls"] = system->LastFrameStats().drawCalls;
  state.counters["items"] = system->LastFrameStats().itemsDrawn;
  state.counters["triangles"] = double(system->LastFrameStats().triangles);
  state.counters["objects"] = double(city.list.items.size());
  state.counters["fps"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_CityThroughEngine(benchmark::State& state) {
  // A separate call and not inlined here: the engine must be destroyed before MakeCurrent runs, or
  // its teardown could come after the switch.
  RunCityThroughEngine(state);
  // The engine's context was current until it went; the other benchmarks use the shared one.
  if (SharedGl().window) SharedGl().window->MakeCurrent();
}

// UseRealTime because a GPU or the software rasteriser's threads do work that this thread's CPU
// time would miss.
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CityThroughEngine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Cubes2000OwnMeshEach)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Cubes2000OwnMaterialEach)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Cubes2000SharedMaterial)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CityScene)->Unit(benchmark::kMillisecond)->UseRealTime();

// Components in a running engine: a lathed fuselage with a glass canopy, smoke from a particle
// system, a tow line, a flare, fog and a low sun. For looking at, not timing.
void WriteEffectsShot(const std::string& dir) {
  engine::Engine eng;
  engine::RenderSystemOptions options;
  options.output = engine::RenderOutput::Offscreen;
  options.size = {960, 540};
  auto* system = eng.AddSystem(std::make_unique<engine::RenderSystem>(options));
  // Without a GPU no picture is written, and the caller goes on.
  if (!system->HasGpu()) return;
  auto add = [&](const char* name, glm::vec3 at, std::shared_ptr<Mesh> mesh,
                 std::shared_ptr<Material> mat) {
    engine::GameObject* go = eng.Scene().CreateObject(name);
    go->transform().SetPosition(at);
    go->AddComponent<engine::MeshFilter>()->SetMesh(std::move(mesh));
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(mat));
    return go;
  };
  auto material = [](engine::Color c, const char* shader = "Standard") {
    auto m = std::make_shared<Material>("m", shader);
    m->SetMainColor(c);
    return m;
  };
  add("ground", {0, 0, 0}, std::make_shared<Mesh>(BuildPlane(400, 1)),
      material({0.4f, 0.62f, 0.32f}));
  add("helipad", {0, 0.1f, 12}, std::make_shared<Mesh>(BuildCylinder(6, 0.2f, 20)),
      material({0.3f, 0.3f, 0.33f}));
  engine::GameObject* heli = add("heli", {0, 1.6f, 12}, std::make_shared<Mesh>(Helicopter()),
                                 material(engine::Color::White()));
  heli->transform().SetEulerAngles({0, 30, 0});
  auto glass = material({0.55f, 0.75f, 0.95f, 1}, "Glass");
  glass->SetFloat("_GlassTransparency", 0.709f);
  engine::GameObject* canopy =
      add("canopy", {0, 0, 0}, std::make_shared<Mesh>(BuildSphere(1.0f, 12, 8)), glass);
  canopy->transform().SetParent(&heli->transform(), false);
  // Set after parenting, so the offset is in the helicopter's frame and follows its 30 degree
  // turn.
  canopy->transform().SetLocalPosition({0, 0.3f, 1.2f});
  // Two rows of six, at z = 60 and 85. The centre stays at y = 8 while heights are 16, 20 or 24,
  // so the tallest spans -4 to 20.
  for (int i = 0; i < 12; ++i)
    add("tower", {-30.0f + 12.0f * float(i % 6), 8, 60.0f + 25.0f * float(i / 6)},
        std::make_shared<Mesh>(BuildBox({8, 16 + 4.0f * float(i % 3), 8})),
        material({0.75f, 0.72f, 0.68f}));
  engine::GameObject* smoke = eng.Scene().CreateObject("smoke");
  smoke->transform().SetPosition({6, 0.5f, 20});
  smoke->transform().SetEulerAngles({-90, 0, 0});  // +z points up
  auto* ps = smoke->AddComponent<engine::ParticleSystem>();
  // 30 particles a second living 3 seconds settle at about 90 alive.
  ps->emissionRate = 30;
  ps->startLifetime = 3;
  ps->startSpeed = 2.5f;
  ps->startSize = 1.2f;
  ps->endSizeFactor = 3;
  ps->startColor = {0.35f, 0.35f, 0.38f, 0.8f};
  ps->endColor = {0.6f, 0.6f, 0.62f, 0};
  engine::GameObject* rope = eng.Scene().CreateObject("rope");
  auto* line = rope->AddComponent<engine::LineRenderer>();
  line->positions = {{0, 1.0f, 12}, {-1, -0.5f, 9}, {-2, 0.2f, 6}};
  line->SetWidth(0.08f, 0.08f);
  line->SetColors({0.9f, 0.8f, 0.2f}, {0.9f, 0.8f, 0.2f});
  engine::GameObject* beacon = eng.Scene().CreateObject("beacon");
  beacon->transform().SetParent(&heli->transform(), false);
  beacon->transform().SetLocalPosition({0, 1.5f, -6.6f});
  auto* flare = beacon->AddComponent<engine::LensFlare>();
  flare->color = {1, 0.2f, 0.1f};
  flare->size = 0.12f;
  engine::GameObject* sun = eng.Scene().CreateObject("sun");
  sun->transform().SetEulerAngles({35, -40, 0});
  sun->AddComponent<engine::Light>()->color = {1, 0.93f, 0.8f};
  engine::GameObject* cam = eng.Scene().CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition({-6, 5, -2});
  cam->transform().LookAt(glm::vec3(0, 2, 14));
  cam->AddComponent<engine::Camera>()->farClipPlane = 600;
  engine::RenderSettings::SetFog(true);
  engine::RenderSettings::SetFogStartDistance(40);
  engine::RenderSettings::SetFogEndDistance(250);
  // 90 frames of 1/30 s make 3 seconds, one full particle lifetime, so the smoke has reached its
  // full length when the shot is taken.
  for (int i = 0; i < 90; ++i)
    eng.Frame(1.0 / 30);
  system->Shot(dir + "/render_effects.png");
}

// The effects shot runs first with an engine and context of its own. The shared context is made
// current afterwards, before the plain scenes are drawn with it.
void WriteShots(const std::string& dir) {
  WriteEffectsShot(dir);
  if (SharedGl().window) SharedGl().window->MakeCurrent();
  Gl& gl = SharedGl();
  if (!gl.renderer) return;
  const std::pair<const char*, Scene> scenes[] = {
      {"render_cubes.png", CubeGrid(Cubes::OwnMaterial)}, {"render_city.png", City()}};
  for (const auto& [name, scene] : scenes) {
    gl.renderer->BeginFrame(gl.window->DrawableSize());
    gl.renderer->DrawCamera(scene.list, scene.camera, scene.env);
    // Read while the frame is still open, before EndFrame. There is no Swap, as the image goes to
    // a file and not to the screen.
    Image img = gl.renderer->ReadPixels();
    gl.renderer->EndFrame();
    WritePng(dir + "/" + name, img);
  }
}

}  // namespace

// Takes out --shot= and passes the other arguments on, argv[0] included, since the library expects
// the program name there. "--shot=out" sets the directory to "out"; a bare "--shot=" leaves it
// empty and writes nothing, and the last one given wins.
int main(int argc, char** argv) {
  std::vector<char*> args;
  std::string shotDir;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--shot=", 7) == 0)
      shotDir = argv[i] + 7;
    else
      args.push_back(argv[i]);
  }
  // The benchmarks still run after the pictures are written.
  if (!shotDir.empty()) WriteShots(shotDir);
  int n = int(args.size());
  // Initialize removes the flags it knows from args and lowers n to match, so n must be a variable
  // of its own.
  benchmark::Initialize(&n, args.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
