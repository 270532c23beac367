#pragma once
// A ribbon through a list of points that turns to face the camera (ropes, tow lines, pendulum
// grabs). Points are in world space, or in the object's space when useWorldSpace is false;
// width and colour run from the first point to the last.
//
// In data files:
//   {"type": "LineRenderer", "positions": [[0, 0, 0], [0, -10, 0]], "startWidth": 0.1,
//    "endWidth": 0.1, "startColor": "#202020", "endColor": "#202020"}
#include <vector>

#include "engine/math/math.h"
#include "engine/render/renderer_component.h"

namespace engine {

class LineRenderer final : public Renderer {
  RC_COMPONENT(LineRenderer)

 public:
  std::vector<Vector3> positions;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  bool useWorldSpace = true;

  int PositionCount() const { return int(positions.size()); }
  void SetPositionCount(int count);  // new points start at the origin
  // Grows the list when the index is past its end; a negative index is ignored.
  void SetPosition(int index, const Vector3& position);
  Vector3 GetPosition(int index) const;
  void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }
  void SetWidth(float start, float end);
  void SetColors(const Color& start, const Color& end);

  void Describe(Fields& f) override;
  void AppendDraws(render::DrawList& list, std::uint32_t id) override;
};

}  // namespace engine
