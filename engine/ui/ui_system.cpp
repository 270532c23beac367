/*
 * Runs the UI each frame: BeginFrame feeds the mouse and touches to the widgets, Render lays the
 * canvases out, and an overlay pass collects the quads when the render system draws. The link
 * between these steps is walk_: LayoutAll fills it, BuildOverlay draws its entries and pointer
 * raycasts search it, so input is tested against the latest full layout. Screen size comes from
 * the render system unless SetScreenSize fixed it.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/input/input_state.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine::ui {
namespace {

// Takes a graphic's quads from its own space to screen pixels, tinted, into the overlay.
class OverlaySink final : public MeshSink {
 public:
  explicit OverlaySink(render::Overlay2D& overlay) : overlay_(overlay) {}
  // Has to be called before each graphic's PopulateMesh, as Quad applies whatever matrix, tint and
  // alpha were set last.
  void Set(const Matrix4& world, const Color& tint, float alpha) {
    world_ = world;
    tint_ = tint;
    alpha_ = alpha;
  }
  void Quad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], const Color& color,
            const render::Texture* texture) override {
    const Color c = Multiply(color, tint_);
    const float a = c.a * alpha_;
    if (a <= 0.0f) return;
    glm::vec2 screen[4];
    for (int k = 0; k < 4; ++k)
      screen[k] = glm::vec2(world_ * Vector4(corners[k], 0.0f, 1.0f));
    overlay_.AddQuad(screen, uvs, {c.r, c.g, c.b, a}, texture);
  }

 private:
  render::Overlay2D& overlay_;
  Matrix4 world_{1.0f};
  Color tint_;
  float alpha_ = 1;
};

}  // namespace

// alive_ is a shared cell holding this object's address. The overlay pass keeps only a weak
// reference to it, so the pass does nothing if it is called after the UI is gone.
UiSystem::UiSystem()
    : alive_(std::make_shared<UiSystem*>(this)),
      pointers_([this](Vector2 p) { return walk_.Raycast(p); }) {
  walk_.SetSprites(&sprites_);
}

UiSystem::~UiSystem() {
  *alive_ = nullptr;
}

void UiSystem::FollowRenderSystem() {
  RenderSystem* rs = Engine::HasCurrent() ? Engine::Current().GetSystem<RenderSystem>() : nullptr;
  if (!fixedScreen_ && rs) {
    const glm::ivec2 size = rs->ScreenSize();
    // A zero size keeps the previous screen size.
    if (size.x > 0 && size.y > 0) screen_ = {float(size.x), float(size.y)};
  }
  // Adds the pass once per render system, though this method runs in both BeginFrame and Render.
  if (rs && rs != passOwner_) {
    passOwner_ = rs;
    std::weak_ptr<UiSystem*> alive = alive_;
    passId_ = rs->AddOverlayPass(0, [alive](render::OverlayList& out, glm::ivec2 size) {
      if (auto self = alive.lock(); self && *self) (*self)->FillOverlay(out, size);
    });
  }
}

void UiSystem::FillOverlay(render::OverlayList& out, glm::ivec2 size) {
  const Vector2 wanted{float(size.x), float(size.y)};
  // With a 1280 x 720 screen and a 1920 x 1080 picture, the canvases are laid out at 1920 x 1080,
  // the quads are copied out, and the layout runs again at 1280 x 720 so that later raycasts match
  // the screen. Neither run advances the fades.
  const bool resized = size.x > 0 && size.y > 0 && wanted != screen_;
  const Vector2 screen = screen_;
  if (resized) {
    // A picture of another size: lay out for it, then back for the screen.
    screen_ = wanted;
    LayoutAll(false);
  }
  BuildOverlay();
  out.quads.insert(out.quads.end(), Overlay().quads.begin(), Overlay().quads.end());
  if (resized) {
    screen_ = screen;
    LayoutAll(false);
  }
}

UiSystem* UiSystem::Find() {
  if (!Engine::HasCurrent()) return nullptr;
  return Engine::Current().GetSystem<UiSystem>();
}

UiSystem& UiSystem::Ensure(Engine& engine) {
  if (UiSystem* ui = engine.GetSystem<UiSystem>()) return *ui;
  return *engine.AddSystem(std::make_unique<UiSystem>());
}

void UiSystem::WarnMissing() {
  Log::WarningOnce(
      "UI: a canvas was enabled but the engine has no UiSystem; nothing will be laid out, drawn "
      "or clicked");
}

void UiSystem::SetScreenSize(std::optional<Vector2> pixels) {
  // Written as !(x > 0) so that NaN is refused along with zero and negative sizes.
  if (pixels && (!(pixels->x > 0) || !(pixels->y > 0))) {
    Log::Warning("UI: ignoring a screen size of " + std::to_string(pixels->x) + " x " +
                 std::to_string(pixels->y));
    return;
  }
  fixedScreen_ = pixels;
  if (pixels) screen_ = *pixels;
}

bool UiSystem::IsDrawing() const {
  if (drawing_) return *drawing_;
  const RenderSystem* rs =
      Engine::HasCurrent() ? Engine::Current().GetSystem<RenderSystem>() : nullptr;
  return rs && rs->HasGpu();
}

void UiSystem::RegisterCanvas(Canvas* canvas) {
  // Removing before adding prevents duplicates and also drops references to destroyed canvases.
  std::erase_if(canvases_, [canvas](const Ref<Canvas>& c) { return !c || c.Get() == canvas; });
  canvases_.emplace_back(canvas);
}

void UiSystem::UnregisterCanvas(Canvas* canvas) {
  std::erase_if(canvases_, [canvas](const Ref<Canvas>& c) { return !c || c.Get() == canvas; });
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
  std::vector<Canvas*> roots;
  RootCanvases(roots);
  return roots;
}

void UiSystem::RootCanvases(std::vector<Canvas*>& roots) const {
  roots.clear();
  for (const Ref<Canvas>& r : canvases_)
    if (Canvas* c = r.Get(); c && c->IsActiveAndEnabled() && c->IsRootCanvas()) roots.push_back(c);
  // Lower sortingOrder comes first, ties go by lower serial: orders 1, 0, 1 with serials 3, 5, 2
  // give the second canvas, then the third, then the first.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                              : a->EnableSerial() < b->EnableSerial();
  });
}

void UiSystem::LayoutAll(bool advanceFades) {
  laidOutScreen_ = screen_;
  RootCanvases(roots_);
  for (Canvas* c : roots_) {
    if (c->renderMode != RenderMode::ScreenSpaceOverlay) {
      Log::WarningOnce("UI: canvas " + c->Name() +
                       " is drawn as a screen overlay; other render modes are not supported");
    }
  }
  // Sizes fitted to content settle top down in one pass unless a fitter changed one (a text
  // that grew): then the groups above it are arranged again, a pass or two more at most.
  for (int pass = 0; pass < 3; ++pass) {
    // Only the first pass may advance fades, so a frame that needs three passes still moves them
    // one step.
    walk_.Begin();
    for (Canvas* c : roots_)
      walk_.Walk(*c, screen_, advanceFades && pass == 0);
    walk_.Finish();
    if (!walk_.SizesChanged()) break;
  }
}

void UiSystem::LayoutCanvas(Canvas& canvas) {
  FollowRenderSystem();
  Canvas* root = canvas.RootCanvas();
  if (!root || !root->IsActiveAndEnabled()) return;
  // A separate walk leaves walk_ alone, so the entries used for drawing and raycasts still
  // describe the last full layout.
  CanvasWalk once;
  once.SetSprites(&sprites_);
  once.Begin();
  once.Walk(*root, screen_, false);
  once.Finish();
}

void UiSystem::BuildOverlay() {
  overlay_.Begin(screen_);
  OverlaySink sink(overlay_);
  const auto& clips = walk_.Clips();
  for (const DrawEntry& e : walk_.Entries()) {
    // The graphic may have been destroyed since the layout, so the reference is checked.
    Graphic* g = e.graphic.Get();
    if (!g || e.alpha <= 0.0f) continue;
    overlay_.SetClip(e.clip >= 0
                         ? std::optional<render::Rect>(clips[static_cast<std::size_t>(e.clip)])
                         : std::nullopt);
    sink.Set(e.world, g->Tint(), e.alpha);
    g->PopulateMesh(sink, e.rect, sprites_);
  }
  overlay_.SetClip(std::nullopt);
  // Has to follow the loop: PopulateMesh may pack new pictures into atlas pages, and their
  // textures need the pixels before the quads are drawn.
  sprites_.Flush();
}

void UiSystem::BeginFrame() {
  FollowRenderSystem();
  // The pointer is tested against what the last frame drew (Render lays out after the game's
  // updates). Laying out again here matters only when pointers act this frame and widgets may
  // have changed since: a press, a release, a move, a scroll or a touch. A still pointer, or
  // none, leaves the one layout of the frame to Render.
  if (PointersActive() || screen_ != laidOutScreen_) LayoutAll(false);
  ProcessInput();
}

// Also stores the mouse position for the next comparison, so a second call in the same frame would
// no longer report a move. BeginFrame has it first in its condition, where it cannot be
// short-circuited.
bool UiSystem::PointersActive() const {
  const InputState& in = CurrentInput();
  if (!in.Touches().empty()) return true;
  const Vector2 mouse = in.MousePosition();
  const bool moved = mouse != lastMouse_;
  lastMouse_ = mouse;
  const Vector2 scroll = in.MouseScrollDelta();
  return moved || in.GetMouseButton(0) || in.GetMouseButtonDown(0) || in.GetMouseButtonUp(0) ||
         scroll.x != 0 || scroll.y != 0;
}

void UiSystem::Render() {
  FollowRenderSystem();
  LayoutAll(true);
  // Builds here only when drawing_ is set to true; otherwise the overlay pass builds through
  // FillOverlay, and here the list is just restarted for the current size.
  if (drawing_.value_or(false))
    BuildOverlay();
  else
    overlay_.Begin(screen_);
}

void UiSystem::SceneUnloading() {
  pointers_.Clear();
}

void UiSystem::ProcessInput() {
  const InputState& in = CurrentInput();
  const Vector2 mouse = in.MousePosition();
  // A phone has no mouse: its position stays at the origin and must not hover what is there.
  mouseSeen_ =
      mouseSeen_ || mouse != Vector2(0, 0) || in.GetMouseButton(0) || in.GetMouseButtonUp(0);
  if (mouseSeen_) {
    if (in.GetMouseButtonDown(0)) {
      pointers_.Press(kMousePointer, mouse, false);
      pointers_.Move(kMousePointer, mouse, false);
    } else if (in.GetMouseButtonUp(0)) {
      pointers_.Release(kMousePointer, mouse, false);
    } else {
      pointers_.Move(kMousePointer, mouse, false);
    }
    if (const Vector2 scroll = in.MouseScrollDelta(); scroll.x != 0 || scroll.y != 0)
      pointers_.Scroll(kMousePointer, mouse, scroll);
  }

  for (const Touch& t : in.Touches()) {
    switch (t.phase) {
      case TouchPhase::Began:
        pointers_.Press(t.fingerId, t.position, true);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        pointers_.Move(t.fingerId, t.position, true);
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        // The release has to come before Forget, which drops the finger's entry. The mouse is not
        // forgotten here, as it stays on screen after its button goes up.
        pointers_.Release(t.fingerId, t.position, true);
        pointers_.Forget(t.fingerId);
        break;
    }
  }
}

// Treated like the touches in ProcessInput, but at once and without a new layout; callers run
// LayoutNow first when widgets may have moved.
void UiSystem::PointerDown(int pointerId, Vector2 screen) {
  pointers_.Press(pointerId, screen, true);
}
void UiSystem::PointerMove(int pointerId, Vector2 screen) {
  pointers_.Move(pointerId, screen, true);
}
void UiSystem::PointerUp(int pointerId, Vector2 screen) {
  pointers_.Release(pointerId, screen, true);
  pointers_.Forget(pointerId);
}

bool UiSystem::IsPointerOverUI(int pointerId) const {
  // Reads the stored hit without a new raycast; a pointer with no entry counts as over nothing.
  const PointerEventData* d = pointers_.Find(pointerId);
  return d && d->currentRaycast;
}

}  // namespace engine::ui
