#pragma once
// A whole picture file as its own texture (not packed into the atlas), with a window into it:
// `uvRect` is x, y, width, height in texture coordinates (v = 0 at the bottom). An empty name
// draws a plain rectangle of `color`.
#include <string>

#include "engine/ui/graphic.h"

namespace engine::ui {

class RawImage final : public Graphic {
  RC_COMPONENT(RawImage)

 public:
  std::string texture;
  Vector4 uvRect{0, 0, 1, 1};

  void Describe(Fields& f) override;
  void PopulateMesh(MeshSink& sink, const UiRect& rect, SpriteLibrary& sprites) override;
};

}  // namespace engine::ui
