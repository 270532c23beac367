/*
 * Registers the Light component type, hands each light to the current RenderSystem on Awake, and
 * names its data fields.
 */
#include "engine/render/light.h"

#include "engine/core/component_registry.h"
#include "engine/core/field_traits.h"
#include "engine/render/render_system.h"

namespace engine {

RC_REGISTER_COMPONENT(Light);

void Light::Awake() {
  RenderSystem::Current().Register(this);
}

void Light::Describe(Fields& f) {
  f.Field("kind", kind);
  f.Field("color", color);
  f.Field("intensity", intensity);
  f.Field("range", range);
}

}  // namespace engine
