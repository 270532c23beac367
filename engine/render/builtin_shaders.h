#pragma once
// The renderer's shader sources, without #version lines (see ShaderPrefix).
#include <string_view>

namespace engine::render::shaders {

// Lit, fogged, instanced surfaces: per-vertex position, normal, colour, uv; per-instance model
// matrix at attribute locations 4..7 and material colour at 8. Build with the defines LIGHTS
// (point lights, wet surfaces) and TEXTURED as needed.
extern const std::string_view kSurfaceVertex;
extern const std::string_view kSurfaceFragment;
// Camera-facing particle quads: corner at 0, per-instance centre and size at 1, colour at 2,
// rotation at 3.
extern const std::string_view kParticleVertex;
extern const std::string_view kParticleFragment;
// Position, colour and uv through one matrix, optionally fogged: lines, flares, sky, UI.
extern const std::string_view kBasicVertex;
extern const std::string_view kBasicFragment;

}  // namespace engine::render::shaders
