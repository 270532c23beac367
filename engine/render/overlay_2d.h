#pragma once
// The UI's screen-space picture for one frame: textured, tinted quads in drawing order, built
// by the UI module and handed to Renderer::DrawOverlay, which draws runs of quads that share a
// texture and clip as one call. Quads wholly outside the screen or their clip are dropped here.
// Coordinates are pixels with the origin at the bottom-left.
#include <cstddef>
#include <optional>

#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"

namespace engine::render {

class Overlay2D {
 public:
  // Starts a new frame's list for a screen of this many pixels.
  void Begin(glm::vec2 screenSize);
  // Clips the following quads to a pixel rectangle (std::nullopt: no clip).
  void SetClip(const std::optional<Rect>& clip) { clip_ = clip; }
  // Corners counter-clockwise from the bottom-left; uvs with v = 0 at the bottom of the texture;
  // texture null draws the colour alone.
  void AddQuad(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], const Color& color,
               const Texture* texture);

  const OverlayList& List() const { return list_; }
  std::size_t QuadCount() const { return list_.quads.size(); }
  // Runs of consecutive quads the renderer will draw in one call.
  std::size_t BatchCount() const;
  void Draw(Renderer& renderer) const { renderer.DrawOverlay(list_); }

 private:
  OverlayList list_;
  glm::vec2 screen_{0, 0};
  std::optional<Rect> clip_;
};

}  // namespace engine::render
