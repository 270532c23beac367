/*
 * Turns a sprite name and fill settings into textured quads and layout sizes. Drawing, measuring
 * and native sizing share one cached name lookup; ShapeFor packs the settings for BuildImageQuads,
 * and PopulateMesh maps the quads it returns onto the sprite's part of a texture. A name that
 * finds no sprite still draws, with the white texture, but measures 0.
 */
#include "engine/ui/image.h"

#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_library.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

RC_REGISTER_COMPONENT(Image);

void Image::Describe(Fields& f) {
  Graphic::Describe(f);
  f.Field("sprite", sprite);
  // "type" names the component in data files, so the image type is spelled "imageType".
  f.Field("imageType", type);
  f.Field("preserveAspect", preserveAspect);
  f.Field("fillCenter", fillCenter);
  f.Field("fillMethod", fillMethod);
  f.Field("fillOrigin", fillOrigin);
  f.Field("fillAmount", fillAmount);
  f.Field("fillClockwise", fillClockwise);
  f.Method("SetNativeSize", &Image::SetNativeSize);
  f.Method("SetSprite", &Image::SetSprite);
  f.Method("SetFillAmount", &Image::SetFillAmount);
}

const Sprite* Image::Resolve(SpriteLibrary& sprites) const {
  // A new library generation drops the kept pointer even when the name is unchanged. A failed
  // lookup is kept as null, so an unknown name is not searched for again on every call.
  if (resolvedGeneration_ != sprites.Generation() || resolvedName_ != sprite) {
    resolved_ = sprite.empty() ? nullptr : sprites.Find(sprite);
    resolvedName_ = sprite;
    resolvedGeneration_ = sprites.Generation();
  }
  return resolved_;
}

const Sprite* Image::SpriteInfo() const {
  if (sprite.empty()) return nullptr;
  UiSystem* ui = UiSystem::Find();
  return ui ? Resolve(ui->Sprites()) : nullptr;
}

void Image::SetNativeSize() {
  const Sprite* s = SpriteInfo();
  RectTransform* rt = rectTransform();
  if (!s || !rt) return;
  // With both anchors at one point the parent's size adds nothing, so the size delta alone is the
  // size.
  rt->anchorMax = rt->anchorMin;
  rt->SetSizeDelta({float(s->width), float(s->height)});
}

ImageShape Image::ShapeFor(const Sprite* s) const {
  ImageShape shape;
  shape.type = type;
  shape.preserveAspect = preserveAspect;
  shape.fillCenter = fillCenter;
  shape.fillMethod = fillMethod;
  shape.fillOrigin = fillOrigin;
  shape.fillAmount = fillAmount;
  shape.fillClockwise = fillClockwise;
  if (const RectTransform* rt = rectTransform()) shape.pivot = rt->pivot;
  // Without a sprite the size stays zero, which makes the mesh code ignore preserveAspect and
  // borders.
  if (s) {
    shape.spriteSize = {float(s->width), float(s->height)};
    shape.border = s->border;
  }
  return shape;
}

float Image::PreferredSize(int axis, LayoutCache& cache) {
  const Sprite* s =
      sprite.empty() ? nullptr : (cache.Sprites() ? Resolve(*cache.Sprites()) : SpriteInfo());
  if (!s) return 0;
  // The middle can shrink to nothing, so only the borders count: left 12 and right 8 ask for a
  // width of 20, however wide the sprite is.
  if (type == ImageType::Sliced || type == ImageType::Tiled)
    return axis == 0 ? s->border.x + s->border.z : s->border.y + s->border.w;
  return axis == 0 ? float(s->width) : float(s->height);
}

void Image::PopulateMesh(MeshSink& sink, const UiRect& rect, SpriteLibrary& sprites) {
  const Sprite* s = Resolve(sprites);
  const SpriteTexture tex = s ? sprites.TextureOf(*s) : sprites.White();
  const ImageShape shape = ShapeFor(s);
  std::vector<LocalQuad>& quads = sink.scratch;
  // The scratch list is shared between graphics and BuildImageQuads only appends, so leftovers
  // would be drawn again here.
  quads.clear();
  BuildImageQuads(shape, rect, quads);
  // Picture coordinates run 0..1 inside the sprite's range: with u from 0.25 to 0.5, a quad's 0.5
  // becomes 0.25 + 0.5 * 0.25 = 0.375.
  const Vector2 uvLo{tex.uv.x, tex.uv.y}, uvSize{tex.uv.z - tex.uv.x, tex.uv.w - tex.uv.y};
  for (const LocalQuad& q : quads) {
    Vector2 uvs[4];
    for (int k = 0; k < 4; ++k)
      uvs[k] = uvLo + q.uvs[k] * uvSize;
    sink.Quad(q.corners, uvs, color, tex.texture);
  }
}

}  // namespace engine::ui
