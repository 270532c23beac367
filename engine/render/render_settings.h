#pragma once
// The scene's atmosphere, read and written by game code as a whole (the view distance, the
// sky): linear fog from a start to an end distance, the ambient light, and the sky gradient
// drawn behind cameras that clear to the skybox. A scene can author them with a
// SceneRenderSettings component, applied when it comes to life:
//   {"type": "SceneRenderSettings", "fog": true, "fogColor": "#b8cde0", "fogStartDistance": 2083,
//    "fogEndDistance": 2500, "ambientLight": [0.4, 0.42, 0.5], "skyColor": "#4d85db",
//    "horizonColor": "#bdd4eb"}
#include "engine/core/component.h"
#include "engine/math/math.h"

namespace engine {

class RenderSettings {
 public:
  static bool Fog();
  static void SetFog(bool on);
  static Color FogColor();
  static void SetFogColor(const Color& c);
  static float FogStartDistance();
  static void SetFogStartDistance(float metres);
  static float FogEndDistance();
  static void SetFogEndDistance(float metres);
  static Color AmbientLight();  // also the ambient sky colour
  static void SetAmbientLight(const Color& c);
  static Color SkyColor();  // the zenith of the sky gradient
  static void SetSkyColor(const Color& c);
  static Color HorizonColor();
  static void SetHorizonColor(const Color& c);
  // Shader values every material sees ("_WetDry": 0 dry .. 1 wet).
  static void SetGlobalFloat(std::string_view name, float value);
  static float GetGlobalFloat(std::string_view name);
};

class SceneRenderSettings final : public Component {
  RC_COMPONENT(SceneRenderSettings)

 public:
  bool fog = true;
  Color fogColor{0.72f, 0.8f, 0.88f, 1.0f};
  float fogStartDistance = 2083.33f;
  float fogEndDistance = 2500.0f;
  Color ambientLight{0.38f, 0.42f, 0.5f, 1.0f};
  Color skyColor{0.3f, 0.52f, 0.86f, 1.0f};
  Color horizonColor{0.74f, 0.83f, 0.92f, 1.0f};

  void Apply() const;
  void Describe(Fields& f) override;

 protected:
  void Awake() override { Apply(); }
};

// The drawable's size in pixels and the window mode.
class Screen {
 public:
  static int Width();
  static int Height();
  static bool FullScreen();
  static void SetFullScreen(bool on);  // no effect without a window
};

}  // namespace engine
