#pragma once
// The frame renderer. A frame is: BeginFrame, one DrawCamera per camera (in depth order),
// an optional DrawOverlay for the UI, ReadPixels if a picture is wanted, EndFrame. The GL
// backend draws; the null backend (headless runs) draws nothing but still culls, so
// visibility reports work the same with no window.
//
// Drawing a camera: clear (sky gradient, solid colour, depth only or nothing), cull by layer
// mask and view frustum, the opaque items sorted by material and mesh with repeats of the same
// pair drawn as one instanced call, line strips, the blended items back to front, particles,
// then flares.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/camera_view.h"
#include "engine/render/draw_list.h"
#include "engine/render/environment.h"
#include "engine/render/image.h"

namespace engine::render {

struct FrameStats {
  int cameras = 0;
  int drawCalls = 0;    // GL draw calls issued for meshes (one per instanced batch)
  int itemsDrawn = 0;   // mesh items that passed culling
  int itemsCulled = 0;  // mesh items outside the frustum or the culling mask
  std::int64_t triangles = 0;
  // Ids of every renderer at least one camera saw this frame, sorted, no repeats.
  std::vector<std::uint32_t> visibleIds;
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual bool IsNull() const = 0;
  // Starts a frame of the given pixel size. `offscreen` draws into the renderer's own
  // target of that size instead of the window (for pictures of any size).
  virtual void BeginFrame(glm::ivec2 size, bool offscreen = false) = 0;
  virtual void DrawCamera(const DrawList& list, const CameraView& camera,
                          const Environment& env) = 0;
  virtual void DrawOverlay(const OverlayList& overlay) = 0;
  // What has been drawn so far this frame, top row first (empty for the null backend).
  // Call before the window's swap.
  virtual Image ReadPixels() = 0;
  // Finishes the frame's statistics (and binds the window again after an offscreen frame).
  virtual void EndFrame() = 0;
  virtual const FrameStats& Stats() const = 0;
  virtual glm::ivec2 FrameSize() const = 0;
};

// Needs a current OpenGL 3.3 core or ES 3.0 context (see Window); nullptr and a log line
// when the shaders cannot be built.
std::unique_ptr<Renderer> CreateGlRenderer();
std::unique_ptr<Renderer> CreateNullRenderer();

// Culling shared by both backends: indices of the items a camera draws, and the ids it sees
// (appended to `visibleIds`, unsorted).
struct CullResult {
  std::vector<int> items;
  std::vector<int> particles;
  std::vector<int> lines;
  std::vector<int> flares;
  int culled = 0;
};
CullResult Cull(const DrawList& list, const CameraView& camera, glm::ivec2 screenSize,
                std::vector<std::uint32_t>& visibleIds);

}  // namespace engine::render
