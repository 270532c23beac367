/*
 * Stores a line's points and style, and turns them into one LineStrip per AppendDraws call. The
 * setters only change members, so edits show up the next time draws are collected.
 */
#include "engine/render/line_renderer.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/render/asset_fields.h"

namespace engine {

RC_REGISTER_COMPONENT(LineRenderer);

void LineRenderer::SetPositionCount(int count) {
  // Clamped at both ends: -5 gives 0 points and 200000 gives 100000.
  positions.resize(std::size_t(std::clamp(count, 0, 100000)));
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
  if (index < 0 || index >= 100000) return;
  // Writing past the end lengthens the line: index 4 on a 2-point line makes it 5 points.
  if (index >= int(positions.size())) positions.resize(std::size_t(index) + 1);
  positions[std::size_t(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= int(positions.size())) return Vec::kZero;
  return positions[std::size_t(index)];
}

void LineRenderer::SetWidth(float start, float end) {
  startWidth = start;
  endWidth = end;
}

void LineRenderer::SetColors(const Color& start, const Color& end) {
  startColor = start;
  endColor = end;
}

void LineRenderer::AppendDraws(render::DrawList& list, std::uint32_t id) {
  // A single point has no segment to draw.
  if (positions.size() < 2) return;
  render::LineStrip line;
  line.points.reserve(positions.size());
  if (useWorldSpace) {
    line.points.assign(positions.begin(), positions.end());
  } else {
    const Matrix4 m = transform().LocalToWorldMatrix();
    // The w of 1 makes the object's translation apply as well as its rotation and scale.
    for (const Vector3& p : positions)
      line.points.push_back(Vector3(m * glm::vec4(p, 1.0f)));
  }
  line.startWidth = startWidth;
  line.endWidth = endWidth;
  line.startColor = render::ToRgba(startColor);
  line.endColor = render::ToRgba(endColor);
  line.material = DrawMaterial(0);
  line.layer = gameObject().Layer();
  line.id = id;
  list.lines.push_back(std::move(line));
}

void LineRenderer::Describe(Fields& f) {
  Renderer::Describe(f);
  f.Field("positions", positions);
  f.Field("startWidth", startWidth);
  f.Field("endWidth", endWidth);
  f.Field("startColor", startColor);
  f.Field("endColor", endColor);
  f.Field("useWorldSpace", useWorldSpace);
}

}  // namespace engine
