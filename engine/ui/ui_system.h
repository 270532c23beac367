#pragma once
// The UI's frame hook. Add one to the engine (the app does; tests call UiSystem::Ensure):
//
//   auto* ui = engine.AddSystem(std::make_unique<engine::ui::UiSystem>());
//   ui->SetScreenSize({width, height});       // the drawable's pixels, whenever it changes
//
// Each frame, in BeginFrame (after input, before game code): every enabled root canvas is laid
// out and the mouse and touches of engine::Input become pointer events on the widgets. In
// Render (after LateUpdate): the canvases are laid out again, colour fades advance, and unless
// the engine is headless the overlay is built: the renderer's frame then draws it with
// `ui->DrawTo(renderer)` (or Overlay()) after the cameras. Headless runs lay out and dispatch
// events the same way and skip only the drawing.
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
  // The drawable's size in pixels; 1280 x 720 until set.
  void SetScreenSize(Vector2 pixels);
  Vector2 ScreenSize() const { return screen_; }
  // Forces drawing on or off; by default the overlay is built unless the engine is headless.
  void SetDrawing(std::optional<bool> on) { drawing_ = on; }
  bool IsDrawing() const;
  // Lays out and builds the overlay now (also used by benchmarks and picture tests).
  void BuildOverlay();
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
  void ProcessInput();

  Vector2 screen_{1280, 720};
  std::optional<bool> drawing_;
  std::vector<Ref<Canvas>> canvases_;
  unsigned long long canvasSerial_ = 0;
  CanvasWalk walk_;
  PointerInput pointers_;
  SpriteLibrary sprites_;
  render::Overlay2D overlay_;
};

// Scripted pointers handled directly by the UI system start here.
constexpr int kScriptedPointer = 1000;

}  // namespace engine::ui
