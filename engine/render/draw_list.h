#pragma once
// What a frame draws, gathered afresh every frame. The pointers refer to resources kept alive
// by their owners for at least the frame. `id` names the renderer behind an entry so a frame
// can report which renderers were visible (0: not reported).
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/render_types.h"

namespace engine::render {

class Mesh;
class Material;
class Texture;

struct DrawItem {
  const Mesh* mesh = nullptr;
  int submesh = 0;
  const Material* material = nullptr;
  glm::mat4 model{1.0f};
  int layer = 0;
  std::uint32_t id = 0;
  // World bounding sphere (centre, radius) when the caller keeps one; a negative radius asks
  // the renderer to work it out from the mesh and the model matrix.
  glm::vec4 sphere{0.0f, 0.0f, 0.0f, -1.0f};
};

struct Particle {
  glm::vec3 position{0.0f};
  float size = 1.0f;  // metres across
  Rgba color{1.0f};
  float rotation = 0.0f;  // degrees about the view axis
};

// Camera-facing sprites, one batch per emitter.
struct ParticleBatch {
  const Material* material = nullptr;  // nullptr: a soft white dot, blended
  std::vector<Particle> particles;
  int layer = 0;
  std::uint32_t id = 0;
};

// A ribbon through world points that turns to face the camera.
struct LineStrip {
  std::vector<glm::vec3> points;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Rgba startColor{1.0f};
  Rgba endColor{1.0f};
  const Material* material = nullptr;  // nullptr: unlit vertex colour
  int layer = 0;
  std::uint32_t id = 0;
};

// A glow drawn in screen space over the light at `position`.
struct Flare {
  glm::vec3 position{0.0f};
  Rgba color{1.0f};
  float brightness = 1.0f;           // 0..1 scales size and intensity
  float size = 0.15f;                // diameter as a fraction of the view height at brightness 1
  bool occlusion = true;             // hidden when something drawn is in front of the light
  const Texture* texture = nullptr;  // nullptr: a soft round glow
  int layer = 0;
  std::uint32_t id = 0;
};

struct DrawList {
  std::vector<DrawItem> items;
  std::vector<ParticleBatch> particles;
  std::vector<LineStrip> lines;
  std::vector<Flare> flares;
  void Clear() {
    items.clear();
    particles.clear();
    lines.clear();
    flares.clear();
  }
};

// Screen-space quads drawn over the 3D picture in the order given (for the UI). Corners are
// pixels with the origin at the bottom-left, counter-clockwise from the bottom-left corner.
struct ScreenQuad {
  glm::vec2 corners[4]{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  glm::vec2 uvs[4]{{0, 0}, {1, 0}, {1, 1}, {0, 1}};  // v = 0 is the bottom row of the image
  engine::Color color = engine::Color::White();
  const Texture* texture = nullptr;  // nullptr: solid colour
  bool clipped = false;
  Rect clip;  // pixels; only used when `clipped`

  static ScreenQuad FromRect(const Rect& r, const engine::Color& c = engine::Color::White(),
                             const Texture* t = nullptr) {
    ScreenQuad q;
    q.corners[0] = {r.x, r.y};
    q.corners[1] = {r.x + r.width, r.y};
    q.corners[2] = {r.x + r.width, r.y + r.height};
    q.corners[3] = {r.x, r.y + r.height};
    q.color = c;
    q.texture = t;
    return q;
  }
};

struct OverlayList {
  std::vector<ScreenQuad> quads;
  void Clear() { quads.clear(); }
};

}  // namespace engine::render
