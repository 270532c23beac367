// Draws small scenes offscreen and reads the pixels back.
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/render/builtin_shaders.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/shader_program.h"
#include "gl_fixture.h"

namespace {

using namespace engine::render;
using render_test::GlTest;

// Signed ints rather than bytes, so that the differences taken in Near can go below zero.
struct Rgb {
  int r, g, b;
};
// PixelRgba packs red into the top byte and alpha into the lowest, so 0xff0000ff reads as {255, 0,
// 0}; alpha is dropped.
Rgb At(const Image& img, int x, int y) {
  std::uint32_t p = img.PixelRgba(x, y);
  return {int(p >> 24), int((p >> 16) & 255), int((p >> 8) & 255)};
}
// Each channel must be within the tolerance on its own: {250, 5, 0} matches {255, 0, 0} by
// default, {240, 0, 0} does not, being 15 off.
bool Near(Rgb a, Rgb b, int tolerance = 12) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

// A camera at the origin looking along +z; unlit materials make colours exact.
CameraView FrontCamera() {
  CameraView cam;
  cam.clearFlags = ClearFlags::SolidColor;
  cam.backgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
  return cam;
}

// Draws one camera per frame through Draw, using the shared renderer and the env member. Tests
// change env before drawing; since googletest builds a new fixture object for each test, such
// changes end with the test that made them.
class RenderScene : public GlTest {
 protected:
  // The pixels are read before EndFrame closes the frame. The counters in Stats stay readable
  // afterwards, and tests rely on that by checking them once Draw has returned.
  Image Draw(const DrawList& list, const CameraView& cam, glm::ivec2 size = {64, 48}) {
    Gl().BeginFrame(size, true);
    Gl().DrawCamera(list, cam, env);
    Image img = Gl().ReadPixels();
    Gl().EndFrame();
    return img;
  }
  // Stores the addresses of the mesh and the material, so never pass temporaries: both must live
  // until the list has been drawn.
  DrawItem Item(const Mesh& mesh, const Material& mat, glm::vec3 at, std::uint32_t id = 0) {
    DrawItem item;
    item.mesh = &mesh;
    item.material = &mat;
    item.model = glm::translate(glm::mat4(1.0f), at);
    item.id = id;
    return item;
  }
  Environment env;
  Mesh cube{BuildBox(), "cube"};
};

// Builds the three shader pairs once plain and once with both defines, for each dialect the driver
// supports. A dialect it lacks is passed over, but at least one has to work.
TEST_F(GlTest, ShadersCompileForDesktopAndEsDialects) {
  int compiled = 0;
  for (GlslDialect dialect : {GlslDialect::Core330, GlslDialect::Es300}) {
    if (!DialectSupported(dialect)) continue;
    const std::pair<std::string_view, std::string_view> sources[] = {
        {shaders::kSurfaceVertex, shaders::kSurfaceFragment},
        {shaders::kParticleVertex, shaders::kParticleFragment},
        {shaders::kBasicVertex, shaders::kBasicFragment}};
    for (const auto& [vs, fs] : sources) {
      for (const char* defines : {"", "#define LIGHTS\n#define TEXTURED\n"}) {
        std::string errors;
        EXPECT_NE(ShaderProgram::Build("test", vs, fs, dialect, &errors, defines), nullptr)
            << errors;
      }
    }
    // Counts dialects, not programs. With only one, the test ends as skipped, though its
    // expectations have already been checked by then.
    ++compiled;
  }
  EXPECT_GE(compiled, 1);
  if (compiled < 2) GTEST_SKIP() << "this driver takes only one GLSL dialect";
}

// The fragment source is a good one, so the failure must come from the vertex stage, and the
// message has to name both the program and that stage.
TEST_F(GlTest, BrokenShaderReportsTheDriverMessage) {
  std::string errors;
  EXPECT_EQ(ShaderProgram::Build("broken", "void main() { nonsense; }", shaders::kBasicFragment,
                                 CurrentDialect(), &errors),
            nullptr);
  EXPECT_NE(errors.find("broken vertex shader does not compile"), std::string::npos);
}

// The background is pure blue, so a sampled pixel tells at once whether the cube covered it. Red
// at the centre alone could also come from a cube filling the whole picture; the blue corner rules
// that out.
TEST_F(RenderScene, CubeInFrontCoversTheCentreAndNotTheCorners) {
  Material red("red", "Unlit");
  red.SetMainColor({1, 0, 0, 1});
  DrawList list;
  list.items.push_back(Item(cube, red, {0, 0, 5}));
  Image img = Draw(list, FrontCamera());
  ASSERT_EQ(img.width, 64);
  EXPECT_TRUE(Near(At(img, 32, 24), {255, 0, 0}));
  EXPECT_TRUE(Near(At(img, 1, 1), {0, 0, 255}));
  EXPECT_EQ(Gl().Stats().drawCalls, 1);
}

// By the figures in the flare test, a slope of 0.25 spans about 10.4 pixels. The red front face,
// at depth 7.5 with x from 2 to 3, then covers roughly 11 to 17 columns right of the centre, so 15
// falls inside. The green one, with y from 1.5 to 2.5, covers about 8 to 14 rows above it, so 11
// does.
TEST_F(RenderScene, ObjectRightOfTheCameraAppearsOnTheRightAndAboveAppearsAtTheTop) {
  Material red("red", "Unlit");
  red.SetMainColor({1, 0, 0, 1});
  Material green("green", "Unlit");
  green.SetMainColor({0, 1, 0, 1});
  DrawList list;
  list.items.push_back(Item(cube, red, {2.5f, 0, 8}));
  list.items.push_back(Item(cube, green, {0, 2.0f, 8}));
  Image img = Draw(list, FrontCamera());
  // Image rows run top to bottom.
  Rgb right = At(img, 32 + 15, 24), top = At(img, 32, 24 - 11);
  EXPECT_TRUE(Near(right, {255, 0, 0})) << right.r << "," << right.g << "," << right.b;
  EXPECT_TRUE(Near(top, {0, 255, 0})) << top.r << "," << top.g << "," << top.b;
}

TEST_F(RenderScene, BackFacesAreCulledSoTheInsideOfACubeIsNotDrawn) {
  Material red("red", "Unlit");
  red.SetMainColor({1, 0, 0, 1});
  DrawList list;
  list.items.push_back(Item(cube, red, {0, 0, 0}));  // the camera sits inside
  CameraView cam = FrontCamera();
  // The walls are half a unit away. A near plane farther out than that would clip them, and the
  // test would pass without any back face culling.
  cam.nearClip = 0.05f;
  Image img = Draw(list, cam);
  EXPECT_TRUE(Near(At(img, 32, 24), {0, 0, 255}));
}

TEST_F(RenderScene, NearerOpaqueObjectHidesFartherOneWhateverTheOrder) {
  Material red("red", "Unlit"), green("green", "Unlit");
  red.SetMainColor({1, 0, 0, 1});
  green.SetMainColor({0, 1, 0, 1});
  // Both list orders must give red, so neither painting in list order nor painting in reverse list
  // order can pass.
  for (bool nearFirst : {true, false}) {
    DrawList list;
    DrawItem nearItem = Item(cube, red, {0, 0, 4}), farItem = Item(cube, green, {0, 0, 8});
    if (nearFirst) {
      list.items = {nearItem, farItem};
    } else {
      list.items = {farItem, nearItem};
    }
    Image img = Draw(list, FrontCamera());
    EXPECT_TRUE(Near(At(img, 32, 24), {255, 0, 0})) << "near first: " << nearFirst;
  }
}

TEST_F(RenderScene, FogTurnsFarSurfacesToTheFogColour) {
  Material white("white", "Unlit");
  // Fog starts at 10 and is complete at 20. The first cube's front face is at 4.5 and stays white;
  // the second, centred at 30 and scaled by 8, has its face at 26 and takes the full fog colour.
  env.fog = {true, {1.0f, 0.0f, 1.0f, 1.0f}, 10.0f, 20.0f};
  DrawList list;
  list.items.push_back(Item(cube, white, {0, 0, 5}));
  Image nearImg = Draw(list, FrontCamera());
  EXPECT_TRUE(Near(At(nearImg, 32, 24), {255, 255, 255}));
  DrawItem far = Item(cube, white, {0, 0, 30});
  // The scale is multiplied on the right, so it acts about the cube's own centre and leaves the
  // position at depth 30.
  far.model = glm::scale(far.model, glm::vec3(8));
  list.items = {far};
  Image farImg = Draw(list, FrontCamera());
  EXPECT_TRUE(Near(At(farImg, 32, 24), {255, 0, 255}));
}

TEST_F(RenderScene, RepeatsOfAMeshShareOneInstancedCallUnlessTheirShadingDiffers) {
  Material a("a", "Standard"), b("b", "Standard"), unlit("u", "Unlit");
  b.SetMainColor({0.2f, 0.4f, 0.9f, 1});
  // Colour alone does not split a batch: it travels per instance.
  DrawList list;
  // A row holds ten cubes, an even number, so i % 2 depends on the column alone: x = -5 gets b, x
  // = -4 gets a, and so on. Columns of different colour stand side by side for the pixel check
  // below.
  for (int i = 0; i < 100; ++i)
    list.items.push_back(Item(cube, i % 2 ? a : b, {float(i % 10) - 5, float(i / 10) - 5, 30}));
  Image img = Draw(list, FrontCamera());
  EXPECT_EQ(Gl().Stats().drawCalls, 1);
  EXPECT_EQ(Gl().Stats().itemsDrawn, 100);
  // A box has six faces of two triangles, so the count covers all instances and not just the one
  // shared mesh.
  EXPECT_EQ(Gl().Stats().triangles, 100 * 12);
  // ... and each instance still shows its own colour: neighbours differ.
  EXPECT_FALSE(Near(At(img, 30, 24), At(img, 34, 24), 30));
  // The same mesh with an unlit material needs a second call. The next item has equal geometry and
  // a material already in use, but it is a separate Mesh object, so it needs a third.
  list.items.push_back(Item(cube, unlit, {0, 0, 10}));
  Mesh other(BuildBox());
  list.items.push_back(Item(other, a, {2, 0, 10}));
  Draw(list, FrontCamera());
  EXPECT_EQ(Gl().Stats().drawCalls, 3);
}

TEST_F(RenderScene, HalfTransparentSurfaceBlendsWithWhatIsBehind) {
  Material red("red", "Unlit"), glass("glass", "Unlit/Transparent");
  red.SetMainColor({1, 0, 0, 1});
  glass.SetMainColor({0, 1, 0, 0.5f});
  DrawList list;
  // Drawn in list order, the glass would blend with the blue background instead of the red cube.
  list.items.push_back(Item(cube, glass, {0, 0, 4}));  // listed first, drawn last
  DrawItem back = Item(cube, red, {0, 0, 9});
  back.model = glm::scale(back.model, glm::vec3(3));
  list.items.push_back(back);
  Image img = Draw(list, FrontCamera());
  // Half of green over half of red gives about 128 in both channels, and no blue may show through,
  // as the red cube is scaled by 3 to lie behind all of the sampled glass.
  EXPECT_TRUE(Near(At(img, 32, 24), {128, 128, 0}, 16));
}

TEST_F(RenderScene, GlassTransparencyZeroIsFullyClear) {
  Material red("red", "Unlit"), glass("cockpit glass", "Glass");
  red.SetMainColor({1, 0, 0, 1});
  glass.SetMainColor({0, 1, 0, 1});
  // The main colour has alpha 1, so only this property can make the glass vanish and leave pure
  // red at the centre.
  glass.SetFloat("_GlassTransparency", 0.0f);
  DrawList list;
  list.items.push_back(Item(cube, glass, {0, 0, 4}));
  DrawItem back = Item(cube, red, {0, 0, 9});
  back.model = glm::scale(back.model, glm::vec3(3));
  list.items.push_back(back);
  Image img = Draw(list, FrontCamera());
  EXPECT_TRUE(Near(At(img, 32, 24), {255, 0, 0}));
}

TEST_F(RenderScene, WetDryDarkensLitSurfaces) {
  Material grey("grey", "Standard");
  ShaderGlobals globals;
  // env keeps a pointer, so the value set between the two draws reaches the second without
  // assigning env again. The globals are local to the test and must not be drawn with after it
  // ends.
  env.globals = &globals;
  DrawList list;
  list.items.push_back(Item(cube, grey, {0, 0, 5}));
  Image dry = Draw(list, FrontCamera());
  globals.SetFloat("_WetDry", 1.0f);
  Image wet = Draw(list, FrontCamera());
  // Look at a face turned away from the sun, where no sheen adds light.
  EXPECT_LT(At(wet, 32, 24).r, At(dry, 32, 24).r - 10);
}

TEST_F(RenderScene, CullingMaskAndFrustumDecideWhatIsVisible) {
  Material white("white", "Unlit");
  DrawList list;
  list.items.push_back(Item(cube, white, {0, 0, 5}, 1));   // in view
  list.items.push_back(Item(cube, white, {0, 0, -5}, 2));  // behind the camera
  // This cube stands inside the view, so only its layer can hide it. The culled count of 2 takes
  // in both reasons: the mask here and the frustum for the cube behind the camera.
  DrawItem hidden = Item(cube, white, {1, 0, 5}, 3);
  hidden.layer = 9;
  list.items.push_back(hidden);
  CameraView cam = FrontCamera();
  cam.cullingMask = kAllLayers & ~(1u << 9);
  Draw(list, cam);
  EXPECT_EQ(Gl().Stats().visibleIds, (std::vector<std::uint32_t>{1}));
  EXPECT_EQ(Gl().Stats().itemsCulled, 2);
}

TEST_F(RenderScene, ViewportRectDrawsIntoItsPartOfThePicture) {
  Material red("red", "Unlit");
  red.SetMainColor({1, 0, 0, 1});
  DrawList list;
  list.items.push_back(Item(cube, red, {0, 0, 2}));
  CameraView cam = FrontCamera();
  // Left edge at half the width, half as wide, full height: columns 32 to 63, with the middle at
  // 48. Column 10 must stay black rather than turn blue, which shows that the camera's own clear
  // is confined to its rectangle too.
  cam.viewport = {0.5f, 0.0f, 0.5f, 1.0f};
  Gl().BeginFrame({64, 48}, true);
  Gl().DrawCamera(list, cam, env);
  Image img = Gl().ReadPixels();
  Gl().EndFrame();
  EXPECT_TRUE(Near(At(img, 48, 24), {255, 0, 0}));
  EXPECT_TRUE(Near(At(img, 10, 24), {0, 0, 0}));  // the left half keeps the frame's clear
}

TEST_F(RenderScene, SkyClearIsLighterAtTheHorizonThanAtTheZenith) {
  // Not FrontCamera, because that one clears to a solid colour and would hide the sky.
  CameraView cam;
  cam.rotation = glm::angleAxis(glm::radians(-30.0f), glm::vec3(1, 0, 0));  // nose up
  env.skyZenith = {0.0f, 0.0f, 0.5f, 1.0f};
  env.skyHorizon = {0.8f, 0.8f, 0.9f, 1.0f};
  Image img = Draw({}, cam);
  // Row 46 is near the bottom, where the tilted view comes closest to the horizon, and row 1 looks
  // highest. Red is compared because it is 0.8 at the horizon and 0 at the zenith.
  EXPECT_GT(At(img, 32, 46).r, At(img, 32, 1).r + 40);
}

TEST_F(RenderScene, ParticlesLinesFlaresAndOverlayAllReachThePicture) {
  DrawList list;
  ParticleBatch batch;
  batch.particles.push_back({{-1.5f, 0, 6}, 2.0f, {1, 1, 0, 1}, 0});
  list.particles.push_back(batch);
  LineStrip line;
  line.points = {{1.0f, -2, 6}, {1.0f, 2, 6}};
  line.startWidth = line.endWidth = 0.5f;
  line.startColor = line.endColor = {0, 1, 0, 1};
  list.lines.push_back(line);
  Flare flare;
  flare.position = {0, 1.5f, 6};  // 0.43 of the half height up: row 14 of 48
  flare.color = {1, 0, 0, 1};
  flare.size = 0.3f;
  list.flares.push_back(flare);
  OverlayList overlay;
  // Overlay coordinates start at the bottom left while image rows run from the top, so this square
  // fills image rows 40 to 47. That is why its pixel is read at row 45.
  overlay.quads.push_back(ScreenQuad::FromRect({0, 0, 8, 8}, {1, 1, 1, 1}));
  Gl().BeginFrame({64, 48}, true);
  Gl().DrawCamera(list, FrontCamera(), env);
  Gl().DrawOverlay(overlay);
  Image img = Gl().ReadPixels();
  Gl().EndFrame();
  // At depth 6 one unit is about 7 pixels. The line at x = 1, half a unit wide, covers some 5.2 to
  // 8.7 pixels right of the centre, so column 32 + 5 is only just inside it.
  Rgb p = At(img, 32 - 8, 24), l = At(img, 32 + 5, 24), f = At(img, 32, 14), o = At(img, 2, 45);
  EXPECT_GT(p.r, 150) << "particle";
  EXPECT_GT(p.g, 150) << "particle";
  EXPECT_TRUE(Near(l, {0, 255, 0})) << "line " << l.r << "," << l.g << "," << l.b;
  EXPECT_GT(f.r, 150) << "flare";
  EXPECT_TRUE(Near(o, {255, 255, 255})) << "overlay";
}

TEST_F(RenderScene, MeshChangedAfterDrawingIsUploadedAgain) {
  Material red("red", "Unlit");
  red.SetMainColor({1, 0, 0, 1});
  // At this distance the small box is under one pixel wide and misses the middle of the sampled
  // pixel, so blue is expected first.
  Mesh mesh(BuildBox({0.1f, 0.1f, 0.1f}));
  DrawList list;
  list.items.push_back(Item(mesh, red, {0, 0, 5}));
  EXPECT_TRUE(Near(At(Draw(list, FrontCamera()), 32, 24), {0, 0, 255}));
  // The list still points at the same Mesh object, so a renderer that recognised uploaded meshes
  // by address alone would go on drawing the small box.
  mesh.SetData(BuildBox({3, 3, 3}));
  EXPECT_TRUE(Near(At(Draw(list, FrontCamera()), 32, 24), {255, 0, 0}));
}

}  // namespace

