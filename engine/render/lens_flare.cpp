/*
 * Makes LensFlare available as a component: Awake registers it with the current RenderSystem, and
 * Describe ties its data-file keys to the members.
 */
#include "engine/render/lens_flare.h"

#include "engine/core/component_registry.h"
#include "engine/core/field_traits.h"
#include "engine/render/asset_fields.h"
#include "engine/render/render_system.h"

namespace engine {

RC_REGISTER_COMPONENT(LensFlare);

void LensFlare::Awake() {
  RenderSystem::Current().Register(this);
}

void LensFlare::Describe(Fields& f) {
  f.Field("brightness", brightness);
  f.Field("color", color);
  f.Field("flare", flare);
  f.Field("size", size);
  f.Field("texture", texture);
}

}  // namespace engine
