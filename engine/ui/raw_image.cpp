/*
 * Draws one quad over the whole rectangle, textured from a standalone picture through a uv window,
 * or from the atlas's white block when no picture is named or found.
 */
#include "engine/ui/raw_image.h"

#include "engine/ui/sprite_library.h"

namespace engine::ui {

RC_REGISTER_COMPONENT(RawImage);

void RawImage::Describe(Fields& f) {
  Graphic::Describe(f);
  f.Field("texture", texture);
  f.Field("uvRect", uvRect);
}

void RawImage::PopulateMesh(MeshSink& sink, const UiRect& rect, SpriteLibrary& sprites) {
  const render::Texture* tex = texture.empty() ? nullptr : sprites.StandaloneTexture(texture);
  // Turns x, y, width, height into min and max corners: {0.25, 0, 0.5, 1} becomes {0.25, 0, 0.75,
  // 1}.
  Vector4 uv{uvRect.x, uvRect.y, uvRect.x + uvRect.z, uvRect.y + uvRect.w};
  if (!tex) {
    const SpriteTexture white = sprites.White();
    tex = white.texture;
    uv = white.uv;
  }
  const Vector2 corners[4] = {{rect.x, rect.y},
                              {rect.x + rect.width, rect.y},
                              {rect.x + rect.width, rect.y + rect.height},
                              {rect.x, rect.y + rect.height}};
  const Vector2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
  sink.Quad(corners, uvs, color, tex);
}

}  // namespace engine::ui
