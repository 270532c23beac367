#pragma once
// The UI's frame hook. Add one to the engine (the app does; tests call UiSystem::Ensure):
//
//   engine.AddSystem(std::make_unique<engine::ui::UiSystem>());
//
// Each frame, in BeginFrame (after input, before game code): the mouse and touches of
// engine::Input become pointer events on the widgets, tested against the last layout (laid out
// again first when a pointer acts this frame, or the screen changed size). In Render (after
// LateUpdate, before the RenderSystem): every enabled root canvas is laid out and colour fades
// advance. The UI draws as an overlay pass of the engine's RenderSystem (registered on the
// first frame that has one), over the cameras, at whatever size that frame is drawn (a window,
// or a picture of another size); without a RenderSystem that draws, nothing is drawn, while
// layout and events run all the same.
//
// The screen size is the RenderSystem's (the window's drawable, or its configured picture
// size), or 1280 x 720 without one, unless set with SetScreenSize.
//
// The widget under a point is the topmost graphic with `raycastTarget`: canvases in sorting
// order, and inside one the later in drawing order (children over parents, later siblings over
// earlier), skipping what a CanvasGroup lets through, what a RectMask2D clips away and what an
// inactive object or disabled component hides.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/overlay_2d.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/sprite_library.h"

namespace engine::ui {

class Canvas;

class UiSystem final : public EngineSystem {
 public:
  // After input (-1000), before the systems that draw: the overlay is ready when they run.
  static constexpr int kOrder = -900;

  UiSystem();
  ~UiSystem() override;

  int Order() const override { return kOrder; }
  void BeginFrame() override;
  void Render() override;
  void SceneUnloading() override;

  // The current engine's UI system, or null.
  static UiSystem* Find();
  // The engine's UI system, added when missing (for tests and tools; call it outside a frame).
  static UiSystem& Ensure(Engine& engine);
  // One log line, once per engine, when canvases exist but no UI system does.
  static void WarnMissing();

  // --- Screen and drawing ---------------------------------------------------------------------
  // Fixes the screen size in pixels (tests, tools); std::nullopt follows the RenderSystem again.
  void SetScreenSize(std::optional<Vector2> pixels);
  Vector2 ScreenSize() const { return screen_; }
  // With drawing forced on, Render also builds the overlay here (benchmarks, tests without a
  // RenderSystem); the RenderSystem's pass builds it whenever that draws.
  void SetDrawing(std::optional<bool> on) { drawing_ = on; }
  bool IsDrawing() const;
  // Builds the overlay from the last layout (also used by benchmarks and picture tests).
  void BuildOverlay();
  // The overlay pass: lays out for a picture of `size` pixels if that differs from the screen,
  // and appends the quads.
  void FillOverlay(render::OverlayList& out, glm::ivec2 size);
  const render::OverlayList& Overlay() const { return overlay_.List(); }
  const render::Overlay2D& OverlayBatch() const { return overlay_; }
  void DrawTo(render::Renderer& renderer) const { overlay_.Draw(renderer); }
  SpriteLibrary& Sprites() { return sprites_; }

  // --- Layout -------------------------------------------------------------------------------
  // Lays every canvas out now.
  void LayoutNow() { LayoutAll(false); }
  // Lays one canvas's tree out now (a canvas being enabled).
  void LayoutCanvas(Canvas& canvas);
  const CanvasWalk& Walk() const { return walk_; }
  // Root canvases in drawing order.
  std::vector<Canvas*> RootCanvases() const;
  void RootCanvases(std::vector<Canvas*>& into) const;

  // --- Pointer ------------------------------------------------------------------------------
  // The topmost widget under a screen point, by the last layout (null: none).
  GameObject* Raycast(Vector2 screen) const { return walk_.Raycast(screen); }
  std::vector<GameObject*> RaycastAll(Vector2 screen) const { return walk_.RaycastAll(screen); }
  // Pointer input handled at once rather than at the next frame (scripted clicks and drags).
  // Ids are the caller's; pick ones real pointers do not use (see kScriptedPointer).
  void PointerDown(int pointerId, Vector2 screen);
  void PointerMove(int pointerId, Vector2 screen);
  void PointerUp(int pointerId, Vector2 screen);
  // Whether the pointer is over a widget now (the orbit camera ignores such drags).
  bool IsPointerOverUI(int pointerId) const;
  const PointerEventData* Pointer(int pointerId) const { return pointers_.Find(pointerId); }
  PointerInput& Pointers() { return pointers_; }

  // Bookkeeping for canvases.
  void RegisterCanvas(Canvas* canvas);
  void UnregisterCanvas(Canvas* canvas);
  unsigned long long NextCanvasSerial() { return ++canvasSerial_; }

 private:
  void LayoutAll(bool advanceFades);
  // Whether pointer input this frame could hit something other than the last layout shows.
  bool PointersActive() const;
  void ProcessInput();
  void FollowRenderSystem();

  Vector2 screen_{1280, 720};
  Vector2 laidOutScreen_{0, 0};      // the screen size of the last layout
  mutable Vector2 lastMouse_{0, 0};  // the mouse position at the last BeginFrame
  bool mouseSeen_ = false;
  std::optional<Vector2> fixedScreen_;
  std::optional<bool> drawing_;
  // The render system whose overlay pass is ours; the pass holds `alive_` so it does nothing
  // once this system is gone, whichever of the two goes first.
  EngineSystem* passOwner_ = nullptr;
  int passId_ = 0;
  std::shared_ptr<UiSystem*> alive_;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Canvas*> roots_;  // this layout's root canvases, kept to spare an allocation
  unsigned long long canvasSerial_ = 0;
  CanvasWalk walk_;
  PointerInput pointers_;
  SpriteLibrary sprites_;
  render::Overlay2D overlay_;
};

// Scripted pointers handled directly by the UI system start here.
constexpr int kScriptedPointer = 1000;

}  // namespace engine::ui
