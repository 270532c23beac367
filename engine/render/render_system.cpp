#include "engine/render/render_system.h"

#include <algorithm>
#include <chrono>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/lens_flare.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer_component.h"

namespace engine {

namespace {
render::DataReader EngineReader() {
  return [](std::string_view path) -> std::optional<std::string> {
    if (!Engine::HasCurrent()) return std::nullopt;
    return Engine::Current().ReadDataFile(path);
  };
}

template <class T>
void Prune(std::vector<Ref<T>>& list) {
  std::erase_if(list, [](const Ref<T>& r) { return !r; });
}
}  // namespace

RenderSystem::RenderSystem(RenderSystemOptions options)
    : options_(std::move(options)), assets_(EngineReader()) {
  options_.size = glm::max(options_.size, glm::ivec2(1));
  if (options_.output != RenderOutput::Null) {
    render::WindowOptions w = options_.window;
    if (options_.output == RenderOutput::Offscreen) {
      w.offscreen = true;
      w.vsync = false;
      w.width = options_.size.x;
      w.height = options_.size.y;
    }
    window_ = render::Window::Open(w);
    if (window_) renderer_ = render::CreateGlRenderer();
    if (!renderer_) {
      Log::Error("Rendering falls back to no picture: no usable OpenGL context");
      window_.reset();
    }
  }
  if (!renderer_) renderer_ = render::CreateNullRenderer();
  if (Engine::HasCurrent()) {
    if (RenderSystem* earlier = Engine::Current().GetSystem<RenderSystem>()) {
      while (earlier->successor_)
        earlier = earlier->successor_;
      AdoptFrom(*earlier);
    }
  }
}

void RenderSystem::AdoptFrom(RenderSystem& earlier) {
  renderers_ = std::move(earlier.renderers_);
  cameras_ = std::move(earlier.cameras_);
  lights_ = std::move(earlier.lights_);
  flares_ = std::move(earlier.flares_);
  flareKeys_ = std::move(earlier.flareKeys_);
  nextFlareKey_ = earlier.nextFlareKey_;
  particleSeeds_ = earlier.particleSeeds_;
  passes_ = std::move(earlier.passes_);
  nextPassId_ = earlier.nextPassId_;
  settings_ = earlier.settings_;
  globals_ = std::move(earlier.globals_);
  assets_ = std::move(earlier.assets_);
  earlier.successor_ = this;
}

RenderSystem::~RenderSystem() {
  // GL objects go while their own context exists and is current: deleting names with another
  // context current would delete that context's objects instead.
  if (window_) window_->MakeCurrent();
  renderer_.reset();
  window_.reset();
}

RenderSystem& RenderSystem::Current() {
  Engine& engine = Engine::Current();
  RenderSystem* system = engine.GetSystem<RenderSystem>();
  if (!system) return *engine.AddSystem(std::make_unique<RenderSystem>());
  while (system->successor_)
    system = system->successor_;
  return *system;
}

glm::ivec2 RenderSystem::ScreenSize() const {
  if (window_ && options_.output == RenderOutput::Window) return window_->DrawableSize();
  return options_.size;
}

void RenderSystem::SetScreenSize(glm::ivec2 size) {
  if (options_.output != RenderOutput::Window) options_.size = glm::max(size, glm::ivec2(1));
}

void RenderSystem::Register(Renderer* renderer) {
  renderers_.emplace_back(renderer);
}
void RenderSystem::Register(Camera* camera) {
  cameras_.emplace_back(camera);
}
void RenderSystem::Register(Light* light) {
  lights_.emplace_back(light);
}
void RenderSystem::Register(LensFlare* flare) {
  flares_.emplace_back(flare);
  flareKeys_.push_back(++nextFlareKey_);
}

std::vector<Camera*> RenderSystem::Cameras() const {
  std::vector<Camera*> out;
  for (const Ref<Camera>& c : cameras_)
    if (Camera* cam = c.Get()) out.push_back(cam);
  return out;
}

int RenderSystem::AddOverlayPass(int order, OverlayPass pass) {
  const int id = nextPassId_++;
  passes_.push_back({id, order, std::move(pass)});
  std::stable_sort(passes_.begin(), passes_.end(),
                   [](const Pass& a, const Pass& b) { return a.order < b.order; });
  return id;
}

void RenderSystem::RemoveOverlayPass(int id) {
  std::erase_if(passes_, [id](const Pass& p) { return p.id == id; });
}

void RenderSystem::StepParticles(float dt) {
  for (const Ref<Renderer>& r : renderers_) {
    auto* ps = dynamic_cast<ParticleSystem*>(r.Get());
    if (ps && ps->IsActiveAndEnabled()) ps->Simulate(dt);
  }
}

void RenderSystem::BuildFrame() {
  Prune(renderers_);
  list_.Clear();
  frameRenderers_.clear();
  for (const Ref<Renderer>& ref : renderers_) {
    Renderer* r = ref.Get();
    if (!r->IsActiveAndEnabled()) continue;
    frameRenderers_.push_back(r);
    r->AppendDraws(list_, std::uint32_t(frameRenderers_.size()));
  }
  for (std::size_t i = 0; i < flares_.size(); ++i) {
    LensFlare* f = flares_[i].Get();
    if (!f || !f->IsActiveAndEnabled() || f->flare.empty() || f->brightness <= 0.0f) continue;
    render::Flare flare;
    flare.position = f->transform().Position();
    flare.color = render::ToRgba(f->color);
    flare.brightness = f->brightness;
    flare.size = f->size;
    flare.texture = f->texture.get();
    flare.layer = f->gameObject().Layer();
    // Flares are reported by a key of their own, above every renderer id.
    flare.id = 0x80000000u | flareKeys_[i];
    list_.flares.push_back(flare);
  }
}

void RenderSystem::FrameEnvironment(render::Environment& env) const {
  env = settings_;  // into last frame's, whose lists keep their room
  env.globals = &globals_;
  env.pointLights.clear();
  const Light* sun = nullptr;
  for (const Ref<Light>& ref : lights_) {
    const Light* l = ref.Get();
    if (!l || !l->IsActiveAndEnabled() || l->intensity <= 0.0f) continue;
    if (l->kind == LightType::Directional) {
      if (!sun || l->intensity > sun->intensity) sun = l;
    } else {
      render::PointLight p;
      p.position = l->transform().Position();
      p.color = {l->color.r, l->color.g, l->color.b};
      p.intensity = l->intensity;
      p.range = l->range;
      env.pointLights.push_back(p);
    }
  }
  if (sun) {
    env.sun.enabled = true;
    env.sun.direction = sun->transform().Forward();
    env.sun.color = {sun->color.r, sun->color.g, sun->color.b};
    env.sun.intensity = sun->intensity;
  } else {
    // With no directional light the scene is lit by the ambient light alone.
    env.sun.enabled = false;
  }
}

void RenderSystem::ActiveCameras(std::vector<Camera*>& out) const {
  out.clear();
  for (const Ref<Camera>& ref : cameras_)
    if (Camera* c = ref.Get(); c && c->IsActiveAndEnabled()) out.push_back(c);
  // By depth, in the order they came to life among equals; a handful of cameras, sorted in
  // place (stable_sort would allocate a buffer every frame).
  for (std::size_t i = 1; i < out.size(); ++i)
    for (std::size_t j = i; j > 0 && out[j]->depth < out[j - 1]->depth; --j)
      std::swap(out[j], out[j - 1]);
}

void RenderSystem::DrawFrame(glm::ivec2 size, bool offscreen, render::Image* capture) {
  BuildFrame();
  ActiveCameras(frameCameras_);
  FrameEnvironment(frameEnv_);
  renderer_->BeginFrame(size, offscreen);
  for (Camera* cam : frameCameras_)
    renderer_->DrawCamera(list_, cam->View(), frameEnv_);
  // A renderer that draws nothing needs no overlay: the passes' quads would be thrown away.
  if (!passes_.empty() && !renderer_->IsNull()) {
    overlay_.Clear();
    for (const Pass& p : passes_)
      p.fn(overlay_, size);
    renderer_->DrawOverlay(overlay_);
  }
  if (capture) *capture = renderer_->ReadPixels();
  renderer_->EndFrame();
  lastStats_ = renderer_->Stats();
  UpdateVisibility(lastStats_.visibleIds);
}

void RenderSystem::UpdateVisibility(const std::vector<std::uint32_t>& visibleIds) {
  // Renderers whose state changed, told after the frame so game code sees a finished frame.
  // Both lists are members, kept between frames so a frame allocates nothing for them.
  std::vector<std::pair<Ref<Renderer>, bool>>& changes = visibilityChanges_;
  changes.clear();
  std::vector<bool>& seen = seen_;
  seen.assign(frameRenderers_.size(), false);
  for (std::uint32_t id : visibleIds)
    if (id >= 1 && id <= frameRenderers_.size()) seen[id - 1] = true;
  for (std::size_t i = 0; i < frameRenderers_.size(); ++i) {
    Renderer* r = frameRenderers_[i];
    if (r->visible_ != seen[i]) {
      r->visible_ = seen[i];
      changes.emplace_back(r, seen[i]);
    }
  }
  // Renderers not drawn at all this frame (disabled, inactive) are out of view.
  for (const Ref<Renderer>& ref : renderers_) {
    Renderer* r = ref.Get();
    if (r && r->visible_ && !r->IsActiveAndEnabled()) {
      r->visible_ = false;
      changes.emplace_back(r, false);
    }
  }
  // Handlers may change visibility again (and so this list): walk a copy when there is work.
  if (changes.empty()) return;
  const std::vector<std::pair<Ref<Renderer>, bool>> told = changes;
  for (auto& [ref, visible] : told) {
    Renderer* r = ref.Get();
    if (!r) continue;
    for (Component* c : r->gameObject().AllComponents()) {
      if (!c || c->IsBeingDestroyed()) continue;
      if (visible)
        c->OnBecameVisible();
      else
        c->OnBecameInvisible();
    }
  }
}

bool RenderSystem::NeedsTarget(glm::ivec2 size) const {
  // The window's own framebuffer serves whenever it has the size (with the offscreen driver it
  // is offscreen already), which spares a second colour and depth buffer; pictures of another
  // size go through the renderer's own target.
  return !window_ || window_->DrawableSize() != size;
}

void RenderSystem::Render() {
  if (successor_) return;  // retired: the later system draws
  const auto start = std::chrono::steady_clock::now();
  StepParticles(Time::DeltaTime());
  const glm::ivec2 size = ScreenSize();
  DrawFrame(size, NeedsTarget(size), nullptr);
  lastFrameMs_ =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (window_ && options_.output == RenderOutput::Window) window_->Swap();
}

render::Image RenderSystem::Capture(glm::ivec2 size) {
  if (size.x <= 0 || size.y <= 0) size = ScreenSize();
  if (!HasGpu()) return {};
  render::Image image;
  // Camera conversions during the capture see the picture's size.
  const glm::ivec2 saved = options_.size;
  const RenderOutput savedOutput = options_.output;
  options_.size = size;
  options_.output = RenderOutput::Offscreen;
  DrawFrame(size, NeedsTarget(size), &image);
  options_.size = saved;
  options_.output = savedOutput;
  return image;
}

bool RenderSystem::Shot(const std::string& path, glm::ivec2 size) {
  render::Image image = Capture(size);
  if (image.Empty()) {
    Log::Error("No picture for " + path + ": rendering has no GPU context");
    return false;
  }
  if (!render::WritePng(path, image)) return false;
  Log::Info("Wrote " + path + " (" + std::to_string(image.width) + "x" +
            std::to_string(image.height) + ")");
  return true;
}

}  // namespace engine
