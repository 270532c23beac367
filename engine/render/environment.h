#pragma once
// The lighting and atmosphere one frame is drawn with.
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/render_types.h"

namespace engine::render {

class ShaderGlobals;

struct DirectionalLight {
  glm::vec3 direction{0.3f, -1.0f, 0.45f};  // the way the light travels, world space
  glm::vec3 color{1.0f, 0.96f, 0.88f};
  float intensity = 1.0f;
  bool enabled = true;
};

struct PointLight {
  glm::vec3 position{0.0f};
  glm::vec3 color{1.0f};
  float intensity = 1.0f;
  float range = 10.0f;  // metres; the light fades to nothing at this distance
};

struct FogSettings {
  bool enabled = false;
  Rgba color{0.7f, 0.78f, 0.85f, 1.0f};
  float start = 0.0f;  // metres from the camera; linear fog from start to end
  float end = 300.0f;
};

struct Environment {
  DirectionalLight sun;
  std::vector<PointLight> pointLights;  // the four nearest the camera are used
  glm::vec3 ambient{0.38f, 0.42f, 0.5f};
  FogSettings fog;
  // The sky drawn behind cameras that clear to the skybox: a gradient from the horizon up.
  Rgba skyZenith{0.28f, 0.5f, 0.85f, 1.0f};
  Rgba skyHorizon{0.72f, 0.82f, 0.92f, 1.0f};
  const ShaderGlobals* globals = nullptr;
};

inline constexpr int kMaxPointLights = 4;

}  // namespace engine::render
