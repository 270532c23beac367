#pragma once
// Base of everything a canvas draws (images, raw images, text). A graphic fills its object's
// rectangle; `color` tints it; `raycastTarget` makes it catch the pointer (and so hide what lies
// behind it from the pointer), whether or not it is visible.
//
// Besides `color` a graphic has a run-time tint that widgets animate (a button's pressed
// colour, a toggle's check mark fading); what is drawn is color x tint x the alphas of the
// canvas groups above.
#include "engine/core/core.h"
#include "engine/ui/image_mesh.h"
#include "engine/ui/ui_types.h"

namespace engine::render {
class Texture;
}

namespace engine::ui {

class RectTransform;
class Canvas;
class SpriteLibrary;

// Receives a graphic's quads in the graphic's own space.
class MeshSink {
 public:
  virtual ~MeshSink() = default;
  // Corners counter-clockwise from the bottom-left; uvs are texture coordinates (v = 0 at the
  // bottom of the texture); color is multiplied by the tint and group alpha on the way out.
  virtual void Quad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], const Color& color,
                    const render::Texture* texture) = 0;
  // Reused between graphics so building quads does not allocate each frame.
  std::vector<LocalQuad> scratch;
};

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  void Describe(Fields& f) override;

  RectTransform* rectTransform() const;
  // The canvas that draws it (the nearest enabled canvas above), or null.
  Canvas* canvas() const;

  // The run-time tint.
  Color Tint() const { return tint_; }
  void SetTint(const Color& c);
  // Moves the tint to `target` over `duration` seconds (at once when 0 or less). With
  // ignoreTimeScale the fade runs on real time, so it works while the game is paused. useAlpha
  // and useRGB choose which channels move.
  void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha,
                      bool useRGB = true);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  // Advances a running fade; called by the layout pass every frame.
  void TickFade(float deltaTime, float unscaledDeltaTime);
  bool IsFading() const { return fade_.active; }

  // The quads of this graphic inside `rect` (its object's rectangle, own space).
  virtual void PopulateMesh(MeshSink& sink, const UiRect& rect, SpriteLibrary& sprites) = 0;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  mutable Ref<RectTransform> rect_;
  struct Fade {
    bool active = false;
    Color from, to;
    float duration = 0, elapsed = 0;
    bool ignoreTimeScale = true;
  };
  Color tint_ = Color::White();
  Fade fade_;
};

}  // namespace engine::ui
