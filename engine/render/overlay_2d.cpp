/*
 * Collects a frame's quads in call order, dropping those that can't be seen, and counts the runs
 * that share state. Begin must come first, as it sets the screen size used for dropping.
 */
#include "engine/render/overlay_2d.h"

#include <algorithm>

namespace engine::render {

void Overlay2D::Begin(glm::vec2 screenSize) {
  list_.Clear();
  screen_ = screenSize;
  // A clip left over from the last frame must not cut this one.
  clip_.reset();
}

void Overlay2D::AddQuad(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4],
                        const Color& color, const Texture* texture) {
  // The box around all four corners is tested, so rotated quads work too.
  glm::vec2 lo = corners[0], hi = corners[0];
  for (const glm::vec2& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  Rect bounds{0, 0, screen_.x, screen_.y};
  if (clip_) bounds = *clip_;
  if (hi.x < bounds.x || hi.y < bounds.y || lo.x > bounds.x + bounds.width ||
      lo.y > bounds.y + bounds.height)
    return;
  ScreenQuad q;
  std::copy(std::begin(corners), std::end(corners), q.corners);
  std::copy(std::begin(uvs), std::end(uvs), q.uvs);
  q.color = color;
  q.texture = texture;
  q.clipped = clip_.has_value();
  if (clip_) q.clip = *clip_;
  list_.quads.push_back(q);
}

std::size_t Overlay2D::BatchCount() const {
  std::size_t batches = 0;
  const ScreenQuad* last = nullptr;
  for (const ScreenQuad& q : list_.quads) {
    // Only neighbours are compared, so textures A, B, A make three batches. The rectangles matter
    // only when both quads are clipped.
    const bool same =
        last && last->texture == q.texture && last->clipped == q.clipped &&
        (!q.clipped || (last->clip.x == q.clip.x && last->clip.y == q.clip.y &&
                        last->clip.width == q.clip.width && last->clip.height == q.clip.height));
    if (!same) ++batches;
    last = &q;
  }
  return batches;
}

}  // namespace engine::render
