#pragma once
// A picture on a canvas (in data files its `type` is the field "imageType"): a baked sprite by name
// (see SpriteLibrary; no name draws a plain rectangle of `color`), stretched over its rectangle
// (Simple), nine-sliced by the picture's border (Sliced; Tiled draws as Sliced), or partly drawn by
// `fillAmount` (Filled: horizontal, vertical or radial sweeps, see image_mesh.h). `preserveAspect`
// keeps the picture's proportions inside the rectangle (Simple and Filled).
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/image_mesh.h"
#include "engine/ui/layout_element.h"

namespace engine::ui {

struct Sprite;

class Image : public Graphic, public ILayoutElement {
  RC_COMPONENT(Image)

 public:
  std::string sprite;
  ImageType type = ImageType::Simple;
  bool preserveAspect = false;
  bool fillCenter = true;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1.0f;
  bool fillClockwise = true;

  void Describe(Fields& f) override;

  // The sprite's description, or null for none (or an unknown name).
  const Sprite* SpriteInfo() const;
  // Sizes the rectangle to the picture's own size in pixels (one pixel per canvas unit).
  void SetNativeSize();
  void SetSprite(const std::string& name) { sprite = name; }
  void SetFillAmount(float amount) { fillAmount = Math::Clamp01(amount); }

  ImageShape Shape() const { return ShapeFor(SpriteInfo()); }
  ImageShape ShapeFor(const Sprite* sprite) const;
  void PopulateMesh(MeshSink& sink, const UiRect& rect, SpriteLibrary& sprites) override;

  float MinSize(int, LayoutCache&) override { return 0; }
  float PreferredSize(int axis, LayoutCache& cache) override;
  float FlexibleSize(int, LayoutCache&) override { return -1; }

 private:
  // The sprite found for `sprite`, kept while the name and the library stay the same.
  const Sprite* Resolve(SpriteLibrary& sprites) const;
  mutable std::string resolvedName_;
  mutable const Sprite* resolved_ = nullptr;
  mutable unsigned resolvedGeneration_ = 0;
};

}  // namespace engine::ui
