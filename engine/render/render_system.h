#pragma once
// Rendering hooked into the engine's frame. After LateUpdate it steps the particle systems,
// gathers every active renderer, light and flare into one draw list, draws it through every
// enabled camera in depth order, draws the overlay passes (the UI) on top, swaps the window,
// and then tells renderers that came into or went out of view (OnBecameVisible /
// OnBecameInvisible on every component of their object).
//
// The app adds it with the output it wants:
//   engine.AddSystem(std::make_unique<RenderSystem>(RenderSystemOptions{RenderOutput::Window}));
// With RenderOutput::Null (sim, tests) nothing is drawn but culling and visibility still run.
// Code that needs rendering in an engine without one gets a null one added.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/render/asset_libraries.h"
#include "engine/render/environment.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"

namespace engine {

class Renderer;
class Camera;
class Light;
class LensFlare;

enum class RenderOutput {
  Null,
  Window,
  Offscreen
};

struct RenderSystemOptions {
  RenderOutput output = RenderOutput::Null;
  render::WindowOptions window;  // for Window and Offscreen (offscreen is forced for the latter)
  glm::ivec2 size{1280, 720};    // the picture size without a window (Null, Offscreen)
};

class RenderSystem final : public EngineSystem {
 public:
  explicit RenderSystem(RenderSystemOptions options = {});
  ~RenderSystem() override;

  int Order() const override { return 800; }
  void Render() override;

  // The current engine's render system, adding a null one when it has none. A system added
  // after one was made on demand takes over its components, assets and settings.
  static RenderSystem& Current();

  // Pixel size of what is drawn: the window's drawable, or the configured size.
  glm::ivec2 ScreenSize() const;
  void SetScreenSize(glm::ivec2 size);  // without a window only
  render::Window* GetWindow() { return window_.get(); }
  bool HasGpu() const { return renderer_ && !renderer_->IsNull(); }

  // Draws the scene as it is now into a picture of the given size (the screen size when 0)
  // and returns it; empty without a GPU. Shot also writes it as PNG (false and a log line on
  // failure).
  render::Image Capture(glm::ivec2 size = {0, 0});
  bool Shot(const std::string& path, glm::ivec2 size = {0, 0});

  // Passes drawn over the 3D picture each frame, lower order first; the pass fills quads for a
  // drawable of the given pixel size. Returns an id for RemoveOverlayPass.
  using OverlayPass = std::function<void(render::OverlayList&, glm::ivec2 screenSize)>;
  int AddOverlayPass(int order, OverlayPass pass);
  void RemoveOverlayPass(int id);

  render::Environment& Settings() { return settings_; }
  render::ShaderGlobals& Globals() { return globals_; }
  render::AssetLibrary& Assets() { return assets_; }
  const render::Material& DefaultMaterial() const { return defaultMaterial_; }
  const render::FrameStats& LastFrameStats() const { return lastStats_; }
  // Wall-clock milliseconds the last Render took (drawing, swap excluded).
  double LastFrameMilliseconds() const { return lastFrameMs_; }

  // Called by the components when they come to life.
  void Register(Renderer* renderer);
  void Register(Camera* camera);
  void Register(Light* light);
  void Register(LensFlare* flare);

  // Every camera alive, active or not, in the order they came to life.
  std::vector<Camera*> Cameras() const;
  // A fresh seed for each particle emitter, in the order they come to life.
  std::uint64_t NextParticleSeed() { return ++particleSeeds_; }

 private:
  struct Pass {
    int id;
    int order;
    OverlayPass fn;
  };
  void StepParticles(float dt);
  void BuildFrame();
  void FrameEnvironment(render::Environment& env) const;
  // Active, enabled cameras by depth.
  void ActiveCameras(std::vector<Camera*>& out) const;
  void DrawFrame(glm::ivec2 size, bool offscreen, render::Image* capture);
  bool NeedsTarget(glm::ivec2 size) const;
  void UpdateVisibility(const std::vector<std::uint32_t>& visibleIds);

  // Takes over what a system made on demand (before this one was added) already holds.
  void AdoptFrom(RenderSystem& earlier);

  RenderSystemOptions options_;
  RenderSystem* successor_ = nullptr;  // set when a later system took this one's place
  std::unique_ptr<render::Window> window_;
  std::unique_ptr<render::Renderer> renderer_;
  render::Environment settings_;
  render::ShaderGlobals globals_;
  render::AssetLibrary assets_;
  render::Material defaultMaterial_{"Default-Material", "Standard"};
  std::vector<Ref<Renderer>> renderers_;
  std::vector<Ref<Camera>> cameras_;
  std::vector<Ref<Light>> lights_;
  std::vector<Ref<LensFlare>> flares_;
  std::vector<std::uint32_t> flareKeys_;  // stable per flare, for occlusion across frames
  std::uint32_t nextFlareKey_ = 0;
  std::uint64_t particleSeeds_ = 0;
  std::vector<Pass> passes_;
  int nextPassId_ = 1;
  // This frame's draw list; frameRenderers_[id - 1] is the renderer behind an entry's id.
  render::DrawList list_;
  std::vector<Renderer*> frameRenderers_;
  render::OverlayList overlay_;
  std::vector<Camera*> frameCameras_;
  render::Environment frameEnv_;
  std::vector<std::pair<Ref<Renderer>, bool>> visibilityChanges_;
  std::vector<bool> seen_;
  render::FrameStats lastStats_;
  double lastFrameMs_ = 0.0;
};

}  // namespace engine