namespace {

using namespace engine::render;

TEST(GlWindow, EsContextDrawsTheSameSceneWhereTheDriverOffersIt) {
  render_test::SharedGl();  // the shared context exists first, and is made current again below
  WindowOptions options;
  options.title = "es test";
  options.width = 64;
  options.height = 48;
  options.offscreen = true;
  options.vsync = false;
  options.api = GlApi::Es;
  auto window = Window::Open(options);
  if (!window) GTEST_SKIP() << "no OpenGL ES 3.0 context on this driver";
  EXPECT_TRUE(window->IsEs());
  EXPECT_EQ(CurrentDialect(), GlslDialect::Es300);
  {
    // Renderer, mesh and material are destroyed at the end of this block, while the ES window and
    // its context still exist. Moving them out would make them outlive window.reset().
    auto renderer = CreateGlRenderer();
    ASSERT_NE(renderer, nullptr);
    Mesh cube(BuildBox());
    Material red("red", "Unlit");
    red.SetMainColor({1, 0, 0, 1});
    DrawList list;
    DrawItem item;
    item.mesh = &cube;
    item.material = &red;
    item.model = glm::translate(glm::mat4(1.0f), {0, 0, 5});
    list.items.push_back(item);
    CameraView cam;
    cam.clearFlags = ClearFlags::SolidColor;
    cam.backgroundColor = {0, 0, 1, 1};
    renderer->BeginFrame(window->DrawableSize());
    renderer->DrawCamera(list, cam, {});
    Image img = renderer->ReadPixels();
    renderer->EndFrame();
    // Compared exactly, without Near: opaque red at the centre and opaque blue in the corner,
    // packed with red in the top byte.
    EXPECT_EQ(img.PixelRgba(img.width / 2, img.height / 2), 0xff0000ffu);
    EXPECT_EQ(img.PixelRgba(0, 0), 0x0000ffffu);
  }
  window.reset();
  // Closing the ES window leaves the shared context not current, so it is restored here for code
  // that draws later.
  if (render_test::SharedGl().window) render_test::SharedGl().window->MakeCurrent();
}

}  // namespace
