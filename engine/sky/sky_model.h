#pragma once
// The sky as a pure function of the time of day, the date and the weather: where the sun and
// the moon stand, the colours of the sky, the light, the ambient light and the fog. The Sky
// component (sky.h) feeds it and applies the result to the renderer; tests call it directly.
//
// The sun rises in the east (+x) near 06:00 and sets in the west (-x) near 18:00, standing in
// the south (-z) at noon; the day is about an hour longer at midsummer and shorter at
// midwinter, and the noon sun higher and lower (48..76 degrees).
#include "engine/core/field_traits.h"
#include "engine/math/math.h"

namespace engine {

enum class RainType {
  None,
  LightRain,
  HeavyRain,
  LightSnow,
  HeavySnow
};
RC_ENUM_NAMES(RainType, "None", "LightRain", "HeavyRain", "LightSnow", "HeavySnow")
enum class CloudType {
  None,
  Few,
  Scattered,
  Broken,
  Overcast
};
RC_ENUM_NAMES(CloudType, "None", "Few", "Scattered", "Broken", "Overcast")
enum class AtmosphereType {
  Clear,
  Storm,
  Dust,
  Fog
};
RC_ENUM_NAMES(AtmosphereType, "Clear", "Storm", "Dust", "Fog")

// The weather as amounts that can be blended, so a change of selectors fades smoothly.
struct WeatherMix {
  float Clouds = 0;  // cloud cover, 0 none .. 1 overcast
  float Rain = 0;    // 0 .. 1 (heavy rain)
  float Snow = 0;    // 0 .. 1 (heavy snow)
  float Storm = 0;   // weights of the atmosphere types; clear is what the three leave
  float Dust = 0;
  float Fog = 0;

  static WeatherMix For(RainType rain, CloudType clouds, AtmosphereType atmosphere);
  static WeatherMix Lerp(const WeatherMix& a, const WeatherMix& b, float t);
};

struct SkyInputs {
  float Hour = 12;  // 0..24, 24 and 0 both midnight
  int Day = 1;      // 1..31
  int Month = 1;    // 1..12
  int Year = 2017;
  float ViewDistance = 2500;  // metres: where a clear sky's fog is complete
};

struct SkyState {
  Vector3 SunDirection{0, 1, 0};  // unit, from the ground toward the sun
  Vector3 MoonDirection{0, -1, 0};
  float SunElevation = 90;  // degrees above the horizon; negative below it
  float MoonElevation = -90;
  float Daylight = 1;          // 0 night .. 1 day, twilight between
  float MoonIllumination = 0;  // lit part of the moon's disc, 0 new .. 1 full

  Color ZenithColor;
  Color HorizonColor;

  // The scene's main directional light: the sun while it is up, the moon at night.
  Vector3 LightDirection{0, -1, 0};  // the way the light travels
  Color LightColor;
  float LightIntensity = 1;

  Color AmbientColor;          // what the renderer's ambient light is set to
  float AmbientIntensity = 1;  // the luminance of AmbientColor, 0..1

  Color FogColor;
  float FogDensity = 0;  // 0 clear .. ~0.9 thick fog (1 - the share of the view distance seen)
  float FogStart = 0;    // metres, linear fog
  float FogEnd = 2500;

  float CloudCover = 0;
  float RainAmount = 0;
  float SnowAmount = 0;
};

namespace SkyModel {
// Day of the year, 1..366, of a valid date.
int DayOfYear(int day, int month, int year);
int DaysInMonth(int month, int year);
// Moon's age as a fraction of its cycle: 0 new, 0.5 full.
float MoonPhase(int day, int month, int year, float hour);
SkyState Compute(const SkyInputs& in, const WeatherMix& weather);
}  // namespace SkyModel

}  // namespace engine
