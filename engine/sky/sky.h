#pragma once
// The day-and-night sky and its weather. One per scene: set the hour, the date and the three
// weather selectors, and the sky works out the sun and the moon, the sky colours, the light, the
// ambient light and the fog (sky_model.h), and each frame (in LateUpdate) applies them to the
// renderer:
//   - the sky gradient, the ambient light and the linear fog of RenderSettings;
//   - the directional light named `SunLightName` ("Sun"), or else the first directional light:
//     its rotation (it shines along its +z), colour and intensity;
//   - the main camera's background colour (the horizon), for cameras that clear to a colour.
//
// A change of any weather selector fades the weather from where it is to the new one over
// `FadeTime` seconds of game time (a change during a fade starts from the blend reached). The
// hour and the date take effect at once. Out-of-range values are brought into range with one
// log line: selectors are clamped, the hour wraps round the clock, the day is kept inside its
// month.
//
// In data files:
//   {"type": "Sky", "Hour": 15, "Day": 4, "Month": 1, "Year": 2017, "Clouds": "Scattered",
//    "Atmosphere": "Clear", "Rain": "None", "FadeTime": 5, "ViewDistance": 2500}
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/sky/sky_model.h"

namespace engine {

class Light;

class Sky final : public Component {
  RC_COMPONENT(Sky)

 public:
  float Hour = 12;  // 0..24 of the day cycle; 12 noon, 0 and 24 midnight
  int Day = 4;      // 1..31
  int Month = 1;    // 1..12
  int Year = 2017;

  RainType Rain = RainType::None;
  CloudType Clouds = CloudType::Few;
  AtmosphereType Atmosphere = AtmosphereType::Clear;
  float FadeTime = 10;  // seconds a weather change takes
  // Seconds the wet look of surfaces takes to come and go with rain (read by the rain effects).
  float RainShaderFadeTime = 10;

  float ViewDistance = 2500;  // metres at which a clear sky's fog is complete
  bool ApplyToRender = true;
  std::string SunLightName = "Sun";

  void Describe(Fields& f) override;

  // The outputs of the last update (or Refresh).
  const SkyState& State() const { return state_; }
  // The weather as blended now, and how far the current fade has come (1 when none runs).
  const WeatherMix& Weather() const { return mix_; }
  float FadeProgress() const;
  bool IsFading() const { return FadeProgress() < 1; }

  // Takes the fields in now (as LateUpdate does) without advancing a fade; with ApplyToRender,
  // applies them too.
  void Refresh();

  // Callable by name.
  void SetHour(float hour) { Hour = hour; }
  void SetRain(int type) { Rain = static_cast<RainType>(type); }
  void SetClouds(int type) { Clouds = static_cast<CloudType>(type); }
  void SetAtmosphere(int type) { Atmosphere = static_cast<AtmosphereType>(type); }

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  void Sanitise();
  void Advance(float seconds);
  void Apply();
  Light* FindSunLight();

  WeatherMix mix_;
  WeatherMix fadeFrom_;
  WeatherMix fadeTo_;
  float fadeElapsed_ = 0;
  float fadeDuration_ = 0;
  RainType seenRain_ = RainType::None;
  CloudType seenClouds_ = CloudType::None;
  AtmosphereType seenAtmosphere_ = AtmosphereType::Clear;
  bool initialised_ = false;
  SkyState state_;
  Ref<Light> sun_;
  long long nextSunSearchFrame_ = 0;
};

}  // namespace engine
